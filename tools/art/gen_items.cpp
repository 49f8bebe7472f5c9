// The furniture and equipment of the sample restaurant: tables with their
// chairs, decorations, the toilet, the kitchen and the register, each in the
// four directions the floor plan can turn it to, and the catalogue previews.
//
// Sheet layouts, as the game reads them:
//   item     4: direction 0, 3, 2, 1 (picture n shows direction {0,3,2,1}[n])
//   kitchen  8: the four directions, then the counter in front of the cooks
//                in the same order, drawn over them
//   table    6: the table top for directions 0/2 and 1/3, then the empty
//                chair for the sides 1..4 (where the table lies as seen from
//                the chair: next column, next row, previous column, previous
//                row)
// Every picture is as wide as the union of its cells' boxes and ends on the
// union's bottom row, so the game's bottom-centred placement is exact.
#include "tools/art/ArtIo.h"
#include "tools/art/Canvas.h"
#include "tools/art/IsoShapes.h"
#include "tools/art/PersonArt.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using art::Canvas;
using art::IsoBlock;
using art::Ramp;
using art::Shade;

// One block of an item in its own cells (u along the columns, v along the
// rows of direction 0), standing from z0 to z1.
struct Part {
    double u0, v0, u1, v1, z0, z1;
    std::uint8_t top, left, right;
    bool front = false; // kitchen: drawn over the cooks (set by position)
};

Part Box(double u0, double v0, double u1, double v1, double z0, double z1, Ramp r, int shade) {
    return {u0, v0, u1, v1, z0, z1, Shade(r, shade + 1), Shade(r, shade - 1), Shade(r, shade - 2)};
}

// A quarter turn clockwise on the floor: a W x H item becomes H x W, and what
// stood on its previous-column side stands on its previous-row side.
Part Turn(const Part& p, int rows) {
    Part q = p;
    q.u0 = rows - p.v1;
    q.u1 = rows - p.v0;
    q.v0 = p.u0;
    q.v1 = p.u1;
    return q;
}

struct Item {
    int cols = 1, rows = 1, top = 40;
    std::vector<Part> parts;
    // Details drawn after the boxes, given the block, the direction and the
    // turned parts.
    std::function<void(Canvas&, const IsoBlock&, int dir)> detail;
    int detailInFront = 0; // kitchen: bit d set when the details stand in front in direction d
};

Canvas DrawItem(const Item& item, int dir, int layer /* 0 all, 1 back, 2 front */) {
    int cols = item.cols, rows = item.rows;
    std::vector<Part> parts = item.parts;
    for (int k = 0; k < dir; ++k) {
        for (Part& p : parts)
            p = Turn(p, rows);
        std::swap(cols, rows);
    }
    // What stands along the two sides facing the viewer is the front part.
    for (Part& p : parts)
        p.front = p.z1 > 1 && ((p.u0 + p.u1) / 2 > cols - 1 || (p.v0 + p.v1) / 2 > rows - 1);
    IsoBlock b{cols, rows, item.top};
    Canvas c(b.Width(), b.Height(), art::kKey);
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
        // Floors first, then back to front.
        if ((a.z1 > 1) != (b.z1 > 1))
            return b.z1 > 1;
        return a.u0 + a.v0 + a.u1 + a.v1 < b.u0 + b.v0 + b.u1 + b.v1;
    });
    for (const Part& p : parts) {
        if ((layer == 1 && p.front) || (layer == 2 && !p.front))
            continue;
        art::IsoBox(c, b, p.u0, p.v0, p.u1, p.v1, p.z0, p.z1, p.top, p.left, p.right);
    }
    bool detailFront = (item.detailInFront >> dir) & 1;
    if (item.detail && (layer == 0 || (layer == 2) == detailFront))
        item.detail(c, b, dir);
    c.Outline(art::kBlack);
    return c;
}

// The four pictures in the order the game numbers them.
std::vector<darpack::DarPicture> FourWays(const Item& item, int layer = 0) {
    std::vector<darpack::DarPicture> v;
    for (int dir : {0, 3, 2, 1})
        v.push_back(DrawItem(item, dir, layer).ToPicture());
    return v;
}

