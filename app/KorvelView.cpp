/*
 * Runs the game on a thread of its own and shows its picture in the window. Each turn takes the
 * game lock, steps the clock, draws into the back buffer and copies that to the hand-over buffer,
 * from which the UI thread repaints on a queued call. Clicks, pauses and closing take the same
 * lock. The initial update must link site, game and back buffer before the thread starts, and the
 * thread must be out before those members go.
 */
#include "app/KorvelView.h"

#include "app/MovieWindow.h"
#include "app/ShellGameUi.h"
#include "data/AppSettings.h"
#include "data/TextFunctions.h"
#include "fw/qt/Document.h"
#include "fw/qt/UiCallQueue.h"
#include "gfx/DrawRecord.h"
#include "gfx/PatternStore.h"

#include <QEvent>
#include <QMetaObject>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

GameContext MakeContext(const KorvelViewServices& services) {
    GameContext context;
    context.settings = services.settings;
    context.global = services.global;
    context.ui = services.ui;
    context.patterns = services.patterns;
    return context;
}

const CAppSettings& SettingsOf(const KorvelViewServices& services) {
    static const CAppSettings none;
    return services.settings ? *services.settings : none;
}

} // namespace

CKorvelView::CKorvelView(const KorvelViewServices& services, QWidget* parent)
    : CView(parent), m_services(services), m_movie(*this), m_site(SettingsOf(services)),
      m_game(MakeContext(services)), m_handOver(kWidth, kHeight),
      m_picture(kWidth, kHeight, QImage::Format_RGB32) {
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_picture.fill(Qt::black);
    // The resource numbers follow one another in the order ApplyCursor relies on: 0 order, 1 seat,
    // 2 clear, 3 checkout.
    for (int i = 0; i < 4; ++i)
        m_cursors[i] = LoadGameCursor(IDC_ORDER + i);
}

CKorvelView::~CKorvelView() {
    // Normally stopped when the window went; never leave the thread running
    // into the members it uses.
    StopRenderThread();
}

// ---- Framework hooks ----------------------------------------------------

void CKorvelView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    LockGame(true);
    m_backBuffer.Create(kWidth, kHeight, 0);
    m_backBuffer.AllocDirtyMap();
    m_game.DialogHost().SetBackBuffer(&m_backBuffer);
    m_backBuffer.SetBackground(&m_site);
    m_game.SetShopSite(&m_site);
    m_site.m_game = &m_game;
    const bool running = m_game.m_running != 0;
    UnlockGame();
    if (!running)
        ShowLogo();
    // Sound and thread start on the first initial update only; a later one renews just the buffer,
    // the links and the logo.
    if (!m_renderStarted) {
        // Nothing is drawn until the opening movie has been dealt with
        // (unless it already was).
        if (!m_services.openingMoviePlayed || *m_services.openingMoviePlayed == 0)
            m_movie.Suspend();
        m_game.OpenSound();
        StartRenderThread();
    }
}

void CKorvelView::OnDraw(QPainter& painter) {
    painter.drawImage(0, 0, CurrentPicture());
}

QImage CKorvelView::CurrentPicture() {
    // The row step is wanted in 32-bit pixels, not bytes: 2560 / 4 = 640. If a caller still holds
    // an earlier picture, bits() first gives m_picture its own copy, so the held one does not
    // change.
    m_handOver.Convert(reinterpret_cast<std::uint32_t*>(m_picture.bits()),
                       static_cast<int>(m_picture.bytesPerLine() / 4), m_pictureSerial);
    return m_picture;
}

void CKorvelView::OnLButtonDown(int /*flags*/, QPoint point) {
    if (m_movie.OnClick())
        return;
    ClickRestaurant(point);
}

void CKorvelView::ClickRestaurant(QPoint point) {
    // In view pixels, under the lock; a dialog the click opens runs with the
    // picture standing still until it closes.
    LockGame(true);
    m_game.OnLButtonDown(point.x(), point.y());
    UnlockGame();
}

void CKorvelView::OnDestroy() {
    CView::OnDestroy();
    StopRenderThread();
}

void CKorvelView::showEvent(QShowEvent* event) {
    CView::showEvent(event);
    // After the first show has settled, so that the initial update has run;
    // an activation may come first and play it.
    QTimer::singleShot(0, this, [this] { PlayOpeningMovie(); });
}

void CKorvelView::changeEvent(QEvent* event) {
    CView::changeEvent(event);
    // An activation before the initial update is left alone; the timer from showEvent plays the
    // movie then.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_renderStarted)
        PlayOpeningMovie();
}

// ---- The game lock ---------------------------------------------------------

void CKorvelView::LockGame(bool pump) {
    // Only the UI thread may run queued dialog calls while it waits. The render thread gets the
    // plain lock even with pump set, as RenderFrame passes it.
    if (pump && CUiCallQueue::Instance().IsUiThread())
        m_lock.Lock([] { CUiCallQueue::Instance().RunPending(); });
    else
        m_lock.Lock();
}

void CKorvelView::UnlockGame() {
    m_lock.Unlock();
}

