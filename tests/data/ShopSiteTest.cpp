/*
 * Loads shop sites from files written into a temporary folder and checks the grid, hour tables,
 * layer sprites, pictures and messages that result. A test writes the archives it needs, then
 * LoadSite writes a layout and a site file naming it and loads them through one CShopSite, which
 * Site creates on first use. The helpers at the top build file text and picture archives whose
 * widths tell the pictures apart. Message boxes are recorded in m_messages and picture errors in
 * m_reports, so tests can check both what was reported and that nothing was. Picture slots are
 * shared by the whole process, so the fixture frees them before and after each test.
 */
#include "data/ShopSite.h"

#include "data/AppSettings.h"
#include "data/ShopSiteHost.h"
#include "fw/GameTime.h"
#include "fw/MessageService.h"
#include "fw/StringTable.h"
#include "gfx/Kanvo.h"
#include "gfx/KanvoError.h"
#include "gfx/PatternStore.h"
#include "tests/data/TempFolder.h"
#include "tests/gfx/GfxFixtures.h"
#include "tools/darpack/DarWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Text is written as UTF-8 here but has to be in the bytes CString keeps, both in the files and in
// the expected values, so both go through this.
std::string B5(const char* utf8) {
    return CString::FromUtf8(utf8).str();
}

// Ends each line with CR LF, the last one included.
std::string Text(const Lines& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

// Wraps the body between its header and the closing "[end]"; an empty body gives a section that is
// present but says nothing, which loads differently from a missing one.
Lines Section(const std::string& header, const Lines& body) {
    Lines out{header};
    out.insert(out.end(), body.begin(), body.end());
    out.push_back("[end]");
    return out;
}

// The left side is taken by value, so the sections passed in stay unchanged while chains are
// joined.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// count lines "first", "first + 1", ...
Lines Numbers(int count, int first = 1) {
    Lines out;
    for (int i = 0; i < count; ++i)
        out.push_back(std::to_string(first + i));
    return out;
}

// An archive of count opaque pictures one row high; picture i is (i + 1) + tag
// wide and painted in colour i + 1, so a slot's width tells which picture of
// which archive landed there.
std::string Archive(int count, int tag = 0, int width = 0, int height = 1) {
    // Archive(5, 10) makes widths 11 to 15, while Archive(1, 0, 8, 4) makes one picture of 8 x 4.
    // A width above 0 applies to every picture and overrides the tag.
    std::vector<darpack::DarPicture> pictures;
    for (int i = 0; i < count; ++i) {
        darpack::DarPicture p;
        p.width = width > 0 ? width : i + 1 + tag;
        p.height = height;
        p.pixels.assign(static_cast<std::size_t>(p.width * p.height), static_cast<std::uint8_t>(i + 1));
        pictures.push_back(p);
    }
    darpack::DarPalette palette{};
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(darpack::EncodeDar(pictures, palette, {}, &bytes, &error)) << error;
    return std::string(bytes.begin(), bytes.end());
}

// Stands in for the game and counts how often a load asks it to reset its shop figures.
class CRecordingHost : public CShopSiteHost {
public:
    void ResetShopConditionFigures() override { ++m_resets; }
    int m_resets = 0;
};

class ShopSiteTest : public ::testing::Test {
protected:
    ShopSiteTest()
        : m_sink([this](int code, const std::string& context) { m_reports.emplace_back(code, context); }) {
        // Clears whatever an earlier test left in the shared slots, so that slot numbers in the
        // tests can be fixed.
        PatFreeFrom(0);
        // The base colours every surface is made in, as the start-up art leaves them.
        EXPECT_EQ(MakePattern(0, {"1"}, -1), 0);
        // The folders must be set before Site is first called, because the new site already looks
        // for its default magazine.
        m_settings.SetProgramFolder(m_tmp.Game("prog"));
        m_settings.SetDirectoryList(CAppSettings::kSpot, m_tmp.Game("spot"));
        m_settings.SetDirectoryList(CAppSettings::kImage, m_tmp.Game("img"));
        m_tmp.MakeFolder("prog");
        // This is the default magazine; a test wanting it gone removes it before creating a site.
        m_tmp.Write("spot/local.mag", Text(Section("[name]", {"local"})));
        m_tmp.Write("img/bg.dar", Archive(1, 0, 8, 4));
    }
    // This body runs before the members are destroyed, so the slots are freed while m_site still
    // exists.
    ~ShopSiteTest() override { PatFreeFrom(0); }

    // A layout with an 8 x 8 grid in front of the given sections.
    static Lines Layout(const Lines& more = {}, const Lines& image = {"*ccount 8 8"}) {
        // The background is named before the image lines, and the grid size comes from those
        // lines. Sections in more follow the closed [image] section, so they find the grid already
        // made.
        return Section("[image]", Lines{"*base 320 100", "*csize 64 32", "bg.dar"} + image) + more;
    }
    // A site file naming room.scr (written from layout) in front of the given sections.
    std::string WriteSite(const Lines& sections, const Lines& layout = Layout(),
                          const char* name = "site.spt") {
        // The layout and site files are overwritten on each call. The given sections come after
        // the [shop] section, so a test can add a second [shop] that takes over. The returned path
        // is relative and uses a backslash.
        m_tmp.Write("spot/room.scr", Text(layout));
        m_tmp.Write(std::string("spot/") + name, Text(Section("[shop]", {"room.scr"}) + sections));
        return std::string("spot\\") + name;
    }
    CShopSite& Site() {
        // Created late so that a test can change files first; after m_site.reset() the next call
        // makes a fresh site.
        if (!m_site)
            m_site = std::make_unique<CShopSite>(m_settings);
        return *m_site;
    }
    bool LoadSite(const Lines& sections, const Lines& layout = Layout()) {
        return Site().Load(CString(WriteSite(sections, layout)));
    }

    // Members are destroyed in reverse order: m_site goes first, before the settings it was made
    // from and the recorders. m_reports must come before m_sink, whose callback writes into it.
    CTempFolder m_tmp;
    CRecordingMessageService m_messages;
    CScopedMessageService m_scope{&m_messages};
    std::vector<std::pair<int, std::string>> m_reports;
    CScopedKanvoErrorSink m_sink;
    CAppSettings m_settings;
    std::unique_ptr<CShopSite> m_site;
};

// With base (320, 100) and cells of 64 x 32, the steps are 31 and 15. The left edge is 320 - 32 +
// (col - row) * 31 and the top is 100 + (col + row) * 15, so cell (2, 1) gives 288 + 31 = 319 and
// 100 + 45 = 145.
TEST_F(ShopSiteTest, CellsStepByOneLessThanHalfACell) {
    ASSERT_TRUE(LoadSite({}, Layout({}, {"*ccount 3 2"})));
    struct Case {
        int col, row, left, top;
    };
    for (const Case c :
         {Case{0, 0, 288, 100}, Case{1, 0, 319, 115}, Case{0, 1, 257, 115}, Case{2, 1, 319, 145}}) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        const KanvoRect r = Site().GetCellRect(c.col, c.row);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.right, c.left + 64);
        EXPECT_EQ(r.bottom, c.top + 32);
    }
    EXPECT_EQ(Site().m_cellRects.size(), 6u);
    // Outside the grid there is no rectangle to give.
    for (auto [c, r] : {std::pair{3, 0}, std::pair{0, 2}, std::pair{-1, 0}}) {
        const KanvoRect out = Site().GetCellRect(c, r);
        EXPECT_EQ(out.right - out.left, 0);
    }
    EXPECT_TRUE(m_messages.Requests().empty());
}

