#pragma once
// A tabbed modal dialog: pages in a fixed order, OK, Cancel and Apply.
// Leaving a page asks it first (OnKillActive may keep the player on it). OK
// and Apply deactivate the current page and then apply every created page in
// page order; the first page that refuses becomes the current one and stops
// the rest. OK then ends the run with IDOK; Cancel ends it with IDCANCEL.
#include "fw/qt/Dialog.h"

#include <memory>
#include <vector>

class CPropertyPage;
class QAbstractButton;
class QStackedWidget;
class QTabBar;

// The Apply button's id (OK and Cancel are IDOK and IDCANCEL).
constexpr int ID_APPLY_NOW = 0x3021;

class CPropertySheet : public CDialog {
public:
    explicit CPropertySheet(const CString& caption = CString(), QWidget* parent = nullptr,
                            int selectPage = 0);
    // The caption from the string table.
    explicit CPropertySheet(unsigned captionId, QWidget* parent = nullptr, int selectPage = 0);
    ~CPropertySheet() override;

    // The sheet does not own its pages (they are members of the derived sheet).
    void AddPage(CPropertyPage* page);
    // A page going away before the sheet.
    void RemovePage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    // Leaves the current page (which may refuse) and shows the page. False
    // when the switch did not happen.
    bool SetActivePage(int index);
    bool SetActivePage(CPropertyPage* page);

    void SetTitle(const CString& caption);

    // Any page changed: Apply comes on; none changed any more: it goes off.
    void OnPageModified();
    // After an action that cannot be undone: Cancel goes off and OK reads Close.
    void CancelToClose();
    bool IsCancelToClose() const { return m_cancelToClose; }
    // No-cancel mode: the Cancel button is off, the close box is gone and the
    // framework never ends the sheet with IDCANCEL (Escape and the close box
    // still reach OnCommand as IDCANCEL, so a derived sheet can tell the player).
    void SetNoCancel(bool noCancel);
    bool IsNoCancel() const { return m_noCancel; }

    // Deactivate the current page, then apply the created pages in order.
    // False when a page refused (the sheet then shows that page).
    bool ApplyChanges() { return ApplyChanges(false); }
    // The buttons: IDOK, IDCANCEL, ID_APPLY_NOW.
    bool OnCommand(int id) override;
    void OnOK() override;
    void OnCancel() override;
    bool OnInitDialog() override;

    QTabBar* GetTabBar() const { return m_tabs; }
    QAbstractButton* GetButton(int id) const;

protected:
    void CreateControls() override;

private:
    bool ApplyChanges(bool closing);
    void OnTabChosen(int index);
    // Makes index the current page without asking the old one (already left).
    bool ShowPage(int index);
    void SyncTabBar();
    void UpdateApplyButton();
    void ApplyCaption();

    std::vector<CPropertyPage*> m_pages;
    CString m_caption;
    int m_selectPage = 0;
    int m_active = -1;
    bool m_cancelToClose = false;
    bool m_noCancel = false;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    QAbstractButton* m_okButton = nullptr;
    QAbstractButton* m_closeButton = nullptr;
    QAbstractButton* m_cancelButton = nullptr;
    QAbstractButton* m_applyButton = nullptr;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
