#pragma once
// How the graphics library reaches the pixels of an 8-bit picture, wherever
// they live: a display structure's pixel store, a pattern's run form locked
// for writing, or a pattern's raw copy. Rows may be stored bottom-up or
// top-down; every reader goes through the top-row offset and the signed pitch
// and never assumes one orientation.
#include <cstdint>

// A rectangle in pixels; right and bottom are exclusive.
struct KanvoRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

struct KanvoSurfaceDesc {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t* base = nullptr; // pixel base
    std::int32_t topOffset = 0;   // bytes from base to the first byte of the top row
    std::int32_t pitch = 0;       // signed bytes from a row to the row below it
    KanvoRect clip;               // drawing stays inside this

    // The first byte of picture row y (0 = top). No bounds check.
    std::uint8_t* Row(int y) const {
        return base + topOffset + static_cast<std::intptr_t>(y) * static_cast<std::intptr_t>(pitch);
    }
    std::uint8_t* Pixel(int x, int y) const { return Row(y) + x; }
};
