/*
 * Turns drawing calls into palette bytes written straight into an 8-bit picture, whose pixels come
 * from a display structure or a plain descriptor. A drawing method asks Begin for the surface with
 * its clip already narrowed, finds palette indices through ColorIndex, writes the pixels itself or
 * through helpers such as PenRun and FillIndex, and then calls End. End belongs only after a Begin
 * that returned true. Pen, brush, clip, position and dot phase live in m_state, which SaveDC and
 * RestoreDC copy whole. Coordinate sums are done in 64 bits, so far-off shapes are clipped instead
 * of wrapping round.
 */
#include "gfx/DC.h"

#include "gfx/Kanvo.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace {

constexpr std::size_t kTableBytes = 1024;

KanvoRect Intersect(const KanvoRect& a, const KanvoRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}
// Sums of far-off coordinates and sizes, held to what a rectangle can hold.
int Clamp(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
bool IsEmpty(const KanvoRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// The steps k >= 0 for which p0 + dp * k lies in [lo, hi); false when none.
// dp is -1, 0 or 1.
bool StepRange(std::int64_t p0, int dp, std::int64_t lo, std::int64_t hi, std::int64_t& kLo,
               std::int64_t& kHi) {
    // Without movement every step is inside or none is, so the upper end is left open and the
    // caller must bound it with its own step count.
    if (dp == 0) {
        kLo = 0;
        kHi = std::numeric_limits<std::int64_t>::max();
        return p0 >= lo && p0 < hi;
    }
    // With p0 = -5, dp = 1 and the range 0..10, steps 5 to 14 are inside. Moving the other way
    // from p0 = 12, steps 3 to 12 are.
    if (dp > 0) {
        kLo = lo - p0;
        kHi = hi - 1 - p0;
    } else {
        kLo = p0 - (hi - 1);
        kHi = p0 - lo;
    }
    kLo = std::max<std::int64_t>(kLo, 0);
    return kLo <= kHi;
}

} // namespace

// --- Attaching ----------------------------------------------------------------

void CDC::Attach(KANVO* kanvo) {
    // Clearing first keeps at most one pixel source set, as Begin and Colors prefer m_kanvo. The
    // selected state and the saved levels survive a new attachment.
    Detach();
    m_kanvo = kanvo;
}

void CDC::Attach(const KanvoSurfaceDesc& desc, const std::uint8_t* colors) {
    Detach();
    m_desc = desc;
    m_colors = colors;
}

void CDC::Detach() {
    m_kanvo = nullptr;
    m_desc = KanvoSurfaceDesc{};
    m_colors = nullptr;
}

// A true result on a structure leaves it locked until End. On false nothing stays locked, so
// callers return at once without calling End.
bool CDC::Begin(KanvoSurfaceDesc& desc) {
    if (m_kanvo) {
        if (!KanvoGetSurface(&desc, m_kanvo))
            return false;
    } else if (m_desc.base) {
        desc = m_desc;
    } else {
        return false;
    }
    // A descriptor's clip is trusted no further than its own picture.
    desc.clip = Intersect(desc.clip, KanvoRect{0, 0, desc.width, desc.height});
    if (m_state.clipped)
        desc.clip = Intersect(desc.clip, m_state.clip);
    // The surface has already been taken here, so it must be given back before reporting failure.
    if (IsEmpty(desc.clip)) {
        End();
        return false;
    }
    return true;
}

void CDC::End() {
    if (m_kanvo)
        KanvoUnlock(m_kanvo);
}

const std::uint8_t* CDC::Colors() const {
    return m_kanvo ? m_kanvo->colors : m_colors;
}

// --- Colours -------------------------------------------------------------------

int CDC::ColorIndex(COLORREF color) {
    if (color & 0x01000000u)
        return static_cast<int>(color & 0xFF);
    const std::uint8_t* table = Colors();
    if (!table)
        return 0;
    // The table changes when the structure is sized again; the answers found
    // in the old one are no good then.
    if (m_nearestTable.size() != kTableBytes || std::memcmp(m_nearestTable.data(), table, kTableBytes) != 0) {
        // The contents are compared and copied, not the pointer, so a table rewritten in place
        // also empties the cache.
        m_nearestTable.assign(table, table + kTableBytes);
        m_nearest.clear();
    }
    // Dropping the high byte makes colours that differ only there share one cache entry.
    color &= 0x00FFFFFFu;
    if (auto it = m_nearest.find(color); it != m_nearest.end())
        return it->second;
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    // An exact match has distance 0 and ends the search early.
    for (int i = 0; i < 256 && bestDistance > 0; ++i) {
        const int db = table[4 * i] - b, dg = table[4 * i + 1] - g, dr = table[4 * i + 2] - r;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) { // the lowest index wins a tie
            bestDistance = distance;
            best = i;
        }
    }
    m_nearest.emplace(color, static_cast<std::uint8_t>(best));
    return best;
}

