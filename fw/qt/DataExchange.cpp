#include "fw/qt/DataExchange.h"

#include "fw/MessageService.h"
#include "fw/StringTable.h"
#include "fw/qt/Wnd.h"

#include <QAbstractButton>

#include <string>

namespace {

CString NumberText(int v) {
    return CString(std::to_string(v));
}

// The table's text when it has one, else the framework's own words.
CString ExchangeText(unsigned id, const char* builtInUtf8) {
    return HasStringId(id) ? LoadStringId(id) : CString::FromUtf8(builtInUtf8);
}

CString ReplaceAll(CString text, const char* marker, const CString& value) {
    std::string& s = text.str();
    const std::string m(marker);
    for (std::size_t at = s.find(m); at != std::string::npos; at = s.find(m, at + value.str().size()))
        s.replace(at, m.size(), value.str());
    return text;
}

} // namespace

void CDataExchange::Fail() {
    if (m_pDlgWnd && m_idLastControl != 0)
        m_pDlgWnd->GotoDlgCtrl(m_idLastControl);
    throw CUserException();
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->GetDlgItemText(id);
    else
        pDX->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemInt(id, value);
        return;
    }
    bool ok = false;
    const int v = pDX->m_pDlgWnd->GetDlgItemInt(id, &ok);
    if (!ok) {
        AfxMessageBox(ExchangeText(IDP_PARSE_INT, "請輸入整數。"), MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = v;
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->IsDlgButtonChecked(id);
    else
        pDX->m_pDlgWnd->CheckDlgButton(id, value);
}

void DDX_Radio(CDataExchange* pDX, int firstId, int& value) {
    pDX->PrepareCtrl(firstId);
    CWnd* wnd = pDX->m_pDlgWnd;
    int count = 0;
    while (wnd->GetDlgItemAs<QAbstractButton>(firstId + count))
        ++count;
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (int i = 0; i < count; ++i)
            if (wnd->IsDlgButtonChecked(firstId + i) == BST_CHECKED) {
                value = i;
                break;
            }
        return;
    }
    for (int i = 0; i < count; ++i)
        wnd->CheckDlgButton(firstId + i, i == value ? 1 : 0);
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
    pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        index = pDX->m_pDlgWnd->GetCurSel(id);
    else
        pDX->m_pDlgWnd->SetCurSel(id, index);
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& index) {
    DDX_CBIndex(pDX, id, index);
}

void DDX_Scroll(CDataExchange* pDX, int id, int& value) {
    pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->GetScrollPos(id);
    else
        pDX->m_pDlgWnd->SetScrollPos(id, value);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum) {
    if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    CString text = ExchangeText(IDP_PARSE_INT_RANGE, "請輸入 %1 到 %2 之間的整數。");
    text = ReplaceAll(ReplaceAll(text, "%1", NumberText(minimum)), "%2", NumberText(maximum));
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    pDX->Fail();
}
