/*
 * Builds the 256-colour base palette and translates between ramp shades, palette indices and RGB
 * values. BuildColours fills the table from kRamps and a few fixed entries, Colours keeps it after
 * the first call, and BasePalette, PaletteRgb and NearestIndex read it from there. Shade returns
 * an index by arithmetic alone, so its layout through RampStart must match the slots BuildColours
 * fills.
 */
#include "tools/art/Palette.h"

#include <algorithm>
#include <array>

namespace art {

namespace {

struct Rgb {
    int r, g, b;
};

// Each ramp runs from a dark through a middle to a light colour; the shades
// are spaced evenly along the two legs so that neighbouring shades stay
// distinct enough to read as shading on a small sprite.
struct RampSpec {
    Rgb dark, mid, light;
};

// A row's position is its ramp number, so the rows must follow the numeric values of Ramp. Moving
// one changes the colours that Shade's indices stand for.
constexpr std::array<RampSpec, kRampCount - 1> kRamps = {{
    {{92, 52, 36}, {216, 152, 112}, {255, 228, 200}},    // Skin
    {{56, 32, 20}, {160, 96, 56}, {224, 168, 120}},      // SkinTan
    {{24, 14, 8}, {88, 52, 28}, {160, 112, 64}},         // Hair
    {{96, 64, 24}, {196, 150, 72}, {252, 228, 150}},     // HairBlond
    {{52, 28, 12}, {140, 88, 44}, {232, 184, 120}},      // Wood
    {{48, 12, 8}, {128, 44, 28}, {208, 112, 80}},        // WoodRed
    {{72, 20, 16}, {164, 64, 44}, {236, 152, 128}},      // Brick
    {{96, 0, 8}, {212, 24, 32}, {255, 150, 140}},        // Red
    {{112, 40, 0}, {232, 120, 24}, {255, 208, 136}},     // Orange
    {{100, 72, 0}, {224, 176, 24}, {255, 244, 156}},     // Gold
    {{150, 132, 100}, {226, 214, 184}, {255, 252, 240}}, // Cream
    {{112, 96, 72}, {196, 180, 148}, {244, 236, 216}},   // Beige
    {{8, 56, 16}, {48, 148, 48}, {176, 232, 140}},       // Green
    {{4, 32, 16}, {28, 88, 44}, {96, 160, 96}},          // Leaf
    {{60, 96, 8}, {140, 200, 40}, {224, 252, 152}},      // Lime
    {{0, 52, 56}, {32, 144, 140}, {160, 232, 220}},      // Teal
    {{48, 96, 176}, {104, 164, 232}, {216, 236, 255}},   // Sky
    {{8, 16, 80}, {40, 80, 192}, {152, 184, 255}},       // Blue
    {{4, 4, 24}, {24, 28, 80}, {84, 88, 156}},           // Night
    {{36, 8, 56}, {120, 48, 160}, {212, 168, 240}},      // Purple
    {{112, 24, 56}, {232, 112, 152}, {255, 212, 228}},   // Pink
    {{40, 48, 60}, {120, 136, 156}, {220, 232, 244}},    // Steel
    {{56, 50, 44}, {136, 126, 112}, {216, 208, 192}},    // Stone
    {{40, 20, 8}, {112, 60, 24}, {196, 132, 72}},        // Brown
    {{64, 60, 28}, {148, 140, 84}, {224, 216, 164}},     // Khaki
    {{112, 32, 48}, {236, 112, 80}, {255, 208, 152}},    // Sunset
    {{40, 0, 12}, {112, 16, 40}, {184, 72, 96}},         // Wine
}};

// Entries 0 to 9 hold system colours, so the ramps begin after them.
constexpr int kFirstRampIndex = 10;

// Every ramp before the greys takes eight entries: ramp number 2 starts at 10 + 16 = 26 and ends
// at 33.
int RampStart(Ramp ramp) {
    return kFirstRampIndex + static_cast<int>(ramp) * 8;
}

Rgb Mix(Rgb a, Rgb b, double t) {
    auto m = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

std::array<Rgb, 256> BuildColours() {
    std::array<Rgb, 256> c{};
    const Rgb system[20] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                            {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                            {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                            {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                            {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    for (int i = 0; i < 10; ++i)
        c[i] = system[i];
    // The second half of the system colours sits at the top, 246 to 255, as in the Windows static
    // palette.
    for (int i = 0; i < 10; ++i)
        c[246 + i] = system[10 + i];
    for (int r = 0; r < kRampCount - 1; ++r) {
        const RampSpec& s = kRamps[r];
        // Dividing the first leg by 4 stops shade 3 short of the middle colour, which shade 4 then
        // gives exactly. Dividing the second by 3 makes shade 7 the light colour.
        for (int k = 0; k < 8; ++k) {
            // Shades 0..3 walk dark -> mid, 4..7 mid -> light.
            c[kFirstRampIndex + r * 8 + k] =
                k < 4 ? Mix(s.dark, s.mid, k / 4.0) : Mix(s.mid, s.light, (k - 4) / 3.0);
        }
    }
    const int greyStart = RampStart(Ramp::Grey);
    for (int k = 0; k < 16; ++k) {
        // Multiplying before dividing spreads the rounding: the greys run 8, 24, 40 and so on, and
        // the last one reaches 255.
        int v = std::min(255, 8 + k * 247 / 15);
        c[greyStart + k] = {v, v, v};
    }
    // These are written last, so they win over anything stored at the same index before.
    c[kShadow] = {40, 36, 56};
    c[kGlass] = {150, 200, 220};
    c[kNeon] = {255, 96, 160};
    c[kKey] = {0, 255, 128};
    return c;
}

const std::array<Rgb, 256>& Colours() {
    static const std::array<Rgb, 256> colours = BuildColours();
    return colours;
}

} // namespace

int ShadeCount(Ramp ramp) {
    return ramp == Ramp::Grey ? 16 : 8;
}

// Out-of-range shades stop at the ends of the ramp: 9 on an eight-shade ramp gives shade 7.
// Gradient relies on this when it asks for one shade past the last.
std::uint8_t Shade(Ramp ramp, int s) {
    s = std::clamp(s, 0, ShadeCount(ramp) - 1);
    return static_cast<std::uint8_t>(RampStart(ramp) + s);
}

// Converted once, on the first call; the returned reference stays valid afterwards because the
// palette is static.
const darpack::DarPalette& BasePalette() {
    static const darpack::DarPalette palette = [] {
        darpack::DarPalette p{};
        for (int i = 0; i < 256; ++i) {
            const Rgb& c = Colours()[i];
            darpack::SetPaletteColor(p, i, static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                     static_cast<std::uint8_t>(c.b));
        }
        return p;
    }();
    return palette;
}

// The index is clamped, so 300 reads entry 255. All three pointers are written without a check and
// must not be null.
void PaletteRgb(int index, std::uint8_t* r, std::uint8_t* g, std::uint8_t* b) {
    const Rgb& c = Colours()[std::clamp(index, 0, 255)];
    *r = static_cast<std::uint8_t>(c.r);
    *g = static_cast<std::uint8_t>(c.g);
    *b = static_cast<std::uint8_t>(c.b);
}

// Compares squared RGB distances over the whole table, so each call costs a full scan.
std::uint8_t NearestIndex(int r, int g, int b) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        // The key is never offered, so a real colour cannot turn into a pixel that is left
        // undrawn.
        if (i == kKey)
            continue;
        const Rgb& c = Colours()[i];
        long d = static_cast<long>(c.r - r) * (c.r - r) + static_cast<long>(c.g - g) * (c.g - g) +
                 static_cast<long>(c.b - b) * (c.b - b);
        // A negative bestDistance means no candidate yet. The strict comparison keeps the lowest
        // index when two entries are equally close.
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

} // namespace art
