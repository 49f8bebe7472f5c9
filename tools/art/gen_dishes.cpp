// The dishes and drinks of the sample menu, the two cleaning firms' pictures
// and the event pictures.
//
// Dish pictures are 80 x 64 and opaque: the dish on a linen place mat, seen
// from above at a slight angle, so the menu page's 3 x 3 grid reads as a row
// of plates on a tablecloth and the stipple of a registered dish shows
// clearly. Every dish file names one archive with exactly one picture (the
// catalogue loads at most one). Firm pictures are 120 x 90 and event
// pictures 96 x 72, both within the boxes their pages centre them in.
#include "tools/art/ArtIo.h"
#include "tools/art/Canvas.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using art::Canvas;
using art::Ramp;
using art::Shade;

// Both sizes feed PlaceMat and the scratch canvas in Shadow, but the painters below place their
// shapes with plain numbers worked out for 80 x 64. Changing these constants resizes the mat and
// leaves the food where it was.
constexpr int kDishW = 80;
constexpr int kDishH = 64;

// ------------------------------------------------------------ table ware

Canvas PlaceMat() {
    // The canvas starts filled edge to edge, so whatever a painter leaves uncovered stays linen.
    // Beer and Wine repaint areas in this same Cream 6 to make them look empty again, so a new
    // ground colour has to be changed there too.
    Canvas c(kDishW, kDishH, Shade(Ramp::Cream, 6));
    // Woven linen: faint lines both ways, a darker hem.
    for (int y = 3; y < kDishH; y += 6)
        c.HLine(0, kDishW - 1, y, Shade(Ramp::Cream, 5));
    // Threads run at 3, 9, 15 and so on, up to column 75 here and row 63 above. Row 63 is the
    // bottom edge of the picture.
    for (int x = 3; x < kDishW; x += 6)
        c.VLine(x, 0, kDishH - 1, Shade(Ramp::Cream, 5));
    // The hem comes after the weave because the threads run to the canvas edges, and the one on
    // row 63 would otherwise replace the bottom hem.
    c.Rect(0, 0, kDishW, kDishH, Shade(Ramp::Beige, 3));
    c.Rect(1, 1, kDishW - 2, kDishH - 2, Shade(Ramp::Beige, 5));
    return c;
}

// A soft shadow to the lower right of anything standing on the mat.
void Shadow(Canvas& c, int cx, int cy, int rx, int ry) {
    // The ellipse goes onto a scratch canvas first so it can be thinned out pixel by pixel.
    // kShadow serves there as a marker and never reaches the target canvas. The scratch has the
    // dish size, so this helper suits dish pictures and not the larger firm and event ones.
    Canvas s(kDishW, kDishH);
    s.FillEllipse(cx + 3, cy + 3, rx, ry, art::kShadow);
    // Copies the marked pixels where x + y is even, for example (10, 10) but not (11, 10). The
    // result is a checkerboard that lets the linen show between the dots. It overwrites what is
    // there, so callers draw the shadow before the object that casts it.
    for (int y = 0; y < kDishH; ++y)
        for (int x = 0; x < kDishW; ++x)
            if (s.Get(x, y) == art::kShadow && ((x + y) & 1) == 0)
                c.Set(x, y, Shade(Ramp::Beige, 2));
}

// A white plate: rim, inner well, a highlight on the far rim.
void Plate(Canvas& c, int cx, int cy, int rx, int ry) {
    // The shadow has to come first: it lies three pixels right and down, and the plate then covers
    // all but its lower right edge.
    Shadow(c, cx, cy, rx, ry);
    c.FillEllipse(cx, cy, rx, ry, art::kWhite);
    c.Ellipse(cx, cy, rx, ry, Shade(Ramp::Grey, 9));
    // The well is 5 and 4 pixels smaller than the rim and one row lower, which gives the slight
    // tilt. A 30 x 21 plate gets a 25 x 17 well. The radii passed in must stay above 5 and 4; the
    // smallest plate drawn here is 26 x 17.
    c.Ellipse(cx, cy + 1, rx - 5, ry - 4, Shade(Ramp::Grey, 13));
    // Integer division keeps the glint left of centre: with rx 30 it runs from cx - 10 to cx + 7,
    // two rows below the top of the rim.
    c.HLine(cx - rx / 3, cx + rx / 4, cy - ry + 2, Shade(Ramp::Grey, 15));
}

// A deep bowl: its front side shows below the rim.
void Bowl(Canvas& c, int cx, int cy, int rx, int ry, std::uint8_t outside) {
    // The shadow sits four rows lower than a plate's would, because the bowl's body hangs below
    // the centre the caller passes, which is the centre of the mouth.
    Shadow(c, cx, cy + 4, rx, ry);
    // The body is a rounded bottom five rows down plus a five-row block joining it to the mouth.
    // Both are two pixels narrower than the rim on each side: with rx 28 the block is 53 wide and
    // runs from cx - 26 to cx + 26, the same span as the ellipse.
    c.FillEllipse(cx, cy + 5, rx - 2, ry, outside);
    c.FillRect(cx - rx + 2, cy, 2 * rx - 3, 5, outside);
    // Painting the mouth last hides the back half of the body, so the outside colour shows just
    // below the front rim. Callers then fill the white mouth with food.
    c.FillEllipse(cx, cy, rx, ry, art::kWhite);
    c.Ellipse(cx, cy, rx, ry, Shade(Ramp::Grey, 9));
}

// Knife and fork on the right of the plate.
void Cutlery(Canvas& c, int x) {
    // The given x is the knife's left column; the fork ends at x + 7. Callers pass 70 or 71, which
    // puts the last tine at column 77 or 78 of 80, so there is hardly any room further right.
    const std::uint8_t steel = Shade(Ramp::Steel, 6);
    const std::uint8_t dark = Shade(Ramp::Steel, 3);
    c.VLine(x, 14, 56, steel);
    c.VLine(x + 1, 14, 34, steel);
    // From row 35 down the right column turns dark, which separates the handle from the two-pixel
    // bright blade above it.
    c.VLine(x + 1, 35, 56, dark);
    c.VLine(x + 5, 24, 56, steel);
    // The tines fill columns x + 4 to x + 7, bright and dark in turn, because with no gaps between
    // them shading alone tells them apart. The bar on row 23 ties them to the handle, which starts
    // on row 24.
    for (int t = 0; t < 4; t += 1)
        c.VLine(x + 4 + t, 14, 22, t % 2 ? dark : steel);
    c.HLine(x + 4, x + 7, 23, steel);
}

// ------------------------------------------------------------- dishes

