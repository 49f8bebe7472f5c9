/*
 * Checks the drawing context pixel by pixel: lines, rectangles, fills, XOR drawing, colour
 * matching, text, saved state and contexts on surfaces. The raster tests draw into a small 8-bit
 * canvas and read it back as rows of text or as a set of coordinates, with a guard band to reveal
 * writes outside the picture. Colours given with PALETTEINDEX name a table entry directly, so
 * those expected pictures do not depend on colour matching. The text tests replace the rasteriser
 * with a fake that has one fixed glyph picture, and the surface tests follow a context while its
 * surface is resized or ended.
 */
#include "gfx/DC.h"
#include "FakeTextRenderer.h"
#include "GfxFixtures.h"
#include "gfx/DrawSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// An 8-bit picture stored bottom-up inside a guard band, so a write past any
// edge shows.
class Canvas {
public:
    static constexpr int kGuard = 8;
    // A stray write shows only if it stores a different value, so drawing with index 0xAB would
    // hide one.
    static constexpr std::uint8_t kGuardValue = 0xAB;

    // The initialisers rely on declaration order, since m_bytes is sized from m_stride. The
    // descriptor keeps a raw pointer into m_bytes, so that vector must not be resized afterwards.
    Canvas(int width, int height, std::vector<std::uint8_t> colors = RampColors())
        : m_width(width), m_height(height), m_stride(width + 2 * kGuard), m_colors(std::move(colors)),
          m_bytes(static_cast<std::size_t>(m_stride) * (height + 2 * kGuard), kGuardValue) {
        m_desc.width = width;
        m_desc.height = height;
        m_desc.base = m_bytes.data();
        // Row 0 of the picture is the last row inside the band, and the negative pitch walks back
        // through memory. For an 8 by 6 picture the stride is 24, so row 0 starts at (8 + 6 - 1) *
        // 24 + 8 = 320 and row 5 at 320 - 5 * 24 = 200.
        m_desc.topOffset = (kGuard + height - 1) * m_stride + kGuard;
        m_desc.pitch = -m_stride;
        m_desc.clip = {0, 0, width, height};
        // The buffer starts out filled with the guard value, and clearing just the picture leaves
        // the band around it.
        Fill(0);
    }

    void Fill(int value) {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                At(x, y) = static_cast<std::uint8_t>(value);
    }
    std::uint8_t& At(int x, int y) { return *m_desc.Pixel(x, y); }
    bool GuardIntact() const {
        // Walks rows in memory order, not picture order. The band is equally thick on all sides,
        // so the bottom-up storage makes no difference.
        for (int row = 0; row < m_height + 2 * kGuard; ++row)
            for (int col = 0; col < m_stride; ++col) {
                const bool inside =
                    row >= kGuard && row < kGuard + m_height && col >= kGuard && col < kGuard + m_width;
                if (!inside && m_bytes[static_cast<std::size_t>(row) * m_stride + col] != kGuardValue)
                    return false;
            }
        return true;
    }
    // The picture as rows: '.' for 0, else the index as a hex digit.
    std::vector<std::string> Art() {
        std::vector<std::string> rows;
        for (int y = 0; y < m_height; ++y) {
            std::string r;
            for (int x = 0; x < m_width; ++x)
                r += At(x, y) == 0 ? '.' : "0123456789abcdef"[At(x, y) & 15];
            rows.push_back(r);
        }
        return rows;
    }
    // Sees only non-zero indices, so it suits drawings made in a non-zero colour on a cleared
    // canvas. A pixel drawn twice appears once.
    Pixels NonZero() {
        Pixels p;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (At(x, y))
                    p.insert({x, y});
        return p;
    }
    const KanvoSurfaceDesc& Desc() const { return m_desc; }
    const std::uint8_t* Colors() const { return m_colors.data(); }
    std::vector<std::uint8_t>& ColorTable() { return m_colors; }

private:
    int m_width, m_height, m_stride;
    std::vector<std::uint8_t> m_colors;
    std::vector<std::uint8_t> m_bytes;
    KanvoSurfaceDesc m_desc;
};

