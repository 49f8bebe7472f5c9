/*
 * Exercises a drawing surface that tracks changes in a map of 16 by 16 pixel tiles. Marks made on
 * a surface also climb to the surface set as its background; restoring copies marked tiles down
 * from that background, and painting sends marked tiles to a presenter and clears them. The first
 * restore and the first paint copy the whole picture instead, governed by a flag that several
 * tests clear by hand to reach the tile path. A recording presenter stands in for the window, so
 * paints are checked as lists of rectangles.
 */
#include "gfx/DrawSurface.h"
#include "GfxFixtures.h"
#include "gfx/Presenter.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Tiles = std::set<std::pair<int, int>>; // (column, row)

Tiles DirtyTiles(const CDrawSurface& s) {
    Tiles t;
    for (int r = 0; r < s.GetTileRows(); ++r)
        for (int c = 0; c < s.GetTilesPerRow(); ++c)
            if (s.IsTileDirty(c, r))
                t.insert({c, r});
    return t;
}

std::uint8_t At(CDrawSurface& s, int x, int y) {
    KanvoSurfaceDesc d;
    EXPECT_EQ(KanvoGetSurface(&d, &s), 1);
    return *d.Pixel(x, y);
}

// Values run from 1 to 200, so a background pixel can never be mistaken for a cleared 0 or for the
// 0xEE (238) that the tests fill with.
int Background(int x, int y) {
    return (x * 3 + y * 5) % 200 + 1;
}

void PaintBackground(CDrawSurface& s) {
    KanvoSurfaceDesc d;
    ASSERT_EQ(KanvoGetSurface(&d, &s), 1);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            *d.Pixel(x, y) = static_cast<std::uint8_t>(Background(x, y));
}

struct Rect {
    int x, y, w, h, sx, sy;
    bool operator==(const Rect&) const = default;
};

// Draws nothing and keeps the rectangles in call order, so a test can check how tiles were merged
// as well as what was covered.
class CRecordingPresenter : public CPresenter {
public:
    void Present(int x, int y, int w, int h, const KanvoSurfaceDesc&, int sx, int sy,
                 const std::uint8_t*) override {
        m_copies.push_back({x, y, w, h, sx, sy});
    }
    std::vector<Rect> m_copies;
};

class DrawSurfaceTest : public GfxTest {
protected:
    // The base fixture's constructor has emptied the store by now, so pattern 0 has to be made
    // here, before a test body constructs its first surface and takes colours from it.
    DrawSurfaceTest() { MakePattern(0, {"1"}, -1); } // the base colours, as at start-up
};

TEST_F(DrawSurfaceTest, TilesCoverThePictureRoundedUp) {
    CDrawSurface s;
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.GetTilesPerRow(), 40);
    EXPECT_EQ(s.GetTileRows(), 30);
    EXPECT_TRUE(DirtyTiles(s).empty());
    // A partly covered tile counts: 100 / 16 = 6.25 gives 7 columns and 50 / 16 = 3.125 gives 4
    // rows.
    s.Create(100, 50, 0);
    EXPECT_EQ(s.GetTilesPerRow(), 7);
    EXPECT_EQ(s.GetTileRows(), 4);
    ASSERT_NE(s.GetPalette(), nullptr);
    EXPECT_EQ(s.GetPalette()->entries[1].red, s.colors[4 * 1 + 2]);
}

