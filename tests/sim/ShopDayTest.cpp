/*
 * Runs business days of a ShopGame through OpenShop and CloseShop and checks the figures, reports,
 * messages and sounds they leave behind. Each test builds a ShopGameHarness whose game stands on
 * weekday 3 in March, sets funds, menu, guests or wear directly, makes the calls and reads the
 * results back from the game and the recording interface. The closing works from
 * m_lastOpenWeekday: the same weekday means before midnight, another one means the closing has to
 * clear the day itself. Tests that close without opening therefore set that field by hand.
 */
#include "fw/StringTable.h"
#include "tests/sim/ShopGameHarness.h"

#include <string>
#include <vector>

namespace {

// The stock starts at -1, so a stock of 0 after an opening shows that OpenShop wrote it and did
// not just pass the dish over.
DishRecord Dish(const char* name, std::int32_t costPrice, std::int32_t quantity, std::int32_t boost = 0) {
    DishRecord d;
    d.keyName = CString(name);
    d.displayName = CString(name);
    d.costPrice = costPrice;
    d.purchaseQuantity = quantity;
    d.boost = boost;
    d.stock = -1;
    return d;
}

// Builds the expected text from the string table, so a test names a message by its id and does not
// depend on the wording.
CString Note(unsigned id, const CString& arg = CString()) {
    return FormatMessage1(LoadStringId(id), arg);
}

CString PendingStatus() {
    int ms = 0;
    return GetStatusMessage(ms);
}

using Fixture = ShopGame::Fixture;

} // namespace

// The total is text with its thousands separated, as the status line shows it. Each cost must
// divide by 4, because the test splits it into a unit price for four portions.
struct RestockCase {
    const char* name;
    std::int32_t funds;
    std::vector<std::int32_t> costs; // per dish, 4 portions each
    std::vector<std::int32_t> stocks;
    std::int32_t fundsAfter;
    const char* total;
};

// A dish is held against the funds from before the shopping, not against what is left. With 1,000
// and three dishes of 400 each one passes, so 1,200 is spent and the funds end at -200. A dish of
// 1,200 gets stock 0 while the one after it is still bought, and a cost equal to the funds is
// bought too.
TEST(ShopDay, OpeningWeighsEachDishAgainstTheFundsBeforeShopping) {
    const std::vector<RestockCase> cases = {
        {"every dish fits the starting funds", 1000, {400, 400, 400}, {4, 4, 4}, -200, "1,200"},
        {"one dish too dear", 1000, {400, 1200, 400}, {4, 0, 4}, 200, "800"},
        {"exactly the funds", 400, {400}, {4}, 0, "400"},
        {"one short", 399, {400}, {0}, 399, "0"},
    };
    for (const RestockCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShopGameHarness s;
        ShopGame& g = *s.game;
        g.Figure(FIG_FUNDS) = c.funds;
        // Two different non-zero starts show that the opening adds to both totals: spending 1,200
        // gives 1,250 and 1,270.
        g.m_periodPurchases = 50;
        g.Counter(PC_TOTAL_PURCHASES) = 70;
        for (std::int32_t cost : c.costs)
            g.m_menu.push_back(Dish("dish", cost / 4, 4));

        g.OpenShop();

        std::vector<std::int32_t> stocks;
        for (const DishRecord& d : g.m_menu)
            stocks.push_back(d.stock);
        EXPECT_EQ(stocks, c.stocks);
        EXPECT_EQ(g.Figure(FIG_FUNDS), c.fundsAfter);
        const std::int32_t total = c.funds - c.fundsAfter;
        EXPECT_EQ(g.m_costsToday, total);
        EXPECT_EQ(g.m_periodPurchases, 50 + total);
        EXPECT_EQ(g.Counter(PC_TOTAL_PURCHASES), 70 + total);
        EXPECT_EQ(PendingStatus(), Note(529, CString(c.total)));
    }
}

TEST(ShopDay, OpeningCountsTheDayAndLowersEveryBoost) {
    ShopGameHarness s;
    ShopGame& g = *s.game;
    // One boost above zero and one at zero: 3 drops to 2, while 0 must not become -1.
    g.m_menu = {Dish("a", 10, 1, 3), Dish("b", 10, 1, 0)};
    g.m_renovated = 1;
    g.m_toiletCleaning = 1;
    g.Figure(FIG_DAYS_OPENED) = 4;

    g.OpenShop();

    EXPECT_EQ(g.m_menu[0].boost, 2);
    EXPECT_EQ(g.m_menu[1].boost, 0);
    EXPECT_EQ(g.Figure(FIG_DAYS_OPENED), 5);
    EXPECT_EQ(g.m_lastOpenWeekday, 3);
    EXPECT_EQ(g.Counter(PC_LAST_OPEN_MONTH), 3);
    EXPECT_EQ(g.m_renovated, 0);
    EXPECT_EQ(g.m_toiletCleaning, 0);
}