// --- State ---------------------------------------------------------------------

CPen CDC::SelectObject(const CPen& pen) {
    CPen old = m_state.pen;
    m_state.pen = pen;
    return old;
}
CBrush CDC::SelectObject(const CBrush& brush) {
    CBrush old = m_state.brush;
    m_state.brush = brush;
    return old;
}
KanvoFont CDC::SelectFont(const KanvoFont& font) {
    KanvoFont old = m_state.font;
    m_state.font = font;
    return old;
}
COLORREF CDC::SetTextColor(COLORREF color) {
    return std::exchange(m_state.textColor, color);
}
COLORREF CDC::SetBkColor(COLORREF color) {
    return std::exchange(m_state.bkColor, color);
}
int CDC::SetBkMode(int mode) {
    // An unknown mode changes nothing and returns 0, which cannot be mistaken for a previous mode
    // since those are 1 and 2. SetROP2 returns the current mode instead, because 0 is a valid mode
    // there.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_state.bkMode, mode);
}
int CDC::SetROP2(int mode) {
    if (mode != R2_COPYPEN && mode != R2_XORPEN)
        return m_state.rop;
    return std::exchange(m_state.rop, mode);
}

void CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    const KanvoRect r{left, top, right, bottom};
    // The first call has nothing to intersect with and takes the rectangle as it is; Begin and
    // GetClipBox later hold it to the picture.
    m_state.clip = m_state.clipped ? Intersect(m_state.clip, r) : r;
    m_state.clipped = true;
}
void CDC::SetClipRect(const KanvoRect& rect) {
    m_state.clip = rect;
    m_state.clipped = true;
}
void CDC::ResetClipRect() {
    m_state.clipped = false;
    m_state.clip = KanvoRect{};
}
KanvoRect CDC::GetClipBox() const {
    KanvoRect picture;
    if (m_kanvo) {
        KanvoSurfaceDesc d;
        if (KanvoGetSurface(&d, m_kanvo)) {
            picture = KanvoRect{0, 0, d.width, d.height};
            KanvoUnlock(m_kanvo);
        }
    } else if (m_desc.base) {
        picture = Intersect(m_desc.clip, KanvoRect{0, 0, m_desc.width, m_desc.height});
    }
    KanvoRect box = m_state.clipped ? Intersect(picture, m_state.clip) : picture;
    return IsEmpty(box) ? KanvoRect{} : box;
}

int CDC::SaveDC() {
    if (!IsAttached())
        return 0;
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}
bool CDC::RestoreDC(int level) {
    const int count = static_cast<int>(m_saved.size());
    // Levels count from 1 and indices from 0. With three saves, -1 gives index 2 and level 2 gives
    // index 1; the latter leaves only the first save on the stack.
    const int at = level < 0 ? count + level : level - 1;
    if (level == 0 || at < 0 || at >= count)
        return false;
    // The state must be copied out before the resize, which destroys the saved entry along with
    // those above it.
    m_state = m_saved[static_cast<std::size_t>(at)];
    m_saved.resize(static_cast<std::size_t>(at));
    return true;
}

// --- Lines and boxes -------------------------------------------------------------

