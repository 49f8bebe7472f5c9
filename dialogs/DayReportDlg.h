#pragma once
// The day report at closing time: the day's guests, sales, purchases, gross
// profit and spending per guest, the five dishes ordered most and the notes
// on what needs the owner's attention. The closing prepared every text; the
// window shows them.
#include "fw/CString.h"
#include "fw/qt/Dialog.h"

#include <array>

class CDayReportDialog;

class CDayReportDlg : public CDialog {
public:
    static constexpr int kTemplateId = 171;
    static constexpr int kDishes = 5;
    static constexpr int kDishIds[kDishes] = {1165, 1167, 1169, 1171, 1174};
    static constexpr int kCountIds[kDishes] = {1297, 1298, 1300, 1302, 1304};

    explicit CDayReportDlg(QWidget* parent = nullptr);
    void SetReport(const CDayReportDialog& report);

    void DoDataExchange(CDataExchange* pDX) override;

    CString m_guests;
    CString m_sales;
    CString m_purchases;
    CString m_grossProfit;
    CString m_average;
    std::array<CString, kDishes> m_dishes;
    std::array<CString, kDishes> m_counts;
    CString m_notes;

protected:
    void CreateControls() override;
};
