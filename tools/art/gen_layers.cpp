// The four decoration layers the player buys for a shop: exterior walls,
// entrances, interior walls and floors, three styles each. Every style is one
// sheet the site's layer slots take whole (exterior wall 3 pictures, interior
// wall 20, floor 1, entrance 1) and one preview for the decoration pages,
// where the entrance preview is drawn over the wall preview and the floor
// preview over the interior-wall preview, so each pair shares one frame.
#include "tools/art/ArtIo.h"
#include "tools/art/SiteLayout.h"

#include <cmath>
#include <cstdio>
#include <functional>

using namespace art;

namespace {

// A texture painter: fills a flat wall texture; shade is 0 for a face turned
// to the light, -1 for one turned away.
using Painter = std::function<void(Canvas&, int shade)>;

// Painters call this as base number plus sh, so a single sh moves a whole texture up or down its
// ramps; colours written without sh look the same on lit and turned-away faces.
std::uint8_t S(Ramp r, int s) {
    return Shade(r, s);
}

// --- exterior walls --------------------------------------------------------

void PaintBrickFront(Canvas& t, int sh) {
    // Texture() makes the canvas one row taller than the wall height, so h - 1 is the wall's
    // bottom row. Rows 0..2 are left for the coping, and the bricks start at row 3.
    const int h = t.Height();
    t.FillRect(0, 0, kSegmentWidth, h, S(Ramp::Stone, 5 + sh));
    for (int v = 3; v < h; ++v) {
        // A course is four rows: three of brick and one of mortar. Row 6 gives (6 - 3) % 4 == 3,
        // so it is the first mortar row, and row 7 opens course 1.
        const int course = (v - 3) / 4;
        const bool joint = (v - 3) % 4 == 3;
        for (int u = 0; u < kSegmentWidth; ++u) {
            // Odd courses shift by five columns to stagger the bricks. Within columns 0..19 the
            // upright joints fall at u = 0, 10 and 19 in even courses and at 5 and 15 in odd ones.
            // The period is 19, not 20, so column 19 repeats column 0. Adding 19 keeps the left
            // side of % from going negative when off is 5.
            const int off = course % 2 ? 5 : 0;
            const bool vjoint = ((u + 19 - off) % 19) % 10 == 0;
            // The tint changes every third course and the stagger every second, so the full
            // pattern repeats after six courses, or 24 rows.
            std::uint8_t c = S(Ramp::Brick, (course % 3 == 1 ? 3 : 4) + sh);
            if (joint || vjoint)
                c = S(Ramp::Stone, 4 + sh);
            t.Set(u, v, c);
        }
    }
    // Light, middle and dark rows from the top down make the coping look raised above the bricks.
    t.HLine(0, kSegmentWidth - 1, 0, S(Ramp::Stone, 7 + sh));
    t.HLine(0, kSegmentWidth - 1, 1, S(Ramp::Stone, 6 + sh));
    t.HLine(0, kSegmentWidth - 1, 2, S(Ramp::Stone, 3 + sh));
}

// Vertical planks of five columns: a dark seam at u % 5 == 0, then four columns of face in one of
// two alternating shades. The seam is drawn over the plank colour, so it has to come second.
void PaintWoodFront(Canvas& t, int sh) {
    const int h = t.Height();
    for (int u = 0; u < kSegmentWidth; ++u) {
        const int plank = u / 5;
        t.VLine(u, 0, h - 1, S(Ramp::Wood, (plank % 2 ? 4 : 5) + sh));
        if (u % 5 == 0)
            t.VLine(u, 0, h - 1, S(Ramp::Wood, 2 + sh));
    }
    // The planks run the full height, so the top and bottom boards must be painted after them.
    t.FillRect(0, 0, kSegmentWidth, 3, S(Ramp::Wood, 3 + sh));
    t.HLine(0, kSegmentWidth - 1, 0, S(Ramp::Wood, 6 + sh));
    t.FillRect(0, h - 3, kSegmentWidth, 3, S(Ramp::Wood, 2 + sh));
    // Column 2 of a five-column plank is its middle, so the nails land at u = 2, 7, 12 and 17.
    // Rows 6 and h - 6 keep them clear of the three-row boards.
    for (int u = 2; u < kSegmentWidth; u += 5)
        t.Set(u, 6, S(Ramp::Grey, 4)), t.Set(u, h - 6, S(Ramp::Grey, 4)); // nails
}

// Rows 0..7 belong to the planter and its rail, and the stone blocks start at row 8. The dither
// covers the block area first so that the joints drawn afterwards stay solid.
void PaintStoneFront(Canvas& t, int sh) {
    const int h = t.Height();
    t.FillRect(0, 0, kSegmentWidth, h, S(Ramp::Cream, 5 + sh));
    t.Dither(0, 8, kSegmentWidth, h - 8, S(Ramp::Cream, 5 + sh), S(Ramp::Cream, 4 + sh), 3);
    for (int v = 8; v < h; ++v)
        for (int u = 0; u < kSegmentWidth; ++u) {
            // A course is seven rows, six of stone and one of joint. The upright joints use the
            // same 19-column sum as the brick wall: 0, 10, 19, then 5, 15.
            const int course = (v - 8) / 7;
            const int off = course % 2 ? 5 : 0;
            if ((v - 8) % 7 == 6 || ((u + 19 - off) % 19) % 10 == 0)
                t.Set(u, v, S(Ramp::Stone, 4 + sh));
        }
    // A planter on top: a row of clipped shrubs behind a brass rail.
    for (int u = 0; u < kSegmentWidth; ++u) {
        // The shrubs are five columns wide with top rows 2, 1, 0, 1, 2. The pixels above them keep
        // the cream fill instead of the key colour, so the wall's upper edge stays straight and
        // opaque.
        const int bump = (u % 5 == 2) ? 0 : (u % 5 == 1 || u % 5 == 3) ? 1 : 2;
        t.VLine(u, bump, 5, S(Ramp::Leaf, (u % 5 == 2 ? 6 : 4) + sh));
    }
    t.HLine(0, kSegmentWidth - 1, 6, S(Ramp::Gold, 6 + sh));
    t.HLine(0, kSegmentWidth - 1, 7, S(Ramp::Gold, 3 + sh));
}

// The corner pillar where the two street walls meet.
Canvas CornerPost(int style) {
    // The style number is the position in the exterior[] table of Generate, so reordering that
    // table means reordering the ramps here. The post is six rows taller than the street wall;
    // ExteriorWallPreview relies on that when it places it.
    const int h = kFrontWallHeight + 6;
    Canvas c(6, h, kKey);
    const Ramp r = style == 0 ? Ramp::Brick : style == 1 ? Ramp::Wood : Ramp::Cream;
    c.FillRect(0, 0, 6, h, S(r, 4));
    // A light left column and a dark right one give the flat strip its roundness. The brick
    // style's mortar lines run from column 1 to 4 and leave both edges intact.
    c.VLine(0, 0, h - 1, S(r, 6));
    c.VLine(5, 0, h - 1, S(r, 2));
    c.FillRect(0, 0, 6, 3, style == 2 ? S(Ramp::Gold, 6) : S(Ramp::Stone, 6));
    if (style == 0)
        for (int v = 5; v < h; v += 4)
            c.HLine(1, 4, v, S(Ramp::Stone, 4));
    return c;
}

// Builds the flat texture that ShearSegment later slants. The extra row makes the rows run from 0
// to height inclusive. The canvas starts in the key colour, so whatever a painter leaves out stays
// transparent.
Canvas Texture(int height, const Painter& paint, int shade) {
    Canvas t(kSegmentWidth, height + 1, kKey);
    paint(t, shade);
    return t;
}

// --- entrances -------------------------------------------------------------

// An open doorway: two posts, a sign board across the top and a threshold,
// the middle left open so the guests at the door stay in view.
void PaintDoor(Canvas& t, int style) {
    // The style number is the position in the doors[] table of Generate. The caller hands over a
    // canvas filled with the key colour, and the opening exists because nothing is painted there.
    // The post columns are literals and do not follow kSegmentWidth.
    const int h = t.Height();
    const Ramp post = style == 0 ? Ramp::Wood : style == 1 ? Ramp::Steel : Ramp::Red;
    for (int u : {0, 1, 2, 17, 18, 19})
        t.VLine(u, 0, h - 1, S(post, u == 0 || u == 17 ? 6 : u == 2 || u == 19 ? 2 : 4));
    // Sign board / lintel.
    const Ramp board = style == 0 ? Ramp::Wood : style == 1 ? Ramp::Teal : Ramp::Gold;
    // Drawn over the tops of the posts, in rows 0..10. The awning and the curtain below both start
    // at row 11 because of this.
    t.FillRect(0, 0, kSegmentWidth, 11, S(board, style == 2 ? 5 : 3));
    t.HLine(0, kSegmentWidth - 1, 0, S(board, 7));
    t.HLine(0, kSegmentWidth - 1, 10, S(board, 1));
    // Marks on the sign: little blocks that read as lettering from afar.
    const std::uint8_t ink = style == 0 ? S(Ramp::Cream, 7) : style == 1 ? kWhite : S(Ramp::Red, 2);
    // Three marks, at u = 4, 8 and 12. Each is a block two columns wide with one pixel to its
    // right, so the last one ends at column 14, short of the right post.
    for (int u = 4; u < 16; u += 4)
        t.FillRect(u, 3, 2, 5, ink), t.Set(u + 2, 5, ink);
    // The panes start at row 12 to leave row 11 to the awning, and stop at h - 3 because the
    // threshold takes the last two rows.
    if (style == 1) {
        // Glass side panes along both posts and a striped awning line.
        for (int v = 12; v < h - 2; ++v)
            t.Set(3, v, kGlass), t.Set(16, v, kGlass);
        for (int u = 0; u < kSegmentWidth; ++u)
            t.Set(u, 11, (u / 2) % 2 ? kWhite : S(Ramp::Teal, 4));
    }
    // Leaving out columns 7 and 12 splits columns 3..16 into strips of four: 3..6, 8..11 and
    // 13..16. The gaps stay transparent. The test u % 5 == 1 picks 6, 11 and 16, the right edge of
    // each strip, for the darker fold.
    if (style == 2) {
        // A short cloth curtain hanging from the board, in three strips.
        for (int u = 3; u < 17; ++u)
            if (u != 7 && u != 12)
                t.VLine(u, 11, 22, S(Ramp::Red, u % 5 == 1 ? 3 : 4));
        t.FillRect(9, 14, 2, 4, kWhite);
    }
    // The threshold crosses the full width and is drawn last, so it covers the feet of the posts.
    t.HLine(0, kSegmentWidth - 1, h - 1, S(Ramp::Stone, 3));
    t.HLine(0, kSegmentWidth - 1, h - 2, S(Ramp::Stone, 5));
}

// --- interior walls --------------------------------------------------------

void PaintPlaster(Canvas& t, int sh) {
    // The bands sit at fixed rows: cornice 0..2, plaster to 49, rail 50..51, wainscot from 52
    // down. Only the wainscot stretches with the texture height, so a wall must stay taller than
    // 52 rows.
    const int h = t.Height();
    t.FillRect(0, 0, kSegmentWidth, h, S(Ramp::Cream, 5 + sh));
    t.Dither(0, 3, kSegmentWidth, 46, S(Ramp::Cream, 5 + sh), S(Ramp::Cream, 6 + sh), 3);
    t.FillRect(0, 0, kSegmentWidth, 3, S(Ramp::Beige, 6 + sh));
    t.HLine(0, kSegmentWidth - 1, 2, S(Ramp::Beige, 3 + sh));
    t.FillRect(0, 50, kSegmentWidth, 2, S(Ramp::Wood, 5 + sh));
    t.FillRect(0, 52, kSegmentWidth, h - 52, S(Ramp::Wood, 3 + sh));
    for (int u = 0; u < kSegmentWidth; ++u)
        if (u % 5 == 0)
            t.VLine(u, 52, h - 1, S(Ramp::Wood, 2 + sh));
    // Painted after the seams, which run to the last row, so that the skirting is unbroken.
    t.FillRect(0, h - 2, kSegmentWidth, 2, S(Ramp::Wood, 1 + sh));
}

// Planks as on the wooden street wall, but with knots at columns 3, 8, 13 and 18, every 17 rows
// from row 7. The cornice and skirting come last and cover the ends of the planks and seams.
void PaintPanel(Canvas& t, int sh) {
    const int h = t.Height();
    for (int u = 0; u < kSegmentWidth; ++u)
        t.VLine(u, 0, h - 1, S(Ramp::Wood, ((u / 5) % 2 ? 4 : 5) + sh));
    for (int u = 0; u < kSegmentWidth; u += 5)
        t.VLine(u, 0, h - 1, S(Ramp::Wood, 2 + sh));
    for (int v = 7; v < h; v += 17)
        for (int u = 1; u < kSegmentWidth; u += 5)
            t.Set(u + 2, v, S(Ramp::Wood, 3 + sh)); // knots
    t.FillRect(0, 0, kSegmentWidth, 4, S(Ramp::Wood, 6 + sh));
    t.HLine(0, kSegmentWidth - 1, 3, S(Ramp::Wood, 2 + sh));
    t.FillRect(0, h - 3, kSegmentWidth, 3, S(Ramp::Wood, 1 + sh));
}

// A diamond lattice above a panelled dado. The pattern stops at row 46 because the gold rail
// starts at 47 and the wood at 50.
void PaintPaper(Canvas& t, int sh) {
    const int h = t.Height();
    t.FillRect(0, 0, kSegmentWidth, h, S(Ramp::Wine, 3 + sh));
    for (int v = 6; v < 47; ++v)
        for (int u = 0; u < kSegmentWidth; ++u) {
            // a and b number the two families of diagonals, ten apart. A zero in either one is a
            // lattice line. Gold dots mark the crossings (both 0, as at u 0, v 10) and the centres
            // of the diamonds (both 5, as at u 5, v 10). The 100 is needed because u - v falls to
            // -46 and % would keep the minus sign.
            const int a = (u + v) % 10, b = (u - v + 100) % 10;
            if ((a == 0 && b == 0) || (a == 5 && b == 5))
                t.Set(u, v, S(Ramp::Gold, 5 + sh));
            else if (a == 0 || b == 0)
                t.Set(u, v, S(Ramp::Wine, 4 + sh));
        }
    t.FillRect(0, 0, kSegmentWidth, 4, S(Ramp::Gold, 5 + sh));
    t.HLine(0, kSegmentWidth - 1, 3, S(Ramp::Gold, 2 + sh));
    t.FillRect(0, 47, kSegmentWidth, 3, S(Ramp::Gold, 4 + sh));
    t.FillRect(0, 50, kSegmentWidth, h - 50, S(Ramp::WoodRed, 3 + sh));
    // Two frames, at columns 2..8 and 12..18. A height of h - 58 from row 53 ends at row h - 6,
    // leaving three rows of wood above the frame and three between it and the skirting.
    for (int u = 2; u < kSegmentWidth; u += 10)
        t.Rect(u, 53, 7, h - 58, S(Ramp::WoodRed, 2 + sh));
    t.FillRect(0, h - 2, kSegmentWidth, 2, S(Ramp::WoodRed, 1 + sh));
}

// Things hung on an interior wall segment, drawn on its flat texture.
enum Decor { kPlain, kWindow, kFrame, kShelf, kLamp, kMenuBoard, kClock, kHatch, kScroll, kDecorCount };

// Draws over a finished wall texture, so it must run after the painter and before the shearing.
// Positions are fixed pixels inside columns 1..18 and rows 8..47, which keeps neighbouring
// decorations apart. There is no sh here, so an object has the same colours on both walls.
void PaintDecor(Canvas& t, Decor d) {
    switch (d) {
    case kPlain:
        break;
    case kWindow:
        t.FillRect(3, 12, 14, 28, S(Ramp::Wood, 2));
        t.FillRect(5, 14, 10, 24, kGlass);
        // The glint climbs two rows per column, and the second pixel fills the row between steps
        // so that the line has no holes. The glazing bars follow so that they cross over it.
        for (int i = 0; i < 8; ++i)
            t.Set(6 + i, 30 - i * 2, S(Ramp::Sky, 7)), t.Set(6 + i, 31 - i * 2, S(Ramp::Sky, 7));
        t.VLine(10, 14, 37, S(Ramp::Wood, 3));
        t.HLine(5, 14, 25, S(Ramp::Wood, 3));
        t.HLine(2, 17, 40, S(Ramp::Wood, 5));
        break;
    case kFrame:
        t.Rect(4, 14, 12, 16, S(Ramp::Gold, 4));
        t.Rect(5, 15, 10, 14, S(Ramp::Gold, 6));
        t.FillRect(6, 16, 8, 6, S(Ramp::Sky, 5));
        t.FillRect(6, 22, 8, 6, S(Ramp::Green, 4));
        t.Set(11, 18, S(Ramp::Red, 5)), t.Set(12, 18, S(Ramp::Red, 5));
        t.Line(6, 24, 9, 21, S(Ramp::Green, 2)), t.Line(9, 21, 13, 25, S(Ramp::Green, 2));
        break;
    case kShelf:
        // Boards at rows 30 and 42. The things on them end at rows 29 and 41, so moving a board
        // means moving its goods too.
        for (int row : {30, 42}) {
            t.HLine(1, 18, row, S(Ramp::Wood, 2));
            t.HLine(1, 18, row + 1, S(Ramp::Wood, 1));
            t.Set(3, row + 2, S(Ramp::Wood, 1)), t.Set(16, row + 2, S(Ramp::Wood, 1));
        }
        t.FillRect(3, 23, 2, 7, S(Ramp::Green, 2)), t.Set(3, 22, S(Ramp::Green, 2));
        t.FillRect(7, 24, 2, 6, S(Ramp::Brown, 3)), t.Set(7, 23, S(Ramp::Brown, 3));
        t.FillRect(11, 22, 3, 8, S(Ramp::Wine, 3));
        t.FillRect(15, 25, 2, 5, S(Ramp::Gold, 5));
        t.FillRect(3, 38, 6, 4, kWhite), t.HLine(3, 8, 38, S(Ramp::Blue, 4));
        t.FillRect(11, 37, 6, 5, S(Ramp::Cream, 7)), t.HLine(11, 16, 39, S(Ramp::Red, 4));
        break;
    case kLamp:
        t.VLine(10, 18, 26, S(Ramp::Grey, 3));
        t.HLine(7, 13, 26, S(Ramp::Gold, 3));
        t.FillRect(6, 27, 9, 5, S(Ramp::Gold, 6));
        t.HLine(5, 15, 32, S(Ramp::Gold, 4));
        t.HLine(8, 12, 33, S(Ramp::Cream, 7));
        break;
    case kMenuBoard:
        t.FillRect(2, 10, 16, 30, S(Ramp::Wood, 3));
        t.FillRect(3, 11, 14, 28, S(Ramp::Leaf, 1));
        for (int v = 14; v < 37; v += 4) {
            // v % 3 varies the length of the dish names: rows 14, 18 and 22 end at columns 10, 8
            // and 9. The longest stops at 10, just before the price at 11.
            t.HLine(5, 5 + 3 + (v % 3), v, kWhite);
            t.HLine(11, 14, v, S(Ramp::Gold, 6));
        }
        break;
    case kClock:
        t.FillEllipse(10, 20, 6, 6, S(Ramp::Wood, 2));
        t.FillEllipse(10, 20, 5, 5, kWhite);
        t.Line(10, 20, 10, 16, kBlack);
        t.Line(10, 20, 13, 21, kBlack);
        t.Set(10, 15, S(Ramp::Red, 4));
        break;
    case kHatch:
        t.FillRect(2, 22, 16, 24, S(Ramp::Steel, 4));
        t.FillRect(4, 24, 12, 20, S(Ramp::Grey, 3));
        t.HLine(4, 15, 24, S(Ramp::Grey, 1));
        // Pot and plate both end at row 43, the last row of the dark opening, so they appear to
        // stand on its sill.
        t.FillRect(6, 36, 3, 8, S(Ramp::Steel, 6)); // a pot on the pass
        t.FillRect(11, 39, 4, 5, kWhite);
        t.HLine(1, 18, 46, S(Ramp::Steel, 6));
        t.HLine(1, 18, 47, S(Ramp::Steel, 3));
        break;
    case kScroll:
        t.HLine(5, 14, 8, S(Ramp::Wood, 2));
        t.FillRect(6, 9, 8, 34, S(Ramp::Cream, 7));
        t.HLine(5, 14, 43, S(Ramp::Wood, 2));
        for (int v = 12; v < 40; v += 7) {
            t.Line(8, v, 11, v + 2, kBlack);
            t.Line(10, v + 1, 9, v + 4, kBlack);
        }
        t.FillRect(10, 37, 2, 2, S(Ramp::Red, 4)); // the seal
        break;
    default:
        break;
    }
}

// A vertical strip: the corner where the back walls meet, or the cut end of
// a back wall, showing its thickness.
Canvas WallStrip(int width, const Painter& paint) {
    // Painters fill a whole segment, so the strip is painted at full width and then cropped to its
    // left columns. Its horizontal bands therefore line up with those of the walls beside it.
    // Shade -2 is a step darker than a turned-away wall, and the grey first column marks the edge.
    Canvas t(kSegmentWidth, kBackWallHeight + 1, kKey);
    paint(t, -2);
    Canvas strip = t.Crop(0, 0, width, kBackWallHeight + 1);
    strip.VLine(0, 0, kBackWallHeight, S(Ramp::Grey, 4));
    return strip;
}

// --- floors ----------------------------------------------------------------

// p runs along the columns, q along the rows, both 0..1 across the cell.
using FloorPaint = std::function<std::uint8_t(double p, double q, int x, int y)>;

Canvas FloorTile(const FloorPaint& paint) {
    Canvas tile(kCellWidth, kCellHeight, kKey);
    FillCell(tile, 0, 0, [&](int x, int y) {
        // Turns a pixel of the cell's diamond into floor coordinates. The top corner (20, 0) gives
        // p 0, q 0; the right corner (39, 14) gives 1, 0; the bottom corner (20, 28) gives 1, 1;
        // the left corner (1, 14) gives 0, 1.
        const double a = (x - 20) / 19.0, b = y / 14.0;
        return paint((a + b) / 2, (b - a) / 2, x, y);
    });
    return tile;
}

std::uint8_t TileFloor(double p, double q, int, int) {
    // Grout runs along the two low edges and through the middle. The high edges get none, since
    // the next cell brings its own and the line would otherwise double.
    if (p < 0.04 || q < 0.04 || std::fabs(p - 0.5) < 0.025 || std::fabs(q - 0.5) < 0.025)
        return S(Ramp::Beige, 3);
    // k counts the low halves the point lies in, and exactly one means a light tile. So (0.2, 0.7)
    // is light, while (0.2, 0.2) with k 2 and (0.7, 0.7) with k 0 are dark, which makes a
    // chequerboard of two by two tiles per cell.
    const int k = (p < 0.5) + (q < 0.5);
    return S(Ramp::Beige, k == 1 ? 6 : 4);
}

std::uint8_t WoodFloor(double p, double q, int, int) {
    // Four planks per cell, running along p. For q = 0.6 the product is 2.4: plank 2, and 0.4 of
    // the way across it, past the seam. At q = 1 the result is plank 4 with seam 0, which simply
    // draws as a seam.
    const int plank = static_cast<int>(q * 4.0);
    const double seam = q * 4.0 - plank;
    if (seam < 0.12)
        return S(Ramp::Wood, 2);
    // The butt joints of odd and even planks are staggered, and each plank has one joint per cell.
    const double endAt = plank % 2 ? 0.3 : 0.75;
    if (std::fabs(p - endAt) < 0.03)
        return S(Ramp::Wood, 2);
    return S(Ramp::Wood, plank % 2 ? 4 : 5);
}

std::uint8_t CarpetFloor(double p, double q, int x, int y) {
    if (p < 0.05 || q < 0.05)
        return S(Ramp::Wine, 1);
    // dp + dq is a diamond-shaped distance from the middle of the cell: below 0.12 is the gold
    // centre, and 0.26 to 0.34 is a ring around it. The point (0.7, 0.6) gives 0.3 and lies on the
    // ring.
    const double dp = std::fabs(p - 0.5), dq = std::fabs(q - 0.5);
    if (dp + dq < 0.12)
        return S(Ramp::Gold, 5);
    if (std::fabs(dp + dq - 0.3) < 0.04)
        return S(Ramp::Gold, 3);
    // The weave uses pixel coordinates, not p and q, so that it alternates pixel by pixel.
    return (x + y) % 2 ? S(Ramp::Wine, 3) : S(Ramp::Wine, 4);
}

// --- previews --------------------------------------------------------------

// The exterior preview: the street corner of a small shop front, six cells
// along the street, two deep.
constexpr int kExtPvW = 160, kExtPvH = 140, kExtBx = 42, kExtBy = 30, kExtCols = 6, kExtRows = 2,
              kExtDoor = 2;
// The interior preview: a corner of a four by four room.
constexpr int kIntPvW = 160, kIntPvH = 190, kIntBx = 80, kIntBy = 76, kIntCols = 4, kIntRows = 4;

// The plain floor shown until a floor preview is laid over it; FloorPreview walks the same cells
// from the same origin.
void BareFloor(Canvas& c, int bx, int by, int cols, int rows) {
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < cols; ++col)
            FillCell(c, CellLeft(bx, col, r), CellTop(by, col, r),
                     [](int x, int y) { return (x + y) % 7 == 0 ? S(Ramp::Stone, 5) : S(Ramp::Stone, 6); });
}

