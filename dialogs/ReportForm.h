#pragma once
// Building blocks of the reports' windows: fixed labels, the read-only fields
// the raiser's texts go into (registered by their control ids), group boxes
// and the reports' pictures. The windows only show; nothing here takes
// input.
#include <QLabel>
#include <QPixmap>
#include <QString>

class CWnd;
class QGridLayout;
class QWidget;

namespace reportform {

// A fixed label (UTF-8 text of the window's own).
QLabel* Label(QWidget* parent, const char* utf8);
// A label the window addresses by id (it greys or fills it).
QLabel* IdLabel(CWnd& wnd, QWidget* parent, int id, const char* utf8);
// A field for one of the raiser's texts, right-aligned for figures.
QLabel* Field(CWnd& wnd, QWidget* parent, int id, bool figure = true);
// One row of a grid: label, field, unit (unit may be null).
void Row(CWnd& wnd, QGridLayout* grid, int row, const char* label, int id, const char* unit, int column = 0);
// The pictures of the opening report (170) and the day report (171), drawn
// here: a morning shop front with the sun, and the shop at night.
QPixmap Picture(int resourceId);

} // namespace reportform
