/*
 * Checks the random numbers, the money format, the status message and the name lookups of
 * TextFunctions against fixed values. The random generator keeps its state per thread, so a test
 * of the sequence either draws on a fresh thread or seeds first. The clock used for seeding and
 * the status message outlive a single call, so the tests that set them reset them at the end.
 */
#include "data/TextFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <future>
#include <thread>
#include <vector>

namespace {

// Runs f on a thread of its own, which starts with an unseeded generator.
template <typename F> auto OnFreshThread(F f) {
    decltype(f()) result{};
    // The join comes before the return, so the result is complete and f may capture the caller's
    // locals by reference.
    std::thread t([&] { result = f(); });
    t.join();
    return result;
}

// Large enough that the modulo leaves the drawn value as it is.
constexpr int kWhole = 100000;

std::vector<int> Draw(int count, int n = kWhole) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
        v.push_back(Random(n));
    return v;
}

TEST(Random, UnseededThreadStartsFromStateOne) {
    EXPECT_EQ(OnFreshThread([] { return Draw(4); }), (std::vector<int>{41, 18467, 6334, 26500}));
    // The value is taken modulo n.
    EXPECT_EQ(OnFreshThread([] { return Draw(4, 6); }),
              (std::vector<int>{41 % 6, 18467 % 6, 6334 % 6, 26500 % 6}));
}

// The draw that follows shows whether the state moved: after ranges of zero or less it is still
// 41, the first value. After Random(1), which can only give 0, it is 18467, because 41 was used
// up.
TEST(Random, EmptyRangesDoNotDrawButOneDoes) {
    EXPECT_EQ(OnFreshThread([] {
                  std::vector<int> v{Random(0), Random(-5), Random(INT_MIN)};
                  v.push_back(Random(kWhole));
                  return v;
              }),
              (std::vector<int>{0, 0, 0, 41}));
    EXPECT_EQ(OnFreshThread([] {
                  std::vector<int> v{Random(1)};
                  v.push_back(Random(kWhole));
                  return v;
              }),
              (std::vector<int>{0, 18467}));
}

// A draw has 15 bits, so a range of 40000 still gives nothing above 32767.
TEST(Random, NeverAboveTheDrawnRange) {
    SeedRandomWith(0xDEADBEEF);
    int highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const int r = Random(40000);
        ASSERT_GE(r, 0);
        highest = std::max(highest, r);
    }
    EXPECT_LE(highest, 32767);
    // The mask keeps the bits above the low 15 and the sign, so one comparison refuses both a too
    // large and a negative result.
    EXPECT_EQ(Random(INT_MAX) & ~0x7FFF, 0);
}

// The two promises force the order: two draws here, then seeding and three draws on the other
// thread, then two more draws here. With a shared state the third value would not be 6334.
TEST(Random, ThreadsKeepTheirOwnSequence) {
    std::promise<void> firstTwoDrawn, otherSeeded;
    std::vector<int> seeded;
    std::thread other([&] {
        firstTwoDrawn.get_future().wait();
        SeedRandomWith(12345);
        seeded = Draw(3);
        otherSeeded.set_value();
    });
    const std::vector<int> mine = OnFreshThread([&] {
        std::vector<int> v = Draw(2);
        firstTwoDrawn.set_value();
        otherSeeded.get_future().wait();
        const std::vector<int> rest = Draw(2);
        v.insert(v.end(), rest.begin(), rest.end());
        return v;
    });
    other.join();
    EXPECT_EQ(mine, (std::vector<int>{41, 18467, 6334, 26500}));
    SeedRandomWith(12345);
    EXPECT_EQ(seeded, Draw(3));
}

std::int64_t ClockAtOne() {
    return 1;
}
std::int64_t ClockPastThirtyTwoBits() {
    // This is 4294967297, whose low 32 bits are 1, so it must seed like ClockAtOne.
    return (std::int64_t{1} << 32) + 1;
}
std::int64_t ClockAtMillennium() {
    return 946684800;
}

TEST(Random, SeedTakesTheWallClockInWholeSeconds) {
    struct Restore {
        // Runs however the test ends, so the fixed clocks do not stay in place for later tests.
        ~Restore() { SetRandomSeedClock(nullptr); }
    } restore;
    SetRandomSeedClock(&ClockAtOne);
    SeedRandom();
    EXPECT_EQ(Draw(2), (std::vector<int>{41, 18467}));
    // The state holds 32 bits of the clock.
    SetRandomSeedClock(&ClockPastThirtyTwoBits);
    SeedRandom();
    EXPECT_EQ(Draw(2), (std::vector<int>{41, 18467}));
    // Seeding twice within one second repeats the sequence.
    SetRandomSeedClock(&ClockAtMillennium);
    SeedRandom();
    const std::vector<int> first = Draw(5);
    SeedRandom();
    EXPECT_EQ(Draw(5), first);
    SeedRandomWith(946684800u);
    EXPECT_EQ(Draw(5), first);
}

// The sign does not count as a digit: -999 gets no comma, -1000 does. INT_MIN is listed because
// its amount without the sign does not fit an int.
TEST(FormatMoney, GroupsThousandsWithOneLeadingMinus) {
    const struct {
        int amount;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-2500, "-2,500"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(FormatMoney(c.amount), c.text);
    }
}

TEST(StatusMessage, NewestTextWinsAndReadingDoesNotClear) {
    int ms = -1;
    SetStatusMessage("first", 2000);
    SetStatusMessage("second", 5000);
    EXPECT_EQ(GetStatusMessage(ms), "second");
    EXPECT_EQ(ms, 5000);
    EXPECT_EQ(GetStatusMessage(ms), "second");

    SetStatusMessage("", 5000);
    // The -1 proves that the call itself writes the 0: an empty text reports no duration, although
    // 5000 was given.
    ms = -1;
    EXPECT_EQ(GetStatusMessage(ms), "");
    EXPECT_EQ(ms, 0);

    SetStatusMessageId(1007, 2000);
    EXPECT_EQ(GetStatusMessage(ms), CString::FromUtf8("晴"));
    EXPECT_EQ(ms, 2000);
    // Leaves no text behind for other tests in the same process.
    SetStatusMessage("", 0);
}

// Weekdays count from 1 for Monday to 7 for Sunday, weather from 0 to 4. The numbers just outside,
// such as 0 and 8 or -1 and 5, must give an empty name.
TEST(Names, WeekdaysAndWeather) {
    const char* weekdays[] = {"", "（一）", "（二）", "（三）", "（四）", "（五）", "（六）", "（日）", ""};
    for (int i = 0; i <= 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetWeekdayName(i), CString::FromUtf8(weekdays[i]));
    }
    EXPECT_EQ(GetWeekdayName(-1), "");

    const char* weather[] = {"晴", "雨", "陰", "雪", "其他", ""};
    for (int i = 0; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetWeatherName(i), CString::FromUtf8(weather[i]));
    }
    EXPECT_EQ(GetWeatherName(-1), "");
}

} // namespace
