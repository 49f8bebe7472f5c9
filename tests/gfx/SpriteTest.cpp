/*
 * Checks how sprites and sprite groups are ordered, moved and drawn, and how outlined text is
 * turned into a pattern. Most ordering tests use sprites that log their name and position into one
 * shared list, so the list shows both the drawing order and the offsets a group applied. The
 * remaining tests draw real pixels or read patterns back through lock and unlock. Pattern 0 is set
 * up beforehand as the base palette, and new text takes its colours from the highest pattern in
 * use.
 */
#include "FakeTextRenderer.h"
#include "GfxFixtures.h"
#include "gfx/DrawSurface.h"
#include "gfx/SpriteGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The defaulted comparison lets a test check name, position and order of a whole log in one go.
struct Drawn {
    std::string name;
    int x, y;
    bool operator==(const Drawn&) const = default;
};

// Writes down where it was asked to draw instead of drawing.
class CRecordingSprite : public CSprite {
public:
    CRecordingSprite(std::vector<Drawn>* log, std::string name, int key = -1)
        : m_log(log), m_name(std::move(name)) {
        // -1 asks for a key worked out from the picture and position. Other negative values are
        // ordinary fixed keys, as the case with -5 and -6 relies on.
        m_depthKey = key;
    }
    // The surface is not touched, which is why these tests can call Draw with a null one.
    void Draw(CDrawSurface*) override { m_log->push_back({m_name, m_draw.x, m_draw.y}); }

private:
    // Borrowed from the test and shared by its sprites, so it has to outlive them.
    std::vector<Drawn>* m_log;
    std::string m_name;
};

std::vector<std::string> Names(const std::vector<Drawn>& log) {
    std::vector<std::string> n;
    for (const Drawn& d : log)
        n.push_back(d.name);
    return n;
}

class SpriteTest : public GfxTest {
protected:
    // One opaque pixel at index 0, the pattern a new sprite starts with.
    SpriteTest() { MakePattern(0, {"1"}, -1); }
};

TEST_F(SpriteTest, AGroupDrawsInAscendingDepth) {
    struct Case {
        std::vector<std::pair<const char*, int>> members; // name, depth key
        std::vector<std::string> order;
    } cases[] = {
        {{{"a", 50}, {"b", 10}, {"c", 30}}, {"b", "c", "a"}},
        {{{"x", 3}}, {"x"}},
        {{{"p", -5}, {"q", 0}, {"r", -6}}, {"r", "p", "q"}},
    };
    for (const Case& c : cases) {
        std::vector<Drawn> log;
        std::vector<std::unique_ptr<CRecordingSprite>> sprites;
        CSpriteGroup group;
        for (auto [name, key] : c.members) {
            sprites.push_back(std::make_unique<CRecordingSprite>(&log, name, key));
            group.Add(sprites.back().get());
        }
        group.Draw(nullptr);
        EXPECT_EQ(Names(log), c.order);
    }
}

// With 20 rows at y 0 and z 0 the key is 20. Moving to y 4 and z 3 makes it 20 + 3 + 4 = 27. An
// index with no pattern, or one out of range, adds no rows and leaves 7.
TEST_F(SpriteTest, AComputedKeyIsThePicturesRowsPlusZPlusY) {
    ASSERT_EQ(MakePattern(7, std::vector<std::string>(20, "11"), -1), 7);
    std::vector<Drawn> log;
    CRecordingSprite fixed(&log, "fixed", 5), computed(&log, "computed", 25);
    computed.m_depthKey = -1;
    computed.SetPattern(7);
    EXPECT_EQ(computed.GetDepthKey(), 20);
    CSpriteGroup group;
    group.Add(&computed);
    group.Add(&fixed);
    group.Draw(nullptr);
    EXPECT_EQ(Names(log), (std::vector<std::string>{"fixed", "computed"}));
    computed.SetPosZ(0, 4, 3);
    EXPECT_EQ(computed.GetDepthKey(), 27);
    computed.SetPattern(4095); // nothing there: no rows
    EXPECT_EQ(computed.GetDepthKey(), 7);
    computed.SetPattern(-3);
    EXPECT_EQ(computed.GetDepthKey(), 7);
}

