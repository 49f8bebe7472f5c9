// gen_logo: the title screen the game shows while no restaurant is open
// (image/logo.dar, one 640 x 480 picture). The game dims it by blacking out
// every other pixel, so it is drawn in large, bold shapes that stay readable
// through that screen.
#include "tools/art/ArtIo.h"
#include "tools/art/BlockFont.h"
#include "tools/art/Canvas.h"
#include "tools/art/Palette.h"

#include <cmath>
#include <string>

using namespace art;

namespace {

constexpr int W = 640, H = 480;

// A red and white tablecloth seen from the diner's seat: the checks widen
// towards the bottom.
void Tablecloth(Canvas& c, int top) {
    for (int y = top; y < H; ++y) {
        double depth = static_cast<double>(y - top) / (H - top); // 0 far .. 1 near
        double size = 14 + depth * 34;
        int row = static_cast<int>((y - top) / (6 + depth * 20));
        for (int x = 0; x < W; ++x) {
            double fx = (x - W / 2) / size;
            int col = static_cast<int>(std::floor(fx));
            bool red = ((col + row) & 1) != 0;
            std::uint8_t colour = red ? Shade(Ramp::Red, 3 + (depth > 0.5 ? 1 : 0)) : Shade(Ramp::Cream, 6);
            c.Set(x, y, colour);
        }
    }
    c.HLine(0, W - 1, top, Shade(Ramp::Wine, 1));
}

void Plate(Canvas& c, int cx, int cy) {
    c.FillEllipse(cx + 8, cy + 14, 176, 64, Shade(Ramp::Wine, 1)); // shadow
    c.FillEllipse(cx, cy, 176, 66, Shade(Ramp::Grey, 11));
    c.FillEllipse(cx, cy - 4, 172, 62, kWhite);
    c.FillEllipse(cx, cy - 2, 120, 42, Shade(Ramp::Grey, 13));
    c.FillEllipse(cx, cy - 4, 116, 40, Shade(Ramp::Cream, 7));
    // A gold rim line.
    c.Ellipse(cx, cy - 4, 160, 56, Shade(Ramp::Gold, 5));
    c.Ellipse(cx, cy - 4, 172, 62, Shade(Ramp::Grey, 9));
}

void Fork(Canvas& c, int x, int top) {
    const std::uint8_t steel = Shade(Ramp::Steel, 6), edge = Shade(Ramp::Steel, 3), light = kWhite;
    for (int t = 0; t < 4; ++t)
        c.FillRect(x + t * 9, top, 5, 46, steel);
    c.FillRect(x, top + 40, 32, 14, steel);
    c.FillPolygon({{x, top + 54}, {x + 31, top + 54}, {x + 21, top + 74}, {x + 10, top + 74}}, steel);
    c.FillRect(x + 10, top + 74, 12, 150, steel);
    c.VLine(x + 12, top + 76, top + 220, light);
    c.VLine(x + 21, top + 74, top + 223, edge);
    c.FillEllipse(x + 16, top + 226, 8, 6, steel);
}

void Knife(Canvas& c, int x, int top) {
    const std::uint8_t steel = Shade(Ramp::Steel, 6), edge = Shade(Ramp::Steel, 3);
    c.FillPolygon({{x, top + 10}, {x + 12, top}, {x + 22, top + 12}, {x + 22, top + 120}, {x, top + 120}},
                  steel);
    c.VLine(x + 2, top + 12, top + 118, kWhite);
    c.FillRect(x - 2, top + 120, 26, 6, Shade(Ramp::Gold, 4));
    c.FillRect(x + 1, top + 126, 20, 100, Shade(Ramp::Wood, 3));
    c.VLine(x + 4, top + 128, top + 222, Shade(Ramp::Wood, 5));
    c.VLine(x + 20, top + 126, top + 225, edge);
    c.FillEllipse(x + 11, top + 226, 10, 5, Shade(Ramp::Wood, 3));
}

void Sparkle(Canvas& c, int x, int y, int r, std::uint8_t colour) {
    c.HLine(x - r, x + r, y, colour);
    c.VLine(x, y - r, y + r, colour);
    c.Set(x, y, kWhite);
}

darpack::DarPicture TitleScreen() {
    Canvas c(W, H, kBlack);
    // An evening glow behind the title.
    c.Gradient(0, 0, W, 260, Ramp::Wine, 0, 5);
    for (int r = 200; r > 0; r -= 40)
        c.FillEllipse(W / 2, 150, r * 2, r, Shade(Ramp::Sunset, 1 + (200 - r) / 40));
    for (int i = 0; i < 40; ++i)
        c.Set((i * 151 + 37) % W, (i * 53 + 11) % 120, Shade(Ramp::Cream, 6));
    Tablecloth(c, 260);

    Plate(c, W / 2, 340);
    Fork(c, 54, 200);
    Knife(c, 560, 196);

    // The name over the plate: gold block letters with a dark outline and
    // a deep shadow.
    BlockTextStyle big;
    big.scale = 13;
    big.colour = Shade(Ramp::Gold, 6);
    big.outline = Shade(Ramp::Wine, 0);
    big.shadow = Shade(Ramp::Wine, 0);
    big.spacing = 1;
    big.weight = 3;
    big.outlineWidth = 3;
    const char* name = "KORVEL";
    int x = (W - BlockTextWidth(name, big)) / 2;
    DrawBlockText(c, x, 60, name, big);
    // A lighter top half on every letter gives them a bevelled look.
    for (int y = 50; y < 60 + 3 * big.scale; ++y)
        for (int xx = x - 4; xx < x + BlockTextWidth(name, big) + 4; ++xx)
            if (c.Get(xx, y) == Shade(Ramp::Gold, 6))
                c.Set(xx, y, Shade(Ramp::Gold, 7));

    BlockTextStyle sub;
    sub.scale = 4;
    sub.colour = kWhite;
    sub.outline = Shade(Ramp::Wine, 0);
    sub.weight = 1;
    const char* line = "RESTAURANT";
    DrawBlockText(c, (W - BlockTextWidth(line, sub)) / 2, 170, line, sub);
    c.HLine(120, 220, 184, Shade(Ramp::Gold, 5));
    c.HLine(W - 220, W - 120, 184, Shade(Ramp::Gold, 5));

    // Steam over a small covered dish in the plate's middle.
    const int dx = W / 2, dy = 330;
    c.FillEllipse(dx, dy + 4, 60, 14, Shade(Ramp::Steel, 4));
    c.FillEllipse(dx, dy - 6, 54, 34, Shade(Ramp::Steel, 6));
    c.FillRect(dx - 56, dy - 6, 112, 8, Shade(Ramp::Steel, 6));
    c.FillEllipse(dx, dy - 6, 54, 8, Shade(Ramp::Steel, 6));
    c.FillEllipse(dx - 16, dy - 20, 14, 8, Shade(Ramp::Steel, 7));
    c.FillEllipse(dx, dy - 42, 8, 5, Shade(Ramp::Gold, 5));
    c.HLine(dx - 58, dx + 58, dy + 2, Shade(Ramp::Steel, 3));
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 30; ++k) {
            int sx = dx - 30 + s * 30 + static_cast<int>(std::lround(5 * std::sin(k / 4.0)));
            c.Set(sx, dy - 50 - k, Shade(Ramp::Grey, 13));
            c.Set(sx + 1, dy - 50 - k, Shade(Ramp::Grey, 13));
        }

    Sparkle(c, 112, 60, 7, Shade(Ramp::Gold, 7));
    Sparkle(c, 530, 44, 9, Shade(Ramp::Gold, 7));
    Sparkle(c, 580, 150, 5, Shade(Ramp::Gold, 6));
    Sparkle(c, 70, 170, 5, Shade(Ramp::Gold, 6));
    return c.ToOpaquePicture();
}

bool Generate(const std::string& gameDir) {
    const std::string image = GameFolder(gameDir, "image");
    return !image.empty() && WriteArchive(image + "/logo.dar", {TitleScreen()});
}

} // namespace

int main(int argc, char** argv) {
    return RunGenerator(argc, argv, Generate);
}
