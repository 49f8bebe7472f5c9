/*
 * Checks the guest, dish, evaluation and history bookkeeping of the game and the rating formulas
 * by setting fields directly, calling one step and reading the totals back. The figures flow in
 * one direction: today's counts are filed into the running period by FileDayStatistics, and
 * FilePeriodStatistics moves the period into the last period and the month history. The tests
 * therefore depend on which step has run, and on the weekday or month set before it. The rating
 * tests call the formulas directly, then repeat the sums through the game's own update methods.
 */
#include "tests/sim/GameHarness.h"

#include "sim/Ratings.h"

namespace {

// Reads the list by index until GetAt reports the end, keeping its order. Comparing the result
// with a Ranking therefore checks the order as well as the counts.
std::vector<std::pair<std::string, int>> Entries(const CNameCountList& list) {
    std::vector<std::pair<std::string, int>> out;
    NameCount e;
    for (int i = 0; list.GetAt(i, e); ++i)
        out.emplace_back(e.name.str(), e.count);
    return out;
}

CNameCountList List(const std::vector<std::pair<std::string, int>>& entries) {
    // Built through Increment in reverse so each ends where the counts put it.
    CNameCountList list;
    // For B 2 and X 2, X is raised twice first and B after it; B then stands ahead of X at the
    // same count. An entry with count 0 would never be added.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        for (int i = 0; i < it->second; ++i)
            list.Increment(CString(it->first));
    return list;
}

using Ranking = std::vector<std::pair<std::string, int>>;

} // namespace

TEST(Statistics, SeatedPartyCountsForItsTypeAndHour) {
    GameHarness h;
    h.Frame();
    CGame& g = *h.game;
    // The hour of the clock picks the column: at 12:40 the guests land in column 12.
    g.m_gameTime = CTime(2031, 1, 1, 12, 40, 0);
    g.CountSeatedParty(5, 3);
    g.CountSeatedParty(5, 2);
    g.CountSeatedParty(0, 1);
    // Types outside the table are not counted anywhere.
    g.CountSeatedParty(17, 9);
    g.CountSeatedParty(-1, 9);
    // The parties of three and two share one cell, so persons are added up and not parties.
    EXPECT_EQ(g.m_guestsToday[5][12], 5);
    EXPECT_EQ(g.m_guestsAllTime[5], 5);
    EXPECT_EQ(g.m_guestsToday[0][12], 1);
    int guests = 0, sales = 0;
    g.GetTodayTotals(guests, sales);
    // 5 guests of type 5 and 1 of type 0. Either refused party of 9 would show up here.
    EXPECT_EQ(guests, 6);
    g.GetAllTimeTotals(guests, sales);
    EXPECT_EQ(guests, 6);
    std::vector<int> hour;
    g.GetHourCounts(12, hour);
    // One entry per type, so 16 is the highest type and the 17 tried above is the first one
    // outside.
    ASSERT_EQ(hour.size(), 17u);
    EXPECT_EQ(hour[5], 5);
    EXPECT_EQ(hour[0], 1);
}

TEST(Statistics, WeekdayCountsShowOnlyTheDaysBehindUs) {
    GameHarness h;
    h.Frame();
    CGame& g = *h.game;
    g.m_weekday = 3;
    for (int d = 0; d < 7; ++d)
        g.m_guestsPeriod[2][d] = 10 + d;
    // Today's closing has filed weekday 3 already.
    g.m_lastOpenWeekday = 3;
    // Filing adds up today's hours and stores them under the last open weekday less one, so the 99
    // goes to index 2. It replaces the 12 put there by the loop; adding would give 111.
    g.m_guestsToday[2][13] = 99;
    g.FileDayStatistics();
    EXPECT_EQ(g.m_guestsPeriod[2][2], 99);
    for (int d = 0; d < 7; ++d) {
        std::vector<int> counts;
        g.GetWeekdayCounts(d, counts);
        ASSERT_EQ(counts.size(), 17u);
        // With weekday 3 as today, only indexes 0 and 1 are past days. Index 2 reads 0 although 99
        // is stored there.
        EXPECT_EQ(counts[2], d < 2 ? 10 + d : 0) << d;
    }
    int guests = 0, sales = 0;
    g.m_periodSales = 777;
    g.GetMonthTotals(guests, sales);
    // The month's guests follow the same rule and leave out the 99, while the sales come straight
    // from the period figure.
    EXPECT_EQ(guests, 10 + 11);
    EXPECT_EQ(sales, 777);
}

