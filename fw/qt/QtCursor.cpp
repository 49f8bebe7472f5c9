/*
 * Builds cursors from pictures, falling back to the plain arrow for a null image.
 */
#include "fw/qt/QtCursor.h"

#include <QPixmap>
#include <QWidget>

#include <algorithm>

QCursor MakeCursor(const QImage& image, QPoint hotspot) {
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    // The null check must come first: a width of 0 would give clamp an upper bound below its lower
    // one. For a 32-pixel width, x 40 becomes 31.
    const int x = std::clamp(hotspot.x(), 0, image.width() - 1);
    const int y = std::clamp(hotspot.y(), 0, image.height() - 1);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    return QCursor(QPixmap::fromImage(argb), x, y);
}

bool LoadCursorFile(const QString& path, QPoint hotspot, QCursor& cursor) {
    QImage image;
    if (!image.load(path) || image.isNull())
        return false;
    cursor = MakeCursor(image, hotspot);
    return true;
}

void SetWidgetCursor(QWidget* widget, const QCursor& cursor) {
    if (widget)
        widget->setCursor(cursor);
}
