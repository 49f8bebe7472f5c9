#pragma once
// The other-costs figure of the running period: what the floor plan, the
// furniture pages and the renovations spent. Buying raises it; a sold
// decoration lowers it, never below 0. The period end replaces it.
#include <cstdint>
#include <limits>

// The figure after spending amount. A figure that comes out negative (a
// negative price, or a sum past the 32-bit range, which the registers of
// the machines the game was made for turned negative) shows 32760 instead.
// The sum is taken in 64 bits so that the check sees the true result.
inline std::int32_t RaiseOtherCosts(std::int32_t figure, std::int32_t amount) {
    constexpr std::int32_t kNegativeShown = 32760;
    const std::int64_t sum = static_cast<std::int64_t>(figure) + amount;
    if (sum < 0 || sum > std::numeric_limits<std::int32_t>::max())
        return kNegativeShown;
    return static_cast<std::int32_t>(sum);
}

// The figure after a refund of amount: 0 when the refund is larger.
inline std::int32_t LowerOtherCosts(std::int32_t figure, std::int32_t amount) {
    if (amount > figure)
        return 0;
    const std::int64_t rest = static_cast<std::int64_t>(figure) - amount;
    return rest > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                           : static_cast<std::int32_t>(rest);
}
