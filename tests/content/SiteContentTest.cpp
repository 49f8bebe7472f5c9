// The sites of the sample world: the site files, their screen layouts, the
// pictures both name, the hour tables, the rival magazines and the four
// decoration catalogues. The files are read from the game folder, in Big5,
// with the game's own line reader and magazine loader.
#include "tests/content/ContentCheck.h"

#include "data/DataLine.h"
#include "data/Magazine.h"
#include "fw/StdioFile.h"
#include "tools/art/SiteLayout.h"

#include <map>
#include <set>

namespace {

using Sections = std::map<std::string, std::vector<std::string>>; // header -> lines (Big5), in file order

// Every section of a data file with its lines, sections of the same header
// joined in order.
Sections ReadSections(const std::filesystem::path& path) {
    Sections out;
    CStdioFile file;
    if (!file.OpenOsPath(path.string()))
        return out;
    CString line;
    while (ReadDataLine(file, line)) {
        if (line.str().empty() || line.str()[0] != '[')
            continue;
        std::vector<std::string>& lines = out[line.str()];
        while (ReadDataLine(file, line) && !IsEndLine(line))
            lines.push_back(line.str());
    }
    return out;
}

std::vector<std::string> Words(const std::string& line) {
    CTokenArray t{CString(line.c_str())};
    std::vector<std::string> w;
    for (int i = 0; i < t.GetSize(); ++i)
        w.push_back(t[i].str());
    return w;
}

// The first `*key` line of a section split into words; empty when absent.
std::vector<std::string> Key(const std::vector<std::string>& lines, const std::string& key) {
    for (const std::string& l : lines) {
        std::vector<std::string> w = Words(l);
        if (!w.empty() && content::Lower(w[0]) == key)
            return w;
    }
    return {};
}

// The lines of a section that are not key lines: the file names.
std::vector<std::string> Names(const std::vector<std::string>& lines) {
    std::vector<std::string> n;
    for (const std::string& l : lines)
        if (l[0] != '*' && l[0] != '@')
            n.push_back(l);
    return n;
}

std::filesystem::path Image(const std::string& name) {
    return content::FindGameFile("image", name);
}

const art::SiteLayout& Site(const std::string& key) {
    for (const art::SiteLayout& s : art::Sites())
        if (s.key == key)
            return s;
    return art::Sites().front();
}

// The site files and what each layer slot range takes: the layout's layer
// sheets must fill their slots exactly, or a load overwrites the next layer.
struct SiteCase {
    const char* file;
    const char* key;
};
void PrintTo(const SiteCase& c, std::ostream* os) {
    *os << c.file;
}
const SiteCase kSites[] = {
    {"R0station.spt", "station"}, {"R0market.spt", "market"}, {"R1harbour.spt", "harbour"}};

struct LayerCase {
    const char* header;
    int pictures;
};
const LayerCase kLayers[] = {
    {"[wall1]", 3}, {"[wall2]", 20}, {"[floor]", 1}, {"[entrance]", 1}, {"[tree]", 1}};

class SiteFile : public ::testing::TestWithParam<SiteCase> {};

TEST_P(SiteFile, NamesFilesTheGameFinds) {
    const auto path = content::FindGameFile("spot", GetParam().file);
    ASSERT_FALSE(path.empty()) << GetParam().file;
    Sections s = ReadSections(path);
    const std::vector<std::string> preview = Names(s["[preview]"]);
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(content::DarPictureCount(Image(preview[0])), 2) << preview[0]; // picker and picture window
    EXPECT_FALSE(Key(s["[preview]"], "*name").empty());
    EXPECT_GT(std::atoi(Key(s["[preview]"], "*price").at(1).c_str()), 0);
    EXPECT_GT(std::atoi(Key(s["[preview]"], "*deposit").at(1).c_str()), 0);
    ASSERT_FALSE(s["[shop]"].empty());
    EXPECT_FALSE(content::FindGameFile("spot", s["[shop]"].back()).empty()) << s["[shop]"].back();
    ASSERT_FALSE(s["[magazine]"].empty());
    EXPECT_FALSE(content::FindGameFile("spot", s["[magazine]"].back()).empty()) << s["[magazine]"].back();
    EXPECT_EQ(s["[setting]"].size(), 6u);
}

TEST_P(SiteFile, CommentsKeepBig5TrailBytes) {
    // A comment character whose second byte is '\' keeps the Big5-aware
    // scanning of the readers honest.
    Sections s = ReadSections(content::FindGameFile("spot", GetParam().file));
    bool trail = false;
    for (const std::string& l : s["[preview]"])
        for (std::size_t i = 0; i + 1 < l.size(); ++i)
            if (static_cast<unsigned char>(l[i]) >= 0x81) {
                trail |= l[i + 1] == '\\';
                ++i;
            }
    EXPECT_TRUE(trail);
}

TEST_P(SiteFile, HourTablesAreFull) {
    Sections s = ReadSections(content::FindGameFile("spot", GetParam().file));
    EXPECT_EQ(s["[traffic]"].size(), 168u);
    EXPECT_EQ(s["[traffic2]"].size(), 168u);
    EXPECT_EQ(s["[filter]"].size(), 840u);
    EXPECT_EQ(s["[jimo]"].size(), 24u);
    ASSERT_EQ(s["[visitor]"].size(), 168u);
    for (const std::string& l : s["[visitor]"]) {
        // Weights that add up to 100 make every draw of 1..100 a guest type.
        std::vector<std::string> w = Words(l);
        ASSERT_EQ(w.size(), 17u) << l;
        int sum = 0;
        for (const std::string& x : w)
            sum += std::atoi(x.c_str());
        EXPECT_EQ(sum, 100) << l;
    }
    for (const char* table : {"[traffic]", "[traffic2]", "[jimo]"})
        for (const std::string& l : s[table]) {
            const int v = std::atoi(l.c_str());
            EXPECT_TRUE(v >= 0 && v <= 100) << table << " " << l;
        }
}

TEST_P(SiteFile, LayoutMatchesTheDrawnSite) {
    Sections spt = ReadSections(content::FindGameFile("spot", GetParam().file));
    Sections scr = ReadSections(content::FindGameFile("spot", spt["[shop]"].back()));
    const art::SiteLayout& site = Site(GetParam().key);
    const auto& image = scr["[image]"];

    // The background: one opaque 640 x 480 picture.
    ASSERT_EQ(Names(image).size(), 1u);
    darpack::DarListing bg;
    ASSERT_TRUE(content::ListArchive(Image(Names(image)[0]), &bg)) << Names(image)[0];
    ASSERT_EQ(bg.count, 1);
    EXPECT_EQ(bg.patterns[0].width, 640);
    EXPECT_EQ(bg.patterns[0].visibleRows, 480);
    EXPECT_EQ(bg.patterns[0].transparent, -1);

    auto pair = [&](const char* key) {
        std::vector<std::string> w = Key(image, key);
        EXPECT_GE(w.size(), 3u) << key;
        return w.size() >= 3 ? std::make_pair(std::atoi(w[1].c_str()), std::atoi(w[2].c_str()))
                             : std::make_pair(-1, -1);
    };
    EXPECT_EQ(pair("*base"), std::make_pair(site.baseX, site.baseY));
    EXPECT_EQ(pair("*csize"), std::make_pair(art::kCellWidth, art::kCellHeight));
    const auto [cols, rows] = pair("*ccount");
    EXPECT_EQ(std::make_pair(cols, rows), std::make_pair(site.cols, site.rows));
    EXPECT_TRUE(cols > 0 && rows > 0 && cols <= 24 && rows <= 24);
    EXPECT_EQ(pair("*visitor"), std::make_pair(site.doorCol, rows - 1));
    int wx, wy;
    site.WaitingPoint(&wx, &wy);
    EXPECT_EQ(pair("*waiting"), std::make_pair(wx, wy));

    // The walk grid: one row a line, the door cell walkable.
    const auto& move = scr["[move]"];
    ASSERT_EQ(static_cast<int>(move.size()), rows);
    for (int r = 0; r < rows; ++r) {
        ASSERT_EQ(static_cast<int>(move[r].size()), cols);
        for (int c = 0; c < cols; ++c)
            EXPECT_EQ(move[r][c] == '0', site.IsBlocked(c, r)) << c << "," << r;
    }
    EXPECT_NE(move[rows - 1][site.doorCol], '0');

    // The street: the door area and both entry spans on the screen, the
    // spans describing one band of walkers.
    std::vector<std::string> door = Key(scr["[sidewalk]"], "*door");
    ASSERT_EQ(door.size(), 5u);
    int l, t, r, b;
    site.DoorRect(&l, &t, &r, &b);
    EXPECT_EQ(door, (std::vector<std::string>{"*door", std::to_string(l), std::to_string(t),
                                              std::to_string(r), std::to_string(b)}));
    EXPECT_TRUE(l >= 0 && r <= 640 && t >= 0 && b <= 480 && l < r && t < b);
    std::vector<std::string> left = Key(scr["[sidewalk]"], "*left"), right = Key(scr["[sidewalk]"], "*right");
    ASSERT_EQ(left.size(), 3u);
    ASSERT_EQ(right.size(), 3u);
    EXPECT_EQ(std::atoi(left[1].c_str()), site.streetTop);
    EXPECT_EQ(std::atoi(left[2].c_str()), site.streetBottom);
    int from, to;
    site.BottomSpan(&from, &to);
    EXPECT_EQ(std::atoi(right[1].c_str()), from);
    EXPECT_EQ(std::atoi(right[2].c_str()), to);
    EXPECT_TRUE(from >= 0 && to <= 640 && from < to);

    // Every layer's sheet fills its slots exactly; every sprite names one of
    // its pictures.
    for (const LayerCase& layer : kLayers) {
        const auto& lines = scr[layer.header];
        ASSERT_EQ(Names(lines).size(), 1u) << layer.header;
        EXPECT_EQ(content::DarPictureCount(Image(Names(lines)[0])), layer.pictures) << Names(lines)[0];
        int sprites = 0;
        for (const std::string& line : lines) {
            if (line[0] != '@')
                continue;
            std::vector<std::string> w = Words(line);
            ASSERT_EQ(w.size(), 4u) << line;
            const int n = std::atoi(w[3].c_str());
            EXPECT_TRUE(n >= 1 && n <= layer.pictures) << layer.header << " " << line;
            ++sprites;
        }
        EXPECT_GT(sprites, 0) << layer.header;
    }

    // One floor tile on every walkable cell, at the cell's box.
    std::set<std::pair<int, int>> tiles;
    for (const std::string& line : scr["[floor]"])
        if (line[0] == '@') {
            std::vector<std::string> w = Words(line);
            tiles.insert({std::atoi(w[1].c_str()), std::atoi(w[2].c_str())});
        }
    std::set<std::pair<int, int>> cells;
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < cols; ++c)
            if (!site.IsBlocked(c, row))
                cells.insert({art::CellLeft(site.baseX, c, row), art::CellTop(site.baseY, c, row)});
    EXPECT_EQ(tiles, cells);
}