TEST(ShopDay, PurchaseFactorHoldsForTheOpeningOfItsLastDay) {
    ShopGameHarness s;
    ShopGame& g = *s.game;
    g.m_menu = {Dish("stew", 33, 3)};
    g.m_purchaseFactor = 1.5;
    // OnNewDay counts the days down, not the opening, so a factor with one day left still raises
    // this day's purchases.
    g.m_purchaseFactorDays = 1;

    g.OpenShop();
    EXPECT_EQ(g.m_costsToday, 148); // 33 x 3 x 1.5 = 148.5, cut

    g.OnNewDay();
    EXPECT_EQ(g.m_purchaseFactorDays, 0);
    g.m_weekday = 4;
    g.OpenShop();
    // The plain 33 x 3. It is not 148 + 99 = 247 either, so the first day's costs are no longer in
    // the figure.
    EXPECT_EQ(g.m_costsToday, 99);
}

TEST(ShopDay, OpeningReportShowsTheWeekdayNumberAndFiveReservations) {
    ShopGameHarness s;
    ShopGame& g = *s.game;
    g.m_menu = {Dish("a", 300, 4)};
    g.m_weather = 1;
    g.m_outdoorTemp = -3;
    // Times are hours and minutes in one number, so adding 100 moves one hour on, from 1805 to
    // 2305. Six are booked against the five rows checked below, which hold the first five.
    for (int i = 0; i < 6; ++i)
        g.m_reservations.push_back({1805 + i * 100, 2 + i, 0, 0});

    g.OpenShop();

    const auto reports = s.Reports<COpenShopDialog>();
    ASSERT_EQ(reports.size(), 1u);
    const COpenShopDialog& r = reports[0];
    EXPECT_EQ(r.m_month, CString("3"));
    // The 5th of March, a Wednesday: the day field reads the weekday.
    EXPECT_EQ(r.m_day, CString("3"));
    EXPECT_EQ(r.m_weekday, GetWeekdayName(3));
    EXPECT_EQ(r.m_weather, GetWeatherName(1));
    EXPECT_EQ(r.m_temperature, CString("-3"));
    EXPECT_EQ(r.m_purchases, CString("1,200"));
    const std::vector<std::string> times = {"18:05", "19:05", "20:05", "21:05", "22:05"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.m_reservationTimes[i].str(), times[i]);
        EXPECT_EQ(r.m_reservationPersons[i], CString(std::to_string(2 + i)));
    }
    EXPECT_EQ(s.DialogTimes(), std::vector<int>{30000});
    EXPECT_EQ(s.EffectsLoaded(), std::vector<CString>{s.SoundPath("open.wav")});
    EXPECT_EQ(s.messages.Count(), 0u);
}

TEST(ShopDay, OpeningReportWithoutReservationsLeavesTheRowsEmpty) {
    ShopGameHarness s;
    s.game->OpenShop();
    const auto reports = s.Reports<COpenShopDialog>();
    ASSERT_EQ(reports.size(), 1u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(reports[0].m_reservationTimes[i].IsEmpty());
        EXPECT_TRUE(reports[0].m_reservationPersons[i].IsEmpty());
    }
    EXPECT_EQ(reports[0].m_purchases, CString("0"));
}