TEST(Statistics, DayAndPeriodMergeTheDishRankings) {
    GameHarness h;
    h.Frame();
    CGame& g = *h.game;
    g.m_dishToday = List({{"A", 3}, {"B", 1}});
    g.m_dishPeriod = List({{"B", 2}, {"X", 2}});
    // Makes sure the starting order is right, since the merged order below depends on it.
    ASSERT_EQ(Entries(g.m_dishPeriod), (Ranking{{"B", 2}, {"X", 2}}));
    g.m_lastOpenWeekday = 1;
    g.FileDayStatistics();
    // B grows from 2 to 3 and A enters with 3. B is expected ahead of A, so the order among equal
    // counts is checked too.
    EXPECT_EQ(Entries(g.m_dishPeriod), (Ranking{{"B", 3}, {"A", 3}, {"X", 2}}));

    g.m_periodSales = 5000;
    g.m_guestsPeriod[1][0] = 4;
    g.m_guestsPeriod[3][6] = 2;
    g.FilePeriodStatistics();
    // The ranking passes on unchanged and the period's own list starts empty again, as do its
    // sales and guests.
    EXPECT_EQ(Entries(g.m_dishLastPeriod), (Ranking{{"B", 3}, {"A", 3}, {"X", 2}}));
    EXPECT_TRUE(Entries(g.m_dishPeriod).empty());
    EXPECT_EQ(g.m_prevPeriodSales, 5000);
    EXPECT_EQ(g.m_periodSales, 0);
    EXPECT_EQ(g.m_guestsLastPeriod[1][0], 4);
    EXPECT_EQ(g.m_guestsLastPeriod[3][6], 2);
    EXPECT_EQ(g.SumGuestsThisPeriod(), 0);

    // The count goes in as the most entries wanted and comes back as the number delivered: 2 of 3
    // here, and 3 when 10 are asked for below.
    int count = 2;
    std::vector<NameCount> top;
    g.m_dishAllTime = List({{"A", 5}, {"B", 4}, {"C", 1}});
    g.GetTotalDishRanking(count, top);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(top[0].name, CString("A"));
    EXPECT_EQ(top[1].name, CString("B"));
    count = 10;
    top.clear();
    g.GetTotalDishRanking(count, top);
    EXPECT_EQ(count, 3);
}

TEST(Statistics, OrdersRaiseTodayAndAllTime) {
    GameHarness h;
    h.Frame();
    CGame& g = *h.game;
    g.CountOrder(CString("Soup"));
    g.CountOrder(CString("Tea"));
    g.CountOrder(CString("Tea"));
    // Tea came second but overtakes Soup with its second order. The period list stays empty
    // because only filing the day fills it.
    EXPECT_EQ(Entries(g.m_dishToday), (Ranking{{"Tea", 2}, {"Soup", 1}}));
    EXPECT_EQ(Entries(g.m_dishAllTime), (Ranking{{"Tea", 2}, {"Soup", 1}}));
    EXPECT_TRUE(Entries(g.m_dishPeriod).empty());
}

TEST(Statistics, EvaluationsAveragedAtTheNewDay) {
    GameHarness h;
    h.Frame();
    ProbeGame& g = *h.game;
    g.CountEvaluation(false, 70);
    g.CountEvaluation(false, 81);
    // An angry departure raises the number of evaluations but adds nothing to the sum, so it
    // counts as a zero. The flag picks the local figures when true and the outside ones when
    // false.
    g.CountAngryDeparture(false);
    g.CountAngryDeparture(true);
    EXPECT_EQ(g.Figure(FIG_OUTSIDE_EVAL_SUM), 151);
    EXPECT_EQ(g.Figure(FIG_OUTSIDE_EVAL_COUNT), 3);
    EXPECT_EQ(g.Figure(FIG_LOCAL_EVAL_SUM), 0);
    EXPECT_EQ(g.Figure(FIG_LOCAL_EVAL_COUNT), 1);
    g.m_weekday = 2;
    g.OnNewDay();
    // 151 / 3 is cut to 50. The local average is 0 / 1, the single angry departure.
    EXPECT_EQ(g.m_averageEvaluation[0], 50);
    EXPECT_EQ(g.m_averageEvaluation[1], 0);
    // After the holiday the averages are left as they were.
    g.m_holidayWeekday = 2;
    g.m_weekday = 3;
    // A value this far from 50 would move the average visibly if one were taken.
    g.CountEvaluation(false, 300);
    g.OnNewDay();
    EXPECT_EQ(g.m_averageEvaluation[0], 50);
}