// The expected pixels also fix the rounding. From (8, 8) to (12, 9) the ideal height at x = 10 is
// 8.5 and the pixel goes to 9; going up to (12, 7) it is 7.5 and the pixel goes to 7. A tie
// therefore goes towards the end point, in whichever direction the line runs.
TEST(DCTest, LinesInEveryOctantLeaveOutTheEndPoint) {
    struct Case {
        int x0, y0, x1, y1;
        Pixels expected;
    } cases[] = {
        {8, 8, 12, 9, {{8, 8}, {9, 8}, {10, 9}, {11, 9}}},      // right, shallow down
        {8, 8, 9, 12, {{8, 8}, {8, 9}, {9, 10}, {9, 11}}},      // down, steep right
        {8, 8, 7, 12, {{8, 8}, {8, 9}, {7, 10}, {7, 11}}},      // down, steep left
        {8, 8, 4, 9, {{8, 8}, {7, 8}, {6, 9}, {5, 9}}},         // left, shallow down
        {8, 8, 4, 7, {{8, 8}, {7, 8}, {6, 7}, {5, 7}}},         // left, shallow up
        {8, 8, 7, 4, {{8, 8}, {8, 7}, {7, 6}, {7, 5}}},         // up, steep left
        {8, 8, 9, 4, {{8, 8}, {8, 7}, {9, 6}, {9, 5}}},         // up, steep right
        {8, 8, 12, 7, {{8, 8}, {9, 8}, {10, 7}, {11, 7}}},      // right, shallow up
        {8, 8, 11, 8, {{8, 8}, {9, 8}, {10, 8}}},               // horizontal
        {8, 8, 8, 5, {{8, 8}, {8, 7}, {8, 6}}},                 // vertical
        {8, 8, 5, 11, {{8, 8}, {7, 9}, {6, 10}}},               // diagonal
        {2, 2, 7, 4, {{2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}}}, // slope 2/5
        {8, 8, 8, 8, {}},                                       // no length, no pixel
    };
    for (const Case& c : cases) {
        Canvas canvas(20, 20);
        CDC dc(canvas.Desc(), canvas.Colors());
        dc.SelectObject(CPen(PS_SOLID, 1, PALETTEINDEX(1)));
        dc.MoveTo(c.x0, c.y0);
        EXPECT_TRUE(dc.LineTo(c.x1, c.y1));
        EXPECT_EQ(canvas.NonZero(), c.expected) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
        // The position moves to the end point although that pixel is not drawn, so a following
        // line starts there and the joint is drawn once. This holds for a line of no length too.
        EXPECT_EQ(dc.GetCurrentPosition(), (KanvoPoint{c.x1, c.y1}));
    }
}

TEST(DCTest, ClippedLinesKeepTheUnclippedPixels) {
    // Every line drawn into a clipped small picture must set exactly the
    // pixels of the same line drawn whole into a large one.
    const KanvoRect clip{5, 7, 33, 30};
    // Moves every reference line fully inside the large picture: coordinates from -60 to 99 become
    // 20 to 179, within 0 to 199.
    const int shift = 80;
    // The values lie far outside, just outside, on and inside the clip's edges. Column 32, for
    // example, is the last one visible and 33 the first one hidden.
    const int ends[] = {-60, -3, 5, 18, 32, 39, 99};
    for (int x0 : ends)
        for (int y0 : ends)
            for (int x1 : {-45, 6, 33, 77})
                for (int y1 : {-52, 7, 29, 88}) {
                    Canvas whole(200, 200);
                    CDC ref(whole.Desc(), whole.Colors());
                    ref.SelectObject(CPen(PS_SOLID, 1, PALETTEINDEX(1)));
                    ref.MoveTo(x0 + shift, y0 + shift);
                    ref.LineTo(x1 + shift, y1 + shift);

                    Canvas small(40, 40);
                    CDC dc(small.Desc(), small.Colors());
                    // Smaller than the picture on every side, so a pixel that ignores the clip
                    // lands in the picture and is compared, not just in the guard band.
                    dc.SetClipRect(clip);
                    dc.SelectObject(CPen(PS_SOLID, 1, PALETTEINDEX(1)));
                    dc.MoveTo(x0, y0);
                    dc.LineTo(x1, y1);

                    // The reference is moved back by the shift and cut with right and bottom
                    // exclusive. A clipper that restarted the line at a rounded crossing point
                    // could shift some steps, and this comparison would show it.
                    Pixels expected;
                    for (auto [x, y] : whole.NonZero())
                        if (x - shift >= clip.left && x - shift < clip.right && y - shift >= clip.top &&
                            y - shift < clip.bottom)
                            expected.insert({x - shift, y - shift});
                    // Fatal, so the first bad line of the 784 ends the test instead of flooding
                    // the output.
                    ASSERT_EQ(small.NonZero(), expected) << x0 << "," << y0 << " to " << x1 << "," << y1;
                    ASSERT_TRUE(small.GuardIntact());
                }
}

