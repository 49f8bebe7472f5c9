#pragma once
// Runs the game's timed dialogs: each is shown modally through the user
// interface while a watchdog thread of the lowest priority closes it once
// its time is up. The game owns one host; the hand-over below is the only
// game state the watchdog touches, and only under the host's critical
// section. That same section makes the watchdog's "is the dialog still
// there? then close it" one step with the clearing after the modal loop, so
// a dialog is never closed after its loop has ended.
#include "fw/CString.h"
#include "fw/Sync.h"

#include <condition_variable>
#include <cstdint>
#include <functional>

class CDrawSurface;
class CTimedDialog;
class IGameUi;

class CTimedDialogHost {
public:
    using Clock = std::function<std::int64_t()>;

    // ui may be none (every dialog then returns 2 at once); milliseconds is
    // the multimedia clock the limits are measured on.
    CTimedDialogHost(IGameUi* ui, Clock milliseconds);
    ~CTimedDialogHost() = default;
    CTimedDialogHost(const CTimedDialogHost&) = delete;
    CTimedDialogHost& operator=(const CTimedDialogHost&) = delete;

    // The back buffer repaints whole while a dialog covers the restaurant.
    void SetBackBuffer(CDrawSurface* backBuffer) { m_backBuffer = backBuffer; }

    // Runs the dialog modally and returns its result: what closing gives (2)
    // when the time ran out, 2 at once when there is no dialog. A limit of 0
    // or less closes the dialog at once.
    int RunTimedDialog(CTimedDialog* dialog, int milliseconds);
    // A notice: the text with the icon (MB_ICON...), closed after the time.
    int ShowTimedMessage(const CString& text, unsigned icon, int milliseconds);

    // 1 while a watchdog runs.
    int IsWatchdogBusy() const;

private:
    void TimedDialogWatchdog();
    std::int64_t Now() const { return m_clock ? m_clock() : 0; }

    IGameUi* m_ui;
    Clock m_clock;
    CDrawSurface* m_backBuffer = nullptr;

    // The hand-over, guarded by the critical section.
    mutable CCriticalSection m_criticalSection;
    std::condition_variable_any m_handoverChanged;
    CTimedDialog* m_dialog = nullptr;
    int m_timeLimit = 0;
    int m_watchdogBusy = 0;
};
