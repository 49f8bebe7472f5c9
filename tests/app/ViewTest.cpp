/*
 * Drives the game view without its main window: frames, pausing, movies, the info bar, the logo
 * and the cursors. The fixture fills a set of service pointers with its own settings, globals and
 * shell, then builds the view from them; a test that needs another service sets it and builds the
 * view anew. Most frames are drawn by calling RenderFrame on the test's thread, which makes their
 * effect visible as soon as the call returns. Only the closing test starts the render thread, and
 * there the order between the threads is forced by a condition variable and the UI call queue.
 */
#include "app/GameCursors.h"
#include "app/KorvelView.h"
#include "app/ShellGameUi.h"

#include "AppFixtures.h"
#include "FakeMovieWindow.h"
#include "data/GlobalInfo.h"
#include "fw/MessageService.h"
#include "fw/qt/UiCallQueue.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

class ViewTest : public ::testing::Test {
protected:
    // The palette and the settings' paths are in place before the view is built. The services hold
    // addresses of members of this fixture, and the view is declared last so that it is destroyed
    // before what they point to.
    ViewTest() {
        LoadBasePalette(m_folder);
        PointSettingsAt(m_folder, m_settings);
        m_services.settings = &m_settings;
        m_services.global = &m_global;
        m_services.ui = &m_ui;
        m_services.openingMoviePlayed = &m_openingPlayed;
        m_view = std::make_unique<CKorvelView>(m_services);
    }
    // Runs before any member is destroyed, so a render thread still alive after a failed check
    // cannot outlast the data it draws from. It is also called in tests that never started the
    // thread.
    ~ViewTest() override { m_view->StopRenderThread(); }

    CTempFolder m_folder;
    CRecordingMessageService m_messages;
    CScopedMessageService m_scoped{&m_messages};
    CAppSettings m_settings;
    GlobalInfo m_global;
    CShellGameUi m_ui;
    int m_openingPlayed = 0;
    KorvelViewServices m_services;
    std::unique_ptr<CKorvelView> m_view;
};

TEST_F(ViewTest, ClosingDuringAFrameWaitsUntilTheFrameHasFinished) {
    CGame& game = m_view->Game();
    game.m_running = 1;
    game.m_paused = 1; // the frame draws, nothing moves

    std::mutex m;
    std::condition_variable cv;
    bool inFrame = false;
    bool release = false;
    // Stays at -1 if the probe never gets as far as reading the game's flag, which the check for 1
    // would then catch.
    std::atomic<int> runningSeenAtFrameEnd{-1};
    std::atomic<int> probes{0};
    m_view->SetFrameProbe([&] {
        // Only the first frame is held up. The counter's old value is 0 just once; later frames
        // return here, so they cannot overwrite the value noted by the first.
        if (probes++ > 0)
            return;
        std::unique_lock<std::mutex> g(m);
        inFrame = true;
        cv.notify_all();
        // Waiting gives up the mutex, which lets the two other threads see that the frame has
        // begun. The predicate also covers a release that comes before the wait.
        cv.wait(g, [&] { return release; });
        // Still inside the frame: the stop must not have reached the game yet.
        runningSeenAtFrameEnd = game.m_running;
    });
    m_view->StartRenderThread();

    std::thread releaser([&] {
        {
            // The releaser must not queue its call before the frame is being held, or the call
            // could run without showing that the stop is waiting for that frame.
            std::unique_lock<std::mutex> g(m);
            cv.wait(g, [&] { return inFrame; });
        }
        // Runs only once the UI thread waits for the lock inside the stop.
        CUiCallQueue::Instance().Call([] { return 0; });
        {
            std::lock_guard<std::mutex> g(m);
            release = true;
        }
        cv.notify_all();
    });
    {
        // The stop may begin only when the frame is under way. If it came first there might be no
        // frame at all, and the releaser would wait for one without end.
        std::unique_lock<std::mutex> g(m);
        cv.wait(g, [&] { return inFrame; });
    }
    // While this waits for the frame, it has to run the queued UI call; that lets the releaser go
    // on, the frame end and the stop finish. A stop that waited without serving the queue would
    // hang here.
    m_view->StopRenderThread();
    releaser.join();

    // The frame still saw the game running at its end, and the flag fell only afterwards: the stop
    // waited instead of cutting in.
    EXPECT_EQ(1, runningSeenAtFrameEnd.load());
    EXPECT_EQ(0, game.m_running);
    EXPECT_FALSE(m_view->IsRenderThreadAlive());
    EXPECT_EQ(0, m_view->Lock().HoldCount());
}

