/*
 * Runs the month-end settlement, and beside it the toilet rota and the reset of the premises'
 * figures, on a game that a harness sets up afresh. A settlement test writes sales, costs, staff
 * or loan state straight into the game and calls EndMonth. It then compares the live figures, the
 * counters filed for the last period and the text of the report the harness caught. The inputs
 * must be in place before EndMonth, because that one call pays the costs, files the period and
 * clears it. The rota and reset tests look at flags, times and figures directly and need no
 * report.
 */
#include "tests/sim/ShopGameHarness.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The single period report shown so far.
CPeriodReportDialog OnlyReport(const ShopGameHarness& s) {
    const auto reports = s.Reports<CPeriodReportDialog>();
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and compiles only in
    // a void function. The test therefore runs on when the count is wrong, and the next line must
    // cope with an empty list, where back() would be undefined.
    EXPECT_EQ(reports.size(), 1u);
    return reports.empty() ? CPeriodReportDialog() : reports.back();
}

} // namespace

TEST(Settlement, SalesPayFivePercentEachForElectricityAndConsumables) {
    ShopGameHarness s;
    ShopGame& g = *s.game;
    g.Figure(FIG_FUNDS) = 500000;
    g.m_periodSales = 100000;
    g.m_periodPurchases = 30000;
    g.Counter(PC_LAST_OPEN_MONTH) = 3;

    g.EndMonth();

    // The total holds the two shares of 5,000 and leaves the purchases out. Those come off the
    // profit only: 100,000 - 10,000 - 30,000 = 60,000.
    EXPECT_EQ(g.m_totalCostsFigure, 10000);
    EXPECT_EQ(g.m_profit, 60000);
    // Half of the operating profit of 90,000, which is taken before purchases, and not half of the
    // 60,000 above.
    EXPECT_EQ(g.m_halfProfit, 45000);
    // Only the 10,000 of running costs leaves the funds here. Taking the purchases off as well
    // would give 460,000.
    EXPECT_EQ(g.Figure(FIG_FUNDS), 490000);
    EXPECT_EQ(g.m_periodPurchases, 0);

    const CPeriodReportDialog r = OnlyReport(s);
    EXPECT_EQ(r.m_month, CString("3"));
    EXPECT_EQ(r.m_sales, CString("100,000"));
    EXPECT_EQ(r.m_purchases, CString("30,000"));
    EXPECT_EQ(r.m_wages, CString("0"));
    EXPECT_EQ(r.m_rent, CString("0"));
    EXPECT_EQ(r.m_electricity, CString("5,000"));
    EXPECT_EQ(r.m_consumables, CString("5,000"));
    EXPECT_EQ(r.m_otherCosts, CString("0"));
    EXPECT_EQ(r.m_operatingProfit, CString("90,000"));
    EXPECT_EQ(r.m_profit, CString("60,000"));
    EXPECT_EQ(r.m_netProfit, CString("60,000"));
    EXPECT_EQ(r.m_funds, CString("490,000"));
    EXPECT_EQ(s.DialogTimes(), std::vector<int>{180000});
    EXPECT_EQ(s.EffectsLoaded(), std::vector<CString>{s.SoundPath("month.wav")});
    EXPECT_EQ(s.messages.Count(), 0u);
}

TEST(Settlement, EachRunningCostIsCutOnItsOwn) {
    // 4999.95 - 10000 cuts to -5000, and 4999.95 - 5000 to 0; cutting the
    // two shares first would give -2.
    ShopGameHarness s;
    ShopGame& g = *s.game;
    g.Figure(FIG_FUNDS) = 1000;
    // A negative rent pulls the running total below zero, where the place of the cut shows. With
    // an ordinary positive rent the steps would be much harder to tell apart.
    g.Figure(FIG_RENT) = -10000;
    g.m_periodSales = 99999;
    g.EndMonth();
    EXPECT_EQ(g.m_totalCostsFigure, 0);
    EXPECT_EQ(g.Figure(FIG_FUNDS), 1000);
    const CPeriodReportDialog r = OnlyReport(s);
    // The report cuts the share of 4999.95 for display by itself, so its lines need not add up to
    // the total of 0 checked above.
    EXPECT_EQ(r.m_electricity, CString("4,999"));
    EXPECT_EQ(r.m_rent, CString("-10,000"));
}

struct WageCase {
    const char* name;
    std::vector<std::pair<int, int>> waiters; // minutes, hourly pay
    std::vector<std::pair<int, int>> cooks;
    std::int32_t wages;
};

