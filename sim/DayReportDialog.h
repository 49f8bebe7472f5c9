#pragma once
// The day report at closing: the day's guests and money, the notes on what
// needs the owner's attention, and the five dishes ordered most. The closing
// fills every text exactly as it is shown; the window only displays them.
#include "fw/CString.h"
#include "sim/TimedDialog.h"

#include <array>

class CDayReportDialog : public CTimedDialog {
public:
    static constexpr const char* kKind = "dayreport";
    static constexpr int kDishRows = 5;

    std::string GetKind() const override { return kKind; }
    std::unique_ptr<CTimedDialog> Clone() const override;

    CString m_guests;      // 1292
    CString m_sales;       // 1293
    CString m_purchases;   // 1294
    CString m_grossProfit; // 1295
    CString m_average;     // 1296, per guest
    // Best first (1165, 1167, 1169, 1171, 1174 and 1297, 1298, 1300, 1302,
    // 1304); rows past the dishes ordered stay empty.
    std::array<CString, kDishRows> m_dishNames;
    std::array<CString, kDishRows> m_dishCounts;
    // 1095: one note per line; empty on a day without notes.
    CString m_notes;
};