void CDC::PlotPen(const KanvoSurfaceDesc& d, std::int64_t x, std::int64_t y, std::int64_t style, int penIndex,
                  int bkIndex) {
    int value = penIndex;
    // Positions 0 to 2 are drawn, 3 to 5 are a gap, 6 to 8 are drawn again. A gap leaves the
    // picture untouched in transparent mode and takes the background index in opaque mode.
    if (m_state.pen.style == PS_DOT && (style / kDotRun) % 2 != 0) {
        if (m_state.bkMode != OPAQUE)
            return;
        value = bkIndex;
    }
    // There is no bounds check here: PenRun and LineTo pass only points already found to lie
    // inside d.clip.
    std::uint8_t* p = d.Pixel(static_cast<int>(x), static_cast<int>(y));
    *p = m_state.rop == R2_XORPEN ? static_cast<std::uint8_t>(*p ^ value) : static_cast<std::uint8_t>(value);
}

void CDC::PenRun(const KanvoSurfaceDesc& d, std::int64_t x, std::int64_t y, int dx, int dy,
                 std::int64_t count, std::int64_t style) {
    std::int64_t xLo, xHi, yLo, yHi;
    if (count <= 0 || !StepRange(x, dx, d.clip.left, d.clip.right, xLo, xHi) ||
        !StepRange(y, dy, d.clip.top, d.clip.bottom, yLo, yHi))
        return;
    // The visible steps are those that satisfy the column range, the row range and the run's
    // length together. Steps still count from the unclipped start, so clipping does not shift the
    // dot pattern.
    const std::int64_t k0 = std::max(xLo, yLo);
    const std::int64_t k1 = std::min({xHi, yHi, count - 1});
    const int penIndex = ColorIndex(m_state.pen.color);
    const int bkIndex = ColorIndex(m_state.bkColor);
    for (std::int64_t k = k0; k <= k1; ++k)
        PlotPen(d, x + dx * k, y + dy * k, style + k, penIndex, bkIndex);
}

void CDC::FillIndex(const KanvoSurfaceDesc& d, std::int64_t left, std::int64_t top, std::int64_t right,
                    std::int64_t bottom, int index, bool xorMode) {
    // Clipping happens before the narrowing casts below, so the bounds may lie anywhere in 64
    // bits; inverted or outside rectangles end at the next test.
    const std::int64_t l = std::max<std::int64_t>(left, d.clip.left);
    const std::int64_t t = std::max<std::int64_t>(top, d.clip.top);
    const std::int64_t r = std::min<std::int64_t>(right, d.clip.right);
    const std::int64_t b = std::min<std::int64_t>(bottom, d.clip.bottom);
    if (r <= l || b <= t)
        return;
    const auto value = static_cast<std::uint8_t>(index);
    const auto width = static_cast<std::size_t>(r - l);
    for (std::int64_t y = t; y < b; ++y) {
        std::uint8_t* row = d.Pixel(static_cast<int>(l), static_cast<int>(y));
        if (xorMode)
            for (std::size_t i = 0; i < width; ++i)
                row[i] ^= value;
        else
            std::memset(row, value, width);
    }
}

KanvoPoint CDC::MoveTo(int x, int y) {
    m_state.style = 0;
    return std::exchange(m_state.position, KanvoPoint{x, y});
}

