#pragma once
// The base palette every picture of the game is drawn with. Every archive we
// ship carries this same colour table (the game takes the colours of whatever
// picture it loaded last, and the base palette from slot 0).
//
// Layout:
//   0..9 and 246..255  fixed "system" colours; the game draws with 0 (black,
//                      the stipple that dims the logo and the checkerboards),
//                      7 (light grey 192, the chooser fill), 248 (mid grey 128)
//                      and 255 (white) directly, and picks the nearest entry
//                      for pure red, green, blue and the greys.
//   10..241            designed ramps of 8 shades (Grey has 16), darkest first:
//                      use Shade(Ramp::Wood, 0..7).
//   242..244           a few single accent colours (see below).
//   245                kKey: the transparent key. Sprites use it for every pixel
//                      that is not drawn and never for a visible pixel.
#include "tools/darpack/DarWriter.h"

#include <cstdint>

namespace art {

// System colours (fixed indices).
inline constexpr std::uint8_t kBlack = 0;       // (0, 0, 0)
inline constexpr std::uint8_t kMaroon = 1;      // (128, 0, 0)
inline constexpr std::uint8_t kDarkGreen = 2;   // (0, 128, 0)
inline constexpr std::uint8_t kOlive = 3;       // (128, 128, 0)
inline constexpr std::uint8_t kNavy = 4;        // (0, 0, 128)
inline constexpr std::uint8_t kPurple = 5;      // (128, 0, 128)
inline constexpr std::uint8_t kTeal = 6;        // (0, 128, 128)
inline constexpr std::uint8_t kSilver = 7;      // (192, 192, 192): chooser fill
inline constexpr std::uint8_t kMintGrey = 8;    // (192, 220, 192)
inline constexpr std::uint8_t kPaleSky = 9;     // (166, 202, 240)
inline constexpr std::uint8_t kCream = 246;     // (255, 251, 240)
inline constexpr std::uint8_t kLightGrey = 247; // (160, 160, 164)
inline constexpr std::uint8_t kGrey = 248;      // (128, 128, 128): checkerboards
inline constexpr std::uint8_t kRed = 249;       // (255, 0, 0)
inline constexpr std::uint8_t kGreen = 250;     // (0, 255, 0)
inline constexpr std::uint8_t kYellow = 251;    // (255, 255, 0)
inline constexpr std::uint8_t kBlue = 252;      // (0, 0, 255)
inline constexpr std::uint8_t kMagenta = 253;   // (255, 0, 255)
inline constexpr std::uint8_t kCyan = 254;      // (0, 255, 255)
inline constexpr std::uint8_t kWhite = 255;     // (255, 255, 255)

// Accents and the transparent key.
inline constexpr std::uint8_t kShadow = 242; // (40, 36, 56): soft cast shadow under people and furniture
inline constexpr std::uint8_t kGlass = 243;  // (150, 200, 220): window glass
inline constexpr std::uint8_t kNeon = 244;   // (255, 96, 160): shop sign neon
inline constexpr std::uint8_t kKey = 245;    // transparent key (shown as (0, 255, 128) in contact sheets)

// The designed ramps, in palette order. Each has 8 shades (Grey 16), shade 0
// the darkest.
enum class Ramp : int {
    Skin,      // pale skin
    SkinTan,   // tanned / darker skin
    Hair,      // dark brown to light brown hair
    HairBlond, // sandy to blond
    Wood,      // walnut to pine
    WoodRed,   // mahogany
    Brick,     // dark red brick to salmon
    Red,       // cloth, tomato, chilli
    Orange,    // carrot, fried food
    Gold,      // mustard, egg yolk, brass
    Cream,     // rice, noodles, table linen
    Beige,     // floor tiles, paper
    Green,     // grass, vegetables
    Leaf,      // dark foliage
    Lime,      // spring onion, lettuce
    Teal,      // tiles, aprons
    Sky,       // day sky
    Blue,      // cloth, water
    Night,     // evening and night sky
    Purple,    // cloth, plums
    Pink,      // cloth, blossoms, shrimp
    Steel,     // kitchen metal, bluish grey
    Stone,     // warm grey stone, pavement
    Brown,     // sauces, meat, soy
    Khaki,     // uniforms, sand
    Sunset,    // dusk orange-pink
    Wine,      // dark red wine, red bean
    Grey,      // 16 neutral greys, black to white
};

constexpr int kRampCount = static_cast<int>(Ramp::Grey) + 1;

// The number of shades of a ramp (8, Grey 16).
int ShadeCount(Ramp ramp);
// The palette index of shade s (clamped to the ramp) of a ramp.
std::uint8_t Shade(Ramp ramp, int s);

// The whole base palette as an archive stores it (blue, green, red, 0).
const darpack::DarPalette& BasePalette();
// Red, green, blue of an index.
void PaletteRgb(int index, std::uint8_t* r, std::uint8_t* g, std::uint8_t* b);
// The index nearest to a colour (the key is never chosen).
std::uint8_t NearestIndex(int r, int g, int b);

} // namespace art