TEST(DCTest, HugeLinesFarOutsideDrawOnlyTheirVisiblePart) {
    struct Case {
        int x0, y0, x1, y1;
    } cases[] = {
        {-2000000000, -2000000005, 2000000000, 1999999990},  // crosses the picture
        {-2147483647, 15, 2147483647, 16},                   // nearly flat, through it
        {12, -2147483647, 13, 2147483647},                   // nearly upright, through it
        {-2000000000, -2000000000, -1999999000, 2000000000}, // stays far left
        {2147483647, 2147483647, -2147483647, -2147483647},  // backwards through it
    };
    for (const Case& c : cases) {
        Canvas canvas(32, 24);
        CDC dc(canvas.Desc(), canvas.Colors());
        dc.SelectObject(CPen(PS_SOLID, 1, PALETTEINDEX(3)));
        dc.MoveTo(c.x0, c.y0);
        dc.LineTo(c.x1, c.y1);
        EXPECT_TRUE(canvas.GuardIntact());
        // Every pixel drawn lies on the ideal line to within half a pixel
        // across it, and there is one pixel a step along it.
        const double dx = double(c.x1) - c.x0, dy = double(c.y1) - c.y0;
        // The longer direction is the one that advances a pixel per step; the other follows the
        // slope. Both orientations are mapped to along and across, so one formula serves them.
        const bool xMajor = std::fabs(dx) >= std::fabs(dy);
        std::set<int> steps;
        for (auto [x, y] : canvas.NonZero()) {
            const double along = xMajor ? x : y, across = xMajor ? y : x;
            const double a0 = xMajor ? c.x0 : c.y0, b0 = xMajor ? c.y0 : c.x0;
            const double ideal = b0 + (along - a0) * (xMajor ? dy / dx : dx / dy);
            // Rounding to the nearest pixel allows half a pixel, and the small extra covers
            // floating-point error at these distances.
            EXPECT_LE(std::fabs(across - ideal), 0.5 + 1e-6) << x << "," << y;
            // Inserting a step that is already in the set reports false, which catches a second
            // pixel at the same step.
            EXPECT_TRUE(steps.insert(static_cast<int>(along)).second) << "two pixels at one step";
        }
        // The one line that never comes near the picture must leave nothing.
        if (c.x0 == -2000000000 && c.x1 == -1999999000)
            EXPECT_TRUE(steps.empty());
        else
            EXPECT_GE(steps.size(), 20u);
    }
}

// From (1, 1) to (6, 5) the shape covers columns 1 to 5 and rows 1 to 4, which leaves a fill of 3
// by 2 inside the frame. A shape one pixel wide or high is all frame, and a null pen gives the
// frame's pixels to the brush. In the cases that reach past every edge the frame lies outside, so
// only the fill is visible.
TEST(DCTest, RectangleOutlinesAndFillsWithRightAndBottomExclusive) {
    struct Case {
        const char* what;
        int l, t, r, b;
        CPen pen;
        CBrush brush;
        std::vector<std::string> art;
    } cases[] = {
        {"outline and fill",
         1,
         1,
         6,
         5,
         CPen(PS_SOLID, 1, PALETTEINDEX(1)),
         CBrush(PALETTEINDEX(2)),
         {"........", ".11111..", ".12221..", ".12221..", ".11111..", "........"}},
        {"corners given backwards",
         6,
         5,
         1,
         1,
         CPen(PS_SOLID, 1, PALETTEINDEX(1)),
         CBrush(PALETTEINDEX(2)),
         {"........", ".11111..", ".12221..", ".12221..", ".11111..", "........"}},
        {"null brush",
         1,
         1,
         6,
         5,
         CPen(PS_SOLID, 1, PALETTEINDEX(1)),
         CBrush::Null(),
         {"........", ".11111..", ".1...1..", ".1...1..", ".11111..", "........"}},
        {"null pen fills it all",
         1,
         1,
         6,
         5,
         CPen(PS_NULL, 1, PALETTEINDEX(1)),
         CBrush(PALETTEINDEX(2)),
         {"........", ".22222..", ".22222..", ".22222..", ".22222..", "........"}},
        {"one column",
         2,
         1,
         3,
         4,
         CPen(PS_SOLID, 1, PALETTEINDEX(1)),
         CBrush(PALETTEINDEX(2)),
         {"........", "..1.....", "..1.....", "..1.....", "........", "........"}},
        {"one row",
         2,
         2,
         5,
         3,
         CPen(PS_SOLID, 1, PALETTEINDEX(1)),
         CBrush(PALETTEINDEX(2)),
         {"........", "........", "..111...", "........", "........", "........"}},
        {"empty",
         2,
         2,
         2,
         5,
         CPen(PS_SOLID, 1, PALETTEINDEX(1)),
         CBrush(PALETTEINDEX(2)),
         {"........", "........", "........", "........", "........", "........"}},
        {"past every edge",
         -3,
         -2,
         12,
         9,
         CPen(PS_SOLID, 1, PALETTEINDEX(1)),
         CBrush(PALETTEINDEX(2)),
         {"22222222", "22222222", "22222222", "22222222", "22222222", "22222222"}},
        {"huge",
         -2147483647,
         -2147483647,
         2147483647,
         2147483647,
         CPen(PS_SOLID, 1, PALETTEINDEX(1)),
         CBrush(PALETTEINDEX(2)),
         {"22222222", "22222222", "22222222", "22222222", "22222222", "22222222"}},
    };
    for (const Case& c : cases) {
        Canvas canvas(8, 6);
        CDC dc(canvas.Desc(), canvas.Colors());
        dc.SelectObject(c.pen);
        dc.SelectObject(c.brush);
        // In the huge case right minus left is 4294967294, so a width computed in 32 bits would
        // wrap.
        dc.Rectangle(c.l, c.t, c.r, c.b);
        EXPECT_EQ(canvas.Art(), c.art) << c.what;
        EXPECT_TRUE(canvas.GuardIntact()) << c.what;
    }
}

