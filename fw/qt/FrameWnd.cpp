#include "fw/qt/FrameWnd.h"

#include "fw/qt/Commands.h"
#include "fw/qt/Document.h"
#include "fw/qt/QtText.h"
#include "fw/qt/View.h"
#include "fw/qt/WinApp.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

#include <string>

CFrameWnd::CFrameWnd(QWidget* parent) : QMainWindow(parent) {}

CFrameWnd::~CFrameWnd() = default;

void CFrameWnd::SetView(CView* view) {
    m_view = view;
    if (view)
        setCentralWidget(view);
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return m_view ? m_view->GetDocument() : nullptr;
}

void CFrameWnd::SetTitle(const CString& title) {
    m_title = title;
    OnUpdateFrameTitle();
}

void CFrameWnd::OnUpdateFrameTitle() {
    CString text = m_title;
    if (CDocument* doc = GetActiveDocument(); doc && !doc->GetTitle().IsEmpty())
        text = text.IsEmpty() ? doc->GetTitle() : text + " - " + doc->GetTitle();
    setWindowTitle(ToQString(text));
}

QAction* CFrameWnd::AddCommand(QMenu* menu, int id, const CString& text, const QKeySequence& key) {
    QString label = ToQString(text);
    QKeySequence shortcut = key;
    if (const qsizetype tab = label.indexOf(QLatin1Char('\t')); tab >= 0) {
        if (shortcut.isEmpty())
            shortcut = QKeySequence(label.mid(tab + 1), QKeySequence::PortableText);
        label = label.left(tab);
    }
    auto* action = new QAction(label, this);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
    if (menu) {
        menu->addAction(action);
        // One update per menu, however many entries it gets.
        if (!menu->property("korvelUpdatesEntries").toBool()) {
            menu->setProperty("korvelUpdatesEntries", true);
            QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
        }
    } else {
        addAction(action); // a key without a menu entry
    }
    m_actions[id] = action;
    return action;
}

QAction* CFrameWnd::GetCommandAction(int id) const {
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CFrameWnd::SetRecentFileMenu(QMenu* menu, QAction* before) {
    m_recentMenu = menu;
    m_recentBefore = before;
    if (menu)
        QObject::connect(menu, &QMenu::aboutToShow, this, [this] { RefreshRecentFileMenu(); });
    RefreshRecentFileMenu();
}

void CFrameWnd::RefreshRecentFileMenu() {
    for (QAction* a : m_recentActions) {
        if (m_recentMenu)
            m_recentMenu->removeAction(a);
        a->deleteLater();
    }
    m_recentActions.clear();
    CWinApp* app = CWinApp::GetApp();
    CRecentFileList* list = app ? app->GetRecentFileList() : nullptr;
    if (!m_recentMenu || !list)
        return;
    for (int i = 0; i < list->GetCount() && i < ID_FILE_MRU_COUNT; ++i) {
        const QString label = QStringLiteral("&%1 ").arg(i + 1) + ToQString(list->GetDisplayName(i));
        auto* action = new QAction(label, this);
        const int id = ID_FILE_MRU_FILE1 + i;
        QObject::connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
        m_recentMenu->insertAction(m_recentBefore, action);
        m_recentActions.push_back(action);
    }
}

bool CFrameWnd::SendCommand(int id) {
    if (m_view && m_view->OnCommand(id))
        return true;
    if (CDocument* doc = GetActiveDocument(); doc && doc->OnCommand(id))
        return true;
    if (OnCommand(id))
        return true;
    CWinApp* app = CWinApp::GetApp();
    return app && app->OnCommand(id);
}

bool CFrameWnd::OnCommand(int) {
    return false;
}

void CFrameWnd::OnUpdateCommand(CCmdUI&) {}

void CFrameWnd::UpdateMenu(QMenu* menu) {
    for (auto& [id, action] : m_actions) {
        if (!menu->actions().contains(action))
            continue;
        CCmdUI ui(id);
        OnUpdateCommand(ui);
        action->setEnabled(ui.m_enabled);
        if (ui.m_checkSet) {
            action->setCheckable(true);
            action->setChecked(ui.m_checked);
        }
        if (ui.m_hasText)
            action->setText(ToQString(ui.m_text));
    }
}

bool CFrameWnd::CanClose() {
    CDocument* doc = GetActiveDocument();
    return !doc || doc->CanCloseFrame(this);
}

void CFrameWnd::OnDestroy() {
    if (m_destroyed)
        return;
    m_destroyed = true;
    if (m_view)
        m_view->OnDestroy();
}

void CFrameWnd::closeEvent(QCloseEvent* event) {
    if (!m_destroyed && !CanClose()) {
        event->ignore();
        return;
    }
    OnDestroy();
    event->accept();
    if (CWinApp* app = CWinApp::GetApp(); app && app->GetMainWnd() == this)
        app->OnMainWindowClosed();
}
