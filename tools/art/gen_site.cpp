// The three sites of the sample world: the picture of each street with the
// bare shell of its shop (concrete floor in the layout's cells, plain back
// walls), the two preview pictures of the site chooser, the street trees and
// the covers of the four rival magazines. The layer sheets that dress the
// shell are gen_layers' work; both follow tools/art/SiteLayout.h.
#include "tools/art/ArtIo.h"
#include "tools/art/SiteLayout.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace art;

namespace {

std::uint8_t S(Ramp r, int s) {
    return Shade(r, s);
}

// k = y - 3x/4: constant along the street, growing away from the shop.
int StreetK(int x, int y) {
    // The division drops the remainder, so k is exact at every fourth x: (40, 100) and (44, 103)
    // both give 70. Street and the things it places along the far side all measure depth this way.
    return y - (3 * x) / 4;
}

// Pixel positions of the four tips of the floor diamond. Street needs the left and bottom tips to
// find the shop front, and Shell hangs its corner posts on the top, left and right ones.
struct Corners {
    int topX, topY, leftX, leftY, bottomX, bottomY, rightX, rightY;
};

// Each tip is read off the outermost cell on its side: column 0 of the last row for the left, the
// last cell of all for the bottom, the last column of row 0 for the right. The layout therefore
// needs at least one row and one column.
Corners FloorCorners(const SiteLayout& s) {
    Corners c;
    c.topX = s.baseX;
    c.topY = s.baseY;
    c.leftX = CellLeft(s.baseX, 0, s.rows - 1) + 1;
    c.leftY = CellTop(s.baseY, 0, s.rows - 1) + kStepY;
    c.bottomX = CellLeft(s.baseX, s.cols - 1, s.rows - 1) + kCellWidth / 2;
    c.bottomY = CellTop(s.baseY, s.cols - 1, s.rows - 1) + 2 * kStepY;
    c.rightX = CellLeft(s.baseX, s.cols - 1, 0) + kCellWidth - 1;
    c.rightY = CellTop(s.baseY, s.cols - 1, 0) + kStepY;
    return c;
}

// --- the skyline behind the shop -------------------------------------------

void Windows(Canvas& c, int x, int y, int w, int h, std::uint8_t lit, std::uint8_t dark, int seed) {
    // Windows are 4 x 5 on an 8 x 9 pitch, and the loop tests keep them inside the wall: a block
    // 62 wide and 130 high gets 7 columns and 14 rows. A window is lit when its position plus seed
    // divides by 5, so the pattern looks random yet is the same on every run.
    for (int wy = y + 4; wy + 5 < y + h; wy += 9)
        for (int wx = x + 4; wx + 5 < x + w; wx += 8)
            c.FillRect(wx, wy, 4, 5, ((wx * 7 + wy * 13 + seed) % 5) ? dark : lit);
}

// Everything here stands on groundY and is drawn back to front. It has to run before Street, which
// repaints every pixel from groundY down and so hides whatever reaches that row.
void Skyline(Canvas& c, const SiteLayout& s, int groundY) {
    c.Gradient(0, 0, kScreenWidth, groundY, s.theme == 1 ? Ramp::Sunset : Ramp::Sky, 7, 4);
    if (s.theme == 0) {
        // Office blocks, and the station hall with its clock on the left.
        const int xs[] = {150, 205, 262, 330, 410, 470, 540, 590};
        // Heights pair with xs by index, and the loop's 8 must match both arrays. Blocks are 62
        // wide, so some overlap and the later one covers the earlier: the first ends at 212 while
        // the second starts at 205.
        const int hs[] = {130, 170, 110, 190, 150, 175, 120, 160};
        for (int i = 0; i < 8; ++i) {
            const Ramp r = i % 3 == 0 ? Ramp::Stone : i % 3 == 1 ? Ramp::Steel : Ramp::Beige;
            c.FillRect(xs[i], groundY - hs[i], 62, hs[i], S(r, 4));
            c.VLine(xs[i], groundY - hs[i], groundY, S(r, 6));
            Windows(c, xs[i], groundY - hs[i], 62, hs[i], S(Ramp::Gold, 6), kGlass, i);
        }
        c.FillRect(0, groundY - 120, 150, 120, S(Ramp::Brick, 4));
        // The gable overhangs the 150 pixel hall by four on each side, starting left of the
        // picture and covering the edge of the first office block.
        c.FillPolygon({{-4, groundY - 120}, {75, groundY - 160}, {154, groundY - 120}}, S(Ramp::Teal, 3));
        c.FillEllipse(75, groundY - 128, 12, 12, kWhite);
        c.Ellipse(75, groundY - 128, 12, 12, S(Ramp::Grey, 3));
        c.Line(75, groundY - 128, 75, groundY - 137, kBlack);
        c.Line(75, groundY - 128, 81, groundY - 126, kBlack);
        for (int x = 10; x < 140; x += 26)
            c.FillRect(x, groundY - 95, 16, 40, kGlass), c.Rect(x, groundY - 95, 16, 40, S(Ramp::Brick, 2));
        c.FillRect(0, groundY - 50, 150, 50, S(Ramp::Brick, 3));
        c.FillRect(20, groundY - 44, 110, 44, S(Ramp::Grey, 3)); // the hall's open front
    } else if (s.theme == 1) {
        // Old two-storey houses with tiled roofs.
        for (int i = 0; i < 9; ++i) {
            // Heights vary from 70 to 109 without a table: i = 1 gives 107, i = 2 gives 104. Walls
            // are 70 wide on a pitch of 74, leaving gaps of four, but the roofs overhang by six
            // and so overlap their neighbours.
            const int x = i * 74 - 10, h = 70 + (i * 37) % 40, w = 70;
            c.FillRect(x, groundY - h, w, h, S(i % 2 ? Ramp::Beige : Ramp::Cream, 4));
            c.FillPolygon({{x - 6, groundY - h}, {x + w / 2, groundY - h - 24}, {x + w + 6, groundY - h}},
                          S(Ramp::Brick, 2 + i % 2));
            for (int rx = x; rx < x + w; rx += 6)
                c.Line(rx, groundY - h, x + w / 2, groundY - h - 24, S(Ramp::Brick, 1));
            // The window area ends 24 pixels above groundY, which leaves a plain strip of wall at
            // street level.
            Windows(c, x + 6, groundY - h + 6, w - 12, h - 30, S(Ramp::Gold, 6), S(Ramp::Wood, 2), i);
        }
    } else {
        // The sea on the horizon, a headland and a lighthouse.
        c.FillRect(0, groundY - 60, kScreenWidth, 60, S(Ramp::Blue, 4));
        // The start of each row depends on y, so the wave strokes do not line up in columns: six
        // rows further down they begin 19 further right modulo 23, which is four to the left.
        for (int y = groundY - 58; y < groundY; y += 6)
            for (int x = (y * 7) % 23; x < kScreenWidth; x += 23)
                c.HLine(x, x + 6, y, S(Ramp::Blue, 6));
        c.FillPolygon({{380, groundY - 60}, {470, groundY - 110}, {560, groundY - 95}, {660, groundY - 60}},
                      S(Ramp::Green, 3));
        // The tower's foot reaches down to 100 above groundY, while the headland's outline there
        // is about 103 to 105 above it. Move either one and sky may show beneath the tower.
        c.FillRect(500, groundY - 160, 14, 60, kWhite);
        c.FillRect(500, groundY - 140, 14, 8, S(Ramp::Red, 4));
        c.FillRect(498, groundY - 168, 18, 8, S(Ramp::Red, 3));
        c.FillRect(503, groundY - 166, 8, 4, S(Ramp::Gold, 7));
        for (int i = 0; i < 4; ++i) // gulls
            c.Line(60 + i * 90, 40 + i * 13, 66 + i * 90, 44 + i * 13, kWhite),
                c.Line(66 + i * 90, 44 + i * 13, 72 + i * 90, 40 + i * 13, kWhite);
    }
}

// --- the street -------------------------------------------------------------

void Street(Canvas& c, const SiteLayout& s, const Corners& fc, int groundY) {
    // The k of the shop front, taken at the floor's left tip. Paving behind and in front of it is
    // measured from here.
    const int faceK = StreetK(fc.leftX, fc.leftY);
    // These are upper limits in k, not screen rows, and so is streetBottom. With streetBottom =
    // 100 they are 114, 117, 195 and 199. They must keep rising, because the chain below takes the
    // first band whose limit is not exceeded.
    const int walk = s.streetBottom + 14, curb = walk + 3, road = curb + 78, far = road + 4;
    for (int y = groundY; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const int k = StreetK(x, y);
            // The street runs 4 right for 3 down, a step of length 5, so this is true pixel
            // distance: (40, 30) gives 50. Joints, dashes and sleepers can then be spaced evenly.
            const int along = (x * 4 + y * 3) / 5; // distance along the street
            std::uint8_t col;
            // The ground beside and behind the shop, up to six steps past its front. Shell later
            // covers the part under the floor.
            if (k <= faceK + 6) {
                if (x > fc.bottomX - 10)
                    col = (x * 3 + y * 5) % 11 == 0 ? S(Ramp::Green, 5) : S(Ramp::Green, 3 + ((x + y) & 1));
                else
                    col = (along % 24 == 0 || k % 16 == 0) ? S(Ramp::Stone, 4) : S(Ramp::Stone, 5);
            } else if (k <= walk) {
                // Cross joints count from faceK rather than from 0, so the slabs start at the same
                // distance from the front on every site.
                col = (along % 16 == 0 || (k - faceK) % 12 == 0) ? S(Ramp::Stone, 5) : S(Ramp::Stone, 6);
            } else if (k <= curb) {
                col = k == curb ? S(Ramp::Stone, 2) : S(Ramp::Stone, 7);
            } else if (k <= road) {
                col = ((x + y) % 3 == 0) ? S(Ramp::Grey, 4) : S(Ramp::Grey, 5);
                // The centre line is three k values wide with 14 on and 14 off. It overrides the
                // asphalt colour chosen just before, so it has to come second.
                if (std::abs(k - (curb + road) / 2) <= 1 && along % 28 < 14)
                    col = kWhite;
            } else if (k <= far) {
                col = k == far ? S(Ramp::Stone, 7) : S(Ramp::Stone, 3);
            } else if (s.theme == 0) {
                // The railway behind the far kerb: ballast, sleepers, rails.
                const int t = k - far;
                col = (x * 5 + y * 3) % 7 < 3 ? S(Ramp::Stone, 3) : S(Ramp::Stone, 4);
                if (t > 10 && t < 40 && along % 10 < 3)
                    col = S(Ramp::Wood, 2);
                // Rails are tested after the sleepers so that they run unbroken across them.
                if (t == 16 || t == 17 || t == 32 || t == 33)
                    col = S(Ramp::Steel, 6);
            } else if (s.theme == 1) {
                // The far pavement of the market street.
                col = (along % 16 == 0 || k % 12 == 0) ? S(Ramp::Beige, 3) : S(Ramp::Beige, 5);
            } else {
                // The quay and the harbour water.
                const int t = k - far;
                // Here t starts at 1, since k is already past far. Rows 1 to 5 are the quay's top,
                // 6 and 7 its darker lip, and water begins at 8.
                if (t < 8)
                    col = S(Ramp::Stone, 6 - (t > 5));
                else
                    col = ((along + t * 3) % 19 < 3 && t % 7 == 0) ? S(Ramp::Blue, 6)
                                                                   : S(Ramp::Blue, 3 + (t > 40));
            }
            c.Set(x, y, col);
        }
    if (s.theme == 1) {
        // Market stalls along the far pavement: striped awnings on poles.
        for (int i = 0; i < 4; ++i) {
            // This reverses StreetK, so every stall stands at k = far + 36 and the row follows the
            // street. For i = 1, x is 80 and y is far + 60 + 36.
            const int x = 10 + i * 70, y = far + 3 * x / 4 + 36;
            // A foot slightly below the screen is accepted, because the awning begins 36 pixels
            // higher and still shows.
            if (y > kScreenHeight + 10)
                continue;
            c.FillRect(x + 2, y - 20, 44, 20, S(Ramp::Wood, 3));
            c.FillRect(x + 4, y - 24, 40, 5, S(i % 2 ? Ramp::Orange : Ramp::Green, 5));
            for (int u = 0; u < 48; ++u)
                c.VLine(x + u, y - 36, y - 28, (u / 6) % 2 ? kWhite : S(i % 2 ? Ramp::Red : Ramp::Blue, 4));
            c.VLine(x, y - 28, y, S(Ramp::Grey, 3));
            c.VLine(x + 47, y - 28, y, S(Ramp::Grey, 3));
        }
    } else if (s.theme == 2) {
        // A fishing boat moored at the quay.
        const int bx = 40, by = far + 3 * 40 / 4 + 40;
        c.FillPolygon({{bx, by}, {bx + 70, by + 52}, {bx + 86, by + 40}, {bx + 20, by - 8}}, S(Ramp::Red, 3));
        c.FillPolygon({{bx + 4, by - 4}, {bx + 80, by + 40}, {bx + 84, by + 36}, {bx + 18, by - 10}}, kWhite);
        c.FillRect(bx + 36, by + 2, 16, 14, S(Ramp::Cream, 6));
        c.VLine(bx + 44, by - 36, by + 2, S(Ramp::Wood, 2));
    }
}

// --- the bare shell ------------------------------------------------------------

Canvas ConcreteTexture(int height, int shade) {
    // One row taller than the wall, so row 0 is the cap and row height is the foot line. The shade
    // argument shifts the whole surface, which lets the two back walls differ in brightness.
    Canvas t(kSegmentWidth, height + 1, S(Ramp::Stone, 5 + shade));
    t.Dither(0, 2, kSegmentWidth, height - 1, S(Ramp::Stone, 5 + shade), S(Ramp::Stone, 4 + shade), 2);
    t.HLine(0, kSegmentWidth - 1, 0, S(Ramp::Grey, 6));
    t.HLine(0, kSegmentWidth - 1, 1, S(Ramp::Grey, 4));
    t.HLine(0, kSegmentWidth - 1, height, S(Ramp::Stone, 2));
    return t;
}

// Order matters: floor cells first, then the slab edge and back walls along their borders, and the
// corner posts last to cover the wall joints.
void Shell(Canvas& c, const SiteLayout& s, const Corners& fc) {
    for (int r = 0; r < s.rows; ++r)
        for (int col = 0; col < s.cols; ++col) {
            const int l = CellLeft(s.baseX, col, r), t = CellTop(s.baseY, col, r);
            if (!s.IsBlocked(col, r)) {
                FillCell(c, l, t, [&](int x, int y) {
                    // The lambda works in coordinates local to the cell. A pixel is part of the
                    // joint when the one above it, or up to x = 20 the one to its left, falls
                    // outside the diamond.
                    const bool line = !InCellDiamond(x, y - 1) || (!InCellDiamond(x - 1, y) && x <= 20);
                    return line ? S(Ramp::Stone, 4)
                                : ((x * 3 + y * 7 + col + r) % 13 == 0 ? S(Ramp::Stone, 5)
                                                                       : S(Ramp::Stone, 6));
                });
                continue;
            }
            // Blocked cells are ponds throughout theme 1 and from row 2 on in theme 2. A blocked
            // cell in row 1 of theme 2 becomes a stairwell, as do all of those in theme 0.
            if (s.theme == 1 || (s.theme == 2 && r > 1)) {
                // A small indoor pond: a stone rim round dark water with a fish.
                FillCell(c, l, t, [&](int x, int y) {
                    const bool rim = !InCellDiamond(x, y - 2) || !InCellDiamond(x, y + 2) ||
                                     !InCellDiamond(x - 3, y) || !InCellDiamond(x + 3, y);
                    return rim ? S(Ramp::Stone, 7) : ((x + y) % 9 == 0 ? S(Ramp::Teal, 5) : S(Ramp::Teal, 2));
                });
                c.FillRect(l + 17, t + 13, 5, 2, S(Ramp::Orange, 5));
            } else {
                // A stairwell going down: dark steps inside a rail-less opening.
                FillCell(c, l, t, [&](int x, int y) {
                    // Bands five pixels high, slanted by x / 3. Steps 0 to 5 get shades 2, 3, 2,
                    // 4, 3, 4, so neighbouring treads always differ.
                    const int step = (y + x / 3) / 5;
                    return !InCellDiamond(x, y - 1) ? S(Ramp::Stone, 7)
                                                    : S(Ramp::Grey, 2 + step % 2 + step / 3);
                });
            }
        }
    // The slab edge under the street walls.
    int x, y;
    Canvas edge(kSegmentWidth, 4, S(Ramp::Stone, 2));
    edge.HLine(0, kSegmentWidth - 1, 0, S(Ramp::Stone, 4));
    for (int col = 0; col < s.cols; ++col) {
        // Height 0 asks for the origin at floor level. The strip is then set one pixel lower so
        // that it lies under the floor's border instead of on it.
        SegmentOrigin(WallEdge::FrontLeft, 0, CellLeft(s.baseX, col, s.rows - 1),
                      CellTop(s.baseY, col, s.rows - 1), &x, &y);
        c.Blit(ShearSegment(edge, WallEdge::FrontLeft), x, y + 1);
    }
    for (int r = 0; r < s.rows; ++r) {
        SegmentOrigin(WallEdge::FrontRight, 0, CellLeft(s.baseX, s.cols - 1, r),
                      CellTop(s.baseY, s.cols - 1, r), &x, &y);
        c.Blit(ShearSegment(edge, WallEdge::FrontRight), x, y + 1);
    }
    // Plain concrete back walls, which the interior walls cover once bought.
    for (int r = 0; r < s.rows; ++r) {
        // The height given here must equal the texture's, or the sheared wall would not end on the
        // floor's edge.
        SegmentOrigin(WallEdge::BackLeft, kBackWallHeight, CellLeft(s.baseX, 0, r), CellTop(s.baseY, 0, r),
                      &x, &y);
        c.Blit(ShearSegment(ConcreteTexture(kBackWallHeight, 0), WallEdge::BackLeft), x, y);
    }
    for (int col = 0; col < s.cols; ++col) {
        SegmentOrigin(WallEdge::BackRight, kBackWallHeight, CellLeft(s.baseX, col, 0),
                      CellTop(s.baseY, col, 0), &x, &y);
        c.Blit(ShearSegment(ConcreteTexture(kBackWallHeight, -1), WallEdge::BackRight), x, y);
    }
    // The posts are one pixel taller than the wall height so that they also cover the foot line.
    c.FillRect(fc.topX - 2, fc.topY - kBackWallHeight, 5, kBackWallHeight + 1, S(Ramp::Stone, 3));
    c.FillRect(fc.leftX - 2, fc.leftY - kBackWallHeight, 3, kBackWallHeight + 1, S(Ramp::Stone, 3));
    c.FillRect(fc.rightX, fc.rightY - kBackWallHeight, 3, kBackWallHeight + 1, S(Ramp::Stone, 3));
}

Canvas Background(const SiteLayout& s) {
    Canvas c(kScreenWidth, kScreenHeight, S(Ramp::Sky, 6));
    const Corners fc = FloorCorners(s);
    // The horizon follows the floor's left tip, so moving the shop in the layout moves skyline and
    // street with it.
    const int groundY = fc.leftY - 36;
    Skyline(c, s, groundY);
    Street(c, s, fc, groundY);
    Shell(c, s, fc);
    return c;
}

// --- chooser previews -------------------------------------------------------

// The picture shrunk to a quarter, each 4 x 4 block taking its commonest
// colour, so thin lines survive better than with plain sampling.
Canvas Shrink(const Canvas& big) {
    // Sizes that do not divide by 4 lose their remainder at the right and bottom edges.
    Canvas small(big.Width() / 4, big.Height() / 4, kBlack);
    for (int y = 0; y < small.Height(); ++y)
        for (int x = 0; x < small.Width(); ++x) {
            std::map<int, int> count;
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx)
                    ++count[big.Get(x * 4 + dx, y * 4 + dy)];
            int best = 0, n = -1;
            // The map runs in rising colour order and only a strictly larger count replaces the
            // best, so a tie goes to the lowest index: eight pixels each of 5 and 9 give 5.
            for (auto [colour, k] : count)
                if (k > n)
                    best = colour, n = k;
            small.Set(x, y, static_cast<std::uint8_t>(best));
        }
    return small;
}

