/*
 * Turns a packed bitmap into an indexed QImage and puts it on the clipboard. SetPackedDib has
 * ImageFromPackedDib check and convert the bytes on the calling thread, so a malformed bitmap is
 * reported at once; only the clipboard call itself may be queued to the application's thread. A
 * null image is the sign of failure between the two.
 */
#include "fw/qt/QtClipboardSink.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QThread>
#include <QtGlobal>

#include <cstring>
#include <limits>

namespace {

// Built byte by byte, so neither the alignment of the data nor the byte order of the machine
// matters.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}
std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

QImage Refuse(QString* why, const char* reason) {
    if (why)
        *why = QString::fromLatin1(reason);
    return {};
}

} // namespace

QImage CQtClipboardSink::ImageFromPackedDib(const std::uint8_t* data, std::size_t size, QString* why) {
    constexpr std::size_t HeaderBytes = 40;
    // This comes first because the fields below are read up to offset 35.
    if (!data || size < HeaderBytes)
        return Refuse(why, "bitmap shorter than its header");
    const std::uint32_t headerSize = ReadU32(data);
    const auto width = static_cast<std::int32_t>(ReadU32(data + 4));
    const auto height = static_cast<std::int32_t>(ReadU32(data + 8));
    const std::uint16_t planes = ReadU16(data + 12);
    const std::uint16_t bits = ReadU16(data + 14);
    const std::uint32_t compression = ReadU32(data + 16);
    std::uint32_t colors = ReadU32(data + 32);
    if (headerSize < HeaderBytes || headerSize > size)
        return Refuse(why, "bad header size");
    if (planes != 1 || bits != 8 || compression != 0)
        return Refuse(why, "not an uncompressed 8-bit bitmap");
    // The smallest 32-bit value is turned away because its positive counterpart does not fit the
    // int that QImage takes for its height.
    if (width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min())
        return Refuse(why, "bad picture size");
    if (colors == 0)
        colors = 256;
    if (colors > 256)
        return Refuse(why, "more than 256 colours");

    const std::uint64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
    // Rounds a row up to a multiple of 4 bytes: a width of 5 gives 8, a width of 8 stays 8.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) + 3) & ~std::uint64_t{3};
    const std::uint64_t pixelsAt = std::uint64_t{headerSize} + 4ull * colors;
    // The sum is done in 64 bits: stride is at most 2^31 and rows are below 2^31, so it cannot
    // wrap round and pass a short buffer. With a 40-byte header and 256 colours the pixels start
    // at 1064.
    if (pixelsAt + stride * rows > size)
        return Refuse(why, "bitmap cut short");

    QImage image(width, static_cast<int>(rows), QImage::Format_Indexed8);
    if (image.isNull())
        return Refuse(why, "picture too large");
    // Indices past the colours given show black rather than whatever an
    // unset table entry would be.
    QList<QRgb> table(256, qRgb(0, 0, 0));
    for (std::uint32_t i = 0; i < colors; ++i) {
        const std::uint8_t* c = data + headerSize + 4 * i;
        // The file order is blue, green, red, while qRgb takes red first.
        table[static_cast<qsizetype>(i)] = qRgb(c[2], c[1], c[0]);
    }
    image.setColorTable(table);
    const std::uint8_t* pixels = data + pixelsAt;
    for (std::uint64_t r = 0; r < rows; ++r) {
        // A positive height stores the bottom picture row first.
        const std::uint64_t y = height > 0 ? rows - 1 - r : r;
        // Only width bytes are copied, without the source padding, as QImage lays out its own
        // rows. With 3 rows and a positive height, stored row 0 lands in picture row 2.
        std::memcpy(image.scanLine(static_cast<int>(y)), pixels + r * stride,
                    static_cast<std::size_t>(width));
    }
    return image;
}

bool CQtClipboardSink::SetPackedDib(std::vector<std::uint8_t> packedDib) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return false;
    QString why;
    const QImage image = ImageFromPackedDib(packedDib.data(), packedDib.size(), &why);
    if (image.isNull()) {
        qWarning("Clipboard copy refused: %s", qPrintable(why));
        return false;
    }
    if (QThread::currentThread() == app->thread()) {
        QGuiApplication::clipboard()->setImage(image);
        return true;
    }
    // Posted, not waited for: the UI thread may itself be waiting for the
    // game lock this thread holds.
    QMetaObject::invokeMethod(
        app, [image] { QGuiApplication::clipboard()->setImage(image); }, Qt::QueuedConnection);
    return true;
}
