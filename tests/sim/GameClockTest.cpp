/*
 * Drives the game clock one frame at a time and compares the clock, the daily figures, the
 * recorded hook calls and the messages shown. A test usually runs one frame to start the game,
 * since that frame sets the date and the first weather, then puts the clock just before the moment
 * of interest and runs on. A frame returns 1 when the clock moved and 0 when it was held. A closed
 * shop goes to the next full minute per step and an open one ten seconds, so the starting second
 * decides which frame crosses a minute, an hour or midnight.
 */
#include "tests/sim/GameHarness.h"

#include "fw/MessageService.h"
#include "fw/StringTable.h"

namespace {

// Puts a started game at a given moment, shop shut.
void SetTime(CGame& g, int year, int month, int day, int h, int m, int s) {
    // Writes the clock alone. Weekday, day number and the open flags keep their values, so a test
    // that depends on them has to set them too.
    g.m_gameTime = CTime(year, month, day, h, m, s);
}

} // namespace

TEST(GameClock, FirstCallStartsOnMondayJanuaryFirstAtSix) {
    GameHarness h;
    // The expected values are drawn first with the same seed and in the same order as the game
    // does it: weather, then temperature. A further draw in between, or a changed order, would
    // break the comparison.
    SeedRandomWith(77);
    const int weather = Random(300) / 100;
    const int temp = h.global.temp[0] + Random(11) - 5;

    SeedRandomWith(77);
    EXPECT_EQ(h.Frame(), 1);
    const CGame& g = *h.game;
    EXPECT_EQ(g.m_gameTime.GetYear(), 2031);
    EXPECT_EQ(g.m_gameTime.GetMonth(), 1);
    EXPECT_EQ(g.m_gameTime.GetDay(), 1);
    // The time of day is a decimal hhmmss number, so six o'clock is 60000.
    EXPECT_EQ(g.TimeOfDay(), 60000);
    EXPECT_EQ(g.m_years, 1);
    EXPECT_EQ(g.m_weekday, 1);
    EXPECT_EQ(g.m_dayNumber, 1);
    EXPECT_EQ(g.m_lastTick, h.ms);
    EXPECT_EQ(g.m_weather, weather);
    EXPECT_EQ(g.m_outdoorTemp, temp);
    EXPECT_EQ(g.m_roomTemp, temp);
    // Only the hour slot is chosen; no events, no opening, no month.
    ASSERT_EQ(h.game->calls.size(), 1u);
    EXPECT_EQ(h.game->calls[0].what, "hourslot");
}

// The step rounds up to the minute rather than adding one: 06:00:20 becomes 06:01:00, not
// 06:01:20.
TEST(GameClock, ClosedShopStepsToTheNextFullMinuteEveryFrame) {
    GameHarness h;
    h.Frame();
    SetTime(*h.game, 2031, 1, 1, 6, 0, 20);
    EXPECT_EQ(h.Frame(), 1);
    EXPECT_EQ(h.game->TimeOfDay(), 60100);
    EXPECT_EQ(h.Frame(), 1);
    EXPECT_EQ(h.game->TimeOfDay(), 60200);
}

// A date one minute before midnight, the length of a month from the settings, and what midnight is
// expected to make of them.
struct CalendarCase {
    int daysPerMonth;
    int month, day; // at 23:59:00
    int expectYear, expectMonth, expectDay;
    int monthHooks, yearHooks;
};

class GameCalendar : public testing::TestWithParam<CalendarCase> {};