Canvas Steak(bool course) {
    Canvas c = PlaceMat();
    // The course plate is larger but keeps its right edge: 34 + 32 and 36 + 30 both give 66. It
    // grows to the left, and the meat and garnish follow because they are placed relative to cx.
    const int cx = course ? 34 : 36;
    Plate(c, cx, 34, course ? 32 : 30, 21);
    // The steak: a thick oval of seared beef with grill marks.
    std::vector<art::Point> meat = {{cx - 18, 28}, {cx - 8, 22}, {cx + 8, 22}, {cx + 14, 28},
                                    {cx + 10, 40}, {cx - 6, 43}, {cx - 17, 38}};
    // Fill first, outline second: the fill would otherwise paint over the dark edge. The other
    // filled and outlined shapes in these pictures keep the same order.
    c.FillPolygon(meat, Shade(Ramp::Brown, 3));
    c.Polygon(meat, Shade(Ramp::Brown, 0));
    c.Line(cx - 14, 26, cx - 16, 36, Shade(Ramp::Brown, 5));
    for (int k = 0; k < 4; ++k)
        c.Line(cx - 12 + k * 7, 38, cx - 4 + k * 7, 24, Shade(Ramp::Brown, 0));
    // Sauce and garnish: broccoli, carrots, fried potatoes.
    c.FillEllipse(cx - 6, 33, 4, 2, Shade(Ramp::Wine, 2));
    c.FillEllipse(cx + 16, 38, 4, 3, Shade(Ramp::Green, 3));
    c.FillEllipse(cx + 19, 36, 3, 3, Shade(Ramp::Green, 5));
    c.FillRect(cx + 13, 42, 6, 2, Shade(Ramp::Orange, 5));
    c.FillRect(cx + 14, 45, 5, 2, Shade(Ramp::Orange, 4));
    // The k % 2 term lifts every second piece by one row, giving tops at 44, 43, 44, 43, so the
    // potatoes look scattered and not ruled.
    for (int k = 0; k < 4; ++k)
        c.FillRect(cx - 18 + k * 5, 44 - (k % 2), 3, 6, Shade(Ramp::Gold, 6));
    // The roll and the glass take the strip right of the plate where the cutlery would go, so a
    // picture gets one or the other.
    if (course) {
        // The full course: a bread roll and a glass of red beside the plate.
        c.FillEllipse(70, 14, 7, 5, Shade(Ramp::Orange, 5));
        c.Ellipse(70, 14, 7, 5, Shade(Ramp::Brown, 2));
        c.Line(66, 13, 73, 12, Shade(Ramp::Gold, 7));
        c.FillEllipse(71, 42, 6, 4, Shade(Ramp::Wine, 3));
        c.Ellipse(71, 42, 6, 4, art::kGlass);
        c.VLine(71, 46, 55, art::kGlass);
        c.FillEllipse(71, 56, 4, 1, art::kGlass);
    } else {
        Cutlery(c, 70);
    }
    return c;
}

// Spaghetti: a heap of noodle loops, a sauce on top.
Canvas Pasta(std::uint8_t sauce, std::uint8_t sauceDark, std::uint8_t bits) {
    // The three arguments are finished palette values, not ramps. That is how the same drawing
    // serves both the red sauce and the pale carbonara in Generate.
    Canvas c = PlaceMat();
    Plate(c, 36, 34, 30, 21);
    c.FillEllipse(36, 34, 19, 12, Shade(Ramp::Cream, 5));
    // Multiplying by k and taking a remainder scatters the loops without a random generator, so
    // the picture comes out the same on each run. The offsets stay within -7 to 7 and -4 to 4: k =
    // 1 gives (0, 1), k = 2 gives (7, -3), k = 3 gives (-1, 2).
    for (int k = 0; k < 7; ++k) {
        const int ox = (k * 7) % 15 - 7;
        const int oy = (k * 5) % 9 - 4;
        // Loop sizes vary from 8 to 10 by 4 to 5, and odd and even loops use different colours so
        // that crossing noodles stay readable.
        c.Ellipse(36 + ox, 34 + oy, 8 + k % 3, 4 + k % 2,
                  k % 2 ? Shade(Ramp::Cream, 3) : Shade(Ramp::Gold, 6));
    }
    c.FillEllipse(36, 31, 10, 6, sauce);
    c.FillEllipse(33, 30, 4, 2, sauceDark);
    c.FillEllipse(40, 33, 3, 2, sauceDark);
    // The same remainder trick spreads six 2 x 2 crumbs over columns 28 to 44 and rows 27 to 35.
    // They follow the sauce, which would cover them.
    for (int k = 0; k < 6; ++k)
        c.FillRect(28 + (k * 11) % 17, 27 + (k * 7) % 9, 2, 2, bits);
    // A basil leaf on top.
    c.FillEllipse(37, 26, 3, 2, Shade(Ramp::Green, 4));
    c.Line(35, 26, 39, 26, Shade(Ramp::Green, 2));
    Cutlery(c, 70);
    return c;
}

Canvas Salad() {
    Canvas c = PlaceMat();
    // The mouth is centred on (38, 30). The leaf and tomato tables hold offsets from that point,
    // while the onion rings and croutons use absolute positions, so moving the bowl means changing
    // those as well.
    Bowl(c, 38, 30, 28, 17, Shade(Ramp::Teal, 5));
    // Lettuce leaves, tomato slices, onion rings, croutons.
    const int leaves[][2] = {{-14, 0}, {-6, -5}, {6, -6}, {14, -1}, {-10, 6}, {2, 5}, {12, 6}, {0, -1}};
    // The bound 8 must match the number of rows in the leaf table. k % 4 runs through Lime 3 to 6
    // twice, so neighbouring leaves differ in shade.
    for (int k = 0; k < 8; ++k)
        c.FillEllipse(38 + leaves[k][0], 30 + leaves[k][1], 8, 5, Shade(Ramp::Lime, 3 + k % 4));
    // The veins need their own pass: leaves overlap, and a vein drawn together with its leaf would
    // be covered by the leaves that follow.
    for (int k = 0; k < 8; ++k)
        c.Line(38 + leaves[k][0] - 4, 30 + leaves[k][1], 38 + leaves[k][0] + 3, 30 + leaves[k][1] - 1,
               Shade(Ramp::Green, 3));
    const int tomatoes[][2] = {{-8, -2}, {9, 2}, {-1, 8}};
    for (const auto& t : tomatoes) {
        c.FillEllipse(38 + t[0], 30 + t[1], 5, 4, Shade(Ramp::Red, 5));
        c.Ellipse(38 + t[0], 30 + t[1], 5, 4, Shade(Ramp::Red, 2));
        c.Set(38 + t[0] - 1, 30 + t[1] - 1, Shade(Ramp::Red, 7));
    }
    c.Ellipse(46, 26, 4, 2, Shade(Ramp::Purple, 6));
    c.Ellipse(28, 34, 4, 2, Shade(Ramp::Purple, 6));
    c.FillRect(32, 24, 3, 3, Shade(Ramp::Gold, 5));
    c.FillRect(44, 33, 3, 3, Shade(Ramp::Gold, 5));
    return c;
}

