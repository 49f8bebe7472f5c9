/*
 * Chooses the cursor for a click mode and draws the cursor pictures in code, so no image files are
 * needed. CursorForClickMode only names the choice, while LoadGameCursor makes the real QCursor
 * from a resource id. Each picture starts from a transparent 32 by 32 image, gets the common arrow
 * tip, and then its own symbol below and to the right of it.
 */
#include "app/GameCursors.h"

#include "fw/qt/QtCursor.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

ViewCursor CursorForClickMode(bool gameRunning, int clickMode) {
    // Tested before the mode, so a mode left over from a finished game gives the arrow.
    if (!gameRunning || clickMode < 0)
        return ViewCursor::Default;
    switch (clickMode) {
    case 0:
        return ViewCursor::Order;
    case 1:
        return ViewCursor::Seat;
    case 2:
        return ViewCursor::Clear;
    case 3:
        return ViewCursor::Checkout;
    default:
        return ViewCursor::Keep;
    }
}

namespace {

QImage Blank() {
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so without the fill stray colours could show around the
    // drawing.
    image.fill(Qt::transparent);
    return image;
}

// Every cursor points with a small black-edged arrow tip at its top-left,
// so the player always sees where the click lands.
void DrawTip(QPainter& p) {
    const QPolygon tip({QPoint(0, 0), QPoint(9, 4), QPoint(5, 5), QPoint(4, 9)});
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(tip);
}

QImage OrderPad() {
    QImage image = Blank();
    QPainter p(&image);
    DrawTip(p);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 224));
    p.drawRect(12, 10, 14, 18);
    p.setPen(QColor(80, 80, 160));
    // Four ruled lines, at y = 15, 18, 21 and 24.
    for (int y = 15; y <= 25; y += 3)
        p.drawLine(14, y, 24, y);
    p.setPen(QPen(QColor(160, 60, 20), 2));
    p.drawLine(28, 8, 20, 20); // the pencil
    return image;
}

QImage BeckoningHand() {
    QImage image = Blank();
    QPainter p(&image);
    DrawTip(p);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 214, 170));
    p.drawRoundedRect(12, 16, 14, 12, 3, 3);
    // The fingers start at x = 12, 15, 18 and 22: the last is pushed one pixel to the right, and
    // the first begins two pixels lower than the others. They are drawn after the palm and overlap
    // its upper edge.
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(12 + i * 3 + (i == 3 ? 1 : 0), 9 + (i == 0 ? 2 : 0), 3, 9, 1, 1);
    p.drawRoundedRect(24, 18, 6, 3, 1, 1); // the thumb
    return image;
}

QImage Cloth() {
    QImage image = Blank();
    QPainter p(&image);
    DrawTip(p);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(120, 190, 255));
    const QPolygon cloth({QPoint(12, 14), QPoint(27, 11), QPoint(29, 24), QPoint(14, 28)});
    p.drawPolygon(cloth);
    p.setPen(QColor(255, 255, 255));
    p.drawLine(15, 18, 26, 16);
    p.drawLine(16, 23, 27, 21);
    return image;
}

QImage Coin() {
    QImage image = Blank();
    QPainter p(&image);
    DrawTip(p);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(240, 200, 40));
    // This overload takes the centre and the radii, so the coin reaches from 11 to 29 both ways
    // and stays inside the image.
    p.drawEllipse(QPoint(20, 20), 9, 9);
    p.setPen(QPen(QColor(150, 110, 0), 2));
    p.drawEllipse(QPoint(20, 20), 5, 5);
    return image;
}

} // namespace

// The hot spot is (0, 0) for all four, the point of the arrow that DrawTip draws. Moving the tip
// in the picture means moving the hot spot as well, or clicks land beside it.
QCursor LoadGameCursor(int resourceId) {
    switch (resourceId) {
    case IDC_ORDER:
        return MakeCursor(OrderPad(), QPoint(0, 0));
    case IDC_SEAT:
        return MakeCursor(BeckoningHand(), QPoint(0, 0));
    case IDC_CLEAR:
        return MakeCursor(Cloth(), QPoint(0, 0));
    case IDC_CHECKOUT:
        return MakeCursor(Coin(), QPoint(0, 0));
    default:
        return QCursor(Qt::ArrowCursor);
    }
}
