#include "gfx/Kanvo.h"
#include "FakeTextRenderer.h"
#include "GfxFixtures.h"
#include "gfx/ClipboardSink.h"
#include "gfx/Presenter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class KanvoTest : public GfxTest {};

// Uses EXPECT because gtest's ASSERT macros need a function returning void, as Put is. Coordinates
// count from the top row, whatever the storage order.
std::uint8_t At(KANVO& k, int x, int y) {
    KanvoSurfaceDesc d;
    EXPECT_EQ(KanvoGetSurface(&d, &k), 1);
    return *d.Pixel(x, y);
}

void Put(KANVO& k, int x, int y, int v) {
    KanvoSurfaceDesc d;
    ASSERT_EQ(KanvoGetSurface(&d, &k), 1);
    *d.Pixel(x, y) = static_cast<std::uint8_t>(v);
}

// Every pixel a distinct-ish value from its position.
void Paint(KANVO& k, int seed) {
    // A step right changes the value by 7 and a step down by 13, so a copy that is off by one
    // shows up. Tests repeat this formula to predict pixels.
    for (int y = 0; y < k.height; ++y)
        for (int x = 0; x < k.width; ++x)
            Put(k, x, y, (x * 7 + y * 13 + seed) & 0xFF);
}

struct Copied {
    int x, y, w, h;
    KanvoSurfaceDesc source;
    int sx, sy;
};

// Keeps each rectangle but just the latest colour pointer, which is compared as an address and not
// read.
class CRecordingPresenter : public CPresenter {
public:
    void Present(int x, int y, int w, int h, const KanvoSurfaceDesc& source, int sx, int sy,
                 const std::uint8_t* colors) override {
        m_copies.push_back({x, y, w, h, source, sx, sy});
        m_colors = colors;
    }
    std::vector<Copied> m_copies;
    const std::uint8_t* m_colors = nullptr;
};

class CRecordingClipboard : public CClipboardSink {
public:
    // The bytes are kept before the answer is given, so a test can look at a picture that the
    // clipboard refused.
    bool SetPackedDib(std::vector<std::uint8_t> dib) override {
        m_dib = std::move(dib);
        return m_accept;
    }
    std::vector<std::uint8_t> m_dib;
    bool m_accept = true;
};

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened to unsigned before the shift, since shifting it by 24 as an int
    // could run into the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