TEST(ShopDay, ClosingBooksTheDayAndShowsTheDayReport) {
    ShopGameHarness s;
    ShopGame& g = *s.game;
    g.m_menu = {Dish("a", 300, 4)};
    g.Figure(FIG_FUNDS) = 10000;
    g.OpenShop(); // 1,200 of ingredients
    g.m_gameTime = CTime(2031, 3, 5, 12, 40, 0);
    g.CountSeatedParty(5, 3);
    g.m_gameTime = CTime(2031, 3, 5, 19, 10, 0);
    g.CountSeatedParty(0, 4);
    for (const char* dish : {"soup", "rice", "soup", "tea", "soup", "rice"})
        g.CountOrder(CString(dish));
    g.Figure(FIG_SALES) = 5600;
    g.m_periodSales = 100;
    g.m_guestsPeriod[5][2] = 99; // set again, not added to
    // The period starts with one tea, so tea ends at 2 and soup must still come first with its 3.
    // Rice ends at 2 as well, so the count at index 2 is the same whichever of the two stands
    // there.
    g.m_dishPeriod.Increment(CString("tea"));

    g.CloseShop();

    // Ingredients leave the funds at the opening and sales join them at the closing, which gives
    // 14,400.
    EXPECT_EQ(g.Figure(FIG_FUNDS), 10000 - 1200 + 5600);
    EXPECT_EQ(g.m_periodSales, 5700);
    EXPECT_EQ(g.Figure(FIG_PRESALES), 5600);
    EXPECT_EQ(g.m_guestsPeriod[5][2], 3);
    EXPECT_EQ(g.m_guestsPeriod[0][2], 4);
    NameCount top;
    ASSERT_EQ(g.m_dishPeriod.GetAt(0, top), 1);
    EXPECT_EQ(top.name, CString("soup"));
    NameCount tea;
    ASSERT_EQ(g.m_dishPeriod.GetAt(2, tea), 1);
    EXPECT_EQ(tea.count, 2);
    // Closed before midnight: the new day clears today, not the closing.
    EXPECT_EQ(g.Figure(FIG_SALES), 5600);
    EXPECT_EQ(g.SumGuestsToday(), 7);

    const auto reports = s.Reports<CDayReportDialog>();
    ASSERT_EQ(reports.size(), 1u);
    const CDayReportDialog& r = reports[0];
    EXPECT_EQ(r.m_guests, CString("7"));
    EXPECT_EQ(r.m_sales, CString("5,600"));
    EXPECT_EQ(r.m_purchases, CString("1,200"));
    EXPECT_EQ(r.m_grossProfit, CString("4,400"));
    EXPECT_EQ(r.m_average, CString("800"));
    const std::vector<std::string> names = {"soup", "rice", "tea", "", ""};
    const std::vector<std::string> counts = {"3", "2", "1", "", ""};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.m_dishNames[i].str(), names[i]);
        EXPECT_EQ(r.m_dishCounts[i].str(), counts[i]);
    }
    EXPECT_TRUE(r.m_notes.IsEmpty());
    EXPECT_EQ(s.DialogTimes(), (std::vector<int>{30000, 60000}));
    EXPECT_EQ(s.EffectsLoaded(), (std::vector<CString>{s.SoundPath("open.wav"), s.SoundPath("close.wav")}));
    EXPECT_TRUE(g.steps.empty());
    EXPECT_TRUE(s.h.ui.TimedMessages().empty());
}

TEST(ShopDay, DayWithoutGuestsAveragesZeroAndALossShowsNegative) {
    ShopGameHarness s;
    ShopGame& g = *s.game;
    g.m_lastOpenWeekday = 3;
    // Costs without sales give 0 - 2,500 as gross profit, and zero guests must give an average of
    // 0 instead of a division by zero.
    g.m_costsToday = 2500;
    g.CloseShop();
    const auto reports = s.Reports<CDayReportDialog>();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].m_guests, CString("0"));
    EXPECT_EQ(reports[0].m_average, CString("0"));
    EXPECT_EQ(reports[0].m_grossProfit, CString("-2,500"));
    EXPECT_TRUE(reports[0].m_dishNames[0].IsEmpty());
}

TEST(ShopDay, NotesNameTheDirtAndEachUnhappyWaiterOnALineOfItsOwn) {
    ShopGameHarness s;
    ShopGame& g = *s.game;
    g.m_lastOpenWeekday = 3;
    g.Figure(FIG_BSCLEAN) = 50;
    // The last figure decides: 20 and 0 are noted, 21 is not. Dirt is noted from 50 upward, as the
    // second game with 49 shows, and its line comes before the waiters', who follow in list order.
    g.staff.waiters = {{CString("Aki"), 0, 0.0, 20}, {CString("Bo"), 0, 0.0, 21}, {CString("Cy"), 0, 0.0, 0}};
    g.CloseShop();
    const auto reports = s.Reports<CDayReportDialog>();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].m_notes,
              Note(549) + "\n" + Note(556, CString("Aki")) + "\n" + Note(556, CString("Cy")) + "\n");

    ShopGameHarness clean;
    clean.game->m_lastOpenWeekday = 3;
    clean.game->Figure(FIG_BSCLEAN) = 49;
    clean.game->CloseShop();
    ASSERT_EQ(clean.Reports<CDayReportDialog>().size(), 1u);
    EXPECT_TRUE(clean.Reports<CDayReportDialog>()[0].m_notes.IsEmpty());
}