// An odd number of toggles leaves the game paused. Three toggles give 3 % 2 = 1, so the clock must
// stand still during the frame; two give 0 and it must move.
struct PauseCase {
    int toggles;
    bool clockSteps;
};

class ViewPauseTest : public ViewTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(ViewPauseTest, PausesComeInPairs) {
    CGame& game = m_view->Game();
    game.m_running = 1;
    for (int i = 0; i < GetParam().toggles; ++i)
        m_view->TogglePause();
    // No render thread runs in this test, so the one frame drawn below is the only thing that can
    // move the clock between the two readings.
    const std::int64_t before = game.m_gameTime.GetTime();
    m_view->RenderFrame();
    EXPECT_EQ(GetParam().clockSteps, game.m_gameTime.GetTime() != before);
    EXPECT_EQ(GetParam().toggles % 2, game.m_paused);
}

INSTANTIATE_TEST_SUITE_P(Toggles, ViewPauseTest,
                         ::testing::Values(PauseCase{0, true}, PauseCase{1, false}, PauseCase{2, true},
                                           PauseCase{3, false}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) {
                             return "toggled" + std::to_string(info.param.toggles);
                         });

TEST_F(ViewTest, FramesStandStillDuringAMovieAndAClickStopsIt) {
    FakeMovieLog log;
    // A plain pointer for looking at the window, which is handed over to the view. It is not used
    // after the click, when the window should be gone; the log is asked instead.
    CFakeMovieWindow* window = nullptr;
    m_services.movieWindows = [&](QWidget*, std::function<void()> ended) {
        auto made = std::make_unique<CFakeMovieWindow>(log, std::move(ended));
        window = made.get();
        return made;
    };
    // Replaces the fixture's view, which was built before the movie window factory was set.
    m_view = std::make_unique<CKorvelView>(m_services);
    m_folder.Write("movie/event.avi", "not really a movie");

    m_view->PlayMovie("event.avi");
    ASSERT_TRUE(m_view->IsMovieOn());
    ASSERT_TRUE(window && window->IsPlaying());
    // The serial tells whether a new picture was produced: it must be the same after a frame
    // during the movie and greater after a frame once the movie has stopped.
    const std::uint64_t during = m_view->Frame().Serial();
    m_view->RenderFrame();
    EXPECT_EQ(during, m_view->Frame().Serial());

    m_view->OnLButtonDown(0, QPoint(10, 10));
    EXPECT_FALSE(m_view->IsMovieOn());
    m_view->RenderFrame();
    EXPECT_GT(m_view->Frame().Serial(), during);
    EXPECT_EQ(0, log.alive);
    EXPECT_TRUE(m_ui.IsSoundOpen());
}

TEST_F(ViewTest, TheBarIsWrittenOnlyWhileTheClockRuns) {
    std::vector<InfoBarTexts> written;
    m_services.writeInfoBar = [&](const InfoBarTexts& texts) { written.push_back(texts); };
    m_view = std::make_unique<CKorvelView>(m_services);
    CGame& game = m_view->Game();
    game.m_restaurantName = "Chez Test";
    struct Step {
        int running;
        int paused;
        bool written;
    };
    // The step that writes comes last on purpose: the list is cleared at the start of each step,
    // and the checks after the loop read the texts that this last step left.
    for (const Step step : {Step{0, 0, false}, Step{1, 1, false}, Step{1, 0, true}}) {
        game.m_running = step.running;
        game.m_paused = step.paused;
        written.clear();
        m_view->RenderFrame();
        QApplication::processEvents(); // the bar's texts are posted
        ASSERT_EQ(step.written ? 1u : 0u, written.size()) << step.running << step.paused;
    }
    EXPECT_EQ(CString("Chez Test"), written[0].restaurant);
    EXPECT_FALSE(written[0].date.IsEmpty());
}

