#include "sim/TimedDialog.h"
#include "fw/MessageService.h"
#include "gfx/DrawSurface.h"
#include "sim/RecordingGameUi.h"
#include "sim/TimedDialogHost.h"
#include "sim/TimedMessageDialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

namespace {

std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

class PlainDialog : public CTimedDialog {
public:
    std::string GetKind() const override { return "plain"; }
    std::unique_ptr<CTimedDialog> Clone() const override { return std::make_unique<PlainDialog>(*this); }
};

// What a window's close requests did, kept apart from the window so that a
// request arriving after the window has gone is seen, not undefined.
struct CloseLog {
    std::mutex lock;
    std::condition_variable arrived;
    int closes = 0;
    int closesAfterLoop = 0;
    bool loopEnded = false;

    void Close() {
        {
            std::lock_guard<std::mutex> g(lock);
            ++closes;
            if (loopEnded)
                ++closesAfterLoop;
        }
        arrived.notify_all();
    }
};

// A user interface whose modal loop runs on the calling thread the way a
// window's does: it ends when the window is closed or when the player
// answers. The player answers after looking spin times at the window, or
// never (spin < 0).
class ModalLoopUi : public CRecordingGameUi {
public:
    int spin = -1;
    int answer = IDOK;
    std::shared_ptr<CloseLog> log;

    int RunModalDialog(CTimedDialog& dialog, int) override {
        log = std::make_shared<CloseLog>();
        std::shared_ptr<CloseLog> l = log;
        if (!dialog.AttachWindow([l] { l->Close(); })) {
            EndLoop();
            return IDCANCEL;
        }
        int result = answer;
        {
            std::unique_lock<std::mutex> g(l->lock);
            if (spin < 0) {
                l->arrived.wait(g, [&] { return l->closes > 0; });
                result = IDCANCEL;
            } else {
                for (int i = 0; i < spin && l->closes == 0; ++i) {
                    g.unlock();
                    std::this_thread::yield();
                    g.lock();
                }
                if (l->closes > 0)
                    result = IDCANCEL;
            }
        }
        dialog.DetachWindow();
        EndLoop();
        return result;
    }

private:
    void EndLoop() {
        std::lock_guard<std::mutex> g(log->lock);
        log->loopEnded = true;
    }
};

} // namespace

TEST(TimedDialog, NoDialogGivesCancelWithoutAWatchdog) {
    CRecordingGameUi ui;
    CTimedDialogHost host(&ui, SteadyMs);
    EXPECT_EQ(host.RunTimedDialog(nullptr, 1000), IDCANCEL);
    EXPECT_TRUE(ui.Dialogs().empty());
    EXPECT_EQ(ui.Repaints(), 0);
    EXPECT_EQ(host.IsWatchdogBusy(), 0);
}

TEST(TimedDialog, NoticeIsShownWithItsTextIconAndTime) {
    CRecordingGameUi ui;
    // A clock that stands still: the watchdog never gets its time, so only
    // the end of the modal loop lets it go.
    CTimedDialogHost host(&ui, [] { return std::int64_t{10000000}; });
    ui.QueueDialogResult(IDOK);
    const CString text("\xb4\xfa\xb8\xd5"); // Big5 bytes pass through untouched
    EXPECT_EQ(host.ShowTimedMessage(text, MB_ICONEXCLAMATION, 180000), IDOK);
    EXPECT_EQ(host.ShowTimedMessage(CString("second"), MB_ICONEXCLAMATION, 5000), IDCANCEL);
    const auto messages = ui.TimedMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, text);
    EXPECT_EQ(messages[0].icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(messages[0].milliseconds, 180000);
    EXPECT_EQ(messages[0].result, IDOK);
    EXPECT_EQ(messages[1].result, IDCANCEL);
    EXPECT_EQ(ui.Dialogs()[0].dialog->GetKind(), "message");
    EXPECT_EQ(ui.Repaints(), 2);
    EXPECT_EQ(host.IsWatchdogBusy(), 0);
}

TEST(TimedDialog, NoTimeClosesAtOnce) {
    for (int limit : {0, -5}) {
        ModalLoopUi ui; // waits for a close: it must come
        CTimedDialogHost host(&ui, SteadyMs);
        PlainDialog dialog;
        EXPECT_EQ(host.RunTimedDialog(&dialog, limit), IDCANCEL) << limit;
        EXPECT_TRUE(dialog.IsCloseRequested());
        EXPECT_EQ(ui.log->closesAfterLoop, 0);
    }
}

TEST(TimedDialog, CloseBeforeTheWindowIsUpClosesItWhenItComesUp) {
    PlainDialog dialog;
    dialog.RequestClose();
    int posted = 0;
    EXPECT_FALSE(dialog.AttachWindow([&] { ++posted; }));
    dialog.RequestClose();
    EXPECT_EQ(posted, 0);
}

TEST(TimedDialog, CloseIsPostedOnceAndNeverAfterTheWindowHasGone) {
    PlainDialog up;
    int posted = 0;
    ASSERT_TRUE(up.AttachWindow([&] { ++posted; }));
    up.RequestClose();
    up.RequestClose();
    EXPECT_EQ(posted, 1);

    PlainDialog gone;
    int late = 0;
    ASSERT_TRUE(gone.AttachWindow([&] { ++late; }));
    gone.DetachWindow();
    gone.RequestClose();
    EXPECT_EQ(late, 0);
}