TEST(DCTest, FillsAndPixelsStayInsideThePictureAndTheClip) {
    Canvas canvas(10, 8);
    CDC dc(canvas.Desc(), canvas.Colors());
    // Takes a position and a size, unlike IntersectClipRect below, which takes two corners. From
    // -5 with size 100 it covers the whole picture, 10 * 8 = 80 pixels.
    dc.FillSolidRect(-5, -5, 100, 100, PALETTEINDEX(1));
    EXPECT_EQ(canvas.NonZero().size(), 80u);
    dc.IntersectClipRect(2, 1, 50, 4);
    dc.IntersectClipRect(-10, 0, 5, 3); // the clip only ever shrinks: (2, 1)-(5, 3)
    EXPECT_EQ(dc.GetClipBox().left, 2);
    EXPECT_EQ(dc.GetClipBox().right, 5);
    EXPECT_EQ(dc.GetClipBox().bottom, 3);
    // Only the clip's columns 2 to 4 and rows 1 and 2 change, six pixels in all. The null brush on
    // the next line must leave them as they are.
    dc.FillRect(KanvoRect{0, 0, 10, 8}, CBrush(PALETTEINDEX(2)));
    dc.FillRect(KanvoRect{0, 0, 10, 8}, CBrush::Null());
    EXPECT_EQ(dc.SetPixel(1, 1, PALETTEINDEX(4)), CLR_INVALID);
    EXPECT_NE(dc.SetPixel(4, 2, PALETTEINDEX(4)), CLR_INVALID);
    EXPECT_EQ(dc.GetPixelIndex(4, 2), 4);
    // Reading obeys the clip as well: the pixel holds 1, but it counts as unreachable until the
    // clip is reset.
    EXPECT_EQ(dc.GetPixelIndex(0, 0), -1);
    EXPECT_EQ(canvas.Art(),
              (std::vector<std::string>{"1111111111", "1122211111", "1122411111", "1111111111", "1111111111",
                                        "1111111111", "1111111111", "1111111111"}));
    dc.FillSolidRect(2147483600, 0, 2147483600, 5, PALETTEINDEX(6)); // sizes past the coordinate range
    // Position plus width is -4294967294, which would wrap to 2 in 32 bits and look like a small
    // rectangle at the left edge.
    dc.FillSolidRect(-2147483647, -2147483647, -2147483647, 9, PALETTEINDEX(6));
    dc.ResetClipRect();
    EXPECT_EQ(dc.GetPixelIndex(0, 0), 1);
    // Column 10 is the first past a picture 10 wide, so this tests the picture's own edge now that
    // the clip is back to full size.
    EXPECT_EQ(dc.SetPixel(10, 0, PALETTEINDEX(4)), CLR_INVALID);
    EXPECT_EQ(dc.SetPixel(0, -1, PALETTEINDEX(4)), CLR_INVALID);
    EXPECT_TRUE(canvas.GuardIntact());
}