Canvas ExteriorWallPreview(const Painter& paint, int style) {
    Canvas c(kExtPvW, kExtPvH, S(Ramp::Sky, 6));
    c.FillRect(0, 70, kExtPvW, kExtPvH - 70, S(Ramp::Stone, 4));
    c.Dither(0, 70, kExtPvW, kExtPvH - 70, S(Ramp::Stone, 4), S(Ramp::Stone, 3), 4);
    BareFloor(c, kExtBx, kExtBy, kExtCols, kExtRows);
    // The segments carry no decoration, so one sheared copy per side serves the whole wall.
    const Canvas left = ShearSegment(Texture(kFrontWallHeight, paint, 0), WallEdge::FrontLeft);
    const Canvas right = ShearSegment(Texture(kFrontWallHeight, paint, -1), WallEdge::FrontRight);
    int x, y;
    // The side wall goes along the last column from back to front, then the street wall along the
    // last row. The corner post comes last because it hides the joint between them.
    for (int r = 0; r < kExtRows; ++r) {
        SegmentOrigin(WallEdge::FrontRight, kFrontWallHeight, CellLeft(kExtBx, kExtCols - 1, r),
                      CellTop(kExtBy, kExtCols - 1, r), &x, &y);
        c.Blit(right, x, y);
    }
    for (int col = 0; col < kExtCols; ++col) {
        SegmentOrigin(WallEdge::FrontLeft, kFrontWallHeight, CellLeft(kExtBx, col, kExtRows - 1),
                      CellTop(kExtBy, col, kExtRows - 1), &x, &y);
        c.Blit(left, x, y);
    }
    const int bl = CellLeft(kExtBx, kExtCols - 1, kExtRows - 1),
              bt = CellTop(kExtBy, kExtCols - 1, kExtRows - 1);
    // The lowest point of a cell is at (20, 28). Subtracting 3 centres the six-column post on it,
    // and with its six extra rows the post runs from bt + 24 - kFrontWallHeight to bt + 29, one
    // row below the corner.
    c.Blit(CornerPost(style), bl + 20 - 3, bt + 28 - kFrontWallHeight - 4);
    return c;
}