TEST_P(GameCalendar, MidnightTurnsTheDayAndMonth) {
    const CalendarCase c = GetParam();
    GameHarness h("[time]\ndate=" + std::to_string(c.daysPerMonth) + "\n");
    h.Frame();
    CGame& g = *h.game;
    SetTime(g, 2031, c.month, c.day, 23, 59, 0);
    // Weekday 7 turns to 1 at midnight, which also closes the period, so every case has exactly
    // one "period" call whatever its date.
    g.m_weekday = 7;
    g.m_dayNumber = 40;
    g.m_loanBalance = 1200000;
    // The first frame has already recorded calls; without clearing them, the counts and the check
    // of the first call would be wrong.
    h.game->calls.clear();

    EXPECT_EQ(h.Frame(), 1);
    EXPECT_EQ(g.m_gameTime.GetYear(), c.expectYear);
    EXPECT_EQ(g.m_gameTime.GetMonth(), c.expectMonth);
    EXPECT_EQ(g.m_gameTime.GetDay(), c.expectDay);
    EXPECT_EQ(g.TimeOfDay(), 0);
    EXPECT_EQ(g.m_dayNumber, 41);
    EXPECT_EQ(g.m_weekday, 1);
    EXPECT_EQ(h.game->Count("month"), c.monthHooks);
    EXPECT_EQ(h.game->Count("year"), c.yearHooks);
    EXPECT_EQ(g.m_years, 1 + c.yearHooks);
    // January's interest is a 240th of the balance.
    EXPECT_EQ(g.m_loanInterest, c.yearHooks ? 5000 : 0);
    // The period closes with the weekday's turn to 1, before the month.
    ASSERT_EQ(h.game->Count("period"), 1);
    if (c.monthHooks) {
        EXPECT_EQ(h.game->calls.front().what, "period");
        // The month step still sees the day before.
        EXPECT_EQ(h.game->Calls("month")[0].month, c.month);
    }
}

// With 10 days a month, 10 January is followed by 1 February, while 5 January simply becomes the
// 6th. Length 30 cuts off 31 January. In the cases where the setting equals the real length, the
// calendar turns by itself, and the month step must still run once, not twice or never.
INSTANTIATE_TEST_SUITE_P(
    Months, GameCalendar,
    testing::Values(CalendarCase{10, 1, 10, 2031, 2, 1, 1, 0}, CalendarCase{10, 12, 10, 2032, 1, 1, 1, 1},
                    CalendarCase{10, 1, 5, 2031, 1, 6, 0, 0},
                    // Months no longer than "date" turn on their own.
                    CalendarCase{31, 1, 31, 2031, 2, 1, 1, 0}, CalendarCase{28, 2, 28, 2031, 3, 1, 1, 0},
                    CalendarCase{30, 4, 30, 2031, 5, 1, 1, 0}, CalendarCase{30, 1, 30, 2031, 2, 1, 1, 0},
                    CalendarCase{31, 12, 31, 2032, 1, 1, 1, 1}, CalendarCase{28, 12, 28, 2032, 1, 1, 1, 1}));

class GameYear : public testing::TestWithParam<int> {};