darpack::DarPicture Preview(const Canvas& c) {
    int scale = std::max(1, std::min(3, 180 / std::max(c.Width(), c.Height())));
    Canvas out(c.Width() * scale, c.Height() * scale, art::kKey);
    out.BlitScaled(c, 0, 0, scale);
    return out.ToPicture();
}

// Where a point of direction 0 lands after `dir` quarter turns.
art::Point TurnPoint(double u, double v, int cols, int rows, int dir, const IsoBlock& b, double z) {
    for (int k = 0; k < dir; ++k) {
        double nu = rows - v, nv = u;
        u = nu, v = nv;
        std::swap(cols, rows);
    }
    return b.At(u, v, z);
}

// ---- tables ---------------------------------------------------------------

struct TableStyle {
    Ramp wood;
    bool cloth;
};

// The table top over its footprint (cells of the top only, no chairs).
Canvas TableTop(int fc, int fr, const TableStyle& s) {
    IsoBlock b{fc, fr, 20};
    Canvas c(b.Width(), b.Height(), art::kKey);
    const double in = 0.12;
    const double z = 13;
    // A pedestal under the middle, then the top.
    art::IsoBox(c, b, fc / 2.0 - 0.12, fr / 2.0 - 0.12, fc / 2.0 + 0.12, fr / 2.0 + 0.12, 0, z,
                Shade(s.wood, 3), Shade(s.wood, 2), Shade(s.wood, 1));
    if (s.cloth) {
        art::IsoBox(c, b, in, in, fc - in, fr - in, z - 5, z, Shade(Ramp::Grey, 15), Shade(Ramp::Grey, 13),
                    Shade(Ramp::Grey, 11));
        art::Point m = b.At(fc / 2.0, fr / 2.0, z);
        c.FillEllipse(m.x, m.y - 2, 1, 2, Shade(Ramp::Red, 5)); // a rose in a glass
        c.Set(m.x, m.y, Shade(Ramp::Green, 3));
    } else {
        art::IsoBox(c, b, in, in, fc - in, fr - in, z - 2, z, Shade(s.wood, 6), Shade(s.wood, 4),
                    Shade(s.wood, 3));
        // Wood grain along the longer side.
        for (double t = 0.3; t < std::max(fc, fr) - 0.2; t += 0.45) {
            art::Point p = fc >= fr ? b.At(t, fr / 2.0, z) : b.At(fc / 2.0, t, z);
            c.Set(p.x, p.y, Shade(s.wood, 5));
        }
    }
    c.Outline(art::kBlack);
    return c;
}

struct TableDef {
    const char* sheet;
    int cols, rows;                        // the whole table with its chairs, direction 0
    int tx, ty, tw, th;                    // the top
    std::vector<std::array<int, 3>> seats; // col, row, side
    TableStyle style;
};

std::vector<darpack::DarPicture> TableSheet(const TableDef& t) {
    std::vector<darpack::DarPicture> v;
    v.push_back(TableTop(t.tw, t.th, t.style).ToPicture());
    v.push_back(TableTop(t.th, t.tw, t.style).ToPicture());
    for (int side = 1; side <= 4; ++side)
        v.push_back(art::DrawEmptyChair(side).ToPicture());
    return v;
}

// The table with its chairs in direction 0, as the catalogue shows it.
Canvas TablePreview(const TableDef& t) {
    IsoBlock b{t.cols, t.rows, 30};
    Canvas c(b.Width(), b.Height(), art::kKey);
    auto chair = [&](const std::array<int, 3>& s) {
        Canvas ch = art::DrawEmptyChair(s[2]);
        // Bottom-centred on the seat's cell box, as the game places it.
        art::Point bottom = b.At(s[0] + 1.0, s[1] + 1.0);
        c.Blit(ch, bottom.x - ch.Width() / 2, bottom.y - ch.Height() + 1);
    };
    for (const auto& s : t.seats)
        if (s[2] <= 2)
            chair(s);
    Canvas top = TableTop(t.tw, t.th, t.style);
    art::Point bottom = b.At(t.tx + t.tw, t.ty + t.th);
    // The union of the top's cells is centred between its left and right
    // corners; its bottom is the lowest corner.
    art::Point l = b.At(t.tx, t.ty + t.th), r = b.At(t.tx + t.tw, t.ty);
    c.Blit(top, (l.x + r.x) / 2 - top.Width() / 2, bottom.y - top.Height() + 1);
    for (const auto& s : t.seats)
        if (s[2] > 2)
            chair(s);
    return c;
}

