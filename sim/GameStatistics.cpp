// Guests, sales and dish counts by day, period and all time, and the ratings
// the guests, the rankings and the scripts read.
#include "sim/Game.h"

#include "sim/SimMath.h"

#include <algorithm>

// Rebuilds grade, coolness, site rating and comfort together from the floor and the present staff.
// Dirt is read from the stored figure, not measured again, so the ratings rest on whatever
// FIG_CLEAN last held. ApplyWaiterList calls this once its hires and dismissals are done, so the
// ratings match the new staff.
void CGame::RecalcRatings() {
    FloorFigures floor = CollectFloorFigures();
    for (const WaiterFigures& w : CollectStaffFigures().waiters)
        floor.ratings.waiterCool.push_back(w.cool);
    floor.ratings.shopDirt = m_figures[FIG_CLEAN];
    const Ratings r = ComputeRatings(floor.ratings);
    m_figures[FIG_GRADE] = r.grade;
    m_figures[FIG_COOL] = r.cool;
    m_figures[FIG_SITE_RATING] = r.site;
    m_figures[FIG_COMFORT] = r.comfort;
}

// Order matters here: FIG_CLEAN is refreshed before the comfort rating reads it. Each call made
// while open also counts as one minute of opening time, so the caller's pace decides what that
// counter means.
void CGame::UpdateAverages() {
    const StaffFigures staff = CollectStaffFigures();
    std::int32_t loads = 0;
    std::vector<double> cool;
    for (const WaiterFigures& w : staff.waiters) {
        loads = WrapAdd(loads, w.load);
        cool.push_back(w.cool);
    }
    // With every waiter gone (a script can dismiss them) the load is 0.
    m_figures[FIG_WAITER_LOAD] = DivOrZero(loads, static_cast<std::int32_t>(staff.waiters.size()));
    // The stored queue stops at 100: with 130 orders waiting the figure still reads 100.
    m_figures[FIG_KITCHEN_LOAD] = std::min<std::int32_t>(staff.ordersWaiting, 100);

    const FloorFigures floor = CollectFloorFigures();
    // A closed shop keeps its last dirt figure, and the comfort rating below goes on using it.
    if (m_open)
        m_figures[FIG_CLEAN] =
            ShopDirt(m_figures[FIG_BSCLEAN], floor.tablesNotClean, floor.tables, m_figures[FIG_TOILET_DIRT]);
    m_figures[FIG_COMFORT] = ComfortRating(
        m_figures[FIG_CLEAN], AverageFloorItemValues(floor.ratings.items).comfort, AverageWaiterCool(cool));
    if (m_open)
        m_periodCounters[PC_MINUTES_OPEN] = WrapAdd(m_periodCounters[PC_MINUTES_OPEN], 1);
}

// Counts persons, not parties, under the hour of the game clock at the time of the call. An
// unknown guest type is dropped before it can index either table.
void CGame::CountSeatedParty(int guestType, int persons) {
    if (guestType < 0 || guestType >= kGuestTypes)
        return;
    const int hour = m_gameTime.GetHour();
    m_guestsToday[guestType][hour] = WrapAdd(m_guestsToday[guestType][hour], persons);
    m_guestsAllTime[guestType] = WrapAdd(m_guestsAllTime[guestType], persons);
}

void CGame::CountOrder(const CString& dishName) {
    m_dishToday.Increment(dishName);
    m_dishAllTime.Increment(dishName);
}

// Sum and count are kept apart, one pair for local guests and one for outside guests, so that an
// average can be taken later.
void CGame::CountEvaluation(bool localGuest, int evaluation) {
    std::int32_t& sum = m_figures[localGuest ? FIG_LOCAL_EVAL_SUM : FIG_OUTSIDE_EVAL_SUM];
    std::int32_t& count = m_figures[localGuest ? FIG_LOCAL_EVAL_COUNT : FIG_OUTSIDE_EVAL_COUNT];
    sum = WrapAdd(sum, evaluation);
    count = WrapAdd(count, 1);
}