Canvas Soup() {
    Canvas c = PlaceMat();
    // The plate's centre is five rows below the bowl's mouth, at the height of the bowl's rounded
    // bottom, so the bowl seems to stand on it.
    Plate(c, 36, 36, 30, 20);
    Bowl(c, 36, 31, 21, 13, art::kWhite);
    // White bowl on white plate would have no visible edge, so this ring traces the body, centred
    // at 31 + 5 = 36. It also crosses the mouth, and the soup filled in next covers most of that
    // part.
    c.Ellipse(36, 36, 20, 12, Shade(Ramp::Grey, 12));
    // Corn soup: yellow, a swirl of cream, parsley.
    c.FillEllipse(36, 31, 17, 10, Shade(Ramp::Gold, 6));
    c.Ellipse(36, 31, 17, 10, Shade(Ramp::Gold, 4));
    c.Ellipse(34, 30, 7, 3, Shade(Ramp::Cream, 7));
    c.Ellipse(37, 31, 3, 1, Shade(Ramp::Cream, 7));
    // Parsley dots zigzag between rows 33 and 30, at columns 30, 33, 36, 39 and 42.
    for (int k = 0; k < 5; ++k)
        c.Set(30 + k * 3, 33 - (k % 2) * 3, Shade(Ramp::Green, 4));
    for (int k = 0; k < 4; ++k)
        c.Set(32 + k * 4, 27 + (k % 2) * 8, Shade(Ramp::Gold, 3));
    // The spoon on the right.
    c.FillEllipse(71, 20, 3, 4, Shade(Ramp::Steel, 6));
    c.Line(71, 24, 72, 54, Shade(Ramp::Steel, 5));
    c.Line(72, 24, 73, 54, Shade(Ramp::Steel, 3));
    return c;
}

// A set meal: the main dish on a plate, rice and soup in small bowls.
Canvas SetMeal(const std::function<void(Canvas&, int, int)>& main) {
    // The callback gets the canvas and the centre to draw around, and runs once, during this call.
    // An empty std::function would throw std::bad_function_call at that point.
    Canvas c = PlaceMat();
    // A tray under it all.
    c.FillRect(3, 5, 74, 55, Shade(Ramp::WoodRed, 3));
    c.Rect(3, 5, 74, 55, Shade(Ramp::WoodRed, 1));
    c.HLine(4, 75, 6, Shade(Ramp::WoodRed, 5));
    Plate(c, 32, 38, 26, 17);
    // The main dish goes on after the plate and before the two bowls, so a bowl wins where they
    // meet. The centre passed is (32, 37), one row above the plate's own, which sets the food
    // slightly back.
    main(c, 32, 37);
    // Rice.
    Bowl(c, 64, 17, 10, 6, Shade(Ramp::Blue, 4));
    // The rice is centred one row above the bowl's mouth, so it looks heaped. The soup further
    // down uses the mouth's own centre and looks level.
    c.FillEllipse(64, 16, 8, 4, Shade(Ramp::Cream, 7));
    c.Set(62, 15, Shade(Ramp::Cream, 5));
    c.Set(66, 17, Shade(Ramp::Cream, 5));
    // Soup.
    Bowl(c, 64, 42, 10, 6, Shade(Ramp::WoodRed, 1));
    c.FillEllipse(64, 42, 8, 4, Shade(Ramp::Orange, 5));
    c.Set(62, 41, Shade(Ramp::Green, 4));
    c.Set(66, 42, Shade(Ramp::Green, 4));
    return c;
}

// Positions are all relative to (cx, cy), since SetMeal decides where the plate is. The drawing
// reaches from cx - 15 to cx + 18; with SetMeal's cx of 32 that is columns 17 to 50, inside the
// plate's 6 to 58.
void Hamburg(Canvas& c, int cx, int cy) {
    c.FillEllipse(cx - 2, cy, 13, 8, Shade(Ramp::Brown, 2));
    c.Ellipse(cx - 2, cy, 13, 8, Shade(Ramp::Brown, 0));
    c.FillEllipse(cx - 3, cy - 2, 9, 5, Shade(Ramp::Wine, 1));
    c.HLine(cx - 8, cx - 2, cy - 4, Shade(Ramp::Brown, 4));
    // A fried egg on top.
    c.FillEllipse(cx + 2, cy - 3, 6, 4, art::kWhite);
    // The yolk shares the centre of the egg white and has to follow it.
    c.FillEllipse(cx + 2, cy - 3, 2, 2, Shade(Ramp::Gold, 6));
    c.FillEllipse(cx + 14, cy + 5, 4, 3, Shade(Ramp::Green, 4));
    c.FillRect(cx + 10, cy + 8, 6, 2, Shade(Ramp::Orange, 5));
}

// Like the other main dishes this draws around the given centre and expects the plate to be there
// already. The lemon wedge is the part furthest right, at cx + 18.
void Salmon(Canvas& c, int cx, int cy) {
    std::vector<art::Point> fillet = {{cx - 15, cy - 3}, {cx - 4, cy - 8}, {cx + 12, cy - 5},
                                      {cx + 14, cy + 3}, {cx - 2, cy + 7}, {cx - 14, cy + 4}};
    c.FillPolygon(fillet, Shade(Ramp::Orange, 6));
    c.Polygon(fillet, Shade(Ramp::Orange, 3));
    // The pale stripes all lean the same way, six pixels apart, and go over both the fill and the
    // outline of the fillet.
    for (int k = 0; k < 4; ++k)
        c.Line(cx - 9 + k * 6, cy + 5, cx - 5 + k * 6, cy - 6, Shade(Ramp::Pink, 7));
    c.Line(cx - 14, cy - 2, cx + 12, cy - 4, Shade(Ramp::Brown, 4));
    // A lemon wedge and dill.
    std::vector<art::Point> lemon = {{cx + 8, cy + 6}, {cx + 18, cy + 4}, {cx + 16, cy + 10}};
    c.FillPolygon(lemon, Shade(Ramp::Gold, 7));
    c.Polygon(lemon, Shade(Ramp::Gold, 4));
    c.Line(cx - 16, cy + 8, cx - 8, cy + 10, Shade(Ramp::Green, 3));
    c.Line(cx - 12, cy + 7, cx - 11, cy + 11, Shade(Ramp::Green, 5));
}

