#pragma once
// Moving a dialog's members in and out of its controls, with range checks. A
// failed check tells the player, puts the focus back on the control and stops
// the exchange (CDialog::UpdateData returns false, the dialog stays open).
#include "fw/CString.h"

#include <stdexcept>

class CWnd;

// String ids of the framework's own exchange texts; when the table lacks
// one, the framework's built-in wording is used.
constexpr unsigned IDP_PARSE_INT = 61700;       // a whole number is needed
constexpr unsigned IDP_PARSE_INT_RANGE = 61701; // %1 and %2: the bounds

// Thrown by Fail to end the exchange; caught by UpdateData.
class CUserException : public std::exception {
public:
    const char* what() const noexcept override { return "data exchange stopped"; }
};

class CDataExchange {
public:
    CDataExchange(CWnd* wnd, bool saveAndValidate) : m_pDlgWnd(wnd), m_bSaveAndValidate(saveAndValidate) {}

    // Names the control the next exchange and check are about.
    void PrepareCtrl(int id) { m_idLastControl = id; }
    void PrepareEditCtrl(int id) {
        m_idLastControl = id;
        m_bEditLastControl = true;
    }
    // Focus back on the last control, then ends the exchange (throws).
    [[noreturn]] void Fail();

    CWnd* m_pDlgWnd;
    bool m_bSaveAndValidate;
    int m_idLastControl = 0;
    bool m_bEditLastControl = false;
};

void DDX_Text(CDataExchange* pDX, int id, CString& value);
// Not a whole decimal number: the message and Fail.
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Check(CDataExchange* pDX, int id, int& value);
// A group of radio buttons with consecutive ids from firstId on (as many as
// are registered): value is the index of the checked one, -1 for none.
void DDX_Radio(CDataExchange* pDX, int firstId, int& value);
// Combo box or list widget: the index of the selection, -1 for none.
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
void DDX_LBIndex(CDataExchange* pDX, int id, int& index);
// Scroll bar, slider or spin box position.
void DDX_Scroll(CDataExchange* pDX, int id, int& value);

// Only when saving: value outside minimum..maximum shows the message and Fails.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum);
