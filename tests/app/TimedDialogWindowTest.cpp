// The game raises its dialogs on the render thread while it holds the game
// lock; the windows must come up on the UI thread, and the game's watchdog
// must close them while the UI thread itself is waiting for that lock. Run
// many times: a deadlock would hang the test.
#include "app/ShellGameUi.h"
#include "fw/GameLock.h"
#include "fw/MessageService.h"
#include "fw/qt/Dialog.h"
#include "fw/qt/UiCallQueue.h"
#include "sim/GameContext.h"
#include "sim/OpenShopDialog.h"
#include "sim/TimedDialogHost.h"
#include "sim/TimedMessageDialog.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Counts the windows that really came up on the screen.
class CShowCounter : public QObject {
public:
    std::atomic<int> shown{0};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && static_cast<QWidget*>(watched)->isModal())
            ++shown;
        return QObject::eventFilter(watched, event);
    }
};

class TimedDialogWindowTest : public ::testing::Test {
protected:
    TimedDialogWindowTest() {
        // Every window the shell makes is noted on its way up.
        m_ui.RegisterGameWindows();
        for (const char* kind : {CTimedMessageDialog::kKind, COpenShopDialog::kKind})
            m_ui.RegisterWindow(kind, [this](const CTimedDialog& dialog, QWidget* parent) {
                ++m_made;
                if (QThread::currentThread() != QApplication::instance()->thread())
                    ++m_offUiThread;
                std::unique_ptr<CDialog> window = CShellGameUi::MakeGameWindow(dialog, parent);
                if (window)
                    window->GetWindow()->installEventFilter(&m_counter);
                return window;
            });
    }

    CRecordingMessageService m_messages;
    CScopedMessageService m_scoped{&m_messages};
    CShowCounter m_counter;
    CShellGameUi m_ui;
    std::atomic<int> m_made{0};
    std::atomic<int> m_offUiThread{0};
};

TEST_F(TimedDialogWindowTest, RaisedUnderTheLockTheyShowOnTheUiThreadAndCloseByTheirWatchdog) {
    CGameLock lock;
    CTimedDialogHost host(&m_ui, SystemMilliseconds);
    constexpr int kRounds = 12;
    int closedByWatchdog = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::mutex m;
        std::condition_variable cv;
        bool renderHoldsLock = false;
        std::atomic<int> result{-1};
        // Limits past the UI thread's first 50 ms try for the lock, so the
        // window is up when its time runs out; now and then none at all (the
        // window then closes the moment it would come up).
        const int limit = round % 6 == 5 ? 0 : 90;
        std::thread render([&] {
            lock.Lock();
            {
                std::lock_guard<std::mutex> g(m);
                renderHoldsLock = true;
            }
            cv.notify_all();
            if (round % 2 == 0) {
                result = host.ShowTimedMessage(CString("notice"), MB_ICONEXCLAMATION, limit);
            } else {
                COpenShopDialog report;
                report.m_month = "4";
                result = host.RunTimedDialog(&report, limit);
            }
            lock.Unlock();
        });
        {
            std::unique_lock<std::mutex> g(m);
            cv.wait(g, [&] { return renderHoldsLock; });
        }
        // The UI thread wants the lock now; between its tries it runs the
        // render thread's dialog, which only the watchdog can end.
        lock.Lock([] { CUiCallQueue::Instance().RunPending(); });
        EXPECT_EQ(1, lock.HoldCount());
        lock.Unlock();
        render.join();
        EXPECT_EQ(IDCANCEL, result.load()) << "round " << round;
        if (limit > 0)
            ++closedByWatchdog;
    }
    EXPECT_EQ(0, m_offUiThread.load());
    EXPECT_EQ(kRounds, m_made.load());
    // Every window with time on its clock was up, application-modal, until
    // its watchdog closed it.
    EXPECT_EQ(closedByWatchdog, m_counter.shown.load());
    EXPECT_EQ(0, host.IsWatchdogBusy());
}

} // namespace