// The count is of places, not of sprites. Removing a leaves an empty place 0, so the count stays 2
// and b keeps index 1; c then moves into that place. Adding a member twice has no effect.
TEST_F(SpriteTest, RemovingLeavesAHoleThatTheNextAddFills) {
    std::vector<Drawn> log;
    CRecordingSprite a(&log, "a"), b(&log, "b"), c(&log, "c");
    CSpriteGroup g;
    EXPECT_EQ(g.IndexOf(nullptr), -1);
    g.Add(&a);
    g.Add(&b);
    g.Add(&a);
    EXPECT_EQ(g.GetCount(), 2);
    g.Remove(&a);
    g.Remove(&c); // not a member
    EXPECT_EQ(g.GetCount(), 2);
    EXPECT_EQ(g.GetItem(0), nullptr);
    // Looking for null finds the first empty place; before, with no hole, it gave -1.
    EXPECT_EQ(g.IndexOf(nullptr), 0);
    EXPECT_EQ(g.IndexOf(&a), -1);
    g.Add(&c);
    EXPECT_EQ(g.IndexOf(&c), 0);
    EXPECT_EQ(g.IndexOf(&b), 1);
    EXPECT_EQ(g.GetCount(), 2);
    EXPECT_EQ(g.GetItem(7), nullptr);
}

// The group's position is added to the member only for the drawing: 100 + 10 and 50 + 10.
// Afterwards x, y and z must be exactly as they were, or the sprite would drift with every frame.
TEST_F(SpriteTest, AGroupShiftsItsMembersWhileDrawingAndPutsThemBack) {
    std::vector<Drawn> log;
    CRecordingSprite m(&log, "m", 1);
    m.SetPosZ(10, 10, 2);
    CSpriteGroup g;
    g.SetPosZ(100, 50, 7);
    g.Add(&m);
    g.Draw(nullptr);
    EXPECT_EQ(log, (std::vector<Drawn>{{"m", 110, 60}}));
    EXPECT_EQ(m.m_draw.x, 10);
    EXPECT_EQ(m.m_draw.y, 10);
    EXPECT_EQ(m.m_z, 2);
}

// Members of an inner group are sorted together with those of the outer one, not drawn as a block,
// so the order is 10, 20, 30, 40 although the inner group's own key is 0. Positions add up through
// the levels: inner1 is at 1 + 100 + 5 = 106 and 2 + 200 + 6 = 208. The removed sprite has key 0
// and would head the log if it were still drawn.
TEST_F(SpriteTest, NestedGroupsInterleaveByDepthAndDrawEachMemberOnce) {
    std::vector<Drawn> log;
    CRecordingSprite outer1(&log, "outer1", 10), outer2(&log, "outer2", 30);
    CRecordingSprite inner1(&log, "inner1", 20), inner2(&log, "inner2", 40), gone(&log, "gone", 0);
    CSpriteGroup scene, exterior;
    scene.SetPos(1, 2);
    exterior.SetPos(100, 200);
    exterior.m_depthKey = 0;
    exterior.m_visible = 0; // not looked at when its members are gathered
    exterior.Add(&gone);
    exterior.Add(&inner2);
    exterior.Add(&inner1);
    exterior.Remove(&gone); // a hole in the member group
    inner1.SetPos(5, 6);
    scene.Add(&outer2);
    scene.Add(&exterior);
    scene.Add(&outer1);
    scene.Draw(nullptr);
    EXPECT_EQ(log, (std::vector<Drawn>{
                       {"outer1", 1, 2}, {"inner1", 106, 208}, {"outer2", 1, 2}, {"inner2", 101, 202}}));
    EXPECT_EQ(exterior.m_draw.x, 100);
    EXPECT_EQ(inner1.m_draw.x, 5);
    EXPECT_EQ(inner1.m_draw.y, 6);
    EXPECT_EQ(inner2.m_draw.x, 0);
}