// ---- fixtures and decorations ---------------------------------------------

Item Plant() {
    Item it;
    it.top = 46;
    it.parts.push_back(Box(0.3, 0.3, 0.7, 0.7, 0, 9, Ramp::Brick, 4));
    it.detail = [](Canvas& c, const IsoBlock& b, int) {
        art::Point p = b.At(0.5, 0.5, 9);
        c.VLine(p.x, p.y - 12, p.y, Shade(Ramp::Brown, 2));
        c.FillEllipse(p.x, p.y - 14, 9, 7, Shade(Ramp::Leaf, 4));
        c.FillEllipse(p.x - 4, p.y - 19, 6, 5, Shade(Ramp::Leaf, 5));
        c.FillEllipse(p.x + 4, p.y - 20, 5, 5, Shade(Ramp::Green, 5));
        c.FillEllipse(p.x, p.y - 25, 4, 4, Shade(Ramp::Green, 6));
        c.Set(p.x - 2, p.y - 26, Shade(Ramp::Lime, 7));
        c.Set(p.x + 5, p.y - 21, Shade(Ramp::Lime, 7));
    };
    return it;
}

Item Lamp() {
    Item it;
    it.top = 52;
    it.parts.push_back(Box(0.32, 0.32, 0.68, 0.68, 0, 2, Ramp::Gold, 3));
    it.detail = [](Canvas& c, const IsoBlock& b, int) {
        art::Point p = b.At(0.5, 0.5, 2);
        c.VLine(p.x, p.y - 34, p.y, Shade(Ramp::Gold, 2));
        c.FillPolygon({{p.x - 4, p.y - 44}, {p.x + 4, p.y - 44}, {p.x + 8, p.y - 34}, {p.x - 8, p.y - 34}},
                      Shade(Ramp::Cream, 6));
        c.HLine(p.x - 8, p.x + 8, p.y - 34, Shade(Ramp::Gold, 5));
        c.HLine(p.x - 3, p.x + 3, p.y - 43, Shade(Ramp::Cream, 7));
    };
    return it;
}

Item Piano() {
    Item it;
    it.cols = 2, it.rows = 1, it.top = 40;
    it.parts.push_back(Box(0.05, 0.05, 1.95, 0.5, 0, 26, Ramp::Grey, 3));
    it.parts.push_back(Box(0.1, 0.5, 1.9, 0.75, 12, 15, Ramp::Grey, 3));
    it.parts.push_back(Box(0.15, 0.78, 0.45, 0.95, 0, 12, Ramp::Grey, 2)); // legs
    it.parts.push_back(Box(1.55, 0.78, 1.85, 0.95, 0, 12, Ramp::Grey, 2));
    it.detail = [](Canvas& c, const IsoBlock& b, int dir) {
        // The keys along the keyboard shelf.
        for (double u = 0.15; u < 1.86; u += 0.09) {
            art::Point k = TurnPoint(u, 0.62, 2, 1, dir, b, 15);
            c.Set(k.x, k.y, art::kWhite);
            c.Set(k.x, k.y + 1, art::kWhite);
        }
        art::Point m = TurnPoint(1.0, 0.3, 2, 1, dir, b, 26);
        c.Set(m.x, m.y, Shade(Ramp::Gold, 6)); // a candlestick
        c.Set(m.x, m.y - 1, Shade(Ramp::Gold, 7));
    };
    return it;
}