bool CDC::LineTo(int x, int y) {
    // The position moves even if nothing gets drawn, so the next segment starts in the right
    // place.
    const KanvoPoint from = std::exchange(m_state.position, KanvoPoint{x, y});
    const std::int64_t x0 = from.x, y0 = from.y;
    const std::int64_t adx = x >= x0 ? x - x0 : x0 - x;
    const std::int64_t ady = y >= y0 ? y - y0 : y0 - y;
    const int sx = x >= x0 ? 1 : -1, sy = y >= y0 ? 1 : -1;
    const bool xMajor = adx >= ady;
    const std::int64_t major = xMajor ? adx : ady; // pixels drawn: the end point is not one
    const std::int64_t minor = xMajor ? ady : adx;
    const std::int64_t style = m_state.style;
    // The phase advances by the full length even for hidden or null-pen lines, so the dots of
    // later segments do not depend on the clipping of this one.
    m_state.style += major;
    KanvoSurfaceDesc d;
    // Begin is tested last so that the early returns hold no lock. An attached context reports
    // true even when the line is empty or wholly clipped.
    if (major == 0 || m_state.pen.style == PS_NULL || !Begin(d))
        return IsAttached();

    // Pixel i of the line lies i steps along the major axis and
    // floor((2 i minor + major) / (2 major)) along the minor one: the nearest
    // pixel, halves going forward. The visible steps are found first, so a
    // line from far outside the picture costs no more than its visible part.
    const std::int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    const int sa = xMajor ? sx : sy, sb = xMajor ? sy : sx;
    const std::int64_t aLo = xMajor ? d.clip.left : d.clip.top, aHi = xMajor ? d.clip.right : d.clip.bottom;
    const std::int64_t bLo = xMajor ? d.clip.top : d.clip.left, bHi = xMajor ? d.clip.bottom : d.clip.right;
    std::int64_t iLo, iHi, kLo, kHi;
    bool visible = StepRange(a0, sa, aLo, aHi, iLo, iHi);
    // kLo and kHi bound the minor offset, while iLo and iHi bound the step along the line. A
    // straight line passes direction 0, which leaves kHi open and only checks its fixed row or
    // column.
    visible = StepRange(b0, minor == 0 ? 0 : sb, bLo, bHi, kLo, kHi) && visible;
    if (visible && minor > 0) {
        // The offset never exceeds minor, so a clip edge reached only beyond that makes the line
        // invisible.
        kHi = std::min(kHi, minor);
        visible = kLo <= kHi;
        using Wide = __int128;
        // Spans can approach 2^32, so the products below can exceed 64 bits.
        const Wide twoMajor = Wide(2) * major, twoMinor = Wide(2) * minor;
        // Solves the offset formula for i, rounding up. With major 10, minor 4 and kLo 2, (40 - 10
        // + 8 - 1) / 8 gives 4: step 4 has offset 42 / 20 = 2, step 3 still has 34 / 20 = 1.
        if (kLo > 0) // the first step whose minor offset reaches kLo
            iLo =
                std::max(iLo, static_cast<std::int64_t>((twoMajor * kLo - major + twoMinor - 1) / twoMinor));
        // The last step before the offset reaches kHi + 1, rounded down. In the same line with kHi
        // 2, (60 - 10 - 1) / 8 gives 6, and step 7 would have offset 3.
        iHi = std::min(iHi, static_cast<std::int64_t>((twoMajor * (kHi + 1) - major - 1) / twoMinor));
    }
    iHi = std::min(iHi, major - 1);
    if (visible && iLo <= iHi) {
        const int penIndex = ColorIndex(m_state.pen.color);
        const int bkIndex = ColorIndex(m_state.bkColor);
        // Enters the loop with the offset and remainder that a walk from step 0 would have
        // reached, so clipping does not change which pixels the line takes. Above, step 4 starts
        // with k = 2 and rest = 2.
        const __int128 start = static_cast<__int128>(2) * iLo * minor + major;
        std::int64_t k = static_cast<std::int64_t>(start / (2 * major));
        std::int64_t rest = static_cast<std::int64_t>(start % (2 * major));
        for (std::int64_t i = iLo; i <= iHi; ++i) {
            const std::int64_t a = a0 + sa * i, b = b0 + sb * k;
            PlotPen(d, xMajor ? a : b, xMajor ? b : a, style + i, penIndex, bkIndex);
            rest += 2 * minor;
            // Since minor is at most major, one subtraction always brings rest back below 2 *
            // major, and k grows by at most one per pixel.
            if (rest >= 2 * major) {
                rest -= 2 * major;
                ++k;
            }
        }
    }
    End();
    return true;
}