// A little town map with the site marked.
Canvas Map(const SiteLayout& s) {
    Canvas c(160, 120, S(Ramp::Beige, 6));
    // Blocks go down first, then the white streets, then the landmarks of the theme, so a railway
    // or the sea cuts across the streets.
    for (int x = 0; x < 160; x += 40)
        c.FillRect(x + 4, 4, 32, 112, S(Ramp::Beige, 4));
    for (int y = 0; y < 120; y += 30)
        c.HLine(0, 159, y, kWhite), c.HLine(0, 159, y + 1, kWhite);
    for (int x = 0; x < 160; x += 40)
        c.VLine(x, 0, 119, kWhite), c.VLine(x + 1, 0, 119, kWhite);
    if (s.theme == 0) {
        c.FillRect(0, 88, 160, 6, S(Ramp::Stone, 3));
        for (int x = 0; x < 160; x += 6)
            c.VLine(x, 88, 93, S(Ramp::Wood, 2));
        c.HLine(0, 159, 90, S(Ramp::Steel, 6));
        c.FillRect(90, 76, 40, 12, S(Ramp::Brick, 4));
    } else if (s.theme == 1) {
        for (int i = 0; i < 6; ++i)
            c.FillRect(44 + i * 6, 34, 4, 22, i % 2 ? S(Ramp::Orange, 5) : S(Ramp::Green, 5));
    } else {
        c.FillPolygon({{0, 80}, {160, 60}, {160, 120}, {0, 120}}, S(Ramp::Blue, 4));
        c.HLine(0, 159, 79, S(Ramp::Stone, 6));
    }
    // The marker sits at the same spot for every site and is drawn after the landmarks so that
    // none can hide it.
    c.FillEllipse(62, 45, 7, 7, kRed);
    c.FillEllipse(62, 45, 3, 3, kWhite);
    c.Rect(0, 0, 160, 120, S(Ramp::Grey, 3));
    return c;
}

