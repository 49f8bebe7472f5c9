/*
 * Checks that an 8-bit picture survives the trip through a packed DIB and the Qt clipboard pixel
 * for pixel. The fixture hands its own sink to a scope object; some tests then copy through
 * KanvoCopyToClipboard, while others patch DIB bytes by hand and give them straight to the sink.
 * Expected colours are worked out from the fixture's picture, so MakePicture has to run, directly
 * or through Dib, before ExpectPicture compares anything.
 */
#include "fw/qt/QtClipboardSink.h"
#include "QtTestApplication.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <cstring>
#include <thread>

namespace {

// Stores the low byte first, as DIB headers do, whatever the host's byte order: 257 becomes 01 01
// 00 00. The caller must leave four bytes from at onwards inside the vector.
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// Changes two bytes only. Planes (offset 12) and bit count (offset 14) are neighbours, so a
// four-byte write at 12 would alter both and blur which of them got the bitmap refused.
void PutU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

class QtClipboardSinkTest : public ::testing::Test {
protected:
    QtClipboardSinkTest() : m_scoped(&m_sink) { KanvoInit(&m_kanvo); }
    ~QtClipboardSinkTest() override { KanvoEnd(&m_kanvo); }

    std::vector<std::uint8_t> Dib(int w, int h) {
        MakePicture(m_kanvo, w, h);
        std::vector<std::uint8_t> dib;
        EXPECT_TRUE(KanvoBuildPackedDib(&m_kanvo, dib));
        return dib;
    }

    void ExpectPicture(const QImage& image) {
        ASSERT_EQ(image.size(), QSize(m_kanvo.width, m_kanvo.height));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), ColorOf(m_kanvo, IndexAt(m_kanvo, x, y)))
                    << "at " << x << "," << y;
    }

    CQtClipboardSink m_sink;
    CScopedClipboardSink m_scoped;
    KANVO m_kanvo;
};

TEST_F(QtClipboardSinkTest, TheViewPictureRoundTripsThroughTheClipboard) {
    MakePicture(m_kanvo, 640, 480);
    ASSERT_EQ(KanvoCopyToClipboard(&m_kanvo), 1);
    const QImage pasted = QGuiApplication::clipboard()->image();
    ExpectPicture(pasted);
    if (pasted.format() == QImage::Format_Indexed8) {
        EXPECT_EQ(pasted.pixelIndex(100, 50), IndexAt(m_kanvo, 100, 50));
    }
}

TEST_F(QtClipboardSinkTest, ACopyFromAnotherThreadArrivesThroughTheUiThread) {
    MakePicture(m_kanvo, 21, 9);
    QImage marker(3, 3, QImage::Format_RGB32);
    marker.fill(qRgb(9, 8, 7));
    QGuiApplication::clipboard()->setImage(marker);
    int copied = 0;
    // The UI thread sits in join and runs no events, so a copy that waited for it would hang here.
    // Success is reported before the clipboard changes, and processEvents below completes the
    // hand-over.
    std::thread render([&] { copied = KanvoCopyToClipboard(&m_kanvo); });
    render.join();
    EXPECT_EQ(copied, 1);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(3, 3)) << "not touched off the UI thread";
    QCoreApplication::processEvents();
    ExpectPicture(QGuiApplication::clipboard()->image());
}

TEST_F(QtClipboardSinkTest, PaddedRowsAndTopDownRowsConvert) {
    // 13 pixels a row: three bytes of padding.
    std::vector<std::uint8_t> dib = Dib(13, 5);
    ExpectPicture(CQtClipboardSink::ImageFromPackedDib(dib.data(), dib.size()));

    // The same rows stored the other way round, with a negative height.
    std::vector<std::uint8_t> topDown = dib;
    PutU32(topDown, 8, static_cast<std::uint32_t>(-5));
    // Pixels start at 1064 (40 header bytes plus 256 * 4 table bytes) and a row takes 16 bytes.
    // Row 0 is read from 1064 + 64, the last stored row, which is the top one in a bottom-up DIB.
    for (int r = 0; r < 5; ++r)
        std::memcpy(topDown.data() + 1064 + 16 * r, dib.data() + 1064 + 16 * (4 - r), 16);
    ExpectPicture(CQtClipboardSink::ImageFromPackedDib(topDown.data(), topDown.size()));
}