void CDC::Rectangle(int left, int top, int right, int bottom) {
    // Corners may come in either order here, while FillRect draws nothing for an inverted
    // rectangle.
    std::int64_t l = std::min(left, right), r = std::max(left, right);
    std::int64_t t = std::min(top, bottom), b = std::max(top, bottom);
    KanvoSurfaceDesc d;
    if (r == l || b == t || !Begin(d))
        return;
    const bool xorMode = m_state.rop == R2_XORPEN;
    if (m_state.pen.style == PS_NULL) {
        if (!m_state.brush.null)
            FillIndex(d, l, t, r, b, ColorIndex(m_state.brush.color), xorMode);
        End();
        return;
    }
    // Clockwise from the top-left corner, each pixel once: drawn twice in
    // XOR the frame disappears again.
    const std::int64_t w = r - l, h = b - t;
    // The last argument carries the dot phase round the corners. For w = 5 and h = 4 the runs hold
    // 5, 3, 4 and 2 pixels and start at phases 0, 5, 8 and 12, 14 pixels in all. The guards keep a
    // single row or column from being drawn back over itself.
    PenRun(d, l, t, 1, 0, w, 0);
    if (h > 1)
        PenRun(d, r - 1, t + 1, 0, 1, h - 1, w);
    if (h > 1 && w > 1)
        PenRun(d, r - 2, b - 1, -1, 0, w - 1, w + h - 1);
    if (h > 2 && w > 1)
        PenRun(d, l, b - 2, 0, -1, h - 2, 2 * w + h - 2);
    // The inside excludes the frame, so XOR does not touch frame pixels again; it is empty when
    // either side is 2 or less.
    if (!m_state.brush.null)
        FillIndex(d, l + 1, t + 1, r - 1, b - 1, ColorIndex(m_state.brush.color), xorMode);
    End();
}

void CDC::FillRect(const KanvoRect& rect, const CBrush& brush) {
    KanvoSurfaceDesc d;
    if (brush.null || !Begin(d))
        return;
    FillIndex(d, rect.left, rect.top, rect.right, rect.bottom, ColorIndex(brush.color), false);
    End();
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    // A left edge of 2000000000 plus a width of 1000000000 is held at 2147483647 instead of
    // wrapping negative, which would make the rectangle empty.
    FillSolidRect(KanvoRect{x, y, Clamp(std::int64_t{x} + cx), Clamp(std::int64_t{y} + cy)}, color);
}

void CDC::FillSolidRect(const KanvoRect& rect, COLORREF color) {
    FillRect(rect, CBrush(color));
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    KanvoSurfaceDesc d;
    if (!Begin(d))
        return CLR_INVALID;
    COLORREF result = CLR_INVALID;
    if (x >= d.clip.left && x < d.clip.right && y >= d.clip.top && y < d.clip.bottom) {
        const int index = ColorIndex(color);
        *d.Pixel(x, y) = static_cast<std::uint8_t>(index);
        const std::uint8_t* table = Colors();
        // Reports the table entry actually used, which may differ from the colour asked for;
        // without a table it reports black.
        result = table ? RGB(table[4 * index + 2], table[4 * index + 1], table[4 * index]) : RGB(0, 0, 0);
    }
    End();
    return result;
}

int CDC::GetPixelIndex(int x, int y) {
    KanvoSurfaceDesc d;
    if (!Begin(d))
        return -1;
    int index = -1;
    if (x >= d.clip.left && x < d.clip.right && y >= d.clip.top && y < d.clip.bottom)
        index = *d.Pixel(x, y);
    End();
    return index;
}

COLORREF CDC::GetPixel(int x, int y) {
    const int index = GetPixelIndex(x, y);
    if (index < 0)
        return CLR_INVALID;
    const std::uint8_t* table = Colors();
    return table ? RGB(table[4 * index + 2], table[4 * index + 1], table[4 * index]) : RGB(0, 0, 0);
}

// --- Text --------------------------------------------------------------------------

KanvoTextExtent CDC::GetTextExtent(const CString& text) {
    CTextRenderer* renderer = GetTextRenderer();
    return renderer ? renderer->Measure(m_state.font, text) : KanvoTextExtent{};
}