TEST(Statistics, ClosedNewDayClearsTodayButNotThePeriod) {
    GameHarness h;
    h.Frame();
    ProbeGame& g = *h.game;
    g.m_guestsToday[4][12] = 3;
    g.Figure(FIG_SALES) = 900;
    g.m_costsToday = 300;
    g.m_dishToday = List({{"A", 1}});
    // The same three guests as already filed for the period; clearing today must not reach them.
    g.m_guestsPeriod[4][0] = 3;
    g.m_weekday = 2;
    g.OnNewDay();
    EXPECT_EQ(g.SumGuestsToday(), 0);
    EXPECT_EQ(g.Figure(FIG_SALES), 0);
    EXPECT_EQ(g.m_costsToday, 0);
    EXPECT_TRUE(Entries(g.m_dishToday).empty());
    EXPECT_EQ(g.m_guestsPeriod[4][0], 3);
    // Open at midnight, the closing clears the day instead.
    g.m_open = 1;
    g.Figure(FIG_SALES) = 900;
    g.OnNewDay();
    // The amount is set again after the first clearing, so finding it here shows that this call
    // left it alone.
    EXPECT_EQ(g.Figure(FIG_SALES), 900);
}

TEST(Statistics, MonthHistoryFilesEachPeriodUnderItsMonth) {
    GameHarness h;
    CGame& g = *h.game;
    // The arguments are month, sales, costs and guests. Months count from 1 and the array from 0,
    // so March is months[2].
    g.FileMonthHistory(3, 100, 40, 7);
    g.FileMonthHistory(3, 200, 50, 8); // a second period in March wins
    // Month 0 is ignored: the last month stays 3 and no entry takes the 999.
    g.FileMonthHistory(0, 999, 999, 999);
    EXPECT_EQ(g.m_historyThisYear.lastMonth, 3);
    EXPECT_EQ(g.m_historyThisYear.months[2].sales, 200);
    EXPECT_EQ(g.m_historyThisYear.months[2].costs, 50);
    EXPECT_EQ(g.m_historyThisYear.months[2].guests, 8);

    // December closes the year: the whole history, March included, becomes last year's and this
    // year's starts empty.
    g.FileMonthHistory(12, 300, 60, 9);
    EXPECT_EQ(g.m_historyLastYear.lastMonth, 12);
    EXPECT_EQ(g.m_historyLastYear.months[2].sales, 200);
    EXPECT_EQ(g.m_historyLastYear.months[11].sales, 300);
    EXPECT_EQ(g.m_historyThisYear.lastMonth, 0);
    EXPECT_EQ(g.m_historyThisYear.months[11].sales, 0);

    // A second December period keeps last year's history and updates its
    // December.
    g.FileMonthHistory(12, 400, 70, 10);
    EXPECT_EQ(g.m_historyLastYear.lastMonth, 12);
    EXPECT_EQ(g.m_historyLastYear.months[2].sales, 200);
    EXPECT_EQ(g.m_historyLastYear.months[11].sales, 400);
    EXPECT_EQ(g.m_historyLastYear.months[11].guests, 10);
    EXPECT_EQ(g.m_historyThisYear.lastMonth, 0);

    // January opens the new year's history and leaves last year's December at 400.
    g.FileMonthHistory(1, 500, 80, 11);
    EXPECT_EQ(g.m_historyThisYear.lastMonth, 1);
    EXPECT_EQ(g.m_historyLastYear.months[11].sales, 400);
}

TEST(Statistics, PeriodEndFilesTheMonthOfTheLastOpening) {
    GameHarness h;
    h.Frame();
    CGame& g = *h.game;
    g.Counter(PC_LAST_OPEN_MONTH) = 2;
    g.m_periodSales = 1000;
    g.m_periodPurchaseFigure = 300;
    g.m_totalCostsFigure = 200;
    // The two entries are the first and the last cell of the 17 by 7 table, so the sum of 11 needs
    // both ends to be covered.
    g.m_guestsPeriod[0][0] = 5;
    g.m_guestsPeriod[16][6] = 6;
    g.FilePeriodStatistics();
    EXPECT_EQ(g.m_historyThisYear.lastMonth, 2);
    EXPECT_EQ(g.m_historyThisYear.months[1].sales, 1000);
    // The costs filed are both figures together, 300 + 200.
    EXPECT_EQ(g.m_historyThisYear.months[1].costs, 500);
    EXPECT_EQ(g.m_historyThisYear.months[1].guests, 11);
    EXPECT_EQ(g.m_periodPurchaseFigure, 0);
}

