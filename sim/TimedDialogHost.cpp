#include "sim/TimedDialogHost.h"

#include "fw/MessageService.h"
#include "fw/Thread.h"
#include "gfx/DrawSurface.h"
#include "sim/GameUi.h"
#include "sim/TimedDialog.h"
#include "sim/TimedMessageDialog.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>

namespace {

// The condition variable waits on the critical section itself.
class SectionLock {
public:
    explicit SectionLock(CCriticalSection& section) : m_section(section) {}
    void lock() { m_section.Lock(); }
    void unlock() { m_section.Unlock(); }

private:
    CCriticalSection& m_section;
};

// The watchdog looks at the multimedia clock at least this often, so a clock
// that is not the machine's own still ends the wait.
constexpr std::int64_t kLookSliceMs = 50;

} // namespace

CTimedDialogHost::CTimedDialogHost(IGameUi* ui, Clock milliseconds)
    : m_ui(ui), m_clock(std::move(milliseconds)) {}

int CTimedDialogHost::RunTimedDialog(CTimedDialog* dialog, int milliseconds) {
    if (!dialog)
        return IDCANCEL;
    {
        CSingleLock lock(m_criticalSection, true);
        m_timeLimit = milliseconds;
        m_dialog = dialog;
        m_watchdogBusy = 0;
        // No time at all: the window closes the moment it is up, whoever
        // gets there first, the player or the watchdog.
        if (milliseconds <= 0)
            dialog->RequestClose();
    }
    // After the modal loop: the dialog leaves the hand-over in one step with
    // the watchdog's look at it, and the watchdog, woken, ends. It is waited
    // for in full, so it can never look at the next dialog's hand-over.
    auto endRun = [this](CWinThread* watchdog) {
        {
            CSingleLock lock(m_criticalSection, true);
            m_dialog = nullptr;
            m_timeLimit = 0;
        }
        m_handoverChanged.notify_all();
        if (watchdog)
            watchdog->Join();
    };
    std::unique_ptr<CWinThread> watchdog;
    try {
        watchdog = AfxBeginThread([this] { TimedDialogWatchdog(); }, ThreadPriority::lowest);
    } catch (...) {
        endRun(nullptr);
        throw;
    }
    if (m_backBuffer)
        m_backBuffer->m_allDirty = true;
    int result = IDCANCEL;
    try {
        if (m_ui)
            result = m_ui->RunModalDialog(*dialog, milliseconds);
    } catch (...) {
        endRun(watchdog.get());
        if (m_backBuffer) {
            m_backBuffer->m_allDirty = false;
            m_backBuffer->m_firstCopy = true;
        }
        throw;
    }
    endRun(watchdog.get());
    if (m_ui)
        m_ui->RepaintMainWindow();
    if (m_backBuffer) {
        // The frames drawn under the dialog marked nothing, so the next
        // restore must be whole.
        m_backBuffer->m_allDirty = false;
        m_backBuffer->m_firstCopy = true;
    }
    return result;
}

int CTimedDialogHost::ShowTimedMessage(const CString& text, unsigned icon, int milliseconds) {
    CTimedMessageDialog dialog(text, icon);
    return RunTimedDialog(&dialog, milliseconds);
}

int CTimedDialogHost::IsWatchdogBusy() const {
    CSingleLock lock(m_criticalSection, true);
    return m_watchdogBusy;
}

void CTimedDialogHost::TimedDialogWatchdog() {
    SectionLock section(m_criticalSection);
    std::unique_lock<SectionLock> lock(section);
    const std::int64_t start = Now();
    const int limit = m_timeLimit;
    m_watchdogBusy = 1;
    // Instead of polling the clock flat out, sleep until the dialog goes or
    // the time is up. A limit of 0 or less means no time at all.
    if (limit > 0) {
        while (m_dialog) {
            const std::int64_t left = start + limit - Now();
            if (left < 0)
                break;
            m_handoverChanged.wait_for(lock, std::chrono::milliseconds(std::min(left + 1, kLookSliceMs)));
        }
    }
    // Still in its modal loop: close it (or have it close the moment its
    // window is up).
    if (m_dialog)
        m_dialog->RequestClose();
    m_watchdogBusy = 0;
}