// Runs a whole year for month lengths below, within and above those of the calendar. A length of
// 40 is never reached, so there the calendar alone turns the months.
TEST_P(GameYear, EveryCalendarMonthRunsItsStepOnce) {
    GameHarness h("[time]\ndate=" + std::to_string(GetParam()) + "\n");
    h.Frame();
    CGame& g = *h.game;
    // Shut all year, so the clock runs minute by minute.
    g.m_closedDays = 1000000;
    SetTime(g, 2031, 1, 1, 0, 0, 0);
    h.game->calls.clear();
    // One frame a day: each day is put at its last minute.
    for (int guard = 0; g.m_years < 2 && guard < 1000; ++guard) {
        SetTime(g, g.m_gameTime.GetYear(), g.m_gameTime.GetMonth(), g.m_gameTime.GetDay(), 23, 59, 0);
        h.Frame();
    }
    const std::vector<HookCall> months = h.game->Calls("month");
    ASSERT_EQ(months.size(), 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(months[static_cast<std::size_t>(i)].month, i + 1) << "the step before the turn";
    EXPECT_EQ(h.game->Count("year"), 1);
    EXPECT_EQ(g.m_gameTime.GetYear(), 2032);
    EXPECT_EQ(g.m_gameTime.GetMonth(), 1);
    EXPECT_EQ(g.m_gameTime.GetDay(), 1);
}

INSTANTIATE_TEST_SUITE_P(DaysPerMonth, GameYear, testing::Values(10, 28, 29, 30, 31, 40));

// March has ten days with these settings, so the 10th is its last. The day's temperature is drawn
// before the month turns and therefore uses entry 2, March, counted from 0, although the date
// already says April afterwards.
TEST(GameClock, NewDayTakesThePreviousMonthsTemperatureOnTheFirst) {
    GameHarness h;
    h.Frame();
    CGame& g = *h.game;
    g.m_acOffset = 3;
    SetTime(g, 2031, 3, 10, 23, 59, 0);
    SeedRandomWith(5);
    h.Frame();
    EXPECT_EQ(g.m_gameTime.GetMonth(), 4);
    const int spread = g.m_outdoorTemp - h.global.temp[2];
    EXPECT_GE(spread, -5);
    EXPECT_LE(spread, 5);
    // The air conditioning offset is added to the new outdoor temperature, not to the old room
    // temperature.
    EXPECT_EQ(g.m_roomTemp, g.m_outdoorTemp + 3);
}

// The starting values are so near their limits that one night reaches them: the impacts must stop
// at 0 and the floor dirt at 100, not at 101.
TEST(GameClock, NewDayDecaysTheFigures) {
    GameHarness h;
    h.Frame();
    CGame& g = *h.game;
    g.Figure(FIG_TVIMPACT) = 3;
    g.Figure(FIG_MAGIMPACT) = 1;
    g.Figure(FIG_ATTRACTION) = 2;
    g.Figure(FIG_BSCLEAN) = 99;
    g.m_steal = 4;
    g.m_rsteal = 2;
    g.m_closedDays = 2;
    g.m_purchaseFactorDays = 1;
    SetTime(g, 2031, 1, 1, 23, 59, 0);
    h.Frame();
    EXPECT_EQ(g.Figure(FIG_TVIMPACT), 0);
    EXPECT_EQ(g.Figure(FIG_MAGIMPACT), 0);
    EXPECT_EQ(g.Figure(FIG_ATTRACTION), 0);
    EXPECT_EQ(g.Figure(FIG_BSCLEAN), 100);
    // The day's count is moved to the previous day's before it is cleared; the other way round
    // would lose it.
    EXPECT_EQ(g.m_presteal, 4);
    EXPECT_EQ(g.m_steal, 0);
    EXPECT_EQ(g.m_rsteal, 0);
    EXPECT_EQ(g.m_closedDays, 1);
    EXPECT_EQ(g.m_purchaseFactorDays, 0);
}

// Goes through three midnights. The first starts the ordered cleaning and books the fee, the
// second cleans and the third finds no days left. By then the day number is 4, so the end day is
// 3.
TEST(GameClock, CleaningContractStartsChargesAndEnds) {
    GameHarness h;
    h.Frame();
    CGame& g = *h.game;
    g.m_cleaningOrdered = 1;
    g.m_cleaningFee = 20000;
    g.m_cleaningDaysLeft = 2;
    SetTime(g, 2031, 1, 1, 23, 59, 0);
    h.Frame();
    EXPECT_EQ(g.m_cleaningActive, 1);
    EXPECT_EQ(g.m_cleaningFeesDue, 20000);
    // The new day itself raised the floor dirt by 2 before the cleaning.
    g.Figure(FIG_BSCLEAN) = 48;
    // The dirt first goes from 48 to 50 and then down by 20. Cleaning before the daily rise would
    // end at the same 30 here, but not when the dirt stands near its upper limit.
    SetTime(g, 2031, 1, 2, 23, 59, 0);
    h.Frame();
    EXPECT_EQ(g.Figure(FIG_BSCLEAN), 30); // 50 - 20
    EXPECT_EQ(g.m_cleaningActive, 1);
    SetTime(g, 2031, 1, 3, 23, 59, 0);
    h.Frame();
    EXPECT_EQ(g.m_cleaningActive, 0);
    EXPECT_EQ(g.m_cleaningEndDay, g.m_dayNumber - 1);
}

// An entry gives start, end and the real milliseconds per clock step.
TEST(GameClock, PaceEntryHoldsTheOpenClockInsideItsWindowOnly) {
    GameHarness h("[time]\ntime1=110000 120000 500\n");
    h.Frame();
    CGame& g = *h.game;
    g.m_open = 1;
    g.m_accepting = 1;
    SetTime(g, 2031, 1, 1, 11, 30, 0);
    // Starts the wait at this very frame; an older tick would let the first step come too early.
    g.m_lastTick = h.ms;
    // 500 ms at 30 ms a frame: the step comes on the 17th frame (510 ms).
    for (int round = 0; round < 3; ++round) {
        const int before = g.TimeOfDay();
        for (int i = 1; i < 17; ++i)
            EXPECT_EQ(h.Frame(), 0) << "frame " << i;
        EXPECT_EQ(h.Frame(), 1);
        EXPECT_EQ(g.TimeOfDay(), before + 10);
    }
    // A held frame still clears the holiday flag.
    g.m_holidayToday = 1;
    EXPECT_EQ(h.Frame(), 0);
    EXPECT_EQ(g.m_holidayToday, 0);
    // Outside every entry an open clock steps each frame by ten seconds.
    SetTime(g, 2031, 1, 1, 12, 0, 10);
    EXPECT_EQ(h.Frame(), 1);
    EXPECT_EQ(g.TimeOfDay(), 120020);
    EXPECT_EQ(h.Frame(), 1);
    EXPECT_EQ(g.TimeOfDay(), 120030);
}

// Runs from Monday 06:00 to the following Monday's midnight without touching the clock, so
// opening, closing, holiday and period end have to come from the normal steps.
TEST(GameClock, SevenDayPeriodOpensAndClosesAtTheSetHours) {
    GameHarness h;
    CGame& g = *h.game;
    // Set before the first frame so that it holds from the start of the week.
    g.m_holidayWeekday = 3;
    h.Frame();
    bool holidaySeen = false;
    bool acceptedAt210050 = false;
    bool closedAt210100 = false;
    int frames = 0;
    while (g.m_dayNumber < 8) {
        h.Frame();
        ++frames;
        const int t = g.TimeOfDay();
        if (g.m_weekday == 3 && t == 120000)
            holidaySeen = g.m_holidayToday == 1 && g.m_accepting == 0 && g.m_open == 0;
        // Closing comes with the step to 21:01:00. At 21:00:50 the shop must still accept guests.
        if (g.m_weekday == 2 && t == 210050)
            acceptedAt210050 = g.m_accepting == 1 && g.m_open == 1;
        if (g.m_weekday == 2 && t == 210100)
            closedAt210100 = g.m_accepting == 0 && g.m_open == 0;
    }
    EXPECT_TRUE(holidaySeen);
    EXPECT_TRUE(acceptedAt210050);
    EXPECT_TRUE(closedAt210100);
    // Monday to Sunday but the Wednesday holiday.
    const std::vector<HookCall> opens = h.game->Calls("open");
    const std::vector<HookCall> closes = h.game->Calls("close");
    // Asserted rather than expected, because the loop below indexes six entries in both lists.
    ASSERT_EQ(opens.size(), 6u);
    ASSERT_EQ(closes.size(), 6u);
    const int weekdays[6] = {1, 2, 4, 5, 6, 7};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(opens[i].hhmmss, 110000);
        EXPECT_EQ(opens[i].weekday, weekdays[i]);
        EXPECT_EQ(closes[i].hhmmss, 210100);
        EXPECT_EQ(closes[i].weekday, weekdays[i]);
    }
    // One period end, at the turn from Sunday to Monday.
    const std::vector<HookCall> periods = h.game->Calls("period");
    ASSERT_EQ(periods.size(), 1u);
    // The period call already sees the new weekday 1 and day number 8, unlike the month call,
    // which still sees the old month.
    EXPECT_EQ(periods[0].weekday, 1);
    EXPECT_EQ(periods[0].dayNumber, 8);
    EXPECT_EQ(g.m_gameTime.GetDay(), 8);
    EXPECT_EQ(g.m_gameTime.GetMonth(), 1);
    // The hour slot at the start and at every full hour after 06:00 on day 1.
    EXPECT_EQ(h.game->Count("hourslot"), 1 + 17 + 6 * 24 + 1);
    // Nights minute by minute, open hours ten seconds a frame.
    EXPECT_GT(frames, 6 * 3600);
    EXPECT_LT(frames, 40000);
}

