// gen_startup: the pictures the game loads at start-up into its fixed pattern
// slots (balloons, plates, badges, faces, the street through the window in
// every weather and time of day, the cooks in the kitchen, the stars), the
// base palette and the grade guide's mark. The title screen is gen_logo.
//
// Sizes follow where the game draws them: balloons sit over a guest's head
// with a short text or icon inside; plates stand on a table cell; the window
// view fits the information bar's picture; five stars fill 150 x 30.
#include "tools/art/ArtIo.h"
#include "tools/art/BlockFont.h"
#include "tools/art/Canvas.h"
#include "tools/art/Palette.h"

#include <cmath>
#include <string>
#include <vector>

using namespace art;

namespace {

using Pictures = std::vector<darpack::DarPicture>;

// ---------------------------------------------------------------- palette

// One picture showing every colour of the table in a 16 x 16 grid.
Pictures BasePalettePicture() {
    Canvas c(64, 64, kBlack);
    for (int i = 0; i < 256; ++i)
        c.FillRect((i % 16) * 4, (i / 16) * 4, 4, 4, static_cast<std::uint8_t>(i));
    return {c.ToOpaquePicture()};
}

// ---------------------------------------------------------------- balloons

// Mood balloons 0 (calm) to 7 (furious). The game reads the colour at (3, 11)
// as the guest's irritation swatch, so the body colour is there; levels 0..6
// carry a text or icon in their middle, level 7 is drawn bare with its own
// angry mark.
Pictures Balloons() {
    constexpr int W = 32, H = 26;
    const std::uint8_t body[8] = {kWhite,
                                  Shade(Ramp::Lime, 6),
                                  Shade(Ramp::Gold, 6),
                                  Shade(Ramp::Gold, 4),
                                  Shade(Ramp::Orange, 5),
                                  Shade(Ramp::Orange, 3),
                                  Shade(Ramp::Red, 4),
                                  Shade(Ramp::Red, 2)};
    Pictures out;
    for (int level = 0; level < 8; ++level) {
        Canvas c(W, H);
        const std::uint8_t fill = body[level];
        // Rounded body 0..31 x 0..19 and a tail down to the head.
        c.FillRect(3, 1, W - 6, 18, fill);
        c.FillRect(1, 3, W - 2, 14, fill);
        c.FillRect(2, 2, W - 4, 16, fill);
        c.FillPolygon({{12, 18}, {19, 18}, {15, 24}}, fill);
        // A soft highlight along the top keeps the bubble round.
        c.HLine(5, W - 8, 2, level == 0 ? Shade(Ramp::Grey, 15) : Shade(Ramp::Cream, 7));
        c.Outline(kBlack);
        if (level >= 5) {
            // Short strokes of temper round the edge.
            c.Line(0, 0, 2, 2, kBlack);
            c.Line(W - 1, 0, W - 3, 2, kBlack);
        }
        if (level == 7) {
            // The cross-shaped vein of an angry cartoon face.
            const std::uint8_t v = kWhite;
            for (int k = 0; k < 2; ++k) {
                int cx = 15 + k, cy = 10;
                c.FillRect(cx - 6, cy - 1, 4, 2, v);
                c.FillRect(cx + 3, cy - 1, 4, 2, v);
                c.FillRect(cx - 1, cy - 7, 2, 4, v);
                c.FillRect(cx - 1, cy + 3, 2, 4, v);
            }
        }
        out.push_back(c.ToPicture(W / 2, H - 1));
    }
    return out;
}

// ---------------------------------------------------------------- plates

// A plate seen from the floor's angle: an ellipse with a rim.
Canvas Plate() {
    Canvas c(18, 10);
    c.FillEllipse(8, 5, 8, 4, Shade(Ramp::Grey, 12));
    c.FillEllipse(8, 4, 8, 3, kWhite);
    c.FillEllipse(8, 4, 5, 2, Shade(Ramp::Cream, 6));
    c.Outline(Shade(Ramp::Grey, 5));
    return c;
}

Pictures FullPlate() {
    Canvas c = Plate();
    // A heap of food: rice, a brown stew and something green on top.
    c.FillEllipse(8, 3, 5, 3, Shade(Ramp::Brown, 4));
    c.FillEllipse(7, 2, 3, 2, Shade(Ramp::Orange, 4));
    c.Set(6, 1, Shade(Ramp::Orange, 6));
    c.Set(10, 2, Shade(Ramp::Lime, 5));
    c.Set(11, 3, Shade(Ramp::Green, 4));
    c.Set(5, 3, Shade(Ramp::Lime, 4));
    c.Set(9, 0, kWhite); // steam
    c.Set(8, 0, Shade(Ramp::Grey, 13));
    return {c.ToPicture(9, 9)};
}

Pictures EmptyPlate() {
    Canvas c = Plate();
    // A few crumbs and a pair of chopsticks laid across.
    c.Set(6, 4, Shade(Ramp::Brown, 5));
    c.Set(10, 5, Shade(Ramp::Brown, 4));
    c.Line(3, 6, 14, 2, Shade(Ramp::Wood, 3));
    c.Line(4, 7, 15, 3, Shade(Ramp::Wood, 5));
    return {c.ToPicture(9, 9)};
}

// ---------------------------------------------------------------- badges

Canvas BadgeDisc(std::uint8_t colour, std::uint8_t rim) {
    Canvas c(20, 20);
    c.FillEllipse(9, 9, 9, 9, rim);
    c.FillEllipse(9, 9, 7, 7, colour);
    c.Outline(kBlack);
    return c;
}

Pictures Badges() {
    // Waiter: a bow tie on blue.
    Canvas w = BadgeDisc(Shade(Ramp::Blue, 3), Shade(Ramp::Gold, 5));
    w.FillPolygon({{4, 6}, {9, 9}, {4, 12}}, Shade(Ramp::Red, 4));
    w.FillPolygon({{14, 6}, {9, 9}, {14, 12}}, Shade(Ramp::Red, 4));
    w.FillRect(8, 8, 3, 3, Shade(Ramp::Red, 2));
    // Cook: a tall white hat on red.
    Canvas k = BadgeDisc(Shade(Ramp::Red, 3), Shade(Ramp::Gold, 5));
    k.FillEllipse(6, 7, 3, 3, kWhite);
    k.FillEllipse(12, 7, 3, 3, kWhite);
    k.FillEllipse(9, 5, 3, 3, kWhite);
    k.FillRect(5, 8, 9, 6, kWhite);
    k.HLine(5, 13, 12, Shade(Ramp::Grey, 10));
    return {w.ToPicture(), k.ToPicture()};
}

// ---------------------------------------------------------------- faces

// Five mood faces, happiest first.
Pictures Faces() {
    Pictures out;
    const std::uint8_t skin[5] = {Shade(Ramp::Gold, 6), Shade(Ramp::Gold, 6), Shade(Ramp::Gold, 5),
                                  Shade(Ramp::Orange, 5), Shade(Ramp::Red, 5)};
    for (int mood = 0; mood < 5; ++mood) {
        Canvas c(20, 20);
        c.FillEllipse(9, 9, 9, 9, skin[mood]);
        c.Outline(kBlack);
        const std::uint8_t ink = kBlack;
        // Eyes: arcs when delighted, dots otherwise, slanted when angry.
        if (mood == 0) {
            c.HLine(5, 7, 6, ink);
            c.Set(4, 7, ink);
            c.Set(8, 7, ink);
            c.HLine(11, 13, 6, ink);
            c.Set(10, 7, ink);
            c.Set(14, 7, ink);
        } else {
            c.FillRect(5, 6, 2, 3, ink);
            c.FillRect(12, 6, 2, 3, ink);
            if (mood == 4) {
                c.Line(4, 4, 7, 5, ink);
                c.Line(15, 4, 12, 5, ink);
            }
        }
        // Mouth: from a wide smile to a frown.
        switch (mood) {
        case 0:
            c.FillPolygon({{5, 11}, {14, 11}, {12, 15}, {7, 15}}, Shade(Ramp::Red, 3));
            c.HLine(5, 14, 11, ink);
            break;
        case 1:
            c.HLine(7, 12, 13, ink);
            c.Set(6, 12, ink);
            c.Set(13, 12, ink);
            break;
        case 2:
            c.HLine(6, 13, 13, ink);
            break;
        case 3:
            c.HLine(7, 12, 13, ink);
            c.Set(6, 14, ink);
            c.Set(13, 14, ink);
            break;
        default:
            c.HLine(7, 12, 13, ink);
            c.Set(6, 14, ink);
            c.Set(13, 14, ink);
            c.Set(5, 15, ink);
            c.Set(14, 15, ink);
            break;
        }
        if (mood <= 1) { // rosy cheeks
            c.Set(4, 10, Shade(Ramp::Pink, 5));
            c.Set(15, 10, Shade(Ramp::Pink, 5));
        }
        out.push_back(c.ToPicture());
    }
    return out;
}

// ---------------------------------------------------------------- stars

Pictures Stars() {
    auto star = [](bool filled) {
        Canvas c(30, 30);
        std::vector<Point> p;
        for (int i = 0; i < 10; ++i) {
            double a = -M_PI / 2 + i * M_PI / 5;
            double r = (i % 2 == 0) ? 13.5 : 5.6;
            p.push_back({static_cast<int>(std::lround(14.5 + r * std::cos(a))),
                         static_cast<int>(std::lround(15.5 + r * std::sin(a)))});
        }
        if (filled) {
            c.FillPolygon(p, Shade(Ramp::Gold, 5));
            // Light on the upper left points, shade on the lower right.
            c.DitherWhere(Shade(Ramp::Gold, 5), Shade(Ramp::Gold, 6), 4);
            c.Polygon(p, Shade(Ramp::Orange, 2));
            c.Set(11, 10, kWhite);
            c.Set(12, 10, Shade(Ramp::Gold, 7));
        } else {
            c.FillPolygon(p, Shade(Ramp::Grey, 11));
            c.Polygon(p, Shade(Ramp::Grey, 5));
        }
        return c;
    };
    return {star(true).ToPicture(), star(false).ToPicture()};
}

// ------------------------------------------------------------ weather

enum class Weather { Fine, Cloud, Rain, Snow };

// The street outside the window: 80 x 52. Bands: 0 morning, 1 day, 2 late
// afternoon, 3 dusk, 4 night with the shop open, 5 night with the shop closed.
Canvas WindowView(Weather weather, int band) {
    constexpr int W = 80, H = 52;
    Canvas c(W, H, kBlack);
    const bool grey = weather != Weather::Fine;
    // Sky.
    switch (band) {
    case 0:
        c.Gradient(0, 0, W, 30, grey ? Ramp::Steel : Ramp::Sky, grey ? 5 : 6, grey ? 6 : 7);
        break;
    case 1:
        c.Gradient(0, 0, W, 30, grey ? Ramp::Steel : Ramp::Sky, grey ? 4 : 3, grey ? 6 : 6);
        break;
    case 2:
        c.Gradient(0, 0, W, 30, grey ? Ramp::Stone : Ramp::Sunset, grey ? 4 : 6, grey ? 6 : 7);
        break;
    case 3:
        c.Gradient(0, 0, W, 30, grey ? Ramp::Night : Ramp::Sunset, grey ? 3 : 1, grey ? 5 : 5);
        break;
    default:
        c.Gradient(0, 0, W, 30, Ramp::Night, 0, 2);
        break;
    }
    const bool dark = band >= 3;
    // Sun or moon.
    if (weather == Weather::Fine) {
        if (band == 0)
            c.FillEllipse(14, 18, 5, 5, Shade(Ramp::Gold, 7));
        else if (band == 1) {
            c.FillEllipse(62, 8, 5, 5, kWhite);
            c.Ellipse(62, 8, 6, 6, Shade(Ramp::Gold, 7));
        } else if (band == 2)
            c.FillEllipse(66, 20, 6, 6, Shade(Ramp::Orange, 6));
        else if (band == 3)
            c.FillEllipse(70, 27, 7, 5, Shade(Ramp::Orange, 5));
        else {
            c.FillEllipse(64, 8, 4, 4, Shade(Ramp::Cream, 7));
            c.FillEllipse(66, 7, 3, 3, Shade(Ramp::Night, 1)); // crescent
            for (int i = 0; i < 9; ++i)
                c.Set((i * 23 + 5) % W, (i * 11 + 3) % 22, Shade(Ramp::Cream, 7));
        }
    }
    // Clouds.
    if (weather != Weather::Fine || band == 1) {
        const std::uint8_t cloud = weather == Weather::Fine    ? kWhite
                                   : dark                      ? Shade(Ramp::Night, 3)
                                   : weather == Weather::Cloud ? Shade(Ramp::Grey, 13)
                                                               : Shade(Ramp::Grey, 10);
        const int count = weather == Weather::Fine ? 1 : 3;
        for (int i = 0; i < count; ++i) {
            int cx = 12 + i * 26, cy = 8 + (i % 2) * 5;
            c.FillEllipse(cx, cy, 9, 4, cloud);
            c.FillEllipse(cx + 6, cy - 2, 6, 4, cloud);
            c.FillEllipse(cx - 5, cy + 1, 5, 3, cloud);
        }
    }
    // Buildings across the street, with windows lit after dark.
    const int tops[6] = {16, 22, 12, 20, 14, 24};
    const std::uint8_t wall[3] = {Shade(Ramp::Brick, dark ? 1 : 4), Shade(Ramp::Stone, dark ? 1 : 4),
                                  Shade(Ramp::Beige, dark ? 1 : 3)};
    for (int b = 0; b < 6; ++b) {
        int x = b * 14 - 2, w = 14, top = tops[b];
        c.FillRect(x, top, w, 38 - top, wall[b % 3]);
        c.VLine(x + w - 1, top, 37, Shade(Ramp::Grey, dark ? 1 : 5));
        for (int wy = top + 3; wy < 34; wy += 6)
            for (int wx = x + 2; wx < x + w - 3; wx += 5) {
                bool lit = dark ? ((wx * 7 + wy * 3 + b) % 3 != 0) : false;
                c.FillRect(wx, wy, 3, 3,
                           lit ? Shade(Ramp::Gold, 6) : (dark ? Shade(Ramp::Night, 2) : kGlass));
            }
    }
    // Pavement and road.
    c.FillRect(0, 38, W, 4, Shade(Ramp::Stone, dark ? 2 : 5));
    c.FillRect(0, 42, W, H - 42, Shade(Ramp::Grey, dark ? 2 : 5));
    for (int x = 2; x < W; x += 14)
        c.HLine(x, x + 6, 47, dark ? Shade(Ramp::Grey, 6) : kWhite);
    // A street lamp: lit at night, and the shop's own light falls on the
    // pavement while it is open.
    c.VLine(8, 24, 41, Shade(Ramp::Grey, 3));
    c.HLine(8, 12, 24, Shade(Ramp::Grey, 3));
    c.FillRect(11, 25, 3, 2, dark ? Shade(Ramp::Gold, 7) : Shade(Ramp::Grey, 8));
    if (band == 4) {
        c.Dither(0, 38, W, 14, kKey, Shade(Ramp::Gold, 5), 4);
        c.Replace(kKey, Shade(Ramp::Stone, 2));
        c.Dither(0, 42, W, 10, kKey, Shade(Ramp::Gold, 3), 3);
        c.Replace(kKey, Shade(Ramp::Grey, 2));
    }
    // Precipitation on top of everything.
    if (weather == Weather::Rain) {
        const std::uint8_t drop = dark ? Shade(Ramp::Steel, 4) : Shade(Ramp::Steel, 7);
        for (int i = 0; i < 60; ++i) {
            int x = (i * 37 + band * 5) % W, y = (i * 17) % (H - 4);
            c.Line(x, y, x - 1, y + 3, drop);
        }
        for (int x = 4; x < W; x += 11) // puddles
            c.HLine(x, x + 4, 44 + (x % 3) * 2, Shade(Ramp::Steel, dark ? 3 : 6));
    } else if (weather == Weather::Snow) {
        for (int i = 0; i < 70; ++i) {
            int x = (i * 29 + band * 3) % W, y = (i * 13) % H;
            c.Set(x, y, kWhite);
            if (i % 3 == 0)
                c.Set(x + 1, y, Shade(Ramp::Grey, 13));
        }
        c.FillRect(0, 37, W, 2, kWhite); // snow along the kerb
        for (int b = 0; b < 6; ++b)
            c.HLine(b * 14 - 2, b * 14 + 11, tops[b], kWhite);
    }
    // The window frame.
    c.Rect(0, 0, W, H, Shade(Ramp::Wood, 2));
    c.Rect(1, 1, W - 2, H - 2, Shade(Ramp::Wood, 4));
    c.VLine(W / 2, 1, H - 2, Shade(Ramp::Wood, 3));
    return c;
}

Pictures WeatherBlock(Weather weather) {
    Pictures out;
    for (int band = 0; band < 6; ++band)
        out.push_back(WindowView(weather, band).ToOpaquePicture());
    return out;
}

// ---------------------------------------------------------------- cooks

// A cook pose: arm angles (degrees, 0 = straight down, positive = forward and
// up) and what the hands hold.
enum class Tool { None, Knife, Wok, Ladle, Pot, Plate, Spoon };
struct CookPose {
    int leftArm;  // the arm on the picture's left
    int rightArm; // the arm on the picture's right
    Tool tool;
    int lean;      // -1, 0, 1: the upper body leans
    bool flame;    // a flame under the wok
    bool eyesShut; // yawning, tasting
};

Canvas Cook(const CookPose& p) {
    constexpr int W = 40, H = 52;
    Canvas c(W, H);
    const std::uint8_t white = kWhite, shade = Shade(Ramp::Grey, 12), skin = Shade(Ramp::Skin, 5),
                       trousers = Shade(Ramp::Grey, 4), shoe = Shade(Ramp::Grey, 1);
    const int cx = 20 + p.lean;
    // Legs and shoes.
    c.FillRect(16, 38, 3, 11, trousers);
    c.FillRect(21, 38, 3, 11, trousers);
    c.FillRect(15, 49, 5, 2, shoe);
    c.FillRect(20, 49, 5, 2, shoe);
    // Jacket and apron.
    c.FillRect(cx - 6, 21, 12, 18, white);
    c.VLine(cx + 5, 22, 38, shade);
    c.FillRect(cx - 5, 30, 10, 10, Shade(Ramp::Cream, 5));
    c.Set(cx - 1, 24, Shade(Ramp::Grey, 8));
    c.Set(cx - 1, 27, Shade(Ramp::Grey, 8));
    // Neck scarf.
    c.FillRect(cx - 3, 19, 6, 2, Shade(Ramp::Red, 4));
    // Head and the tall hat.
    c.FillEllipse(cx, 14, 5, 5, skin);
    c.FillRect(cx - 5, 8, 11, 3, white);
    c.FillEllipse(cx - 3, 4, 3, 3, white);
    c.FillEllipse(cx + 3, 4, 3, 3, white);
    c.FillEllipse(cx, 3, 3, 3, white);
    c.FillRect(cx - 5, 4, 11, 5, white);
    c.HLine(cx - 5, cx + 5, 10, shade);
    // Face.
    if (p.eyesShut) {
        c.HLine(cx - 3, cx - 2, 13, kBlack);
        c.HLine(cx + 2, cx + 3, 13, kBlack);
    } else {
        c.Set(cx - 2, 13, kBlack);
        c.Set(cx + 2, 13, kBlack);
    }
    c.HLine(cx - 1, cx + 1, 17, Shade(Ramp::Skin, 2));
    // Arms: a sleeve from the shoulder, then the hand.
    auto arm = [&](int shoulderX, int dir, int angle) {
        double a = angle * M_PI / 180.0;
        int hx = shoulderX + static_cast<int>(std::lround(dir * std::sin(a) * 11));
        int hy = 22 + static_cast<int>(std::lround(std::cos(a) * 11));
        for (int t = -1; t <= 1; ++t)
            c.Line(shoulderX + t, 22, hx + t, hy, white);
        c.Line(shoulderX + dir, 23, hx + dir, hy, shade);
        c.FillRect(hx - 1, hy - 1, 3, 3, skin);
        return Point{hx, hy};
    };
    Point lh = arm(cx - 7, -1, p.leftArm);
    Point rh = arm(cx + 7, 1, p.rightArm);
    // What the hands hold.
    switch (p.tool) {
    case Tool::Knife:
        c.FillRect(cx - 10, 37, 21, 4, Shade(Ramp::Wood, 5)); // chopping board at the waist
        c.HLine(cx - 10, cx + 10, 40, Shade(Ramp::Wood, 2));
        c.FillRect(cx - 7, 35, 5, 2, Shade(Ramp::Orange, 5));   // carrot
        c.FillRect(cx - 1, 35, 3, 2, Shade(Ramp::Lime, 5));     // spring onion
        c.FillRect(rh.x, rh.y - 1, 3, 2, Shade(Ramp::Wood, 2)); // handle
        c.FillPolygon(
            {{rh.x + 3, rh.y - 2}, {rh.x + 10, rh.y - 4}, {rh.x + 10, rh.y + 1}, {rh.x + 3, rh.y + 1}},
            Shade(Ramp::Steel, 6));
        c.HLine(rh.x + 3, rh.x + 10, rh.y + 1, Shade(Ramp::Steel, 3));
        break;
    case Tool::Wok:
        c.FillEllipse(rh.x + 3, rh.y + 2, 8, 3, Shade(Ramp::Grey, 3));
        c.HLine(rh.x - 5, rh.x + 11, rh.y, Shade(Ramp::Grey, 7));
        c.Line(rh.x - 5, rh.y, rh.x - 8, rh.y - 2, Shade(Ramp::Wood, 3)); // handle
        c.Set(rh.x + 1, rh.y - 2, Shade(Ramp::Orange, 5));                // food in the air
        c.Set(rh.x + 4, rh.y - 3, Shade(Ramp::Lime, 5));
        c.Set(rh.x + 6, rh.y - 1, Shade(Ramp::Red, 5));
        if (p.flame) {
            c.FillPolygon({{rh.x - 3, rh.y + 11},
                           {rh.x + 1, rh.y + 5},
                           {rh.x + 3, rh.y + 8},
                           {rh.x + 5, rh.y + 4},
                           {rh.x + 9, rh.y + 11}},
                          Shade(Ramp::Orange, 5));
            c.FillPolygon({{rh.x, rh.y + 11}, {rh.x + 3, rh.y + 7}, {rh.x + 6, rh.y + 11}},
                          Shade(Ramp::Gold, 7));
        }
        break;
    case Tool::Ladle:
        c.FillRect(cx - 2, 34, 16, 11, Shade(Ramp::Steel, 4)); // the soup pot
        c.HLine(cx - 3, cx + 14, 34, Shade(Ramp::Steel, 7));
        c.VLine(cx + 13, 35, 44, Shade(Ramp::Steel, 2));
        c.HLine(cx - 1, cx + 12, 35, Shade(Ramp::Brown, 5));
        c.Line(rh.x, rh.y, rh.x + 1, 35, Shade(Ramp::Steel, 6));
        c.Set(cx + 3, 31, kWhite); // steam
        c.Set(cx + 4, 30, Shade(Ramp::Grey, 13));
        c.Set(cx + 8, 32, kWhite);
        break;
    case Tool::Pot:
        c.FillRect(lh.x - 1, lh.y - 4, rh.x - lh.x + 3, 9, Shade(Ramp::Steel, 4));
        c.HLine(lh.x - 2, rh.x + 2, lh.y - 4, Shade(Ramp::Steel, 7));
        c.VLine(rh.x + 1, lh.y - 3, lh.y + 4, Shade(Ramp::Steel, 2));
        c.Set((lh.x + rh.x) / 2, lh.y - 6, kWhite);
        c.Set((lh.x + rh.x) / 2 + 3, lh.y - 7, Shade(Ramp::Grey, 13));
        break;
    case Tool::Plate:
        c.FillEllipse(rh.x + 3, rh.y - 1, 7, 2, kWhite);
        c.Ellipse(rh.x + 3, rh.y - 1, 7, 2, Shade(Ramp::Grey, 9));
        c.FillEllipse(rh.x + 3, rh.y - 3, 4, 2, Shade(Ramp::Brown, 4));
        c.Set(rh.x + 2, rh.y - 4, Shade(Ramp::Lime, 5));
        break;
    case Tool::Spoon:
        c.Line(rh.x, rh.y, cx + 2, 17, Shade(Ramp::Steel, 6));
        c.FillRect(cx + 1, 16, 3, 2, Shade(Ramp::Steel, 7));
        break;
    case Tool::None:
        break;
    }
    c.Outline(kBlack);
    return c;
}

Pictures IdleCooks() {
    const CookPose poses[4] = {
        {0, 0, Tool::None, 0, false, false},    // standing ready
        {40, 40, Tool::None, 0, false, false},  // arms folded in front
        {0, 150, Tool::None, -1, false, true},  // stretching and yawning
        {20, -10, Tool::None, 1, false, false}, // leaning, waiting
    };
    Pictures out;
    for (const CookPose& p : poses)
        out.push_back(Cook(p).ToPicture(20, 51));
    return out;
}

Pictures BusyCooks() {
    const CookPose poses[10] = {
        {60, 70, Tool::Knife, 0, false, false},  // chopping, knife up
        {60, 50, Tool::Knife, 0, false, false},  // chopping, knife down
        {30, 75, Tool::Wok, 0, true, false},     // tossing the wok
        {30, 95, Tool::Wok, 1, true, false},     // the wok high
        {20, 70, Tool::Ladle, 0, false, false},  // stirring the soup
        {20, 60, Tool::Ladle, 1, false, false},  // stirring, the other way
        {75, 75, Tool::Pot, 0, false, false},    // carrying a pot
        {10, 80, Tool::Plate, -1, false, false}, // plating up
        {0, 130, Tool::Spoon, 0, false, true},   // tasting
        {45, 80, Tool::Wok, -1, true, false},    // frying over the flame
    };
    Pictures out;
    for (const CookPose& p : poses)
        out.push_back(Cook(p).ToPicture(20, 51));
    return out;
}

// ---------------------------------------------------------------- guide

// The grade guide's own mark, drawn after the stars: a little book.
Pictures GuideMark() {
    Canvas c(84, 30, kSilver);
    c.FillRect(2, 4, 22, 22, Shade(Ramp::Red, 3));
    c.FillRect(4, 6, 18, 18, Shade(Ramp::Red, 4));
    c.FillRect(2, 24, 22, 3, Shade(Ramp::Cream, 6));
    c.Rect(2, 4, 22, 23, kBlack);
    c.FillEllipse(13, 14, 5, 4, Shade(Ramp::Gold, 6)); // a plate on the cover
    c.Ellipse(13, 14, 5, 4, Shade(Ramp::Gold, 3));
    BlockTextStyle s;
    s.colour = Shade(Ramp::Red, 2);
    s.spacing = 1;
    DrawBlockText(c, 28, 5, "GOURMET", s);
    s.colour = kBlack;
    DrawBlockText(c, 28, 17, "GUIDE", s);
    return {c.ToOpaquePicture()};
}

} // namespace

namespace {

bool Generate(const std::string& gameDir) {
    const std::string image = GameFolder(gameDir, "image");
    if (image.empty())
        return false;
    struct Archive {
        std::string path;
        Pictures pictures;
    };
    const Archive archives[] = {
        {gameDir + "/basepal.dar", BasePalettePicture()},
        {image + "/words.dar", Balloons()},
        {image + "/cooking.dar", FullPlate()},
        {image + "/dish.dar", EmptyPlate()},
        {image + "/pclass.dar", Badges()},
        {image + "/face.dar", Faces()},
        {image + "/fine.dar", WeatherBlock(Weather::Fine)},
        {image + "/cloud.dar", WeatherBlock(Weather::Cloud)},
        {image + "/rain.dar", WeatherBlock(Weather::Rain)},
        {image + "/snow.dar", WeatherBlock(Weather::Snow)},
        {image + "/cook1.dar", IdleCooks()},
        {image + "/cook2.dar", BusyCooks()},
        {image + "/star.dar", Stars()},
        {image + "/gmag.dar", GuideMark()},
    };
    for (const Archive& a : archives)
        if (!WriteArchive(a.path, a.pictures))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    return RunGenerator(argc, argv, Generate);
}
