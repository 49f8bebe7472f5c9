#pragma once
// Small pictures for the graphics tests, drawn as text: each character is a
// colour index, so expected results read as the pictures they are. Archives
// are packed with the project's own writer and loaded from memory.
#include "gfx/KanvoError.h"
#include "gfx/PatternStore.h"
#include "tools/darpack/DarWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace gfxtest {

// Colour i is (i, 255 - i, i / 2), so tables can be told apart by any entry.
inline darpack::DarPalette TestPalette() {
    darpack::DarPalette p{};
    for (int i = 0; i < 256; ++i)
        darpack::SetPaletteColor(p, i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                 static_cast<std::uint8_t>(i / 2));
    return p;
}

// A picture from rows of characters, top row first.
inline darpack::DarPicture Pic(const std::vector<std::string>& rows, int transparent = '_', int hotX = 0,
                               int hotY = 0, int visible = -1) {
    darpack::DarPicture p;
    p.height = static_cast<int>(rows.size());
    p.width = p.height ? static_cast<int>(rows[0].size()) : 0;
    for (const std::string& r : rows)
        p.pixels.insert(p.pixels.end(), r.begin(), r.end());
    p.transparent = transparent;
    p.hotX = hotX;
    p.hotY = hotY;
    p.visibleRows = visible;
    return p;
}

inline std::vector<std::uint8_t> Pack(const std::vector<darpack::DarPicture>& pictures, int version = 1,
                                      int headerLength = 14) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    darpack::DarWriteOptions o;
    o.version = version;
    o.headerLength = headerLength;
    EXPECT_TRUE(darpack::EncodeDar(pictures, TestPalette(), o, &bytes, &error)) << error;
    return bytes;
}

inline int Load(int first, int maxCount, const std::vector<std::uint8_t>& bytes) {
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size() + 1]);
    if (!bytes.empty())
        std::memcpy(copy.get(), bytes.data(), bytes.size());
    return PatEntryDAR(first, maxCount, PatSlotKind::File, std::move(copy), bytes.size());
}

// An 8-bit picture to draw into, cleared to '.'. Rows bottom-up like the
// display's surfaces unless asked otherwise.
class Canvas {
public:
    Canvas(int width, int height, bool bottomUp = true, std::uint8_t background = '.')
        : m_rowBytes((width + 3) & ~3), m_pixels(static_cast<std::size_t>(m_rowBytes * height), background) {
        desc.width = width;
        desc.height = height;
        desc.base = m_pixels.data();
        desc.topOffset = bottomUp ? (height - 1) * m_rowBytes : 0;
        desc.pitch = bottomUp ? -m_rowBytes : m_rowBytes;
        desc.clip = {0, 0, width, height};
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int y = 0; y < desc.height; ++y)
            rows.emplace_back(reinterpret_cast<const char*>(desc.Row(y)),
                              static_cast<std::size_t>(desc.width));
        return rows;
    }
    void Fill(const std::vector<std::string>& rows) {
        for (int y = 0; y < desc.height; ++y)
            std::memcpy(desc.Row(y), rows[static_cast<std::size_t>(y)].data(),
                        static_cast<std::size_t>(desc.width));
    }

    KanvoSurfaceDesc desc;

private:
    int m_rowBytes;
    std::vector<std::uint8_t> m_pixels;
};

// Empties the store and captures every error report for the test's length.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { PatFreeFrom(0); }
    void TearDown() override { PatFreeFrom(0); }

    std::vector<std::pair<int, std::string>> errors;

private:
    CScopedKanvoErrorSink m_sink{
        [this](int code, const std::string& context) { errors.emplace_back(code, context); }};
};

} // namespace gfxtest
