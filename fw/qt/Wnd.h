#pragma once
// A window of the game seen the way its code addresses it: child controls by
// numeric id, timers by id, and the player's own actions on the controls
// (pressing, typing, choosing, scrolling) delivered as commands and
// notifications. Values the program puts into controls never come back as
// notifications: the setters here block the control's signals, and only
// signals Qt raises for user interaction are listened to where Qt has them.
#include "fw/CString.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QTimer;

// Notification codes.
constexpr int BN_CLICKED = 0;
constexpr int CBN_SELCHANGE = 1;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
constexpr int EN_CHANGE = 0x0300;
// A spin box stepped or typed into by the player.
constexpr int UDN_DELTAPOS = 0x0400;

// Scroll codes of OnHScroll / OnVScroll.
constexpr int SB_LINEUP = 0;
constexpr int SB_LINELEFT = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_LINERIGHT = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGELEFT = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_PAGERIGHT = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;

// Check states.
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The window (null until it exists).
    QWidget* GetWidget() const { return m_widget; }

    // Controls. AddControl registers a child by id and listens to the player's
    // actions on it: buttons (push, check, radio), line and text edits, combo
    // boxes, list widgets, spin boxes, scroll bars and sliders.
    void AddControl(int id, QWidget* control);
    QWidget* GetDlgItem(int id) const;
    template <class T> T* GetDlgItemAs(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }
    // The id of a registered control (0 when it is none of ours).
    int GetDlgCtrlID(const QWidget* control) const;

    void SetDlgItemText(int id, const CString& text);
    CString GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, int value);
    // ok (when given) says whether the text was a whole decimal number.
    int GetDlgItemInt(int id, bool* ok = nullptr) const;
    void CheckDlgButton(int id, int check);
    int IsDlgButtonChecked(int id) const;
    // Checks check and clears the other buttons of first..last.
    void CheckRadioButton(int first, int last, int check);
    // The checked id of first..last (0: none).
    int GetCheckedRadioButton(int first, int last) const;
    void EnableDlgItem(int id, bool enable);
    void ShowDlgItem(int id, bool show);
    // Combo boxes and list widgets.
    int AddString(int id, const CString& text);
    void ResetContent(int id);
    int GetCount(int id) const;
    int GetCurSel(int id) const;
    void SetCurSel(int id, int index);
    // Scroll bars, sliders and spin boxes.
    void SetScrollRange(int id, int minimum, int maximum);
    void SetScrollPos(int id, int pos);
    int GetScrollPos(int id) const;
    // Gives a control the keyboard focus (and selects an edit's text).
    void GotoDlgCtrl(int id);

    void SetWindowText(const CString& text);
    CString GetWindowText() const;

    // Timers by id; setting an id again restarts it with the new interval.
    void SetTimer(int id, int milliseconds);
    void KillTimer(int id);
    bool HasTimer(int id) const;
    virtual void OnTimer(int id);

    // The player pressed a button (or a key that stands for one: Enter for
    // IDOK, Escape for IDCANCEL). True when handled. The default runs the
    // handler mapped for (id, BN_CLICKED).
    virtual bool OnCommand(int id);
    // The player typed, chose or stepped (code: EN_CHANGE, CBN_SELCHANGE,
    // LBN_SELCHANGE, LBN_DBLCLK, UDN_DELTAPOS). The default runs the mapped
    // handler.
    virtual void OnNotify(int id, int code);
    // The player scrolled a bar (code SB_...; pos is the position for
    // SB_THUMBPOSITION and SB_THUMBTRACK, else the bar's current position).
    virtual void OnHScroll(int code, int pos, int id);
    virtual void OnVScroll(int code, int pos, int id);

    // Handlers by control id and code, in the manner of a message map.
    void MapCommand(int id, int code, std::function<void()> handler);
    bool RunMappedCommand(int id, int code);

protected:
    // Adopts the window: it is deleted with this object (or by DestroyWindow).
    void AttachWidget(QWidget* widget);
    // Stops the timers, forgets the controls and deletes the window. Derived
    // classes call it from their destructor so that nothing the window does
    // while it goes away reaches a half-destroyed object.
    void DestroyWindow();

private:
    void ConnectControl(int id, QWidget* control);
    void DispatchScroll(int id, QWidget* bar, int action);

    QPointer<QWidget> m_widget;
    std::vector<QMetaObject::Connection> m_connections;
    std::map<int, QPointer<QWidget>> m_controls;
    std::map<int, std::unique_ptr<QTimer>> m_timers;
    std::map<std::pair<int, int>, std::function<void()>> m_handlers;
};