Canvas EntrancePreview(const Canvas& doorSegment) {
    // Same size, origin and row as the exterior preview, on a transparent ground, so the door
    // falls on the third street segment when the two are laid over each other. SegmentOrigin gets
    // the door's own height here, not the wall's.
    Canvas c(kExtPvW, kExtPvH, kKey);
    int x, y;
    SegmentOrigin(WallEdge::FrontLeft, kDoorHeight, CellLeft(kExtBx, kExtDoor, kExtRows - 1),
                  CellTop(kExtBy, kExtDoor, kExtRows - 1), &x, &y);
    c.Blit(doorSegment, x, y);
    return c;
}

Canvas InteriorWallPreview(const Painter& paint) {
    Canvas c(kIntPvW, kIntPvH, S(Ramp::Grey, 12));
    BareFloor(c, kIntBx, kIntBy, kIntCols, kIntRows);
    int x, y;
    // One entry per wall segment, counted from the back corner. If the room grows, the missing
    // entries become zero, which is kPlain.
    const Decor leftDecor[kIntRows] = {kFrame, kPlain, kWindow, kPlain};
    const Decor rightDecor[kIntCols] = {kPlain, kMenuBoard, kPlain, kLamp};
    for (int r = 0; r < kIntRows; ++r) {
        // The texture is rebuilt for every segment because the decoration is painted into it
        // before shearing.
        Canvas t = Texture(kBackWallHeight, paint, 0);
        PaintDecor(t, leftDecor[r]);
        SegmentOrigin(WallEdge::BackLeft, kBackWallHeight, CellLeft(kIntBx, 0, r), CellTop(kIntBy, 0, r), &x,
                      &y);
        c.Blit(ShearSegment(t, WallEdge::BackLeft), x, y);
    }
    for (int col = 0; col < kIntCols; ++col) {
        Canvas t = Texture(kBackWallHeight, paint, -1);
        PaintDecor(t, rightDecor[col]);
        SegmentOrigin(WallEdge::BackRight, kBackWallHeight, CellLeft(kIntBx, col, 0), CellTop(kIntBy, col, 0),
                      &x, &y);
        c.Blit(ShearSegment(t, WallEdge::BackRight), x, y);
    }
    // Drawn last to cover the joint of the two walls: five columns centred on kIntBx, with the
    // bottom row on kIntBy.
    c.Blit(WallStrip(5, paint), kIntBx - 2, kIntBy - kBackWallHeight);
    return c;
}

