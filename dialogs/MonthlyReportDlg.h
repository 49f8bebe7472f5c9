#pragma once
// The report of the seven-day settlement: income, every cost, the profit,
// the funds, the visitors and the ten dishes ordered most, laid out as the
// data sheet's period page. The settlement prepared every text; the window
// shows them.
#include "fw/CString.h"
#include "fw/qt/Dialog.h"

#include <array>

class CPeriodReportDialog;

class CMonthlyReportDlg : public CDialog {
public:
    static constexpr int kTemplateId = 175;
    static constexpr int kDishes = 10;
    static constexpr int kDishIds[kDishes] = {1247, 1252, 1255, 1259, 1261, 1264, 1266, 1268, 1250, 1272};
    static constexpr int kCountIds[kDishes] = {1297, 1298, 1300, 1302, 1304, 1307, 1309, 1311, 1313, 1315};

    explicit CMonthlyReportDlg(QWidget* parent = nullptr);
    void SetReport(const CPeriodReportDialog& report);

    void DoDataExchange(CDataExchange* pDX) override;

    CString m_month;
    CString m_sales, m_income;
    CString m_purchases, m_wages, m_rent;
    CString m_electricity, m_consumables, m_otherCosts;
    CString m_loanRepayment;
    CString m_operatingProfit, m_loanInterest, m_profit;
    CString m_netProfit;
    CString m_fundsIncrease;
    CString m_otherExpenses;
    CString m_funds;
    CString m_guests;
    std::array<CString, kDishes> m_dishes;
    std::array<CString, kDishes> m_counts;

protected:
    void CreateControls() override;
};
