// Draws one moment of a day at the shop with the game's own graphics library,
// from the game folder the build made: the site's background, its bought
// layers, a few pieces of furniture and people at their places, as the view
// composes them. It writes the screenshot shown in docs/scene.png:
//
//     render_scene <game folder> <png> [station|market|harbour]
//
// The layout is read from the site's screen file the way the site reads it
// (pictures per layer from their first slot, "@ x y n" sprites); furniture
// and people are placed the way the floor items and persons place themselves
// (bottom-centred on their cells). A sheet that is missing is left out.
#include "gfx/DrawSurface.h"
#include "gfx/KanvoError.h"
#include "gfx/PatternStore.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteGroup.h"
#include "tools/darpack/IndexedPng.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string g_game;

// A picture of the game folder's image folder, found without regard to case.
std::string ImagePath(const std::string& name) {
    std::error_code ec;
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const auto& e : fs::directory_iterator(fs::path(g_game) / "image", ec)) {
        std::string n = e.path().filename().string();
        std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
        if (n == lower)
            return e.path().string();
    }
    return {};
}

int Load(int first, const std::string& name) {
    const std::string path = ImagePath(name);
    if (path.empty()) {
        std::fprintf(stderr, "render_scene: %s is missing, left out\n", name.c_str());
        return 0;
    }
    return PatEntryDARFileOs(first, 512, path);
}

struct Layout {
    int baseX = 0, baseY = 0, cellW = 0, cellH = 0, cols = 0, rows = 0, doorCol = 0, doorRow = 0;
    int waitX = 0, waitY = 0;
    std::string background;
    std::map<std::string, std::string> sheets; // layer header -> first picture file
    std::map<std::string, std::vector<std::array<int, 3>>> sprites;
};

bool ReadLayout(const std::string& path, Layout* out) {
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line, section;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            section = line == "[end]" || line == "[END]" ? "" : line;
            continue;
        }
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (section == "[image]") {
            int a = 0, b = 0;
            words >> a >> b;
            if (key == "*base")
                out->baseX = a, out->baseY = b;
            else if (key == "*csize")
                out->cellW = a, out->cellH = b;
            else if (key == "*ccount")
                out->cols = a, out->rows = b;
            else if (key == "*visitor")
                out->doorCol = a, out->doorRow = b;
            else if (key == "*waiting")
                out->waitX = a, out->waitY = b;
            else if (key[0] != '*')
                out->background = line;
        } else if (!section.empty() && section != "[move]" && section != "[sidewalk]") {
            if (key == "@") {
                std::array<int, 3> s{};
                words >> s[0] >> s[1] >> s[2];
                out->sprites[section].push_back(s);
            } else if (!out->sheets.count(section)) {
                out->sheets[section] = line;
            }
        }
    }
    return true;
}

class Scene {
public:
    explicit Scene(const Layout& l) : m_l(l) {}

    // Cell boxes as the site computes them.
    int Left(int c, int r) const { return m_l.baseX - m_l.cellW / 2 + (c - r) * (m_l.cellW / 2 - 1); }
    int Top(int c, int r) const { return m_l.baseY + (c + r) * (m_l.cellH / 2 - 1); }

    CSprite* Make(int pattern, int x, int y, int depth, int z = 0) {
        auto s = std::make_unique<CSprite>();
        s->SetPattern(pattern);
        s->SetPosZ(x, y, z);
        s->m_depthKey = depth;
        CSprite* p = s.get();
        m_owned.push_back(std::move(s));
        return p;
    }

    // An item over cells (c0, r0) .. (c1, r1), bottom-centred on their boxes.
    void Item(CSpriteGroup& g, int pattern, int c0, int r0, int c1, int r1) {
        if (!PatIsValid(pattern))
            return;
        const int left = Left(c0, r1), right = Left(c1, r0) + m_l.cellW, bottom = Top(c1, r1) + m_l.cellH;
        const int w = PatGetWidth(pattern), h = PatGetHeight(pattern);
        g.Add(Make(pattern, (left + right) / 2 - w / 2, bottom - h, c1 * 100 + r1));
    }

    // A person standing with its feet at (x, y); depth from its cell, or in
    // front of everything inside on the street.
    void Person(CSpriteGroup& g, int pattern, int fx, int fy, int depth, int z = 0) {
        if (!PatIsValid(pattern))
            return;
        g.Add(Make(pattern, fx - PatGetWidth(pattern) / 2, fy - PatGetHeight(pattern), depth, z));
    }
    void PersonOnCell(CSpriteGroup& g, int pattern, int c, int r) {
        Person(g, pattern, Left(c, r) + m_l.cellW / 2, Top(c, r) + m_l.cellH / 2, c * 100 + r);
    }

private:
    const Layout& m_l;
    std::vector<std::unique_ptr<CSprite>> m_owned;
};