TEST(DCTest, XorDrawnTwicePutsEveryPixelBack) {
    // The selection rectangle of the placement canvases: a dotted red pen and
    // a red brush in XOR, partly past the picture's edges.
    Canvas canvas(24, 16);
    // The sums reach 23 * 7 + 15 * 13 = 356 and wrap in the byte, which gives a varied background
    // using high and low bits.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            canvas.At(x, y) = static_cast<std::uint8_t>(x * 7 + y * 13);
    const std::vector<std::string> before = canvas.Art();
    // The text form drops the high four bits, so whole bytes are kept here for the exact
    // comparison.
    std::vector<std::uint8_t> original;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            original.push_back(canvas.At(x, y));

    CDC dc(canvas.Desc(), canvas.Colors());
    // In opaque mode the gaps of the dotted pen are drawn too, and in transparent mode they are
    // skipped. Either way the second pass must touch the same pixels as the first.
    for (int mode : {OPAQUE, TRANSPARENT}) {
        dc.SetBkMode(mode);
        for (const KanvoRect& r :
             {KanvoRect{3, 2, 15, 11}, KanvoRect{-4, 10, 8, 30}, KanvoRect{20, -3, 30, 5}}) {
            const CPen oldPen = dc.SelectObject(CPen(PS_DOT, 1, RGB(255, 0, 0)));
            const CBrush oldBrush = dc.SelectObject(CBrush(RGB(255, 0, 0)));
            dc.SetROP2(R2_XORPEN);
            dc.Rectangle(r);
            // Without this check, a rectangle that drew nothing would also pass as restored.
            EXPECT_NE(canvas.Art(), before);
            dc.Rectangle(r);
            dc.MoveTo(-5, 3);
            dc.LineTo(30, 9);
            // Moving to the start again restarts the dot pattern, so the second line meets the
            // same pixels and cancels the first.
            dc.MoveTo(-5, 3);
            dc.LineTo(30, 9);
            dc.SelectObject(oldPen);
            dc.SelectObject(oldBrush);
            // Putting the old pen and brush back does not reset the drawing mode, which is
            // separate state.
            EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
            std::vector<std::uint8_t> now;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 24; ++x)
                    now.push_back(canvas.At(x, y));
            EXPECT_EQ(now, original);
        }
    }
    // One pass flips the indices by the pen's and the brush's.
    dc.SetROP2(R2_XORPEN);
    dc.SelectObject(CPen(PS_SOLID, 1, PALETTEINDEX(0x11)));
    dc.SelectObject(CBrush(PALETTEINDEX(0x22)));
    dc.Rectangle(3, 2, 6, 5);
    // The canvas is back to its original bytes here, so the result can be predicted: (3, 2) holds
    // 3 * 7 + 2 * 13 = 47, or 0x2F, and the pen turns it into 0x3E. The point (4, 3) is inside and
    // takes the brush, while (6, 5) lies on the excluded corner and stays.
    EXPECT_EQ(canvas.At(3, 2), original[2 * 24 + 3] ^ 0x11);
    EXPECT_EQ(canvas.At(4, 3), original[3 * 24 + 4] ^ 0x22);
    EXPECT_EQ(canvas.At(6, 5), original[5 * 24 + 6]);
    EXPECT_TRUE(canvas.GuardIntact());
}

TEST(DCTest, RgbColoursTakeTheNearestTableEntry) {
    std::vector<std::uint8_t> table(1024, 0); // every entry black but a few
    // Table entries are four bytes in the order blue, green, red and one left at zero.
    auto set = [&](int i, int r, int g, int b) {
        table[4 * i] = static_cast<std::uint8_t>(b);
        table[4 * i + 1] = static_cast<std::uint8_t>(g);
        table[4 * i + 2] = static_cast<std::uint8_t>(r);
    };
    set(10, 255, 0, 0);
    set(20, 250, 10, 0);
    set(30, 100, 100, 100);
    set(31, 100, 100, 100); // the same colour again: the lower index wins
    set(40, 255, 255, 255);
    Canvas canvas(4, 4, table);
    CDC dc(canvas.Desc(), canvas.Colors());
    EXPECT_EQ(dc.ColorIndex(RGB(255, 0, 0)), 10);
    EXPECT_EQ(dc.ColorIndex(RGB(251, 9, 0)), 20);
    // This colour is equally far from entries 30 and 31, so it also checks that the lower index
    // wins a tie.
    EXPECT_EQ(dc.ColorIndex(RGB(90, 110, 100)), 30);
    EXPECT_EQ(dc.ColorIndex(RGB(240, 240, 250)), 40);
    // Many entries are black, and the first of them, 0, is the answer.
    EXPECT_EQ(dc.ColorIndex(RGB(20, 0, 10)), 0);
    // An explicit index skips the matching, otherwise the equal entry 30 would win.
    EXPECT_EQ(dc.ColorIndex(PALETTEINDEX(31)), 31);
    // The return value is the table colour actually stored, not the colour asked for.
    EXPECT_EQ(dc.SetPixel(0, 0, RGB(99, 99, 99)), RGB(100, 100, 100));
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(100, 100, 100));
    EXPECT_EQ(canvas.At(0, 0), 30);
    // A table built again gives new answers, not the remembered ones.
    set(10, 0, 0, 0);
    // Copying a table of the same size reuses the vector's storage, so the pointer held by the
    // context keeps pointing at the live table. Moving the vector in would replace that storage.
    canvas.ColorTable() = table;
    // Entry 10 is black by now, which leaves (250, 10, 0) in entry 20 as the nearest to red.
    EXPECT_EQ(dc.ColorIndex(RGB(255, 0, 0)), 20);
}

