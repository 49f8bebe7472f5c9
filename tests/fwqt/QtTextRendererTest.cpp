/*
 * Checks that Big5 text becomes one-byte-per-pixel masks of the right size and that drawing such
 * text changes only the glyph pixels of a picture. The first group of tests calls Measure and
 * Render directly, also from a second thread. The QtTextDrawTest fixture passes its renderer to a
 * scope object, draws with TextDraw2, and uses a mask rendered separately to predict which pixels
 * change.
 */
#include "fw/qt/QtTextRenderer.h"
#include "QtTestApplication.h"
#include "gfx/Kanvo.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QStringList>

#include <set>
#include <thread>

namespace {

// Big5 bytes: both characters end in a '\' trail byte, which a byte-wise
// decoder would take for a backslash.
const CString Gong("\xA5\x5C");           // 功
const CString GongXu("\xA5\x5C\xB3\x5C"); // 功許
// The literal is split because a hex escape takes every hex digit that follows: written in one
// piece, \x5C would swallow the letters A, B and C.
const CString Sample("\xA5\x5C\xB3\x5C"
                     "ABC"); // 功許ABC

// Right and bottom are exclusive. The start values are inverted so that the first covered pixel
// replaces them all: a lone pixel at (4, 2) gives 4, 2, 5, 3. An empty mask keeps a negative
// height and fails the height check.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int count = 0;
};

Box CoveredBox(const KanvoTextMask& m) {
    Box b;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.At(x, y)) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
                ++b.count;
            }
    return b;
}

TEST(QtTextRendererTest, UsesTheTraditionalChineseFace) {
    if (!QFontDatabase::families().contains(CQtTextRenderer::PreferredFamily))
        GTEST_SKIP() << "the Traditional Chinese face is not installed";
    CQtTextRenderer renderer;
    renderer.Measure({12, 400}, Gong);
    EXPECT_EQ(renderer.Family(), QString(CQtTextRenderer::PreferredFamily));
}

TEST(QtTextRendererTest, MasksAreCrispAndFillTheCellHeightAskedFor) {
    const KanvoFont fonts[] = {{10, 600}, {12, 400}, {12, 600}, {16, 400}, {24, 700}};
    CQtTextRenderer renderer;
    for (const KanvoFont& font : fonts) {
        SCOPED_TRACE(testing::Message() << "height " << font.height << " weight " << font.weight);
        const KanvoTextExtent extent = renderer.Measure(font, Sample);
        const KanvoTextMask mask = renderer.Render(font, Sample);
        EXPECT_EQ(extent.cy, font.height);
        EXPECT_EQ(mask.width, extent.cx);
        EXPECT_EQ(mask.height, font.height);
        ASSERT_EQ(mask.bits.size(), static_cast<std::size_t>(mask.width) * mask.height);
        // A smoothed glyph edge would add values between the extremes, and a blank mask would lack
        // the 1; both make the sets differ.
        const std::set<std::uint8_t> values(mask.bits.begin(), mask.bits.end());
        EXPECT_EQ(values, (std::set<std::uint8_t>{0, 1})) << "only covered and not covered";
        // The glyphs stand in the cell: not a stray dot, not cut off.
        const Box box = CoveredBox(mask);
        // At height 12 this asks for more than 36 covered pixels, spanning at least 6 rows.
        EXPECT_GT(box.count, 3 * font.height);
        EXPECT_GE(box.bottom - box.top, font.height / 2);
        EXPECT_LE(box.bottom, font.height);
        // Two full-width characters and three Latin letters.
        EXPECT_GT(extent.cx, 2 * font.height);
    }
}

TEST(QtTextRendererTest, LongerTextIsWiderAndDoubleByteCharactersDecodeWhole) {
    CQtTextRenderer renderer;
    const KanvoFont font{12, 600};
    const int one = renderer.Measure(font, Gong).cx;
    const int two = renderer.Measure(font, GongXu).cx;
    const int sample = renderer.Measure(font, Sample).cx;
    const int longer = renderer.Measure(font, Sample + CString("DEF")).cx;
    EXPECT_GT(one, 0);
    // A character read as its two bytes would give two narrow glyphs.
    EXPECT_EQ(two, 2 * one);
    EXPECT_GT(sample, two);
    EXPECT_GT(longer, sample);
    EXPECT_GT(renderer.Measure(font, CString("A")).cx, 0);
    EXPECT_LT(renderer.Measure(font, CString("A")).cx, one) << "Latin letters are half width";
    // Two different characters must give different masks; if both fell back to the same
    // missing-glyph shape, the width checks above could still pass.
    EXPECT_NE(renderer.Render(font, Gong).bits, renderer.Render(font, CString("\xB3\x5C")).bits);
}