// Hiding a sprite affects drawing only: it leaves no pixels and no dirty tile, yet stays a member
// at the same index. Pixel 20 falls in tile 1 and pixel 100 in tile 6, so the two sprites can be
// told apart by their tiles.
TEST_F(SpriteTest, AnInvisibleMemberIsNotDrawnNorMarkedAndKeepsItsPlace) {
    ASSERT_EQ(MakePattern(5, {"33", "33"}, -1), 5);
    CDrawSurface surface;
    surface.m_firstCopy = false;
    CSprite shown, hidden;
    shown.SetPattern(5);
    shown.SetPos(20, 20);
    hidden.SetPattern(5);
    hidden.SetPos(100, 100);
    hidden.m_visible = 0;
    CSpriteGroup g;
    g.Add(&shown);
    g.Add(&hidden);
    g.Draw(&surface);
    KanvoSurfaceDesc d;
    ASSERT_EQ(KanvoGetSurface(&d, &surface), 1);
    EXPECT_EQ(*d.Pixel(20, 20), 3);
    EXPECT_EQ(*d.Pixel(21, 21), 3);
    EXPECT_EQ(*d.Pixel(100, 100), 0);
    EXPECT_TRUE(surface.IsTileDirty(1, 1));
    EXPECT_FALSE(surface.IsTileDirty(6, 6));
    EXPECT_EQ(g.IndexOf(&hidden), 1);
    EXPECT_EQ(hidden.m_draw.x, 100);
    // Drawn on its own through the surface, it is skipped too.
    surface.DrawSprite(&hidden);
    EXPECT_EQ(*d.Pixel(100, 100), 0);
    hidden.m_visible = 1;
    surface.DrawSprite(&hidden);
    EXPECT_EQ(*d.Pixel(100, 100), 3);
    EXPECT_TRUE(surface.IsTileDirty(6, 6));
}

// The pattern's pixels as digits, '.' for its transparent colour.
std::vector<std::string> PatternRows(int index) {
    KanvoSurfaceDesc d;
    std::vector<std::string> rows;
    // A failed lock gives an empty list, with nothing to unlock.
    if (!PatLock(&d, index))
        return rows;
    const int t = PatGetTransparent(index);
    for (int y = 0; y < d.height; ++y) {
        std::string row;
        for (int x = 0; x < d.width; ++x) {
            const int v = *d.Pixel(x, y);
            row += v == t ? '.' : static_cast<char>('0' + v);
        }
        rows.push_back(row);
    }
    PatUnlock(&d, index);
    return rows;
}

// Each glyph pixel colours its eight neighbours with the outline and itself with the centre, so a
// single dot becomes a 3 x 3 ring. The pattern is two pixels wider and higher than the text to
// make room: 3 x 2 becomes 5 x 4.
TEST_F(SpriteTest, OutlinedTextIsTheGlyphsInsideAOnePixelOutline) {
    CFakeTextRenderer fake({"#..", //
                            "..."});
    CScopedTextRenderer use(&fake);
    CSprite balloon;
    balloon.RenderOutlinedText(CString("hi"), 10, 0, 1);
    EXPECT_EQ(balloon.m_draw.pattern, SPRITE_TEXT_SLOT);
    EXPECT_EQ(PatGetTransparent(SPRITE_TEXT_SLOT), 2) << "the lowest index neither centre nor outline";
    EXPECT_EQ(PatternRows(SPRITE_TEXT_SLOT), (std::vector<std::string>{"111..", //
                                                                       "101..", //
                                                                       "111..", //
                                                                       "....."}));
    ASSERT_EQ(fake.m_fonts.size(), 1u);
    EXPECT_EQ(fake.m_fonts[0].height, 10);
    EXPECT_EQ(fake.m_fonts[0].weight, 600);
    EXPECT_EQ(fake.m_renders, 1) << "rendered once, stamped nine times";

    // Centre over outline where they meet; colours 1 and 0 leave 2 again.
    CFakeTextRenderer two({"##"});
    CScopedTextRenderer useTwo(&two);
    balloon.RenderOutlinedText(CString("x"), 10, 1, 0);
    EXPECT_EQ(balloon.m_draw.pattern, SPRITE_TEXT_SLOT);
    EXPECT_EQ(PatternRows(SPRITE_TEXT_SLOT), (std::vector<std::string>{"0000", "0110", "0000"}));
}