TEST(DCTest, DottedPenRunsItsPatternOnAlongConnectedLines) {
    Canvas canvas(14, 10);
    CDC dc(canvas.Desc(), canvas.Colors());
    dc.SelectObject(CPen(PS_DOT, 1, PALETTEINDEX(1)));
    dc.SetBkColor(PALETTEINDEX(2));
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(0, 0);
    dc.LineTo(13, 0);
    dc.MoveTo(0, 2); // a new start: the pattern begins again
    dc.LineTo(4, 2);
    // The line before used pattern steps 0 to 3, so this one begins at step 4. Steps 4 and 5 are
    // gaps at rows 2 and 3, steps 6 to 8 mark rows 4 to 6, and the last two rows are gaps again.
    dc.LineTo(4, 9);
    dc.SetBkMode(OPAQUE);
    dc.MoveTo(6, 4);
    dc.LineTo(13, 4);
    dc.SelectObject(CBrush::Null());
    // The frame is 5 by 3, so its outline has 12 pixels, exactly two rounds of the six-step
    // pattern. Each corner belongs to one side only, otherwise the later steps would shift.
    dc.Rectangle(6, 6, 11, 9); // the frame's pattern goes clockwise from its top-left
    const std::vector<std::string> expected = {
        "111...111...1.", // 13 pixels: on 3, off 3
        "..............", //
        "111...........", // 4 along, then down from (4, 2) at pattern step 4
        "..............", //
        "....1.1112221.", // opaque: the gaps take the background colour
        "....1.........", //
        "....1.11122...", // frame: top row steps 0-4
        "......2...2...", // right column 5-6, left column 11
        "......22111...", // bottom row, right to left, steps 7-10
        "..............", // (4, 9) is the end point
    };
    EXPECT_EQ(canvas.Art(), expected);
}

class DCTextTest : public ::testing::Test {
protected:
    DCTextTest() : m_scoped(&m_fake) {}
    // Four columns by two rows, given for any text in these tests. The expected pictures therefore
    // show placement and colours, not letters. Declared before m_scoped, which takes its address.
    CFakeTextRenderer m_fake{"#..#", ".##."};
    CScopedTextRenderer m_scoped;
};

TEST_F(DCTextTest, TextOutWritesGlyphsAndInOpaqueModeItsCell) {
    Canvas canvas(8, 5);
    CDC dc(canvas.Desc(), canvas.Colors());
    dc.SelectFont(KanvoFont{10, 600});
    dc.SetTextColor(PALETTEINDEX(5));
    dc.SetBkColor(PALETTEINDEX(7));
    dc.SetBkMode(TRANSPARENT);
    EXPECT_TRUE(dc.TextOut(1, 1, CString("ab")));
    dc.SetBkMode(OPAQUE);
    // The cell starts at column 5, so its fourth column falls at 8, just past the picture, and is
    // cut. Rows 3 and 4 are drawn with the gaps in the background colour.
    EXPECT_TRUE(dc.TextOut(5, 3, CString("cd"))); // runs past the right and bottom edges
    EXPECT_EQ(canvas.Art(),
              (std::vector<std::string>{"........", ".5..5...", "..55....", ".....577", ".....755"}));
    ASSERT_FALSE(m_fake.m_fonts.empty());
    EXPECT_EQ(m_fake.m_fonts.back().height, 10);
    EXPECT_EQ(m_fake.m_texts.back(), CString("cd"));
    // Entirely outside: not even rasterised.
    const int renders = m_fake.m_renders;
    // Column 8 is the first past the right edge, and a cell four wide at -4 ends just before
    // column 0. Both sit right against the picture, where an off-by-one in the test for visibility
    // would show.
    dc.TextOut(8, 0, CString("x"));
    dc.TextOut(-4, 0, CString("x"));
    EXPECT_EQ(m_fake.m_renders, renders);
    EXPECT_TRUE(canvas.GuardIntact());
}

