/*
 * Draws block lettering by looking each character up in a 5 x 7 cell table and painting every
 * filled cell as a square on a Canvas. DrawBlockText runs up to three passes of DrawCells over the
 * same text: shadow, outline, then the letters. Later passes paint over earlier ones, so their
 * order decides what stays visible. BlockTextWidth repeats the pen advance of DrawCells as a
 * formula, so the two must change together.
 */
#include "tools/art/BlockFont.h"

#include <cctype>

namespace art {

namespace {

struct Glyph {
    char ch;
    // Each row needs at least five characters, because DrawCells reads columns 0 to 4 without
    // checking the length.
    const char* rows[7];
};

// '#' marks a filled cell.
const Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", " # # ", " # # ", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
    {'&', {" ##  ", "#  # ", "# #  ", " #   ", "# # #", "#  # ", " ## #"}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'$', {"  #  ", " ####", "# #  ", " ### ", "  # #", "#### ", "  #  "}},
    {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
};

// Searches the table from the start and returns null for a character without an entry, which
// includes the space.
const Glyph* Find(char c) {
    // The table holds capitals only, so letters are folded first. The cast to unsigned char
    // matters because toupper is undefined for the negative values a plain char can hold.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.ch == c)
            return &g;
    return nullptr;
}

// One pass over the text in a single colour. The grow value widens each square on all four sides
// without moving the pen: with scale 4, grow 1 and the pen at 10, a cell in column 2 covers x 17
// to 22.
void DrawCells(Canvas& canvas, int x, int y, std::string_view text, const BlockTextStyle& s,
               std::uint8_t colour, int grow) {
    int pen = x;
    for (char ch : text) {
        if (const Glyph* g = Find(ch)) {
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 5; ++c)
                    if (g->rows[r][c] == '#')
                        canvas.FillRect(pen + c * s.scale - grow, y + r * s.scale - grow, s.scale + 2 * grow,
                                        s.scale + 2 * grow, colour);
        }
        // The pen moves on even when no glyph was found, which is what makes a space. With scale 2
        // and spacing 1 every character takes 12 pixels.
        pen += (5 + s.spacing) * s.scale;
    }
}

} // namespace

int BlockTextWidth(std::string_view text, const BlockTextStyle& style) {
    // The formula below would give minus one gap for empty text.
    if (text.empty())
        return 0;
    // The last letter has no gap after it, so one is taken off: two letters at scale 2 and spacing
    // 1 give 24 - 2 = 22. Pixels added by weight, outline or shadow are not counted.
    return static_cast<int>(text.size()) * (5 + style.spacing) * style.scale - style.spacing * style.scale;
}

void DrawBlockText(Canvas& canvas, int x, int y, std::string_view text, const BlockTextStyle& style) {
    // Colour 0 is a valid index, so only negative values switch a pass off. The shadow grows as
    // much as the outline does, so it matches the outlined shape and not just the bare letters.
    if (style.shadow >= 0)
        DrawCells(canvas, x + style.scale, y + style.scale, text, style,
                  static_cast<std::uint8_t>(style.shadow),
                  style.weight + (style.outline >= 0 ? style.outlineWidth : 0));
    // The outline is a complete, fatter copy of the text, and the letters then cover its middle.
    // With weight 1 and outlineWidth 1 the squares grow by 2 here and by 1 below, leaving a ring
    // one pixel wide.
    if (style.outline >= 0)
        DrawCells(canvas, x, y, text, style, static_cast<std::uint8_t>(style.outline),
                  style.weight + style.outlineWidth);
    DrawCells(canvas, x, y, text, style, style.colour, style.weight);
}

} // namespace art