// The next free slots of the pattern catalogue.
int g_nextSlot = 100;
int Sheet(const std::string& name) {
    const int first = g_nextSlot;
    const int n = Load(first, name);
    g_nextSlot += n;
    return n ? first : -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_scene <game folder> <png> [site]\n");
        return 2;
    }
    g_game = argv[1];
    const std::string site = argc > 3 ? argv[3] : "station";
    CScopedKanvoErrorSink sink([](int code, const std::string& context) {
        std::fprintf(stderr, "render_scene: graphics error %d (%s)\n", code, context.c_str());
    });
    if (PatEntryDARFileOs(0, 1, (fs::path(g_game) / "basepal.dar").string()) != 1) {
        std::fprintf(stderr, "render_scene: no basepal.dar in %s\n", argv[1]);
        return 1;
    }
    Layout l;
    if (!ReadLayout((fs::path(g_game) / "spot" / (site + ".scr")).string(), &l) || l.background.empty()) {
        std::fprintf(stderr, "render_scene: cannot read the layout of %s\n", site.c_str());
        return 1;
    }
    auto surface = std::make_unique<CDrawSurface>();
    if (Load(1, l.background) != 1)
        return 1;

    // The layers as a shop that has bought all four shows them: the styles
    // chosen replace the layout's first sheet of each layer, as buying does.
    struct LayerSlot {
        const char* header;
        int first;
        int z;
        bool interior;
        const char* bought;
    };
    const LayerSlot layers[] = {{"[wall1]", 2, 300000, false, "wall1_brick.dar"},
                                {"[wall2]", 5, -300000, true, "wall2_panel.dar"},
                                {"[floor]", 25, -350000, true, "floor_wood.dar"},
                                {"[entrance]", 26, 350000, false, "door_glass.dar"},
                                {"[tree]", 27, 600000, false, nullptr}};
    Scene scene(l);
    CSpriteGroup interior, floorScene;
    for (const LayerSlot& layer : layers) {
        Load(layer.first, layer.bought ? layer.bought : l.sheets[layer.header]);
        for (const auto& s : l.sprites[layer.header]) {
            CSprite* sp = scene.Make(layer.first + s[2] - 1, s[0], s[1], -1, layer.z);
            (layer.interior ? interior : floorScene).Add(sp);
        }
    }
    CSprite background;
    background.SetPattern(1);
    background.SetPos(0, 0);
    surface->DrawSprite(&background);
    surface->DrawSprite(&interior);

    // Furniture, then the people, in the floor's depth order.
    const int kitchen = Sheet("kitchen.dar"), table4 = Sheet("table4.dar"), table2 = Sheet("table2.dar");
    const int plant = Sheet("plant.dar"), reg = Sheet("register.dar"), toilet = Sheet("toilet.dar");
    if (kitchen >= 0) {
        scene.Item(floorScene, kitchen, 0, 0, 3, 2);
        scene.Item(floorScene, kitchen + 4, 0, 0, 3, 2);
    }
    if (toilet >= 0)
        scene.Item(floorScene, toilet, 8, 0, 9, 1);
    if (plant >= 0)
        scene.Item(floorScene, plant, 0, l.rows - 1, 0, l.rows - 1),
            scene.Item(floorScene, plant, 0, 4, 0, 4);
    if (reg >= 0)
        scene.Item(floorScene, reg, l.doorCol + 2, l.rows - 2, l.doorCol + 3, l.rows - 2);
    const int guestA = Sheet("vis_yoff_m.dar"), guestB = Sheet("vis_yoff_f.dar"),
              guestC = Sheet("vis_old_f.dar");
    const int waiter = Sheet("wtr_chen.dar"), walkerA = Sheet("vis_hs_f.dar"),
              walkerB = Sheet("vis_mid_m.dar");
    const int walkerC = Sheet("vis_ycp_m.dar"), walkerD = Sheet("vis_ycp_f.dar");
    // Two tables for four and one for two, chairs in front of and behind
    // their tops; seated guests take their chairs' places.
    auto table = [&](int sheet, int c, int r, int rows, std::vector<int> guests) {
        if (sheet < 0)
            return;
        scene.Item(floorScene, sheet, c + 1, r, c + 1, r + rows - 1);
        int k = 0;
        for (int rr = 0; rr < rows; ++rr)
            for (int side : {1, 3}) {
                const int cc = side == 1 ? c : c + 2;
                const int g = k < static_cast<int>(guests.size()) ? guests[k] : -1;
                ++k;
                scene.Item(floorScene, g >= 0 ? g + 12 + side - 1 : sheet + side + 1, cc, r + rr, cc, r + rr);
            }
    };
    table(table4, 3, 4, 2, {guestA, guestB, -1, guestC});
    table(table4, 7, 4, 2, {-1, -1, -1, -1});
    table(table2, 4, 7, 1, {guestC >= 0 ? guestB : -1});
    // The waiter on the way to a table, a party of two at the door.
    if (waiter >= 0)
        scene.PersonOnCell(floorScene, waiter + 3 * 1 + 1, 6, 6);
    if (walkerC >= 0)
        scene.PersonOnCell(floorScene, walkerC + 3 * 3, l.doorCol, l.doorRow);
    // The street: passers-by in both directions and one party waiting.
    auto street = [&](int sheet, int block, int fx, int fy) {
        if (sheet >= 0)
            scene.Person(floorScene, sheet + block * 3, fx, fy, -1, 500000);
    };
    street(walkerD, 0, l.waitX, l.waitY);
    street(walkerA, 2, l.waitX - 110, l.waitY - 70);
    street(walkerB, 0, l.waitX + 120, l.waitY + 100);
    street(walkerA, 2, l.waitX + 60, l.waitY + 55);
    surface->DrawSprite(&floorScene);

    // The 8-bit picture with the surface's colours.
    KanvoSurfaceDesc d;
    KanvoGetSurface(&d, surface.get());
    darpack::IndexedPng png;
    png.width = d.width;
    png.height = d.height;
    png.pixels.resize(static_cast<std::size_t>(d.width) * d.height);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            png.pixels[static_cast<std::size_t>(y) * d.width + x] = *d.Pixel(x, y);
    std::copy(std::begin(surface->colors), std::end(surface->colors), png.palette.begin());
    png.paletteSize = 256;
    std::string error;
    if (!darpack::WriteIndexedPng(argv[2], png, -1, &error)) {
        std::fprintf(stderr, "render_scene: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