// 80 x 1.5 = 120 is cut to 100, 99 x 0.5 = 49.5 loses its fraction, and negative values pass
// through. Switch 1 takes the second table, 20 x 0.5 = 10. Without a [filter] section the factor
// is 0, and so is the traffic.
TEST_F(ShopSiteTest, TrafficIsTheFilteredTableCutAtOneHundred) {
    struct Case {
        const char* traffic;
        const char* traffic2;
        const char* filter;
        int trafficSwitch;
        int expected;
    };
    for (const Case c :
         {Case{"80", "0", "1.5", 0, 100}, Case{"99", "0", "0.5", 0, 49}, Case{"-30", "0", "0.5", 0, -15},
          Case{"99", "20", "0.5", 1, 10}, Case{"99", "20", "", 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.traffic << " x " << c.filter);
        // A new site for each case, so no table of the case before is left.
        m_site.reset();
        // 120 factors cover day block 0 only: 5 weathers of 24 hours each. The traffic sections
        // also fill only that block, so the hour chosen below must fall on a Sunday.
        Lines filter = c.filter[0] ? Section("[filter]", Lines(120, c.filter)) : Lines{};
        ASSERT_TRUE(LoadSite(Section("[traffic]", Lines(24, c.traffic)) +
                             Section("[traffic2]", Lines(24, c.traffic2)) + filter));
        Site().m_trafficSwitch = c.trafficSwitch;
        Site().m_weather = 3;
        Site().SelectHourSlot(CTime(2024, 1, 7, 13, 30), 7); // Sunday: day block 0
        EXPECT_EQ(Site().GetTrafficPercent(), c.expected);
    }
}

// The week tables hold 7 * 24 = 168 slots, filled day block by day block, and values past the end
// are dropped. A visitor line needs 17 words to count; a shorter one is passed over without using
// up an hour.
TEST_F(ShopSiteTest, HourTablesFillInFileOrderAndStopAtTheirEnd) {
    Lines visitor{"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16",        // 16 words: skipped
                  "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18"}; // extra words ignored
    ASSERT_TRUE(LoadSite(Section("[traffic]", Numbers(100)) + Section("[traffic2]", Numbers(170, 1000)) +
                         Section("[filter]", Numbers(120)) + Section("[visitor]", visitor) +
                         Section("[jimo]", Numbers(30, 40))));
    const CShopSite& s = Site();
    // 100 values reach day block 4 hour 3.
    EXPECT_EQ(s.GetHourSlot(4, 3).traffic, 100);
    // Slot 4 * 24 + 4 = 100 would need a 101st value, so it stays 0.
    EXPECT_EQ(s.GetHourSlot(4, 4).traffic, 0);
    EXPECT_EQ(s.GetHourSlot(6, 0).traffic, 0);
    EXPECT_EQ(s.GetHourSlot(1, 0).traffic, 25);
    // Past 168 values the lines are read and ignored.
    EXPECT_EQ(s.GetHourSlot(6, 23).traffic2, 1167);
    // 120 factors are day block 0, weather by weather.
    EXPECT_DOUBLE_EQ(s.GetHourSlot(0, 5).filter[0], 6.0);
    // Factor 102 has index 101 = 4 * 24 + 5, which is weather 4 at hour 5.
    EXPECT_DOUBLE_EQ(s.GetHourSlot(0, 5).filter[4], 102.0);
    EXPECT_DOUBLE_EQ(s.GetHourSlot(1, 5).filter[0], 0.0);
    // The short line used no slot.
    ASSERT_EQ(s.GetHourSlot(0, 0).weights.GetSize(), 17);
    EXPECT_EQ(s.GetHourSlot(0, 0).weights[0], 1u);
    EXPECT_EQ(s.GetHourSlot(0, 0).weights[16], 17u);
    // Only one visitor line counted, so hour 1 has no weights.
    EXPECT_EQ(s.GetHourSlot(0, 1).weights[16], 0u);
    // The first 24 jimo values, the same every day.
    for (int block = 0; block < 7; ++block) {
        // Of the 30 values given, 40 to 69, only the first 24 are used.
        EXPECT_EQ(s.GetHourSlot(block, 0).jimo, 40);
        EXPECT_EQ(s.GetHourSlot(block, 23).jimo, 63);
    }
}

TEST_F(ShopSiteTest, TheHourSlotFollowsTheClockAndSundayIsBlockZero) {
    // Each value spells its place, 623 being block 6 at hour 23.
    Lines traffic;
    for (int block = 0; block < 7; ++block)
        for (int h = 0; h < 24; ++h)
            traffic.push_back(std::to_string(block * 100 + h));
    // 840 factors of 1 cover 7 days, 5 weathers and 24 hours, so the traffic passes through
    // unchanged.
    ASSERT_TRUE(LoadSite(Section("[traffic]", traffic) + Section("[filter]", Lines(840, "1")) +
                         Section("[jimo]", Numbers(24))));
    struct Case {
        int weekday, hour, minute, block, traffic;
    };
    for (const Case c :
         {Case{7, 13, 59, 0, 13}, Case{1, 0, 0, 1, 100}, Case{6, 23, 30, 6, 623}, Case{3, 9, 5, 3, 309}}) {
        SCOPED_TRACE(c.weekday);
        // The date stays the same while the weekday argument varies: the day block follows the
        // argument. Weekday 7 becomes block 0 and the others keep their number.
        Site().SelectHourSlot(CTime(2024, 3, 1, c.hour, c.minute), c.weekday);
        EXPECT_EQ(Site().m_dayBlock, c.block);
        EXPECT_EQ(Site().m_hourSlot, c.hour);
        EXPECT_EQ(Site().GetTrafficPercent(), std::min(c.traffic, 100));
        EXPECT_EQ(Site().GetJimoCount(), c.hour + 1);
    }
    // The mix is appended to what the caller already has.
    CUIntArray mix;
    // One value is already there, so 18 means 17 weights were added behind it, even though this
    // site has no [visitor] section.
    mix.Add(99);
    Site().GetVisitorMix(mix);
    EXPECT_EQ(mix.GetSize(), 18);
    EXPECT_EQ(mix[0], 99u);
    // A day block restored out of range gives a quiet street, not a stray read.
    Site().m_dayBlock = 9;
    // The weather is out of range as well; both have to be checked before the tables are indexed.
    Site().m_weather = 7;
    EXPECT_EQ(Site().GetTrafficPercent(), 0);
    EXPECT_EQ(Site().GetJimoCount(), 0);
}

// In a [move] row, 0 blocks a cell and 1 leaves it free. Rows count from the top and characters
// from column 0.
TEST_F(ShopSiteTest, MoveRowsBlockCellsOfTheGridTheImageMade) {
    const Lines move = Section("[move]", {"10111", "1", "00000000000", "11111", "00000"});
    ASSERT_TRUE(LoadSite({}, Layout(move, {"*ccount 5 4"})));
    const CShopSite& s = Site();
    EXPECT_EQ(s.IsCellFree(0, 0), 1);
    EXPECT_EQ(s.IsCellFree(1, 0), 0);
    // A short row leaves the rest free; characters past the last column
    // and rows past the last row are ignored.
    for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(s.IsCellFree(col, 1), 1) << col;
        EXPECT_EQ(s.IsCellFree(col, 2), 0) << col;
        EXPECT_EQ(s.IsCellFree(col, 3), 1) << col;
    }
    // The graph was rebuilt from the blocked cells.
    EXPECT_EQ(s.m_walkGrid.Distance(0, 1, 0, 3), 100);
    // Cell (1, 0) is blocked, so the walk goes down, right, right and up: 4 steps.
    EXPECT_EQ(s.m_walkGrid.Distance(0, 0, 2, 0), 4);
    // Blocked cells stay blocked; free cells can be taken and given back.
    Site().SetCellFree(1, 0, 1);
    EXPECT_EQ(s.IsCellFree(1, 0), 0);
    Site().SetCellFree(0, 0, 0);
    EXPECT_EQ(s.IsCellFree(0, 0), 0);
    Site().SetCellFree(0, 0, 1);
    EXPECT_EQ(s.IsCellFree(0, 0), 1);
}