// Accepting guests and being open are two flags. Both must be up after the one step from 10:59 to
// 11:00; a frame between them would show a shop that accepts guests while it is shut.
TEST(GameClock, OpeningRaisesTheOpenFlagInTheSameStep) {
    GameHarness h;
    h.Frame();
    CGame& g = *h.game;
    SetTime(g, 2031, 1, 1, 10, 59, 0);
    h.Frame();
    EXPECT_EQ(g.TimeOfDay(), 110000);
    EXPECT_EQ(g.m_accepting, 1);
    EXPECT_EQ(g.m_open, 1);
    EXPECT_EQ(h.game->Count("open"), 1);
}

TEST(GameClock, ClosedDaysAndCleaningKeepTheShopShut) {
    for (int variant = 0; variant < 2; ++variant) {
        GameHarness h;
        h.Frame();
        CGame& g = *h.game;
        if (variant == 0)
            g.m_closedDays = 5;
        else
            g.m_cleaningActive = 1, g.m_cleaningDaysLeft = 5;
        // Three in the afternoon is well past the opening hour of 11:00, so the shop has had its
        // chance to open.
        h.RunUntil(1, 150000);
        EXPECT_EQ(g.m_accepting, 0);
        EXPECT_EQ(h.game->Count("open"), 0);
    }
}