TEST_F(KanvoTest, InitTwiceChangesNothingAndTheLastEndEmptiesTheStore) {
    // The two ints serve purely as distinct addresses for windows; their values are never used.
    int window1 = 0, window2 = 0;
    EXPECT_EQ(KanvoGetBackend(), KanvoBackend::None);
    KANVO a;
    KanvoInitEx(&a, nullptr);
    EXPECT_EQ(KanvoGetBackend(), KanvoBackend::Memory);
    KanvoSize(&a, 8, 4, 0, nullptr);
    Put(a, 3, 2, 77);
    // Again: only a missing window is taken; the pixels stay.
    KanvoInitEx(&a, &window1);
    KanvoInitEx(&a, &window2);
    EXPECT_EQ(KanvoGetInitCount(), 1);
    EXPECT_EQ(a.window, &window1);
    EXPECT_EQ(At(a, 3, 2), 77);

    // The high-water mark is one past the highest index, so pattern 5 makes it 6.
    ASSERT_EQ(MakePattern(5, {"12"}, -1), 5);
    KANVO b;
    KanvoInit(&b);
    EXPECT_EQ(KanvoGetInitCount(), 2);
    KanvoEnd(&a);
    EXPECT_EQ(PatGetHighWater(), 6) << "another picture is still there";
    EXPECT_FALSE(KanvoIsInitialised(&a));
    KanvoEnd(&b);
    EXPECT_EQ(KanvoGetInitCount(), 0);
    EXPECT_EQ(KanvoGetBackend(), KanvoBackend::None);
    EXPECT_EQ(PatGetHighWater(), 0);
    EXPECT_EQ(PatGetFileSlotCount(), 1);
    // And the next one starts afresh.
    KanvoInit(&b);
    EXPECT_EQ(KanvoGetBackend(), KanvoBackend::Memory);
    EXPECT_EQ(b.base, nullptr);
    KanvoEnd(&b);
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(KanvoTest, EndAndSizeOfAStructureNeverInitialisedReportAndChangeNothing) {
    // A live structure keeps the init count at 1, so a rejected KanvoEnd that still lowered the
    // count would be noticed.
    KANVO live;
    KanvoInit(&live);
    KANVO never;
    KanvoEnd(&never);
    KanvoSize(&never, 10, 10, 0, nullptr);
    KanvoEnd(nullptr);
    ASSERT_EQ(m_reports.size(), 3u);
    EXPECT_EQ(m_reports[0], std::make_pair(-8, std::string("KanvoEnd")));
    EXPECT_EQ(m_reports[1], std::make_pair(-8, std::string("KanvoSize")));
    EXPECT_EQ(m_reports[2], std::make_pair(-8, std::string("KanvoEnd")));
    EXPECT_EQ(never.base, nullptr);
    EXPECT_EQ(never.width, 0);
    EXPECT_EQ(KanvoGetInitCount(), 1);
    KanvoSurfaceDesc d;
    // A stale width shows that a failed call resets the descriptor instead of leaving it as it
    // was.
    d.width = 99;
    EXPECT_EQ(KanvoGetSurface(&d, &never), 0);
    EXPECT_EQ(d.width, 0);
    EXPECT_EQ(d.base, nullptr);
}

TEST_F(KanvoTest, GeometryIsBottomUpWithRowsPaddedToFourBytes) {
    // Widths round up to a multiple of four: 101 takes 104 bytes. For 100 by 50 the top row starts
    // at 49 * 100 = 4900, and the negative pitch steps from there towards the base.
    struct Case {
        int w, h, rowBytes;
    } cases[] = {{100, 50, 100}, {101, 3, 104}, {1, 1, 4}, {640, 480, 640}};
    KANVO k;
    KanvoInit(&k);
    for (const Case& c : cases) {
        KanvoSize(&k, c.w, c.h, 0, nullptr);
        SCOPED_TRACE(c.w);
        EXPECT_EQ(k.rowBytes, c.rowBytes);
        EXPECT_EQ(k.pitch, -c.rowBytes);
        EXPECT_EQ(k.topOffset, (c.h - 1) * c.rowBytes);
        EXPECT_EQ(k.header.height, c.h);
        EXPECT_EQ(k.clip.right, c.w);
        EXPECT_EQ(k.clip.bottom, c.h);
        KanvoSurfaceDesc d;
        ASSERT_EQ(KanvoGetSurface(&d, &k), 1);
        // The top row is stored last.
        EXPECT_EQ(d.Row(0), k.base + (c.h - 1) * c.rowBytes);
        EXPECT_EQ(d.Row(c.h - 1), k.base);
    }
}

TEST_F(KanvoTest, GrowingKeepsTheOldPixelsAtTheTopLeftAndClearsTheRest) {
    KANVO k;
    KanvoInit(&k);
    KanvoSize(&k, 320, 240, 0, nullptr);
    Paint(k, 1);
    KanvoSize(&k, 640, 480, 0, nullptr);
    // The samples sit on both sides of the old edges, 319/320 and 239/240. As both the row length
    // and the top row's offset change, keeping the old block as it lay in memory would put these
    // pixels elsewhere.
    for (int y : {0, 1, 239, 240, 479})
        for (int x : {0, 5, 319, 320, 639}) {
            const int expected = (x < 320 && y < 240) ? ((x * 7 + y * 13 + 1) & 0xFF) : 0;
            EXPECT_EQ(At(k, x, y), expected) << x << "," << y;
        }
    // Shrinking keeps the top-left too.
    KanvoSize(&k, 3, 2, 0, nullptr);
    EXPECT_EQ(At(k, 2, 1), (2 * 7 + 13 + 1) & 0xFF);
}

TEST_F(KanvoTest, TheSameSizeKeepsThePixelsAndTakesTheNewColours) {
    auto blue = RampColors();
    auto red = RampColors();
    red[4 * 17 + 2] = 1; // entry 17 becomes a different red
    ASSERT_EQ(MakePattern(0, {"1"}, -1, blue), 0);
    ASSERT_EQ(MakePattern(1, {"1"}, -1, red), 1);
    KANVO k;
    KanvoInit(&k);
    KanvoSize(&k, 16, 16, 0, nullptr);
    EXPECT_EQ(k.colors[4 * 17 + 2], 17);
    Put(k, 4, 4, 9);
    std::uint8_t* pixels = k.base;
    std::unique_ptr<KanvoPalette> palette;
    // Passing a palette handle makes the call take pattern 1's colours even though the size is
    // unchanged. The pixel buffer must stay at the same address, so pointers into it remain good.
    KanvoSize(&k, 16, 16, 1, &palette);
    EXPECT_EQ(k.base, pixels);
    EXPECT_EQ(At(k, 4, 4), 9);
    EXPECT_EQ(k.colors[4 * 17 + 2], 1);
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->entries[17].red, 1);
    EXPECT_EQ(palette->entries[17].flags, KANVO_PC_NOCOLLAPSE);
    // Without a handle a built table stays: entry 255's blue is not 0.
    KanvoSize(&k, 16, 16, 0, nullptr);
    EXPECT_EQ(k.colors[4 * 17 + 2], 1);
}

