#pragma once
// A small block-letter pixel font for signs and titles drawn into pictures
// (the game's own text goes through its text renderer; this is for lettering
// that is part of the artwork). Glyphs are 5 x 7 cells: A-Z, 0-9, space and
// . , ! ? - : ' & / + $ %. Lower-case letters are drawn as capitals; other
// characters are skipped as a space.
#include "tools/art/Canvas.h"

#include <cstdint>
#include <string_view>

namespace art {

struct BlockTextStyle {
    int scale = 1; // each glyph cell becomes scale x scale pixels
    std::uint8_t colour = kWhite;
    int shadow = -1;      // colour of a drop shadow one scale down-right, -1 none
    int outline = -1;     // colour of a one-pixel outline round the letters, -1 none
    int spacing = 1;      // blank cells between letters
    int weight = 0;       // extra pixels round every cell: joins the diagonals of large letters
    int outlineWidth = 1; // pixels of outline beyond the letters
};

// Width in pixels of the text in that style.
int BlockTextWidth(std::string_view text, const BlockTextStyle& style);
constexpr int BlockTextHeight(const BlockTextStyle& style) {
    return 7 * style.scale;
}

// Draws the text with its top-left corner at (x, y).
void DrawBlockText(Canvas& canvas, int x, int y, std::string_view text, const BlockTextStyle& style);

} // namespace art
