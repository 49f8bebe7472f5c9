// The business day: buying the ingredients at the opening, and booking the
// day, checking the premises and filing the statistics at the closing.
#include "data/AppSettings.h"
#include "data/TextFunctions.h"
#include "fw/MessageService.h"
#include "fw/StringTable.h"
#include "sim/DayReportDialog.h"
#include "sim/Game.h"
#include "sim/OpenShopDialog.h"
#include "sim/SimMath.h"

namespace {

constexpr unsigned kPurchasedId = 529;  // the ingredients are bought, "%1" the total
constexpr unsigned kNoFundsId = 530;    // the funds are gone
constexpr unsigned kFloorDirtyId = 549; // the floor wants a cleaning firm
constexpr unsigned kLowMoodId = 556;    // "%1" is unhappy
// Floor dirt from this on, and a waiter's mood up to this, are worth a note
// at closing.
constexpr std::int32_t kFloorDirtNote = 50;
constexpr std::int32_t kLowMood = 20;
constexpr int kNoFundsMs = 5000;
constexpr int kStatusMs = 2000;
constexpr const char* kNoteEnd = "%n";

// When a fixture is due for renewal and when it stops working, as parts of
// its price; a day in use wears 10000 of it.
struct FixtureLimits {
    double warning;
    double wornOut;
    unsigned warningNote;
    unsigned wornOutNote;
};
constexpr double kWearPerDay = 10000.0;

CString Decimal(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

} // namespace

void CGame::PlayEffect(const char* name) {
    const CString path = m_context.settings ? m_context.settings->FindSoundFile(CString(name)) : CString();
    if (!path.IsEmpty())
        PlayWave(path);
}

void CGame::OpenShop() {
    m_figures[FIG_DAYS_OPENED] = WrapAdd(m_figures[FIG_DAYS_OPENED], 1);
    m_lastOpenWeekday = m_weekday;

    const std::int32_t total = RestockMenu();
    m_figures[FIG_FUNDS] = WrapSub(m_figures[FIG_FUNDS], total);
    m_periodPurchases = WrapAdd(m_periodPurchases, total);
    m_periodCounters[PC_TOTAL_PURCHASES] = WrapAdd(m_periodCounters[PC_TOTAL_PURCHASES], total);
    ShowStatus(kPurchasedId, FormatMoney(total), kStatusMs);

    m_costsToday = total;
    m_periodCounters[PC_LAST_OPEN_MONTH] = m_gameTime.GetMonth();

    ShowOpeningReport(total);

    m_renovated = 0;
    m_toiletCleaning = 0;
}

std::int32_t CGame::RestockMenu() {
    // Every dish is weighed against the funds as they stood before the
    // shopping began, so a long menu can buy the funds below zero.
    const std::int32_t funds = m_figures[FIG_FUNDS];
    const double factor = m_purchaseFactorDays > 0 ? m_purchaseFactor : 1.0;
    std::int32_t total = 0;
    for (DishRecord& dish : m_menu) {
        if (dish.boost > 0)
            --dish.boost;
        else
            dish.boost = 0;
        const std::int32_t cost = TruncToInt(static_cast<double>(dish.costPrice) *
                                             static_cast<double>(dish.purchaseQuantity) * factor);
        if (WrapSub(funds, cost) < 0) {
            dish.stock = 0;
        } else {
            dish.stock = dish.purchaseQuantity;
            total = WrapAdd(total, cost);
        }
    }
    return total;
}

void CGame::ShowOpeningReport(std::int32_t purchases) {
    COpenShopDialog dialog;
    dialog.m_month = Decimal(m_periodCounters[PC_LAST_OPEN_MONTH]);
    // The report has always shown the weekday's number where the date would
    // be; players know it that way.
    dialog.m_day = Decimal(m_weekday);
    dialog.m_weekday = GetWeekdayName(m_weekday);
    dialog.m_weather = GetWeatherName(m_weather);
    dialog.m_temperature = Decimal(m_outdoorTemp);
    dialog.m_purchases = FormatMoney(purchases);
    int row = 0;
    for (const ArrivalRecord& r : m_reservations) {
        if (row >= COpenShopDialog::kReservationRows)
            break;
        dialog.m_reservationTimes[row].Format("%02d:%02d", r.time / 100, r.time % 100);
        dialog.m_reservationPersons[row] = Decimal(r.persons);
        ++row;
    }
    PlayEffect("open.wav");
    RunTimedDialog(&dialog, kOpenReportMs);
}

void CGame::CloseShop() {
    const std::int32_t sales = m_figures[FIG_SALES];
    m_figures[FIG_FUNDS] = WrapAdd(m_figures[FIG_FUNDS], sales);
    m_periodSales = WrapAdd(m_periodSales, sales);

    const std::int32_t guests = SumGuestsToday();
    // Each note ends with a line break written the way the string table
    // writes one; the whole text is formatted once more at the end.
    CString notes;
    auto addNote = [&notes](const CString& note) { notes += note + CString(kNoteEnd); };
    if (m_figures[FIG_BSCLEAN] >= kFloorDirtNote)
        addNote(LoadStringId(kFloorDirtyId));
    CheckFixtureWear(notes);
    for (const WaiterFigures& w : CollectStaffFigures().waiters)
        if (w.mood <= kLowMood)
            addNote(FormatMessage1(LoadStringId(kLowMoodId), w.name));
    if (!notes.IsEmpty())
        notes = FormatMessage1(notes);

    ShowDayReport(guests, notes);

    m_figures[FIG_PRESALES] = m_figures[FIG_SALES];
    FileDayStatistics();
    // A day that ran past midnight missed the new day's clearing.
    if (m_lastOpenWeekday != m_weekday) {
        ClearTodayStatistics();
        // The period's last day ran into the next period: its end was left
        // to this closing.
        if (m_lastOpenWeekday == 7)
            EndMonth();
    }
    if (m_figures[FIG_FUNDS] <= 0)
        ShowNotice(kNoFundsId, CString(), kNoFundsMs);
    if (m_renovated) {
        CloseNextDay();
        m_renovated = 0;
    }
}

void CGame::CloseNextDay() {
    // Counted down at each new day: 2 before midnight still leaves only the
    // next day closed, 1 does after it.
    if (m_closedDays == 0)
        m_closedDays = m_lastOpenWeekday == m_weekday ? 2 : 1;
}

void CGame::CheckFixtureWear(CString& notes) {
    struct Check {
        Fixture fixture;
        FixtureLimits limits;
    };
    static const Check kChecks[] = {
        {Fixture::Toilet, {0.8, 1.0, 550, 551}},
        {Fixture::Kitchen, {0.4, 0.5, 552, 553}},
        {Fixture::Register, {0.8, 1.0, 554, 555}},
    };
    for (const Check& c : kChecks) {
        const FixtureWear f = CollectFixtureWear(c.fixture);
        if (!f.present)
            continue;
        // Compared in double, as always: an integer rewrite would move the
        // boundary days of some prices.
        const double wear = f.daysInUse * kWearPerDay;
        if (wear >= c.limits.wornOut * f.price) {
            notes += LoadStringId(c.limits.wornOutNote) + CString(kNoteEnd);
            CloseNextDay();
            SetFixtureInOrder(c.fixture, 0);
        } else if (wear >= c.limits.warning * f.price) {
            notes += LoadStringId(c.limits.warningNote) + CString(kNoteEnd);
            SetFixtureInOrder(c.fixture, 0);
        }
    }
}

void CGame::ShowDayReport(std::int32_t guests, const CString& notes) {
    const std::int32_t sales = m_figures[FIG_SALES];
    CDayReportDialog dialog;
    dialog.m_guests = Decimal(guests);
    dialog.m_sales = FormatMoney(sales);
    dialog.m_purchases = FormatMoney(m_costsToday);
    dialog.m_grossProfit = FormatMoney(WrapSub(sales, m_costsToday));
    dialog.m_average = FormatMoney(DivOrZero(sales, guests));
    dialog.m_notes = notes;
    NameCount entry;
    for (int i = 0; i < CDayReportDialog::kDishRows && m_dishToday.GetAt(i, entry); ++i) {
        dialog.m_dishNames[i] = entry.name;
        dialog.m_dishCounts[i] = Decimal(entry.count);
    }
    PlayEffect("close.wav");
    RunTimedDialog(&dialog, kDayReportMs);
}
