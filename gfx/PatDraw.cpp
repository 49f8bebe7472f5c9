/*
 * Draws one stored pattern onto a surface as a draw record asks: copied, scaled, stippled, waved
 * or displaced. PatDraw obtains the surface and hands it to PatDrawRaw, which holds the store
 * lock, sends records without flags down a short path and gives the others to Measure for the
 * rectangle and the reduced flags. After clipping, one blit record is filled and a row blitter is
 * called for the whole block or row by row, depending on the mode. PatDrawBounds answers with the
 * same Measure which part of a clip rectangle a record covers, without drawing.
 */
#include "gfx/BlitTable.h"
#include "gfx/DrawRecord.h"
#include "gfx/Kanvo.h"
#include "gfx/PatternStore.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Truncating and flooring divisions spelled out: the sprite formulas mix both.
inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Division in C++ truncates toward zero, so a nonzero remainder with differing signs means the
    // quotient is one too high: -1 / 256 gives 0 and becomes -1.
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
inline std::int64_t FloorMod(std::int64_t a, std::int64_t b) {
    // With a positive b the result lies in 0 to b - 1, also for negative a: -1 and 256 give 255.
    return a - FloorDiv(a, b) * b;
}

// Far-off positions cannot meet any picture; keep the sums in range.
inline int ClampCoord(std::int64_t v) {
    // The limit is 2 to the 29th, so even the difference of two clamped edges at opposite ends
    // still fits an int.
    return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 29), 1 << 29));
}

// right and bottom are exclusive. flags holds the record's flags after Measure has dropped those
// without effect, so later mode choices must read it and not the record.
struct Geometry {
    std::int32_t flags;
    int left, top, right, bottom; // the covered rectangle before clipping
};

// The rectangle a record covers, after the flag clearing that depends on the
// scales. False when a scale the flags ask for is not positive.
bool Measure(const PatternRecord& p, const KanvoDrawRecord& r, Geometry* g) {
    std::int32_t f = r.flags;
    if ((f & KDR_XSCALE) && r.xScale == 256)
        f &= ~KDR_XSCALE;
    // The y scale clears the wave and displacement bits only for a record
    // that asks for vertical scaling; a wave on its own keeps waving.
    if (f & KDR_YSCALE) {
        if (r.yScale == 256)
            f &= ~(KDR_YSCALE | KDR_WAVE | KDR_DISPLACE);
        else if (r.yScale < 256)
            f &= ~(KDR_WAVE | KDR_DISPLACE);
    }
    // A scale is tested only while its flag is still set, so a record that doesn't scale may leave
    // any value there. Passing this test also keeps the later divisions by the y scale away from
    // zero.
    if (((f & KDR_XSCALE) && r.xScale <= 0) || ((f & KDR_YSCALE) && r.yScale <= 0))
        return false;
    std::int64_t left, width, top, height;
    if (f & KDR_XSCALE) {
        // The hot spot is scaled with truncation toward zero, the size by a shift that rounds
        // down. At scale 128 a hotX of -5 gives -2, where flooring would give -3, and a width of 5
        // gives 2. Changing either rounding moves sprites by a pixel.
        left = r.x - static_cast<std::int64_t>(p.hotX) * r.xScale / 256;
        width = (static_cast<std::int64_t>(p.width) * r.xScale) >> 8;
    } else {
        left = static_cast<std::int64_t>(r.x) - p.hotX;
        width = p.width;
    }
    if (f & KDR_YSCALE) {
        top = r.y - static_cast<std::int64_t>(p.hotY) * r.yScale / 256;
        height = (static_cast<std::int64_t>(p.visibleRows) * r.yScale) >> 8;
    } else {
        top = static_cast<std::int64_t>(r.y) - p.hotY;
        height = p.visibleRows;
    }
    g->flags = f;
    g->left = ClampCoord(left);
    g->top = ClampCoord(top);
    g->right = ClampCoord(left + width);
    g->bottom = ClampCoord(top + height);
    return true;
}

