#pragma once
// The guest status dialog a click on an occupied table opens: the party's
// pictures, its orders, how many guests, the table's meal state and how
// irritated the party is. The click fills it; the window only shows it. Its
// button 1006 asks the guests to leave, after the player confirms.
#include "fw/CString.h"
#include "sim/TimedDialog.h"

#include <vector>

class CGuestStatusDialog : public CTimedDialog {
public:
    static constexpr const char* kKind = "gueststatus";
    // The window's answer when the player sent the party away.
    static constexpr int kSendAway = 1006;

    std::string GetKind() const override { return kKind; }
    std::unique_ptr<CTimedDialog> Clone() const override;

    CString m_table;                  // the table's item name
    std::vector<int> m_guestPictures; // each guest's current picture, party order
    std::vector<CString> m_orders;    // 1269: the dishes ordered, or text 528
    CString m_guests;                 // 1109: the number of guests
    CString m_state;                  // 1110: the table's meal state
    int m_moodLevel = 0;              // 1267: the first guest's balloon 0..7
};
