/*
 * Drives the real main window and view over a temporary folder. The tests cover the window's place
 * and fixed size, the life of the information bar, which commands are enabled, the sound device on
 * activation and the hand-over of a movie request between threads. The fixture builds settings,
 * then frame, then view, and a test that needs other services builds the last two again.
 */
#include "app/MainFrame.h"
#include "app/InfoBar.h"
#include "app/KorvelView.h"
#include "app/ShellGameUi.h"

#include "AppFixtures.h"
#include "FakeMovieWindow.h"
#include "data/GlobalInfo.h"
#include "fw/MessageService.h"
#include "fw/qt/Commands.h"

#include <QAction>
#include <QApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class MainFrameTest : public ::testing::Test {
protected:
    MainFrameTest() {
        // The palette has to be loaded before the view is made, because surfaces take their
        // colours from it.
        LoadBasePalette(m_folder);
        PointSettingsAt(m_folder, m_settings);
        // The position must be in the settings before the frame is built; the first test expects
        // the window there.
        m_settings.m_winPosX = 600;
        m_settings.m_winPosY = 400;
        m_frame = std::make_unique<CMainFrame>(m_settings, m_ui);
        KorvelViewServices services;
        services.settings = &m_settings;
        services.global = &m_global;
        services.ui = &m_ui;
        services.openingMoviePlayed = &m_openingPlayed;
        // The frame is the view's Qt parent and deletes it, so m_view only borrows the pointer and
        // is stale once the frame is gone.
        m_view = new CKorvelView(services, m_frame.get());
        m_frame->SetView(m_view);
    }

    CTempFolder m_folder;
    CRecordingMessageService m_messages;
    CScopedMessageService m_scoped{&m_messages};
    CAppSettings m_settings;
    GlobalInfo m_global;
    CShellGameUi m_ui;
    int m_openingPlayed = 1;
    // Declared after the settings, the globals and the game interface, so it is destroyed before
    // the objects it was given.
    std::unique_ptr<CMainFrame> m_frame;
    CKorvelView* m_view = nullptr;
};

TEST_F(MainFrameTest, TheWindowSitsWhereItWasAndShowsExactlyThePicture) {
    m_frame->show();
    QApplication::processEvents();
    EXPECT_EQ(QPoint(600, 400), m_frame->pos());
    EXPECT_EQ(QSize(640, 480), m_view->size());
    // Fixed: it cannot be made larger or smaller than its contents.
    EXPECT_EQ(m_frame->minimumSize(), m_frame->maximumSize());
    // mapTo gives frame coordinates, and adding pos() turns them into the screen coordinates of
    // geometry(). The point is the last pixel of a 640 x 480 picture, so the whole picture fits.
    EXPECT_TRUE(
        m_frame->geometry().contains(m_view->mapTo(m_frame.get(), QPoint(639, 479)) + m_frame->pos()));
    EXPECT_TRUE(m_frame->windowFlags() & Qt::FramelessWindowHint);
    // Where it stood when it went is what the settings keep.
    m_frame->move(120, 80);
    // Called directly, so the position is saved without tearing the window down.
    m_frame->OnDestroy();
    EXPECT_EQ(120, m_settings.m_winPosX);
    EXPECT_EQ(80, m_settings.m_winPosY);
}

TEST_F(MainFrameTest, TheInformationBarIsMadeOnceAndCannotBeClosed) {
    m_frame->show();
    EXPECT_TRUE(m_frame->CreateInfoBar());
    EXPECT_FALSE(m_frame->CreateInfoBar());
    CInfoBar* bar = m_frame->InfoBar();
    ASSERT_NE(nullptr, bar);
    QWidget* window = bar->GetWidget();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->windowFlags() & Qt::Tool);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(m_frame->pos() + QPoint(50, 50), window->pos());
    // The close request has to be refused by the window itself, since close() does not need a
    // close button.
    window->close();
    EXPECT_TRUE(window->isVisible());

    InfoBarTexts texts;
    texts.clock = "06:10";
    texts.message = "hello";
    m_frame->WriteInfoBar(texts);
    EXPECT_EQ(CString("06:10"), bar->GetDlgItemText(1105));
    EXPECT_EQ(CString("hello"), bar->GetDlgItemText(1098));
    m_frame->ShowInfoBar(false);
    EXPECT_FALSE(window->isVisible());

    m_frame->DestroyInfoBar();
    EXPECT_EQ(nullptr, m_frame->InfoBar());
    m_frame->WriteInfoBar(texts); // nothing to write to: skipped
    // After DestroyInfoBar the bar can be made again; the refusal above holds only while one
    // exists.
    EXPECT_TRUE(m_frame->CreateInfoBar());
}

