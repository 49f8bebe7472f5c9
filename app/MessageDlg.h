#pragma once
// The small notice window of the game: a text beside a system icon and an
// OK button. The game's timed notices run it and close it themselves when
// their time is up.
#include "fw/CString.h"
#include "fw/qt/Dialog.h"

#include <QStyle>

class CMessageDlg : public CDialog {
public:
    static constexpr int kTemplateId = 172;
    static constexpr int kIconId = 1299;
    static constexpr int kTextId = 1301;

    // icon: a message-box icon value (16 stop, 32 question, 48 exclamation,
    // 64 information); any other value shows no icon.
    CMessageDlg(const CString& text, QWidget* parent, unsigned icon);

    bool OnInitDialog() override;

    // The system icon of an icon value; false for a value without one.
    static bool IconFor(unsigned icon, QStyle::StandardPixmap* which);

    CString m_text;
    unsigned m_icon;

protected:
    void CreateControls() override;
};
