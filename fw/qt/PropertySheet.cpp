/*
 * Runs a set of pages behind a tab bar and keeps m_active, the stacked widget and the bar in step.
 * Once a page is active, tab clicks and SetActivePage both go through OnTabChosen, which asks the
 * old page to let go and then has ShowPage create, ask and display the new one. OK and Apply share
 * ApplyChanges. Modes, caption and start page set before the window exists are only stored;
 * OnInitDialog puts them into effect and needs the widgets made by CreateControls.
 */
#include "fw/qt/PropertySheet.h"

#include "fw/StringTable.h"
#include "fw/qt/PropertyPage.h"
#include "fw/qt/QtText.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

CPropertySheet::CPropertySheet(const CString& caption, QWidget* parent, int selectPage)
    : CDialog(0, parent), m_caption(caption), m_selectPage(selectPage) {}

CPropertySheet::CPropertySheet(unsigned captionId, QWidget* parent, int selectPage)
    : CPropertySheet(LoadStringId(captionId), parent, selectPage) {}

CPropertySheet::~CPropertySheet() {
    // Expires the weak pointers held by the pages, so a page destroyed later skips RemovePage
    // instead of calling into a dead sheet.
    m_alive.reset();
    DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    if (!page || GetPageIndex(page) >= 0)
        return;
    m_pages.push_back(page);
    page->Attach(this, m_alive);
    if (m_tabs) {
        // The first tab added to an empty bar becomes current and emits currentChanged; unblocked,
        // that would run OnTabChosen and show the page.
        const QSignalBlocker block(m_tabs);
        m_tabs->addTab(ToQString(page->GetCaption()));
    }
}

void CPropertySheet::RemovePage(CPropertyPage* page) {
    const int index = GetPageIndex(page);
    if (index < 0)
        return;
    m_pages.erase(m_pages.begin() + index);
    if (m_stack && page->GetWidget())
        m_stack->removeWidget(page->GetWidget());
    if (m_tabs) {
        const QSignalBlocker block(m_tabs);
        m_tabs->removeTab(index);
    }
    // Keeps m_active on the same page when indices shift: with page 2 active, removing page 0
    // makes it 1, while removing page 2 itself leaves -1, no active page.
    if (m_active == index)
        m_active = -1;
    else if (m_active > index)
        --m_active;
    SyncTabBar();
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return (index >= 0 && index < GetPageCount()) ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    return GetPage(m_active);
}

void CPropertySheet::SetTitle(const CString& caption) {
    m_caption = caption;
    ApplyCaption();
}

void CPropertySheet::ApplyCaption() {
    if (GetWidget())
        SetWindowText(m_caption);
}

void CPropertySheet::CreateControls() {
    QWidget* window = GetWindow();
    auto* layout = new QVBoxLayout(window);
    m_tabs = new QTabBar(window);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);
    m_stack = new QStackedWidget(window);
    auto* buttons = new QDialogButtonBox(window);
    // Standard buttons, so the toolkit gives them their usual texts; their
    // clicks come through OnCommand like any control's.
    m_okButton = buttons->addButton(QDialogButtonBox::Ok);
    m_closeButton = buttons->addButton(QDialogButtonBox::Close);
    m_cancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    m_applyButton = buttons->addButton(QDialogButtonBox::Apply);
    m_closeButton->hide();
    if (auto* ok = qobject_cast<QPushButton*>(m_okButton))
        ok->setDefault(true);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);
    layout->addWidget(buttons);

    AddControl(IDOK, m_okButton);
    AddControl(IDCANCEL, m_cancelButton);
    AddControl(ID_APPLY_NOW, m_applyButton);

    // Tabs are added before the signal is connected, so the bar's own selection of its first tab
    // does not reach OnTabChosen; OnInitDialog picks the start page.
    for (CPropertyPage* page : m_pages)
        m_tabs->addTab(ToQString(page->GetCaption()));
    QObject::connect(m_tabs, &QTabBar::currentChanged, m_tabs, [this](int index) { OnTabChosen(index); });
}

QAbstractButton* CPropertySheet::GetButton(int id) const {
    return qobject_cast<QAbstractButton*>(GetDlgItem(id));
}

bool CPropertySheet::OnInitDialog() {
    ApplyCaption();
    SetNoCancel(m_noCancel);
    if (m_cancelToClose)
        CancelToClose();
    UpdateApplyButton();
    if (m_active < 0 && !m_pages.empty()) {
        // With 3 pages, a stored index of 5 falls back to page 0. If the chosen page refuses, the
        // others are tried in order until one accepts; if none does, m_active stays -1.
        const int first = (m_selectPage >= 0 && m_selectPage < GetPageCount()) ? m_selectPage : 0;
        if (!ShowPage(first))
            for (int i = 0; i < GetPageCount() && m_active < 0; ++i)
                if (i != first)
                    ShowPage(i);
    }
    return true;
}

void CPropertySheet::SyncTabBar() {
    if (!m_tabs)
        return;
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(m_active);
}