void CDC::DrawTextAt(const KanvoSurfaceDesc& d, const KanvoRect& clip, int x, int y, const CString& text,
                     const KanvoTextExtent& extent) {
    CTextRenderer* renderer = GetTextRenderer();
    // Testing the visible cell first avoids rasterising text that is clipped away entirely.
    const KanvoRect cell = Intersect(
        clip, KanvoRect{x, y, Clamp(std::int64_t{x} + extent.cx), Clamp(std::int64_t{y} + extent.cy)});
    if (!renderer || IsEmpty(cell))
        return;
    KanvoSurfaceDesc target = d;
    target.clip = clip;
    // The background must go down before the glyphs, or it would cover them.
    if (m_state.bkMode == OPAQUE)
        FillIndex(target, cell.left, cell.top, cell.right, cell.bottom, ColorIndex(m_state.bkColor), false);
    KanvoTextMask mask = renderer->Render(m_state.font, text);
    // A rasteriser that disagrees with its own measure is held to the smaller.
    mask.width = std::min(mask.width, extent.cx);
    mask.height = std::min(mask.height, extent.cy);
    if (mask.width <= 0 || mask.height <= 0 ||
        mask.bits.size() < static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height))
        return;
    TextDrawMask(&target, mask, x, y, ColorIndex(m_state.textColor));
}

bool CDC::TextOut(int x, int y, const CString& text) {
    KanvoSurfaceDesc d;
    // The rasteriser is checked before Begin, so a missing one returns without a lock to release.
    if (!GetTextRenderer() || !Begin(d))
        return false;
    DrawTextAt(d, d.clip, x, y, text, GetTextExtent(text));
    End();
    return true;
}

int CDC::DrawText(const CString& text, KanvoRect& rect, unsigned format) {
    const KanvoTextExtent extent = GetTextExtent(text);
    // Measuring needs no surface, so it also works on a detached context.
    if (format & DT_CALCRECT) {
        rect.right = Clamp(std::int64_t{rect.left} + extent.cx);
        rect.bottom = Clamp(std::int64_t{rect.top} + extent.cy);
        return extent.cy;
    }
    // The cast selects the const overload; without it this function would call itself forever.
    return DrawText(text, static_cast<const KanvoRect&>(rect), format);
}

int CDC::DrawText(const CString& text, const KanvoRect& rect, unsigned format) {
    if (format & DT_CALCRECT) {
        // The copy takes the measured size, so the caller's rectangle stays as it was and only the
        // height comes back.
        KanvoRect copy = rect;
        return DrawText(text, copy, format);
    }
    const KanvoTextExtent extent = GetTextExtent(text);
    KanvoSurfaceDesc d;
    if (!Begin(d))
        return extent.cy;
    std::int64_t x = rect.left;
    // Centring wins over DT_RIGHT when both are set. Text wider than the rectangle hangs over both
    // sides: 16 pixels in columns 0..10 start at -3.
    if (format & DT_CENTER)
        x = rect.left + (std::int64_t{rect.right} - rect.left - extent.cx) / 2;
    else if (format & DT_RIGHT)
        x = std::int64_t{rect.right} - extent.cx;
    std::int64_t y = rect.top;
    if (format & DT_VCENTER)
        y = rect.top + (std::int64_t{rect.bottom} - rect.top - extent.cy) / 2;
    else if (format & DT_BOTTOM)
        y = std::int64_t{rect.bottom} - extent.cy;
    DrawTextAt(d, (format & DT_NOCLIP) ? d.clip : Intersect(d.clip, rect), Clamp(x), Clamp(y), text, extent);
    End();
    return extent.cy;
}

// --- The structure's contexts ----------------------------------------------------------

std::unique_ptr<CDC> KanvoGetDC(KANVO* kanvo) {
    KanvoSurfaceDesc d;
    if (!KanvoGetSurface(&d, kanvo))
        return nullptr;
    // The surface is taken only to learn whether there are pixels; the context takes it again for
    // each operation, so no lock is held between calls.
    KanvoUnlock(kanvo);
    return std::unique_ptr<CDC>(new (std::nothrow) CDC(kanvo));
}

// The context is taken by value, so it is destroyed on return and the caller's pointer is left
// empty.
void KanvoReleaseDC(KANVO*, std::unique_ptr<CDC> dc) {
    if (dc)
        dc->Detach();
}
