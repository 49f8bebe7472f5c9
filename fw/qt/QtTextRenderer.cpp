#include "fw/qt/QtTextRenderer.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

QString ToQString(const CString& text) {
    const std::string utf8 = text.ToUtf8();
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

int CellHeight(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

} // namespace

QString CQtTextRenderer::ChooseFamily() {
    const QStringList chinese = QFontDatabase::families(QFontDatabase::TraditionalChinese);
    if (chinese.contains(QString::fromLatin1(PreferredFamily)))
        return QString::fromLatin1(PreferredFamily);
    if (!chinese.isEmpty())
        return chinese.front();
    // No face claims the script: the toolkit's own fallback still finds
    // glyphs where it can.
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QString CQtTextRenderer::Family() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_family;
}

const CQtTextRenderer::Face* CQtTextRenderer::FaceFor(const KanvoFont& font) {
    // Fonts need the application's font database.
    if (!QGuiApplication::instance() || font.height <= 0)
        return nullptr;
    const auto key = std::make_pair(font.height, font.weight);
    if (auto it = m_faces.find(key); it != m_faces.end())
        return &it->second;
    if (m_family.isEmpty())
        m_family = ChooseFamily();

    QFont f(m_family);
    f.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
    // Glyph pixels go into 8-bit pictures as one colour index: a grey edge
    // would come out as a stray colour.
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    // The game asks for the cell height (ascent plus descent), not the em
    // size: take the largest pixel size whose cell fits.
    const int h = font.height;
    int size = h;
    f.setPixelSize(size);
    while (size > 1 && CellHeight(f) > h)
        f.setPixelSize(--size);
    while (size < 2 * h) {
        QFont bigger = f;
        bigger.setPixelSize(size + 1);
        if (CellHeight(bigger) > h)
            break;
        f = bigger;
        ++size;
    }
    Face face;
    face.font = f;
    face.ascent = std::min(QFontMetrics(f).ascent(), h);
    return &m_faces.emplace(key, std::move(face)).first->second;
}

KanvoTextExtent CQtTextRenderer::Measure(const KanvoFont& font, const CString& text) {
    std::lock_guard<std::mutex> hold(m_lock);
    const Face* face = FaceFor(font);
    if (!face)
        return {};
    // The cell is the height asked for, whatever the face rounds to, as a
    // font made for that cell height would report.
    return {std::max(0, QFontMetrics(face->font).horizontalAdvance(ToQString(text))), font.height};
}

KanvoTextMask CQtTextRenderer::Render(const KanvoFont& font, const CString& text) {
    std::lock_guard<std::mutex> hold(m_lock);
    KanvoTextMask mask;
    const Face* face = FaceFor(font);
    if (!face)
        return mask;
    const QString s = ToQString(text);
    const int cx = std::max(0, QFontMetrics(face->font).horizontalAdvance(s));
    const int cy = font.height;
    mask.width = cx;
    mask.height = cy;
    mask.bits.assign(static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy), 0);
    if (cx == 0 || cy == 0)
        return mask;

    // White on black, baseline at the ascent, so the top of the cell is row 0.
    QImage scratch(cx, cy, QImage::Format_RGB32);
    if (scratch.isNull())
        return mask;
    scratch.fill(Qt::black);
    {
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setPen(Qt::white);
        painter.setFont(face->font);
        painter.drawText(0, face->ascent, s);
    }
    // Cut the coverage at half, in case a face or engine blends anyway.
    for (int y = 0; y < cy; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        std::uint8_t* out = mask.bits.data() + static_cast<std::size_t>(y) * cx;
        for (int x = 0; x < cx; ++x)
            out[x] = qGray(row[x]) >= 128 ? 1 : 0;
    }
    return mask;
}