void Drumsticks(Canvas& c, int cx, int cy) {
    // Each drumstick is finished before the next begins, so the one to the right overlaps its
    // neighbour. The middle one sits four rows higher: for a centre of (32, 37) the anchors are
    // (20, 39), (29, 35) and (38, 39).
    for (int k = 0; k < 3; ++k) {
        const int x = cx - 12 + k * 9;
        const int y = cy + 2 - (k % 2) * 4;
        // The bone first, a white stick with a knob, then the fried meat.
        c.Line(x + 2, y - 2, x + 8, y - 10, Shade(Ramp::Grey, 10));
        // This is the same line moved one pixel right, so the grey one remains as a thin shaded
        // edge on the bone.
        c.Line(x + 3, y - 2, x + 9, y - 10, art::kWhite);
        c.FillEllipse(x + 9, y - 11, 2, 2, art::kWhite);
        c.Ellipse(x + 9, y - 11, 2, 2, Shade(Ramp::Grey, 10));
        std::vector<art::Point> meat = {{x - 6, y + 2}, {x - 4, y - 4}, {x + 2, y - 6},
                                        {x + 5, y - 4}, {x + 3, y + 3}, {x - 2, y + 5}};
        // The meat covers the lower end of the bone, which starts inside this outline at (x + 2, y
        // - 2). Drawn the other way round, the bone would lie on top of the meat.
        c.FillPolygon(meat, Shade(Ramp::Orange, 3 + k % 2));
        c.Polygon(meat, Shade(Ramp::Brown, 1));
        c.Set(x - 2, y - 2, Shade(Ramp::Gold, 6));
        c.Set(x + 1, y - 3, Shade(Ramp::Gold, 6));
        c.Set(x - 3, y + 1, Shade(Ramp::Gold, 5));
    }
    c.FillEllipse(cx + 15, cy + 6, 4, 3, Shade(Ramp::Lime, 5));
    c.FillEllipse(cx + 15, cy + 6, 2, 1, Shade(Ramp::Lime, 7));
}

// Fried squid rings with a lemon and a cup of sauce.
Canvas SquidRings() {
    Canvas c = PlaceMat();
    Plate(c, 36, 34, 30, 21);
    const int rings[][2] = {{-12, -4}, {0, -7}, {12, -4}, {-8, 5}, {5, 4}, {16, 6}, {-2, -1}};
    // Offsets are from the plate centre (36, 34). Rings are painted whole, one after the other, so
    // later table rows lie on top; the last one, near the centre, crowns the pile.
    for (const auto& r : rings) {
        const int x = 36 + r[0];
        const int y = 34 + r[1];
        c.FillEllipse(x, y, 7, 5, Shade(Ramp::Orange, 5));
        c.Ellipse(x, y, 7, 5, Shade(Ramp::Orange, 2));
        // The hole is painted in plate white and is not transparent, so a ring underneath does not
        // show through it.
        c.FillEllipse(x, y, 3, 2, art::kWhite);
        c.Ellipse(x, y, 3, 2, Shade(Ramp::Cream, 4));
        c.Set(x - 4, y - 2, Shade(Ramp::Gold, 7));
    }
    // Sauce cup and lemon.
    c.FillEllipse(16, 48, 6, 4, art::kWhite);
    c.Ellipse(16, 48, 6, 4, Shade(Ramp::Grey, 9));
    c.FillEllipse(16, 48, 4, 2, Shade(Ramp::Red, 4));
    std::vector<art::Point> lemon = {{48, 44}, {58, 42}, {56, 49}};
    c.FillPolygon(lemon, Shade(Ramp::Gold, 7));
    c.Polygon(lemon, Shade(Ramp::Gold, 4));
    Cutlery(c, 70);
    return c;
}

// A slice of strawberry shortcake, the cut side facing us.
Canvas Cake() {
    Canvas c = PlaceMat();
    Plate(c, 36, 38, 28, 18);
    // Top (cream), front face with sponge and cream layers, the back edge.
    std::vector<art::Point> top = {{20, 28}, {40, 18}, {54, 26}, {34, 36}};
    // The three faces share corners: (20, 28) and (34, 36) join top and front, (34, 36) and (54,
    // 26) join top and side, and (34, 36) to (34, 50) is the common upright edge. A corner moved
    // in one list must move in the others, or a gap opens.
    std::vector<art::Point> front = {{20, 28}, {34, 36}, {34, 50}, {20, 42}};
    std::vector<art::Point> side = {{34, 36}, {54, 26}, {54, 40}, {34, 50}};
    c.FillPolygon(side, Shade(Ramp::Cream, 6));
    c.FillPolygon(front, Shade(Ramp::Gold, 6));
    // The layers fall 8 rows over 14 columns, just like the front face's upper edge from (20, 28)
    // to (34, 36), so they follow the perspective. They are drawn before the outlines, which tidy
    // their ends.
    c.Line(20, 33, 34, 41, art::kWhite);
    c.Line(20, 34, 34, 42, Shade(Ramp::Red, 5));
    c.Line(20, 38, 34, 46, art::kWhite);
    c.FillPolygon(top, art::kWhite);
    c.Polygon(top, Shade(Ramp::Cream, 4));
    c.Polygon(front, Shade(Ramp::Gold, 3));
    c.Polygon(side, Shade(Ramp::Cream, 4));
    // Strawberries on top.
    c.FillEllipse(38, 24, 4, 3, Shade(Ramp::Red, 5));
    c.Set(37, 23, Shade(Ramp::Red, 7));
    c.Line(37, 21, 39, 21, Shade(Ramp::Green, 5));
    c.FillEllipse(46, 27, 3, 2, Shade(Ramp::Red, 5));
    c.FillEllipse(60, 46, 3, 2, Shade(Ramp::Red, 4));
    c.Set(59, 44, Shade(Ramp::Green, 5));
    Cutlery(c, 71);
    return c;
}

// Caramel pudding on a small plate with a dab of cream.
Canvas Pudding() {
    Canvas c = PlaceMat();
    Plate(c, 36, 38, 26, 17);
    // The caps below fit these corners: the caramel ellipse spans 36 ± 9, which is 27 to 45 along
    // the top, and the base ellipse spans 36 ± 12, which is 24 to 48 along the bottom.
    std::vector<art::Point> body = {{24, 44}, {27, 26}, {45, 26}, {48, 44}};
    c.FillPolygon(body, Shade(Ramp::Gold, 6));
    c.FillRect(26, 42, 21, 3, Shade(Ramp::Gold, 5));
    c.FillEllipse(36, 45, 12, 3, Shade(Ramp::Gold, 5));
    c.FillEllipse(36, 26, 9, 3, Shade(Ramp::Brown, 2));
    // Caramel running down the sides.
    c.VLine(29, 26, 33, Shade(Ramp::Brown, 3));
    c.VLine(42, 26, 31, Shade(Ramp::Brown, 3));
    c.VLine(36, 28, 30, Shade(Ramp::Brown, 3));
    c.Line(46, 28, 47, 40, Shade(Ramp::Gold, 7));
    c.FillEllipse(54, 46, 5, 3, art::kWhite);
    c.Set(54, 43, Shade(Ramp::Red, 5));
    // The caramel pool covers rows 49 to 53, just under the base, which ends at row 48.
    c.FillEllipse(36, 51, 14, 2, Shade(Ramp::Brown, 3));
    return c;
}

// ------------------------------------------------------------- drinks

