// The thirty row blitters, made from one walker per kind of row (unscaled,
// magnified or shrunk, sparse) and one pixel operation each.
#include "gfx/BlitTable.h"
#include "gfx/DarArchive.h"

#include <cstring>

namespace {

enum Op { kCopy = 0, kBlend = 1, kRemap = 2, kStipple = 3, kShade = 4 };
enum Scale { kUnscaled = 0, kScaled = 1, kSparse = 2 };

// --- sine table ------------------------------------------------------------

constexpr double kPi = 3.14159265358979323846;

constexpr double TaylorSin(double x) {
    double term = x;
    double sum = x;
    for (int n = 1; n < 40; ++n) {
        term *= -x * x / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sum;
}

constexpr std::array<std::int8_t, 256> MakeSine() {
    std::array<std::int8_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
        int k = i <= 128 ? i : i - 256; // keep the series near 0
        double v = 128.0 * TaylorSin(2.0 * kPi * k / 256.0);
        auto s = static_cast<int>(v); // toward zero
        if (s > 127)
            s = 127;
        if (s < -127)
            s = -127;
        t[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(s);
    }
    return t;
}

constexpr std::array<std::int8_t, 256> kSine = MakeSine();
static_assert(kSine[64] == 127 && kSine[192] == -127 && kSine[0] == 0 && kSine[128] == 0);

// --- pixel operations -----------------------------------------------------

struct RowContext {
    const std::uint8_t* table;
    std::int32_t dstX;    // absolute column of destination column 0
    std::uint8_t stipple; // this row's mask byte
};

template <int O> inline void Put(std::uint8_t* d, std::uint8_t s, const RowContext& c, int column) {
    if constexpr (O == kCopy) {
        *d = s;
    } else if constexpr (O == kBlend) {
        *d = c.table[(static_cast<unsigned>(s) << 8) | *d];
    } else if constexpr (O == kRemap) {
        *d = c.table[s];
    } else if constexpr (O == kShade) {
        (void)s;
        *d = c.table[*d];
    } else {
        unsigned x = static_cast<unsigned>(c.dstX + column);
        if ((c.stipple >> (7 - (x & 7))) & 1)
            *d = s;
    }
}

// Copies a run of n pixels. Sprite runs are mostly short, where a library
// call costs more than the copy: those move in fixed-size pieces that may
// overlap but never leave [dst, dst + n), so no transparent pixel next to the
// run is touched. Only long runs go to memcpy, and only in rows wider than
// 256 (Wide: screen layers): a row walk with no call in it keeps its
// pointers in registers.
template <bool Wide> inline void CopyRun(std::uint8_t* dst, const std::uint8_t* src, int n) {
    if (n >= 16) {
        if (Wide && n > 256) {
            std::memcpy(dst, src, static_cast<std::size_t>(n));
        } else if (n > 64) {
            int i = 0;
            for (; i + 64 < n; i += 64)
                std::memcpy(dst + i, src + i, 64);
            std::memcpy(dst + n - 64, src + n - 64, 64);
        } else if (n > 32) {
            std::memcpy(dst, src, 32);
            std::memcpy(dst + n - 32, src + n - 32, 32);
        } else {
            std::memcpy(dst, src, 16);
            std::memcpy(dst + n - 16, src + n - 16, 16);
        }
    } else if (n >= 4) {
        if (n >= 8) {
            std::memcpy(dst, src, 8);
            std::memcpy(dst + n - 8, src + n - 8, 8);
        } else {
            std::memcpy(dst, src, 4);
            std::memcpy(dst + n - 4, src + n - 4, 4);
        }
    } else if (n > 0) {
        dst[0] = src[0];
        dst[n / 2] = src[n / 2];
        dst[n - 1] = src[n - 1];
    }
}

// A whole row, nothing cut: the common case of a sprite standing inside the
// picture, walked without any clipping sums. The row's runs add up to exactly
// `width` (the store checks every row of an archive when it is loaded, and
// builds its own rows with the same encoder), so the walk stops on the run
// that reaches the end and never reads a header past the row. Most sprite
// rows end in transparent pixels, a last run of 0 pixels: its skip alone
// ends the row, and it costs one header and no copy.
template <bool Wide> inline void CopyWholeRow(const std::uint8_t* src, std::uint8_t* dst, int width) {
    std::uint8_t* const end = dst + width;
    for (;;) {
        const std::uint32_t h = DarReadU32(src);
        dst += DarRunSkip(h);
        if (dst >= end)
            return;
        const int count = DarRunCount(h);
        CopyRun<Wide>(dst, src + 4, count);
        dst += count;
        if (dst >= end)
            return;
        src += DarRunBytes(count);
    }
}

// Source columns [cut, cut + width) of a row onto dst: a sprite standing
// across the left or right edge of the picture. Runs before the cut are
// passed over by their headers alone; the walk ends with the run that reaches
// the last column wanted, which lies inside the row (cut + width never
// passes the row's width, and the rows are checked as above).
template <bool Wide> inline void CopyCutRow(const std::uint8_t* src, std::uint8_t* dst, int cut, int width) {
    const int end = cut + width;
    int pos = 0;
    for (;;) {
        const std::uint32_t h = DarReadU32(src);
        const int count = DarRunCount(h);
        pos += DarRunSkip(h);
        if (pos >= end)
            return;
        const int runEnd = pos + count;
        if (runEnd > cut) {
            const int s0 = pos > cut ? pos : cut;
            const int s1 = runEnd < end ? runEnd : end;
            CopyRun<Wide>(dst + (s0 - cut), src + 4 + (s0 - pos), s1 - s0);
            if (runEnd >= end)
                return;
        }
        pos = runEnd;
        src += DarRunBytes(count);
    }
}

// n source pixels from src onto destination columns from `column` on
// (mirrored: from `column` leftward).
template <int O, bool Mirror>
inline void PutSpan(std::uint8_t* row, const std::uint8_t* src, int n, int column, const RowContext& c) {
    if constexpr (!Mirror) {
        if constexpr (O == kCopy) {
            CopyRun<true>(row + column, src, n);
        } else {
            for (int i = 0; i < n; ++i)
                Put<O>(row + column + i, src[i], c, column + i);
        }
    } else {
        for (int i = 0; i < n; ++i)
            Put<O>(row + column - i, src[i], c, column - i);
    }
}

// --- walkers -----------------------------------------------------------------

// Source columns [cut, cut + W) of one row. The runs of a row always add up
// to its width (the store checks every archive row), and cut + W never
// passes the width, so the walk stays inside the row.
template <int O, bool Mirror>
inline void RowUnscaled(const KanvoBlitRecord& b, const std::uint8_t* src, std::uint8_t* dst,
                        const RowContext& c) {
    const int cut = Mirror ? b.rightCut : b.leftCut;
    const int end = cut + b.width;
    int pos = 0;
    while (pos < end) {
        std::uint32_t h = DarReadU32(src);
        int count = DarRunCount(h);
        pos += DarRunSkip(h);
        int runEnd = pos + count;
        if (runEnd > cut && pos < end) {
            int s0 = pos > cut ? pos : cut;
            int s1 = runEnd < end ? runEnd : end;
            int offset = s0 - cut;
            PutSpan<O, Mirror>(dst, src + 4 + (s0 - pos), s1 - s0, Mirror ? b.width - 1 - offset : offset, c);
        }
        pos = runEnd;
        src += DarRunBytes(count);
    }
}

inline std::int64_t Floor256(std::int64_t v) {
    return v >> 8;
} // arithmetic: floor

// Positions are kept in 1/256 destination columns from the first drawn
// column; source column i of the row lies at i * xScale - cut * 256.
template <int O, bool Mirror, bool Sparse>
inline void RowScaled(const KanvoBlitRecord& b, const std::uint8_t* src, std::uint8_t* dst,
                      const RowContext& c) {
    const int W = b.width;
    const std::int64_t xs = b.xScale;
    const std::int64_t limit = static_cast<std::int64_t>(W) * 256;
    const std::int64_t origin = -static_cast<std::int64_t>(Mirror ? b.rightCut : b.leftCut) * 256;
    auto put = [&](std::uint8_t s, std::int64_t col) {
        int column = static_cast<int>(col);
        if constexpr (Mirror)
            column = W - 1 - column;
        Put<O>(dst + column, s, c, column);
    };
    std::int64_t pos = 0; // source column
    for (;;) {
        std::uint32_t h = DarReadU32(src);
        const int count = DarRunCount(h);
        pos += DarRunSkip(h);
        const std::int64_t start = origin + pos * xs;
        if (start >= limit)
            return;
        const std::uint8_t* px = src + 4;
        if (xs > 256) {
            for (int i = 0; i < count; ++i) {
                std::int64_t p = start + i * xs;
                if (p >= limit)
                    return;
                std::int64_t c0 = Floor256(p);
                std::int64_t c1 = Floor256(p + xs);
                if (c1 <= 0)
                    continue; // wholly left of the first column
                if (c0 < 0)
                    c0 = 0;
                if (c1 > W)
                    c1 = W;
                if constexpr (Sparse) {
                    put(px[i], c0);
                } else {
                    for (std::int64_t col = c0; col < c1; ++col)
                        put(px[i], col);
                }
            }
        } else if (count > 0) {
            // Shrinking: the run's first visible pixel on its own column,
            // then each further column takes the first pixel at or past its
            // left edge, until the run runs out.
            int i = 0;
            while (i < count && start + (i + 1) * xs <= 0)
                ++i;
            if (i < count) {
                std::int64_t p = start + i * xs;
                std::int64_t col = p < 0 ? 0 : Floor256(p);
                for (;;) {
                    if (col >= W)
                        return;
                    put(px[i], col);
                    ++col;
                    std::int64_t need = col * 256 - start; // first i with i * xs >= need
                    std::int64_t j = need <= 0 ? 0 : (need + xs - 1) / xs;
                    if (j >= count)
                        break;
                    i = static_cast<int>(j);
                }
            }
        }
        pos += count;
        src += DarRunBytes(count);
        if (pos >= b.sourceWidth || pos * xs + origin >= limit)
            return;
    }
}

template <int O, bool Mirror, int S> void Blit(KanvoBlitRecord* b) {
    if constexpr (S != kUnscaled) {
        if (b->xScale == 256) {
            Blit<O, Mirror, kUnscaled>(b);
            return;
        }
    }
    if constexpr (O == kCopy && !Mirror && S == kUnscaled) {
        // The plain transparent copy, which nearly every sprite uses. The
        // record is read into locals first: the pixel stores may alias it
        // as far as the compiler knows, and would make it reload every field
        // on every row.
        const std::uint8_t* src = b->src;
        std::uint8_t* dst = b->dst;
        const std::intptr_t srcStride = b->srcStride;
        const std::intptr_t dstStep = b->dstStep;
        const int rows = b->rows;
        const int width = b->width;
        const int cut = b->leftCut;
        const bool whole = cut == 0 && b->rightCut == 0;
        if (width <= 256 && whole) {
            for (int r = 0; r < rows; ++r, src += srcStride, dst += dstStep)
                CopyWholeRow<false>(src, dst, width);
        } else if (whole) {
            for (int r = 0; r < rows; ++r, src += srcStride, dst += dstStep)
                CopyWholeRow<true>(src, dst, width);
        } else if (width <= 256) {
            for (int r = 0; r < rows; ++r, src += srcStride, dst += dstStep)
                CopyCutRow<false>(src, dst, cut, width);
        } else {
            for (int r = 0; r < rows; ++r, src += srcStride, dst += dstStep)
                CopyCutRow<true>(src, dst, cut, width);
        }
        b->src = src;
        b->dst = dst;
        b->mask = KanvoRotateRight(b->mask, 8u * (static_cast<unsigned>(rows) & 3u));
        return;
    }
    RowContext c{b->table, b->dstX, 0};
    for (int r = 0; r < b->rows; ++r) {
        c.stipple = static_cast<std::uint8_t>(b->mask);
        if (O != kStipple || c.stipple != 0) {
            if constexpr (S == kUnscaled)
                RowUnscaled<O, Mirror>(*b, b->src, b->dst, c);
            else
                RowScaled<O, Mirror, S == kSparse>(*b, b->src, b->dst, c);
        }
        b->src += b->srcStride;
        b->dst += b->dstStep;
        b->mask = KanvoRotateRight(b->mask, 8);
    }
}

template <int O, bool Mirror> constexpr KanvoRowBlitter Pick(int scale) {
    return scale == kUnscaled ? &Blit<O, Mirror, kUnscaled>
                              : (scale == kScaled ? &Blit<O, Mirror, kScaled> : &Blit<O, Mirror, kSparse>);
}

template <bool Mirror> constexpr KanvoRowBlitter PickOp(int op, int scale) {
    switch (op) {
    case kBlend:
        return Pick<kBlend, Mirror>(scale);
    case kRemap:
        return Pick<kRemap, Mirror>(scale);
    case kStipple:
        return Pick<kStipple, Mirror>(scale);
    case kShade:
        return Pick<kShade, Mirror>(scale);
    default:
        return Pick<kCopy, Mirror>(scale);
    }
}

constexpr std::array<KanvoRowBlitter, 64> MakeTable() {
    std::array<KanvoRowBlitter, 64> t{};
    for (int e = 0; e < 64; ++e) {
        bool mirror = e & 1;
        int scale = (e & 2) ? ((e & 0x20) ? kSparse : kScaled) : kUnscaled;
        int op = (e >> 2) & 7;
        t[static_cast<std::size_t>(e)] = mirror ? PickOp<true>(op, scale) : PickOp<false>(op, scale);
    }
    return t;
}

constexpr std::array<KanvoRowBlitter, 64> kBlitters = MakeTable();

} // namespace

const std::array<KanvoRowBlitter, 64>& KanvoBlitters() {
    return kBlitters;
}

void KanvoBlitCopy(KanvoBlitRecord* b) {
    Blit<kCopy, false, kUnscaled>(b);
}

const std::array<std::int8_t, 256>& KanvoSineTable() {
    return kSine;
}