TEST_F(KanvoTest, FillWritesEveryPixelAndNoPadding) {
    KANVO k;
    KanvoInit(&k);
    KanvoSize(&k, 5, 3, 0, nullptr);
    ASSERT_EQ(k.rowBytes, 8);
    KanvoFill(&k, 0xAB);
    // Reads the raw storage to reach the three padding bytes of each 8-byte row, which must keep
    // their 0.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(k.base[y * 8 + x], x < 5 ? 0xAB : 0) << x << "," << y;
    KanvoSize(&k, 8, 2, 0, nullptr);
    KanvoFill(&k, 3);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(k.base[i], 3);
}

TEST_F(KanvoTest, AnIdentityPaletteOnAnEightBitScreenKeepsTheStaticColoursAndNudgesRepeats) {
    // Flags of 9 are set so that the zero flags expected in the output cannot simply have been
    // copied from the screen.
    KanvoPaletteEntry screen[256];
    for (int i = 0; i < 256; ++i)
        screen[i] = {static_cast<std::uint8_t>(i), 1, static_cast<std::uint8_t>(i ^ 0x55), 9};
    screen[8] = {128, 128, 128, 0};
    screen[246] = {10, 20, 0, 0};
    auto table = RampColors();
    // Middle entries equal to what entries 8 and 246 will be after the write-back.
    auto set = [&](int i, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        table[4 * i] = b;
        table[4 * i + 1] = g;
        table[4 * i + 2] = r;
        table[4 * i + 3] = 0;
    };
    set(20, 128, 128, 128);
    set(30, 128, 128, 128);
    set(40, 10, 20, 0);
    set(50, 10, 20, 0);
    KanvoPaletteEntry out[256];
    // The screen's colours replace both ends of the table, and the middle entries must then differ
    // from them and from one another. Entry 20 matches entry 8, so its blue drops from 128 to 127;
    // entry 30 finds 127 taken as well and gets 126. The changes go into the table as well as the
    // output.
    KanvoMakeIdentityPalette(table.data(), true, screen, out);
    for (int i : {0, 9, 246, 255}) {
        EXPECT_EQ(out[i].red, screen[i].red) << i;
        EXPECT_EQ(out[i].flags, 0) << i;
        EXPECT_EQ(table[4 * i + 2], screen[i].red) << i;
    }
    EXPECT_EQ(out[20].blue, 127);
    EXPECT_EQ(out[30].blue, 126);
    EXPECT_EQ(out[40].blue, 1) << "blue 0 - 1 would be negative";
    EXPECT_EQ(out[50].blue, 2);
    EXPECT_EQ(table[4 * 30], 126);
    EXPECT_EQ(out[100].red, 100);
    EXPECT_EQ(out[100].flags, KANVO_PC_NOCOLLAPSE);

    // A true-colour screen: the table unchanged.
    auto plain = RampColors();
    const auto before = plain;
    KanvoMakeIdentityPalette(plain.data(), true, nullptr, out);
    EXPECT_EQ(plain, before);
    EXPECT_EQ(out[0].blue, before[0]);
    EXPECT_EQ(out[255].blue, before[4 * 255]);
}