// A cup on its saucer: liquid colours, band colour of the cup.
Canvas Cup(std::uint8_t liquid, std::uint8_t liquidLight, std::uint8_t band, bool lemon) {
    Canvas c = PlaceMat();
    // The saucer is drawn by hand because Plate would put its well 5 and 4 pixels inside the rim,
    // while here the inner ring has the cup's own width of 14.
    Shadow(c, 38, 44, 24, 12);
    c.FillEllipse(38, 44, 24, 12, art::kWhite);
    c.Ellipse(38, 44, 24, 12, Shade(Ramp::Grey, 9));
    c.Ellipse(38, 44, 14, 6, Shade(Ramp::Grey, 13));
    // The cup body, then its mouth.
    c.FillRect(24, 26, 29, 16, art::kWhite);
    // The wall block runs from column 24 to 52, which is 38 ± 14, so it meets this rounded foot
    // and the mouth at row 26 without a step. The three widths have to change together.
    c.FillEllipse(38, 42, 14, 5, art::kWhite);
    c.VLine(24, 26, 41, Shade(Ramp::Grey, 10));
    c.VLine(52, 26, 41, Shade(Ramp::Grey, 10));
    c.Ellipse(38, 42, 14, 5, Shade(Ramp::Grey, 10));
    // The band starts one pixel inside the wall lines at 24 and 52, so it leaves the cup's edges
    // intact.
    c.FillRect(25, 34, 27, 3, band);
    c.FillEllipse(38, 26, 14, 5, art::kWhite);
    c.Ellipse(38, 26, 14, 5, Shade(Ramp::Grey, 9));
    // The liquid is 2 and 1 pixels smaller than the mouth, which leaves a white lip around it.
    c.FillEllipse(38, 26, 12, 4, liquid);
    c.Ellipse(36, 25, 4, 1, liquidLight);
    // Handle.
    c.Ellipse(57, 33, 5, 5, Shade(Ramp::Grey, 10));
    c.Ellipse(57, 33, 4, 4, art::kWhite);
    // This strip wipes the left side of the handle's ring, so the handle opens into the cup and
    // does not read as a separate circle.
    c.FillRect(53, 29, 2, 9, art::kWhite);
    // Steam.
    for (int k = 0; k < 3; ++k)
        for (int y = 6; y < 19; ++y)
            c.Set(31 + k * 7 + ((y / 3) % 2), y, Shade(Ramp::Grey, 12));
    // Tea passes true and gets the slice of lemon; coffee passes false and gets a spoon and a
    // small white block on the left instead.
    if (lemon) {
        c.FillEllipse(66, 50, 5, 3, Shade(Ramp::Gold, 7));
        c.Ellipse(66, 50, 5, 3, Shade(Ramp::Gold, 4));
        c.Line(63, 50, 69, 50, Shade(Ramp::Gold, 5));
    } else {
        c.Line(62, 48, 74, 44, Shade(Ramp::Steel, 6));
        c.FillEllipse(62, 48, 2, 1, Shade(Ramp::Steel, 6));
        c.FillRect(10, 46, 6, 4, art::kWhite);
        c.Rect(10, 46, 6, 4, Shade(Ramp::Grey, 10));
    }
    return c;
}

// A tall glass of juice with a straw and an orange slice on the rim.
Canvas Juice() {
    Canvas c = PlaceMat();
    Shadow(c, 38, 54, 13, 4);
    c.FillEllipse(38, 54, 13, 4, art::kGlass);
    std::vector<art::Point> glass = {{25, 12}, {51, 12}, {48, 54}, {28, 54}};
    // The whole glass is filled with juice first; the next step turns rows 12 to 16 back into bare
    // glass, and the outline goes on after both.
    c.FillPolygon(glass, Shade(Ramp::Orange, 6));
    c.FillRect(26, 12, 25, 5, art::kGlass);
    c.Polygon(glass, Shade(Ramp::Sky, 3));
    c.VLine(30, 18, 50, Shade(Ramp::Gold, 7));
    c.VLine(31, 18, 50, art::kWhite);
    c.FillEllipse(38, 12, 13, 3, Shade(Ramp::Orange, 7));
    c.Ellipse(38, 12, 13, 3, Shade(Ramp::Sky, 3));
    // Ice cubes.
    c.Rect(36, 20, 6, 5, Shade(Ramp::Sky, 6));
    c.Rect(41, 28, 5, 5, Shade(Ramp::Sky, 6));
    // Straw and orange slice.
    c.Line(42, 12, 56, 2, Shade(Ramp::Red, 5));
    c.Line(43, 12, 57, 2, Shade(Ramp::Red, 6));
    // The slice is centred by the glass's upper left corner (25, 12) and drawn after the glass, so
    // it appears to hang in front of the rim.
    c.FillEllipse(24, 11, 7, 7, Shade(Ramp::Orange, 5));
    c.FillEllipse(24, 11, 5, 5, Shade(Ramp::Orange, 7));
    c.Line(19, 11, 29, 11, Shade(Ramp::Orange, 4));
    c.Line(24, 6, 24, 16, Shade(Ramp::Orange, 4));
    return c;
}

// A beer mug with its foam head.
Canvas Beer() {
    Canvas c = PlaceMat();
    Shadow(c, 34, 54, 14, 4);
    c.FillRect(20, 18, 29, 36, Shade(Ramp::Gold, 5));
    // The foot spans 34 ± 14, columns 20 to 48, exactly the width of the mug's body above it.
    c.FillEllipse(34, 54, 14, 4, Shade(Ramp::Gold, 4));
    c.VLine(24, 22, 52, Shade(Ramp::Gold, 7));
    c.VLine(25, 22, 52, Shade(Ramp::Gold, 7));
    // Bubbles climb in steps of four rows, from 46 up to 26, while the remainder scatters them
    // over columns 30 to 42: the first three sit at 30, 35 and 40.
    for (int k = 0; k < 6; ++k)
        c.Set(30 + (k * 5) % 13, 26 + k * 4, Shade(Ramp::Cream, 7));
    c.Rect(20, 18, 29, 36, Shade(Ramp::Gold, 2));
    // Foam spilling over the rim.
    c.FillEllipse(34, 17, 16, 5, art::kWhite);
    c.FillEllipse(24, 20, 4, 4, art::kWhite);
    c.FillEllipse(43, 21, 3, 4, art::kWhite);
    c.Ellipse(34, 17, 16, 5, Shade(Ramp::Cream, 5));
    // Handle.
    c.FillRect(49, 24, 10, 4, Shade(Ramp::Sky, 6));
    c.FillRect(55, 24, 4, 22, Shade(Ramp::Sky, 6));
    c.FillRect(49, 42, 10, 4, Shade(Ramp::Sky, 6));
    c.Rect(49, 24, 10, 22, Shade(Ramp::Sky, 3));
    // The opening of the handle is repainted in the mat's ground colour to look see-through. It
    // must stay equal to the Cream 6 in PlaceMat.
    c.FillRect(50, 28, 5, 14, Shade(Ramp::Cream, 6));
    return c;
}

