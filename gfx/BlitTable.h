#pragma once
// The row blitters behind PatDrawRaw. PatDrawRaw works out the clipped
// rectangle and the first source row, fills a KanvoBlitRecord, and calls the
// blitter that the low six flag bits choose, once for every row (plain
// drawing) or once per destination row (the scaled, waved and displaced
// modes, which step the rows themselves).
//
// Each blitter reads a source row as runs, skips the cut-off pixels, and
// touches only the opaque pixels inside the W columns it was given. No
// blitter allocates.
#include <array>
#include <cstdint>

struct KanvoBlitRecord {
    std::int32_t dstX = 0; // absolute destination column of dst (the stipple pattern is fixed to the picture)
    std::int32_t top = 0;  // top row of the drawn picture
    std::int32_t pattern = 0; // for reference while debugging
    std::int32_t xScale = 256;
    std::int32_t yScale = 256;
    const std::uint8_t* table = nullptr;
    std::int32_t width = 0;       // W: destination columns to cover
    std::int32_t sourceWidth = 0; // pixels in a source row
    std::int32_t rows = 0;
    const std::uint8_t* src = nullptr; // first run header of the source row
    std::uint8_t* dst = nullptr;       // first destination column of the row
    std::intptr_t dstStep = 0;         // to the next destination row
    std::intptr_t srcStride = 0;       // to the next source row; 0 when the caller steps it
    std::int32_t leftCut = 0;          // destination columns cut at the left
    std::int32_t rightCut = 0;         // and at the right
    std::int32_t rowsCut = 0;
    std::uint32_t mask = 0xFFFFFFFFu; // working stipple mask: low byte for this row
};

using KanvoRowBlitter = void (*)(KanvoBlitRecord*);

// Entry flags & 0x3F: mirror (bit 0), scaled (bit 1), operation
// ((e >> 2) & 7: copy, blend, remap, stipple, shade, then copy), sparse
// (bit 5, only when scaled).
const std::array<KanvoRowBlitter, 64>& KanvoBlitters();
// Entry 0, the plain copy, for a caller that knows it wants it and would
// rather not go through the table.
void KanvoBlitCopy(KanvoBlitRecord* b);

// 256 signed entries, 128 sin(2 pi i / 256) truncated and kept to -127..127.
const std::array<std::int8_t, 256>& KanvoSineTable();

inline std::uint32_t KanvoRotateRight(std::uint32_t v, unsigned bits) {
    bits &= 31;
    return bits ? (v >> bits) | (v << (32 - bits)) : v;
}
inline std::uint32_t KanvoRotateLeft(std::uint32_t v, unsigned bits) {
    bits &= 31;
    return bits ? (v << bits) | (v >> (32 - bits)) : v;
}
