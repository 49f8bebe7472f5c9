#pragma once
// The opening report: the morning's date, weather and temperature, what the
// day's ingredients cost and today's first reservations. The opening fills
// every text exactly as it is shown; the window only displays them.
#include "fw/CString.h"
#include "sim/TimedDialog.h"

#include <array>

class COpenShopDialog : public CTimedDialog {
public:
    static constexpr const char* kKind = "openshop";
    static constexpr int kReservationRows = 5;

    std::string GetKind() const override { return kKind; }
    std::unique_ptr<CTimedDialog> Clone() const override;

    CString m_month;       // 1281
    CString m_day;         // 1097
    CString m_weekday;     // 1283
    CString m_weather;     // 1285
    CString m_temperature; // 1257
    CString m_purchases;   // 1107
    // Rows without a reservation stay empty (1287..1291 and 1292..1296).
    std::array<CString, kReservationRows> m_reservationTimes;
    std::array<CString, kReservationRows> m_reservationPersons;
};