struct WearCase {
    const char* name;
    Fixture fixture;
    std::int32_t price;
    // Held against a limit that grows with the price. The cases fit one day per 10,000 for toilet
    // and register and one per 20,000 for the kitchen, with the warning at four fifths: 300,000
    // gives 24 and 30, or 12 and 15.
    std::int32_t days;
    int weekday; // the closing's weekday; the shop opened on weekday 3
    int closedBefore;
    unsigned note; // 0: none
    // Starts at 1 in the harness and falls to 0 as soon as the fixture warns, not only once it is
    // worn out.
    int inOrder;
    int closedAfter;
};

// A worn-out fixture sets the closed days to 2 on the opening weekday and to 1 once the weekday
// has moved on; a longer closure, such as 3, is kept. The price of 123,457 puts the warning at
// about 9.88 days, so 10 warns and 9 does not, whereas a limit cut to 9 would warn a day early.
TEST(ShopDay, FixturesWarnThenWearOutByTheirPrice) {
    const std::vector<WearCase> cases = {
        {"toilet fine", Fixture::Toilet, 300000, 23, 3, 0, 0, 1, 0},
        {"toilet warns", Fixture::Toilet, 300000, 24, 3, 0, 550, 0, 0},
        {"toilet still warns", Fixture::Toilet, 300000, 29, 3, 0, 550, 0, 0},
        {"toilet worn out", Fixture::Toilet, 300000, 30, 3, 0, 551, 0, 2},
        {"toilet worn out after midnight", Fixture::Toilet, 300000, 31, 4, 0, 551, 0, 1},
        {"already closed for longer", Fixture::Toilet, 300000, 30, 3, 3, 551, 0, 3},
        {"kitchen fine", Fixture::Kitchen, 300000, 11, 3, 0, 0, 1, 0},
        {"kitchen warns", Fixture::Kitchen, 300000, 12, 3, 0, 552, 0, 0},
        {"kitchen still warns", Fixture::Kitchen, 300000, 14, 3, 0, 552, 0, 0},
        {"kitchen worn out", Fixture::Kitchen, 300000, 15, 3, 0, 553, 0, 2},
        {"register warns", Fixture::Register, 300000, 24, 3, 0, 554, 0, 0},
        {"register worn out", Fixture::Register, 300000, 30, 3, 0, 555, 0, 2},
        // A boundary that an integer rewrite of the comparison would move.
        {"register of an odd price", Fixture::Register, 123457, 10, 3, 0, 554, 0, 0},
        {"register just short", Fixture::Register, 123457, 9, 3, 0, 0, 1, 0},
    };
    for (const WearCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShopGameHarness s;
        ShopGame& g = *s.game;
        g.m_lastOpenWeekday = 3;
        g.m_weekday = c.weekday;
        g.m_closedDays = c.closedBefore;
        g.Wear(c.fixture) = {true, c.price, c.days};
        g.CloseShop();
        const auto reports = s.Reports<CDayReportDialog>();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].m_notes, c.note ? Note(c.note) + "\n" : CString());
        EXPECT_EQ(g.InOrder(c.fixture), c.inOrder);
        EXPECT_EQ(g.m_closedDays, c.closedAfter);
    }
}

TEST(ShopDay, EveryWornFixtureIsNotedInOrderAndClosesOnlyTheNextDay) {
    ShopGameHarness s;
    ShopGame& g = *s.game;
    g.m_lastOpenWeekday = 3;
    g.Wear(Fixture::Toilet) = {true, 100000, 10};
    g.Wear(Fixture::Kitchen) = {true, 100000, 4};
    g.Wear(Fixture::Register) = {true, 100000, 10};
    g.CloseShop();
    const auto reports = s.Reports<CDayReportDialog>();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].m_notes, Note(551) + "\n" + Note(552) + "\n" + Note(555) + "\n");
    // Toilet and register are both worn out, yet their closures do not add up to 4. The kitchen,
    // on day 4 of 5, only warns.
    EXPECT_EQ(g.m_closedDays, 2);
}

TEST(ShopDay, ClosingAfterMidnightClearsTodayItself) {
    ShopGameHarness s;
    ShopGame& g = *s.game;
    g.m_lastOpenWeekday = 3;
    g.m_weekday = 4;
    g.m_gameTime = CTime(2031, 3, 6, 1, 0, 0);
    g.CountSeatedParty(2, 5);
    g.CountOrder(CString("soup"));
    g.Figure(FIG_SALES) = 900;
    g.m_costsToday = 300;

    // Guests, dishes and sales must be filed before today's figures are cleared, or the period and
    // the previous day's sales would receive zeros.
    g.CloseShop();

    // Filed under the day it opened, then cleared.
    EXPECT_EQ(g.m_guestsPeriod[2][2], 5);
    EXPECT_EQ(g.m_guestsPeriod[2][3], 0);
    EXPECT_EQ(g.Figure(FIG_PRESALES), 900);
    EXPECT_EQ(g.Figure(FIG_SALES), 0);
    EXPECT_EQ(g.m_costsToday, 0);
    EXPECT_EQ(g.SumGuestsToday(), 0);
    EXPECT_EQ(g.m_dishToday.GetCount(), 0);
    EXPECT_EQ(g.m_dishPeriod.GetCount(), 1);
    EXPECT_TRUE(g.steps.empty());
}