// Centring splits the free room: (12 - 4) / 2 = 4 columns, and vertically (6 - 2) / 2 = 2 rows.
// With odd room, 7 - 4 = 3, the half rounds down to 1, so the text starts at 1 + 1 = 2. Text wider
// than its rectangle has room of -2 and starts one column to the left, at 4, where the clip hides
// its outer columns.
TEST_F(DCTextTest, DrawTextPlacesOneLineInItsRectangleAndClipsToIt) {
    struct Case {
        const char* what;
        KanvoRect rect;
        unsigned format;
        std::vector<std::string> art;
    } cases[] = {
        {"left top",
         {0, 0, 12, 6},
         DT_LEFT | DT_TOP | DT_SINGLELINE,
         {"5775........", "7557........", "............", "............", "............", "............"}},
        {"centre",
         {0, 0, 12, 6},
         DT_CENTER | DT_SINGLELINE,
         {"....5775....", "....7557....", "............", "............", "............", "............"}},
        {"right, vertical centre",
         {0, 0, 12, 6},
         DT_RIGHT | DT_VCENTER | DT_SINGLELINE,
         {"............", "............", "........5775", "........7557", "............", "............"}},
        {"bottom, odd room",
         {1, 0, 8, 6},
         DT_CENTER | DT_BOTTOM | DT_SINGLELINE,
         {"............", "............", "............", "............", "..5775......", "..7557......"}},
        {"clipped to a narrow rectangle",
         {0, 1, 3, 6},
         DT_LEFT,
         {"............", "577.........", "755.........", "............", "............", "............"}},
        {"not clipped with DT_NOCLIP",
         {0, 1, 3, 6},
         DT_LEFT | DT_NOCLIP,
         {"............", "5775........", "7557........", "............", "............", "............"}},
        {"wider than its rectangle, centred",
         {5, 0, 7, 6},
         DT_CENTER,
         {".....77.....", ".....55.....", "............", "............", "............", "............"}},
    };
    for (const Case& c : cases) {
        Canvas canvas(12, 6);
        // No background mode is set, and the expected pictures show gaps in the background colour,
        // so a new context starts out opaque.
        CDC dc(canvas.Desc(), canvas.Colors());
        dc.SetTextColor(PALETTEINDEX(5));
        dc.SetBkColor(PALETTEINDEX(7));
        // The result is the text's height, two rows, and stays the same when the text is clipped.
        EXPECT_EQ(dc.DrawText(CString("ab"), c.rect, c.format), 2) << c.what;
        EXPECT_EQ(canvas.Art(), c.art) << c.what;
    }
}

TEST_F(DCTextTest, MeasuringDrawsNothingAndNoRasteriserDrawsNoText) {
    Canvas canvas(12, 6);
    CDC dc(canvas.Desc(), canvas.Colors());
    dc.SetTextColor(PALETTEINDEX(5));
    KanvoRect r{2, 3, 100, 100};
    EXPECT_EQ(dc.DrawText(CString("ab"), r, DT_CALCRECT), 2);
    // The rectangle shrinks to the text, measured from its own corner: 2 + 4 = 6 and 3 + 2 = 5.
    EXPECT_EQ(r.right, 6);
    EXPECT_EQ(r.bottom, 5);
    EXPECT_TRUE(canvas.NonZero().empty());
    // Far-off positions and rectangles draw nothing and wrap nowhere.
    dc.TextOut(2147483647, 2147483647, CString("ab"));
    dc.TextOut(-2147483647, 0, CString("ab"));
    dc.DrawText(CString("ab"), KanvoRect{-2147483647, -2147483647, 2147483647, 2147483647},
                DT_RIGHT | DT_BOTTOM);
    // Left and right are swapped at the ends of the coordinate range, so the centring has to cope
    // with a huge negative width.
    dc.DrawText(CString("ab"), KanvoRect{2147483647, 0, -2147483647, 6}, DT_CENTER);
    KanvoRect far{2147483646, 2147483646, 0, 0};
    dc.DrawText(CString("ab"), far, DT_CALCRECT);
    // 2147483646 + 4 does not fit in an int, so the edge stops at the largest value instead of
    // wrapping to a negative one.
    EXPECT_EQ(far.right, 2147483647);
    EXPECT_TRUE(canvas.NonZero().empty());
    EXPECT_TRUE(canvas.GuardIntact());
    // Replaces the fixture's fake for the rest of this scope with no rasteriser at all.
    CScopedTextRenderer none(nullptr);
    EXPECT_FALSE(dc.TextOut(0, 0, CString("ab")));
    dc.DrawText(CString("ab"), KanvoRect{0, 0, 12, 6}, DT_LEFT);
    EXPECT_TRUE(canvas.NonZero().empty());
}

