#pragma once
// The view of the single-document window: the frame's client area, attached
// to the document. The player's mouse and keys and the widget's paint and
// size reach the virtual handlers below, which the game's view overrides.
#include "fw/qt/Wnd.h"

#include <QPoint>
#include <QWidget>

#include <memory>

class CDocument;
class CFrameWnd;
class QPainter;

// Mouse flags of the handlers.
constexpr int MK_LBUTTON = 0x0001;
constexpr int MK_RBUTTON = 0x0002;
constexpr int MK_SHIFT = 0x0004;
constexpr int MK_CONTROL = 0x0008;

class CView : public QWidget {
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return m_document; }
    CFrameWnd* GetParentFrame() const;
    // Called by the document when the view joins it.
    void SetDocument(CDocument* document) { m_document = document; }

    // After every new or loaded document.
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender);
    // Before the window goes away (the frame is closing).
    virtual void OnDestroy();
    // The view's commands; true when handled.
    virtual bool OnCommand(int id);

    // Painting: the default paints nothing.
    virtual void OnDraw(QPainter& painter);
    virtual void OnLButtonDown(int flags, QPoint point);
    virtual void OnLButtonUp(int flags, QPoint point);
    virtual void OnLButtonDblClk(int flags, QPoint point);
    virtual void OnRButtonDown(int flags, QPoint point);
    virtual void OnRButtonUp(int flags, QPoint point);
    virtual void OnMouseMove(int flags, QPoint point);
    // Qt key codes.
    virtual void OnKeyDown(int key);
    virtual void OnSize(int width, int height);

    // Timers by id, as windows of the game use them.
    void SetTimer(int id, int milliseconds);
    void KillTimer(int id);
    virtual void OnTimer(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CDocument* m_document = nullptr;
    std::unique_ptr<CWnd> m_timers; // timers by id
};
