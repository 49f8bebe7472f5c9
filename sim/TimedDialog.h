#pragma once
// A dialog the simulation raises while the game runs: the reports, the
// rankings, event messages and notices. The simulation fills one with plain
// data (the texts it shows, exactly as built) and hands it to the user
// interface, which runs a window for it modally; the game's watchdog closes
// that window when the dialog's time is up (sim/TimedDialogHost.h).
//
// The dialog also carries the closing handshake between the watchdog and the
// window. The window may come up only after the time has run out (a limit of
// 0 does that every time), so a close that comes too early is remembered and
// the window closes as soon as it is up. Once the window is detached nothing
// reaches it any more.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class CTimedDialog {
public:
    CTimedDialog() = default;
    // Copies are for recording what was shown: they copy the contents and
    // start with a handshake of their own.
    CTimedDialog(const CTimedDialog&) {}
    CTimedDialog& operator=(const CTimedDialog&) { return *this; }
    virtual ~CTimedDialog() = default;

    // Which window shows this dialog ("message", "dayreport", ...).
    virtual std::string GetKind() const = 0;
    virtual std::unique_ptr<CTimedDialog> Clone() const = 0;

    // ---- The window's side (the thread running the modal loop) ----------
    // The window is up; postClose asks it to close (cancel) and must only
    // post the request, as it may be called from the watchdog's thread.
    // Returns false when the close has already been asked for: the window
    // must then close at once.
    bool AttachWindow(std::function<void()> postClose);
    // The window's modal loop has ended; no close reaches it after this.
    void DetachWindow();

    // ---- The watchdog's side --------------------------------------------
    // Closes the window once: posts the close when the window is up, else
    // the window closes as soon as it comes up.
    void RequestClose();
    bool IsCloseRequested() const;

private:
    mutable std::mutex m_closeLock;
    std::function<void()> m_postClose;
    bool m_closeRequested = false;
};
