#pragma once
// The floor's cell geometry as the furniture and people generators draw it,
// and the one chair both of them need: a seated guest's picture stands in for
// the empty chair while the guest sits, so the chair under a guest must be the
// chair the table shows when the seat is free.
//
// The cell geometry is the sites' (tools/art/SiteLayout.h): a cell box is
// 40 x 30, one column step goes 19 pixels right and 14 down, one row step 19
// left and 14 down. A picture of an item that covers W x H cells is exactly as wide as the union
// of its cells' rectangles and its bottom row is the union's bottom, so the
// game's bottom-centred placement puts every pixel where it was drawn.
#include "tools/art/Canvas.h"
#include "tools/art/SiteLayout.h"

#include <cstdint>

namespace art {

// Maps floor points of a W x H block (u along columns, v along rows, in
// cells) at height z onto a canvas of the block's union width whose top
// margin leaves room for everything that stands up from the floor.
struct IsoBlock {
    int cols = 1;
    int rows = 1;
    int top = 0; // rows of canvas above the union of the cells

    int Width() const { return (cols + rows - 2) * kStepX + kCellWidth; }
    int Height() const { return top + (cols + rows - 2) * kStepY + kCellHeight; }
    Point At(double u, double v, double z = 0) const {
        double x = (u - v) * kStepX + kCellWidth / 2 + (rows - 1) * kStepX;
        double y = (u + v) * kStepY + top - z;
        return {static_cast<int>(x + (x < 0 ? -0.5 : 0.5)), static_cast<int>(y + (y < 0 ? -0.5 : 0.5))};
    }
    // The centre of cell (c, r) on the floor.
    Point CellCentre(int c, int r) const { return At(c + 0.5, r + 0.5); }
};

// A box standing on the floor over u0..u1 x v0..v1 from height z0 to z1: top
// face, then the two faces the viewer sees (the column side lower right, the
// row side lower left). Colours: top, left face, right face.
inline void IsoBox(Canvas& c, const IsoBlock& b, double u0, double v0, double u1, double v1, double z0,
                   double z1, std::uint8_t topColour, std::uint8_t leftColour, std::uint8_t rightColour) {
    Point t0 = b.At(u0, v0, z1), t1 = b.At(u1, v0, z1), t2 = b.At(u1, v1, z1), t3 = b.At(u0, v1, z1);
    Point r0 = b.At(u1, v0, z0), r1 = b.At(u1, v1, z0), l0 = b.At(u0, v1, z0);
    if (z1 > z0) {
        c.FillPolygon({t3, t2, r1, l0}, leftColour);
        c.FillPolygon({t2, t1, r0, r1}, rightColour);
    }
    c.FillPolygon({t0, t1, t2, t3}, topColour);
}

struct ChairColours {
    std::uint8_t seat;
    std::uint8_t seatDark;
    std::uint8_t back;
    std::uint8_t backDark;
    std::uint8_t leg;
};

constexpr int kChairSeatHeight = 8;
constexpr int kChairBackHeight = 11;

// A chair on a one-cell block. The side is where the table lies as seen from
// the chair: 1 towards the next column, 2 the next row, 3 the previous
// column, 4 the previous row. The back rest lies on the side away from the
// table. Sides 1 and 2 have it
// behind the guest, sides 3 and 4 in front; `part` draws the seat (0), the
// back rest (1) or both (2), so a seated picture can put the guest between.
inline void DrawChair(Canvas& c, const IsoBlock& b, int side, const ChairColours& k, int part = 2) {
    const double lo = 0.22, hi = 0.78; // the chair's square inside its cell
    const double s = kChairSeatHeight;
    if (part != 1) {
        // Legs at the three visible corners, then the seat with its edge.
        for (Point p : {b.At(lo, hi), b.At(hi, hi), b.At(hi, lo)}) {
            c.VLine(p.x, p.y - static_cast<int>(s), p.y, k.leg);
        }
        IsoBox(c, b, lo, lo, hi, hi, s - 2, s, k.seat, k.seatDark, k.seatDark);
    }
    if (part != 0) {
        const double t = 0.12; // thickness of the back rest
        double u0 = lo, v0 = lo, u1 = hi, v1 = hi;
        switch (side) {
        case 1:
            u1 = lo + t;
            break; // back on the previous column's side
        case 2:
            v1 = lo + t;
            break; // back on the previous row's side
        case 3:
            u0 = hi - t;
            break; // back on the next column's side
        default:
            v0 = hi - t;
            break;
        }
        IsoBox(c, b, u0, v0, u1, v1, s, s + kChairBackHeight, k.back, k.backDark, k.backDark);
        // A slat gap across the back rest reads as a chair, not a box.
        Point a = b.At(u0 + (u1 - u0) / 2, v0 + (v1 - v0) / 2, s + kChairBackHeight / 2);
        c.Set(a.x, a.y, k.backDark);
    }
}

} // namespace art