// Pay is minutes x (1/60) x hourly pay, with the fraction dropped before the next person is added.
// Three people with one minute at 59 earn about 0.98 each: added up first they would cost 2, cut
// one by one they cost 0.
TEST(Settlement, WagesAreCutAfterEachPerson) {
    const std::vector<WageCase> cases = {
        {"two waiters an hour and a half", {{90, 100}, {90, 100}}, {}, 300},
        {"a minute each at a low wage", {{1, 59}, {1, 59}}, {{1, 59}}, 0},
        {"cooks count after the waiters", {{60, 70}}, {{120, 80}, {30, 90}}, 70 + 160 + 45},
        // 31 x (1/60) x 60 falls just short of 31 in double.
        {"the sixtieth is taken first", {{31, 60}}, {}, 30},
    };
    for (const WageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, because EndMonth sets the minutes back to 0 and leaves its
        // counters and report behind.
        ShopGameHarness s;
        ShopGame& g = *s.game;
        for (const auto& [minutes, pay] : c.waiters)
            g.staff.waiters.push_back({CString("w"), 0, 0.0, 100, minutes, pay});
        for (const auto& [minutes, pay] : c.cooks)
            g.staff.cooks.push_back({CString("c"), minutes, pay});
        g.Figure(FIG_FUNDS) = 100000;

        g.EndMonth();

        EXPECT_EQ(g.Counter(PC_LAST_WAGES), c.wages);
        EXPECT_EQ(g.Figure(FIG_FUNDS), 100000 - c.wages);
        EXPECT_EQ(OnlyReport(s).m_wages, FormatMoney(c.wages));
        // Everybody starts the new period with no minutes.
        for (const auto& w : g.staff.waiters)
            EXPECT_EQ(w.minutesWorked, 0);
        for (const auto& k : g.staff.cooks)
            EXPECT_EQ(k.minutesWorked, 0);
    }
}

TEST(Settlement, OtherCostsAreTheLayersSecurityAndCleaning) {
    ShopGameHarness s;
    CShopSite site(s.h.settings); // no default magazine here: told and ignored
    // Every layer gets a large value first, so that a layer wrongly counted as a cost would throw
    // the sum off by 100,000.
    for (int k = 0; k < CShopSite::kLayerValues; ++k)
        site.m_layerValues[k] = 100000; // grades and cool are not costs
    // Only layers 12 to 15 enter the costs, here 1,000 + 2,000 + 3,000 + 4,000 = 10,000.
    site.m_layerValues[12] = 1000;
    site.m_layerValues[13] = 2000;
    site.m_layerValues[14] = 3000;
    site.m_layerValues[15] = 4000;
    ShopGame& g = *s.game;
    g.SetShopSite(&site);
    g.m_securityFlag[0] = 1;
    g.m_securityFlag[2] = 1;
    g.m_securityChoice[1] = 1; // chosen but not in force
    g.m_cleaningFeesDue = 7000;
    // This figure is replaced by the settled sum and not added to it. The funds below fall by
    // 32,000, not by 37,555.
    g.m_otherCostsFigure = 5555; // spent on the floor during the period
    g.Figure(FIG_FUNDS) = 100000;

    g.EndMonth();

    // Layers 10,000, then security options 0 and 2 at 5,000 + 10,000, then the cleaning fees due.
    // Option 1 is chosen without its flag and adds nothing.
    const std::int32_t other = 10000 + 15000 + 7000;
    EXPECT_EQ(g.Counter(PC_LAST_OTHER_COSTS), other);
    EXPECT_EQ(g.Counter(PC_LAST_OTHER_COSTS_FIGURE), other);
    EXPECT_EQ(g.m_cleaningFeesDue, 0);
    EXPECT_EQ(g.Figure(FIG_FUNDS), 100000 - other);
    const CPeriodReportDialog r = OnlyReport(s);
    EXPECT_EQ(r.m_otherCosts, CString("32,000"));
    EXPECT_EQ(r.m_otherExpenses, CString("32,000"));
    EXPECT_EQ(r.m_operatingProfit, CString("-32,000"));
}

TEST(Settlement, SecurityOptionsCostByTheirOwnFee) {
    const std::int32_t fees[4] = {5000, 5000, 10000, 15000};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ShopGameHarness s;
        // One flag in a game of its own, so the filed cost is that option's fee alone.
        s.game->m_securityFlag[k] = 1;
        s.game->EndMonth();
        EXPECT_EQ(s.game->Counter(PC_LAST_OTHER_COSTS), fees[k]);
    }
}