// An evaluation of 0 raises the count but not the sum, which drags the average down: after 80 and
// 60, an angry departure leaves 140 over 3 instead of 140 over 2.
void CGame::CountAngryDeparture(bool localGuest) {
    CountEvaluation(localGuest, 0);
}

// Must run before ClearTodayStatistics, which empties both the hourly guest table and the dish
// list read here.
void CGame::FileDayStatistics() {
    if (m_lastOpenWeekday >= 1 && m_lastOpenWeekday <= kWeekdays) {
        for (int t = 0; t < kGuestTypes; ++t) {
            std::int32_t day = 0;
            for (int h = 0; h < kHours; ++h)
                day = WrapAdd(day, m_guestsToday[t][h]);
            // Weekdays count from 1 and slots from 0, so weekday 3 lands in slot 2. The slot is
            // overwritten, not added to.
            m_guestsPeriod[t][m_lastOpenWeekday - 1] = day;
        }
    }
    m_dishPeriod.Merge(m_dishToday);
}

void CGame::ClearTodayStatistics() {
    for (auto& row : m_guestsToday)
        std::fill(std::begin(row), std::end(row), 0);
    m_figures[FIG_SALES] = 0;
    m_costsToday = 0;
    m_dishToday = CNameCountList();
}

void CGame::FilePeriodStatistics() {
    // Summed first, because the loop below zeroes the table it comes from. In the same way sales,
    // purchases and dishes are filed or copied before they are reset.
    const std::int32_t guests = SumGuestsThisPeriod();
    for (int t = 0; t < kGuestTypes; ++t) {
        for (int d = 0; d < kWeekdays; ++d) {
            m_guestsLastPeriod[t][d] = m_guestsPeriod[t][d];
            m_guestsPeriod[t][d] = 0;
        }
    }
    FileMonthHistory(m_periodCounters[PC_LAST_OPEN_MONTH], m_periodSales,
                     WrapAdd(m_periodPurchaseFigure, m_totalCostsFigure), guests);
    m_dishLastPeriod.Assign(m_dishPeriod);
    m_prevPeriodSales = m_periodSales;
    m_dishPeriod = CNameCountList();
    m_periodSales = 0;
    m_otherCostsFigure = 0;
    m_periodWages = 0;
    m_periodPurchaseFigure = 0;
    m_periodCounters[PC_MINUTES_OPEN] = 0;
}

void CGame::FileMonthHistory(int month, std::int32_t sales, std::int32_t costs, std::int32_t guests) {
    // A shop that has never opened has no month to file under.
    if (month < 1 || month > 12)
        return;
    const MonthHistory::Entry entry{sales, costs, guests};
    // With short months a December can hold two period ends. The year has
    // already been rolled over by the first; the second overwrites December
    // in last year's table instead of rolling an almost empty year over it.
    if (month == 12 && m_historyThisYear.lastMonth == 0 && m_historyLastYear.lastMonth == 12) {
        m_historyLastYear.months[11] = entry;
        return;
    }
    // Filing the same month again replaces its entry; month 3 goes to index 2.
    m_historyThisYear.lastMonth = month;
    m_historyThisYear.months[month - 1] = entry;
    if (month == 12) {
        m_historyLastYear = m_historyThisYear;
        m_historyLastYear.lastMonth = 12;
        // The fresh table has to start with lastMonth 0, since the test for a second December
        // relies on it.
        m_historyThisYear = MonthHistory();
    }
}

// The sum is 64-bit so that many high prices cannot overflow it. The division drops the fraction:
// 500, 650 and 700 give 616. An empty menu gives 0.
int CGame::GetAverageDishPrice() const {
    if (m_menu.empty())
        return 0;
    std::int64_t sum = 0;
    for (const DishRecord& d : m_menu)
        sum += d.price;
    return static_cast<int>(sum / static_cast<std::int64_t>(m_menu.size()));
}