TEST_F(QtClipboardSinkTest, AShortColourTableShowsUnlistedIndicesBlack) {
    std::vector<std::uint8_t> dib = Dib(4, 1);
    // Two colours, and the pixels follow them directly.
    PutU32(dib, 32, 2);
    // 40 header bytes plus 2 * 4 table bytes make 48, so the pixels must be found there and not at
    // 1064. Index 2 was qRgb(2, 74, 253) in the full table, so black cannot come from the dropped
    // entries.
    std::vector<std::uint8_t> shortTable(dib.begin(), dib.begin() + 48);
    const std::uint8_t pixels[4] = {0, 1, 2, 255};
    shortTable.insert(shortTable.end(), pixels, pixels + 4);
    const QImage image = CQtClipboardSink::ImageFromPackedDib(shortTable.data(), shortTable.size());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), ColorOf(m_kanvo, 0));
    EXPECT_EQ(image.pixel(1, 0), ColorOf(m_kanvo, 1));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 0), qRgb(0, 0, 0));
}

TEST_F(QtClipboardSinkTest, MalformedBitmapsAreRefusedAndTheClipboardKeepsWhatItHad) {
    struct Case {
        const char* name;
        std::size_t at; // 0 with size 0: cut the bitmap instead
        int size;
        std::uint32_t value;
        std::size_t cut;
    } cases[] = {
        {"cut by one byte", 0, 0, 0, 1},
        {"header only", 0, 0, 0, 16 * 3 + 1024},
        {"shorter than a header", 0, 0, 0, 16 * 3 + 1064 - 39},
        {"header size 39", 0, 4, 39, 0},
        {"header past the end", 0, 4, 100000, 0},
        {"two planes", 12, 2, 2, 0},
        {"four bits", 14, 2, 4, 0},
        {"compressed", 16, 4, 1, 0},
        {"257 colours", 32, 4, 257, 0},
        {"width 0", 4, 4, 0, 0},
        {"negative width", 4, 4, static_cast<std::uint32_t>(-16), 0},
        {"height 0", 8, 4, 0, 0},
        {"huge width", 4, 4, 0x7FFFFFFF, 0},
        {"huge height", 8, 4, 0x80000000u, 0},
    };
    const QImage before(3, 3, QImage::Format_RGB32);
    QImage marker = before;
    marker.fill(qRgb(9, 8, 7));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The intact bitmap has 1064 + 3 * 16 = 1112 bytes. Cutting 48 + 1024 leaves just the
        // 40-byte header, and cutting 48 + 1064 - 39 leaves 39 bytes, one too few for it.
        std::vector<std::uint8_t> dib = Dib(13, 3);
        if (c.size == 4)
            PutU32(dib, c.at, c.value);
        else if (c.size == 2)
            PutU16(dib, c.at, static_cast<std::uint16_t>(c.value));
        dib.resize(dib.size() - c.cut);
        QString why;
        EXPECT_TRUE(CQtClipboardSink::ImageFromPackedDib(dib.data(), dib.size(), &why).isNull());
        EXPECT_FALSE(why.isEmpty());

        QGuiApplication::clipboard()->setImage(marker);
        EXPECT_FALSE(m_sink.SetPackedDib(dib));
        EXPECT_EQ(QGuiApplication::clipboard()->image().pixel(1, 1), qRgb(9, 8, 7));
    }
    EXPECT_TRUE(CQtClipboardSink::ImageFromPackedDib(nullptr, 0).isNull());
}

} // namespace