Item Toilet(bool luxury) {
    Item it;
    it.cols = 2, it.rows = 2, it.top = 42;
    Ramp wall = luxury ? Ramp::Beige : Ramp::Sky;
    it.parts.push_back(Box(0.05, 0.05, 1.95, 1.95, 0, 34, wall, 5));
    it.parts.push_back(Box(0.0, 0.0, 2.0, 2.0, 34, 37, luxury ? Ramp::WoodRed : Ramp::Steel, 4));
    it.detail = [luxury](Canvas& c, const IsoBlock& b, int dir) {
        // The door on the access side (the lower-left side in direction 0);
        // when turned to the back it cannot be seen.
        art::Point a = TurnPoint(0.35, 1.95, 2, 2, dir, b, 0), d = TurnPoint(1.0, 1.95, 2, 2, dir, b, 0);
        int face = (dir % 4);
        if (face == 0 || face == 3) {
            std::uint8_t door = luxury ? Shade(Ramp::WoodRed, 3) : Shade(Ramp::Blue, 3);
            c.FillPolygon({{a.x, a.y - 26}, {d.x, d.y - 26}, {d.x, d.y}, {a.x, a.y}}, door);
            c.Line(a.x, a.y - 26, d.x, d.y - 26, art::kBlack);
            art::Point k = TurnPoint(0.85, 1.95, 2, 2, dir, b, 13);
            c.Set(k.x, k.y, Shade(Ramp::Gold, 6));
            // The sign: a little figure over the door.
            art::Point s = TurnPoint(0.67, 1.95, 2, 2, dir, b, 31);
            c.FillRect(s.x - 2, s.y - 2, 5, 5, art::kWhite);
            c.Set(s.x, s.y - 1, Shade(Ramp::Red, 4));
            c.Set(s.x, s.y + 1, Shade(Ramp::Red, 4));
            c.Set(s.x - 1, s.y + 1, Shade(Ramp::Blue, 4));
        }
        if (luxury) {
            art::Point p = TurnPoint(1.6, 1.95, 2, 2, dir, b, 24);
            c.FillEllipse(p.x, p.y, 2, 3, Shade(Ramp::Green, 5));
        }
    };
    return it;
}

Item Kitchen() {
    Item it;
    it.cols = 4, it.rows = 3, it.top = 52;
    it.detailInFront = (1 << 1) | (1 << 2); // the cooker turns to the front
    // The floor of the kitchen, a cooker and shelves along the back, the
    // fridge in the corner, and the serving counter along the front where
    // the waiters fetch the dishes.
    it.parts.push_back(Box(0, 0, 4, 3, 0, 1, Ramp::Steel, 6));
    it.parts.push_back(Box(0.9, 0.0, 4.0, 0.8, 0, 14, Ramp::Steel, 5));
    it.parts.push_back(Box(0.0, 0.0, 0.9, 0.9, 0, 32, Ramp::Grey, 13));
    it.parts.push_back(Box(0.0, 0.9, 0.7, 3.0, 0, 14, Ramp::Steel, 4));
    it.parts.push_back(Box(0.0, 2.25, 4.0, 3.0, 0, 13, Ramp::Wood, 5));
    it.parts.push_back(Box(3.3, 0.8, 4.0, 2.25, 0, 13, Ramp::Wood, 5));
    it.detail = [](Canvas& c, const IsoBlock& b, int dir) {
        // Burners, a pot and a hood over the cooker; the fridge's handle.
        for (double u : {1.5, 2.3, 3.1}) {
            art::Point p = TurnPoint(u, 0.4, 4, 3, dir, b, 14);
            c.FillEllipse(p.x, p.y, 4, 2, art::kBlack);
            c.Ellipse(p.x, p.y, 4, 2, Shade(Ramp::Red, 4));
        }
        art::Point pot = TurnPoint(2.3, 0.4, 4, 3, dir, b, 14);
        c.FillRect(pot.x - 4, pot.y - 6, 9, 6, Shade(Ramp::Steel, 3));
        c.HLine(pot.x - 5, pot.x + 5, pot.y - 6, Shade(Ramp::Steel, 6));
        c.Set(pot.x - 1, pot.y - 9, Shade(Ramp::Grey, 14)); // steam
        c.Set(pot.x + 1, pot.y - 11, Shade(Ramp::Grey, 14));
        art::Point h = TurnPoint(0.45, 0.9, 4, 3, dir, b, 18);
        c.VLine(h.x, h.y - 8, h.y, Shade(Ramp::Grey, 6));
    };
    return it;
}