TEST(DCTest, SavedStateComesBackAndAnUnattachedContextDrawsNothing) {
    Canvas canvas(6, 4);
    CDC dc(canvas.Desc(), canvas.Colors());
    dc.SelectObject(CPen(PS_SOLID, 1, PALETTEINDEX(1)));
    const int level = dc.SaveDC();
    EXPECT_EQ(level, 1);
    dc.SelectObject(CPen(PS_DOT, 1, PALETTEINDEX(2)));
    dc.SetClipRect(KanvoRect{0, 0, 1, 1});
    dc.SetROP2(R2_XORPEN);
    dc.MoveTo(3, 3);
    EXPECT_EQ(dc.SaveDC(), 2);
    EXPECT_TRUE(dc.RestoreDC(level));
    // -1 asks for the latest save. Restoring level 1 discarded level 2 along with it, so none is
    // left.
    EXPECT_FALSE(dc.RestoreDC(-1)); // the later save went with it
    EXPECT_EQ(dc.GetCurrentPen().color, PALETTEINDEX(1));
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetCurrentPosition(), (KanvoPoint{0, 0}));
    dc.LineTo(5, 0);
    // Five pixels prove more than the pen: under the 1 by 1 clip set after the save only the first
    // would show, so the clip came back too.
    EXPECT_EQ(canvas.Art()[0], "11111.");

    // Never attached to a picture: saving gives level 0, drawing is ignored and reading gives the
    // invalid colour.
    CDC loose;
    EXPECT_EQ(loose.SaveDC(), 0);
    EXPECT_FALSE(loose.TextOut(0, 0, CString("x")));
    loose.Rectangle(0, 0, 5, 5);
    EXPECT_EQ(loose.GetPixel(0, 0), CLR_INVALID);
    dc.Detach();
    // Index 9 would show in the second row if the context still held the canvas after being
    // detached.
    dc.FillSolidRect(0, 0, 6, 4, PALETTEINDEX(9));
    EXPECT_EQ(canvas.Art()[1], "......");
}

class DCSurfaceTest : public GfxTest {
protected:
    DCSurfaceTest() { MakePattern(0, {"1"}, -1); } // the base colours, as at start-up
};

TEST_F(DCSurfaceTest, SurfaceContextDrawsIntoItsPixelsAndMarksNothing) {
    CDrawSurface s;
    s.Create(100, 50, 0);
    std::unique_ptr<CDC> dc = s.GetDC();
    ASSERT_NE(dc, nullptr);
    dc->FillSolidRect(KanvoRect{0, 0, 100, 50}, RGB(10, 245, 5)); // entry 10 of the base colours
    dc->SetPixel(99, 49, PALETTEINDEX(3));
    KanvoSurfaceDesc d;
    ASSERT_EQ(KanvoGetSurface(&d, &s), 1);
    EXPECT_EQ(*d.Pixel(0, 0), 10);
    EXPECT_EQ(*d.Pixel(99, 49), 3);
    // Pairs with the successful KanvoGetSurface above, once the pixels have been read.
    KanvoUnlock(&s);
    for (int r = 0; r < s.GetTileRows(); ++r)
        for (int c = 0; c < s.GetTilesPerRow(); ++c)
            EXPECT_FALSE(s.IsTileDirty(c, r));
    // Sized again under a live context: it follows the new size.
    s.Create(40, 30, 0);
    // Column 50 was valid in the surface of width 100 but lies outside the new width of 40.
    EXPECT_EQ(dc->SetPixel(50, 10, PALETTEINDEX(4)), CLR_INVALID);
    EXPECT_EQ(dc->GetClipBox().right, 40);
    // Ownership goes back with the context, so dc is empty from here on.
    s.ReleaseDC(std::move(dc));
}

TEST_F(DCSurfaceTest, NoContextWithoutPixels) {
    EXPECT_EQ(KanvoGetDC(nullptr), nullptr);
    KANVO k;
    EXPECT_EQ(KanvoGetDC(&k), nullptr); // not initialised
    KanvoInit(&k);
    EXPECT_EQ(KanvoGetDC(&k), nullptr); // initialised, never sized
    // Only after sizing are there pixels to draw into, so the same call that gave null above now
    // gives a context.
    KanvoSize(&k, 8, 4, 0, nullptr);
    std::unique_ptr<CDC> dc = KanvoGetDC(&k);
    ASSERT_NE(dc, nullptr);
    KanvoEnd(&k); // ended under the context: it draws nothing more
    dc->FillSolidRect(0, 0, 8, 4, PALETTEINDEX(1));
    // The context outlives the pixels it was made for, and it must answer as unattached rather
    // than reach into them.
    EXPECT_EQ(dc->GetPixelIndex(0, 0), -1);
    KanvoReleaseDC(&k, std::move(dc));
    // Releasing is accepted after the end of the surface, and also with no context to give back.
    KanvoReleaseDC(&k, nullptr);
}

} // namespace