TEST_F(KanvoTest, SizingOnAnEightBitScreenWritesTheSystemColoursIntoThePattern) {
    KanvoPaletteEntry screen[256] = {};
    screen[0] = {1, 2, 3, 0};
    screen[255] = {255, 255, 255, 0};
    KanvoSetSystemPalette(screen);
    ASSERT_EQ(MakePattern(0, {"1"}, -1), 0);
    KANVO k;
    KanvoInit(&k);
    KanvoSize(&k, 4, 4, 0, nullptr);
    // The system palette belongs to no one structure, so it is taken away again before it can
    // affect later tests.
    KanvoSetSystemPalette(nullptr);
    EXPECT_EQ(k.colors[0], 3);
    EXPECT_EQ(k.colors[2], 1);
    // The pattern's own table has changed too, not just the structure's copy; blue comes first, so
    // byte 0 is the 3 of {1, 2, 3}.
    EXPECT_EQ(PatGetColorTable(0)[0], 3);
    EXPECT_EQ(PatGetColorTable(0)[4 * 100 + 2], 100) << "middle entries stay";
}

// Where pixel (X, Y) of the destination comes from, worked out one pixel at
// a time: the oracle for the clipped copy.
struct BlitCase {
    const char* what;
    int x, y, w, h, sx, sy;
};

TEST_F(KanvoTest, CopiesBetweenStructuresAreClippedOnEveryEdge) {
    const BlitCase cases[] = {
        {"inside", 2, 3, 5, 4, 1, 1},
        {"left of the destination", -3, 2, 6, 3, 0, 0},
        {"above the destination", 1, -4, 3, 6, 0, 0},
        {"past its right", 8, 1, 10, 2, 0, 0},
        {"past its bottom", 0, 7, 3, 10, 0, 0},
        {"left of the source", 2, 2, 5, 3, -2, 0},
        {"above the source", 2, 2, 3, 5, 0, -3},
        {"past the source's right", 0, 0, 8, 2, 9, 0},
        {"past the source's bottom", 0, 0, 2, 8, 0, 10},
        {"all around", -5, -5, 40, 40, -2, -3},
        {"wholly outside", 20, 0, 4, 4, 0, 0},
        {"empty", 1, 1, 0, 3, 0, 0},
    };
    KANVO src, dst;
    KanvoInit(&src);
    KanvoInit(&dst);
    KanvoSize(&src, 12, 13, 0, nullptr);
    KanvoSize(&dst, 10, 9, 0, nullptr);
    Paint(src, 3);
    for (const BlitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The source's largest value is 11 * 7 + 12 * 13 + 3 = 236, so 0xEE (238) always means a
        // pixel the copy did not touch.
        KanvoFill(&dst, 0xEE);
        KanvoBltSurface(&dst, c.x, c.y, c.w, c.h, &src, c.sx, c.sy);
        for (int Y = 0; Y < dst.height; ++Y)
            for (int X = 0; X < dst.width; ++X) {
                // u and v are offsets into the requested rectangle. For "left of the source" the x
                // of 2 pairs with a source x of -2, so columns 2 and 3 have no source and keep the
                // fill, and column 4 takes source column 0.
                const int u = X - c.x, v = Y - c.y;
                const int sx = c.sx + u, sy = c.sy + v;
                const bool copied = u >= 0 && v >= 0 && u < c.w && v < c.h && sx >= 0 && sy >= 0 &&
                                    sx < src.width && sy < src.height;
                const int expected = copied ? ((sx * 7 + sy * 13 + 3) & 0xFF) : 0xEE;
                ASSERT_EQ(At(dst, X, Y), expected) << X << "," << Y;
            }
    }
}

TEST_F(KanvoTest, ACopyWithinOneStructureMayOverlap) {
    KANVO k;
    KanvoInit(&k);
    KanvoSize(&k, 6, 6, 0, nullptr);
    Paint(k, 0);
    // Copied top row first, this would read rows it had just overwritten and carry pixel (0, 0)
    // down the diagonal. Pixel (4, 4) must get the old (3, 3), 21 + 39 = 60.
    KanvoBltSurface(&k, 1, 1, 4, 4, &k, 0, 0); // down and right
    EXPECT_EQ(At(k, 4, 4), (3 * 7 + 3 * 13) & 0xFF);
    EXPECT_EQ(At(k, 1, 1), 0);
    // Painted afresh because the first copy changed the source; the opposite direction needs the
    // opposite order.
    Paint(k, 0);
    KanvoBltSurface(&k, 0, 0, 4, 4, &k, 1, 1); // up and left
    EXPECT_EQ(At(k, 0, 0), (7 + 13) & 0xFF);
    EXPECT_EQ(At(k, 3, 3), (4 * 7 + 4 * 13) & 0xFF);
}