// The plates waiting on the serving counter, drawn with the front part.
void CounterPlates(Canvas& c, int dir) {
    if (dir == 1 || dir == 2)
        return; // the counter is at the back then, behind the cooks
    IsoBlock b{dir % 2 ? 3 : 4, dir % 2 ? 4 : 3, 52};
    for (double u : {0.8, 1.8, 2.8}) {
        art::Point p = TurnPoint(u, 2.62, 4, 3, dir, b, 13);
        if (c.Get(p.x, p.y) == art::kKey)
            continue;
        c.FillEllipse(p.x, p.y, 3, 1, art::kWhite);
        c.Set(p.x, p.y - 1, Shade(Ramp::Orange, 5));
    }
}

Item Register() {
    Item it;
    it.cols = 2, it.rows = 1, it.top = 40;
    it.parts.push_back(Box(0.05, 0.15, 1.95, 0.85, 0, 15, Ramp::WoodRed, 4));
    it.parts.push_back(Box(0.3, 0.25, 0.9, 0.75, 15, 21, Ramp::Steel, 5));
    it.detail = [](Canvas& c, const IsoBlock& b, int dir) {
        art::Point s = TurnPoint(0.6, 0.5, 2, 1, dir, b, 21);
        c.FillRect(s.x - 3, s.y - 5, 7, 4, Shade(Ramp::Steel, 2));
        c.HLine(s.x - 2, s.x + 2, s.y - 4, Shade(Ramp::Lime, 6)); // the display
        art::Point t = TurnPoint(1.5, 0.5, 2, 1, dir, b, 15);
        c.FillEllipse(t.x, t.y - 1, 3, 1, Shade(Ramp::Gold, 6)); // a tray for the change
    };
    return it;
}

bool Write(const std::string& image, const std::string& name, const std::vector<darpack::DarPicture>& pics,
           std::size_t expected) {
    if (pics.size() != expected) {
        std::fprintf(stderr, "%s: %zu pictures instead of %zu\n", name.c_str(), pics.size(), expected);
        return false;
    }
    return art::WriteArchive(image + "/" + name, pics);
}

bool Generate(const std::string& gameDir) {
    const std::string image = art::GameFolder(gameDir, "image");
    if (image.empty())
        return false;
    bool ok = true;
    const std::vector<TableDef> tables = {
        {"table2", 3, 1, 1, 0, 1, 1, {{0, 0, 1}, {2, 0, 3}}, {Ramp::Wood, false}},
        {"table4", 3, 2, 1, 0, 1, 2, {{0, 0, 1}, {0, 1, 1}, {2, 0, 3}, {2, 1, 3}}, {Ramp::Wood, false}},
        {"table4c", 3, 2, 1, 0, 1, 2, {{0, 0, 1}, {0, 1, 1}, {2, 0, 3}, {2, 1, 3}}, {Ramp::WoodRed, true}},
    };
    for (const TableDef& t : tables) {
        ok = Write(image, std::string(t.sheet) + ".dar", TableSheet(t), 6) && ok;
        ok = Write(image, std::string(t.sheet) + "_pv.dar", {Preview(TablePreview(t))}, 1) && ok;
    }
    struct Named {
        const char* sheet;
        Item item;
    };
    const std::vector<Named> items = {{"plant", Plant()},           {"lamp", Lamp()},
                                      {"piano", Piano()},           {"toilet", Toilet(false)},
                                      {"toilet_lux", Toilet(true)}, {"register", Register()}};
    for (const Named& n : items) {
        ok = Write(image, std::string(n.sheet) + ".dar", FourWays(n.item), 4) && ok;
        ok = Write(image, std::string(n.sheet) + "_pv.dar", {Preview(DrawItem(n.item, 0, 0))}, 1) && ok;
    }
    // The kitchen: its back part with the cooker, then the counter in front.
    Item kitchen = Kitchen();
    std::vector<darpack::DarPicture> k = FourWays(kitchen, 1);
    for (int dir : {0, 3, 2, 1}) {
        Canvas front = DrawItem(kitchen, dir, 2);
        CounterPlates(front, dir);
        k.push_back(front.ToPicture());
    }
    ok = Write(image, "kitchen.dar", k, 8) && ok;
    ok = Write(image, "kitchen_pv.dar", {Preview(DrawItem(kitchen, 0, 0))}, 1) && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return art::RunGenerator(argc, argv, Generate);
}
