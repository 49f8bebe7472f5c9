/*
 * Works out the caption's colours without painting anything. CaptionGradient returns strips that
 * touch without overlapping and together cover [0, width), which lets the caller paint them
 * without clearing first.
 */
#include "app/CaptionGradient.h"

#include <algorithm>
#include <cstdint>

std::vector<CaptionStrip> CaptionGradient(int width, CaptionRgb color) {
    std::vector<CaptionStrip> strips;
    if (width <= 0)
        return strips;
    const int x0 = (5 * width) / 6;
    // For a width of 600, x0 is 500 and the step 7. The strips run down to x = 3, and [0, 3) is
    // left black.
    const int step = std::max(1, x0 / 64);
    strips.push_back({x0, width, color});
    if (x0 <= 0)
        return strips;
    // The squares are kept in 64 bits so that a wide caption cannot overflow them. With x0 = 500,
    // a channel of 128 at distance 252 loses 32 and becomes 96.
    const std::int64_t x0Squared = static_cast<std::int64_t>(x0) * x0;
    auto fade = [x0Squared](int channel, std::int64_t dSquared) {
        return static_cast<int>(channel - channel * dSquared / x0Squared);
    };
    int x = x0;
    while (step < x) {
        x -= step;
        const std::int64_t d = x0 - x;
        const std::int64_t dSquared = d * d;
        strips.push_back(
            {x, x + step, {fade(color.r, dSquared), fade(color.g, dSquared), fade(color.b, dSquared)}});
    }
    if (x > 0)
        strips.push_back({0, x, {0, 0, 0}});
    return strips;
}

int CaptionLightness(CaptionRgb color) {
    const int high = std::max({color.r, color.g, color.b});
    const int low = std::min({color.r, color.g, color.b});
    // Adding 255, half the divisor, rounds to nearest: black gives 0 and white 240.
    return ((high + low) * 240 + 255) / 510;
}

CaptionRgb ActiveTitleColor(CaptionRgb captionText) {
    if (CaptionLightness(captionText) < 90)
        return {255, 255, 255};
    return captionText;
}