// --- street trees and magazine covers ---------------------------------------

Canvas Tree() {
    Canvas c(48, 84, kKey);
    c.FillEllipse(24, 81, 12, 3, kShadow);
    c.FillRect(21, 46, 6, 36, S(Ramp::Wood, 2));
    c.VLine(21, 46, 81, S(Ramp::Wood, 1));
    // The dark crown comes first and the lighter clumps over it, brightest near the top, which
    // gives the tree its volume.
    c.FillEllipse(24, 30, 20, 22, S(Ramp::Leaf, 3));
    c.FillEllipse(17, 24, 11, 11, S(Ramp::Leaf, 5));
    c.FillEllipse(31, 32, 10, 10, S(Ramp::Leaf, 4));
    c.FillEllipse(22, 16, 8, 7, S(Ramp::Leaf, 6));
    // Must follow all the leaf shapes, so that the line goes round the finished silhouette and not
    // round single clumps.
    c.Outline(S(Ramp::Leaf, 0));
    return c;
}

Canvas Cover(Ramp colour, int stars) {
    Canvas c(80, 100, S(colour, 5));
    c.FillRect(0, 0, 80, 22, S(colour, 2));
    // Six white blocks with a hole in each stand in for the letters of a title.
    for (int x = 6; x < 70; x += 12)
        c.FillRect(x, 6, 8, 10, kWhite), c.FillRect(x + 2, 9, 4, 4, S(colour, 2));
    c.FillEllipse(40, 58, 24, 12, kWhite);            // plate
    c.FillEllipse(40, 56, 14, 7, S(Ramp::Orange, 5)); // the dish
    c.FillEllipse(36, 54, 5, 3, S(Ramp::Lime, 5));
    c.FillEllipse(46, 57, 4, 2, S(Ramp::Red, 5));
    for (int i = 0; i < stars; ++i) {
        // A star spans x - 1 to x + 11, so a pitch of 14 leaves one free column between two. The
        // fifth would reach x = 79, the last column, so five is the most that fit.
        const int x = 12 + i * 14, y = 84;
        c.FillPolygon({{x + 5, y},
                       {x + 7, y + 4},
                       {x + 11, y + 4},
                       {x + 8, y + 7},
                       {x + 9, y + 11},
                       {x + 5, y + 8},
                       {x + 1, y + 11},
                       {x + 2, y + 7},
                       {x - 1, y + 4},
                       {x + 3, y + 4}},
                      kYellow);
    }
    c.Rect(0, 0, 80, 100, S(colour, 1));
    return c;
}