// A wine glass and its bottle.
Canvas Wine(std::uint8_t wine, std::uint8_t wineLight, std::uint8_t bottle, std::uint8_t label) {
    Canvas c = PlaceMat();
    // The bottle behind, on the left.
    Shadow(c, 20, 56, 9, 3);
    c.FillRect(12, 18, 17, 38, bottle);
    c.FillEllipse(20, 56, 8, 3, bottle);
    c.FillEllipse(20, 18, 8, 5, bottle);
    c.FillRect(17, 3, 7, 12, bottle);
    // The capsule starts one row above the neck and covers its top three rows, so it has to follow
    // the neck.
    c.FillRect(17, 2, 7, 4, Shade(Ramp::Red, 3));
    c.FillRect(13, 30, 15, 14, label);
    c.Rect(13, 30, 15, 14, Shade(Ramp::Gold, 4));
    c.HLine(16, 24, 36, Shade(Ramp::Brown, 2));
    c.HLine(17, 23, 39, Shade(Ramp::Brown, 3));
    c.VLine(15, 20, 28, art::kWhite);
    // The glass: bowl, stem, foot.
    Shadow(c, 52, 57, 10, 3);
    c.FillEllipse(52, 57, 10, 3, art::kGlass);
    c.VLine(52, 38, 56, art::kGlass);
    c.VLine(53, 38, 56, Shade(Ramp::Sky, 4));
    c.FillEllipse(52, 26, 13, 14, art::kGlass);
    // Cuts the top off the glass ellipse by painting rows 8 to 19 in the mat's colour, which turns
    // a closed oval into an open bowl. The cut starts at column 39, clear of the bottle and its
    // shadow, which end by column 32.
    c.FillRect(39, 8, 27, 12, Shade(Ramp::Cream, 6));
    c.FillEllipse(52, 29, 12, 10, wine);
    c.FillEllipse(52, 21, 12, 3, wineLight);
    c.Ellipse(52, 26, 13, 14, Shade(Ramp::Sky, 3));
    // The outline just drawn brings back the full oval, whose top is at 26 - 14 = row 12. Clearing
    // that row makes way for the flat rim ellipse around row 13.
    c.HLine(39, 65, 12, Shade(Ramp::Cream, 6));
    c.Ellipse(52, 13, 12, 2, Shade(Ramp::Sky, 3));
    for (int y = 14; y < 34; ++y)
        c.Set(44, y, art::kWhite);
    return c;
}

// --------------------------------------------- cleaning firms and events

Canvas FirmBucket() {
    Canvas c(120, 90, Shade(Ramp::Sky, 6));
    c.FillRect(0, 62, 120, 28, Shade(Ramp::Teal, 5));
    for (int x = 0; x < 120; x += 12)
        c.VLine(x, 62, 89, Shade(Ramp::Teal, 3));
    c.HLine(0, 119, 62, Shade(Ramp::Teal, 2));
    // Mop leaning on the bucket.
    c.Line(74, 6, 58, 64, Shade(Ramp::Wood, 5));
    c.Line(75, 6, 59, 64, Shade(Ramp::Wood, 3));
    // Nine strands fan out from one point to columns 50 to 66 on row 80. The bucket is drawn after
    // them and hides those on the left.
    for (int k = 0; k < 9; ++k)
        c.Line(58, 62, 50 + k * 2, 80, art::kWhite);
    // Bucket.
    std::vector<art::Point> bucket = {{26, 44}, {62, 44}, {58, 80}, {30, 80}};
    c.FillPolygon(bucket, Shade(Ramp::Blue, 5));
    c.Polygon(bucket, Shade(Ramp::Blue, 1));
    c.FillEllipse(44, 44, 18, 5, Shade(Ramp::Blue, 6));
    c.FillEllipse(44, 44, 15, 3, Shade(Ramp::Sky, 7));
    // The bail is a full ring whose lower part is then wiped: the next block repaints rows 35 to
    // 43 in the background's Sky 6, leaving the arch above. That colour has to match the canvas
    // fill.
    c.Ellipse(44, 34, 18, 12, Shade(Ramp::Steel, 3));
    c.FillRect(26, 35, 37, 9, Shade(Ramp::Sky, 6));
    // The rim and the water are drawn a second time because the ring and the wiping block both cut
    // through them.
    c.FillEllipse(44, 44, 18, 5, Shade(Ramp::Blue, 6));
    c.FillEllipse(44, 44, 15, 3, Shade(Ramp::Sky, 7));
    // Bubbles and sparkles.
    const int bubbles[][3] = {{38, 36, 4}, {48, 34, 3}, {56, 38, 2}, {84, 30, 5}, {96, 44, 3}};
    // Each row holds x, y and radius. The dot up and left of the centre is the bubble's glint.
    for (const auto& b : bubbles) {
        c.Ellipse(b[0], b[1], b[2], b[2], art::kWhite);
        c.Set(b[0] - 1, b[1] - 1, art::kWhite);
    }
    const int stars[][2] = {{92, 14}, {106, 30}, {18, 20}};
    for (const auto& s : stars) {
        c.HLine(s[0] - 4, s[0] + 4, s[1], art::kYellow);
        c.VLine(s[0], s[1] - 4, s[1] + 4, art::kYellow);
        // The white centre goes last, since both yellow arms cross this pixel.
        c.Set(s[0], s[1], art::kWhite);
    }
    return c;
}

Canvas FirmVan() {
    Canvas c(120, 90, Shade(Ramp::Sky, 5));
    c.FillRect(0, 66, 120, 24, Shade(Ramp::Stone, 4));
    c.HLine(0, 119, 66, Shade(Ramp::Stone, 2));
    for (int x = 6; x < 120; x += 24)
        c.FillRect(x, 78, 12, 2, art::kWhite);
    // The van: box body, cab, windows, a stripe, wheels.
    c.FillRect(10, 22, 70, 44, art::kWhite);
    c.Rect(10, 22, 70, 44, Shade(Ramp::Grey, 6));
    // The cab begins at column 80, right where the 70-pixel box that starts at column 10 ends.
    std::vector<art::Point> cab = {{80, 34}, {98, 34}, {110, 48}, {110, 66}, {80, 66}};
    c.FillPolygon(cab, art::kWhite);
    c.Polygon(cab, Shade(Ramp::Grey, 6));
    std::vector<art::Point> window = {{84, 37}, {96, 37}, {105, 48}, {84, 48}};
    c.FillPolygon(window, art::kGlass);
    // One stripe of 100 pixels covers box and cab, columns 10 to 109, so it comes after both and
    // runs through unbroken.
    c.FillRect(10, 48, 100, 6, Shade(Ramp::Green, 4));
    // The firm's mark: a green leaf in a circle.
    c.FillEllipse(44, 35, 10, 9, Shade(Ramp::Green, 5));
    c.FillEllipse(44, 35, 5, 6, Shade(Ramp::Lime, 7));
    c.Line(40, 40, 48, 30, Shade(Ramp::Green, 2));
    // Wheels are centred on row 66, where the road begins, and reach eight rows each way. Coming
    // after the body, they cut into its lower edge.
    for (int wx : {30, 92}) {
        c.FillEllipse(wx, 66, 8, 8, art::kBlack);
        c.FillEllipse(wx, 66, 4, 4, Shade(Ramp::Steel, 5));
    }
    c.FillRect(106, 56, 4, 4, art::kYellow);
    return c;
}