// When [move] is read there is no grid yet, so its zeros have no cell to block; the grid made
// afterwards starts free.
TEST_F(ShopSiteTest, MoveBeforeImageChangesNothing) {
    const Lines layout = Section("[move]", {"000", "000"}) + Layout({}, {"*ccount 3 2"});
    ASSERT_TRUE(LoadSite({}, layout));
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(Site().IsCellFree(col, row), 1);
}

// Either side may be at most 64, and a negative count becomes 0. 65536 x 65536 is the case a check
// on the product would miss, since it wraps to 0 in 32 bits. A refused size leaves no grid and
// shows one stop message with the layout's name.
TEST_F(ShopSiteTest, TheGridSizeIsBounded) {
    struct Case {
        const char* ccount;
        bool loads;
        int cols, rows;
    };
    for (const Case c : {Case{"*ccount 0 0", true, 0, 0}, Case{"*ccount -3 5", true, 0, 5},
                         Case{"*ccount -4 -4", true, 0, 0}, Case{"*ccount 64 64", true, 64, 64},
                         Case{"*ccount 65 1", false, 0, 0}, Case{"*ccount 1 65", false, 0, 0},
                         Case{"*ccount 65536 65536", false, 0, 0}}) {
        SCOPED_TRACE(c.ccount);
        // Starts without the grid and messages of the previous case.
        m_site.reset();
        m_messages.Clear();
        EXPECT_EQ(LoadSite({}, Layout({}, {c.ccount})), c.loads);
        const CShopSite& s = Site();
        EXPECT_EQ(s.m_columns, c.cols);
        EXPECT_EQ(s.m_rows, c.rows);
        EXPECT_EQ(s.m_walkGrid.GetColumnCount(), c.cols);
        EXPECT_EQ(s.m_walkGrid.GetRowCount(), c.rows);
        // One rectangle per cell, so an empty side means none.
        EXPECT_EQ(s.m_cellRects.size(), static_cast<std::size_t>(c.cols * c.rows));
        const auto requests = m_messages.Requests();
        if (c.loads) {
            EXPECT_TRUE(requests.empty());
        } else {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].text, "room.scr : " + LoadStringId(505).str());
            EXPECT_EQ(requests[0].style & MB_ICONMASK, MB_ICONSTOP);
        }
    }
}

