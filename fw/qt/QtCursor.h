#pragma once
// Mouse cursors from the project's own pictures: an image with its hotspot
// (the pixel that points). Pixels of alpha 0 are see-through.
#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>

class QWidget;

// A cursor from an image; the hotspot is moved inside the image when it lies
// outside.
QCursor MakeCursor(const QImage& image, QPoint hotspot);
// From an image file (PNG); false (and the widget's cursor unchanged) when
// the file cannot be read.
bool LoadCursorFile(const QString& path, QPoint hotspot, QCursor& cursor);
void SetWidgetCursor(QWidget* widget, const QCursor& cursor);
