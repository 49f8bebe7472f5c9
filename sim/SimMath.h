#pragma once
// Number rules of the simulation. Fractions are worked out in double and cut
// toward zero when stored; money is a 32-bit signed count that wraps like the
// registers of the machines the game was made for, never as undefined
// behaviour. Every conversion and every money sum goes through these.
#include <cmath>
#include <cstdint>
#include <limits>

// Cuts toward zero and saturates at the int range; NaN gives 0.
inline std::int32_t TruncToInt(double v) {
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// Two's-complement wrap of 32-bit sums and differences.
inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapNeg(std::int32_t a) {
    return WrapSub(0, a);
}

// Integer quotient cut toward zero; 0 when there is nothing to divide by
// (an empty floor or no staff gives a zero average, not a crash).
inline std::int32_t DivOrZero(std::int32_t sum, std::int32_t count) {
    if (count == 0)
        return 0;
    if (sum == std::numeric_limits<std::int32_t>::min() && count == -1)
        return sum;
    return sum / count;
}

inline std::int32_t ClampInt(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