TEST_F(MainFrameTest, FileCommandsWaitForTheMovieAndSavingForAGame) {
    FakeMovieLog log;
    // The old frame goes first, because make_unique would otherwise build the second while the
    // first still stands. The old view goes with it.
    m_frame.reset();
    m_frame = std::make_unique<CMainFrame>(m_settings, m_ui);
    KorvelViewServices services;
    services.settings = &m_settings;
    services.ui = &m_ui;
    services.openingMoviePlayed = &m_openingPlayed;
    // The fake keeps a reference to log, a local of this test, while the frame lives on until the
    // fixture ends. The movie must be over before the test returns, because the fake's destructor
    // still counts in log.
    services.movieWindows = [&](QWidget*, std::function<void()> ended) {
        return std::make_unique<CFakeMovieWindow>(log, std::move(ended));
    };
    // Looks up m_frame at the time of the call. Through this the commands change when a movie
    // starts or ends, without a refresh from the test.
    services.commandsChanged = [this] { m_frame->RefreshCommands(); };
    m_view = new CKorvelView(services, m_frame.get());
    m_frame->SetView(m_view);
    // The file only has to be found; its content is never decoded, because the fake window plays
    // nothing.
    m_folder.Write("movie/event.avi", "a movie");
    auto enabled = [this](int id) {
        QAction* action = m_frame->GetCommandAction(id);
        return action && action->isEnabled();
    };

    m_view->PlayMovie("event.avi");
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_APP_ABOUT})
        EXPECT_FALSE(enabled(id)) << id;
    m_view->OnLButtonDown(0, QPoint(5, 5)); // the click ends the movie
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_APP_ABOUT})
        EXPECT_TRUE(enabled(id)) << id;
    EXPECT_FALSE(enabled(ID_FILE_SAVE)); // no game to save
    EXPECT_FALSE(enabled(ID_FILE_SAVE_AS));
    // Setting the field tells nobody, so the commands need the explicit refresh that follows.
    m_view->Game().m_running = 1;
    m_frame->RefreshCommands();
    EXPECT_TRUE(enabled(ID_FILE_SAVE));
    m_view->Game().m_running = 0;
}

TEST_F(MainFrameTest, TheSoundDeviceFollowsTheProgramsActivation) {
    m_ui.OpenSound();
    m_frame->OnActivateApp(false);
    EXPECT_FALSE(m_ui.IsSoundOpen());
    // A second deactivation in a row must do no harm to a device that is already closed.
    m_frame->OnActivateApp(false);
    EXPECT_FALSE(m_ui.IsSoundOpen());
    m_frame->OnActivateApp(true);
    EXPECT_TRUE(m_ui.IsSoundOpen());
}

TEST_F(MainFrameTest, TheGamesMovieRequestIsPostedToTheUiThreadByValue) {
    std::vector<CString> played;
    std::atomic<bool> onUiThread{true};
    // Runs on the UI thread during processEvents, after the render thread has been joined, so
    // played needs no lock.
    m_ui.SetMovieHandler([&](const CString& name) {
        if (QThread::currentThread() != QApplication::instance()->thread())
            onUiThread = false;
        played.push_back(name);
    });
    std::thread render([&] {
        CString name("event1.avi");
        m_ui.PlayMovie(name);
        name = "changed"; // the request took its own copy
    });
    render.join();
    // A handler called directly from the render thread would have filled the list before join
    // returned.
    EXPECT_TRUE(played.empty()); // posted: the game went on at once
    QApplication::processEvents();
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ(CString("event1.avi"), played[0]);
    EXPECT_TRUE(onUiThread.load());
}

} // namespace