// ---- Ratings ---------------------------------------------------------------

TEST(Ratings, ShopDirtCountsACrowdedFloorOnlyWhenEveryTableIsBusy) {
    struct Case {
        int floorDirt, notClean, tables, toilet, expect;
    };
    // The expected values are a fifth of the floor dirt, plus the toilet dirt, plus 50 when no
    // table is clean: 10 + 50 + 30 = 90, but 10 + 30 = 40 with one table clean. Without tables the
    // 50 is not added, and 99 / 5 is cut to 19.
    const Case cases[] = {
        {50, 4, 4, 30, 90}, {50, 3, 4, 30, 40}, {0, 0, 0, 0, 0}, {99, 0, 0, 0, 19}, {100, 2, 2, 100, 170}};
    for (const Case& c : cases)
        EXPECT_EQ(ShopDirt(c.floorDirt, c.notClean, c.tables, c.toilet), c.expect)
            << c.notClean << "/" << c.tables;
}

TEST(Ratings, WaiterCoolIsCutAfterEveryAddition) {
    EXPECT_EQ(AverageWaiterCool({10.6, 10.6}), 10);
    EXPECT_EQ(AverageWaiterCool({0.9, 0.9, 0.9}), 0);
    EXPECT_EQ(AverageWaiterCool({}), 0);
    // Cuts go towards zero: -3.5 becomes -3, then -6.5 becomes -6, and half of that is -3.
    EXPECT_EQ(AverageWaiterCool({-3.5, -3.5}), -3);
}

TEST(Ratings, ComfortStaysWithinZeroAndHundred) {
    // 50 less half the first value plus the other two: 50 - 5 + 20 + 5 = 70. The next two cases
    // come to 160 and -45 before they are limited.
    EXPECT_EQ(ComfortRating(10, 20, 5), 70);
    EXPECT_EQ(ComfortRating(0, 80, 30), 100);
    EXPECT_EQ(ComfortRating(170, -10, 0), 0);
    EXPECT_EQ(ComfortRating(11, 0, 0), 44); // 44.5 cut
}

TEST(Ratings, AnEmptyFloorRatesWithoutDividing) {
    RatingInputs in;
    in.uniformGrade[0] = 3;
    in.uniformGrade[1] = 4;
    in.uniformTrend[0] = 5;
    in.uniformTrend[1] = 6;
    in.exteriorWallGrade = 7;
    in.entranceGrade = 4;
    const Ratings r = ComputeRatings(in);
    // Without items, the uniforms' average (3 + 4) / 2, cut to 3, is still added to the wall's
    // share.
    EXPECT_EQ(r.grade, 7 / 6 + 3);
    EXPECT_EQ(r.cool, 5);
    EXPECT_EQ(r.site, 5); // (7 + 4) * 0.5 cut
    EXPECT_EQ(r.comfort, 50);
}

TEST(Ratings, GradeCountsOnlyTheFixturesPresent) {
    RatingInputs in;
    in.exteriorWallGrade = 2;
    in.interiorWallGrade = 2;
    in.floorGrade = 2;
    in.hasToilet = true;
    in.toiletGrade = 3;
    in.hasKitchen = true;
    in.kitchenGrade = 3;
    in.registerGrade = 50; // not there: adds nothing
    // Each item gives grade, comfort and cool in that order; their averages are 5, 61 / 3 cut to
    // 20, and 7 / 3 cut to 2.
    in.items = {{4, 10, 1}, {5, 20, 2}, {6, 31, 4}};
    in.siteCool[0] = 1;
    in.siteCool[1] = 2;
    in.siteCool[2] = 2;
    in.siteCool[3] = 2;
    in.waiterCool = {5.5, 5.5};
    in.shopDirt = 20;
    const Ratings r = ComputeRatings(in);
    // Walls, floor, toilet and kitchen sum to 12. The divisor stays six though only five are
    // present, so a missing fixture lowers the grade.
    EXPECT_EQ(r.grade, 5 + 12 / 6);
    EXPECT_EQ(r.cool, 2 + 1);
    // 40 is 50 less half the dirt of 20, 20 comes from the items and 5 from the waiters.
    EXPECT_EQ(r.comfort, 40 + 20 + 5);
    in.hasRegister = true;
    EXPECT_EQ(ComputeRatings(in).grade, 5 + 62 / 6);
}