// The caller must hold the store lock. The result is null both for a missing pattern and for one
// without picture data.
const PatternRecord* Drawable(int index) {
    const PatternRecord* p = PatGetRecordLocked(index);
    return p && p->runs ? p : nullptr;
}

// Flags 0: the plain transparent copy of a sprite at its position, which is
// nearly every draw of a frame. The same geometry as the general path with
// every flag off, worked out without the mode machinery, and handed to the
// copy blitter in one call.
void DrawPlain(const PatternRecord& p, const KanvoSurfaceDesc& desc, const KanvoDrawRecord& r) {
    const std::int64_t left = static_cast<std::int64_t>(r.x) - p.hotX;
    const std::int64_t top = static_cast<std::int64_t>(r.y) - p.hotY;
    const int gl = ClampCoord(left);
    const int gr = ClampCoord(left + p.width);
    const int gt = ClampCoord(top);
    const int gb = ClampCoord(top + p.visibleRows);
    const int L = std::max(desc.clip.left, gl);
    const int R = std::min(desc.clip.right, gr);
    const int T = std::max(desc.clip.top, gt);
    const int B = std::min(desc.clip.bottom, gb);
    if (R <= L || B <= T)
        return;
    // Drawn from the bottom row up, as the rows are stored.
    const int cut = gb - B;
    // Storage begins with the rows that are not visible, then runs from the bottom of the picture
    // upward. With 40 stored and 32 visible rows and 12 cut off at the bottom, drawing starts at
    // stored row 8 + 12 = 20.
    const int start = p.storedRows - p.visibleRows + cut;
    KanvoBlitRecord b;
    b.dstX = L;
    b.top = gt;
    b.pattern = r.pattern;
    b.width = R - L;
    b.sourceWidth = p.width;
    b.rows = B - T;
    b.leftCut = L - gl;
    b.rightCut = gr - R;
    b.rowsCut = cut;
    b.src = p.runs + static_cast<std::intptr_t>(start) * p.stride;
    b.dst = desc.Row(B - 1) + L;
    // The destination walks up the surface while the source walks forward through storage.
    b.dstStep = -static_cast<std::intptr_t>(desc.pitch);
    b.srcStride = p.stride;
    KanvoBlitCopy(&b);
}

} // namespace

int PatDrawBounds(const KanvoRect* clip, const KanvoDrawRecord* record, KanvoRect* out) {
    CPatStoreLock guard;
    const PatternRecord* p = PatGetRecordLocked(record->pattern);
    if (!p)
        return 0;
    Geometry g;
    if (!Measure(*p, *record, &g))
        return 0;
    std::int64_t left = g.left;
    std::int64_t right = g.right;
    // The widening goes by the record's own flags and full amplitude, not by g.flags, so the box
    // can be wider than the drawing when the y scale has switched the wave off.
    if (record->flags & KDR_WAVE) {
        std::int64_t a = std::llabs(static_cast<long long>(record->amplitude));
        left -= a;
        right += a;
    }
    KanvoRect b;
    b.left = static_cast<std::int32_t>(std::max<std::int64_t>(clip->left, left));
    b.right = static_cast<std::int32_t>(std::min<std::int64_t>(clip->right, right));
    b.top = std::max(clip->top, g.top);
    b.bottom = std::min(clip->bottom, g.bottom);
    bool meets = b.right > b.left && b.bottom > b.top;
    // out is written only when the rectangles meet; otherwise the caller's value stays. A null out
    // just asks the question.
    if (out) {
        if (!meets)
            return 0;
        *out = b;
    }
    return meets ? 1 : 0;
}

