#pragma once
// Paces the render thread: after every frame it waits out what is left of the
// frame's budget (30 ms), then starts the next frame's count. The clock and
// the sleep are seams, so tests drive a fake clock and see the sleeps asked
// for; the real sleep wakes at once when the view shuts the thread down.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

class CFrameTimer {
public:
    // Milliseconds of a steady clock (no wrap).
    using Clock = std::function<std::int64_t()>;
    // Sleeps about that many milliseconds.
    using Sleeper = std::function<void(std::int64_t ms)>;

    // Marks now and is enabled, as the view wants it when it is made. Without
    // a clock the steady clock counts; without a sleeper the timer sleeps on
    // its own, interruptibly.
    explicit CFrameTimer(Clock clock = {}, Sleeper sleeper = {});
    ~CFrameTimer() = default;
    CFrameTimer(const CFrameTimer&) = delete;
    CFrameTimer& operator=(const CFrameTimer&) = delete;

    // Milliseconds since the mark; the mark moves to now.
    std::int64_t Elapsed();
    // Nothing when disabled; else sleeps budget - Elapsed() when that is
    // positive, then marks the time.
    void Wait(int budget);

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    std::int64_t GetMark() const { return m_mark; }
    void Mark() { m_mark = m_clock(); }

    // Ends a sleep under way and every later one at once (the view stops the
    // render thread); Resume lets sleeps happen again.
    void Interrupt();
    void Resume();

    static std::int64_t SteadyMilliseconds();

private:
    void SleepInterruptibly(std::int64_t ms);

    Clock m_clock;
    Sleeper m_sleeper;
    std::int64_t m_mark = 0;
    bool m_enabled = true;

    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    bool m_interrupted = false;
};