TEST(Ratings, MinuteAveragesWithAndWithoutStaff) {
    GameHarness h;
    h.Frame();
    ProbeGame& g = *h.game;
    g.m_open = 1;
    g.Figure(FIG_WAITER_LOAD) = 55;
    g.UpdateAverages();
    // With no waiters the old 55 is replaced by 0 and not kept.
    EXPECT_EQ(g.Figure(FIG_WAITER_LOAD), 0);
    EXPECT_EQ(g.Counter(PC_MINUTES_OPEN), 1);

    g.staff.waiters = {{CString("A"), 10, 0.0}, {CString("B"), 15, 0.0}};
    g.staff.ordersWaiting = 150;
    g.fakeFloor = true;
    g.floor.tables = 4;
    g.floor.tablesNotClean = 4;
    g.Figure(FIG_BSCLEAN) = 50;
    g.Figure(FIG_TOILET_DIRT) = 30;
    g.UpdateAverages();
    // (10 + 15) / 2 is cut to 12.
    EXPECT_EQ(g.Figure(FIG_WAITER_LOAD), 12);
    EXPECT_EQ(g.Figure(FIG_KITCHEN_LOAD), 100);
    // 50 / 5 + 30, and 50 more because all four tables are busy. The comfort below uses this new
    // value: 50 - 45 = 5.
    EXPECT_EQ(g.Figure(FIG_CLEAN), 90);
    EXPECT_EQ(g.Figure(FIG_COMFORT), 5);
    // Closed, the shop dirt stays and the open minutes stop.
    g.m_open = 0;
    // Worked out anew, the dirt would now be 60, so the unchanged 90 shows that it was not.
    g.Figure(FIG_TOILET_DIRT) = 0;
    g.UpdateAverages();
    EXPECT_EQ(g.Figure(FIG_CLEAN), 90);
    EXPECT_EQ(g.Counter(PC_MINUTES_OPEN), 2);
}

TEST(Ratings, RecalcWritesTheFourRatings) {
    GameHarness h;
    ProbeGame& g = *h.game;
    g.m_uniforms[0].grade = 2;
    g.m_uniforms[1].grade = 4;
    g.m_uniforms[0].trend = 6;
    g.m_uniforms[1].trend = 9;
    g.Figure(FIG_CLEAN) = 40;
    g.staff.waiters = {{CString("A"), 0, 10.6}, {CString("B"), 0, 10.6}};
    g.RecalcRatings();
    EXPECT_EQ(g.Figure(FIG_GRADE), 3);
    EXPECT_EQ(g.Figure(FIG_COOL), 7);
    EXPECT_EQ(g.Figure(FIG_SITE_RATING), 0);
    // 50 less half the dirt of 40 is 30, and the two waiters at 10.6 average 10.
    EXPECT_EQ(g.Figure(FIG_COMFORT), 30 + 10);
}

TEST(Statistics, AverageDishPriceAndReservationTexts) {
    GameHarness h;
    CGame& g = *h.game;
    // An empty menu gives 0; with two dishes below, 351 / 2 is cut to 175.
    EXPECT_EQ(g.GetAverageDishPrice(), 0);
    DishRecord a;
    a.price = 100;
    DishRecord b;
    b.price = 251;
    g.m_menu = {a, b};
    EXPECT_EQ(g.GetAverageDishPrice(), 175);

    ArrivalRecord r1;
    // Times are hours times 100 plus minutes, so 905 must come out as 09:05 with its zeros filled
    // in.
    r1.time = 905;
    r1.persons = 4;
    ArrivalRecord r2;
    r2.time = 1830;
    r2.persons = 12;
    r2.done = 1;
    g.m_reservations = {r1, r2};
    // More is asked for than there is; the count comes back as 2, the number of texts filled in.
    int count = 5;
    std::vector<CString> times, persons;
    std::vector<int> done;
    g.GetReservationTexts(count, times, persons, done);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(times[0], CString("09:05"));
    EXPECT_EQ(persons[0], CString("4"));
    EXPECT_EQ(times[1], CString("18:30"));
    EXPECT_EQ(persons[1], CString("12"));
    EXPECT_EQ(done[1], 1);
}