TEST_F(KanvoTest, APictureWithoutPixelsCopiesAndFillsNothing) {
    // Initialised but never sized, so it has no pixel buffer; it is tried as source, destination
    // and fill target.
    KANVO empty, k;
    KanvoInit(&empty);
    KanvoInit(&k);
    KanvoSize(&k, 4, 4, 0, nullptr);
    KanvoFill(&empty, 1);
    KanvoBltSurface(&k, 0, 0, 4, 4, &empty, 0, 0);
    KanvoBltSurface(&empty, 0, 0, 4, 4, &k, 0, 0);
    EXPECT_EQ(At(k, 0, 0), 0);
    CRecordingPresenter window;
    KanvoBltToDC(&empty, &window, 0, 0);
    EXPECT_TRUE(window.m_copies.empty());
}

TEST_F(KanvoTest, AWindowCopyIsClippedToThePictureAndCarriesItsColours) {
    KANVO k;
    KanvoInit(&k);
    KanvoSize(&k, 40, 30, 0, nullptr);
    CRecordingPresenter window;
    KanvoBltToDC(&k, &window, 5, 6);
    // From (30, 25) a 40 by 30 picture has 10 columns and 5 rows left. In the next call the source
    // starts at (-3, -2), so the target moves to (13, 12) and the size shrinks to 5 by 6. The last
    // call leaves nothing and must not reach the presenter.
    KanvoBltRect(&window, 10, 10, 100, 100, &k, 30, 25); // past the picture
    KanvoBltRect(&window, 10, 10, 8, 8, &k, -3, -2);     // before it
    KanvoBltRect(&window, 0, 0, 8, 8, &k, 40, 0);        // wholly outside
    ASSERT_EQ(window.m_copies.size(), 3u);
    const Copied& whole = window.m_copies[0];
    EXPECT_EQ(std::vector<int>({whole.x, whole.y, whole.w, whole.h, whole.sx, whole.sy}),
              std::vector<int>({5, 6, 40, 30, 0, 0}));
    const Copied& past = window.m_copies[1];
    EXPECT_EQ(std::vector<int>({past.x, past.y, past.w, past.h, past.sx, past.sy}),
              std::vector<int>({10, 10, 10, 5, 30, 25}));
    const Copied& before = window.m_copies[2];
    EXPECT_EQ(std::vector<int>({before.x, before.y, before.w, before.h, before.sx, before.sy}),
              std::vector<int>({13, 12, 5, 6, 0, 0}));
    EXPECT_EQ(window.m_colors, k.colors);
}

TEST_F(KanvoTest, RgbConversionLooksUpEveryPixelTopRowFirst) {
    KANVO k;
    KanvoInit(&k);
    KanvoSize(&k, 3, 2, 0, nullptr);
    k.colors[4 * 7] = 0x11;     // blue
    k.colors[4 * 7 + 1] = 0x22; // green
    k.colors[4 * 7 + 2] = 0x33; // red
    Put(k, 2, 0, 7);
    KanvoSurfaceDesc d;
    KanvoGetSurface(&d, &k);
    std::uint32_t out[2][4] = {};
    // The rectangle starts at column 1, so picture pixel (2, 0) lands in out[0][1]. The output row
    // is 4 wide for 2 converted columns, which leaves the rest at 0, and the top byte of a
    // converted pixel is 0xFF.
    KanvoConvertToRgb32(d, 1, 0, 2, 2, k.colors, &out[0][0], 4);
    EXPECT_EQ(out[0][1], 0xFF332211u);
    EXPECT_EQ(out[0][0], 0xFF000000u);
    EXPECT_EQ(out[0][2], 0u) << "outside the rectangle";
}