bool CPropertySheet::ShowPage(int index) {
    CPropertyPage* page = GetPage(index);
    if (!page || !m_stack)
        return false;
    // Read before Create, after which the page counts as created. The indexOf test also catches a
    // created page that is not in the stack, as after RemovePage and a new AddPage.
    const bool firstShow = !page->IsCreated();
    page->Create();
    QWidget* w = page->GetWidget();
    if (firstShow || m_stack->indexOf(w) < 0)
        m_stack->addWidget(w);
    // m_active is set only after the page accepts, so a refusal leaves it as it was and callers
    // can still tell which page was current.
    if (!page->OnSetActive())
        return false;
    m_active = index;
    m_stack->setCurrentWidget(w);
    SyncTabBar();
    return true;
}

void CPropertySheet::OnTabChosen(int index) {
    // After a click the bar has already moved, so a refusal must set it back: with page 0 active
    // and tab 2 clicked, a refusing page 0 returns the bar to 0.
    if (index == m_active)
        return;
    const int previous = m_active;
    if (CPropertyPage* old = GetActivePage(); old && !old->OnKillActive()) {
        SyncTabBar(); // the player stays where the page wants him
        return;
    }
    // The old page has already passed OnKillActive here, so going back to it runs its OnSetActive
    // again.
    if (!ShowPage(index) && previous >= 0) {
        // The new page refused: back to the one that was left.
        ShowPage(previous);
    }
    SyncTabBar();
}

bool CPropertySheet::SetActivePage(int index) {
    if (!GetPage(index))
        return false;
    // Before the window exists the index is only remembered for OnInitDialog, and true means no
    // more than that. With no active page there is nobody to ask, so ShowPage is called directly.
    if (!IsInitialised() || m_active < 0) {
        m_selectPage = index;
        if (!IsInitialised())
            return true;
        return ShowPage(index);
    }
    if (index == m_active)
        return true;
    OnTabChosen(index);
    // OnTabChosen returns nothing, so m_active tells whether the switch took place.
    return m_active == index;
}

bool CPropertySheet::SetActivePage(CPropertyPage* page) {
    return SetActivePage(GetPageIndex(page));
}

void CPropertySheet::OnPageModified() {
    UpdateApplyButton();
}

void CPropertySheet::UpdateApplyButton() {
    if (!m_applyButton)
        return;
    const bool any =
        std::any_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p->IsModified(); });
    m_applyButton->setEnabled(any);
}

void CPropertySheet::CancelToClose() {
    // The flag is kept even without buttons, because OnInitDialog calls this again once they
    // exist.
    m_cancelToClose = true;
    if (!m_okButton)
        return;
    m_cancelButton->setEnabled(false);
    // OK now reads Close; pressing it is still OK.
    m_okButton->hide();
    m_closeButton->show();
    AddControl(IDOK, m_closeButton);
    if (auto* close = qobject_cast<QPushButton*>(m_closeButton))
        close->setDefault(true);
}

void CPropertySheet::SetNoCancel(bool noCancel) {
    m_noCancel = noCancel;
    QWidget* window = GetWidget();
    if (!window)
        return;
    // Two modes can switch Cancel off, so leaving no-cancel mode after CancelToClose keeps it off.
    if (m_cancelButton)
        m_cancelButton->setEnabled(!noCancel && !m_cancelToClose);
    // In Qt, changing window flags hides a visible window, so visibility is read first and
    // restored at the end.
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::CustomizeWindowHint, noCancel);
    window->setWindowFlag(Qt::WindowTitleHint, true);
    window->setWindowFlag(Qt::WindowCloseButtonHint, !noCancel);
    if (visible)
        window->show();
}

// Pages applied before a refusal stay applied. With pages 0, 1 and 2, page 1 never shown and page
// 2 refusing, page 0 is applied and unmarked, page 1 is skipped, and page 2 is shown.
bool CPropertySheet::ApplyChanges(bool closing) {
    CPropertyPage* current = GetActivePage();
    if (current && !current->OnKillActive())
        return false;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = m_pages[static_cast<std::size_t>(i)];
        if (!page->IsCreated())
            continue; // never shown: neither checked nor applied
        if (!page->OnApply()) {
            ShowPage(i);
            return false;
        }
        // Set directly, since SetModified would refresh the Apply button for each page; one
        // refresh follows the loop.
        page->m_modified = false;
    }
    UpdateApplyButton();
    // The sheet stays open: the page that was left is the current one again.
    if (!closing && current)
        ShowPage(GetPageIndex(current));
    return true;
}

bool CPropertySheet::OnCommand(int id) {
    if (id == ID_APPLY_NOW) {
        ApplyChanges(false);
        return true;
    }
    return CDialog::OnCommand(id);
}

void CPropertySheet::OnOK() {
    if (ApplyChanges(true))
        EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
    if (m_noCancel)
        return;
    // OnKillActive is not called on this path, so invalid input cannot hold up a cancel.
    for (CPropertyPage* page : m_pages)
        if (page->IsCreated())
            page->OnCancel();
    EndDialog(IDCANCEL);
}
