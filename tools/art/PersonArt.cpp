/*
 * Paints people pixel by pixel from a Look: standing, walking, seated, and as a portrait. Measure
 * turns the build and canvas height into a Frame of rows and columns, and Legs, Torso, Arm and
 * Head place their strokes relative to it. Later strokes cover earlier ones, so the order of calls
 * in DrawFigure and SeatedSide1or3 decides what lies in front. Seated pictures reuse Torso, Arm
 * and Head with a Frame moved onto the chair, and draw their own legs. The ink outline waits until
 * the body is complete. DrawPortrait works without a Frame, on fixed coordinates of its own.
 */
#include "tools/art/PersonArt.h"

#include <algorithm>

namespace art {

namespace {

// Index 0 is a visible colour here; an empty pixel is kKey, never 0.
const std::uint8_t kInk = 0; // outlines, eyes, seams

// Rows count downwards. Measure overwrites everything except cx and headR, so only those two
// defaults survive. cx = 13 is the middle of a canvas 26 wide and has to move if kPersonW changes.
struct Frame {
    int cx = 13;     // body centre column
    int headTop = 2; // first row of the head
    int headR = 5;   // head radius
    int headCy = 7;  // head centre row
    int shoulder = 14;
    int hip = 30;  // first row of the legs
    int base = 46; // bottom row of the shoes
    int halfW = 5; // half the torso width
};

// Works from the feet upwards, so figures of every build stand on the same floor row. An adult on
// 44 rows gets base 42, headTop 42 - 40 + 1 = 3, headCy 8, shoulder 15 and hip 42 - 1 - 13 = 28. A
// child gets headTop 15, shoulder 27 and hip 34, with the same head radius and so a relatively
// large head.
Frame Measure(const Look& look, int canvasH) {
    Frame f;
    // One row stays free below the shoes for the outline and the lower edge of the floor shadow.
    f.base = canvasH - 2;
    int height = 44, legs = 15;
    switch (look.build) {
    case Build::Adult:
        height = 40;
        legs = 13;
        break;
    case Build::Old:
        height = 38;
        legs = 12;
        break;
    case Build::Teen:
        height = 37;
        legs = 12;
        break;
    case Build::Child:
        height = 28;
        legs = 7;
        break;
    }
    f.headTop = f.base - height + 1;
    f.headCy = f.headTop + f.headR;
    f.shoulder = f.headTop + 2 * f.headR + 2;
    f.hip = f.base - 1 - legs;
    f.halfW = look.build == Build::Child ? 4 : (look.skirt ? 4 : 5);
    return f;
}

// The light comes from the left, so this shade edges the left of the torso. Shade clamps, so the
// brightest shade of a ramp stays as it is.
std::uint8_t Lit(Ramp r, int s) {
    return Shade(r, s + 1);
}
// Two steps darker for edges and seams on the right; from shade 1 the clamp gives 0.
std::uint8_t Dim(Ramp r, int s) {
    return Shade(r, s - 2);
}

// Each leg is 4 columns wide. Standing with cx = 13 they take columns 9..12 and 14..17; in frame 1
// they move to 10..13 and 13..16, and the right one, drawn second, covers the shared column.
void Legs(Canvas& c, const Look& look, const Frame& f, int frame, bool back) {
    // The leg in front steps one pixel forward, the one behind lifts its heel.
    int dl = 0, dr = 0, liftL = 0, liftR = 0;
    if (frame == 1) {
        dl = 1, dr = -1, liftR = 1;
    } else if (frame == 2) {
        dl = -1, dr = 1, liftL = 1;
    }
    const std::uint8_t skin = Shade(look.skin, 5);
    const std::uint8_t cloth = Shade(look.bottom, look.bottomShade);
    const std::uint8_t clothDark = Dim(look.bottom, look.bottomShade);
    const std::uint8_t shoe = look.build == Build::Child ? Shade(Ramp::Red, 2) : Shade(Ramp::Brown, 1);
    // Last row of skirt cloth. For trousers it lies one row above the legs, so the tests against
    // it in the loop never match.
    int skirtEnd = look.skirt ? f.hip + 4 : f.hip - 1;
    for (int side = 0; side < 2; ++side) {
        int x0 = side == 0 ? f.cx - 4 + dl : f.cx + 1 + dr;
        int lift = side == 0 ? liftL : liftR;
        // Leaves two rows for the shoe, so a foot that is not lifted ends exactly on f.base.
        int bottom = f.base - 2 - lift;
        for (int y = f.hip; y <= bottom; ++y) {
            std::uint8_t col = y <= skirtEnd ? cloth : (look.skirt ? skin : cloth);
            c.HLine(x0, x0 + 3, y, col);
            if (!look.skirt || y <= skirtEnd)
                c.Set(x0 + 3, y, side == 1 ? clothDark : col);
        }
        // Shoes point the way the figure faces.
        int toe = back ? -1 : 1;
        // Only the upper shoe row is lengthened by a pixel, to the right from the front and to the
        // left from behind.
        c.HLine(x0 + std::min(0, toe), x0 + 3 + std::max(0, toe), bottom + 1, shoe);
        c.HLine(x0, x0 + 3, bottom + 2, shoe);
    }
    if (look.skirt) {
        const std::uint8_t s = Shade(look.bottom, look.bottomShade);
        for (int y = f.hip - 3; y <= skirtEnd; ++y) {
            // The skirt widens by a pixel on each side every second row: over its 8 rows the
            // spread runs 4, 4, 5, 5, 6, 6, 7, 7. It is painted over the tops of both legs.
            int spread = 4 + (y - (f.hip - 3)) / 2;
            c.HLine(f.cx - spread, f.cx + spread, y, s);
            c.Set(f.cx + spread, y, clothDark);
        }
    } else {
        // Fills the column between the standing legs, which would otherwise stay empty and be
        // inked as a gap.
        c.VLine(f.cx, f.hip + 2, f.base - 3, clothDark);
    }
}

void Torso(Canvas& c, const Look& look, const Frame& f, bool back) {
    const std::uint8_t cloth = Shade(look.top, look.topShade);
    const int x0 = f.cx - f.halfW, x1 = f.cx + f.halfW;
    // With a skirt the torso ends on the row where the skirt starts, since Legs has already
    // painted the skirt and a longer torso would cover it.
    const int bottom = look.skirt ? f.hip - 3 : f.hip;
    c.FillRect(x0, f.shoulder, x1 - x0 + 1, bottom - f.shoulder + 1, cloth);
    c.VLine(x0, f.shoulder + 1, bottom, Lit(look.top, look.topShade));
    c.VLine(x1, f.shoulder + 1, bottom, Dim(look.top, look.topShade));
    // Clearing the two top corners rounds the shoulders, and the later outline follows the rounded
    // shape.
    c.Set(x0, f.shoulder, kKey);
    c.Set(x1, f.shoulder, kKey);
    // Neck.
    c.HLine(f.cx - 1, f.cx + 1, f.shoulder - 1, Shade(look.skin, 4));
    // The extras are palette indices with 0 meaning absent, so none of them can be given black by
    // index 0.
    if (look.vest) {
        for (int y = f.shoulder; y <= bottom - 1; ++y) {
            if (back) {
                c.HLine(x0 + 1, x1 - 1, y, look.vest);
            } else {
                // Leaves a V of shirt centred on cx + 1, as the figure is turned to the right.
                // Integer halves make it 3 pixels wide for the first four rows (open 3, 3, 2, 2)
                // and 1 pixel below that.
                int open = std::max(0, 3 - (y - f.shoulder) / 2);
                c.HLine(x0 + 1, f.cx - open / 2, y, look.vest);
                c.HLine(f.cx + 2 + open / 2, x1 - 1, y, look.vest);
            }
        }
    }
    if (look.collar) {
        if (back)
            c.FillRect(x0 + 1, f.shoulder, x1 - x0 - 1, 3, look.collar);
        else {
            c.HLine(x0 + 1, x1 - 1, f.shoulder, look.collar);
            c.HLine(x0 + 2, f.cx, f.shoulder + 1, look.collar);
            c.HLine(f.cx + 2, x1 - 2, f.shoulder + 1, look.collar);
        }
    }
    if (look.tie && !back) {
        // Runs down the column the vest leaves open, so it shows with or without a vest.
        c.VLine(f.cx + 1, f.shoulder, f.shoulder + 6, look.tie);
        c.Set(f.cx + 1, f.shoulder + 7, look.tie);
        c.Set(f.cx + 2, f.shoulder + 6, look.tie);
    }
    if (look.apron) {
        if (back) {
            c.HLine(x0 + 1, x1 - 1, f.hip - 3, look.apron);
            c.Set(f.cx, f.hip - 2, look.apron);
            c.Set(f.cx + 1, f.hip - 2, look.apron);
        } else {
            // Reaches from above the hip to 5 rows below it, over the legs; this works because
            // Legs runs before Torso.
            c.FillRect(f.cx - 3, f.hip - 4, 8, 10, look.apron);
            c.VLine(f.cx + 4, f.hip - 4, f.hip + 5, Shade(Ramp::Grey, 11));
        }
    }
    if (look.bag) {
        if (back) // a satchel or backpack on the back
            c.FillRect(f.cx - 3, f.shoulder + 2, 7, bottom - f.shoulder - 3, look.bag);
        else {
            c.Line(f.cx - 3, f.shoulder, f.cx + 3, bottom - 2, look.bag);
        }
    }
}

// One arm from the shoulder; dx/dy move the hand.
void Arm(Canvas& c, const Look& look, const Frame& f, int side, int swing, int handDy = 0) {
    const std::uint8_t sleeve = Shade(look.top, look.topShade - (side > 0 ? 1 : 0));
    const std::uint8_t skin = Shade(look.skin, 5);
    int x = side < 0 ? f.cx - f.halfW - 2 : f.cx + f.halfW + 1;
    // handDy shifts the last sleeve row, and the hand follows in the two rows below it; a negative
    // value shortens the arm.
    int end = (look.skirt ? f.hip - 2 : f.hip) + handDy;
    for (int y = f.shoulder + 1; y <= end; ++y) {
        // The sleeve bends at the elbow: the first 6 rows stay at the shoulder and only the rows
        // below move with the swing.
        int sx = x + (y - f.shoulder > 6 ? swing : 0);
        c.HLine(sx, sx + 1, y, sleeve);
    }
    int hx = x + swing;
    c.HLine(hx, hx + 1, end + 1, skin);
    c.HLine(hx, hx + 1, end + 2, skin);
}

// Paints the skin disc first, then recolours parts of it as hair, then adds face and headgear on
// top. It runs after Torso, so hair that hangs low covers the clothes.
void Head(Canvas& c, const Look& look, const Frame& f, bool back) {
    const std::uint8_t skin = Shade(look.skin, 5);
    const std::uint8_t hair = Shade(look.hair, look.hairShade);
    const std::uint8_t hairLit = Shade(look.hair, look.hairShade + 2);
    const int cx = f.cx, cy = f.headCy, r = f.headR;
    // Long hair falls behind the shoulders first.
    if (look.hairStyle == Hair::Long)
        c.FillRect(cx - r, cy, 2 * r + 1, r + 5, hair);
    c.FillEllipse(cx, cy, r, r, skin);
    // The added r makes the disc fuller than a strict circle: for r = 5 the limit is 30, so (5, 2)
    // with 29 is inside and (4, 4) with 32 is not. It keeps hair and cap from spilling past the
    // head.
    auto inHead = [&](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r + r; };
    for (int y = cy - r - 1; y <= cy + r + 1; ++y)
        for (int x = cx - r - 1; x <= cx + r + 1; ++x) {
            if (!inHead(x, y))
                continue;
            bool h = false;
            switch (look.hairStyle) {
            case Hair::Bald:
                h = back ? (y >= cy - 1 && y <= cy + 3) : (x <= cx - 3 && y >= cy - 2 && y <= cy + 2);
                break;
            case Hair::Short:
            case Hair::Spiky:
            case Hair::Ponytail:
            case Hair::Bun:
                // From the front the hair covers the top and the left side, because the face is
                // turned right; from behind it leaves only a strip of neck.
                h = back ? (y <= cy + 3) : (y <= cy - 2 || (x <= cx - 3 && y <= cy + 2));
                break;
            case Hair::Long:
            case Hair::Bob:
                h = back ? true : (y <= cy - 2 || x <= cx - 2 || (x >= cx + 4 && y <= cy + 3));
                break;
            }
            if (h)
                c.Set(x, y, hair);
        }
    if (look.hairStyle == Hair::Bald && back)
        c.FillEllipse(cx, cy - 2, r - 1, 2, Shade(look.skin, 6)); // the shine of a bald crown
    if (look.hairStyle == Hair::Spiky)
        for (int k = -1; k <= 1; ++k) {
            c.Set(cx + 3 * k, f.headTop - 1, hair);
            c.Set(cx + 3 * k + 1, f.headTop - 2, hair);
        }
    if (look.hairStyle == Hair::Bun)
        c.FillEllipse(back ? cx : cx - 3, f.headTop, 2, 2, hair);
    if (look.hairStyle == Hair::Ponytail) {
        int tx = back ? cx : cx - r - 1;
        c.FillRect(tx - 1, cy, 2, 6, hair);
    }
    // Highlight on the hair where the light comes from.
    if (look.hairStyle != Hair::Bald)
        c.HLine(cx - 2, cx, f.headTop + 1, hairLit);
    if (!back) {
        // The face looks to the lower right: eyes and mouth sit right of centre.
        c.Set(cx, cy, kInk);
        c.Set(cx + 3, cy, kInk);
        c.Set(cx + 2, cy + 3, Shade(Ramp::Wine, 5));
        c.Set(cx - 3, cy + 1, Shade(look.skin, 3)); // ear
        if (look.glasses) {
            c.HLine(cx - 1, cx + 4, cy - 1, kInk);
            c.Set(cx + 1, cy, kInk);
        }
    } else {
        c.Set(cx + r - 1, cy + 1, Shade(look.skin, 4)); // an ear shows from behind
    }
    if (look.cap) {
        for (int y = f.headTop - 1; y <= cy - 2; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if (inHead(x, y) || y == f.headTop - 1)
                    c.Set(x, y, look.cap);
        // The peak sticks out on the side the figure faces, 3 pixels beyond the head.
        if (back)
            c.HLine(cx - r - 3, cx - 2, cy - 2, look.cap);
        else
            c.HLine(cx + 2, cx + r + 3, cy - 2, look.cap);
    }
    if (look.chefHat) {
        const std::uint8_t white = Shade(Ramp::Grey, 15), shade = Shade(Ramp::Grey, 11);
        c.FillRect(cx - 4, f.headTop - 2, 9, 3, white);
        c.FillEllipse(cx, f.headTop - 6, 5, 4, white);
        c.VLine(cx + 4, f.headTop - 7, f.headTop, shade);
        c.HLine(cx - 4, cx + 4, f.headTop, shade);
    }
}

// (x, y) is the centre of the tray itself; the cover and its knob rise 5 rows above it.
void Tray(Canvas& c, int x, int y) {
    c.FillEllipse(x, y, 4, 1, Shade(Ramp::Steel, 6));
    c.HLine(x - 4, x + 4, y + 1, Shade(Ramp::Steel, 3));
    c.FillEllipse(x, y - 2, 2, 2, Shade(Ramp::Steel, 7)); // the cover over the dish
    c.Set(x, y - 5, Shade(Ramp::Steel, 4));
    c.Set(x - 1, y - 3, Shade(Ramp::Grey, 15));
}

} // namespace

// Paints back to front: legs, far arm, torso, near arm, head, then a tray arm or cane. The shadow
// goes on a second canvas underneath.
Canvas DrawFigure(const Look& look, bool back, int frame, Hands hands) {
    // Room for the chef's hat. On 52 rows headTop is 11, and the crown, centred on row 5 with
    // radius 4, starts at row 1 and leaves row 0 for the outline. The figure keeps its size and
    // its distance from the bottom edge.
    const int extra = look.chefHat ? 8 : 0;
    Canvas c(kPersonW, kPersonH + extra, kKey);
    Frame f = Measure(look, c.Height());
    const int swing = frame == 1 ? 1 : (frame == 2 ? -1 : 0);
    Legs(c, look, f, frame, back);
    // The far arm is drawn before the body, the near one after.
    const int nearSide = back ? -1 : 1;
    const bool holdsTray = hands == Hands::Tray;
    // The arms swing in opposite directions, so the far one gets the negated value.
    Arm(c, look, f, -nearSide, -swing);
    Torso(c, look, f, back);
    if (hands == Hands::Walk)
        Arm(c, look, f, nearSide, swing);
    Head(c, look, f, back);
    const std::uint8_t sleeve = Shade(look.top, look.topShade - 1);
    const std::uint8_t skin = Shade(look.skin, 5);
    if (holdsTray) {
        // Forearm held out in front at chest height.
        int x0 = f.cx + nearSide * (f.halfW + 1);
        // The upper arm slants down to (ex, ey), and the skin-coloured forearm then rises 4 rows
        // to the hand just under the tray.
        int ex = x0 + nearSide * 2, ey = f.shoulder + 7;
        c.Line(x0, f.shoulder + 1, ex, ey, sleeve);
        c.Line(x0 + nearSide, f.shoulder + 1, ex + nearSide, ey, sleeve);
        int hy = f.shoulder + 3;
        c.Line(ex, ey, ex + nearSide, hy, skin);
        c.Set(ex + nearSide * 2, hy, skin);
        // For an adult seen from the front the centre is column 21 and the tray ends at column 25,
        // the last one of the canvas, so a wider tray would be cut off.
        Tray(c, f.cx + nearSide * (f.halfW + 3), f.shoulder + 2);
    }
    if (look.cane && !back) {
        int x = f.cx + f.halfW + 3;
        c.Line(x, f.hip + 1, x + 1, f.base, Shade(Ramp::Wood, 2));
        c.HLine(x - 1, x, f.hip + 1, Shade(Ramp::Wood, 2));
    }
    // Done before the shadow is added, so the shadow gets no ink edge.
    c.Outline(kInk);
    // A soft shadow on the floor under the feet, behind everything.
    Canvas out(c.Width(), c.Height(), kKey);
    out.FillEllipse(f.cx, f.base, 6, 1, kShadow);
    out.Blit(c, 0, 0);
    return out;
}

// Built on the first call and kept for the whole run, so the reference stays valid. Occupied and
// empty chairs both use it and therefore match.
const ChairColours& StandardChair() {
    static const ChairColours k{Shade(Ramp::WoodRed, 5), Shade(Ramp::WoodRed, 2), Shade(Ramp::WoodRed, 4),
                                Shade(Ramp::WoodRed, 2), Shade(Ramp::WoodRed, 1)};
    return k;
}

namespace {

// Sides 2 and 4 are the mirror images of 1 and 3.
Canvas SeatedSide1or3(const Look& look, bool facingAway) {
    // The chair and the person get canvases of the same size from this block, so they line up when
    // blitted at (0, 0).
    IsoBlock b{1, 1, kSeatedTop};
    Canvas chair(b.Width(), b.Height(), kKey);
    // Seen from behind, the chair is drawn in two passes, one before the sitter and one after, so
    // that part of it ends up in front of the body. Facing the viewer, a single pass beneath the
    // sitter is enough.
    DrawChair(chair, b, facingAway ? 3 : 1, StandardChair(), facingAway ? 0 : 2);
    Canvas p(b.Width(), b.Height(), kKey);
    Point seat = b.At(0.5, 0.5, kChairSeatHeight);
    Frame f = Measure(look, kPersonH);
    // Sitting shortens the torso: an adult has 28 - 15 - 3 = 10 rows, a child 34 - 27 - 1 = 6.
    const int torso = f.hip - f.shoulder - (look.build == Build::Child ? 1 : 3);
    // The assignments below build on each other from the hip upwards, so their order matters. base
    // keeps its standing value, which Torso, Arm and Head do not read.
    Frame s = f;
    s.cx = seat.x + (facingAway ? 3 : -3);
    s.hip = seat.y;
    s.shoulder = s.hip - torso;
    // Keeps the same neck gap as Measure, where the shoulder is also headR + 2 rows below the head
    // centre.
    s.headCy = s.shoulder - 2 - s.headR;
    s.headTop = s.headCy - s.headR;
    const std::uint8_t cloth = Shade(look.bottom, look.bottomShade);
    const std::uint8_t skin = Shade(look.skin, 5);
    const std::uint8_t shoe = Shade(Ramp::Brown, 1);
    const int floorY = b.CellCentre(0, 0).y;
    if (!facingAway) {
        // Thighs run forward to the knees, shins down to the floor.
        for (int i = 0; i <= 7; ++i) {
            // The thigh drops one row every 3 columns, giving the slope of the floor: y starts at
            // hip - 2 and ends at hip.
            int x = s.cx - 3 + i, y = s.hip - 2 + i / 3;
            p.VLine(x, y, y + 3, cloth);
        }
        int kx = s.cx + 4, ky = s.hip + 1;
        // A child's feet hang a fixed 6 rows below the knee; other builds put theirs on the floor
        // at the cell's centre.
        int foot = look.build == Build::Child ? ky + 6 : floorY;
        std::uint8_t shin = look.skirt ? skin : cloth;
        p.FillRect(kx, ky + 2, 3, foot - ky - 2, shin);
        p.HLine(kx, kx + 4, foot, shoe);
        p.HLine(kx, kx + 3, foot - 1, shoe);
    } else {
        p.FillRect(s.cx - s.halfW - 3, s.hip - 2, 4, 3, cloth); // thighs reach to the table
    }
    // The body without its legs: torso, arms, head.
    Look upper = look;
    // Without this Torso and Arm would stop short to make room for a skirt that Legs paints, and
    // Legs is not called here. The narrower halfW measured for a skirt is kept.
    upper.skirt = false;
    Frame t = s;
    t.hip = s.hip - 1;
    Torso(p, upper, t, facingAway);
    if (!facingAway) {
        // Arms forward, the hands on the table's edge.
        const std::uint8_t sleeve = Shade(look.top, look.topShade - 1);
        int x0 = s.cx + s.halfW + 1;
        p.Line(x0, s.shoulder + 1, x0 + 2, s.shoulder + 7, sleeve);
        p.Line(x0 + 1, s.shoulder + 1, x0 + 3, s.shoulder + 7, sleeve);
        p.HLine(x0 + 3, x0 + 5, s.shoulder + 8, skin);
    } else {
        // Only the right arm is drawn from behind, its hand raised 3 rows as it rests forward.
        Arm(p, upper, t, 1, 0, -3);
    }
    Head(p, look, s, facingAway);
    // The person is outlined alone, before meeting the chair, so the ink also separates body from
    // chair.
    p.Outline(kInk);
    chair.Blit(p, 0, 0);
    if (facingAway)
        DrawChair(chair, b, 3, StandardChair(), 1);
    return chair;
}

} // namespace

// Sides 1 and 2 face the viewer, 3 and 4 face away.
Canvas DrawSeated(const Look& look, int side) {
    if (side == 1)
        return SeatedSide1or3(look, false);
    if (side == 2)
        return SeatedSide1or3(look, false).FlippedH();
    if (side == 3)
        return SeatedSide1or3(look, true);
    // Any value other than 1, 2 or 3 ends up here and gives the picture of side 4.
    return SeatedSide1or3(look, true).FlippedH();
}

// Sides 2 and 4 are drawn as 1 and 3 and flipped at the end. The outline uses the darkest chair
// wood, softer than the ink around people.
Canvas DrawEmptyChair(int side) {
    IsoBlock b{1, 1, kChairTop};
    Canvas c(b.Width(), b.Height(), kKey);
    bool mirror = side == 2 || side == 4;
    DrawChair(c, b, side == 2 ? 1 : (side == 4 ? 3 : side), StandardChair());
    c.Outline(Shade(Ramp::WoodRed, 0));
    return mirror ? c.FlippedH() : c;
}

// Works on a small 36 x 40 picture and enlarges it last, so all coordinates are unscaled pixels.
// build, cap, bag and cane have no effect here.
Canvas DrawPortrait(const Look& look, int scale) {
    const int w = 36, h = 40;
    Canvas c(w, h, Shade(Ramp::Sky, 6));
    c.Gradient(0, 0, w, h, Ramp::Sky, 7, 5);
    const std::uint8_t skin = Shade(look.skin, 5), skinDark = Shade(look.skin, 3);
    const std::uint8_t hair = Shade(look.hair, look.hairShade);
    const int cx = 18, cy = 17;
    // Shoulders and clothes.
    c.FillEllipse(cx, h + 4, 16, 12, Shade(look.top, look.topShade));
    if (look.vest) {
        // The two halves span columns 3..15 and 21..33, leaving a strip of shirt 5 wide, which is
        // also the tie's width at its lower end.
        c.FillEllipse(cx - 9, h + 2, 6, 10, look.vest);
        c.FillEllipse(cx + 9, h + 2, 6, 10, look.vest);
    }
    if (look.apron)
        c.FillRect(cx - 6, h - 6, 13, 6, look.apron);
    c.FillRect(cx - 3, cy + 8, 7, 6, skinDark); // neck
    if (look.collar) {
        c.FillPolygon({{cx - 8, h - 9}, {cx, h - 5}, {cx - 2, h - 2}, {cx - 9, h - 6}}, look.collar);
        c.FillPolygon({{cx + 8, h - 9}, {cx, h - 5}, {cx + 2, h - 2}, {cx + 9, h - 6}}, look.collar);
    }
    if (look.tie)
        c.FillPolygon({{cx - 1, h - 6}, {cx + 1, h - 6}, {cx + 2, h}, {cx - 2, h}}, look.tie);
    if (look.hairStyle == Hair::Long)
        c.FillRect(cx - 11, cy - 2, 23, 20, hair);
    // Drawn after the long hair, so the face covers its middle and the hair remains at the sides.
    c.FillEllipse(cx, cy, 10, 11, skin);
    c.Set(cx - 11, cy + 1, skin);
    c.Set(cx + 11, cy + 1, skin);
    // Hair on top.
    switch (look.hairStyle) {
    case Hair::Bald:
        c.FillRect(cx - 11, cy - 3, 3, 7, hair);
        c.FillRect(cx + 9, cy - 3, 3, 7, hair);
        break;
    case Hair::Bob:
    case Hair::Long:
        c.FillEllipse(cx, cy - 6, 11, 7, hair);
        c.FillRect(cx - 11, cy - 6, 4, 16, hair);
        c.FillRect(cx + 8, cy - 6, 4, 16, hair);
        break;
    // Short, Ponytail, Bun and Spiky share this cut; the last two add their shape below.
    default:
        c.FillEllipse(cx, cy - 7, 11, 6, hair);
        c.FillRect(cx - 11, cy - 7, 3, 7, hair);
        c.FillRect(cx + 9, cy - 7, 3, 7, hair);
        break;
    }
    if (look.hairStyle == Hair::Bun)
        c.FillEllipse(cx, cy - 13, 4, 3, hair);
    if (look.hairStyle == Hair::Spiky)
        for (int k = -2; k <= 2; ++k)
            c.FillPolygon({{cx + 4 * k - 2, cy - 10}, {cx + 4 * k + 2, cy - 10}, {cx + 4 * k, cy - 15}},
                          hair);
    if (look.chefHat) {
        c.FillRect(cx - 9, cy - 12, 19, 5, Shade(Ramp::Grey, 15));
        c.FillEllipse(cx, cy - 17, 11, 6, Shade(Ramp::Grey, 15));
        c.HLine(cx - 9, cx + 9, cy - 8, Shade(Ramp::Grey, 11));
    }
    c.HLine(cx - 6, cx + 6, cy - 8 + 2, Shade(look.hair, look.hairShade + 2)); // shine
    // Eyes, brows, nose, mouth.
    c.FillRect(cx - 5, cy, 2, 2, kInk);
    c.FillRect(cx + 4, cy, 2, 2, kInk);
    c.HLine(cx - 6, cx - 3, cy - 2, hair);
    c.HLine(cx + 3, cx + 6, cy - 2, hair);
    c.Set(cx, cy + 3, skinDark);
    c.HLine(cx - 2, cx + 2, cy + 6, Shade(Ramp::Wine, 5));
    // Look has no field for rosy cheeks, so they are derived from a skirt or one of three hair
    // styles; a ponytail alone does not bring them.
    if (look.skirt || look.hairStyle == Hair::Long || look.hairStyle == Hair::Bob ||
        look.hairStyle == Hair::Bun) {
        c.Set(cx - 7, cy + 3, Shade(Ramp::Pink, 5));
        c.Set(cx + 7, cy + 3, Shade(Ramp::Pink, 5));
    }
    if (look.glasses) {
        // Each lens is 6 wide and 4 high, which leaves one pixel between its frame and the 2 x 2
        // eye on every side but the inner and outer ones, where it is 1 or 2.
        c.Rect(cx - 7, cy - 1, 6, 4, kInk);
        c.Rect(cx + 2, cy - 1, 6, 4, kInk);
        c.HLine(cx - 1, cx + 2, cy, kInk);
    }
    c.Rect(0, 0, w, h, Shade(Ramp::Grey, 4));
    // A scale of 3 gives 108 x 120 pixels; the frame line drawn above thickens with it.
    Canvas out(w * scale, h * scale, kKey);
    out.BlitScaled(c, 0, 0, scale, -1);
    return out;
}

} // namespace art