// A sprite still on pattern 0 must not overwrite it, so its text is sent to the shared text slot
// instead. The size is 30 + 2 by 12 + 2, and with 255 and 0 in use the lowest free colour for the
// background is 1.
TEST_F(SpriteTest, TextNeverGoesIntoTheBasePalette) {
    CFakeTextRenderer fake(30, 12);
    CScopedTextRenderer use(&fake);
    const auto colorsBefore = RampColors();
    CSprite balloon;
    ASSERT_EQ(balloon.m_draw.pattern, 0);
    balloon.RenderOutlinedText(CString("abc"), 12, 255, 0);
    EXPECT_EQ(balloon.m_draw.pattern, SPRITE_TEXT_SLOT);
    EXPECT_EQ(PatGetWidth(SPRITE_TEXT_SLOT), 32);
    EXPECT_EQ(PatGetHeight(SPRITE_TEXT_SLOT), 14);
    EXPECT_EQ(PatGetTransparent(SPRITE_TEXT_SLOT), 1);
    ASSERT_TRUE(PatIsValid(0));
    EXPECT_EQ(PatGetWidth(0), 1);
    EXPECT_EQ(std::vector<std::uint8_t>(PatGetColorTable(0), PatGetColorTable(0) + 1024), colorsBefore);
    // It takes the colours of the highest pattern in use.
    EXPECT_EQ(std::vector<std::uint8_t>(PatGetColorTable(SPRITE_TEXT_SLOT),
                                        PatGetColorTable(SPRITE_TEXT_SLOT) + 1024),
              colorsBefore);

    // A sprite on an index of its own writes there.
    CSprite own;
    own.SetPattern(120);
    own.RenderOutlinedText(CString("abc"), 12, 255, 0);
    EXPECT_EQ(own.m_draw.pattern, 120);
    EXPECT_EQ(PatGetWidth(120), 32);
    // Without a rasteriser the text is empty: just the 2 x 2 background.
    CScopedTextRenderer none(nullptr);
    balloon.RenderOutlinedText(CString("abc"), 12, 255, 0);
    EXPECT_EQ(PatGetWidth(SPRITE_TEXT_SLOT), 2);
    EXPECT_TRUE(m_reports.empty());
}

// The group is destroyed through a CSprite pointer while its member lives on the stack, so
// deleting members along with the group would break here. A plain sprite acts like a group of one:
// its count is 1 and GetItem returns the sprite itself, even for index 3.
TEST_F(SpriteTest, ASpriteIsDeletedThroughItsBase) {
    std::vector<Drawn> log;
    std::unique_ptr<CSprite> group = std::make_unique<CSpriteGroup>();
    CRecordingSprite a(&log, "a");
    static_cast<CSpriteGroup*>(group.get())->Add(&a);
    EXPECT_EQ(group->IsGroup(), 1);
    EXPECT_EQ(group->GetItem(0), &a);
    group.reset(); // members are not owned
    EXPECT_EQ(a.GetItem(3), &a);
    EXPECT_EQ(a.GetCount(), 1);
}

} // namespace
