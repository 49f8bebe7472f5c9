/*
 * Draws small pictures onto a canvas whose pixels are characters, so that a drawing can be
 * compared with rows of text. A test loads packed pictures into the pattern store, describes one
 * drawing in a record and passes it to PatDrawRaw, mostly through Blit::Draw, which hands back the
 * canvas rows from the top down. In the text '.' is untouched canvas and '_' marks a see-through
 * pixel of a picture. Fixed cases cover the modes one by one; later tests compare drawings with a
 * simple reference renderer, with equivalent records and with the rectangle from PatDrawBounds.
 */
#include "gfx/BlitTable.h"
#include "gfx/DrawRecord.h"
#include "gfx/PatternStore.h"
#include "tests/gfx/BlitTestFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>

using namespace gfxtest;

namespace {

using Rows = std::vector<std::string>;

constexpr int kPlain = 1; // hot spot (0, 0)
constexpr int kHot = 2;   // the same picture with hot spot (2, 1)

// Each solid pixel has its own letter, so a wrong mirror, flip or cut shows in the text. The gaps
// of one and two columns test the skipping of see-through pixels.
const Rows kPicture = {"ab_c", "d__e", "fghi"};

// The tables live as long as the program, so a record may keep a bare pointer to their data. The
// plain function pointer means the lambdas passed in can capture nothing.
std::vector<std::uint8_t> MakeTable(int size, std::uint8_t (*f)(int)) {
    std::vector<std::uint8_t> t(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i)
        t[static_cast<std::size_t>(i)] = f(i);
    return t;
}

const std::vector<std::uint8_t> kUpper =
    MakeTable(256, [](int i) { return static_cast<std::uint8_t>(std::toupper(i)); });
// Shading looks up the pixel already on the canvas, not the picture's. Turning '.' into '#'
// therefore shows the picture's shape: "ab_c" gives "##.#".
const std::vector<std::uint8_t> kShadow =
    MakeTable(256, [](int i) { return static_cast<std::uint8_t>(i == '.' ? '#' : i); });
// Blend: the upper-case source over '.', else '+'.
const std::vector<std::uint8_t> kBlend = MakeTable(
    65536, [](int i) { return static_cast<std::uint8_t>((i & 255) == '.' ? std::toupper(i >> 8) : '+'); });
// Remapping through this table leaves each pixel as it was, which makes a remap equal to a plain
// copy.
const std::vector<std::uint8_t> kIdentity =
    MakeTable(256, [](int i) { return static_cast<std::uint8_t>(i); });
// A blend index holds the picture's pixel in the high byte and the canvas pixel in the low one.
// 'a' (97) over '.' (46) is entry 97 * 256 + 46 = 24878, and shifting that right by 8 gives 97
// back, so this blend also equals a copy.
const std::vector<std::uint8_t> kBlendSource =
    MakeTable(65536, [](int i) { return static_cast<std::uint8_t>(i >> 8); });

class Blit : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // One load fills two neighbouring indexes, kPlain and then kHot, and returns how many
        // pictures it stored.
        ASSERT_EQ(Load(kPlain, 2, Pack({Pic(kPicture), Pic(kPicture, '_', 2, 1)})), 2);
    }
    // Each call starts on a fresh canvas, so drawings do not pile up. bottomUp changes the order
    // of the rows in memory, not the order in which they are returned.
    static Rows Draw(const KanvoDrawRecord& r, int w = 8, int h = 5, bool bottomUp = true) {
        Canvas c(w, h, bottomUp);
        PatDrawRaw(&c.desc, &r);
        return c.Rows();
    }
};

// The other fields keep the record's defaults, and the tests lean on them: a stipple mask of -1,
// no table, and an x scale that draws at plain size.
KanvoDrawRecord Rec(int pattern, int x, int y, int flags = 0) {
    KanvoDrawRecord r;
    r.pattern = pattern;
    r.x = x;
    r.y = y;
    r.flags = flags;
    return r;
}

struct Case {
    const char* name;
    KanvoDrawRecord record;
    Rows expected;
};

// Works on a copy, so a case can set further fields inside the table's initialiser.
KanvoDrawRecord With(KanvoDrawRecord r, void (*f)(KanvoDrawRecord&)) {
    f(r);
    return r;
}