INSTANTIATE_TEST_SUITE_P(Sites, SiteFile, ::testing::ValuesIn(kSites),
                         [](const auto& info) { return std::string(info.param.key); });

// The magazines: the default one and each site's own.
class MagazineFile : public ::testing::TestWithParam<const char*> {};

TEST_P(MagazineFile, HoldsFortyNamedRivalsWithSensibleRanges) {
    const auto path = content::FindGameFile("spot", GetParam());
    ASSERT_FALSE(path.empty()) << GetParam();
    CStdioFile file;
    ASSERT_TRUE(file.OpenOsPath(path.string()));
    CMagazine mag;
    ASSERT_TRUE(mag.Parse(file));
    EXPECT_FALSE(mag.m_name.IsEmpty());
    EXPECT_EQ(content::DarPictureCount(Image(mag.m_image.str())), 1) << mag.m_image.str();
    ASSERT_EQ(mag.m_shops.size(), 40u);
    std::set<std::string> names;
    for (const MagazineShop& shop : mag.m_shops) {
        EXPECT_FALSE(shop.name.IsEmpty());
        names.insert(shop.name.str());
        for (int f = 0; f < MagazineShop::kFigures; ++f)
            EXPECT_LE(shop.low[f], shop.high[f]) << shop.name.str() << " figure " << f;
        for (int f : {2, 3, 4, 5, 6, 7, 9})
            EXPECT_GT(shop.high[f], 0) << shop.name.str() << " figure " << f;
        for (int f : {4, 5, 6, 9}) // evaluations and skills are percentages
            EXPECT_LE(shop.high[f], 100) << shop.name.str() << " figure " << f;
        EXPECT_LE(shop.high[8], 40); // a best place among the forty, or 0 for never placed
    }
    EXPECT_EQ(names.size(), 40u);
    // The last rival has been filled too: [element] held all 400 lines.
    EXPECT_GT(mag.m_shops.back().high[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Magazines, MagazineFile,
                         ::testing::Values("local.mag", "station.mag", "market.mag", "harbour.mag"));

// The decoration catalogues: previews and sheets for the exterior and
// interior pages; the pages layer the second preview of each pair over the
// first, so both of a pair share a size.
struct ItemCase {
    const char* folder;
    const char* file;
    int sheetPictures;
};
const ItemCase kItems[] = {
    {"wall1", "R0wall_brick.itm", 3},     {"wall1", "R0wall_wood.itm", 3},
    {"wall1", "R1wall_stone.itm", 3},     {"entrance", "R0door_wood.itm", 1},
    {"entrance", "R0door_glass.itm", 1},  {"entrance", "R1door_red.itm", 1},
    {"wall2", "R0iwall_plaster.itm", 20}, {"wall2", "R0iwall_panel.itm", 20},
    {"wall2", "R1iwall_paper.itm", 20},   {"floor", "R0floor_tile.itm", 1},
    {"floor", "R0floor_wood.itm", 1},     {"floor", "R1floor_carpet.itm", 1},
};

void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << c.folder << "/" << c.file;
}

class DecorationFile : public ::testing::TestWithParam<ItemCase> {};

TEST_P(DecorationFile, PreviewAndSheetFitTheLayer) {
    const auto path = content::FindGameFile(GetParam().folder, GetParam().file);
    ASSERT_FALSE(path.empty()) << GetParam().file;
    Sections s = ReadSections(path);
    ASSERT_EQ(Names(s["[preview]"]).size(), 1u);
    darpack::DarListing pv;
    ASSERT_TRUE(content::ListArchive(Image(Names(s["[preview]"])[0]), &pv));
    EXPECT_EQ(pv.count, 1);
    ASSERT_EQ(Names(s["[image]"]).size(), 1u);
    EXPECT_EQ(content::DarPictureCount(Image(Names(s["[image]"])[0])), GetParam().sheetPictures);
    // The grade in the file agrees with the grade in its name.
    ASSERT_EQ(Key(s["[setting]"], "*grade").size(), 2u);
    EXPECT_EQ(Key(s["[setting]"], "*grade")[1], std::string(1, GetParam().file[1]));
    for (const char* key : {"*name", "*comment", "*price", "*mainte", "*date"})
        EXPECT_EQ(Key(s["[preview]"], key).size(), 2u) << key;
    // Pairs drawn over one another share a size.
    const bool exterior =
        std::string(GetParam().folder) == "wall1" || std::string(GetParam().folder) == "entrance";
    darpack::DarListing ref;
    ASSERT_TRUE(content::ListArchive(Image(exterior ? "wall1_brick_pv.dar" : "wall2_plaster_pv.dar"), &ref));
    EXPECT_EQ(pv.patterns[0].width, ref.patterns[0].width);
    EXPECT_EQ(pv.patterns[0].visibleRows, ref.patterns[0].visibleRows);
}

INSTANTIATE_TEST_SUITE_P(Decorations, DecorationFile, ::testing::ValuesIn(kItems), [](const auto& info) {
    std::string n = info.param.file;
    return n.substr(0, n.find('.'));
});

} // namespace
