/*
 * Builds a frameless main window with its own caption, menu and border, and keeps menu, title,
 * information bar and sound device in step with the game. Menu state is worked out in
 * OnUpdateCommand from the view's movie and running flags. Sound follows the whole application and
 * not this window: a state change from Qt reaches OnActivateApp, at once on return but only after
 * a settling time on leaving. The information bar is owned here and made and dropped on request.
 */
#include "app/MainFrame.h"

#include "app/CaptionBar.h"
#include "app/InfoBar.h"
#include "app/KorvelView.h"
#include "app/ShellGameUi.h"
#include "data/AppSettings.h"
#include "fw/qt/Commands.h"
#include "fw/qt/Document.h"
#include "fw/qt/QtText.h"
#include "gfx/KanvoWave.h"

#include <QAction>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int kBorder = 3;

// The window's small icon: a white plate with a red rim on a dark square.
QIcon GameIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(120, 20, 20));
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(1, 1, 13, 13);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(4, 4, 8, 8);
    return QIcon(pixmap);
}

CString Big5(const char* utf8) {
    return CString::FromUtf8(utf8);
}

} // namespace

CMainFrame::CMainFrame(CAppSettings& settings, CShellGameUi& ui)
    : CFrameWnd(nullptr), m_settings(settings), m_ui(ui) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setWindowIcon(GameIcon());
    // Keeps the children off the outer 3 pixels, where paintEvent draws the border.
    setContentsMargins(kBorder, kBorder, kBorder, kBorder);

    // setMenuWidget takes one widget, so caption and menu bar are stacked inside a common one.
    auto* top = new QWidget(this);
    auto* layout = new QVBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_caption = new CCaptionBar(this);
    m_caption->setParent(top);
    m_caption->SetIcon(windowIcon());
    layout->addWidget(m_caption);
    m_menuBar = new QMenuBar(top);
    layout->addWidget(m_menuBar);
    setMenuWidget(top);
    connect(m_caption, &CCaptionBar::minimizeClicked, this, [this] { showMinimized(); });
    connect(m_caption, &CCaptionBar::closeClicked, this, [this] { close(); });

    SetTitle("Korvel");
    BuildMenu();
    // The window is exactly as large as its contents: the picture cannot be
    // stretched, and the window cannot be enlarged.
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    if (QLayout* own = this->layout())
        own->setSizeConstraint(QLayout::SetFixedSize);
    move(m_settings.m_winPosX, m_settings.m_winPosY);

    // One shot, and stopped when the application comes back in time, so a brief loss of focus does
    // not close and reopen the sound.
    m_deactivation.setSingleShot(true);
    m_deactivation.setInterval(kDeactivationSettleMs);
    connect(&m_deactivation, &QTimer::timeout, this, [this] { OnActivateApp(false); });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &CMainFrame::OnApplicationStateChanged);
}

CMainFrame::~CMainFrame() {
    DestroyInfoBar();
}

CKorvelView* CMainFrame::GetKorvelView() const {
    return dynamic_cast<CKorvelView*>(GetActiveView());
}

void CMainFrame::BuildMenu() {
    QMenu* file = m_menuBar->addMenu(QString::fromUtf8("檔案(&F)"));
    AddCommand(file, ID_FILE_NEW, Big5("開新餐廳(&N)\tCtrl+N"));
    AddCommand(file, ID_FILE_OPEN, Big5("開啟(&O)...\tCtrl+O"));
    AddCommand(file, ID_FILE_SAVE, Big5("儲存(&S)\tCtrl+S"));
    AddCommand(file, ID_FILE_SAVE_AS, Big5("另存新檔(&A)..."));
    file->addSeparator();
    // Marks the place of the recent files. With none to show, the two separators meet and Qt draws
    // them as one.
    QAction* beforeExit = file->addSeparator();
    SetRecentFileMenu(file, beforeExit);
    AddCommand(file, ID_APP_EXIT, Big5("結束(&X)"));
    QMenu* help = m_menuBar->addMenu(QString::fromUtf8("說明(&H)"));
    AddCommand(help, ID_APP_ABOUT, Big5("版本情報(&A)..."));
}

void CMainFrame::OnUpdateCommand(CCmdUI& cmdUI) {
    // Without a view there is no movie and no game: New, Open and About are enabled, both saves
    // are not.
    const CKorvelView* view = GetKorvelView();
    const bool movie = view && view->IsMovieOn();
    switch (cmdUI.GetID()) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_APP_ABOUT:
        cmdUI.Enable(!movie);
        break;
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS: {
        // Read without the lock: a menu's look may be a frame late.
        const bool running = view && view->Game().m_running != 0;
        cmdUI.Enable(running && !movie);
        break;
    }
    default:
        break;
    }
}

