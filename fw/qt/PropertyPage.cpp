/*
 * Default behaviour of one page in a sheet: it is set up once on its first show, validates when
 * left, and reports changes to its sheet while that sheet still lives.
 */
#include "fw/qt/PropertyPage.h"

#include "fw/qt/PropertySheet.h"

CPropertyPage::CPropertyPage(int templateId, const CString& caption)
    : CDialog(templateId, nullptr), m_caption(caption) {}

CPropertyPage::~CPropertyPage() {
    // The weak pointer expires when the sheet is destroyed, so m_sheet is not followed after that.
    // RemovePage looks at the page's widget, so it runs before DestroyWindow.
    if (!m_sheetAlive.expired())
        m_sheet->RemovePage(this);
    DestroyWindow();
}

void CPropertyPage::SetCaption(const CString& caption) {
    m_caption = caption;
}

QWidget* CPropertyPage::MakeWindow(QWidget*) {
    // A plain widget: the sheet puts it into its page area.
    return new QWidget();
}

void CPropertyPage::Create() {
    if (IsInitialised())
        return;
    EnsureInitialised();
    OnInitDialog();
}

bool CPropertyPage::OnSetActive() {
    return true;
}

bool CPropertyPage::OnKillActive() {
    return UpdateData(true);
}

bool CPropertyPage::OnApply() {
    OnOK();
    return true;
}

void CPropertyPage::OnCancel() {}

void CPropertyPage::OnOK() {}

void CPropertyPage::SetModified(bool changed) {
    m_modified = changed;
    if (!m_sheetAlive.expired())
        m_sheet->OnPageModified();
}
