#pragma once
// One tab of a property sheet. Its window and controls are made the first
// time the page is shown; from then on it counts as created, and only created
// pages are validated and applied when the player presses OK or Apply.
#include "fw/qt/Dialog.h"

#include <memory>

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    // caption: the tab's text.
    explicit CPropertyPage(int templateId, const CString& caption = CString());
    ~CPropertyPage() override;

    const CString& GetCaption() const { return m_caption; }
    void SetCaption(const CString& caption);

    // The page becomes the current tab (after OnInitDialog on its first show).
    // False refuses. The default returns true.
    virtual bool OnSetActive();
    // The page is about to be left (another tab, OK, Apply). False keeps the
    // player on it. The default validates: UpdateData(true).
    virtual bool OnKillActive();
    // OK or Apply reached this page. False: the sheet stays open on it and
    // nothing after it is applied. The default calls OnOK and returns true.
    virtual bool OnApply();
    // The sheet was cancelled and this page was created.
    void OnCancel() override;
    // Apply finished for this page (the default does nothing; a page never
    // ends the sheet itself).
    void OnOK() override;

    // Marks the page changed by the player: the sheet's Apply button comes on.
    void SetModified(bool changed = true);
    bool IsModified() const { return m_modified; }
    // Whether the page's window has been made (it was shown at least once).
    bool IsCreated() const { return IsInitialised(); }

    CPropertySheet* GetSheet() const { return m_sheet; }

protected:
    QWidget* MakeWindow(QWidget* parent) override;

private:
    friend class CPropertySheet;
    void Attach(CPropertySheet* sheet, std::weak_ptr<int> alive) {
        m_sheet = sheet;
        m_sheetAlive = std::move(alive);
    }
    // The first show: the window, the controls and OnInitDialog.
    void Create();

    CString m_caption;
    CPropertySheet* m_sheet = nullptr;
    std::weak_ptr<int> m_sheetAlive; // the sheet may go first
    bool m_modified = false;
};