TEST_F(DrawSurfaceTest, MarkingSetsTheTilesUnderARectangle) {
    // The tiles run from the first pixel to the last: 600 / 16 = 37 and 639 / 16 = 39. A negative
    // x is moved to 0 without shortening the width, so -10 with width 20 marks columns 0-19, two
    // tiles, where clipping would mark one.
    struct Case {
        const char* what;
        int x, y, w, h;
        Tiles expected;
    } cases[] = {
        {"bottom-right corner",
         600,
         460,
         40,
         20,
         {{37, 28}, {38, 28}, {39, 28}, {37, 29}, {38, 29}, {39, 29}}},
        {"within one tile", 17, 33, 14, 14, {{1, 2}}},
        {"across a tile edge", 15, 0, 2, 1, {{0, 0}, {1, 0}}},
        {"left of the picture keeps its width", -10, 0, 20, 5, {{0, 0}, {1, 0}}},
        {"past the right edge", 630, 0, 50, 1, {{39, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDrawSurface s;
        s.MarkDirty(c.x, c.y, c.w, c.h);
        EXPECT_EQ(DirtyTiles(s), c.expected);
    }
}

TEST_F(DrawSurfaceTest, ASpriteMarksTheTilesItCoversAndNothingWhenOutside) {
    // At (30, 15) this 4 by 2 pattern covers columns 30-33 and rows 15-16, so it straddles a tile
    // edge both ways and marks four tiles.
    ASSERT_EQ(MakePattern(5, {"1111", "1111"}, -1), 5);
    CDrawSurface s;
    KanvoDrawRecord r;
    r.pattern = 5;
    r.x = 30;
    r.y = 15;
    s.MarkSpriteDirty(r);
    EXPECT_EQ(DirtyTiles(s), (Tiles{{1, 0}, {2, 0}, {1, 1}, {2, 1}}));
    s.FillDirtyMap(0);
    // Just outside on either side: at -4 the last column is -1, and 640 is one past the right
    // edge. Unlike MarkDirty, a sprite out there is not pulled back into the picture.
    for (int x : {-4, 640}) {
        r.x = x;
        s.MarkSpriteDirty(r);
    }
    r.x = 10;
    r.y = 480;
    s.MarkSpriteDirty(r);
    r.pattern = 6; // nothing there
    r.y = 10;
    s.MarkSpriteDirty(r);
    EXPECT_TRUE(DirtyTiles(s).empty());
}

TEST_F(DrawSurfaceTest, MarkingGoesUpTheBackgroundChainUnlessAllDirtyStopsIt) {
    CDrawSurface site, back;
    back.SetBackground(&site);
    back.MarkDirty(0, 0, 1, 1);
    EXPECT_EQ(DirtyTiles(site), (Tiles{{0, 0}}));
    back.m_allDirty = true;
    back.MarkDirty(100, 100, 1, 1);
    EXPECT_TRUE(DirtyTiles(back).count({6, 6}) == 0);
    EXPECT_EQ(DirtyTiles(site), (Tiles{{0, 0}})) << "the chain stops at an all-dirty surface";
    // And the paint of an all-dirty surface is whole, first copy or not.
    CRecordingPresenter window;
    // With the first-copy flag off, the whole-picture paint can only come from m_allDirty.
    back.m_firstCopy = false;
    back.PaintDirty(&window, 0, 0);
    EXPECT_EQ(window.m_copies, (std::vector<Rect>{{0, 0, 640, 480, 0, 0}}));
}

TEST_F(DrawSurfaceTest, ABackgroundChainNeverRunsInACircle) {
    CDrawSurface a, b, c;
    EXPECT_TRUE(b.SetBackground(&a));
    EXPECT_TRUE(c.SetBackground(&b));
    EXPECT_FALSE(a.SetBackground(&c));
    EXPECT_FALSE(a.SetBackground(&a));
    // A refused call leaves the old background, here none, in place.
    EXPECT_EQ(a.GetBackground(), nullptr);
    c.MarkDirty(0, 0, 1, 1); // would never end with a circle
    EXPECT_EQ(DirtyTiles(a), (Tiles{{0, 0}}));
}

TEST_F(DrawSurfaceTest, TheFirstRestoreCopiesTheWholeBackgroundThenOnlyMarkedTiles) {
    CDrawSurface site, back;
    site.Create(64, 32, 0);
    back.Create(64, 32, 0);
    back.SetBackground(&site);
    PaintBackground(site);
    KanvoFill(&back, 0xEE);
    // This mark is there to be wiped: the whole copy makes it redundant, and the background's map
    // must come out empty.
    site.MarkDirty(0, 0, 1, 1);
    back.RestoreFromBackground();
    EXPECT_FALSE(site.m_firstCopy);
    EXPECT_TRUE(back.m_firstCopy) << "the back buffer's own flag is for its first paint";
    EXPECT_TRUE(DirtyTiles(site).empty());
    EXPECT_TRUE(DirtyTiles(back).empty()) << "the whole copy marks nothing";
    for (int y = 0; y < 32; y += 7)
        for (int x = 0; x < 64; x += 5)
            ASSERT_EQ(At(back, x, y), Background(x, y));

    // Sprites covered three tiles; everything else keeps what the scene drew.
    KanvoFill(&back, 0xEE);
    back.MarkDirty(16, 0, 32, 16); // tiles (1, 0) and (2, 0)
    back.MarkDirty(0, 20, 3, 3);   // tile (0, 1)
    const Tiles marked{{1, 0}, {2, 0}, {0, 1}};
    // Clearing this map does not stop the restore, because the marks also climbed to the
    // background and the restore reads them there.
    back.FillDirtyMap(0);
    back.RestoreFromBackground();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool restored = marked.count({x / 16, y / 16}) > 0;
            ASSERT_EQ(At(back, x, y), restored ? Background(x, y) : 0xEE) << x << "," << y;
        }
    // The copies mark their tiles again, here and in the background.
    EXPECT_EQ(DirtyTiles(back), marked);
    EXPECT_EQ(DirtyTiles(site), marked);
}

TEST_F(DrawSurfaceTest, TileRunsPastTheEdgeAreClipped) {
    CDrawSurface site, back;
    site.Create(100, 50, 0);
    back.Create(100, 50, 0);
    back.SetBackground(&site);
    PaintBackground(site);
    // Without this the restore would copy the whole picture, and the check that column 95 keeps
    // 0xEE would fail.
    site.m_firstCopy = false;
    KanvoFill(&back, 0xEE);
    back.MarkDirty(99, 49, 1, 1); // tile (6, 3): columns 96-111, rows 48-63
    back.RestoreFromBackground();
    EXPECT_EQ(At(back, 99, 49), Background(99, 49));
    EXPECT_EQ(At(back, 96, 48), Background(96, 48));
    EXPECT_EQ(At(back, 95, 48), 0xEE);
    CRecordingPresenter window;
    back.m_firstCopy = false;
    back.PaintDirty(&window, 10, 20);
    // The last tile is cut to what the picture holds: columns 96-99 and rows 48-49, hence 4 by 2.
    EXPECT_EQ(window.m_copies, (std::vector<Rect>{{10 + 96, 20 + 48, 4, 2, 96, 48}}));
}

TEST_F(DrawSurfaceTest, PaintingCopiesEverythingFirstThenRunsOfDirtyTiles) {
    CDrawSurface s;
    CRecordingPresenter window;
    s.MarkDirty(40, 0, 1, 1);
    s.PaintDirty(&window, 3, 4);
    EXPECT_EQ(window.m_copies, (std::vector<Rect>{{3, 4, 640, 480, 0, 0}}));
    EXPECT_FALSE(s.m_firstCopy);
    EXPECT_TRUE(DirtyTiles(s).empty());

    window.m_copies.clear();
    // Neighbouring dirty tiles in a row go out as one copy, 32 pixels wide here. Clean tile 4
    // breaks the run, so tile 5 gets a copy of its own. Heights grow to the full tile although one
    // pixel row was marked.
    s.MarkDirty(32, 16, 32, 1); // tiles 2 and 3 of row 1
    s.MarkDirty(80, 16, 1, 1);  // tile 5
    s.MarkDirty(624, 464, 1, 1);
    s.PaintDirty(&window, 3, 4);
    EXPECT_EQ(window.m_copies, (std::vector<Rect>{{3 + 32, 4 + 16, 32, 16, 32, 16},
                                                  {3 + 80, 4 + 16, 16, 16, 80, 16},
                                                  {3 + 624, 4 + 464, 16, 16, 624, 464}}));
    EXPECT_TRUE(DirtyTiles(s).empty());
    window.m_copies.clear();
    s.PaintDirty(&window, 0, 0);
    EXPECT_TRUE(window.m_copies.empty());
}

TEST_F(DrawSurfaceTest, CopyRectFromCopiesAndMarks) {
    CDrawSurface site, back;
    back.SetBackground(&site);
    PaintBackground(site);
    // Clipping five columns off the left moves the source along, so column 0 receives source
    // column 5. The marking still uses the full width of 20, which is why tile 1 is dirty although
    // the pixels end at column 14.
    back.CopyRectFrom(-5, 0, 20, 3, &site, 0, 0);
    EXPECT_EQ(At(back, 0, 0), Background(5, 0));
    EXPECT_EQ(At(back, 14, 2), Background(19, 2));
    EXPECT_EQ(DirtyTiles(back), (Tiles{{0, 0}, {1, 0}}));
    EXPECT_EQ(DirtyTiles(site), (Tiles{{0, 0}, {1, 0}}));
}

TEST_F(DrawSurfaceTest, EndingTheLastSurfaceEmptiesTheStore) {
    {
        // The inner scope ends the only surface, and its destructor is what empties the store.
        CDrawSurface s;
        EXPECT_EQ(s.colors[4 * 1 + 2], 1) << "coloured from pattern 0";
        EXPECT_TRUE(PatIsValid(0));
    }
    EXPECT_FALSE(PatIsValid(0));
    EXPECT_TRUE(m_reports.empty());
}

} // namespace
