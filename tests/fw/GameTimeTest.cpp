/*
 * Checks the calendar arithmetic of the time and span classes against known dates, with no time
 * zone applied. Each known date is converted from fields to seconds and back, so an error in
 * either direction shows. Further tests feed in fields outside their ranges, move dates by spans
 * across month and year ends, and replace the wall clock for the length of a scope.
 */
#include "fw/GameTime.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct Civil {
    int year, month, day, hour, minute, second;
};

void ExpectCivil(const CTime& t, const Civil& c) {
    EXPECT_EQ(t.GetYear(), c.year);
    EXPECT_EQ(t.GetMonth(), c.month);
    EXPECT_EQ(t.GetDay(), c.day);
    EXPECT_EQ(t.GetHour(), c.hour);
    EXPECT_EQ(t.GetMinute(), c.minute);
    EXPECT_EQ(t.GetSecond(), c.second);
}

TEST(GameTime, SecondsSince1970AsIfUtc) {
    const struct {
        Civil civil;
        std::int64_t seconds;
        int dayOfWeek; // 1 = Sunday
    } cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0, 5},
        {{1969, 12, 31, 23, 59, 59}, -1, 4},
        {{1996, 2, 29, 12, 0, 0}, 825595200, 5},
        {{2000, 1, 1, 0, 0, 0}, 946684800, 7},
        {{2000, 2, 29, 0, 0, 0}, 951782400, 3},
        {{2001, 9, 9, 1, 46, 40}, 1000000000, 1},
        {{2038, 1, 19, 3, 14, 8}, 2147483648LL, 3}, // past the signed 32-bit end
        {{2100, 3, 1, 0, 0, 0}, 4107542400LL, 2},
        {{2106, 2, 7, 6, 28, 15}, 4294967295LL, 1}, // the last second a saved game holds
    };
    for (const auto& c : cases) {
        const CTime t(c.civil.year, c.civil.month, c.civil.day, c.civil.hour, c.civil.minute, c.civil.second);
        EXPECT_EQ(t.GetTime(), c.seconds) << c.civil.year << "-" << c.civil.month << "-" << c.civil.day;
        // The same row is now read backwards from its seconds. For -1 the division into days has
        // to round down, giving day -1 and 23:59:59; rounding toward zero would land on 1 January
        // 1970.
        const CTime back(c.seconds);
        ExpectCivil(back, c.civil);
        EXPECT_EQ(back.GetDayOfWeek(), c.dayOfWeek) << c.seconds;
    }
}

TEST(GameTime, FieldsRollOver) {
    // Fields outside their range carry into the next larger one, in both directions. For example,
    // 32 January is 1 February, and hour 24 then moves it on to 2 February at midnight; month 0 of
    // 2023 is December 2022.
    const struct {
        Civil given;
        Civil expected;
    } cases[] = {
        {{1999, 12, 31, 23, 59, 60}, {2000, 1, 1, 0, 0, 0}},
        {{2023, 2, 29, 0, 0, 0}, {2023, 3, 1, 0, 0, 0}}, // not a leap year
        {{2024, 2, 29, 0, 0, 0}, {2024, 2, 29, 0, 0, 0}},
        {{1900, 2, 29, 0, 0, 0}, {1900, 3, 1, 0, 0, 0}}, // centuries are no leap years ...
        {{2000, 2, 30, 0, 0, 0}, {2000, 3, 1, 0, 0, 0}}, // ... unless divisible by 400
        {{2023, 13, 1, 0, 0, 0}, {2024, 1, 1, 0, 0, 0}},
        {{2023, 0, 1, 0, 0, 0}, {2022, 12, 1, 0, 0, 0}},
        {{2023, 3, 0, 0, 0, 0}, {2023, 2, 28, 0, 0, 0}},
        {{2023, 1, 32, 24, 0, 0}, {2023, 2, 2, 0, 0, 0}},
        {{2023, 1, 1, 0, -1, 0}, {2022, 12, 31, 23, 59, 0}},
    };
    for (const auto& c : cases) {
        const Civil& g = c.given;
        SCOPED_TRACE(testing::Message() << g.year << "-" << g.month << "-" << g.day << " " << g.hour << ":"
                                        << g.minute << ":" << g.second);
        ExpectCivil(CTime(g.year, g.month, g.day, g.hour, g.minute, g.second), c.expected);
    }
}

TEST(GameTime, SpansMoveTheCalendar) {
    // A month rollover as the game clock does it: one day at a time.
    CTime t(2024, 2, 28, 23, 30, 0);
    t += CTimeSpan(1, 0, 0, 0);
    ExpectCivil(t, {2024, 2, 29, 23, 30, 0});
    // 23:30 plus 45 minutes passes midnight on the leap day, so the day, the month and the hour
    // change together.
    t += CTimeSpan(0, 0, 45, 0);
    ExpectCivil(t, {2024, 3, 1, 0, 15, 0});
    // With a single argument the span counts seconds, unlike the four-argument form, which starts
    // with days.
    ExpectCivil(CTime(2024, 12, 31, 23, 59, 59) + CTimeSpan(1), {2025, 1, 1, 0, 0, 0});
    ExpectCivil(CTime(2024, 3, 1) - CTimeSpan(1, 0, 0, 0), {2024, 2, 29, 0, 0, 0});

    // From 28 February to 2 March is 3 days because 2024 has a 29th, and the rest is 03:04:05.
    // GetHours gives what is left after whole days, 3, while GetTotalHours gives 3 * 24 + 3 = 75.
    const CTimeSpan span = CTime(2024, 3, 2, 3, 4, 5) - CTime(2024, 2, 28);
    EXPECT_EQ(span.GetDays(), 3);
    EXPECT_EQ(span.GetHours(), 3);
    EXPECT_EQ(span.GetMinutes(), 4);
    EXPECT_EQ(span.GetSeconds(), 5);
    EXPECT_EQ(span.GetTotalHours(), 75);
    EXPECT_EQ(span.GetTotalMinutes(), 75 * 60 + 4);
    EXPECT_EQ(span.GetTotalSeconds(), (75 * 60 + 4) * 60 + 5);
    const CTimeSpan back = -CTimeSpan(0, 0, 1, 30);
    // A negative span of 90 seconds splits toward zero, so each part carries the sign: -1 minute
    // and -30 seconds, not -2 minutes and +30.
    EXPECT_EQ(back.GetDays(), 0);
    EXPECT_EQ(back.GetMinutes(), -1);
    EXPECT_EQ(back.GetSeconds(), -30);

    EXPECT_LT(CTime(2024, 1, 1), CTime(2024, 1, 1, 0, 0, 1));
    EXPECT_EQ(CTime(2024, 1, 1) + CTimeSpan(0, 24, 0, 0), CTime(2024, 1, 2));
}

TEST(GameTime, WallClockIsInjectable) {
    {
        // The replacement lasts as long as this object, so the inner braces decide when the
        // machine's clock returns.
        CScopedWallClock clock([] { return CTime(2001, 4, 1, 9, 0, 0); });
        ExpectCivil(CTime::GetCurrentTime(), {2001, 4, 1, 9, 0, 0});
    }
    // The machine's clock again: some date after this code was written.
    EXPECT_GE(CTime::GetCurrentTime().GetYear(), 2024);
}

} // namespace
