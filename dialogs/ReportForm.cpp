/*
 * Makes the labels, fields, grid rows and pictures that report windows are put together from.
 * IdLabel and Field also register their widget with the window, so later code can reach it by id,
 * and Row combines Label and Field into one grid line. Picture has DrawShop paint its image at run
 * time, so no image file is read.
 */
#include "dialogs/ReportForm.h"

#include "fw/qt/Wnd.h"

#include <QGridLayout>
#include <QPainter>
#include <QPolygon>

namespace reportform {

QLabel* Label(QWidget* parent, const char* utf8) {
    return new QLabel(QString::fromUtf8(utf8), parent);
}

QLabel* IdLabel(CWnd& wnd, QWidget* parent, int id, const char* utf8) {
    QLabel* label = Label(parent, utf8);
    wnd.AddControl(id, label);
    return label;
}

QLabel* Field(CWnd& wnd, QWidget* parent, int id, bool figure) {
    auto* field = new QLabel(parent);
    field->setMinimumWidth(figure ? 90 : 150);
    field->setAlignment((figure ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setTextInteractionFlags(Qt::NoTextInteraction);
    wnd.AddControl(id, field);
    return field;
}

void Row(CWnd& wnd, QGridLayout* grid, int row, const char* label, int id, const char* unit, int column) {
    // Null while the grid is not yet part of a window's layout, as in the opening report; Qt then
    // parents the widgets when the layout joins the window.
    QWidget* parent = grid->parentWidget();
    if (label)
        grid->addWidget(Label(parent, label), row, column);
    grid->addWidget(Field(wnd, parent, id), row, column + 1);
    if (unit)
        grid->addWidget(Label(parent, unit), row, column + 2);
}

namespace {

void DrawShop(QPainter& p, bool night) {
    const QColor sky = night ? QColor(16, 24, 72) : QColor(140, 200, 255);
    p.fillRect(0, 0, 120, 90, sky);
    if (night) {
        p.setBrush(QColor(250, 240, 170));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(96, 18), 9, 9);
        // A second circle in the sky colour, 4 right and 3 up, cuts the moon to a crescent, so it
        // must be drawn after it.
        p.setBrush(sky);
        p.drawEllipse(QPoint(100, 15), 8, 8);
        p.setPen(QColor(240, 240, 255));
        for (const QPoint star : {QPoint(12, 10), QPoint(34, 22), QPoint(60, 8), QPoint(78, 30)})
            p.drawPoint(star);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 210, 60));
        p.drawEllipse(QPoint(98, 18), 11, 11);
    }
    // The street and the shop with its awning.
    p.setPen(Qt::NoPen);
    p.fillRect(0, 78, 120, 12, QColor(120, 120, 120));
    p.fillRect(14, 36, 76, 42, night ? QColor(110, 84, 60) : QColor(200, 160, 110));
    // Six stripes of 14 run from x 10 to 94, overhanging the wall (14 to 90) by 4 on either side.
    for (int i = 0; i < 6; ++i)
        p.fillRect(10 + i * 14, 30, 14, 10, (i % 2) ? QColor(255, 255, 255) : QColor(200, 30, 40));
    const QColor glass = night ? QColor(255, 220, 120) : QColor(170, 220, 240);
    p.fillRect(20, 46, 26, 20, glass);
    p.fillRect(58, 46, 24, 32, night ? QColor(70, 50, 30) : QColor(120, 80, 40));
    p.setPen(QColor(60, 40, 20));
    p.drawRect(20, 46, 26, 20);
    p.drawLine(33, 46, 33, 66);
}

} // namespace

QPixmap Picture(int resourceId) {
    // A new pixmap starts with undefined pixels; DrawShop's first fill covers the full 120 by 90.
    QPixmap pixmap(120, 90);
    QPainter painter(&pixmap);
    // Any id other than 171 gives the morning picture; there is no failure for an unknown one.
    DrawShop(painter, resourceId == 171);
    return pixmap;
}

} // namespace reportform