void PatDrawRaw(const KanvoSurfaceDesc* desc, const KanvoDrawRecord* record) {
    // p and its runs belong to the store, so the lock is kept until the last row is drawn.
    CPatStoreLock guard;
    const PatternRecord* p = Drawable(record->pattern);
    if (!p || !desc || !desc->base)
        return;
    if (record->flags == 0) {
        DrawPlain(*p, *desc, *record);
        return;
    }
    Geometry g;
    if (!Measure(*p, *record, &g))
        return;
    std::int32_t f = g.flags;
    const KanvoRect& clip = desc->clip;
    const int L = std::max(clip.left, g.left);
    const int R = std::min(clip.right, g.right);
    const int T = std::max(clip.top, g.top);
    const int B = std::min(clip.bottom, g.bottom);
    if (R <= L || B <= T)
        return;
    const bool flip = f & KDR_FLIP;
    const int rows = B - T;
    // cut counts the rows clipped away on the side where drawing begins: the bottom normally, the
    // top when flipped. The source is always read forward, so these are the rows to skip.
    const int cut = flip ? T - g.top : g.bottom - B;
    const int firstRow = flip ? T : B - 1;
    const int dir = flip ? 1 : -1;
    const std::int64_t ys = record->yScale;
    const int hidden = p->storedRows - p->visibleRows;
    std::int64_t start = hidden + cut;
    std::int64_t remainder = 0;
    if (f & KDR_YSCALE) {
        // The clipped rows are turned into source rows, and the remainder keeps how far into the
        // first one drawing begins, in 256ths of a destination row. At scale 512 with cut 3, 768 /
        // 512 skips one source row and leaves 256: one of the two copies of the next row is
        // already gone.
        start = hidden + FloorDiv(static_cast<std::int64_t>(cut) * 256, ys);
        remainder = FloorMod(static_cast<std::int64_t>(cut) * 256, ys);
    }

    KanvoBlitRecord b;
    b.dstX = L;
    b.top = g.top;
    b.pattern = record->pattern;
    b.xScale = record->xScale;
    b.yScale = record->yScale;
    b.table = record->table;
    b.width = R - L;
    b.sourceWidth = p->width;
    b.rows = rows;
    b.leftCut = L - g.left;
    b.rightCut = g.right - R;
    b.rowsCut = cut;
    b.dstStep = static_cast<std::intptr_t>(dir) * desc->pitch;

    // Stipple: the mask is fixed to the picture's rows, so the working mask
    // starts at the byte for the first row drawn.
    if ((f & KDR_OP_STIPPLE) == KDR_OP_STIPPLE) {
        auto mask = static_cast<std::uint32_t>(record->stippleMask);
        if (record->stippleMask == -1) {
            f &= ~KDR_OP_STIPPLE;
        } else if (flip) {
            // The bytes of each half are swapped here and the ^ 2 below adds a half turn, which
            // together reverse the byte order: AABBCCDD becomes BBAADDCC, then DDCCBBAA, before
            // the turn for B.
            mask = ((mask & 0x00FF00FFu) << 8) | ((mask >> 8) & 0x00FF00FFu);
            b.mask = KanvoRotateLeft(mask, 8u * ((static_cast<unsigned>(B) & 3u) ^ 2u));
        } else {
            // The mask turns right by one byte per row. With B = 6 it starts turned by 16 bits and
            // reaches 8 after one row, which is where B = 5 starts, so clipping the bottom doesn't
            // shift the pattern.
            b.mask = KanvoRotateLeft(mask, 8u * (static_cast<unsigned>(B) & 3u));
        }
    }
    const int op = (f >> 2) & 7;
    // Blending, remapping and shading look everything up in the table; without
    // one there is nothing sensible to draw.
    if ((op == 1 || op == 2 || op == 4) && !b.table)
        return;
    // The index comes from f, since Measure and the stipple test may have cleared bits that the
    // record still has.
    const KanvoRowBlitter blit = KanvoBlitters()[static_cast<std::size_t>(f & 0x3F)];

    const std::uint8_t* runs = p->runs;
    const int stride = p->stride;
    const int stored = p->storedRows;
    auto sourceRow = [&](std::int64_t row) { return runs + static_cast<std::intptr_t>(row) * stride; };
    auto destRow = [&](int k) { return desc->Row(firstRow + dir * k); };
    // One destination row from one source row.
    auto drawRow = [&](int k, std::int64_t row, int n = 1) {
        if (row < 0 || row >= stored)
            return; // never happens with the formulas below; a guard, not a rule
        b.src = sourceRow(row);
        b.dst = destRow(k) + L;
        // A source stride of 0 makes the blitter read the same source row for all n destination
        // rows, which is how stretching repeats rows.
        b.srcStride = 0;
        b.rows = n;
        blit(&b);
    };

    const int mode = (f >> 8) & 7;
    const int visible = p->visibleRows;
    const auto& sine = KanvoSineTable();
    switch (mode) {
    case 0:
    plain:
        b.src = sourceRow(start);
        b.dst = destRow(0) + L;
        b.srcStride = stride;
        b.rows = rows;
        blit(&b);
        return;
    case 1:
    stepped:
        if (ys < 256) {
            // Shrinking skips source rows: at scale 128 the rows 0, 2, 4 and so on are taken.
            for (int k = 0; k < rows; ++k)
                drawRow(k, start + FloorDiv(static_cast<std::int64_t>(k) * 256, ys));
        } else {
            // Stretching goes by source row. Row j ends at (j + 1) * ys in 256ths of a destination
            // row, and the whole rows between two ends are its copies. At scale 384 with 3 rows
            // and no cut, the ends 384 and 768 give one copy, then two. Starting from the
            // remainder makes the copies add up to exactly rows.
            const std::int64_t end = static_cast<std::int64_t>(rows) * 256 + remainder;
            std::int64_t pj = remainder;
            int k = 0;
            for (std::int64_t j = 0; k < rows; ++j) {
                std::int64_t next = (j + 1) * ys;
                bool last = next >= end;
                std::int64_t span = FloorDiv(last ? end : next, 256) - FloorDiv(pj, 256);
                int n = static_cast<int>(std::min<std::int64_t>(span, rows - k));
                if (n > 0) {
                    drawRow(k, start + j, n);
                    k += n;
                }
                if (last)
                    break;
                pj = next;
            }
        }
        return;
    case 2:
    case 3: {
        if (record->amplitude == 0) {
            if (mode == 2)
                goto plain;
            goto stepped;
        }
        const int period = std::abs(record->wavePeriod);
        if (period == 0)
            return;
        auto amp = static_cast<std::int8_t>(record->amplitude & 0xFF);
        // q is the number of source rows spread over the drawn rows. At scale 512 with 10 rows it
        // is 5, and k = 7 reads row 7 * 5 / 10 = 3 from the start.
        const std::int64_t q = mode == 3 ? static_cast<std::int64_t>(rows) * 256 / ys : 0;
        const int drawnWidth = g.right - g.left;
        for (int k = 0; k < rows; ++k) {
            // The index moves by 512 / period for each row, so the 256 entries are passed in half
            // a period: with 64, eight entries a row and a full round in 32 rows.
            int si = (record->phase + static_cast<int>(static_cast<std::int64_t>(k) * 512 / period)) & 255;
            // Flooring rounds left shifts away from zero: a product of 320 moves the row 2 pixels
            // right, -320 moves it 3 left.
            int dx = static_cast<int>(
                FloorDiv(static_cast<std::int64_t>(sine[static_cast<std::size_t>(si)]) * amp, 128));
            const int rl = g.left + dx;
            const int rr = rl + drawnWidth;
            // Each row has its own shift, so the horizontal clipping and both cuts must be worked
            // out again for it.
            const int l = std::max(clip.left, rl);
            const int r = std::min(clip.right, rr);
            std::int64_t row = mode == 3 ? start + static_cast<std::int64_t>(k) * q / rows : start + k;
            if (r > l) {
                b.dstX = l;
                b.width = r - l;
                b.leftCut = l - rl;
                b.rightCut = rr - r;
                b.src = sourceRow(row);
                b.dst = destRow(k) + l;
                b.srcStride = 0;
                b.rows = 1;
                blit(&b);
            } else {
                b.mask = KanvoRotateRight(b.mask, 8); // a row shifted out still uses its mask byte
            }
            // A negative period reverses the shift on every other row, so neighbouring rows move
            // in opposite directions.
            if (record->wavePeriod < 0)
                amp = static_cast<std::int8_t>(-amp);
        }
        return;
    }
    case 4:
    case 5: {
        const int period = record->wavePeriod;
        if (period <= 0)
            return;
        const int H = g.bottom - g.top;
        // j counts picture rows back from the far end and has the cut taken off, so clipping
        // doesn't change the displacement. With 64 visible rows, the first row after a cut of 10
        // has j = 53, just as row 10 has when nothing is cut.
        const std::int64_t j0 =
            mode == 4 ? visible - cut - 1 : static_cast<std::int64_t>(visible) * ys / 256 - cut - 1;
        const std::int64_t V = visible;
        const std::int64_t across = mode == 4 ? V : H;
        for (int k = 0; k < rows; ++k) {
            std::int64_t j = j0 - k;
            int a = static_cast<int>((record->phase + j * 256 / period) & 255);
            // Over the full height this index runs through half the table, 0 to 127, while the one
            // above goes round once every period rows. Their product scales with the picture's
            // height: entries 64 and 64 with 64 rows give 4 rows.
            int e = static_cast<int>((j * 128 / across) & 255);
            std::int64_t d = static_cast<std::int64_t>(sine[static_cast<std::size_t>(a)]) *
                             sine[static_cast<std::size_t>(e)] * V / 65536;
            std::int64_t row = (mode == 4 ? start + k : start + static_cast<std::int64_t>(k) * 256 / ys) - d;
            // The displacement may point a row or two past the bottom of
            // the picture; those rows show the nearest stored row.
            row = std::clamp<std::int64_t>(row, 0, stored - 1);
            drawRow(k, row);
        }
        return;
    }
    case 7: {
        // This mode draws each source row once, at the first destination row of its span, and
        // leaves the rest of the span untouched. At scale 768 without a cut, source rows land on
        // destination rows 0, 3, 6.
        if (ys <= 256)
            return;
        const std::int64_t end = static_cast<std::int64_t>(rows) * 256 + remainder;
        const std::int64_t origin = FloorDiv(remainder, 256);
        std::int64_t pj = remainder;
        for (std::int64_t j = 0;; ++j) {
            std::int64_t next = (j + 1) * ys;
            bool last = next >= end;
            std::int64_t span = FloorDiv(last ? end : next, 256) - FloorDiv(pj, 256);
            if (last && span <= 0)
                break;
            std::int64_t k = FloorDiv(pj, 256) - origin;
            if (k >= 0 && k < rows)
                drawRow(static_cast<int>(k), start + j);
            if (last)
                break;
            // The mask must also pass the rows left out. A span of 3 turns it by two more bytes
            // here, beside the one for the drawn row.
            b.mask = KanvoRotateRight(b.mask, 8u * (static_cast<unsigned>(span - 1) & 3u));
            pj = next;
        }
        return;
    }
    default: // 6: nothing
        return;
    }
}

void PatDraw(KANVO* kanvo, const KanvoDrawRecord* record) {
    KanvoSurfaceDesc desc;
    // A failed call leaves nothing to unlock. On success the surface stays held while PatDrawRaw
    // takes the store lock, so code needing both should take them in this order.
    if (!KanvoGetSurface(&desc, kanvo))
        return;
    PatDrawRaw(&desc, record);
    KanvoUnlock(kanvo);
}