// Puts the same answers on the actions without a menu being opened, because a shortcut works only
// on an enabled action. An id added to OnUpdateCommand must be added to this list too.
void CMainFrame::RefreshCommands() {
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_APP_ABOUT}) {
        CCmdUI cmdUI(id);
        OnUpdateCommand(cmdUI);
        if (QAction* action = GetCommandAction(id))
            action->setEnabled(cmdUI.m_enabled);
    }
}

void CMainFrame::OnUpdateFrameTitle() {
    CString documentTitle;
    if (CDocument* doc = GetActiveDocument())
        documentTitle = doc->GetTitle();
    // The window title joins both parts, so Korvel and a document called Noodles give Korvel
    // Noodles; the caption bar gets them apart. An untitled document adds no trailing space.
    CString text = GetTitle();
    if (!documentTitle.IsEmpty())
        text = text + " " + documentTitle;
    setWindowTitle(ToQString(text));
    m_caption->SetTitles(ToQString(GetTitle()), ToQString(documentTitle));
}

void CMainFrame::OnDestroy() {
    // The position is kept for the settings written at exit.
    m_settings.m_winPosX = x();
    m_settings.m_winPosY = y();
    DestroyInfoBar();
    CFrameWnd::OnDestroy();
}

// True only when a new bar was made: a bar already there gives false and stays as it is, and one
// without a widget is dropped again.
bool CMainFrame::CreateInfoBar() {
    if (m_infoBar)
        return false;
    m_infoBar = std::make_unique<CInfoBar>(this);
    QWidget* window = m_infoBar->GetWidget();
    if (!window) {
        m_infoBar.reset();
        return false;
    }
    window->adjustSize();
    window->move(x() + kInfoBarOffset, y() + kInfoBarOffset);
    window->show();
    return true;
}

CInfoBar* CMainFrame::InfoBar() const {
    return m_infoBar.get();
}

void CMainFrame::DestroyInfoBar() {
    m_infoBar.reset();
}

void CMainFrame::WriteInfoBar(const InfoBarTexts& texts) {
    // A write that comes when the bar is gone is dropped.
    if (m_infoBar)
        m_infoBar->Write(texts);
}

void CMainFrame::ShowInfoBar(bool show) {
    if (m_infoBar && m_infoBar->GetWidget())
        m_infoBar->GetWidget()->setVisible(show);
}

void CMainFrame::OnPlayMovie(const CString& name) {
    if (CKorvelView* view = GetKorvelView())
        view->PlayMovie(name);
}

// m_appActive changes only in OnActivateApp, so it stays true while the timer runs. Active again
// in time: the timer stops and nothing else happens. Later: the sound has been closed, and the
// return calls OnActivateApp(true). A further inactive state does not restart a running timer.
void CMainFrame::OnApplicationStateChanged(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) {
        m_deactivation.stop();
        if (!m_appActive)
            OnActivateApp(true);
    } else if (m_appActive && !m_deactivation.isActive()) {
        m_deactivation.start();
    }
}

void CMainFrame::OnActivateApp(bool active) {
    m_appActive = active;
    KanvoWaveActivate(active);
    CKorvelView* view = GetKorvelView();
    if (!view)
        return;
    // On the UI thread and without the game lock: the sound library has its
    // own lock, and the render thread may be playing effects meanwhile.
    if (active) {
        // Reopened only if closed, so the music is not started over when the device never went
        // away.
        if (!m_ui.IsSoundOpen()) {
            m_ui.ReopenSoundDevice();
            view->Game().PlayBgm();
        }
    } else if (m_ui.IsSoundOpen()) {
        m_ui.CloseSoundDevice();
    }
}

void CMainFrame::changeEvent(QEvent* event) {
    CFrameWnd::changeEvent(event);
    // The caption follows this window alone: with one of the program's own dialogs in front it
    // turns inactive while the sound stays.
    if (event->type() == QEvent::ActivationChange)
        m_caption->SetActive(isActiveWindow());
}

void CMainFrame::paintEvent(QPaintEvent*) {
    // A raised border of the classic desktop: light outside at the top and
    // left, dark at the bottom and right.
    QPainter p(this);
    // right() is the last column inside, so a width of 100 gives 99 and the lines stay in the
    // window. Two rings are drawn; the third pixel of the border stays grey.
    const QRect r = rect();
    p.fillRect(r, QColor(192, 192, 192));
    p.setPen(QColor(223, 223, 223));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    // Dark comes after light, so the shared top-right and bottom-left corners end up dark.
    p.setPen(Qt::black);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}
