#pragma once
// The game's calendar: a plain civil date and time of day with no time zone
// and no daylight saving, so the game's hours never jump. Internally a count
// of seconds since 1970-01-01 00:00 reckoned as if that were UTC; the saved
// game stores exactly this count (as an unsigned 32-bit value).
#include <compare>
#include <cstdint>
#include <functional>

class CTimeSpan {
public:
    constexpr CTimeSpan() = default;
    constexpr explicit CTimeSpan(std::int64_t seconds) : m_span(seconds) {}
    constexpr CTimeSpan(std::int64_t days, int hours, int minutes, int seconds)
        : m_span(((days * 24 + hours) * 60 + minutes) * 60 + seconds) {}

    // Whole days, and the hours, minutes and seconds left over; every part
    // carries the sign of the span (-90 s is 0 days, -1 minute, -30 seconds).
    constexpr std::int64_t GetDays() const { return m_span / 86400; }
    constexpr int GetHours() const { return static_cast<int>(m_span / 3600 % 24); }
    constexpr int GetMinutes() const { return static_cast<int>(m_span / 60 % 60); }
    constexpr int GetSeconds() const { return static_cast<int>(m_span % 60); }
    constexpr std::int64_t GetTotalHours() const { return m_span / 3600; }
    constexpr std::int64_t GetTotalMinutes() const { return m_span / 60; }
    constexpr std::int64_t GetTotalSeconds() const { return m_span; }

    constexpr CTimeSpan operator+(CTimeSpan o) const { return CTimeSpan(m_span + o.m_span); }
    constexpr CTimeSpan operator-(CTimeSpan o) const { return CTimeSpan(m_span - o.m_span); }
    constexpr CTimeSpan operator-() const { return CTimeSpan(-m_span); }
    constexpr CTimeSpan& operator+=(CTimeSpan o) {
        m_span += o.m_span;
        return *this;
    }
    constexpr CTimeSpan& operator-=(CTimeSpan o) {
        m_span -= o.m_span;
        return *this;
    }
    friend constexpr auto operator<=>(CTimeSpan, CTimeSpan) = default;

private:
    std::int64_t m_span = 0;
};

class CTime {
public:
    // The wall clock the game reads; tests install their own.
    using WallClock = std::function<CTime()>;

    constexpr CTime() = default;
    constexpr explicit CTime(std::int64_t seconds) : m_time(seconds) {}
    // A date and time of day. Fields outside their range roll over into the
    // next larger one (month 13 is January of the next year, day 0 the last
    // day of the month before, second 60 the next minute).
    CTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The current date and time from the wall clock: by default the local
    // date and time of the machine, taken as a civil time.
    static CTime GetCurrentTime();
    // Installs a wall clock; an empty one restores the machine's clock.
    static void SetWallClock(WallClock clock);

    // Seconds since 1970-01-01 00:00.
    constexpr std::int64_t GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const; // 1..12
    int GetDay() const;   // 1..31
    int GetHour() const { return static_cast<int>(SecondOfDay() / 3600); }
    int GetMinute() const { return static_cast<int>(SecondOfDay() / 60 % 60); }
    int GetSecond() const { return static_cast<int>(SecondOfDay() % 60); }
    // 1 = Sunday, 2 = Monday ... 7 = Saturday.
    int GetDayOfWeek() const;

    constexpr CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTotalSeconds()); }
    constexpr CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTotalSeconds()); }
    constexpr CTimeSpan operator-(CTime o) const { return CTimeSpan(m_time - o.m_time); }
    constexpr CTime& operator+=(CTimeSpan s) {
        m_time += s.GetTotalSeconds();
        return *this;
    }
    constexpr CTime& operator-=(CTimeSpan s) {
        m_time -= s.GetTotalSeconds();
        return *this;
    }
    friend constexpr auto operator<=>(CTime, CTime) = default;

private:
    constexpr std::int64_t Days() const { return (m_time >= 0 ? m_time : m_time - 86399) / 86400; }
    constexpr std::int64_t SecondOfDay() const { return m_time - Days() * 86400; }

    std::int64_t m_time = 0;
};

// Installs a wall clock for the lifetime of the object (tests).
class CScopedWallClock {
public:
    explicit CScopedWallClock(CTime::WallClock clock) { CTime::SetWallClock(std::move(clock)); }
    ~CScopedWallClock() { CTime::SetWallClock(nullptr); }
    CScopedWallClock(const CScopedWallClock&) = delete;
    CScopedWallClock& operator=(const CScopedWallClock&) = delete;
};
