#include "sim/GameContext.h"

#include "fw/GameTime.h"

#include <chrono>

std::int64_t SystemMilliseconds() {
    // steady_clock is the monotonic clock on Linux, counted from the boot.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

int SystemYear() {
    return CTime::GetCurrentTime().GetYear();
}
