#pragma once
// The main view: it owns the running game, the premises, the 640 x 480 back
// buffer and the game lock that guards all three, and it runs the render
// thread that steps the clock, lets the game move and draw, and hands each
// frame to the window at most once every 30 ms. It also sends clicks to the
// game, shows the cursor of the game's click mode, plays movies, shows the
// logo while no game runs and gives the dialogs the pause protocol.
//
// Threads: everything here runs on the user-interface thread except
// RenderThreadProc and what it calls (RenderFrame, UpdateInfoBar,
// StepClock). The UI thread waits for the lock in short tries and runs the
// render thread's queued dialog calls in between, so a dialog the game
// raises under the lock never blocks a UI thread that wants the lock.
#include "app/FrameHandOver.h"
#include "app/GameCursors.h"
#include "app/InfoBarTexts.h"
#include "app/MovieController.h"
#include "data/ShopSite.h"
#include "fw/GameLock.h"
#include "fw/qt/View.h"
#include "gfx/DrawSurface.h"
#include "gfx/FrameTimer.h"
#include "sim/Game.h"

#include <QCursor>
#include <QImage>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CAppSettings;
class CPatternRegistry;
class CShellGameUi;
struct GlobalInfo;

// What the view is given by the program around it.
struct KorvelViewServices {
    const CAppSettings* settings = nullptr;
    const GlobalInfo* global = nullptr;
    CPatternRegistry* patterns = nullptr;
    CShellGameUi* ui = nullptr;
    // The application's "opening movie played" flag (0 at start-up).
    int* openingMoviePlayed = nullptr;
    // Makes a movie window on the view; empty: the real movie widget.
    std::function<std::unique_ptr<IMovieWindow>(QWidget* parent, std::function<void()> ended)> movieWindows;
    // The information bar (UI thread): write its texts, show or hide its
    // window, destroy it. Empty: there is no bar.
    std::function<void(const InfoBarTexts&)> writeInfoBar;
    std::function<void(bool)> showInfoBar;
    std::function<void()> destroyInfoBar;
    // A movie came on or went: the commands' enabled state changes.
    std::function<void()> commandsChanged;
};

class CKorvelView : public CView, private IMovieHost {
    Q_OBJECT
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    static constexpr int kFrameMs = 30;

    // The base palette (pattern 0) must be loaded before a view is made.
    CKorvelView(const KorvelViewServices& services, QWidget* parent = nullptr);
    ~CKorvelView() override;

    // ---- Framework hooks ---------------------------------------------------
    void OnInitialUpdate() override;
    void OnDraw(QPainter& painter) override;
    void OnLButtonDown(int flags, QPoint point) override;
    void OnDestroy() override;

    // ---- The game lock and the pause protocol -----------------------------
    // pump: while waiting, run the render thread's queued calls (UI thread).
    void LockGame(bool pump = true);
    void UnlockGame();
    // Under the lock: paused := not paused.
    void TogglePause();

    // ---- Movies ------------------------------------------------------------
    void PlayMovie(const CString& name);
    bool IsMovieOn() const { return m_movie.IsMovieOn(); }
    bool HasMovieWindow() const { return m_movie.HasWindow(); }
    // The opening movie, once per process: on the first activation or, when
    // the window manager never activates the window, on its first show.
    void PlayOpeningMovie();

    // ---- Games -------------------------------------------------------------
    // The new-restaurant sequence: nothing while a game is still running
    // (the player cancelled the save prompt); the setup dialogs come later.
    bool NewRestaurant();
    // Under the lock: the game emptied, the site cleared, no game running,
    // the information bar gone.
    bool CloseGame();
    // The title picture, dimmed, as the site's picture while no game runs.
    void ShowLogo();
    void SetInfoBarMessage(const CString& text, int milliseconds);

    // ---- The render thread -------------------------------------------------
    void StartRenderThread();
    // Stops it and waits until the frame under way has finished.
    void StopRenderThread();
    bool IsRenderThreadAlive() const { return m_alive.load() != 0; }
    // One frame; true when a game runs (the document then counts as modified).
    bool RenderFrame();
    // Every frame: when a game runs and is not paused, step the clock and,
    // when it moved, write the bar.
    void UpdateInfoBar();
    bool StepClock();

    // For the window copy and the tests.
    CGame& Game() { return m_game; }
    const CGame& Game() const { return m_game; }
    CShopSite& Site() { return m_site; }
    CDrawSurface& BackBuffer() { return m_backBuffer; }
    CGameLock& Lock() { return m_lock; }
    const CFrameHandOver& Frame() const { return m_handOver; }
    // The picture the window shows (converted from the newest frame).
    QImage CurrentPicture();
    // Frames finished by the render thread since it started.
    std::uint64_t FramesRendered() const { return m_framesRendered.load(); }
    // A hook the tests use to stand inside a frame (render thread, under the
    // lock, after the game has drawn).
    void SetFrameProbe(std::function<void()> probe) { m_frameProbe = std::move(probe); }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // IMovieHost
    CString FindMovieFile(const CString& name) override;
    void ClearToBlack() override;
    bool IsSoundOpen() const override;
    void CloseSound() override;
    void ReopenSoundAndMusic() override;
    void ShowInfoBar(bool show) override;
    std::unique_ptr<IMovieWindow> CreateMovieWindow(std::function<void()> ended) override;
    void MovieOver() override;

    void RenderThreadProc();
    void OnFrameReady();
    void ApplyCursor(ViewCursor cursor);
    // A click on the restaurant goes to the game under the lock.
    void ClickRestaurant(QPoint point);

    KorvelViewServices m_services;
    std::atomic<int> m_run{0};
    std::atomic<int> m_alive{0};
    CMovieController m_movie;
    CShopSite m_site;
    CDrawSurface m_backBuffer;
    CGame m_game;
    CGameLock m_lock;
    CFrameTimer m_frameTimer;
    CInfoBarMessage m_infoMessage; // under the game lock
    CFrameHandOver m_handOver;

    std::thread m_renderThread;
    bool m_renderStarted = false; // UI thread only
    std::mutex m_aliveLock;
    std::condition_variable m_aliveChanged;
    std::atomic<std::uint64_t> m_framesRendered{0};
    std::atomic<bool> m_repaintPosted{false};
    std::atomic<int> m_cursor{static_cast<int>(ViewCursor::Default)};
    std::function<void()> m_frameProbe;

    QImage m_picture;
    std::uint64_t m_pictureSerial = 0;
    ViewCursor m_shownCursor = ViewCursor::Default;
    QCursor m_cursors[4];
};