void CKorvelView::TogglePause() {
    LockGame(true);
    // A flip, not a set: two calls cancel out, so a caller must pair them around its dialog.
    m_game.m_paused = m_game.m_paused ? 0 : 1;
    UnlockGame();
}

// ---- The render thread -------------------------------------------------------

void CKorvelView::StartRenderThread() {
    // The flag stays set after StopRenderThread, so a view does not start its thread a second
    // time.
    if (m_renderStarted)
        return;
    m_renderStarted = true;
    // Set before the thread starts, so a stop right after never misses it.
    m_run.store(1);
    // Set here and not by the thread, so a stop that comes before the thread's first step still
    // waits and serves the queue.
    m_alive.store(1);
    m_frameTimer.Resume();
    m_frameTimer.Mark();
    m_renderThread = std::thread([this] { RenderThreadProc(); });
}

void CKorvelView::RenderThreadProc() {
    while (m_run.load() == 1) {
        const bool running = RenderFrame();
        if (running) {
            if (CDocument* document = GetDocument())
                document->SetModifiedFlag(true);
        }
    }
    {
        // Cleared under the mutex StopRenderThread tests it with, so the wake-up cannot fall
        // between that test and the wait.
        std::lock_guard<std::mutex> lock(m_aliveLock);
        m_alive.store(0);
    }
    m_aliveChanged.notify_all();
}

void CKorvelView::StopRenderThread() {
    // Not joinable means never started or already joined, which lets OnDestroy and the destructor
    // both call this.
    if (!m_renderThread.joinable())
        return;
    // The last frames no longer step the clock or touch the bar.
    LockGame(true);
    m_game.m_running = 0;
    UnlockGame();
    m_run.store(0);
    m_frameTimer.Interrupt();
    // The frame under way may still hand a dialog over: keep serving the
    // queue until the thread is out.
    const bool uiThread = CUiCallQueue::Instance().IsUiThread();
    std::unique_lock<std::mutex> lock(m_aliveLock);
    while (m_alive.load() != 0) {
        if (uiThread) {
            // The mutex is let go while queued calls run: a dialog may take long, and the thread
            // needs the mutex to report its end.
            lock.unlock();
            CUiCallQueue::Instance().RunPending();
            lock.lock();
        }
        // A newly queued call does not signal this condition, so the wait ends after each slice
        // and the queue is looked at again.
        m_aliveChanged.wait_for(lock, std::chrono::milliseconds(CGameLock::kRetrySliceMs));
    }
    lock.unlock();
    m_renderThread.join();
}

// The lock covers the clock, the drawing and the copy, so the UI thread cannot change the game in
// mid-frame. The wait comes after the unlock, which is when clicks and pauses get their turn.
// While a movie is on, game and picture stand still but the turn is still counted and timed.
bool CKorvelView::RenderFrame() {
    LockGame(true);
    SeedRandom();
    if (!m_movie.IsMovieOn()) {
        UpdateInfoBar();
        m_game.Update(&m_backBuffer);
        KanvoBltToDC(&m_backBuffer, &m_handOver, 0, 0);
        m_cursor.store(static_cast<int>(CursorForClickMode(m_game.m_running != 0, m_game.m_clickMode)));
        if (m_frameProbe)
            m_frameProbe();
        // At most one repaint call is in the queue. If the UI thread is busy for three frames, the
        // first posts and the next two find the flag true; the one call then shows the newest
        // picture.
        if (!m_repaintPosted.exchange(true))
            QMetaObject::invokeMethod(
                this, [this] { OnFrameReady(); }, Qt::QueuedConnection);
    }
    const bool running = m_game.m_running != 0;
    UnlockGame();
    ++m_framesRendered;
    m_frameTimer.Wait(kFrameMs);
    return running;
}

void CKorvelView::OnFrameReady() {
    // Cleared before the cursor is read, so a frame that ends meanwhile posts a call of its own
    // and its cursor is not missed.
    m_repaintPosted.store(false);
    ApplyCursor(static_cast<ViewCursor>(m_cursor.load()));
    update();
}

void CKorvelView::ApplyCursor(ViewCursor cursor) {
    if (cursor == ViewCursor::Keep || cursor == m_shownCursor)
        return;
    m_shownCursor = cursor;
    switch (cursor) {
    case ViewCursor::Order:
        setCursor(m_cursors[0]);
        break;
    case ViewCursor::Seat:
        setCursor(m_cursors[1]);
        break;
    case ViewCursor::Clear:
        setCursor(m_cursors[2]);
        break;
    case ViewCursor::Checkout:
        setCursor(m_cursors[3]);
        break;
    default:
        unsetCursor();
        break;
    }
}

void CKorvelView::UpdateInfoBar() {
    if (!m_game.m_running || m_game.m_paused)
        return;
    if (!StepClock())
        return;
    const InfoBarTexts texts =
        FormatInfoBar(m_game, m_site.m_name, m_game.m_restaurantName, m_infoMessage.Text());
    if (m_services.writeInfoBar) {
        // Callback and texts are copied into the queued call, since this frame may be over when
        // the UI thread runs it. Qt drops the call if the view is gone first.
        auto write = m_services.writeInfoBar;
        QMetaObject::invokeMethod(
            this, [write, texts] { write(texts); }, Qt::QueuedConnection);
    }
    m_infoMessage.AfterUpdate(m_game.Context().milliseconds ? m_game.Context().milliseconds() : 0);
}