TEST(QtTextRendererTest, TheRenderThreadGetsTheSameMaskAsTheUiThread) {
    CQtTextRenderer renderer;
    const KanvoFont font{10, 600};
    const KanvoTextMask here = renderer.Render(font, Sample);
    KanvoTextMask there;
    KanvoTextExtent extent;
    // The UI thread waits in join, so the two threads use the renderer one after the other, and
    // the results are read only once the thread has finished.
    std::thread render([&] {
        extent = renderer.Measure({14, 400}, Sample); // a face not made yet
        there = renderer.Render(font, Sample);
    });
    render.join();
    EXPECT_EQ(extent.cy, 14);
    EXPECT_EQ(there.width, here.width);
    EXPECT_EQ(there.bits, here.bits);
}

TEST(QtTextRendererTest, EmptyTextHasNoWidthAndNoMask) {
    CQtTextRenderer renderer;
    EXPECT_EQ(renderer.Measure({12, 400}, CString()).cx, 0);
    const KanvoTextMask mask = renderer.Render({12, 400}, CString());
    EXPECT_EQ(mask.width, 0);
    EXPECT_TRUE(mask.bits.empty());
}

class QtTextDrawTest : public ::testing::Test {
protected:
    QtTextDrawTest() : m_scoped(&m_renderer) {
        FillDistinctColors(m_kanvo);
        KanvoInit(&m_kanvo);
        KanvoSize(&m_kanvo, 90, 30, 4095, nullptr);
        KanvoFill(&m_kanvo, 7);
    }
    ~QtTextDrawTest() override { KanvoEnd(&m_kanvo); }

    // Declared before m_scoped, which takes its address: members are destroyed in reverse order,
    // so the renderer outlives the scope object.
    CQtTextRenderer m_renderer;
    CScopedTextRenderer m_scoped;
    KANVO m_kanvo;
};

TEST_F(QtTextDrawTest, WritesOnlyTheGlyphPixelsInTheOneColour) {
    const KanvoFont font{12, 600};
    const KanvoTextMask mask = m_renderer.Render(font, Sample);
    // Makes sure the text fits across the picture from column 3, so that no covered pixel is lost
    // at the right edge.
    ASSERT_LT(mask.width + 3, m_kanvo.width);
    KanvoSurfaceDesc d;
    ASSERT_EQ(KanvoGetSurface(&d, &m_kanvo), 1);
    TextDraw2(&d, font, 3, 5, Sample, 200);
    // The surface is given back before the checks, because IndexAt gets and unlocks the surface
    // itself for each pixel.
    KanvoUnlock(&m_kanvo);
    int written = 0;
    for (int y = 0; y < m_kanvo.height; ++y)
        for (int x = 0; x < m_kanvo.width; ++x) {
            const bool inText = x >= 3 && x < 3 + mask.width && y >= 5 && y < 5 + mask.height;
            const bool covered = inText && mask.At(x - 3, y - 5);
            const int v = IndexAt(m_kanvo, x, y);
            ASSERT_EQ(v, covered ? 200 : 7) << "at " << x << "," << y;
            written += v == 200;
        }
    // The loop would also pass if the mask were blank and nothing drawn; this rules that out.
    EXPECT_GT(written, 30);
}

TEST_F(QtTextDrawTest, TextPartlyOutsideThePictureWritesOnlyInside) {
    const KanvoFont font{16, 400};
    const KanvoTextMask mask = m_renderer.Render(font, Sample);
    // Pushes about half the text off the left edge and half off the bottom: with height 16, y is
    // 30 - 8 = 22, so only mask rows 0 to 7 land inside. That is why the count below tests just
    // those two edges.
    const int x = -mask.width / 2, y = m_kanvo.height - mask.height / 2;
    KanvoSurfaceDesc d;
    ASSERT_EQ(KanvoGetSurface(&d, &m_kanvo), 1);
    TextDraw2(&d, font, x, y, Sample, 200);
    KanvoUnlock(&m_kanvo);
    int expected = 0, written = 0;
    for (int i = 0; i < mask.height; ++i)
        for (int j = 0; j < mask.width; ++j)
            if (mask.At(j, i) && x + j >= 0 && y + i < m_kanvo.height)
                ++expected;
    for (int py = 0; py < m_kanvo.height; ++py)
        for (int px = 0; px < m_kanvo.width; ++px) {
            const int v = IndexAt(m_kanvo, px, py);
            EXPECT_TRUE(v == 7 || v == 200);
            written += v == 200;
        }
    // Without this, two zero counts would agree and prove nothing.
    EXPECT_GT(expected, 0);
    EXPECT_EQ(written, expected);
}

} // namespace