// A missing image folder ends the run at once. After that, a failed write only clears ok: the &=
// still evaluates its right side, so the remaining archives are attempted and the result is false
// if one of them failed.
bool Generate(const std::string& gameDir) {
    const std::string image = GameFolder(gameDir, "image");
    if (image.empty())
        return false;
    bool ok = true;
    for (const SiteLayout& s : Sites()) {
        const Canvas bg = Background(s);
        ok &= WriteArchive(image + "/" + s.key + "_bg.dar", {bg.ToOpaquePicture()});
        // Picture 0 is the shrunken street, made from the same canvas as the full background so
        // the two agree, and picture 1 is the map.
        ok &= WriteArchive(image + "/" + s.key + "_pv.dar",
                           {Shrink(bg).ToOpaquePicture(), Map(s).ToOpaquePicture()});
    }
    // The tree is saved with ToPicture, unlike the full rectangles around it, because its canvas
    // keeps kKey wherever nothing was drawn.
    ok &= WriteArchive(image + "/tree.dar", {Tree().ToPicture()});
    ok &= WriteArchive(image + "/mag_local.dar", {Cover(Ramp::Red, 3).ToOpaquePicture()});
    ok &= WriteArchive(image + "/mag_station.dar", {Cover(Ramp::Blue, 2).ToOpaquePicture()});
    ok &= WriteArchive(image + "/mag_market.dar", {Cover(Ramp::Green, 2).ToOpaquePicture()});
    ok &= WriteArchive(image + "/mag_harbour.dar", {Cover(Ramp::Teal, 4).ToOpaquePicture()});
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return RunGenerator(argc, argv, Generate);
}