bool CKorvelView::StepClock() {
    if (!m_game.AdvanceClock())
        return false;
    int milliseconds = 0;
    const CString text = GetStatusMessage(milliseconds);
    if (!text.IsEmpty()) {
        SetInfoBarMessage(text, milliseconds);
        // Emptied once taken, or each later clock step would set the same message again with its
        // full time.
        SetStatusMessage(CString(), 0);
    }
    return true;
}

void CKorvelView::SetInfoBarMessage(const CString& text, int milliseconds) {
    // StepClock comes here with the frame's lock already held, so the lock must let its owner in
    // again.
    LockGame(true);
    m_infoMessage.Set(text, milliseconds,
                      m_game.Context().milliseconds ? m_game.Context().milliseconds() : 0);
    UnlockGame();
}

// ---- Games ---------------------------------------------------------------------

bool CKorvelView::NewRestaurant() {
    SeedRandom();
    LockGame(true);
    const bool running = m_game.m_running != 0;
    UnlockGame();
    // The setup dialogs of a new restaurant join here; until then no game
    // starts.
    return running;
}

bool CKorvelView::CloseGame() {
    LockGame(true);
    m_game.DeleteContents();
    m_site.Clear();
    m_game.m_running = 0;
    UnlockGame();
    if (m_services.destroyInfoBar)
        m_services.destroyInfoBar();
    return true;
}

void CKorvelView::ShowLogo() {
    const CString path = m_services.settings ? m_services.settings->FindImageFile("logo.dar") : CString();
    if (path.IsEmpty())
        return;
    if (PatEntryDARFile(CShopSite::kBackgroundSlot, 1, path) < 1)
        return;
    // Dimmed with a black stipple, inside the picture actually loaded.
    KanvoSurfaceDesc desc;
    if (!PatLock(&desc, CShopSite::kBackgroundSlot))
        return;
    const int width = std::min<int>(desc.width, kWidth);
    const int height = std::min<int>(desc.height, kHeight);
    // A checkerboard: row 0 blackens x = 0, 2, 4 and row 1 x = 1, 3, 5, so half the pixels keep
    // the picture.
    for (int y = 0; y < height; ++y)
        for (int x = (y & 1); x < width; x += 2)
            *desc.Pixel(x, y) = 0;
    PatUnlock(&desc, CShopSite::kBackgroundSlot);

    LockGame(true);
    KanvoDrawRecord record;
    record.pattern = CShopSite::kBackgroundSlot;
    record.x = PatGetHotX(CShopSite::kBackgroundSlot);
    record.y = PatGetHotY(CShopSite::kBackgroundSlot);
    PatDraw(&m_site, &record);
    // The back buffer takes the whole new picture at its next restore.
    m_site.m_firstCopy = true;
    UnlockGame();
}

// ---- Movies ------------------------------------------------------------------

void CKorvelView::PlayMovie(const CString& name) {
    m_movie.PlayMovie(name);
    if (m_movie.IsMovieOn() && m_services.commandsChanged)
        m_services.commandsChanged();
}

void CKorvelView::PlayOpeningMovie() {
    // Both the first show and an activation lead here; the flag is set before playing, so the
    // second call returns.
    if (!m_services.openingMoviePlayed || *m_services.openingMoviePlayed != 0)
        return;
    *m_services.openingMoviePlayed = 1;
    PlayMovie("open.avi");
}

CString CKorvelView::FindMovieFile(const CString& name) {
    return m_services.settings ? m_services.settings->FindMovieFile(name) : CString();
}

void CKorvelView::ClearToBlack() {
    m_handOver.Fill(0, 0x000000);
    // repaint draws at once, where update would wait for the event loop, so the black shows before
    // this returns.
    repaint();
}

bool CKorvelView::IsSoundOpen() const {
    return m_services.ui && m_services.ui->IsSoundOpen();
}

void CKorvelView::CloseSound() {
    if (m_services.ui)
        m_services.ui->CloseSoundDevice();
}

void CKorvelView::ReopenSoundAndMusic() {
    // Like the activation handler: on the UI thread, without the game lock.
    if (m_services.ui)
        m_services.ui->ReopenSoundDevice();
    m_game.PlayBgm();
}

void CKorvelView::ShowInfoBar(bool show) {
    if (m_services.showInfoBar)
        m_services.showInfoBar(show);
}

void CKorvelView::MovieOver() {
    if (m_services.commandsChanged)
        m_services.commandsChanged();
}

std::unique_ptr<IMovieWindow> CKorvelView::CreateMovieWindow(std::function<void()> ended) {
    // A factory given from outside wins over the real widget; either way the caller owns the
    // window.
    if (m_services.movieWindows)
        return m_services.movieWindows(this, std::move(ended));
    return std::make_unique<CMovieWidgetWindow>(this, std::move(ended));
}