// In the evening, the night and the early morning the picture depends on whether guests are
// accepted: weather 0 gives 52 if so and 53 if not, at 20 as at 5 and 23. Weather values outside
// the normal range still give a picture: 9 looks like 4, and -1 must not lead to a negative or
// foreign number.
TEST(GameClock, WindowViewPictureByWeatherAndHour) {
    struct Case {
        int weather, hour;
        bool accepting;
        int pattern;
    };
    const Case cases[] = {{1, 10, true, 61}, {0, 20, true, 52}, {0, 20, false, 53}, {2, 18, false, 57},
                          {4, 7, false, 72}, {3, 16, true, 68}, {0, 5, true, 52},   {0, 23, false, 53},
                          {9, 7, false, 72}, {-1, 9, false, 73}};
    for (const Case& c : cases)
        EXPECT_EQ(CGame::WindowViewPattern(c.weather, c.hour, c.accepting), c.pattern)
            << c.weather << " " << c.hour << " " << c.accepting;
}

// ---- Warnings -----------------------------------------------------------

namespace {

// An open shop at 12:00:50; the next frame runs the minute.
void OpenAtNoon(GameHarness& h) {
    h.Frame();
    CGame& g = *h.game;
    SetTime(g, 2031, 1, 1, 12, 0, 50);
    g.m_open = 1;
    g.m_accepting = 1;
    // With the last step this far back, no pace entry can hold the next frame.
    g.m_lastTick = 0;
    // 24 degrees is between the limits, so a test gets no temperature warning unless it asks for
    // one.
    g.m_roomTemp = 24;
    h.ui.Clear();
    h.statusLine.clear();
}

} // namespace

// Below 19 degrees gives text 544 and above 29 text 545. When the air conditioning is missing or
// its status is not 0, the offset is taken off the room temperature first: 24 - 5 = 19 is quiet,
// 24 - 6 = 18 is too cold and 24 + 6 = 30 too warm.
TEST(GameWarnings, TemperatureByRoomAndAirConditioning) {
    struct Case {
        int ac, acStatus, acOffset, room;
        unsigned id; // 0: none
    };
    const Case cases[] = {
        {1, 0, 0, 18, 544},
        {1, 0, 0, 30, 545},
        {1, 0, 0, 19, 0},
        {1, 0, 0, 29, 0},
        // Without working air conditioning the offset counts.
        {0, 0, 5, 24, 0},
        {0, 0, 6, 24, 544},
        {1, 1, -6, 24, 545},
    };
    for (const Case& c : cases) {
        // Each case needs a new game, since a warning already given would keep the next one quiet
        // for its interval.
        GameHarness h;
        OpenAtNoon(h);
        CGame& g = *h.game;
        g.m_ac = c.ac;
        g.m_acStatus = c.acStatus;
        g.m_acOffset = c.acOffset;
        g.m_roomTemp = c.room;
        h.Frame();
        const auto status = h.statusLine;
        if (c.id == 0) {
            EXPECT_TRUE(status.empty()) << c.room;
        } else {
            ASSERT_EQ(status.size(), 1u) << c.room;
            EXPECT_EQ(status[0].text, LoadStringId(c.id)) << c.room;
            EXPECT_EQ(status[0].milliseconds, 2000);
        }
    }
}

