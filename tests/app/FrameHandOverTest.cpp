#include "app/FrameHandOver.h"

#include "gfx/Kanvo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An 8 x 4 picture whose pixel (x, y) has index x + 8 y, in a colour table
// where index i is (i, 255 - i, 2 i).
class FrameHandOverTest : public ::testing::Test {
protected:
    FrameHandOverTest() {
        KanvoInit(&m_picture);
        for (int i = 0; i < 256; ++i) {
            m_picture.colors[4 * i] = static_cast<std::uint8_t>(2 * i);
            m_picture.colors[4 * i + 1] = static_cast<std::uint8_t>(255 - i);
            m_picture.colors[4 * i + 2] = static_cast<std::uint8_t>(i);
        }
        KanvoSize(&m_picture, 8, 4, 4095, nullptr);
        KanvoSurfaceDesc d;
        KanvoGetSurface(&d, &m_picture);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                *d.Pixel(x, y) = static_cast<std::uint8_t>(x + 8 * y);
        KanvoUnlock(&m_picture);
    }
    ~FrameHandOverTest() override { KanvoEnd(&m_picture); }

    static std::uint32_t Rgb(int i) {
        return 0xFF000000u | (std::uint32_t(i) << 16) | (std::uint32_t(255 - i) << 8) |
               std::uint32_t((2 * i) & 0xFF);
    }

    KANVO m_picture;
};

TEST_F(FrameHandOverTest, TheWindowGetsTheNewestFrameInItsOwnColoursOnce) {
    CFrameHandOver frame(8, 4);
    std::vector<std::uint32_t> out(8 * 4, 0);
    std::uint64_t serial = frame.Serial();
    EXPECT_FALSE(frame.Convert(out.data(), 8, serial)); // nothing new yet

    KanvoBltToDC(&m_picture, &frame, 0, 0);
    ASSERT_TRUE(frame.Convert(out.data(), 8, serial));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(Rgb(x + 8 * y), out[static_cast<std::size_t>(y * 8 + x)]) << x << "," << y;
    EXPECT_FALSE(frame.Convert(out.data(), 8, serial)); // the same frame again: nothing to do
}

TEST_F(FrameHandOverTest, APictureHangingOverTheEdgeIsCut) {
    CFrameHandOver frame(8, 4);
    std::vector<std::uint32_t> out(8 * 4, 0);
    std::uint64_t serial = 0;
    frame.Fill(0, 0x000000);
    KanvoBltToDC(&m_picture, &frame, 5, 2);
    ASSERT_TRUE(frame.Convert(out.data(), 8, serial));
    EXPECT_EQ(Rgb(0), out[2 * 8 + 5]);     // the picture's top-left corner
    EXPECT_EQ(Rgb(2 + 8), out[3 * 8 + 7]); // as far as it fits
    EXPECT_EQ(Rgb(0), out[0]);             // the fill, in the picture's table
}

} // namespace