// A [move] row and SetCellFree both aim at a grid with no cells, and neither may create one.
TEST_F(ShopSiteTest, AnEmptyGridHasNoFreeCell) {
    ASSERT_TRUE(LoadSite({}, Layout(Section("[move]", {"111"}), {"*ccount 0 0"})));
    Site().SetCellFree(0, 0, 1);
    for (auto [c, r] : {std::pair{0, 0}, std::pair{-1, -1}, std::pair{1, 0}})
        EXPECT_EQ(Site().IsCellFree(c, r), 0);
    EXPECT_TRUE(Site().m_cellRects.empty());
}

// An "@ x y n" line places picture n of its layer, counted from 1, so the slot is the layer's
// first slot plus n - 1. The first slots are 2 and 5 for the two walls, 25 for the floor, 26 for
// the entrance and 27 for the trees: "@ 5 6 3" in wall1 gives 4. Trees are visible from the start;
// the other layers stay hidden until ShowSpriteKind gets their first slot.
TEST_F(ShopSiteTest, LayerSpritesStandAtTheirLayerAndHideUntilBought) {
    m_tmp.Write("img/wall1.dar", Archive(3));
    m_tmp.Write("img/wall2.dar", Archive(20));
    m_tmp.Write("img/floor.dar", Archive(1));
    m_tmp.Write("img/door.dar", Archive(1));
    m_tmp.Write("img/tree.dar", Archive(1));
    const Lines layers =
        Section("[wall1]", {"wall1.dar", "@ 0 0 1", "@ 5 6 3", "@10 20 1"}) +
        Section("[wall2]", {"wall2.dar", "@ 1 2 20"}) + Section("[floor]", {"floor.dar", "@ 10 20 1"}) +
        Section("[entrance]", {"door.dar", "@ 7 8 1"}) + Section("[tree]", {"tree.dar", "@ 3 4 1 9"});
    ASSERT_TRUE(LoadSite({}, Layout(layers)));
    CShopSite& s = Site();
    struct Case {
        CShopSite::Layer layer;
        std::size_t index;
        int x, y, pattern, z;
        bool visible;
        bool interior;
    };
    for (const Case c : {Case{CShopSite::kWall1, 0, 0, 0, 2, 300000, false, false},
                         Case{CShopSite::kWall1, 1, 5, 6, 4, 300000, false, false},
                         Case{CShopSite::kWall2, 0, 1, 2, 24, -300000, false, true},
                         Case{CShopSite::kFloor, 0, 10, 20, 25, -350000, false, true},
                         Case{CShopSite::kEntrance, 0, 7, 8, 26, 350000, false, false},
                         Case{CShopSite::kTree, 0, 3, 4, 27, 600000, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.layer << "/" << c.index);
        ASSERT_LT(c.index, s.m_layerSprites[c.layer].size());
        const CSprite& sp = *s.m_layerSprites[c.layer][c.index];
        EXPECT_EQ(sp.m_draw.x, c.x);
        EXPECT_EQ(sp.m_draw.y, c.y);
        EXPECT_EQ(sp.m_draw.pattern, c.pattern);
        EXPECT_EQ(sp.m_z, c.z);
        EXPECT_EQ(sp.m_visible, c.visible ? 1 : 0);
        // The second wall and the floor belong to the interior group, the rest to the exterior; a
        // sprite must be in exactly one of the two.
        CSpriteGroup& mine = c.interior ? s.m_interiorGroup : s.m_exteriorGroup;
        CSpriteGroup& other = c.interior ? s.m_exteriorGroup : s.m_interiorGroup;
        EXPECT_GE(mine.IndexOf(&sp), 0);
        EXPECT_EQ(other.IndexOf(&sp), -1);
    }
    // "@10" is not the marker word: that line makes no sprite.
    EXPECT_EQ(s.m_layerSprites[CShopSite::kWall1].size(), 2u);
    // Each layer's pictures start at its own slot.
    EXPECT_EQ(PatGetWidth(2), 1);
    EXPECT_EQ(PatGetWidth(4), 3);
    EXPECT_EQ(PatGetWidth(24), 20);
    // All 20 slots from 5 to 24 are used, so the next would be 25, where the floor starts.
    EXPECT_EQ(s.m_layerPictures[CShopSite::kWall2].GetNextSlot(), 25);

    // Buying shows exactly that layer; the trees' slot and others do nothing.
    for (int slot : {27, 1, 3, 0})
        s.ShowSpriteKind(slot);
    // Slot 3 lies within the first wall's range but is not its first slot, so it shows nothing.
    for (int layer = 0; layer < CShopSite::kTree; ++layer)
        EXPECT_EQ(s.m_layerSprites[layer][0]->m_visible, 0) << layer;
    s.ShowSpriteKind(25);
    EXPECT_EQ(s.m_layerSprites[CShopSite::kFloor][0]->m_visible, 1);
    EXPECT_EQ(s.m_layerSprites[CShopSite::kWall2][0]->m_visible, 0);
    s.ShowSpriteKind(2);
    // One call shows all sprites of the layer, not just the first.
    for (const auto& sp : s.m_layerSprites[CShopSite::kWall1])
        EXPECT_EQ(sp->m_visible, 1);
    EXPECT_TRUE(m_reports.empty());
}

// The first wall has room for slots 2 to 4. Of big.dar's five pictures three are kept, and
// more.dar then finds no room in that layer. The same more.dar still fits in the second wall. The
// tags 50, 10 and 30 keep the widths of the three archives apart.
TEST_F(ShopSiteTest, ALayerNeverLoadsIntoTheNextLayersSlots) {
    m_tmp.Write("img/floor.dar", Archive(1, 50));
    m_tmp.Write("img/big.dar", Archive(5, 10));
    m_tmp.Write("img/more.dar", Archive(2, 30));
    // The floor goes first, so a spilling exterior wall would overwrite it.
    const Lines layers = Section("[floor]", {"floor.dar"}) + Section("[wall1]", {"big.dar", "more.dar"}) +
                         Section("[wall2]", {"more.dar"});
    ASSERT_TRUE(LoadSite({}, Layout(layers)));
    CShopSite& s = Site();
    EXPECT_EQ(PatGetWidth(2), 11);
    EXPECT_EQ(PatGetWidth(4), 13);
    EXPECT_EQ(PatGetWidth(5), 31); // the interior wall's own picture
    EXPECT_EQ(PatGetWidth(6), 32);
    EXPECT_EQ(PatGetWidth(25), 51);
    // The archive that found no room is not listed, and the cut one is listed with the 3 pictures
    // it kept.
    ASSERT_EQ(s.m_layerPictures[CShopSite::kWall1].GetSize(), 1);
    EXPECT_EQ(s.m_layerPictures[CShopSite::kWall1].GetAt(0).count, 3);
    EXPECT_EQ(s.m_layerPictures[CShopSite::kWall1].GetNextSlot(), 5);
    // One report for the cut archive, one for the archive with no room left.
    ASSERT_EQ(m_reports.size(), 2u);
    EXPECT_EQ(m_reports[0].first, KANVO_ERR_TOO_MANY);
    EXPECT_EQ(m_reports[0].second, "[wall1] big.dar");
    EXPECT_EQ(m_reports[1].second, "[wall1] more.dar");
    // A layer filled exactly is no excess.
    m_reports.clear();
    // The layers must be emptied first so that wall1.dar starts at slot 2 again.
    s.Clear();
    m_tmp.Write("img/wall1.dar", Archive(3));
    EXPECT_TRUE(s.Load(CString(WriteSite({}, Layout(Section("[wall1]", {"wall1.dar"}))))));
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(ShopSiteTest, DrawingPutsTheBackgroundAndTheBoughtInteriorIntoThePicture) {
    // The background is 8 x 4 in colour 1; the floor, 4 x 4 in colour 1, lies beside it.
    m_tmp.Write("img/floor.dar", Archive(1, 0, 4, 4));
    ASSERT_TRUE(LoadSite({}, Layout(Section("[floor]", {"floor.dar", "@ 10 20 1"}))));
    CShopSite& s = Site();
    // Slot 0 holds the base pattern made by the fixture, so the background takes slot 1.
    EXPECT_EQ(s.m_background.m_draw.pattern, 1);
    EXPECT_EQ(s.m_backgroundPresent, 1);
    KanvoSurfaceDesc d;
    // The site itself is the surface being drawn on, so its pixels can be read directly.
    ASSERT_EQ(KanvoGetSurface(&d, &s), 1);
    *d.Pixel(11, 21) = 77;
    s.DrawBackground();
    EXPECT_EQ(*d.Pixel(0, 0), 1);
    EXPECT_EQ(*d.Pixel(7, 3), 1);
    // The marker 77 is neither background nor floor colour, so its survival shows that the hidden
    // floor was not drawn.
    EXPECT_EQ(*d.Pixel(11, 21), 77); // not bought yet
    s.ShowSpriteKind(25);
    s.DrawBackground();
    EXPECT_EQ(*d.Pixel(11, 21), 1);
    // The floor picture covers rows 20 to 23, so row 24 is the first one it must leave alone.
    EXPECT_EQ(*d.Pixel(10, 24), 0); // below the floor picture
}

// Clear removes what came from the layout: sprites, pictures, grid and background. Hour tables,
// rent, deposit and guest modifiers stay. The next Load starts the hour tables afresh, but keeps
// modifiers that the new site does not set.
TEST_F(ShopSiteTest, ClearDropsTheLayoutAndKeepsTheSite) {
    m_tmp.Write("img/tree.dar", Archive(1));
    const Lines site = Section("[traffic]", {"55"}) +
                       Section("[preview]", {"*price 200000", "*deposit 500000"}) +
                       Section("[setting]", {"*money 3"});
    ASSERT_TRUE(LoadSite(site, Layout(Section("[tree]", {"tree.dar", "@ 1 1 1"}))));
    CShopSite& s = Site();
    // Used after Clear only as an address to look for in the group; the list that held the sprite
    // is empty by then.
    CSprite* tree = s.m_layerSprites[CShopSite::kTree][0].get();
    ASSERT_GE(s.m_exteriorGroup.IndexOf(tree), 0);
    s.m_trafficSwitch = 1;
    s.Clear();
    EXPECT_EQ(s.m_exteriorGroup.IndexOf(tree), -1);
    EXPECT_TRUE(s.m_layerSprites[CShopSite::kTree].empty());
    EXPECT_EQ(s.m_layerPictures[CShopSite::kTree].GetSize(), 0);
    // The slot counter goes back to the layer's first slot, so the next site loads its trees there
    // again.
    EXPECT_EQ(s.m_layerPictures[CShopSite::kTree].GetNextSlot(), 27);
    EXPECT_FALSE(PatIsValid(27));
    EXPECT_EQ(s.m_columns, 0);
    EXPECT_EQ(s.m_backgroundPresent, 0);
    EXPECT_TRUE(s.m_cellRects.empty());
    EXPECT_EQ(s.IsCellFree(0, 0), 0);
    EXPECT_EQ(s.GetHourSlot(0, 0).traffic, 55);
    EXPECT_EQ(s.m_rent, 200000);
    EXPECT_EQ(s.m_deposit, 500000);
    EXPECT_EQ(s.m_guestMoney, 3);
    // A second site without [setting] keeps the modifiers; the switch survives.
    ASSERT_TRUE(s.Load(CString(WriteSite({}, Layout(), "second.spt"))));
    EXPECT_EQ(s.m_guestMoney, 3);
    EXPECT_EQ(s.m_trafficSwitch, 1);
    // The second site has no [traffic] section, so 55 from the first must not show through.
    EXPECT_EQ(s.GetHourSlot(0, 0).traffic, 0);
    EXPECT_EQ(s.m_sitePath, "spot\\second.spt");
}

TEST_F(ShopSiteTest, PreviewAndSettingKeysFillTheSite) {
    // The quotes keep the blank inside the name, and a later "*NAME" without a value does not
    // disturb it. The comment comes from *sscomment, not from *comment. The preview picture does
    // not exist in the folder, and the load still succeeds.
    const Lines preview{"*name " + B5("\"車站 前\""), "*NAME", "*sscomment " + B5("車站前%n人潮%%多%1"),
                        "*comment \"chooser only\"", "station_pv.dar"};
    // "5x" is read as 5, and the unknown key is passed over.
    const Lines setting{"*money -5", "*grade 1", "*trend 2", "*clean 3", "*hope 4", "*stay 5x", "*other 9"};
    ASSERT_TRUE(LoadSite(Section("[preview]", preview) + Section("[setting]", setting)));
    const CShopSite& s = Site();
    EXPECT_EQ(s.m_name.str(), B5("車站 前"));
    // Line breaks and percent signs; an insert with nothing to insert stays.
    EXPECT_EQ(s.m_comment.str(), B5("車站前") + "\r\n" + B5("人潮%多%1"));
    const int modifiers[] = {s.m_guestMoney, s.m_guestGrade, s.m_guestTrend,
                             s.m_guestClean, s.m_guestHope,  s.m_guestStay};
    const int expected[] = {-5, 1, 2, 3, 4, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(modifiers[i], expected[i]) << i;
}

// In both sections the last line decides, and a later [shop] section overrides the one WriteSite
// puts first. That the grid is 2 columns wide proves other.scr was used.
TEST_F(ShopSiteTest, ShopAndMagazineSectionsDecideTheLoad) {
    m_tmp.Write("spot/other.scr", Text(Layout({}, {"*ccount 2 3"})));
    m_tmp.Write("spot/site.mag", Text(Section("[shop]", {"rival"})));
    // The last [shop] line names the layout.
    ASSERT_TRUE(LoadSite(Section("[shop]", {"room.scr", "other.scr"}) +
                         Section("[magazine]", {"x.mag", "site.mag"})));
    EXPECT_EQ(Site().m_columns, 2);
    EXPECT_EQ(Site().m_siteMagazine.m_shops[0].name, "rival");
    EXPECT_TRUE(m_messages.Requests().empty());

    struct Case {
        Lines sections;
        std::size_t messages;
    };
    // An empty section fails the load without a message, whereas a missing [magazine] section is
    // fine. A named file that cannot be found is reported, once for a layout and twice for a
    // magazine.
    for (const Case& c :
         {Case{Section("[magazine]", {}), 0}, Case{Section("[shop]", {}), 0},
          Case{Section("[magazine]", {"gone.mag"}), 2}, Case{Section("[shop]", {"gone.scr"}), 1}}) {
        m_messages.Clear();
        // Removes the layout of the previous load so that each case starts empty.
        Site().Clear();
        EXPECT_FALSE(LoadSite(c.sections));
        EXPECT_EQ(m_messages.Count(), c.messages);
    }
    // Without a [magazine] section the site ranks against forty empty rivals.
    m_site.reset();
    ASSERT_TRUE(LoadSite({}));
    EXPECT_EQ(Site().m_siteMagazine.m_shops.size(), 40u);
}

TEST_F(ShopSiteTest, MissingFilesAreToldAndFailTheLoad) {
    const CString missing = LoadStringId(504);
    // A layout that cannot be found.
    m_tmp.Write("spot/nolayout.spt", Text(Section("[shop]", {"nowhere.scr"})));
    EXPECT_FALSE(Site().Load(CString("spot\\nolayout.spt")));
    ASSERT_EQ(m_messages.Count(), 1u);
    // Message 504 has a place for the file name, filled in before comparing.
    EXPECT_EQ(m_messages.Requests()[0].text, FormatMessage1(missing, CString("nowhere.scr")).str());
    // A site file that cannot be opened.
    m_messages.Clear();
    EXPECT_FALSE(Site().Load(CString("spot\\none.spt")));
    ASSERT_EQ(m_messages.Count(), 1u);
    EXPECT_EQ(m_messages.Requests()[0].style & MB_ICONMASK, MB_ICONSTOP);
    // The path is remembered even though the load failed.
    EXPECT_EQ(Site().m_sitePath, "spot\\none.spt");
    // A background that cannot be found fails the layout.
    m_messages.Clear();
    m_tmp.Remove("img/bg.dar");
    // LoadSite writes the site and layout files again but not the background, so bg.dar stays
    // missing.
    EXPECT_FALSE(LoadSite({}));
    EXPECT_EQ(m_messages.Count(), 1u);
    EXPECT_EQ(Site().m_backgroundPresent, 0);
}

// A successful load resets the host once and zeroes the layer values; one that fails on its layout
// leaves the host alone, so the count stays at 1.
TEST_F(ShopSiteTest, TheGameForgetsTheOldPremisesAfterEveryLayoutThatLoaded) {
    CRecordingHost host;
    // The host must be attached before the load, which is what calls it.
    Site().m_game = &host;
    Site().m_layerValues[3] = 7;
    ASSERT_TRUE(LoadSite({}));
    EXPECT_EQ(host.m_resets, 1);
    EXPECT_EQ(Site().m_layerValues[3], 0);
    Site().Clear();
    m_tmp.Remove("img/bg.dar");
    EXPECT_FALSE(LoadSite({}));
    EXPECT_EQ(host.m_resets, 1);
}

// Nothing is loaded here: creating the site is enough to read the default magazine and to set each
// layer's first slot.
TEST_F(ShopSiteTest, ANewSiteStartsWithTheDefaultMagazine) {
    EXPECT_EQ(Site().m_defaultMagazine.m_name, "local");
    EXPECT_EQ(Site().m_layerPictures[CShopSite::kFloor].GetNextSlot(), 25);
    EXPECT_EQ(Site().IsCellFree(0, 0), 0);
    m_site.reset();
    // Removed before the next Site call, because the magazine is read on creation. The new site
    // then falls back to forty entries.
    m_tmp.Remove("spot/local.mag");
    EXPECT_EQ(Site().m_defaultMagazine.m_shops.size(), 40u);
    EXPECT_EQ(m_messages.Count(), 2u); // the search, then the magazine's own box
}

} // namespace