TEST(ShopDay, TheLastDayOfAPeriodClosedAfterMidnightEndsThePeriod) {
    struct Case {
        const char* name;
        int weekday;
        bool periodEnds;
    };
    for (const Case& c : {Case{"before midnight", 7, false}, Case{"after midnight", 1, true}}) {
        SCOPED_TRACE(c.name);
        ShopGameHarness s;
        ShopGame& g = *s.game;
        g.m_lastOpenWeekday = 7;
        g.m_weekday = c.weekday;
        g.Figure(FIG_SALES) = 4000;
        g.m_periodSales = 6000;

        // Closed on weekday 7, the period stays open with 6,000 + 4,000 = 10,000. Closed on
        // weekday 1, the same sum has to be reached first, then reported, moved to
        // m_prevPeriodSales and reset to 0.
        g.CloseShop();

        EXPECT_EQ(g.steps.empty(), !c.periodEnds);
        if (c.periodEnds) {
            // The day counts into the period it belongs to.
            const auto periods = s.Reports<CPeriodReportDialog>();
            ASSERT_EQ(periods.size(), 1u);
            EXPECT_EQ(periods[0].m_sales, CString("10,000"));
            EXPECT_EQ(g.m_periodSales, 0);
            EXPECT_EQ(g.m_prevPeriodSales, 10000);
            EXPECT_EQ(s.DialogTimes(), (std::vector<int>{60000, 180000}));
        } else {
            EXPECT_EQ(g.m_periodSales, 10000);
        }
    }
}

TEST(ShopDay, EmptyFundsAtClosingAreToldOnce) {
    struct Case {
        std::int32_t fundsAfter;
        bool told;
    };
    for (const Case& c : {Case{1, false}, Case{0, true}, Case{-5000, true}}) {
        SCOPED_TRACE(c.fundsAfter);
        ShopGameHarness s;
        ShopGame& g = *s.game;
        g.m_lastOpenWeekday = 3;
        // The sales of 250 bring the funds to fundsAfter, so the check has to follow their
        // booking: the first case starts at -249, ends at 1 and gets no notice. Exactly 0 counts
        // as empty.
        g.Figure(FIG_FUNDS) = c.fundsAfter - 250;
        g.Figure(FIG_SALES) = 250;
        g.CloseShop();
        const auto notices = s.h.ui.TimedMessages();
        ASSERT_EQ(notices.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(notices[0].text, Note(530));
            EXPECT_EQ(notices[0].icon, MB_ICONEXCLAMATION);
            EXPECT_EQ(notices[0].milliseconds, 5000);
        }
    }
}

TEST(ShopDay, ARenovationClosesTheNextDay) {
    struct Case {
        int weekday;
        int closedBefore;
        int closedAfter;
    };
    // The same rule as for a worn-out fixture: 2 on the opening weekday, 1 after midnight, and the
    // 4 already set is not shortened.
    for (const Case& c : {Case{3, 0, 2}, Case{4, 0, 1}, Case{3, 4, 4}}) {
        SCOPED_TRACE(c.weekday * 10 + c.closedBefore);
        ShopGameHarness s;
        ShopGame& g = *s.game;
        g.m_lastOpenWeekday = 3;
        g.m_weekday = c.weekday;
        g.m_closedDays = c.closedBefore;
        g.m_renovated = 1;
        g.CloseShop();
        EXPECT_EQ(g.m_closedDays, c.closedAfter);
        EXPECT_EQ(g.m_renovated, 0);
    }
}

TEST(ShopDay, AMissingSoundIsToldAndTheReportStillShows) {
    ShopGameHarness s;
    // The file goes after the game has opened its sound, so it is the closing's own search that
    // fails.
    s.RemoveSound("close.wav");
    s.game->m_lastOpenWeekday = 3;
    s.game->CloseShop();
    ASSERT_EQ(s.messages.Count(), 1u);
    EXPECT_EQ(s.messages.Requests()[0].text, Note(541, CString("close.wav")).str());
    EXPECT_EQ(s.Reports<CDayReportDialog>().size(), 1u);
    EXPECT_TRUE(s.EffectsLoaded().empty());
}