Canvas EventRain() {
    Canvas c(96, 72);
    // The canvas was created without a fill colour, so the gradient has to span the full 96 x 72.
    c.Gradient(0, 0, 96, 72, Ramp::Steel, 2, 5);
    c.FillRect(0, 58, 96, 14, Shade(Ramp::Stone, 2));
    // Steps of 37 and 23 spread the drops: the first four start at (0, 0), (37, 23), (74, 46) and
    // (15, 9). As 37 and 96 share no factor, no two of the 40 start in the same column. The first
    // one ends at x = -2, so Line has to accept points outside the canvas.
    for (int k = 0; k < 40; ++k) {
        const int x = (k * 37) % 96;
        const int y = (k * 23) % 60;
        c.Line(x, y, x - 2, y + 6, Shade(Ramp::Sky, 6));
    }
    // A red umbrella.
    std::vector<art::Point> canopy = {{22, 34}, {34, 20}, {48, 16}, {62, 20}, {74, 34}};
    // The canopy follows the rain and covers the streaks behind it.
    c.FillPolygon(canopy, Shade(Ramp::Red, 5));
    c.Polygon(canopy, Shade(Ramp::Red, 2));
    c.Line(48, 16, 40, 34, Shade(Ramp::Red, 3));
    c.Line(48, 16, 56, 34, Shade(Ramp::Red, 3));
    c.VLine(48, 10, 16, Shade(Ramp::Steel, 1));
    c.VLine(48, 34, 58, Shade(Ramp::Wood, 2));
    c.Line(48, 58, 44, 62, Shade(Ramp::Wood, 2));
    for (int k = 0; k < 5; ++k)
        c.Ellipse(14 + k * 18, 64, 5, 1, Shade(Ramp::Sky, 5));
    return c.Crop(0, 0, 96, 72);
}

Canvas EventCritic() {
    Canvas c(96, 72, Shade(Ramp::Wine, 2));
    c.FillRect(0, 52, 96, 20, Shade(Ramp::Wood, 3));
    // An open notebook with a pen and a row of stars.
    c.FillRect(16, 18, 64, 40, art::kWhite);
    c.VLine(48, 18, 57, Shade(Ramp::Grey, 9));
    c.Rect(16, 18, 64, 40, Shade(Ramp::Grey, 6));
    // Six ruled lines per page, on rows 26 to 51, stopping four columns short of the fold at 48 on
    // both sides.
    for (int y = 26; y < 56; y += 5) {
        c.HLine(20, 44, y, Shade(Ramp::Sky, 5));
        c.HLine(52, 76, y, Shade(Ramp::Sky, 5));
    }
    // The stars sit at 56, 64 and 72 and reach six pixels each way, so neighbours overlap and the
    // right one lies on top. They follow the ruled lines in order to cover them.
    for (int k = 0; k < 3; ++k) {
        const int sx = 56 + k * 8;
        std::vector<art::Point> star = {{sx, 21}, {sx + 2, 25}, {sx + 6, 25}, {sx + 3, 28}, {sx + 4, 32},
                                        {sx, 29}, {sx - 4, 32}, {sx - 3, 28}, {sx - 6, 25}, {sx - 2, 25}};
        c.FillPolygon(star, Shade(Ramp::Gold, 6));
        c.Polygon(star, Shade(Ramp::Gold, 3));
    }
    c.Line(30, 60, 70, 40, Shade(Ramp::Night, 2));
    c.Line(31, 61, 71, 41, Shade(Ramp::Night, 4));
    c.Line(70, 40, 74, 38, Shade(Ramp::Gold, 6));
    // A monocle glinting on the left page.
    c.Ellipse(30, 40, 8, 8, Shade(Ramp::Gold, 5));
    c.Set(27, 37, art::kWhite);
    c.Line(38, 40, 44, 50, Shade(Ramp::Gold, 4));
    return c;
}

Canvas EventFestival() {
    Canvas c(96, 72);
    c.Gradient(0, 0, 96, 72, Ramp::Night, 1, 4);
    // Twelve stars kept to rows 0 to 29, the upper sky. The steps work as in EventRain: k = 1
    // lands on (29, 13) and k = 4 on (20, 22).
    for (int k = 0; k < 12; ++k)
        c.Set((k * 29) % 96, (k * 13) % 30, art::kWhite);
    // A string of red lanterns across the street.
    for (int x = 0; x < 96; ++x) {
        // Squaring the sine keeps the sag positive and makes it repeat every 32 pixels, so the
        // cord hangs in three arcs. The cast cuts off the fraction: x = 0 gives row 14, and at x =
        // 16 the value is a hair under 6, becomes 5 and gives row 19.
        const int y =
            14 + static_cast<int>(6.0 * std::sin(x * 3.14159 / 32.0) * std::sin(x * 3.14159 / 32.0));
        c.Set(x, y, Shade(Ramp::Grey, 4));
    }
    // Lanterns hang at columns 12, 36, 60 and 84, in turn on 22 and 26. The body covers rows y - 2
    // to y + 18, so the gold caps at y - 3 and y + 18 are drawn after it to cover both ends.
    for (int k = 0; k < 4; ++k) {
        const int x = 12 + k * 24;
        const int y = 22 + (k % 2) * 4;
        c.FillEllipse(x, y + 8, 8, 10, Shade(Ramp::Red, 5));
        c.Ellipse(x, y + 8, 8, 10, Shade(Ramp::Red, 2));
        c.FillEllipse(x - 2, y + 6, 3, 5, Shade(Ramp::Orange, 7));
        c.FillRect(x - 4, y - 3, 9, 3, Shade(Ramp::Gold, 4));
        c.FillRect(x - 4, y + 18, 9, 3, Shade(Ramp::Gold, 4));
        c.VLine(x, y + 21, y + 26, Shade(Ramp::Gold, 6));
    }
    // The crowd below, heads in a row.
    c.FillRect(0, 60, 96, 12, Shade(Ramp::Night, 0));
    // The heads are centred on rows 60 and 62 in turn, at the top of the dark band, so they stick
    // out above it as an uneven row.
    for (int k = 0; k < 12; ++k)
        c.FillEllipse(4 + k * 8, 60 + (k % 2) * 2, 3, 3, Shade(Ramp::Hair, 0));
    return c;
}

