/*
 * Checks the caption's colour fade, the choice of title colour, the formatted texts of the
 * information bar and the life of its timed message. The fade is tested strip by strip at one
 * width and by strip size and total cover at others. Times are passed in as numbers, so no test
 * waits on a clock.
 */
#include "app/CaptionGradient.h"
#include "app/InfoBarTexts.h"

#include "sim/Game.h"

#include <gtest/gtest.h>

namespace {

TEST(CaptionGradientTest, FadesFromFiveSixthsToBlackInEvenStrips) {
    const CaptionRgb blue{0, 0, 128};
    const auto strips = CaptionGradient(640, blue);
    ASSERT_GE(strips.size(), 3u);
    // The solid part from five sixths on, then 8-pixel strips (533 / 64).
    EXPECT_EQ((CaptionStrip{533, 640, blue}), strips.front());
    EXPECT_EQ((CaptionStrip{0, 5, {0, 0, 0}}), strips.back());
    int right = 533;
    // Strips run from right to left, each starting where the one before ended. The last is left
    // out because it holds the 5 pixels that remain after 66 strips of 8.
    for (std::size_t i = 1; i + 1 < strips.size(); ++i) {
        EXPECT_EQ(right, strips[i].right);
        EXPECT_EQ(8, strips[i].right - strips[i].left);
        EXPECT_LE(strips[i].color.b, strips[i - 1].color.b);
        right = strips[i].left;
    }
    EXPECT_EQ(5, right);
    // 128 - 128 * d^2 / 533^2 in whole numbers, d the distance from 533.
    EXPECT_EQ((CaptionStrip{5, 13, {0, 0, 3}}), strips[strips.size() - 2]);
    // The distance goes to the strip's left edge: for 13 it is 520, 128 * 270400 / 284089 gives
    // 121, and 128 - 121 leaves 7.
    EXPECT_EQ((CaptionStrip{13, 21, {0, 0, 7}}), strips[strips.size() - 3]);
    EXPECT_EQ((CaptionStrip{525, 533, {0, 0, 128}}), strips[1]);
}

struct WidthCase {
    int width;
    int step;
};

class CaptionStepTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(CaptionStepTest, StripsAreASixtyFourthOfTheFadeButNeverThinnerThanAPixel) {
    const auto strips = CaptionGradient(GetParam().width, {255, 255, 255});
    ASSERT_GE(strips.size(), 2u);
    EXPECT_EQ(GetParam().step, strips[1].right - strips[1].left);
    // Together they cover the caption exactly once.
    int covered = 0;
    for (const auto& strip : strips)
        covered += strip.right - strip.left;
    EXPECT_EQ(GetParam().width, covered);
}

// Five sixths of the width divided by 64, rounded down: 383 gives 319 / 64 = 4, and 154 gives
// exactly 128 / 64 = 2. For 12 the division 10 / 64 gives 0, which is raised to 1.
INSTANTIATE_TEST_SUITE_P(Widths, CaptionStepTest,
                         ::testing::Values(WidthCase{640, 8}, WidthCase{383, 4}, WidthCase{154, 2},
                                           WidthCase{100, 1}, WidthCase{12, 1}),
                         [](const ::testing::TestParamInfo<WidthCase>& info) {
                             return "width" + std::to_string(info.param.width);
                         });

// Lightness runs from 0 for black to 240 for white. The two yellows pin the limit between 89 and
// 90.
TEST(CaptionGradientTest, DarkCaptionTextTurnsWhite) {
    EXPECT_EQ(0, CaptionLightness({0, 0, 0}));
    EXPECT_EQ(120, CaptionLightness({128, 128, 128}));
    EXPECT_EQ(240, CaptionLightness({255, 255, 255}));
    EXPECT_EQ((CaptionRgb{255, 255, 255}), ActiveTitleColor({0, 0, 128}));   // lightness 60
    EXPECT_EQ((CaptionRgb{192, 192, 0}), ActiveTitleColor({192, 192, 0}));   // 90 stays
    EXPECT_EQ((CaptionRgb{255, 255, 255}), ActiveTitleColor({190, 186, 0})); // 89 turns white
}

TEST(InfoBarTest, TheFirstDayOfAGameReadsAsTheBarShowsIt) {
    CGame game{GameContext{}};
    // The year shown is this count, not the 2026 of the game time. The weekday also has its own
    // field: 1 reads as Monday, although the date itself falls on a Thursday.
    game.m_years = 1;
    game.m_weekday = 1;
    game.m_gameTime = CTime(2026, 1, 1, 6, 5, 0);
    game.Figure(FIG_FUNDS) = 1234567;
    const InfoBarTexts texts = FormatInfoBar(game, CString("site"), CString("shop"), CString("hello"));
    EXPECT_EQ(CString::FromUtf8("第 1年  1月  1日（一）"), texts.date);
    EXPECT_EQ(CString("06:05"), texts.clock);
    EXPECT_EQ(CString("1,234,567"), texts.funds);
    EXPECT_EQ(CString("0"), texts.guests);
    EXPECT_EQ(CString("0"), texts.sales);
    EXPECT_EQ(CString("site"), texts.location);
    EXPECT_EQ(CString("shop"), texts.restaurant);
    EXPECT_EQ(CString("hello"), texts.message);
}

TEST(InfoBarTest, AMessageStaysUntilTheFirstUpdateAfterItsTimeAndGoesAtTheNext) {
    CInfoBarMessage message;
    // Set at 1000 for 2000, so the time is up at 3000. The update at 3000 still keeps the text,
    // the one at 3001 drops it after showing it, and 3050 finds it empty.
    message.Set(CString("note"), 2000, 1000);
    // Each update first writes the text, then lets an expired one go.
    struct Step {
        std::int64_t now;
        bool shownThisUpdate;
    };
    for (const Step step : {Step{1500, true}, Step{3000, true}, Step{3001, true}, Step{3050, false}}) {
        EXPECT_EQ(step.shownThisUpdate, !message.Text().IsEmpty()) << step.now;
        message.AfterUpdate(step.now);
    }
    // Even a duration of 0 leaves the text in place until an update has run.
    message.Set(CString("again"), 0, 5000);
    EXPECT_FALSE(message.Text().IsEmpty());
}

} // namespace
