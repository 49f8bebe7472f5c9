/*
 * Turns Qt's widget events into calls of the view's virtual handlers, whose defaults do nothing
 * beyond asking for a repaint on an update. Mouse events arrive as a flag word and a whole-pixel
 * point in the view's own coordinates, keys as Qt codes. Timers live in a small CWnd helper,
 * because the view is a QWidget and no CWnd; their ticks come back to the view's OnTimer.
 */
#include "fw/qt/View.h"

#include "fw/qt/Document.h"
#include "fw/qt/FrameWnd.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A timer host for the view: timers only, no window of its own.
class CViewTimers : public CWnd {
public:
    explicit CViewTimers(CView* view) : m_view(view) {}
    void OnTimer(int id) override { m_view->OnTimer(id); }

private:
    CView* m_view;
};

// Qt's buttons() no longer holds the button being released, so a plain left release passes 0,
// while a left press with Shift passes 1 | 4 = 5.
int FlagsOf(const QMouseEvent* e) {
    int flags = 0;
    if (e->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (e->buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (e->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (e->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

} // namespace

CView::CView(QWidget* parent) : QWidget(parent), m_timers(std::make_unique<CViewTimers>(this)) {
    // Without tracking, Qt reports moves only while a button is held down.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

CView::~CView() {
    // The timers go first, since their host calls back into this view.
    m_timers.reset();
    if (m_document)
        m_document->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<CFrameWnd*>(w))
            return frame;
    return nullptr;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr);
}

void CView::OnUpdate(CView*) {
    update();
}

void CView::OnDestroy() {}

bool CView::OnCommand(int) {
    return false;
}

void CView::OnDraw(QPainter&) {}
void CView::OnLButtonDown(int, QPoint) {}
void CView::OnLButtonUp(int, QPoint) {}
void CView::OnLButtonDblClk(int, QPoint) {}
void CView::OnRButtonDown(int, QPoint) {}
void CView::OnRButtonUp(int, QPoint) {}
void CView::OnMouseMove(int, QPoint) {}
void CView::OnKeyDown(int) {}
void CView::OnSize(int, int) {}
void CView::OnTimer(int) {}

void CView::SetTimer(int id, int milliseconds) {
    m_timers->SetTimer(id, milliseconds);
}

void CView::KillTimer(int id) {
    m_timers->KillTimer(id);
}

void CView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    OnDraw(painter);
}

void CView::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton)
        OnLButtonDown(FlagsOf(e), p);
    else if (e->button() == Qt::RightButton)
        OnRButtonDown(FlagsOf(e), p);
}

void CView::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton)
        OnLButtonUp(FlagsOf(e), p);
    else if (e->button() == Qt::RightButton)
        OnRButtonUp(FlagsOf(e), p);
}

void CView::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt sends this event in place of the second press, so for the other buttons it is handed on
    // as a press; otherwise every second fast right click would be lost.
    if (e->button() == Qt::LeftButton)
        OnLButtonDblClk(FlagsOf(e), e->position().toPoint());
    else
        mousePressEvent(e);
}

void CView::mouseMoveEvent(QMouseEvent* e) {
    OnMouseMove(FlagsOf(e), e->position().toPoint());
}

void CView::keyPressEvent(QKeyEvent* e) {
    OnKeyDown(e->key());
}

void CView::resizeEvent(QResizeEvent*) {
    OnSize(width(), height());
}
