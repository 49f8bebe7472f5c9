#pragma once
// A request to draw one pattern: which pattern, where its hot spot goes, and
// how (mirrored, flipped, scaled, blended, remapped, stippled, shaded, waved).
// Every sprite carries one. Flags 0 is a plain transparent copy.
#include "gfx/KanvoSurfaceDesc.h"

#include <cstdint>

// Flag bits.
constexpr std::int32_t KDR_MIRROR = 0x01;     // source column 0 lands at the right edge
constexpr std::int32_t KDR_XSCALE = 0x02;     // horizontal scale by xScale
constexpr std::int32_t KDR_OP_MASK = 0x1C;    // pixel operation, (flags >> 2) & 7
constexpr std::int32_t KDR_OP_COPY = 0x00;    // d = s
constexpr std::int32_t KDR_OP_BLEND = 0x04;   // d = table[s * 256 + d]
constexpr std::int32_t KDR_OP_REMAP = 0x08;   // d = table[s]
constexpr std::int32_t KDR_OP_STIPPLE = 0x0C; // d = s where the stipple mask has a bit
constexpr std::int32_t KDR_OP_SHADE = 0x10;   // d = table[d]
constexpr std::int32_t KDR_SPARSE = 0x20;     // magnify by writing only the first column of a span
constexpr std::int32_t KDR_FLIP = 0x80;       // the top source row lands at the bottom
constexpr std::int32_t KDR_YSCALE = 0x100;    // vertical scale by yScale
constexpr std::int32_t KDR_WAVE = 0x200;      // horizontal wave
constexpr std::int32_t KDR_DISPLACE = 0x400;  // vertical displacement
// KDR_WAVE | KDR_DISPLACE with KDR_YSCALE and yScale > 256: sparse vertical
// magnification; without KDR_YSCALE nothing is drawn.

struct KanvoDrawRecord {
    std::int32_t flags = 0;
    std::int32_t pattern = 0;
    std::int32_t x = 0; // where the hot spot goes
    std::int32_t y = 0;
    std::int32_t xScale = 256; // 8.8 fixed point, 256 = natural size; positive
    std::int32_t yScale = 256;
    std::int32_t wavePeriod = 0;         // wave: negative alternates the shift each row
    std::int32_t amplitude = 0;          // wave: low byte, signed; 0 switches it off
    std::int32_t phase = 0;              // added to every sine index (256 = one period)
    const std::uint8_t* table = nullptr; // blend 65536, remap 256 or shade 256 bytes
    std::int32_t stippleMask = -1;       // -1: no stipple
};

struct KANVO;

// Draws into a display structure (through its surface).
void PatDraw(KANVO* kanvo, const KanvoDrawRecord* record);
// Draws into any picture, clipped to desc's clip rectangle. An invalid or
// empty pattern draws nothing.
void PatDrawRaw(const KanvoSurfaceDesc* desc, const KanvoDrawRecord* record);
// The rectangle a record covers (widened by the wave's amplitude), clipped to
// clip. With out: stores it and returns 1 when it is not empty. Without:
// returns whether it meets clip. 0 for an invalid or empty pattern.
int PatDrawBounds(const KanvoRect* clip, const KanvoDrawRecord* record, KanvoRect* out);