Canvas FloorPreview(const Canvas& tile) {
    // Everything outside the floor cells stays in the key colour, so the walls of the interior
    // preview remain visible beneath this picture.
    Canvas c(kIntPvW, kIntPvH, kKey);
    for (int r = 0; r < kIntRows; ++r)
        for (int col = 0; col < kIntCols; ++col)
            c.Blit(tile, CellLeft(kIntBx, col, r), CellTop(kIntBy, col, r));
    return c;
}

// --- styles ----------------------------------------------------------------

struct Style {
    const char* sheet; // without ".dar"
    Painter paint;
};

bool Write(const std::string& dir, const std::string& name,
           const std::vector<darpack::DarPicture>& pictures) {
    return WriteArchive(dir + "/" + name + ".dar", pictures);
}

bool Generate(const std::string& gameDir) {
    const std::string image = GameFolder(gameDir, "image");
    if (image.empty())
        return false;
    // The results are gathered with &=, which evaluates its right side even when ok is already
    // false. One failed file therefore doesn't stop the rest from being written, but the run still
    // returns false.
    bool ok = true;

    // Exterior walls: street-side segment, side segment, corner pillar.
    const Style exterior[] = {
        {"wall1_brick", PaintBrickFront}, {"wall1_wood", PaintWoodFront}, {"wall1_stone", PaintStoneFront}};
    for (int s = 0; s < 3; ++s) {
        const Style& st = exterior[s];
        // The order of the pictures is the sheet's layout. The index s ties the painter to the
        // matching corner post.
        ok &= Write(image, st.sheet,
                    {ShearSegment(Texture(kFrontWallHeight, st.paint, 0), WallEdge::FrontLeft).ToPicture(),
                     ShearSegment(Texture(kFrontWallHeight, st.paint, -1), WallEdge::FrontRight).ToPicture(),
                     CornerPost(s).ToPicture()});
        // The wall preview is the bottom picture of its pair, so it is stored opaque; the entrance
        // preview keeps its key colour.
        ok &=
            Write(image, std::string(st.sheet) + "_pv", {ExteriorWallPreview(st.paint, s).ToOpaquePicture()});
    }

    // Entrances: one doorway each.
    const char* doors[] = {"door_wood", "door_glass", "door_red"};
    for (int s = 0; s < 3; ++s) {
        // PaintDoor takes a style instead of a shade, so it does not fit Texture() and the canvas
        // is made here with the same extra row.
        Canvas t(kSegmentWidth, kDoorHeight + 1, kKey);
        PaintDoor(t, s);
        const Canvas segment = ShearSegment(t, WallEdge::FrontLeft);
        ok &= Write(image, doors[s], {segment.ToPicture()});
        ok &= Write(image, std::string(doors[s]) + "_pv", {EntrancePreview(segment).ToPicture()});
    }

    // Interior walls: nine decorations for each of the two back walls
    // (pictures 1..18: odd for the left wall, even for the right), the
    // corner strip (19) and the cut end of a wall (20).
    const Style interior[] = {
        {"wall2_plaster", PaintPlaster}, {"wall2_panel", PaintPanel}, {"wall2_paper", PaintPaper}};
    for (const Style& st : interior) {
        std::vector<darpack::DarPicture> pictures;
        // The enum order fixes the picture numbers: decoration d becomes pictures 2d + 1 and 2d +
        // 2, so kWindow is 3 and 4 and kScroll 17 and 18. Inserting or moving an enumerator
        // renumbers the sheet.
        for (int d = 0; d < kDecorCount; ++d) {
            for (WallEdge edge : {WallEdge::BackLeft, WallEdge::BackRight}) {
                Canvas t = Texture(kBackWallHeight, st.paint, edge == WallEdge::BackLeft ? 0 : -1);
                PaintDecor(t, static_cast<Decor>(d));
                pictures.push_back(ShearSegment(t, edge).ToPicture());
            }
        }
        // These must follow the loop to become pictures 19 and 20; the wider strip is the corner.
        pictures.push_back(WallStrip(5, st.paint).ToPicture());
        pictures.push_back(WallStrip(3, st.paint).ToPicture());
        ok &= Write(image, st.sheet, pictures);
        ok &= Write(image, std::string(st.sheet) + "_pv", {InteriorWallPreview(st.paint).ToOpaquePicture()});
    }

    // Floors: one cell tile each.
    const std::pair<const char*, FloorPaint> floors[] = {
        {"floor_tile", TileFloor}, {"floor_wood", WoodFloor}, {"floor_carpet", CarpetFloor}};
    for (const auto& [name, paint] : floors) {
        // One tile serves both the sheet and its preview, so the two cannot differ.
        const Canvas tile = FloorTile(paint);
        ok &= Write(image, name, {tile.ToPicture()});
        ok &= Write(image, std::string(name) + "_pv", {FloorPreview(tile).ToPicture()});
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return RunGenerator(argc, argv, Generate);
}
