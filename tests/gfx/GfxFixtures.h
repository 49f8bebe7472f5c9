#pragma once
// Helpers shared by the graphics tests: a clean pattern store and display
// list for every test, reports caught instead of boxes, and small patterns
// painted pixel by pixel.
#include "gfx/Kanvo.h"
#include "gfx/KanvoError.h"
#include "gfx/PatternStore.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// A colour table where index i is (i, 255 - i, i / 2); entry 255 has a
// nonzero blue, so a table built from it counts as built.
inline std::vector<std::uint8_t> RampColors() {
    std::vector<std::uint8_t> c(1024, 0);
    for (int i = 0; i < 256; ++i) {
        c[4 * i] = static_cast<std::uint8_t>(i / 2);       // blue
        c[4 * i + 1] = static_cast<std::uint8_t>(255 - i); // green
        c[4 * i + 2] = static_cast<std::uint8_t>(i);       // red
    }
    c[4 * 255] = 200;
    return c;
}

// Makes pattern index from rows of digits/letters ('0'-'9', 'a'-'f' give
// 0-15; '.' is the transparent colour, or 0 for an opaque pattern).
inline int MakePattern(int index, const std::vector<std::string>& rows, int transparent,
                       const std::vector<std::uint8_t>& colors = RampColors()) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows[0].size());
    KanvoSurfaceDesc d;
    const int at = PatAlloc2(&d, index, w, h, colors.data(), transparent < 0 ? 0 : transparent, transparent);
    if (at < 0)
        return at;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            int v = c == '.' ? (transparent < 0 ? 0 : transparent) : (c >= 'a' ? c - 'a' + 10 : c - '0');
            *d.Pixel(x, y) = static_cast<std::uint8_t>(v);
        }
    PatUnlock(&d, at);
    return at;
}

// Every test starts and ends with an empty store and no display structures,
// and sees the library's reports instead of boxes.
class GfxTest : public ::testing::Test {
protected:
    GfxTest()
        : m_sink([this](int code, const std::string& context) { m_reports.emplace_back(code, context); }) {
        PatFreeFrom(0);
    }
    ~GfxTest() override { PatFreeFrom(0); }

    std::vector<std::pair<int, std::string>> m_reports;

private:
    CScopedKanvoErrorSink m_sink;
};
