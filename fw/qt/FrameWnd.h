#pragma once
// The main window: a menu bar and the view as its client area. Commands from
// the menu and the accelerators are routed to the view, then the document,
// then the frame, then the application, each a set of virtual handlers the
// game's classes override. Closing asks the document first (the save prompt).
#include "fw/CString.h"

#include <QKeySequence>
#include <QMainWindow>

#include <functional>
#include <map>
#include <vector>

class CDocument;
class CView;
class QAction;
class QMenu;

// What a menu entry looks like right now (enabled, checked, its text).
class CCmdUI {
public:
    explicit CCmdUI(int id) : m_id(id) {}
    int GetID() const { return m_id; }
    void Enable(bool on = true) { m_enabled = on; }
    void SetCheck(int check = 1) {
        m_checked = check != 0;
        m_checkSet = true;
    }
    void SetText(const CString& text) {
        m_text = text;
        m_hasText = true;
    }
    bool m_enabled = true;
    bool m_checked = false;
    bool m_checkSet = false;
    bool m_hasText = false;
    CString m_text;

private:
    int m_id;
};

class CFrameWnd : public QMainWindow {
public:
    explicit CFrameWnd(QWidget* parent = nullptr);
    ~CFrameWnd() override;

    // The view becomes the client area (the frame owns it from now on).
    void SetView(CView* view);
    CView* GetActiveView() const { return m_view; }
    CDocument* GetActiveDocument() const;

    // The frame's own title (the document's title is added to it).
    void SetTitle(const CString& title);
    const CString& GetTitle() const { return m_title; }
    // Sets the window text from the titles. The default: "<frame> - <document>".
    virtual void OnUpdateFrameTitle();

    // A menu entry (or a hidden action for a key alone) for a command id;
    // text is Big5 with '&' marking the mnemonic and "\t" before the key name.
    QAction* AddCommand(QMenu* menu, int id, const CString& text, const QKeySequence& key = QKeySequence());
    QAction* GetCommandAction(int id) const;
    // Fills the recent-file entries of a menu (up to five, before 'before').
    void SetRecentFileMenu(QMenu* menu, QAction* before);
    void RefreshRecentFileMenu();

    // Sends a command the way a menu entry does. True when someone handled it.
    bool SendCommand(int id);
    // The frame's own commands; true when handled.
    virtual bool OnCommand(int id);
    // Asks for the state of a menu entry (called before a menu opens).
    virtual void OnUpdateCommand(CCmdUI& cmdUI);

    // The close box or Exit: true when the window may go (the default asks
    // the document: the save prompt).
    virtual bool CanClose();
    // The window is going away: the view first (OnDestroy), then the frame.
    // Runs once.
    virtual void OnDestroy();
    bool IsDestroyed() const { return m_destroyed; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateMenu(QMenu* menu);

    CView* m_view = nullptr;
    CString m_title;
    std::map<int, QAction*> m_actions;
    QMenu* m_recentMenu = nullptr;
    QAction* m_recentBefore = nullptr;
    std::vector<QAction*> m_recentActions;
    bool m_destroyed = false;
};
