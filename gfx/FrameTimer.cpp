/*
 * Measures the time between frames and sleeps off the rest of a budget. The mark is the start of
 * the current count, and a flag under m_wakeLock lets another thread cut the built-in sleep short.
 */
#include "gfx/FrameTimer.h"

#include <chrono>

CFrameTimer::CFrameTimer(Clock clock, Sleeper sleeper)
    : m_clock(clock ? std::move(clock) : Clock(&CFrameTimer::SteadyMilliseconds)),
      m_sleeper(std::move(sleeper)) {
    m_mark = m_clock();
}

std::int64_t CFrameTimer::SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t CFrameTimer::Elapsed() {
    const std::int64_t now = m_clock();
    const std::int64_t d = now - m_mark;
    m_mark = now;
    return d;
}

void CFrameTimer::Wait(int budget) {
    if (!m_enabled)
        return;
    // With a budget of 30 and 12 ms used, 18 ms are slept.
    const std::int64_t rest = budget - Elapsed();
    if (rest > 0) {
        if (m_sleeper)
            m_sleeper(rest);
        else
            SleepInterruptibly(rest);
    }
    // Marking again keeps the sleep itself out of the next frame's count.
    m_mark = m_clock();
}

void CFrameTimer::Interrupt() {
    {
        // Changing the flag under the lock keeps the wake-up from slipping in between the
        // sleeper's test and its wait.
        std::lock_guard guard(m_wakeLock);
        m_interrupted = true;
    }
    m_wake.notify_all();
}

void CFrameTimer::Resume() {
    std::lock_guard guard(m_wakeLock);
    m_interrupted = false;
}

void CFrameTimer::SleepInterruptibly(std::int64_t ms) {
    std::unique_lock guard(m_wakeLock);
    // The predicate sends spurious wake-ups back to waiting and returns at once if the flag is
    // already set.
    m_wake.wait_for(guard, std::chrono::milliseconds(ms), [this] { return m_interrupted; });
}