// The first three numbers go into the game. The repaid sum is the principal really taken this
// month, and the last three are what the loan holds afterwards.
struct LoanCase {
    const char* name;
    std::int32_t balance, principal, interest;
    std::int32_t repaid;
    std::int32_t balanceAfter, principalAfter, interestAfter;
};

// The repayment is the smaller of principal and balance. A remainder of 1 is dropped and closes
// the loan, which also clears the principal and interest for the months to come.
TEST(Settlement, LoanIsRepaidNeverBeyondItsBalance) {
    const std::vector<LoanCase> cases = {
        {"an ordinary instalment", 100000, 27777, 400, 27777, 72223, 27777, 400},
        // 36 instalments of 1,000,000 / 36 leave 28 for the last one.
        {"the last instalment pays what is left", 28, 27777, 400, 28, 0, 0, 0},
        {"one left after the repayment is written off", 27778, 27777, 400, 27777, 0, 0, 0},
        {"two left stay owed", 27779, 27777, 400, 27777, 2, 27777, 400},
        {"no loan", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const LoanCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShopGameHarness s;
        ShopGame& g = *s.game;
        g.m_loanBalance = c.balance;
        g.m_loanPrincipal = c.principal;
        g.m_loanInterest = c.interest;
        g.Figure(FIG_FUNDS) = 100000;

        g.EndMonth();

        // The interest is charged in full even in the month that closes the loan. With 28 left the
        // funds fall by 28 + 400 to 99,572, so the interest has to be taken before it is cleared.
        EXPECT_EQ(g.Figure(FIG_FUNDS), 100000 - c.repaid - c.interest);
        EXPECT_EQ(g.m_loanBalance, c.balanceAfter);
        EXPECT_EQ(g.m_loanPrincipal, c.principalAfter);
        EXPECT_EQ(g.m_loanInterest, c.interestAfter);
        EXPECT_EQ(g.Counter(PC_LAST_PRINCIPAL), c.repaid);
        EXPECT_EQ(g.Counter(PC_LAST_INTEREST), c.interest);
        const CPeriodReportDialog r = OnlyReport(s);
        EXPECT_EQ(r.m_loanRepayment, FormatMoney(c.repaid));
        EXPECT_EQ(r.m_loanInterest, FormatMoney(c.interest));
    }
}

TEST(Settlement, ThePeriodIsFiledAndANewOneBegins) {
    ShopGameHarness s;
    ShopGame& g = *s.game;
    g.Figure(FIG_FUNDS) = 200000;
    g.Figure(FIG_RENT) = 20000;
    g.Counter(PC_LAST_OPEN_MONTH) = 4;
    // The funds at the last closing. EndMonth has to move them to the "before" counter and into
    // the report before it files the new funds in their place.
    g.Counter(PC_LAST_FUNDS) = 150000;
    g.Counter(PC_MINUTES_OPEN) = 3000;
    g.m_periodSales = 80000;
    g.m_periodPurchases = 10000;
    g.m_income = 1500;
    g.m_loanInterest = 0;
    g.m_guestsPeriod[0][0] = 10;
    g.m_guestsPeriod[16][6] = 7;
    // Dish i is sold i + 1 times, so every count differs and the ranking has no ties: dish11 leads
    // with 12, dish0 ends with 1.
    for (int i = 0; i < 12; ++i)
        for (int n = 0; n <= i; ++n)
            g.m_dishPeriod.Increment(CString("dish" + std::to_string(i)));

    g.EndMonth();

    // Costs: rent 20000 + 4000 + 4000.
    const std::int32_t costs = 28000;
    const std::int32_t funds = 200000 - costs;
    // The income of 1,500 is reported and filed, but the settlement does not add it to the funds,
    // which end at 172,000.
    EXPECT_EQ(g.Figure(FIG_FUNDS), funds);
    const CPeriodReportDialog r = OnlyReport(s);
    EXPECT_EQ(r.m_income, CString("1,500"));
    EXPECT_EQ(r.m_previousFunds, CString("150,000"));
    EXPECT_EQ(r.m_funds, FormatMoney(funds));
    EXPECT_EQ(r.m_guests, CString("17"));
    // The report lists the ten best sellers, from dish11 with 12 down to dish2 with 3. The other
    // two stay out of these lines but are still kept in last period's counts.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(r.m_dishNames[i].str(), "dish" + std::to_string(11 - i));
        EXPECT_EQ(r.m_dishCounts[i].str(), std::to_string(12 - i));
    }

    const std::vector<std::pair<PeriodCounter, std::int32_t>> filed = {
        {PC_LAST_MONTH, 4},
        {PC_LAST_SALES, 80000},
        {PC_LAST_INCOME, 1500},
        {PC_LAST_PURCHASES, 10000},
        {PC_LAST_WAGES, 0},
        {PC_LAST_RENT, 20000},
        {PC_LAST_OTHER_COSTS, 0},
        {PC_LAST_OTHER_COSTS_FIGURE, 0},
        {PC_LAST_GUESTS, 17},
        {PC_LAST_PRINCIPAL, 0},
        {PC_LAST_FUNDS, funds},
        {PC_LAST_FUNDS_BEFORE, 150000},
        {PC_LAST_PROFIT, 80000 - costs - 10000},
        {PC_LAST_INTEREST, 0},
        {PC_MINUTES_OPEN, 0},
    };
    for (const auto& [counter, value] : filed) {
        SCOPED_TRACE(static_cast<int>(counter));
        EXPECT_EQ(g.Counter(counter), value);
    }
    EXPECT_EQ(g.m_income, 0);
    EXPECT_EQ(g.m_periodSales, 0);
    EXPECT_EQ(g.m_prevPeriodSales, 80000);
    EXPECT_EQ(g.m_guestsLastPeriod[16][6], 7);
    EXPECT_EQ(g.SumGuestsThisPeriod(), 0);
    EXPECT_EQ(g.m_dishPeriod.GetCount(), 0);
    EXPECT_EQ(g.m_dishLastPeriod.GetCount(), 12);
    EXPECT_EQ(g.m_historyThisYear.lastMonth, 4);
    // Months are stored from index 0, so April is entry 3. Its costs include the purchases: 10,000
    // + 28,000 = 38,000.
    EXPECT_EQ(g.m_historyThisYear.months[3], (MonthHistory::Entry{80000, 10000 + costs, 17}));
    // The rankings see the period before it is filed; the staff's minutes
    // go with the rest.
    EXPECT_EQ(g.steps, (std::vector<std::string>{"period", "rank", "promotion", "minutes"}));

    // The next period's report compares with this one's funds.
    g.EndMonth();
    EXPECT_EQ(s.Reports<CPeriodReportDialog>().back().m_previousFunds, FormatMoney(funds));
    EXPECT_EQ(g.Counter(PC_LAST_FUNDS_BEFORE), funds);
}