struct LogoCase {
    const char* name;
    int width; // 0: no logo at all
    int height;
};

// The view's picture is first filled with colour 3, so a pixel that still holds 3 was not touched
// by the logo.
class ViewLogoTest : public ViewTest, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(ViewLogoTest, TheLogoIsDimmedInsideThePictureThatWasLoaded) {
    const LogoCase& c = GetParam();
    if (c.width > 0)
        WriteArchive(m_folder, "image/logo.dar", 1, c.width, c.height);
    KanvoFill(&m_view->Site(), 3);
    m_messages.Clear();
    m_view->ShowLogo();
    if (c.width == 0) {
        // Told once by the search; the site's picture is left as it was.
        EXPECT_EQ(1u, m_messages.Count());
        // Each surface obtained here is unlocked again before the test returns, on this early way
        // out as well as at the end.
        KanvoSurfaceDesc site;
        ASSERT_TRUE(KanvoGetSurface(&site, &m_view->Site()));
        EXPECT_EQ(3, *site.Pixel(0, 0));
        KanvoUnlock(&m_view->Site());
        return;
    }
    EXPECT_EQ(0u, m_messages.Count());
    KanvoSurfaceDesc site;
    ASSERT_TRUE(KanvoGetSurface(&site, &m_view->Site()));
    // The logo's pixels (colour 10 in the fixture) with every other one black.
    EXPECT_EQ(0, *site.Pixel(0, 0));
    EXPECT_EQ(10, *site.Pixel(1, 0));
    EXPECT_EQ(10, *site.Pixel(0, 1));
    const int right = c.width - 1;
    const int bottom = c.height - 1;
    // A pixel is black where column plus row is even. For the 40 by 30 logo the last pixel is (39,
    // 29), whose sum 68 is even, so 0 is expected; (1, 0) has the sum 1 and keeps colour 10.
    EXPECT_EQ((right + bottom) % 2 == 0 ? 0 : 10, *site.Pixel(right, bottom));
    // A logo as wide as the view has no column to its right, so there would be no pixel to read
    // there.
    if (c.width < CKorvelView::kWidth) {
        EXPECT_EQ(3, *site.Pixel(c.width, 0)); // outside the picture nothing changed
    }
    KanvoUnlock(&m_view->Site());
}

INSTANTIATE_TEST_SUITE_P(Logos, ViewLogoTest,
                         ::testing::Values(LogoCase{"none", 0, 0}, LogoCase{"small", 40, 30},
                                           LogoCase{"screen", 640, 480}),
                         [](const ::testing::TestParamInfo<LogoCase>& info) {
                             return std::string(info.param.name);
                         });

struct CursorCase {
    bool running;
    int mode;
    ViewCursor cursor;
};

// The mode counts only while the game runs: modes 0 and 3 have cursors of their own then, but give
// the default one when it does not.
class CursorRuleTest : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorRuleTest, ClickModeChoosesTheCursor) {
    EXPECT_EQ(GetParam().cursor, CursorForClickMode(GetParam().running, GetParam().mode));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CursorRuleTest,
    ::testing::Values(CursorCase{true, -1, ViewCursor::Default}, CursorCase{true, 0, ViewCursor::Order},
                      CursorCase{true, 1, ViewCursor::Seat}, CursorCase{true, 2, ViewCursor::Clear},
                      CursorCase{true, 3, ViewCursor::Checkout}, CursorCase{true, 4, ViewCursor::Keep},
                      CursorCase{false, 0, ViewCursor::Default}, CursorCase{false, 3, ViewCursor::Default}));

TEST(GameCursorsTest, EachModeHasAPictureOfItsOwn) {
    // Starts as a null image, so the first cursor passes the comparison by having a picture at
    // all. From then on each picture is compared with the one just before it.
    QImage previous;
    for (int id = IDC_ORDER; id <= IDC_CHECKOUT; ++id) {
        const QCursor cursor = LoadGameCursor(id);
        const QImage image = cursor.pixmap().toImage();
        ASSERT_FALSE(image.isNull()) << id;
        EXPECT_EQ(QPoint(0, 0), cursor.hotSpot());
        EXPECT_NE(previous, image) << id;
        previous = image;
    }
}

} // namespace