// Appends one value per guest type even for an hour out of range, so the caller can count on the
// number of entries; what is already in the list stays.
void CGame::GetHourCounts(int hour, std::vector<int>& out) const {
    for (int t = 0; t < kGuestTypes; ++t)
        out.push_back(hour >= 0 && hour < kHours ? m_guestsToday[t][hour] : 0);
}

void CGame::GetWeekdayCounts(int weekdayIndex, std::vector<int>& out) const {
    // Days of this period not yet behind us read 0, even once today is filed.
    const bool past = weekdayIndex >= 0 && weekdayIndex < kWeekdays && weekdayIndex < m_weekday - 1;
    for (int t = 0; t < kGuestTypes; ++t)
        out.push_back(past ? m_guestsPeriod[t][weekdayIndex] : 0);
}

std::int32_t CGame::SumGuestsToday() const {
    std::int32_t sum = 0;
    for (const auto& row : m_guestsToday)
        for (std::int32_t v : row)
            sum = WrapAdd(sum, v);
    return sum;
}

// Takes in all weekday slots, including today's once filed, unlike GetMonthTotals.
std::int32_t CGame::SumGuestsThisPeriod() const {
    std::int32_t sum = 0;
    for (const auto& row : m_guestsPeriod)
        for (std::int32_t v : row)
            sum = WrapAdd(sum, v);
    return sum;
}

void CGame::GetTodayTotals(int& guests, int& sales) const {
    guests = SumGuestsToday();
    sales = m_figures[FIG_SALES];
}

void CGame::GetMonthTotals(int& guests, int& sales) const {
    std::int32_t sum = 0;
    // Stops short of today just as GetWeekdayCounts does, so the total agrees with the columns
    // shown there.
    for (int t = 0; t < kGuestTypes; ++t)
        for (int d = 0; d < kWeekdays && d < m_weekday - 1; ++d)
            sum = WrapAdd(sum, m_guestsPeriod[t][d]);
    guests = sum;
    sales = m_periodSales;
}

void CGame::GetAllTimeTotals(int& guests, int& sales) const {
    std::int32_t sum = 0;
    for (std::int32_t v : m_guestsAllTime)
        sum = WrapAdd(sum, v);
    guests = sum;
    sales = m_allTimeSales;
}

namespace {

// On entry count is the most entries wanted, on return the number appended. A shorter list ends
// the loop early, and a count of zero or less appends nothing and returns 0.
void CopyRanking(const CNameCountList& list, int& count, std::vector<NameCount>& out) {
    int copied = 0;
    NameCount entry;
    while (copied < count && list.GetAt(copied, entry)) {
        out.push_back(entry);
        ++copied;
    }
    count = copied;
}

} // namespace

void CGame::GetTodayDishRanking(int& count, std::vector<NameCount>& out) const {
    CopyRanking(m_dishToday, count, out);
}

void CGame::GetMonthDishRanking(int& count, std::vector<NameCount>& out) const {
    CopyRanking(m_dishPeriod, count, out);
}

void CGame::GetTotalDishRanking(int& count, std::vector<NameCount>& out) const {
    CopyRanking(m_dishAllTime, count, out);
}

// The three lists grow in step, so one index names the same reservation in each, provided they
// came in with equal lengths. As with the rankings, count goes in as a limit and comes back as the
// number copied.
void CGame::GetReservationTexts(int& count, std::vector<CString>& times, std::vector<CString>& persons,
                                std::vector<int>& done) const {
    int copied = 0;
    for (const ArrivalRecord& r : m_reservations) {
        if (copied >= count)
            break;
        CString t;
        // Times are held as hour times 100 plus minute: 905 becomes 09:05.
        t.Format("%02d:%02d", r.time / 100, r.time % 100);
        CString p;
        p.Format("%d", r.persons);
        times.push_back(t);
        persons.push_back(p);
        done.push_back(r.done);
        ++copied;
    }
    count = copied;
}
