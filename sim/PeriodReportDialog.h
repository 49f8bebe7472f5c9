#pragma once
// The report of the seven-day settlement: sales and income, every cost, the
// profit, the funds, the period's guests and its ten dishes ordered most.
// The settlement fills every text exactly as it is shown; the window only
// displays them. It has the controls of the data sheet's period page.
#include "fw/CString.h"
#include "sim/TimedDialog.h"

#include <array>

class CPeriodReportDialog : public CTimedDialog {
public:
    static constexpr const char* kKind = "periodreport";
    static constexpr int kDishRows = 10;

    std::string GetKind() const override { return kKind; }
    std::unique_ptr<CTimedDialog> Clone() const override;

    CString m_month;           // 1281, calendar month of the last opening
    CString m_sales;           // 1110
    CString m_income;          // 1111
    CString m_purchases;       // 1217
    CString m_wages;           // 1220
    CString m_rent;            // 1223
    CString m_electricity;     // 1226
    CString m_consumables;     // 1230
    CString m_otherCosts;      // 1232
    CString m_loanRepayment;   // 1234
    CString m_otherExpenses;   // 1235
    CString m_funds;           // 1323, after the settlement
    CString m_previousFunds;   // 1324, at the end of the period before
    CString m_operatingProfit; // 1236, sales less the costs
    CString m_loanInterest;    // 1238
    CString m_profit;          // 1240, sales less purchases and costs
    CString m_netProfit;       // 1326, the same figure
    CString m_guests;          // 1109
    // Best first (1247, 1252, 1255, 1259, 1261, 1264, 1266, 1268, 1250, 1272
    // and 1297, 1298, 1300, 1302, 1304, 1307, 1309, 1311, 1313, 1315); rows
    // past the dishes ordered stay empty.
    std::array<CString, kDishRows> m_dishNames;
    std::array<CString, kDishRows> m_dishCounts;
};
