// gen_events: the pictures of the event dialogs that the sample world's
// night-time and staff events show, 96 x 72 and opaque like the others:
//
//   image/ev_thief.dar    a burglar with a sack at the dark shop window
//   image/ev_dash.dar     a table left with empty plates and an unpaid bill
//   image/ev_quit.dar     an apron on its hook and a letter of notice
//   image/ev_hygiene.dar  a health officer's clipboard over a dirty floor
#include "tools/art/ArtIo.h"
#include "tools/art/Canvas.h"
#include "tools/art/Palette.h"

#include <string>
#include <vector>

namespace {

using art::Canvas;
using art::Ramp;
using art::Shade;

Canvas Thief() {
    Canvas c(96, 72);
    c.Gradient(0, 0, 96, 72, Ramp::Night, 0, 3);
    for (int k = 0; k < 9; ++k)
        c.Set((k * 37 + 11) % 96, (k * 17) % 20, art::kWhite);
    c.FillEllipse(80, 10, 6, 6, Shade(Ramp::Cream, 7));
    // The shop window, dark, with a decoration plant inside.
    c.FillRect(8, 14, 50, 44, Shade(Ramp::Night, 1));
    c.Bevel(8, 14, 50, 44, Shade(Ramp::Wood, 2), Shade(Ramp::Wood, 4), Shade(Ramp::Wood, 0));
    c.FillRect(12, 18, 42, 36, Shade(Ramp::Night, 2));
    c.VLine(33, 18, 53, Shade(Ramp::Wood, 1));
    c.FillRect(18, 42, 8, 10, Shade(Ramp::Brick, 2));
    c.FillEllipse(22, 36, 7, 7, Shade(Ramp::Leaf, 2));
    // The burglar: cap, mask, striped shirt, a sack over the shoulder.
    c.FillEllipse(72, 30, 6, 6, Shade(Ramp::Skin, 4));
    c.FillRect(66, 24, 13, 4, Shade(Ramp::Grey, 2));
    c.FillRect(66, 29, 13, 3, art::kBlack);
    c.Set(69, 30, art::kWhite);
    c.Set(75, 30, art::kWhite);
    c.FillRect(64, 37, 17, 20, Shade(Ramp::Grey, 2));
    for (int y = 39; y < 57; y += 4)
        c.HLine(64, 80, y, Shade(Ramp::Grey, 6));
    c.FillRect(65, 57, 6, 13, Shade(Ramp::Night, 0));
    c.FillRect(74, 57, 6, 13, Shade(Ramp::Night, 0));
    c.FillEllipse(86, 40, 9, 11, Shade(Ramp::Khaki, 3));
    c.Ellipse(86, 40, 9, 11, Shade(Ramp::Khaki, 1));
    c.Line(80, 30, 84, 30, Shade(Ramp::Khaki, 1));
    c.FillRect(0, 68, 96, 4, Shade(Ramp::Stone, 1));
    return c;
}

Canvas Dash() {
    Canvas c(96, 72, Shade(Ramp::Beige, 5));
    c.FillRect(0, 50, 96, 22, Shade(Ramp::Wood, 3));
    // The table with two empty plates and the bill under a glass.
    c.FillEllipse(40, 44, 34, 12, Shade(Ramp::Cream, 7));
    c.Ellipse(40, 44, 34, 12, Shade(Ramp::Cream, 3));
    c.FillRect(36, 54, 8, 14, Shade(Ramp::Wood, 1));
    for (int x : {26, 54}) {
        c.FillEllipse(x, 42, 9, 4, art::kWhite);
        c.Ellipse(x, 42, 9, 4, Shade(Ramp::Grey, 8));
        c.Ellipse(x, 42, 5, 2, Shade(Ramp::Grey, 11));
    }
    c.FillRect(36, 46, 10, 8, art::kWhite);
    c.Rect(36, 46, 10, 8, Shade(Ramp::Grey, 6));
    for (int y = 48; y < 53; y += 2)
        c.HLine(38, 43, y, Shade(Ramp::Red, 3));
    // The open door and footprints running off.
    c.FillRect(74, 6, 18, 44, Shade(Ramp::Sky, 6));
    c.Rect(74, 6, 18, 44, Shade(Ramp::Wood, 1));
    std::vector<art::Point> door = {{74, 6}, {66, 10}, {66, 52}, {74, 50}};
    c.FillPolygon(door, Shade(Ramp::Wood, 4));
    c.Polygon(door, Shade(Ramp::Wood, 1));
    for (int k = 0; k < 4; ++k)
        c.FillEllipse(60 + k * 8, 66 - (k % 2) * 4, 2, 1, Shade(Ramp::Wood, 0));
    return c;
}

Canvas Quit() {
    Canvas c(96, 72, Shade(Ramp::Teal, 6));
    c.FillRect(0, 60, 96, 12, Shade(Ramp::Wood, 3));
    // The apron on its hook.
    c.FillRect(22, 8, 4, 4, Shade(Ramp::Steel, 3));
    std::vector<art::Point> apron = {{16, 14}, {32, 14}, {36, 24}, {40, 58}, {8, 58}, {12, 24}};
    c.FillPolygon(apron, art::kWhite);
    c.Polygon(apron, Shade(Ramp::Grey, 6));
    c.Line(16, 14, 24, 10, Shade(Ramp::Grey, 6));
    c.Line(32, 14, 24, 10, Shade(Ramp::Grey, 6));
    c.FillRect(16, 34, 16, 10, Shade(Ramp::Teal, 4));
    c.Rect(16, 34, 16, 10, Shade(Ramp::Teal, 2));
    // The letter on the counter, folded open, with a seal.
    std::vector<art::Point> letter = {{50, 30}, {88, 26}, {90, 58}, {52, 62}};
    c.FillPolygon(letter, Shade(Ramp::Cream, 7));
    c.Polygon(letter, Shade(Ramp::Beige, 2));
    for (int k = 0; k < 5; ++k)
        c.Line(56, 36 + k * 5, 82, 33 + k * 5, Shade(Ramp::Night, 3));
    c.FillEllipse(78, 54, 4, 4, art::kRed);
    return c;
}

Canvas Hygiene() {
    Canvas c(96, 72, Shade(Ramp::Stone, 5));
    // A grubby tiled floor.
    for (int y = 40; y < 72; y += 8)
        for (int x = (y / 8) % 2 * 8; x < 96; x += 16)
            c.FillRect(x, y, 8, 8, Shade(Ramp::Stone, 3));
    c.Dither(0, 40, 96, 32, Shade(Ramp::Stone, 3), Shade(Ramp::Brown, 1), 3);
    for (int k = 0; k < 5; ++k)
        c.FillEllipse(10 + k * 19, 50 + (k * 7) % 14, 4, 2, Shade(Ramp::Brown, 2));
    // The clipboard with its ticks and one big cross.
    c.FillRect(30, 4, 38, 50, Shade(Ramp::Wood, 4));
    c.FillRect(33, 10, 32, 42, art::kWhite);
    c.FillRect(42, 2, 14, 6, Shade(Ramp::Steel, 4));
    for (int k = 0; k < 4; ++k) {
        const int y = 16 + k * 8;
        c.Rect(36, y, 4, 4, Shade(Ramp::Grey, 6));
        c.HLine(44, 60, y + 2, Shade(Ramp::Grey, 8));
    }
    c.Line(37, 17, 39, 19, Shade(Ramp::Green, 3));
    c.Line(37, 25, 39, 27, Shade(Ramp::Green, 3));
    for (int d = 0; d < 2; ++d) {
        c.Line(46 + d, 30, 62 + d, 48, art::kRed);
        c.Line(62 + d, 30, 46 + d, 48, art::kRed);
    }
    return c;
}

bool Generate(const std::string& gameDir) {
    const std::string image = art::GameFolder(gameDir, "image");
    if (image.empty())
        return false;
    struct Picture {
        const char* file;
        Canvas canvas;
    };
    const std::vector<Picture> pictures = {
        {"ev_thief.dar", Thief()},
        {"ev_dash.dar", Dash()},
        {"ev_quit.dar", Quit()},
        {"ev_hygiene.dar", Hygiene()},
    };
    bool ok = true;
    for (const Picture& p : pictures)
        ok = art::WriteArchive(image + "/" + p.file, {p.canvas.ToOpaquePicture()}) && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return art::RunGenerator(argc, argv, Generate);
}
