#pragma once
// The opening report: good morning, the date, the weather and temperature,
// what today's ingredients cost, and up to five of today's reservations.
// The opening of the business day prepared every text; the window shows them.
#include "fw/CString.h"
#include "fw/qt/Dialog.h"

#include <array>

class COpenShopDialog;

class COpenShopDlg : public CDialog {
public:
    static constexpr int kTemplateId = 170;
    static constexpr int kRows = 5;
    // The reservation rows: time, persons and the "persons" label after them.
    static constexpr int kTimeIds[kRows] = {1287, 1288, 1289, 1290, 1291};
    static constexpr int kPersonIds[kRows] = {1292, 1293, 1294, 1295, 1296};
    static constexpr int kPersonLabelIds[kRows] = {1303, 1305, 1306, 1308, 1310};

    explicit COpenShopDlg(QWidget* parent = nullptr);
    // Takes over the texts of the game's opening report.
    void SetReport(const COpenShopDialog& report);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_month;
    CString m_day;
    CString m_weekday;
    CString m_weather;
    CString m_temperature;
    CString m_purchases;
    std::array<CString, kRows> m_times;
    std::array<CString, kRows> m_persons;

protected:
    void CreateControls() override;
};