TEST(Settlement, ANewYearSetsTheInterestFromTheBalance) {
    ShopGameHarness s;
    ShopGame& g = *s.game;
    g.m_loanBalance = 24239;
    g.m_loanInterest = 7;
    g.OnNewYear();
    EXPECT_EQ(g.m_loanInterest, 100);
    // With nothing owed the new year leaves the interest as it was, so 100 stays and is not set to
    // 0.
    g.m_loanBalance = 0;
    g.OnNewYear();
    EXPECT_EQ(g.m_loanInterest, 100);
}

// Both numbers are hours x 100 + minutes, so a plain sum fails: 945 + 30 would be 975, not 1015.
// The result wraps at midnight, as 2330 plus one hour gives 30, and 1200 + 1200 gives 0, never
// 2400.
TEST(Settlement, TimesOfDayAddWithTheMinutesCarried) {
    struct Case {
        int from, span, expect;
    };
    for (const Case& c : {Case{2330, 100, 30}, Case{2350, 20, 10}, Case{945, 30, 1015}, Case{1000, 0, 1000},
                          Case{1200, 1200, 0}, Case{0, 2359, 2359}}) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(ShopGame::AddHhmm(c.from, c.span), c.expect);
    }
}

namespace {

// Pass -1 as next to leave every entry unflagged. The staff are A, B and C whatever the rota says,
// so a rota can name somebody who does not work here. The interval of 100 is one hour.
void SetUpRota(ShopGame& g, std::vector<const char*> names, int next) {
    g.m_rota.clear();
    for (std::size_t i = 0; i < names.size(); ++i)
        g.m_rota.push_back({CString(names[i]), static_cast<int>(i) == next ? 1 : 0});
    g.staff.waiters = {{CString("A")}, {CString("B")}, {CString("C")}};
    g.m_rotaInterval = 100;
    g.m_nextRotaTime = 1000;
    g.m_open = 1;
}

std::vector<int> NextFlags(const ShopGame& g) {
    std::vector<int> out;
    for (const RotaEntry& e : g.m_rota)
        out.push_back(e.next);
    return out;
}

} // namespace

