#pragma once
// The people of the restaurant as small 8-bit figures: guests, waiters and
// cooks, walking in the four floor directions, seated, carrying a tray, and
// the cooks' working poses. One figure is described by a Look (skin, hair,
// clothes, size, a few extras) and drawn in one of two views: from the front
// turned to the lower right, and from behind turned to the upper left. The
// other two directions are their mirror images.
#include "tools/art/Canvas.h"
#include "tools/art/IsoShapes.h"

#include <cstdint>

namespace art {

enum class Hair { Short, Long, Bun, Bald, Ponytail, Bob, Spiky };
enum class Build { Adult, Teen, Child, Old };

struct Look {
    Ramp skin = Ramp::Skin;
    Ramp hair = Ramp::Hair;
    int hairShade = 3;
    Hair hairStyle = Hair::Short;
    Ramp top = Ramp::Blue; // shirt, jacket or dress
    int topShade = 4;
    Ramp bottom = Ramp::Grey; // trousers or skirt
    int bottomShade = 5;
    bool skirt = false;
    Build build = Build::Adult;
    std::uint8_t tie = 0;    // a tie of this colour on the shirt front; 0 none
    std::uint8_t collar = 0; // a broad collar (sailor or shirt) of this colour
    std::uint8_t apron = 0;  // an apron (waitresses, cooks)
    std::uint8_t vest = 0;   // a waistcoat over the shirt (waiters)
    std::uint8_t cap = 0;    // a cap of this colour (school children)
    std::uint8_t bag = 0;    // a satchel or backpack
    bool glasses = false;
    bool cane = false;
    bool chefHat = false;
};

// What the hands do.
enum class Hands {
    Walk, // arms swing with the frame
    Tray, // one hand carries a tray with a covered dish
};

constexpr int kPersonW = 26;
constexpr int kPersonH = 44;

// One standing or walking figure on a kPersonW x kPersonH canvas, feet on the
// bottom rows. frame 0 stands, 1 and 2 are the two strides. back: seen from
// behind (facing the upper left); otherwise facing the lower right.
Canvas DrawFigure(const Look& look, bool back, int frame, Hands hands = Hands::Walk);

// A guest seated on the standard chair, drawn on the seat's cell canvas
// (IsoBlock{1, 1, kSeatedTop}); side as the table's seats count it (1..4).
constexpr int kSeatedTop = 20;
constexpr int kChairTop = 14;
Canvas DrawSeated(const Look& look, int side);
// The empty chair of a side on its own cell canvas (IsoBlock{1, 1, kChairTop}).
Canvas DrawEmptyChair(int side);
const ChairColours& StandardChair();

// Head and shoulders, as the staff chooser shows a candidate (scaled up).
Canvas DrawPortrait(const Look& look, int scale);

} // namespace art
