/*
 * Converts between a count of seconds and calendar fields by whole-day arithmetic. The constructor
 * goes through DaysFromCivil, and the date getters run its inverse, CivilFromDays, on the day
 * count. The current time comes from a replaceable clock guarded by a mutex, or from the machine's
 * local time when none is set.
 */
#include "fw/GameTime.h"

#include <ctime>
#include <mutex>

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date; the year runs in
// 400-year eras that start on 1 March, so the leap day ends an era's year.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February belong to the year before, so 2024-02-29 is the last day of year 2023.
    y -= m <= 2;
    // Division truncates toward zero; taking off 399 makes it round down, so year -1 lands in era
    // -1 and yoe stays in range.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;                         // 0..399
    const int mp = (m + 9) % 12;                                    // March = 0
    // The first term is the days from 1 March to the start of the month: April gives 155 / 5 = 31.
    const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;            // 0..365
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy; // 0..146096
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365: the era's last day, 146096, gives 145999 /
    // 365 = 399, not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return (a >= 0 ? a : a - (b - 1)) / b;
}

std::mutex g_clockMutex;
CTime::WallClock g_clock;

CTime MachineLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!::localtime_r(&now, &local))
        return CTime(static_cast<std::int64_t>(now));
    return CTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                 local.tm_sec);
}

} // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
    // Months first, so that a rolled-over month lands in the right year.
    const std::int64_t months = static_cast<std::int64_t>(month) - 1;
    // Month 0 gives months = -1, which floors to one year back and leaves m = 12.
    const std::int64_t y = year + FloorDiv(months, 12);
    const int m = static_cast<int>(months - FloorDiv(months, 12) * 12) + 1;
    const std::int64_t days = DaysFromCivil(y, m, 1) + (static_cast<std::int64_t>(day) - 1);
    m_time = days * 86400 + static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 +
             second;
}

int CTime::GetYear() const {
    return static_cast<int>(CivilFromDays(Days()).year);
}
int CTime::GetMonth() const {
    return CivilFromDays(Days()).month;
}
int CTime::GetDay() const {
    return CivilFromDays(Days()).day;
}

int CTime::GetDayOfWeek() const {
    // 1970-01-01 was a Thursday (5).
    const std::int64_t w = (Days() + 4) % 7;
    // The remainder keeps the sign of the day count: day -5 gives -1, which becomes 6 and so 7,
    // Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w) + 1;
}

CTime CTime::GetCurrentTime() {
    WallClock clock;
    {
        std::lock_guard lock(g_clockMutex);
        // Copied so that the clock runs with the mutex free; a clock that calls SetWallClock would
        // otherwise deadlock.
        clock = g_clock;
    }
    return clock ? clock() : MachineLocalTime();
}

void CTime::SetWallClock(WallClock clock) {
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(clock);
}
