#include "fw/qt/QtPresenter.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

CQtPresenter::CQtPresenter(QPainter& painter) : m_painter(painter) {}

void CQtPresenter::Present(int x, int y, int width, int height, const KanvoSurfaceDesc& source, int sx,
                           int sy, const std::uint8_t* colors) {
    if (!m_painter.isActive() || !source.base || !colors)
        return;
    // With no transform in force the device's area is the target's; convert
    // only what can show. A transformed painter clips for itself.
    const QPaintDevice* device = m_painter.device();
    if (device && m_painter.worldTransform().isIdentity() &&
        !KanvoClipToTarget(device->width(), device->height(), x, y, width, height, sx, sy))
        return;
    if (width <= 0 || height <= 0)
        return;

    // One table lookup a pixel straight into true colour, rather than an
    // indexed image the painter would convert again on every draw.
    if (m_scratch.width() < width || m_scratch.height() < height)
        m_scratch = QImage(std::max(width, m_scratch.width()), std::max(height, m_scratch.height()),
                           QImage::Format_RGB32);
    if (m_scratch.isNull())
        return;
    auto* out = reinterpret_cast<std::uint32_t*>(m_scratch.bits());
    const std::ptrdiff_t stride = m_scratch.bytesPerLine() / 4;
    KanvoConvertToRgb32(source, sx, sy, width, height, colors, out, stride);

    const bool smooth = m_painter.testRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.drawImage(QPoint(x, y), m_scratch, QRect(0, 0, width, height));
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}
