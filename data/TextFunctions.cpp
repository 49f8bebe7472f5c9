/*
 * Keeps one pending status message for all threads behind a lock, turns amounts, weekdays and
 * weather codes into text, and draws random numbers. Weekday and weather names come from the
 * string table, mostly by adding the code to a base id. The random state belongs to each thread,
 * while the replaceable clock that SeedRandom reads is shared.
 */
#include "data/TextFunctions.h"

#include "fw/StringTable.h"

#include <atomic>
#include <ctime>
#include <mutex>
#include <string>

namespace {

// The pending status message is written and read under the game lock; the
// small lock here only keeps a careless caller from tearing the text.
std::mutex g_statusLock;
CString g_statusText;
int g_statusTime = 0;

constexpr unsigned kSundayText = 1000;
constexpr unsigned kFirstWeekdayText = 1000; // 1001..1006 are Monday..Saturday
constexpr unsigned kFirstWeatherText = 1007;

thread_local std::uint32_t t_randomState = 1;

std::int64_t SystemSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::atomic<RandomSeedClock> g_seedClock{nullptr};

} // namespace

void SetStatusMessage(const CString& text, int milliseconds) {
    std::lock_guard<std::mutex> g(g_statusLock);
    g_statusText = text;
    g_statusTime = text.IsEmpty() ? 0 : milliseconds;
}

void SetStatusMessageId(unsigned stringId, int milliseconds) {
    SetStatusMessage(LoadStringId(stringId), milliseconds);
}

CString GetStatusMessage(int& milliseconds) {
    std::lock_guard<std::mutex> g(g_statusLock);
    // Time and text are read under one lock, so they belong to the same message.
    milliseconds = g_statusTime;
    return g_statusText;
}

CString FormatMoney(int amount) {
    // Work on the magnitude in 64 bits: the lowest int has no positive
    // counterpart in 32.
    const long long value = amount;
    const unsigned long long magnitude = static_cast<unsigned long long>(value < 0 ? -value : value);
    const std::string digits = std::to_string(magnitude);
    std::string text;
    if (value < 0)
        text += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: 1234567 gets one with 6
        // left and one with 3 left. The test on i keeps 123 from becoming ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return CString(text);
}

CString GetWeekdayName(int weekday) {
    if (weekday >= 1 && weekday <= 6)
        return LoadStringId(kFirstWeekdayText + static_cast<unsigned>(weekday));
    if (weekday == 7)
        return LoadStringId(kSundayText);
    return CString();
}

CString GetWeatherName(int weather) {
    if (weather >= 0 && weather <= 4)
        return LoadStringId(kFirstWeatherText + static_cast<unsigned>(weather));
    return CString();
}

void SetRandomSeedClock(RandomSeedClock clock) {
    g_seedClock.store(clock);
}

void SeedRandom() {
    // Loaded once, so a change to nullptr on another thread cannot slip in between the test and
    // the call.
    RandomSeedClock clock = g_seedClock.load();
    const std::int64_t seconds = clock ? clock() : SystemSeconds();
    SeedRandomWith(static_cast<std::uint32_t>(seconds));
}

void SeedRandomWith(std::uint32_t state) {
    t_randomState = state;
}

int Random(int n) {
    if (n <= 0)
        return 0;
    // Unsigned arithmetic wraps by definition. From state 1 the new state is 2745024, the drawn
    // value is 41, and Random(10) gives 1.
    t_randomState = t_randomState * 214013u + 2531011u;
    const int drawn = static_cast<int>((t_randomState >> 16) & 0x7FFF);
    return drawn % n;
}