TEST(GameWarnings, EachWarningWaitsItsIntervalOfRealTime) {
    // How to bring about one warning, its text and display time, and the real milliseconds before
    // it may come again. The argument fills the text's placeholder and is empty where there is
    // none.
    struct Case {
        const char* name;
        std::function<void(ProbeGame&)> arrange;
        unsigned id;
        int shownMs;
        std::int64_t interval;
        CString arg;
    };
    const std::vector<Case> cases = {
        {"temperature", [](ProbeGame& g) { g.m_roomTemp = 30; }, 545, 2000, 600000, CString()},
        {"toilet", [](ProbeGame& g) { g.Figure(FIG_TOILET_DIRT) = 80; }, 546, 5000, 900000, CString()},
        {"kitchen", [](ProbeGame& g) { g.staff.ordersWaiting = 20; }, 547, 5000, 600000, CString()},
        {"waiter",
         [](ProbeGame& g) {
             g.staff.waiters = {
                 {CString("Aki"), 10, 0.0}, {CString("Bo"), 20, 0.0}, {CString("Cy"), 30, 0.0}};
         },
         548, 5000, 600000, CString("Bo")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        OpenAtNoon(h);
        c.arrange(*h.game);
        h.Frame();
        auto status = h.statusLine;
        ASSERT_EQ(status.size(), 1u);
        EXPECT_EQ(status[0].text, FormatMessage1(LoadStringId(c.id), c.arg));
        EXPECT_EQ(status[0].milliseconds, c.shownMs);

        // Minutes within the interval stay quiet, up to 1 ms before it.
        h.statusLine.clear();
        // The interval counts from the frame that gave the warning, not from the start of the
        // game.
        const std::int64_t first = h.ms;
        // A frame adds its own length to the real time, so that much is taken off first and the
        // frame runs exactly at the wanted moment. The game clock is put back to 12:00:50 each
        // time because warnings are looked at when a minute is completed.
        auto minuteAt = [&](std::int64_t at) {
            h.ms = at - GameHarness::kFrameMs;
            h.game->m_gameTime = CTime(2031, 1, 1, 12, 0, 50);
            h.Frame();
        };
        for (std::int64_t at = first + 60000; at < first + c.interval; at += 60000) {
            minuteAt(at);
            ASSERT_TRUE(h.statusLine.empty()) << "after " << (at - first) << " ms";
        }
        // One millisecond early is still quiet, and the full interval is enough: 599999 against
        // 600000 for the temperature.
        minuteAt(first + c.interval - 1);
        EXPECT_TRUE(h.statusLine.empty());
        minuteAt(first + c.interval);
        status = h.statusLine;
        ASSERT_EQ(status.size(), 1u);
        EXPECT_EQ(status[0].text, FormatMessage1(LoadStringId(c.id), c.arg));
    }
}

TEST(GameWarnings, AWarningWaitsAsThePendingMessageUntilTheClockMoves) {
    GameHarness h("[time]\ntime1=110000 130000 500\n");
    OpenAtNoon(h);
    h.game->m_roomTemp = 30;
    // The clock is advanced directly instead of through a frame, so nothing picks up the message
    // and it can be seen while pending. The real time therefore has to be moved by hand.
    h.ms += GameHarness::kFrameMs;
    ASSERT_EQ(h.game->AdvanceClock(), 1); // 12:01:00: the minute warns
    int shownMs = 0;
    EXPECT_EQ(GetStatusMessage(shownMs), LoadStringId(545));
    EXPECT_EQ(shownMs, 2000);
    EXPECT_TRUE(h.statusLine.empty());

    // While the pace holds the clock nobody takes the message over and the
    // game neither drops nor replaces it.
    int held = 0;
    // 16 frames of 30 ms make 480 ms, less than the 500 of the entry; the 17th moves the clock and
    // takes the message to the status line. That step goes to 12:01:10 and completes no minute, so
    // it adds no warning of its own.
    while (h.Frame() == 0) {
        ++held;
        ASSERT_EQ(GetStatusMessage(shownMs), LoadStringId(545)) << "frame " << held;
        ASSERT_TRUE(h.statusLine.empty());
    }
    EXPECT_EQ(held, 16);
    ASSERT_EQ(h.statusLine.size(), 1u);
    EXPECT_EQ(h.statusLine[0].text, LoadStringId(545));
    EXPECT_EQ(h.statusLine[0].milliseconds, 2000);
    EXPECT_EQ(GetStatusMessage(shownMs), CString());
}

// A stock of 0 is reported and then set to -1, which marks the dish as told. A dish with stock
// left is not touched.
TEST(GameWarnings, OutOfStockIsToldOnce) {
    GameHarness h;
    OpenAtNoon(h);
    CGame& g = *h.game;
    DishRecord soup;
    soup.displayName = CString("Soup");
    soup.stock = 0;
    DishRecord tea;
    tea.displayName = CString("Tea");
    tea.stock = 3;
    g.m_menu = {soup, tea};
    h.Frame();
    ASSERT_EQ(h.ui.TimedMessages().size(), 1u);
    EXPECT_EQ(h.ui.TimedMessages()[0].text, FormatMessage1(LoadStringId(561), CString("Soup")));
    EXPECT_EQ(h.ui.TimedMessages()[0].milliseconds, 5000);
    EXPECT_EQ(h.ui.TimedMessages()[0].icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(g.m_menu[0].stock, -1);
    EXPECT_EQ(g.m_menu[1].stock, 3);
    // Twelve frames of ten seconds complete two more minutes, so the check has run again on the
    // marked dish.
    for (int i = 0; i < 12; ++i)
        h.Frame();
    EXPECT_EQ(h.ui.TimedMessages().size(), 1u);
}

// Every figure here would give a warning in an open shop: 40 degrees, a dirty toilet and a dish
// without stock.
TEST(GameWarnings, NoWarningsWhileClosed) {
    GameHarness h;
    OpenAtNoon(h);
    CGame& g = *h.game;
    g.m_open = 0;
    g.m_accepting = 0;
    g.m_lastOpenWeekday = 1; // opened and closed today already
    g.m_roomTemp = 40;
    g.Figure(FIG_TOILET_DIRT) = 100;
    DishRecord soup;
    soup.stock = 0;
    g.m_menu = {soup};
    h.Frame();
    EXPECT_TRUE(h.statusLine.empty());
    EXPECT_TRUE(h.ui.TimedMessages().empty());
}

// ---- Toilet and reservations ---------------------------------------------

TEST(GameClock, ToiletDirtGrowsWithTheGuests) {
    struct Case {
        int clean, persons, dirt, expect;
    };
    const Case cases[] = {{10, 5, 0, 1}, {10, 20, 10, 32}, {10, 10, 7, 9}, {10, 40, 90, 100}};
    for (const Case& c : cases) {
        GameHarness h;
        h.Frame();
        ProbeGame& g = *h.game;
        g.m_open = 1;
        // The floor's values come from the test's own record, so no real floor with a toilet and
        // guests is needed.
        g.fakeFloor = true;
        g.floor.ratings.hasToilet = true;
        g.floor.toiletClean = c.clean;
        g.floor.seatedPersons = c.persons;
        g.Figure(FIG_TOILET_DIRT) = c.dirt;
        // Called directly, without the clock, so a single update is measured.
        g.UpdateToiletDirt();
        EXPECT_EQ(g.Figure(FIG_TOILET_DIRT), c.expect) << c.persons;
    }
}

TEST(GameClock, ReservationNoticeHalfAnHourAhead) {
    GameHarness h;
    h.Frame();
    CGame& g = *h.game;
    ArrivalRecord a;
    // Reservation times are hhmm, without the seconds that the time of day has.
    a.time = 1300;
    a.persons = 4;
    ArrivalRecord b;
    b.time = 1400;
    b.persons = 2;
    g.m_reservations = {a, b};
    g.m_closedDays = 1; // keep the shop out of the way
    // The closed shop steps from 12:29 to 12:30, half an hour before the first reservation. The
    // one at 14:00 is not yet due for a notice, so a single message is expected.
    SetTime(g, 2031, 1, 1, 12, 29, 0);
    h.Frame();
    ASSERT_EQ(h.ui.TimedMessages().size(), 1u);
    // The text's placeholder takes a string, so the number of persons is formatted first.
    CString four;
    four.Format("%d", 4);
    EXPECT_EQ(h.ui.TimedMessages()[0].text, FormatMessage1(LoadStringId(557), four));
    EXPECT_EQ(h.ui.TimedMessages()[0].milliseconds, 10000);
    // At one o'clock the reservation is handled.
    SetTime(g, 2031, 1, 1, 12, 59, 0);
    h.Frame();
    // Handled reservations stay in the list and are marked as done, so the positions of the others
    // do not change.
    EXPECT_EQ(g.m_reservations[0].done, 1);
    EXPECT_EQ(g.m_reservations[1].done, 0);
}

TEST(GameClock, RotaTimeSendsTheNextCleaner) {
    GameHarness h;
    h.Frame();
    CGame& g = *h.game;
    // Given as hhmm. From 12:29:40 the first frame reaches 12:29:50, too early, and the second
    // 12:30:00, when the cleaner is sent exactly once.
    g.m_nextRotaTime = 1230;
    g.m_open = 1;
    g.m_accepting = 1;
    SetTime(g, 2031, 1, 1, 12, 29, 40);
    h.Frame();
    EXPECT_EQ(h.game->Count("rota"), 0);
    h.Frame();
    EXPECT_EQ(g.TimeOfDay(), 123000);
    ASSERT_EQ(h.game->Count("rota"), 1);
}