TEST(ToiletRota, SendsEachWaiterInTurn) {
    ShopGameHarness s;
    ShopGame& g = *s.game;
    SetUpRota(g, {"A", "B", "C"}, 0);
    std::vector<int> times;
    for (int i = 0; i < 4; ++i) {
        g.RotateToiletCleaning();
        EXPECT_EQ(g.m_toiletCleaning, 1);
        // While this is set, a turn sends nobody and the flag stays where it is, so it must be
        // cleared before the next round.
        g.m_toiletCleaning = 0; // the waiter is done
        times.push_back(g.m_nextRotaTime);
    }
    EXPECT_EQ(g.sentToClean, (std::vector<CString>{CString("A"), CString("B"), CString("C"), CString("A")}));
    EXPECT_EQ(times, (std::vector<int>{1100, 1200, 1300, 1400}));
    // After A, B, C and A again, the flag has wrapped round once and rests on B.
    EXPECT_EQ(NextFlags(g), (std::vector<int>{0, 1, 0}));
}

// A busy toilet or a shut shop keeps the turn for the same waiter, while an unknown name loses it
// to the next entry. If no entry is flagged, this turn only flags the first one.
TEST(ToiletRota, ATurnThatSendsNobodyStillMovesTheTimeOn) {
    struct Case {
        const char* name;
        std::vector<const char*> rota;
        int next;
        int open;
        int cleaning;
        std::vector<int> flagsAfter;
        bool sent;
    };
    const std::vector<Case> cases = {
        {"somebody is cleaning already", {"A", "B"}, 0, 1, 1, {1, 0}, false},
        {"the shop is shut", {"A", "B"}, 0, 0, 0, {1, 0}, false},
        {"nobody is next: the first will be", {"A", "B"}, -1, 1, 0, {1, 0}, false},
        {"no waiter of that name", {"Zed", "A"}, 0, 1, 0, {0, 1}, false},
        {"a rota of one", {"B"}, 0, 1, 0, {1}, true},
        {"an empty rota", {}, -1, 1, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopGameHarness s;
        ShopGame& g = *s.game;
        SetUpRota(g, c.rota, c.next);
        g.m_open = c.open;
        g.m_toiletCleaning = c.cleaning;
        g.m_nextRotaTime = 2330;
        g.RotateToiletCleaning();
        EXPECT_EQ(NextFlags(g), c.flagsAfter);
        EXPECT_EQ(g.sentToClean.empty(), !c.sent);
        EXPECT_EQ(g.m_toiletCleaning, c.sent ? 1 : c.cleaning);
        // The same in every case, even with an empty rota: 2330 plus the interval of 100 passes
        // midnight and gives 30.
        EXPECT_EQ(g.m_nextRotaTime, 30);
    }
}

TEST(ShopConditions, ANewLayoutResetsTheFiguresOfThePremises) {
    ShopGameHarness s;
    ShopGame& g = *s.game;
    // A start value that is neither 0 nor 100 shows apart the figures that are cleared, set to 100
    // or left alone.
    for (std::size_t f = 0; f < FIG_COUNT; ++f)
        g.Figure(static_cast<GameFigure>(f)) = 7;
    CShopSite site(s.h.settings);
    // The reset reaches the game's figures through this pointer, so it is set before the call.
    site.m_game = &g;
    site.m_layerValues[3] = 9;

    site.ResetRunCounters();

    const std::vector<GameFigure> cleared = {FIG_TOILET_DIRT, FIG_RESERVED_7,   FIG_RESERVED_29, FIG_BSCLEAN,
                                             FIG_WAITER_LOAD, FIG_RIVAL,        FIG_SITE_RATING, FIG_COMFORT,
                                             FIG_GRADE,       FIG_KITCHEN_LOAD, FIG_CLEAN,       FIG_JRANK,
                                             FIG_JMAX};
    for (std::size_t f = 0; f < FIG_COUNT; ++f) {
        SCOPED_TRACE(f);
        const auto fig = static_cast<GameFigure>(f);
        const bool zero = std::find(cleared.begin(), cleared.end(), fig) != cleared.end();
        // Attraction starts again at 100, the listed figures at 0, and all others must still hold
        // their 7. A new figure that the reset should clear belongs in the list above.
        EXPECT_EQ(g.Figure(fig), fig == FIG_ATTRACTION ? 100 : (zero ? 0 : 7));
    }
    EXPECT_EQ(site.m_layerValues[3], 0);
}