TEST_F(KanvoTest, TextWritesOnlyItsGlyphPixelsInsideTheClip) {
    CFakeTextRenderer fake({"#.#", //
                            ".#.", //
                            "##."});
    CScopedTextRenderer use(&fake);
    KANVO k;
    KanvoInit(&k);
    KanvoSize(&k, 6, 5, 0, nullptr);
    KanvoFill(&k, 9);
    KanvoSurfaceDesc d;
    ASSERT_EQ(KanvoGetSurface(&d, &k), 1);
    TextDraw2(&d, KanvoFont{10, 600}, 0, 0, CString("ab"), 4);
    EXPECT_EQ(At(k, 0, 0), 4) << "the top glyph row lands on row 0";
    EXPECT_EQ(At(k, 1, 0), 9) << "no background";
    EXPECT_EQ(At(k, 2, 0), 4);
    EXPECT_EQ(At(k, 1, 1), 4);
    EXPECT_EQ(At(k, 1, 2), 4);
    EXPECT_EQ(At(k, 2, 2), 9);
    ASSERT_EQ(fake.m_fonts.size(), 1u);
    EXPECT_EQ(fake.m_fonts[0].height, 10);
    EXPECT_EQ(fake.m_texts[0], CString("ab"));

    // Partly outside: up-left corner and a narrowed clip on the right.
    KanvoFill(&k, 9);
    // The clip's right edge is exclusive, so column 5 of this 6-wide picture is off limits.
    d.clip = {0, 0, 5, 5};
    TextDraw2(&d, KanvoFont{}, -1, -1, CString("x"), 1); // shows mask rows/cols 1..2
    TextDraw2(&d, KanvoFont{}, 4, 3, CString("x"), 2);   // only mask column 0 fits
    std::vector<std::string> seen;
    for (int y = 0; y < 5; ++y) {
        std::string row;
        // One digit per pixel works because the values here stay below 10.
        for (int x = 0; x < 6; ++x)
            row += static_cast<char>('0' + At(k, x, y));
        seen.push_back(row);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"199999", "199999", "999999", "999929", "999999"}));

    // Wholly outside: not even rasterised.
    const int renders = fake.m_renders;
    // At x = 5 the text begins on the exclusive right edge; at x = -3 its three columns end at -1.
    TextDraw2(&d, KanvoFont{}, 5, 0, CString("x"), 1);
    TextDraw2(&d, KanvoFont{}, -3, 0, CString("x"), 1);
    EXPECT_EQ(fake.m_renders, renders);
}

TEST_F(KanvoTest, TheClipboardGetsAPackedBottomUpPicture) {
    KANVO k;
    KanvoInit(&k);
    KanvoSize(&k, 640, 480, 0, nullptr);
    k.colors[4 * 3] = 0x10;
    k.colors[4 * 3 + 1] = 0x20;
    k.colors[4 * 3 + 2] = 0x30;
    k.colors[4 * 3 + 3] = 0x99; // the reserved byte goes out as 0
    Put(k, 0, 0, 3);            // top-left
    Put(k, 639, 479, 5);        // bottom-right
    CRecordingClipboard clipboard;
    CScopedClipboardSink use(&clipboard);
    ASSERT_EQ(KanvoCopyToClipboard(&k), 1);
    const auto& dib = clipboard.m_dib;
    // The 40-byte header and 256 colours of four bytes make 1064, followed by 640 * 480 = 307200
    // pixels. Colour entry 3 therefore starts at byte 40 + 12.
    ASSERT_EQ(dib.size(), 1064u + 307200u);
    EXPECT_EQ(U32(dib, 0), 40u);
    EXPECT_EQ(U32(dib, 4), 640u);
    EXPECT_EQ(U32(dib, 8), 480u);
    EXPECT_EQ(dib[12] | (dib[13] << 8), 1);
    EXPECT_EQ(dib[14] | (dib[15] << 8), 8);
    for (std::size_t at = 16; at < 40; ++at)
        EXPECT_EQ(dib[at], 0) << at;
    EXPECT_EQ(std::vector<int>({dib[40 + 12], dib[41 + 12], dib[42 + 12], dib[43 + 12]}),
              std::vector<int>({0x10, 0x20, 0x30, 0}));
    // Rows are stored from the bottom, so top-left pixel (0, 0) begins the last row, 479 * 640
    // bytes into the pixels.
    EXPECT_EQ(dib[1064 + 479 * 640], 3) << "the top row goes last";
    EXPECT_EQ(dib[1064 + 639], 5) << "the bottom row goes first";

    // Odd widths are padded; a refusing clipboard gives 0; none gives 0.
    KanvoSize(&k, 3, 2, 0, nullptr);
    clipboard.m_accept = false;
    EXPECT_EQ(KanvoCopyToClipboard(&k), 0);
    // A width of 3 takes 4 bytes a row, and the bytes are handed over before the refusal is known.
    EXPECT_EQ(clipboard.m_dib.size(), 1064u + 2 * 4);
    CScopedClipboardSink none(nullptr);
    EXPECT_EQ(KanvoCopyToClipboard(&k), 0);
}

} // namespace