TEST_F(Blit, EveryModeDrawsItsPixels) {
    // A hot spot is subtracted from the position, after scaling: kHot at (3, 2) starts at column 3
    // - 2 = 1, and at x 4 with scale 512 it starts at 4 - 2 * 2 = 0. Mirroring does not move it.
    // Halving columns is not a plain pick of every second one: "fghi" gives "fh" but "ab_c" gives
    // "ac", so gaps affect which pixels stay. Halving three rows leaves one, the bottom row. When
    // doubling sparsely, a pixel takes the left column of its pair, but a row takes the lower line
    // of its pair.
    const Case cases[] = {
        {"plain", Rec(kPlain, 1, 1), {"........", ".ab.c...", ".d..e...", ".fghi...", "........"}},
        {"hot spot", Rec(kHot, 3, 2), {"........", ".ab.c...", ".d..e...", ".fghi...", "........"}},
        {"mirror",
         Rec(kPlain, 1, 1, KDR_MIRROR),
         {"........", ".c.ba...", ".e..d...", ".ihgf...", "........"}},
        {"mirror keeps the hot spot",
         Rec(kHot, 3, 2, KDR_MIRROR),
         {"........", ".c.ba...", ".e..d...", ".ihgf...", "........"}},
        {"flip", Rec(kPlain, 1, 1, KDR_FLIP), {"........", ".fghi...", ".d..e...", ".ab.c...", "........"}},
        {"clip left", Rec(kPlain, -2, 1), {"........", ".c......", ".e......", "hi......", "........"}},
        {"clip left mirrored",
         Rec(kPlain, -2, 1, KDR_MIRROR),
         {"........", "ba......", ".d......", "gf......", "........"}},
        {"clip right", Rec(kPlain, 6, 1), {"........", "......ab", "......d.", "......fg", "........"}},
        {"clip right mirrored",
         Rec(kPlain, 6, 1, KDR_MIRROR),
         {"........", "......c.", "......e.", "......ih", "........"}},
        {"clip top", Rec(kPlain, 1, -1), {".d..e...", ".fghi...", "........", "........", "........"}},
        {"clip top flipped",
         Rec(kPlain, 1, -1, KDR_FLIP),
         {".d..e...", ".ab.c...", "........", "........", "........"}},
        {"clip bottom", Rec(kPlain, 1, 3), {"........", "........", "........", ".ab.c...", ".d..e..."}},
        {"clip bottom flipped",
         Rec(kPlain, 1, 3, KDR_FLIP),
         {"........", "........", "........", ".fghi...", ".d..e..."}},
        {"magnify x2",
         With(Rec(kPlain, 0, 1, KDR_XSCALE), [](KanvoDrawRecord& r) { r.xScale = 512; }),
         {"........", "aabb..cc", "dd....ee", "ffgghhii", "........"}},
        {"magnify x2 scales the hot spot",
         With(Rec(kHot, 4, 2, KDR_XSCALE), [](KanvoDrawRecord& r) { r.xScale = 512; }),
         {"........", "aabb..cc", "dd....ee", "ffgghhii", "........"}},
        {"magnify x2 mirrored",
         With(Rec(kPlain, 0, 1, KDR_XSCALE | KDR_MIRROR), [](KanvoDrawRecord& r) { r.xScale = 512; }),
         {"........", "cc..bbaa", "ee....dd", "iihhggff", "........"}},
        {"magnify x2 clipped left",
         With(Rec(kPlain, -3, 1, KDR_XSCALE), [](KanvoDrawRecord& r) { r.xScale = 512; }),
         {"........", "b..cc...", "...ee...", "ghhii...", "........"}},
        {"sparse x2",
         With(Rec(kPlain, 0, 1, KDR_XSCALE | KDR_SPARSE), [](KanvoDrawRecord& r) { r.xScale = 512; }),
         {"........", "a.b...c.", "d.....e.", "f.g.h.i.", "........"}},
        {"shrink x0.5",
         With(Rec(kPlain, 1, 1, KDR_XSCALE), [](KanvoDrawRecord& r) { r.xScale = 128; }),
         {"........", ".ac.....", ".de.....", ".fh.....", "........"}},
        {"x scale 256 is plain",
         With(Rec(kPlain, 1, 1, KDR_XSCALE | KDR_SPARSE), [](KanvoDrawRecord& r) { r.xScale = 256; }),
         {"........", ".ab.c...", ".d..e...", ".fghi...", "........"}},
        {"stretch rows x2",
         With(Rec(kPlain, 1, -1, KDR_YSCALE), [](KanvoDrawRecord& r) { r.yScale = 512; }),
         {".ab.c...", ".d..e...", ".d..e...", ".fghi...", ".fghi..."}},
        {"shrink rows x0.5",
         With(Rec(kPlain, 1, 1, KDR_YSCALE), [](KanvoDrawRecord& r) { r.yScale = 128; }),
         {"........", ".fghi...", "........", "........", "........"}},
        {"sparse rows x2",
         With(Rec(kPlain, 1, -1, 0x700), [](KanvoDrawRecord& r) { r.yScale = 512; }),
         {".ab.c...", "........", ".d..e...", "........", ".fghi..."}},
        {"sparse rows at 256 are plain",
         With(Rec(kPlain, 1, 1, 0x700), [](KanvoDrawRecord& r) { r.yScale = 256; }),
         {"........", ".ab.c...", ".d..e...", ".fghi...", "........"}},
        {"mode 6 draws nothing",
         Rec(kPlain, 1, 1, 0x600),
         {"........", "........", "........", "........", "........"}},
        {"blend",
         With(Rec(kPlain, 1, 1, KDR_OP_BLEND), [](KanvoDrawRecord& r) { r.table = kBlend.data(); }),
         {"........", ".AB.C...", ".D..E...", ".FGHI...", "........"}},
        {"remap",
         With(Rec(kPlain, 1, 1, KDR_OP_REMAP | KDR_MIRROR),
              [](KanvoDrawRecord& r) { r.table = kUpper.data(); }),
         {"........", ".C.BA...", ".E..D...", ".IHGF...", "........"}},
        {"shade",
         With(Rec(kPlain, 1, 1, KDR_OP_SHADE), [](KanvoDrawRecord& r) { r.table = kShadow.data(); }),
         {"........", ".##.#...", ".#..#...", ".####...", "........"}},
        {"shade without a table draws nothing",
         Rec(kPlain, 1, 1, KDR_OP_SHADE),
         {"........", "........", "........", "........", "........"}},
        {"stipple -1 is a copy",
         Rec(kPlain, 1, 1, KDR_OP_STIPPLE),
         {"........", ".ab.c...", ".d..e...", ".fghi...", "........"}},
        {"stipple 0 draws nothing",
         With(Rec(kPlain, 1, 1, KDR_OP_STIPPLE), [](KanvoDrawRecord& r) { r.stippleMask = 0; }),
         {"........", "........", "........", "........", "........"}},
        {"operation 7 with -1 shades",
         With(Rec(kPlain, 1, 1, 0x1C), [](KanvoDrawRecord& r) { r.table = kShadow.data(); }),
         {"........", ".##.#...", ".#..#...", ".####...", "........"}},
        {"operation 7 with a mask copies",
         With(Rec(kPlain, 1, 1, 0x1C), [](KanvoDrawRecord& r) { r.stippleMask = 0; }),
         {"........", ".ab.c...", ".d..e...", ".fghi...", "........"}},
        {"stipple every other column",
         With(Rec(kPlain, 0, 1, KDR_OP_STIPPLE), [](KanvoDrawRecord& r) { r.stippleMask = 0x55AA55AA; }),
         {"........", "a.......", "...e....", "f.h.....", "........"}},
        {"wave with amplitude 0x100 is unshifted",
         With(Rec(kPlain, 1, 1, KDR_WAVE),
              [](KanvoDrawRecord& r) {
                  // The low byte of 0x100 is zero and the rows stay put, even though phase 64 is
                  // where the sine peaks at 127.
                  r.amplitude = 0x100;
                  r.wavePeriod = 7;
                  r.phase = 64;
              }),
         {"........", ".ab.c...", ".d..e...", ".fghi...", "........"}},
        {"wave with a negative period alternates",
         With(Rec(kPlain, 2, 1, KDR_WAVE),
              [](KanvoDrawRecord& r) {
                  // The rows move by 1, -2 and 1. This fits 2 * 127 / 128 and 2 * -127 / 128
                  // rounded down, with the sine changing sign from row to row.
                  r.amplitude = 2;
                  r.wavePeriod = -100000;
                  r.phase = 64;
              }),
         {"........", "...ab.c.", "d..e....", "...fghi.", "........"}},
        {"wave rows clip on their own",
         With(Rec(kPlain, 4, 1, KDR_WAVE),
              [](KanvoDrawRecord& r) {
                  // The same shifts from x 4 start the rows at columns 5, 2 and 5. The outer rows
                  // lose their last column at the right edge while the middle one stays whole, so
                  // clipping cannot be settled once for the whole picture.
                  r.amplitude = 2;
                  r.wavePeriod = -100000;
                  r.phase = 64;
              }),
         {"........", ".....ab.", "..d..e..", ".....fgh", "........"}},
        {"displacement with no sine is plain",
         With(Rec(kPlain, 1, 1, KDR_DISPLACE),
              [](KanvoDrawRecord& r) {
                  // Phase 0 starts at a sine of 0, and a period this long keeps it there over
                  // three rows.
                  r.wavePeriod = 100000;
                  r.phase = 0;
              }),
         {"........", ".ab.c...", ".d..e...", ".fghi...", "........"}},
        {"displacement needs a positive period",
         With(Rec(kPlain, 1, 1, KDR_DISPLACE), [](KanvoDrawRecord& r) { r.wavePeriod = -5; }),
         {"........", "........", "........", "........", "........"}},
        {"an empty index draws nothing",
         Rec(77, 1, 1),
         {"........", "........", "........", "........", "........"}},
        {"index 4096 draws nothing",
         Rec(4096 + kPlain, 1, 1),
         {"........", "........", "........", "........", "........"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Draw(c.record), c.expected);
        EXPECT_EQ(Draw(c.record, 8, 5, false), c.expected); // top-down pictures alike
    }
}

TEST_F(Blit, OnlyTheTopVisibleRowsShow) {
    ASSERT_EQ(Load(10, 1, Pack({Pic({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, -1, 0, 0, 8)})), 1);
    EXPECT_EQ(Draw(Rec(10, 0, 1), 1, 10), (Rows{".", "0", "1", "2", "3", "4", "5", "6", "7", "."}));
    // The flip turns the eight visible rows among themselves, so it starts with 7 and the hidden 8
    // and 9 stay out.
    EXPECT_EQ(Draw(Rec(10, 0, 1, KDR_FLIP), 1, 10), (Rows{".", "7", "6", "5", "4", "3", "2", "1", "0", "."}));
}

TEST_F(Blit, AClipAtMinusFiveShowsColumnsFiveOn) {
    std::string row = "ABCDEFGHIJKLMNOPQRST";
    ASSERT_EQ(Load(10, 1, Pack({Pic({row}, -1)})), 1);
    EXPECT_EQ(Draw(Rec(10, -5, 0), 15, 1)[0], row.substr(5));
    std::string mirrored(row.rbegin(), row.rend());
    // The cut comes after the mirroring: reversed, the row starts T, S, R, Q, P, and those five
    // fall off the left edge, leaving O first.
    EXPECT_EQ(Draw(Rec(10, -5, 0, KDR_MIRROR), 15, 1)[0], mirrored.substr(5));
}

// Which mask byte each destination row uses, for the picture's rows T..B-1.
TEST_F(Blit, StipplePhasesFollowTheRowsOfTheDestination) {
    struct Phase {
        int top, bottom;
        bool flip;
        std::vector<int> bytes;
    } phases[] = {
        {0, 4, false, {3, 2, 1, 0}},    {0, 4, true, {3, 2, 1, 0}},    {0, 3, false, {3, 2, 1}},
        {0, 3, true, {2, 1, 0}},        {1, 4, false, {2, 1, 0}},      {1, 4, true, {3, 2, 1}},
        {2, 7, false, {1, 0, 3, 2, 1}}, {2, 7, true, {2, 1, 0, 3, 2}},
    };
    // Unflipped, row y uses byte 3 - (y & 3), whatever the picture's top. Flipped, the bytes
    // depend on both ends: (top + bottom - 1 - y) & 3. For rows 2 to 6 flipped, row 2 gets (2 + 7
    // - 1 - 2) & 3 = 2.
    for (const Phase& ph : phases) {
        SCOPED_TRACE(testing::Message() << ph.top << "," << ph.bottom << (ph.flip ? " flip" : ""));
        // The picture's height changes from case to case, so the index is freed before it is
        // loaded again.
        PatFree(20);
        ASSERT_EQ(
            Load(20, 1, Pack({Pic(Rows(static_cast<std::size_t>(ph.bottom - ph.top), "xxxxxxxx"), -1)})), 1);
        KanvoDrawRecord r = Rec(20, 0, ph.top, KDR_OP_STIPPLE | (ph.flip ? KDR_FLIP : 0));
        // Byte 0 is the lowest, 0x80, and a byte's top bit belongs to column 0; byte 3 is 0x10,
        // column 3. The column of the single x in a row thus names the byte used.
        r.stippleMask = 0x10204080; // byte n has only the bit for column n
        Rows got = Draw(r, 8, 8);
        for (int y = ph.top; y < ph.bottom; ++y) {
            std::string want(8, '.');
            want[static_cast<std::size_t>(ph.bytes[static_cast<std::size_t>(y - ph.top)])] = 'x';
            EXPECT_EQ(got[static_cast<std::size_t>(y)], want) << "row " << y;
        }
    }
}

TEST_F(Blit, DisplacementNearTheBottomShowsTheBottomRow) {
    // One column of 100 rows, each pixel its row number counted from the bottom.
    Rows tall;
    for (int i = 99; i >= 0; --i)
        tall.emplace_back(1, static_cast<char>(i));
    // The pixel values run from 0 to 99 and include the code of '_', so -1 is passed to make no
    // value see-through.
    ASSERT_EQ(Load(30, 1, Pack({Pic(tall, -1)})), 1);
    KanvoDrawRecord r = Rec(30, 0, 0, KDR_DISPLACE);
    r.wavePeriod = 1 << 30;
    r.phase = 64; // sine 127 all the way up
    Rows got = Draw(r, 1, 100);
    // got counts from the top, so got[y] is row 99 - y from the bottom and got[49] is row 50. A
    // source row below the picture is held at row 0 instead of being read from outside it.
    EXPECT_EQ(got[99][0], 0);  // would be row -1
    EXPECT_EQ(got[98][0], 0);  // row 1 - 1
    EXPECT_EQ(got[49][0], 26); // row 50 - 24
    // The top row is not displaced.
    EXPECT_EQ(got[0][0], 99);
}

TEST_F(Blit, SineTableFollowsTheFormula) {
    const auto& sine = KanvoSineTable();
    for (int i = 0; i < 256; ++i) {
        // The cast drops the fraction towards zero: entry 32 is 90.5 and becomes 90, and entry 224
        // becomes -90, not -91. The peaks of 128 and -128 are then held to 127 and -127, which
        // keeps both halves of the wave symmetrical.
        int want = static_cast<int>(128.0 * std::sin(2.0 * M_PI * i / 256.0));
        want = std::clamp(want, -127, 127);
        EXPECT_EQ(sine[static_cast<std::size_t>(i)], want) << i;
    }
    EXPECT_EQ(sine[64], 127);
    EXPECT_EQ(sine[192], -127);
}

TEST_F(Blit, BoundsCoverTheDrawnRectangle) {
    KanvoRect clip{0, 0, 8, 5};
    KanvoRect out;
    const KanvoDrawRecord left = Rec(kPlain, -4, 0), touching = Rec(kPlain, -3, 0), hot = Rec(kHot, 3, 2);
    // The picture is 4 columns wide: at x -4 it ends at column -1 and misses the clip, at -3 its
    // last column reaches column 0. The output rectangle may be null when just the answer is
    // wanted.
    EXPECT_EQ(PatDrawBounds(&clip, &left, nullptr), 0);
    EXPECT_EQ(PatDrawBounds(&clip, &touching, nullptr), 1);
    ASSERT_EQ(PatDrawBounds(&clip, &hot, &out), 1);
    // Right and bottom lie one past the last pixel: columns 1 to 4 and rows 1 to 3.
    EXPECT_EQ(std::vector<int>({out.left, out.top, out.right, out.bottom}), std::vector<int>({1, 1, 5, 4}));
    KanvoDrawRecord wave = Rec(kPlain, 2, 1, KDR_WAVE);
    wave.amplitude = -0x101; // the whole value counts here
    ASSERT_EQ(PatDrawBounds(&clip, &wave, &out), 1);
    // Widening columns 2 to 5 by the full amplitude passes both edges, so the clip sets the sides.
    EXPECT_EQ(out.left, 0);
    EXPECT_EQ(out.right, 8);
    KanvoDrawRecord scaled = Rec(kHot, 4, 2, KDR_XSCALE | KDR_YSCALE);
    scaled.xScale = 512;
    scaled.yScale = 512;
    ASSERT_EQ(PatDrawBounds(&clip, &scaled, &out), 1);
    // The doubled hot spot (4, 2) puts the corner at (0, 0). The size is 8 by 6, and the clip cuts
    // the bottom from 6 to 5.
    EXPECT_EQ(std::vector<int>({out.left, out.top, out.right, out.bottom}), std::vector<int>({0, 0, 8, 5}));
    const KanvoDrawRecord empty = Rec(55, 0, 0);
    EXPECT_EQ(PatDrawBounds(&clip, &empty, &out), 0);
}

// Against a renderer that works from the picture's pixels rather than its
// runs: every position around the edges, every mirror and flip, both row orders.
TEST_F(Blit, PlainDrawingMatchesAPixelByPixelRenderingEverywhere) {
    // A fixed seed with plain remainders gives the same picture on every platform, so a failure
    // can be repeated.
    std::mt19937 rng(7);
    Rows picture(7, std::string(9, '_'));
    for (std::string& row : picture)
        for (char& ch : row)
            ch = "__abcdefg"[rng() % 9];
    ASSERT_EQ(Load(40, 1, Pack({Pic(picture, '_', 3, 2, 6)})), 1); // the bottom row hidden
    for (int flags : {0, KDR_MIRROR, KDR_FLIP, KDR_MIRROR | KDR_FLIP})
        for (bool bottomUp : {true, false})
            for (int y = -8; y <= 9; ++y)
                for (int x = -10; x <= 13; ++x) {
                    // The ranges of x and y carry the picture from wholly outside one edge to
                    // wholly outside the opposite one. At x -10 it covers columns -13 to -5, at x
                    // 13 columns 10 to 18.
                    Rows want(6, std::string(10, '.'));
                    for (int sy = 0; sy < 6; ++sy)
                        for (int sx = 0; sx < 9; ++sx) {
                            // Mirroring and flipping turn the picture in place, with the hot spot
                            // still subtracted unturned: at x 3 the mirrored source column 0 lands
                            // on 3 - 3 + 8 = 8. The flip uses 5, not 6, because the seventh row is
                            // hidden.
                            int dx = x - 3 + ((flags & KDR_MIRROR) ? 8 - sx : sx);
                            int dy = y - 2 + ((flags & KDR_FLIP) ? 5 - sy : sy);
                            char ch = picture[static_cast<std::size_t>(sy)][static_cast<std::size_t>(sx)];
                            if (ch != '_' && dx >= 0 && dx < 10 && dy >= 0 && dy < 6)
                                want[static_cast<std::size_t>(dy)][static_cast<std::size_t>(dx)] = ch;
                        }
                    ASSERT_EQ(Draw(Rec(40, x, y, flags), 10, 6, bottomUp), want)
                        << "x " << x << " y " << y << " flags " << flags;
                }
}

TEST_F(Blit, EquivalentRecordsDrawAlike) {
    std::mt19937 rng(11);
    Rows picture(6, std::string(11, '_'));
    for (std::string& row : picture)
        for (char& ch : row)
            ch = "___pqrs"[rng() % 7];
    ASSERT_EQ(Load(50, 1, Pack({Pic(picture, '_', 4, 3)})), 1);
    for (int x = -12; x <= 14; x += 2)
        for (int y = -6; y <= 8; y += 3) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            KanvoDrawRecord plain = Rec(50, x, y);
            const Rows base = Draw(plain, 12, 8);
            KanvoDrawRecord r = plain;
            // xScale is left at its default, so this goes through scaling at plain size.
            r.flags = KDR_XSCALE;
            EXPECT_EQ(Draw(r, 12, 8), base);
            r.flags = KDR_OP_BLEND;
            r.table = kBlendSource.data();
            EXPECT_EQ(Draw(r, 12, 8), base);
            r.flags = KDR_OP_REMAP;
            r.table = kIdentity.data();
            EXPECT_EQ(Draw(r, 12, 8), base);
            // Starts again from the plain record, so that no table is left over from the remap.
            r = plain;
            r.flags = KDR_WAVE;
            r.amplitude = 0x100;
            r.wavePeriod = 3;
            EXPECT_EQ(Draw(r, 12, 8), base);
        }
    // Mirrored equals plain reversed within the picture's rectangle, cut or not.
    for (int x = -8; x <= 10; ++x) {
        SCOPED_TRACE(x);
        // A wide canvas shows the picture uncut: with hot spot 4, x 20 puts its 11 columns at 16
        // to 26, the slice that is reversed below.
        Rows whole = Draw(Rec(50, 20, 3), 40, 8);
        Rows mirrored = Draw(Rec(50, x, 3, KDR_MIRROR), 12, 8);
        for (std::size_t y = 0; y < 8; ++y) {
            std::string flipped(whole[y].begin() + 16, whole[y].begin() + 27);
            std::reverse(flipped.begin(), flipped.end());
            std::string want(12, '.');
            // Columns that fall outside the canvas are left out of the expected row, which covers
            // pictures cut at either side.
            for (int i = 0; i < 11; ++i)
                if (x - 4 + i >= 0 && x - 4 + i < 12)
                    want[static_cast<std::size_t>(x - 4 + i)] = flipped[static_cast<std::size_t>(i)];
            EXPECT_EQ(mirrored[y], want);
        }
    }
}

TEST_F(Blit, ScaledDrawingsStayInsideTheirRectangle) {
    for (int xs : {1, 37, 128, 200, 255, 257, 300, 511, 700, 2048})
        for (int ys : {1, 90, 255, 257, 384, 1000})
            for (int flags :
                 {KDR_XSCALE | KDR_YSCALE, KDR_XSCALE | KDR_MIRROR | 0x700 | KDR_SPARSE,
                  KDR_XSCALE | KDR_YSCALE | KDR_WAVE, KDR_XSCALE | KDR_YSCALE | KDR_DISPLACE | KDR_FLIP})
                for (int x : {-9, -1, 3})
                    for (int y : {-7, 0, 2}) {
                        KanvoDrawRecord r = Rec(kHot, x, y, flags);
                        // 256 is full size, so the scales run from 1/256 to 8 times. At 2048 the 4
                        // columns become 32, wider than the canvas. Amplitude and period are set
                        // on every record but matter just for the wave and displacement flags.
                        r.xScale = xs;
                        r.yScale = ys;
                        r.amplitude = 3;
                        r.wavePeriod = 5;
                        Canvas c(24, 24);
                        KanvoRect clip = c.desc.clip;
                        KanvoRect box;
                        // When no bounds are reported the box is empty, so a single drawn pixel
                        // fails the test.
                        if (!PatDrawBounds(&clip, &r, &box))
                            box = {0, 0, 0, 0};
                        PatDrawRaw(&c.desc, &r);
                        Rows got = c.Rows();
                        for (int yy = 0; yy < 24; ++yy)
                            for (int xx = 0; xx < 24; ++xx)
                                if (got[static_cast<std::size_t>(yy)][static_cast<std::size_t>(xx)] != '.') {
                                    // The check goes one way: pixels must lie inside the box, but
                                    // the box may be larger than what was drawn, as with waves and
                                    // sparse drawings.
                                    ASSERT_TRUE(xx >= box.left && xx < box.right && yy >= box.top &&
                                                yy < box.bottom)
                                        << xs << " " << ys << " " << flags << " at " << xx << "," << yy;
                                }
                    }
}

} // namespace