Canvas EventBonus() {
    Canvas c(96, 72, Shade(Ramp::Cream, 6));
    // A red envelope with a gold seal, coins beside it.
    c.FillRect(14, 8, 40, 58, Shade(Ramp::Red, 4));
    c.Rect(14, 8, 40, 58, Shade(Ramp::Red, 1));
    std::vector<art::Point> flap = {{14, 8}, {54, 8}, {34, 26}};
    c.FillPolygon(flap, Shade(Ramp::Red, 5));
    c.Polygon(flap, Shade(Ramp::Red, 2));
    c.FillEllipse(34, 40, 10, 10, Shade(Ramp::Gold, 6));
    c.Ellipse(34, 40, 10, 10, Shade(Ramp::Gold, 3));
    c.Rect(30, 36, 9, 9, Shade(Ramp::Gold, 3));
    // Coins are stacked from the bottom, 60 up to 40 in steps of five. A coin is nine rows high,
    // so each new one covers the upper part of the one below and leaves its front edge visible.
    for (int k = 0; k < 5; ++k) {
        const int y = 60 - k * 5;
        c.FillEllipse(74, y, 12, 4, Shade(Ramp::Gold, 5));
        c.Ellipse(74, y, 12, 4, Shade(Ramp::Gold, 2));
    }
    // Repaints the top coin, which the loop put at 60 - 4 * 5 = 40, in a lighter gold.
    c.FillEllipse(74, 40, 12, 4, Shade(Ramp::Gold, 7));
    c.Ellipse(74, 40, 12, 4, Shade(Ramp::Gold, 3));
    c.HLine(70, 78, 40, Shade(Ramp::Gold, 4));
    return c;
}

Canvas EventCamera() {
    Canvas c(96, 72, Shade(Ramp::Purple, 2));
    // The centre lies near the top edge, so much of this ellipse falls above the canvas and the
    // visible rest reads as a glow from overhead.
    c.FillEllipse(48, 4, 40, 18, Shade(Ramp::Purple, 4));
    // A TV camera on its tripod with the red "on air" light.
    c.Line(46, 44, 28, 70, Shade(Ramp::Steel, 3));
    c.Line(50, 44, 68, 70, Shade(Ramp::Steel, 3));
    c.VLine(48, 44, 70, Shade(Ramp::Steel, 4));
    c.FillRect(24, 20, 44, 24, Shade(Ramp::Grey, 4));
    c.Rect(24, 20, 44, 24, Shade(Ramp::Grey, 1));
    c.FillRect(26, 22, 40, 4, Shade(Ramp::Grey, 7));
    // The lens barrel starts at column 68, where the 44-pixel body ends; the two ellipses after it
    // form the front ring and the glass.
    c.FillRect(68, 24, 12, 16, Shade(Ramp::Grey, 3));
    c.FillEllipse(82, 32, 5, 9, Shade(Ramp::Grey, 2));
    c.FillEllipse(82, 32, 3, 6, art::kGlass);
    c.FillRect(30, 12, 16, 8, Shade(Ramp::Grey, 3));
    c.FillEllipse(30, 28, 3, 3, art::kRed);
    c.FillRect(50, 30, 12, 8, Shade(Ramp::Sky, 5));
    return c;
}

Canvas EventStock() {
    Canvas c(96, 72, Shade(Ramp::Beige, 6));
    c.FillRect(0, 54, 96, 18, Shade(Ramp::Wood, 4));
    // A cabbage and a carrot on the counter, the price going up.
    c.FillEllipse(30, 44, 18, 14, Shade(Ramp::Lime, 5));
    c.Ellipse(30, 44, 18, 14, Shade(Ramp::Green, 2));
    c.Ellipse(30, 46, 11, 9, Shade(Ramp::Green, 3));
    c.Line(30, 32, 30, 56, Shade(Ramp::Lime, 7));
    std::vector<art::Point> carrot = {{46, 50}, {66, 44}, {48, 56}};
    c.FillPolygon(carrot, Shade(Ramp::Orange, 5));
    c.Line(66, 44, 72, 40, Shade(Ramp::Green, 4));
    c.Line(66, 44, 72, 46, Shade(Ramp::Green, 4));
    // The arrow.
    std::vector<art::Point> arrow = {{66, 8}, {84, 24}, {74, 24}, {74, 40}, {58, 40}, {58, 24}, {48, 24}};
    // The arrow is symmetrical about column 66: the shaft spans 58 to 74 and the head 48 to 84.
    c.FillPolygon(arrow, art::kRed);
    c.Polygon(arrow, Shade(Ramp::Red, 1));
    return c;
}

// Finds the image folder, draws the pictures in memory, then writes one archive for each. An empty
// folder name ends the run before anything is drawn.
bool Generate(const std::string& gameDir) {
    const std::string image = art::GameFolder(gameDir, "image");
    if (image.empty())
        return false;
    struct Picture {
        const char* file;
        Canvas canvas;
    };
    // Filling this list runs every painter, so all the pictures exist before the first file is
    // written. A new picture needs its painter and one entry here.
    const std::vector<Picture> pictures = {
        // Main dishes.
        {"dish_steak.dar", Steak(false)},
        {"dish_course.dar", Steak(true)},
        {"dish_pasta.dar", Pasta(Shade(Ramp::Red, 4), Shade(Ramp::Red, 2), Shade(Ramp::Brown, 3))},
        {"dish_carbonara.dar", Pasta(Shade(Ramp::Cream, 7), Shade(Ramp::Gold, 6), Shade(Ramp::Pink, 4))},
        {"dish_salad.dar", Salad()},
        {"dish_soup.dar", Soup()},
        {"dish_hamburg.dar", SetMeal(Hamburg)},
        {"dish_salmon.dar", SetMeal(Salmon)},
        {"dish_chicken.dar", SetMeal(Drumsticks)},
        {"dish_squid.dar", SquidRings()},
        {"dish_cake.dar", Cake()},
        {"dish_pudding.dar", Pudding()},
        // Drinks.
        {"drink_coffee.dar", Cup(Shade(Ramp::Brown, 1), Shade(Ramp::Brown, 4), Shade(Ramp::Brown, 3), false)},
        {"drink_tea.dar", Cup(Shade(Ramp::WoodRed, 4), Shade(Ramp::Orange, 5), Shade(Ramp::Teal, 4), true)},
        {"drink_juice.dar", Juice()},
        {"drink_beer.dar", Beer()},
        {"drink_red.dar",
         Wine(Shade(Ramp::Wine, 2), Shade(Ramp::Wine, 4), Shade(Ramp::Leaf, 1), art::kCream)},
        {"drink_white.dar",
         Wine(Shade(Ramp::Gold, 7), Shade(Ramp::Cream, 7), Shade(Ramp::Lime, 3), art::kWhite)},
        // Cleaning firms.
        {"clean_bucket.dar", FirmBucket()},
        {"clean_van.dar", FirmVan()},
        // Events.
        {"ev_rain.dar", EventRain()},
        {"ev_critic.dar", EventCritic()},
        {"ev_festival.dar", EventFestival()},
        {"ev_bonus.dar", EventBonus()},
        {"ev_camera.dar", EventCamera()},
        {"ev_stock.dar", EventStock()},
    };
    bool ok = true;
    // The write stands to the left of && on purpose: with ok first, one failure would
    // short-circuit and skip the remaining archives. This way each is attempted, and a single
    // failure still makes the result false.
    for (const Picture& p : pictures)
        ok = art::WriteArchive(image + "/" + p.file, {p.canvas.ToOpaquePicture()}) && ok;
    return ok;
}

} // namespace

// Hands the command line and Generate to the shared runner, whose return value becomes the exit
// code.
int main(int argc, char** argv) {
    return art::RunGenerator(argc, argv, Generate);
}
