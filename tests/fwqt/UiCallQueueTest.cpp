#include "fw/qt/UiCallQueue.h"
#include "ModalScript.h"
#include "QtTestApplication.h"

#include "fw/GameLock.h"
#include "fw/qt/QtMessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A dialog that closes itself with a code once its loop runs, and says on
// which thread it ran.
class CSelfClosingDialog : public CDialog {
public:
    explicit CSelfClosingDialog(int code) : CDialog(400), m_code(code) {}
    bool ranOnUiThread = false;

protected:
    bool OnInitDialog() override {
        ranOnUiThread = QThread::currentThread() == QApplication::instance()->thread();
        QTimer::singleShot(0, [this] { EndDialog(m_code); });
        return CDialog::OnInitDialog();
    }

private:
    int m_code;
};

// The render thread's side: takes the game lock, says so, raises a dialog
// through the queue while it holds the lock, and lets go.
int RaiseDialogUnderLock(CGameLock& lock, std::promise<void>& holding, int code, bool& onUiThread) {
    CGameLockGuard guard(lock);
    holding.set_value();
    return CUiCallQueue::Instance().Call([&] {
        CSelfClosingDialog dialog(code);
        const int result = dialog.DoModal();
        onUiThread = dialog.ranOnUiThread;
        return result;
    });
}

TEST(CUiCallQueue, OnTheUiThreadACallRunsAtOnce) {
    CUiCallQueue& queue = CUiCallQueue::Instance();
    EXPECT_TRUE(queue.IsUiThread());
    EXPECT_EQ(queue.Call([] { return 5; }), 5);
    EXPECT_EQ(queue.PendingCount(), 0u);
    EXPECT_FALSE(std::async(std::launch::async, [&] { return queue.IsUiThread(); }).get());
}

TEST(CUiCallQueue, DialogRaisedWhileTheUiThreadWaitsForTheGameLockRunsAndReturnsItsCode) {
    CGameLock lock;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::promise<void> holding;
        bool onUiThread = false;
        const int code = 100 + round;
        auto render = std::async(std::launch::async,
                                 [&] { return RaiseDialogUnderLock(lock, holding, code, onUiThread); });
        holding.get_future().wait();
        // The UI thread wants the lock the render thread holds; between its
        // tries it serves the render thread's dialog, so both get on.
        lock.Lock([] { CUiCallQueue::Instance().RunPending(); });
        EXPECT_EQ(lock.HoldCount(), 1);
        lock.Unlock();
        EXPECT_EQ(render.get(), code);
        EXPECT_TRUE(onUiThread);
    }
}

TEST(CUiCallQueue, MessageBoxFromTheRenderThreadAnswersWithThePressedButton) {
    CQtMessageService service(QStringLiteral("test"));
    CScopedMessageService scoped(&service);
    CGameLock lock;
    // Presses the default button of whatever box comes up (Yes/No: No).
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->defaultButton()->click();
    });
    presser.start(0);
    for (int round = 0; round < 10; ++round) {
        std::promise<void> holding;
        auto render = std::async(std::launch::async, [&] {
            CGameLockGuard guard(lock);
            holding.set_value();
            return AfxMessageBox(CString::FromUtf8("繼續嗎？"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        });
        holding.get_future().wait();
        lock.Lock([] { CUiCallQueue::Instance().RunPending(); });
        lock.Unlock();
        EXPECT_EQ(render.get(), IDNO);
    }
}

TEST(CUiCallQueue, ManyThreadsGetTheirOwnAnswers) {
    constexpr int kThreads = 8;
    constexpr int kCalls = 25;
    int served = 0; // UI thread only
    std::vector<std::future<bool>> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.push_back(std::async(std::launch::async, [t, &served] {
            bool right = true;
            for (int i = 0; i < kCalls; ++i) {
                const int asked = t * 1000 + i;
                const int got = CUiCallQueue::Instance().Call([asked, &served] {
                    ++served;
                    return asked;
                });
                right = right && got == asked;
            }
            return right;
        }));
    // The event loop wakes for each queued call.
    while (served < kThreads * kCalls)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (auto& w : workers)
        EXPECT_TRUE(w.get());
}

TEST(CUiCallQueue, ExceptionOnTheUiThreadReachesTheCaller) {
    bool served = false; // UI thread only
    auto caller = std::async(std::launch::async, [&] {
        try {
            CUiCallQueue::Instance().Call([&]() -> int {
                served = true;
                throw std::runtime_error("no dialog");
            });
        } catch (const std::runtime_error&) {
            return true;
        }
        return false;
    });
    while (!served)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(caller.get());
}

TEST(CUiCallQueue, ClosedQueueAnswersWaitingAndLaterCallsWithoutRunningThem) {
    CUiCallQueue& queue = CUiCallQueue::Instance();
    std::atomic<int> ran{0};
    auto waiting = std::async(std::launch::async, [&] { return queue.Call([&] { return ++ran; }, 31); });
    // The call is queued but not run: the UI thread runs nothing meanwhile.
    while (queue.PendingCount() == 0)
        std::this_thread::yield();
    queue.Close();
    EXPECT_EQ(waiting.get(), 31);
    EXPECT_EQ(std::async(std::launch::async, [&] { return queue.Call([&] { return ++ran; }, 32); }).get(),
              32);
    EXPECT_EQ(queue.Call([&] { return ++ran; }, 33), 1) << "the UI thread's own calls still run";
    queue.Reopen();
    QCoreApplication::processEvents(); // the stale wake-ups find nothing to run
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(queue.IsClosed());
}

} // namespace