TEST(TimedDialog, CopiesStartWithoutAClose) {
    PlainDialog dialog;
    dialog.RequestClose();
    const std::unique_ptr<CTimedDialog> copy = dialog.Clone();
    EXPECT_FALSE(copy->IsCloseRequested());
}

TEST(TimedDialog, BackBufferRepaintsWholeWhileTheDialogIsUp) {
    struct SeeingUi : CRecordingGameUi {
        CDrawSurface* surface = nullptr;
        bool allDirtyWhileUp = false;
        int RunModalDialog(CTimedDialog& dialog, int ms) override {
            allDirtyWhileUp = surface->m_allDirty;
            return CRecordingGameUi::RunModalDialog(dialog, ms);
        }
    } ui;
    CDrawSurface surface;
    surface.m_firstCopy = false;
    ui.surface = &surface;
    CTimedDialogHost host(&ui, SteadyMs);
    host.SetBackBuffer(&surface);
    PlainDialog dialog;
    host.RunTimedDialog(&dialog, 1000);
    EXPECT_TRUE(ui.allDirtyWhileUp);
    EXPECT_FALSE(surface.m_allDirty);
    EXPECT_TRUE(surface.m_firstCopy); // the next restore is whole
}

TEST(TimedDialog, WatchdogKeepsToTheGamesClock) {
    // The multimedia clock is the game's; a dialog of three minutes closes
    // once that clock, not the machine's, has passed the limit.
    std::atomic<std::int64_t> now{10000000};
    struct AdvancingUi : ModalLoopUi {
        std::atomic<std::int64_t>* now = nullptr;
        CTimedDialogHost* host = nullptr;
        int RunModalDialog(CTimedDialog& dialog, int ms) override {
            // The watchdog takes its start from the clock when it begins.
            while (!host->IsWatchdogBusy())
                std::this_thread::yield();
            now->store(now->load() + ms + 1);
            return ModalLoopUi::RunModalDialog(dialog, ms);
        }
    } ui;
    CTimedDialogHost host(&ui, [&now] { return now.load(); });
    ui.now = &now;
    ui.host = &host;
    PlainDialog dialog;
    EXPECT_EQ(host.RunTimedDialog(&dialog, 180000), IDCANCEL);
    EXPECT_EQ(ui.log->closes, 1);
}

// The player and the watchdog race for the dialog: whichever comes first
// ends the loop, and the watchdog never reaches a window whose loop has
// ended.
TEST(TimedDialogConcurrency, WatchdogAndPlayerRace) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> limitOf(-1, 2);
    std::uniform_int_distribution<int> spinOf(-1, 5000);
    int closedByWatchdog = 0;
    int answered = 0;
    for (int i = 0; i < 500; ++i) {
        ModalLoopUi ui;
        ui.spin = spinOf(random);
        const int limit = limitOf(random);
        CTimedDialogHost host(&ui, SteadyMs);
        PlainDialog dialog;
        const int result = host.RunTimedDialog(&dialog, limit);
        const bool closeRequested = dialog.IsCloseRequested();
        ASSERT_TRUE(ui.log);
        std::lock_guard<std::mutex> g(ui.log->lock);
        EXPECT_EQ(ui.log->closesAfterLoop, 0) << i;
        EXPECT_LE(ui.log->closes, 1) << i;
        if (ui.spin < 0 || limit <= 0) {
            EXPECT_EQ(result, IDCANCEL) << i;
        }
        // A close may still reach a window whose player has just answered,
        // as long as its loop has not ended.
        if (result == IDOK) {
            ++answered;
        } else {
            ++closedByWatchdog;
            EXPECT_TRUE(closeRequested) << i;
        }
        EXPECT_EQ(host.IsWatchdogBusy(), 0);
    }
    EXPECT_GT(closedByWatchdog, 0);
    EXPECT_GT(answered, 0);
}

TEST(TimedDialogConcurrency, AnsweredEarlyGetsNoClose) {
    for (int i = 0; i < 100; ++i) {
        ModalLoopUi ui;
        ui.spin = 0; // the player answers at once
        CTimedDialogHost host(&ui, SteadyMs);
        PlainDialog dialog;
        // A limit nobody waits for: the end of the loop lets the watchdog go.
        EXPECT_EQ(host.RunTimedDialog(&dialog, 3600000), IDOK);
        EXPECT_EQ(ui.log->closes, 0);
        EXPECT_FALSE(dialog.IsCloseRequested());
    }
}

TEST(TimedDialogConcurrency, DialogsOneAfterAnotherEachGetTheirOwnTime) {
    ModalLoopUi ui;
    CTimedDialogHost host(&ui, SteadyMs);
    for (int i = 0; i < 50; ++i) {
        PlainDialog first;
        ui.spin = 0;
        EXPECT_EQ(host.RunTimedDialog(&first, 3600000), IDOK);
        PlainDialog second;
        ui.spin = -1;
        EXPECT_EQ(host.RunTimedDialog(&second, 1), IDCANCEL);
        EXPECT_FALSE(first.IsCloseRequested());
    }
}
