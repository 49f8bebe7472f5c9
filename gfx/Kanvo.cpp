/*
 * Manages 8-bit pictures held in memory: their lifetime, colours, pixels, copies, text and
 * clipboard form. A KANVO joins a locked list in KanvoInitEx, gets its colours and pixels in
 * KanvoSize and leaves in KanvoEnd, where the last one to go also frees the stored patterns. Rows
 * lie bottom row first in memory, so drawing goes through a KanvoSurfaceDesc whose negative pitch
 * leads down from the top row. Copies are clipped first and then moved by CopyRect8, while showing
 * passes the clipped source and the colours to a CPresenter.
 */
#include "gfx/Kanvo.h"

#include "gfx/ClipboardSink.h"
#include "gfx/KanvoError.h"
#include "gfx/PatternStore.h"
#include "gfx/Presenter.h"
#include "gfx/TextRenderer.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

namespace {

// The structures that are initialised. The render thread sizes and draws the
// view's surfaces while dialogs make and end their own, so the list has a
// lock; no box is ever shown while it is held.
struct KanvoList {
    std::mutex lock;
    // Ended structures leave null holes that KanvoInitEx fills again, so count holds the number of
    // live ones and can be smaller than entries.size().
    std::vector<KANVO*> entries;
    int count = 0;
    KanvoBackend backend = KanvoBackend::None;
    bool eightBitScreen = false;
    KanvoPaletteEntry systemPalette[256];
};

KanvoList& L() {
    // A local static is built on first use, so the list is ready even for a KANVO made during
    // static initialisation.
    static KanvoList list;
    return list;
}

void WriteU16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void WriteU32(std::uint8_t* p, std::uint32_t v) {
    WriteU16(p, v & 0xFFFF);
    WriteU16(p + 2, v >> 16);
}

bool HasPixels(const KANVO* k) {
    return KanvoIsInitialised(k) && k->base != nullptr;
}

void SetGeometry(KANVO* k) {
    // Rows are rounded up to 4 bytes: width 5 gives (40 + 31) / 32 * 4 = 8. With height 3,
    // topOffset is 16 and pitch is -8, so the top row is the last one in memory. The clip is reset
    // to the whole picture.
    k->rowBytes = (k->width * 8 + 31) / 32 * 4;
    k->orientation = 1;
    k->pitch = -k->rowBytes;
    k->topOffset = k->height > 0 ? (k->height - 1) * k->rowBytes : 0;
    k->clip = {0, 0, k->width, k->height};
}

// Clips a copy between pictures on every edge; false when nothing is left.
bool ClipCopy(int dstW, int dstH, int srcW, int srcH, int& x, int& y, int& w, int& h, int& sx, int& sy) {
    // A negative source corner shifts the target by the same amount and shrinks the size. With sx
    // = -3, x = 5 and w = 10, the copy becomes sx = 0, x = 8 and w = 7.
    if (sx < 0) {
        x -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        y -= sy;
        h += sy;
        sy = 0;
    }
    if (!KanvoClipToTarget(dstW, dstH, x, y, w, h, sx, sy))
        return false;
    // The source's far edges are applied last, because clipping to the target may have moved sx
    // and sy.
    w = std::min(w, srcW - sx);
    h = std::min(h, srcH - sy);
    return w > 0 && h > 0;
}

} // namespace

KANVO::~KANVO() {
    if (KanvoIsInitialised(this))
        KanvoEnd(this);
}

// --- Lifecycle ---------------------------------------------------------------

bool KanvoIsInitialised(const KANVO* kanvo) {
    // The mark is the structure's own address, so a byte copy at another address does not count as
    // initialised.
    return kanvo && kanvo->valid == kanvo;
}

void KanvoInit(KANVO* kanvo) {
    KanvoInitEx(kanvo, nullptr);
}

void KanvoInitEx(KANVO* kanvo, void* window) {
    if (!kanvo)
        return;
    KanvoList& l = L();
    std::lock_guard guard(l.lock);
    auto it = std::find(l.entries.begin(), l.entries.end(), kanvo);
    // A second call on a live structure keeps its pixels and colours and only supplies a window if
    // it had none.
    if (it != l.entries.end() && KanvoIsInitialised(kanvo)) {
        if (!kanvo->window)
            kanvo->window = window;
        return;
    }
    if (it == l.entries.end()) {
        auto hole = std::find(l.entries.begin(), l.entries.end(), nullptr);
        if (hole != l.entries.end())
            *hole = kanvo;
        else
            l.entries.push_back(kanvo);
        ++l.count;
    }
    kanvo->header = KanvoBitmapHeader{};
    std::memset(kanvo->colors, 0, sizeof kanvo->colors); // entry 255's blue 0: the table is not built
    kanvo->store.reset();
    kanvo->base = nullptr;
    kanvo->topOffset = 0;
    kanvo->rowBytes = 0;
    kanvo->pitch = 0;
    kanvo->width = 0;
    kanvo->height = 0;
    kanvo->orientation = 1;
    kanvo->clip = {};
    kanvo->window = window;
    kanvo->valid = kanvo;
    // The first structure decides how pixels are held; there is one way now.
    if (l.count == 1)
        l.backend = KanvoBackend::Memory;
}

void KanvoEnd(KANVO* kanvo) {
    if (!KanvoIsInitialised(kanvo)) {
        KanvoReportError(KANVO_ERR_NOT_INITIALISED, "KanvoEnd");
        return;
    }
    // The flag carries the news out of the locked block, so the patterns are freed after the
    // list's lock is released.
    bool last = false;
    {
        KanvoList& l = L();
        std::lock_guard guard(l.lock);
        auto it = std::find(l.entries.begin(), l.entries.end(), kanvo);
        if (it != l.entries.end()) {
            *it = nullptr;
            // Only holes at the end are trimmed. Those in the middle stay until a new structure
            // takes them.
            while (!l.entries.empty() && l.entries.back() == nullptr)
                l.entries.pop_back();
            kanvo->store.reset();
            kanvo->base = nullptr;
            if (--l.count == 0) {
                l.backend = KanvoBackend::None;
                last = true;
            }
        }
        kanvo->valid = nullptr;
    }
    // The last picture takes every pattern with it; the store has its own lock.
    if (last)
        PatFreeFrom(0);
}

int KanvoGetInitCount() {
    std::lock_guard guard(L().lock);
    return L().count;
}

KanvoBackend KanvoGetBackend() {
    std::lock_guard guard(L().lock);
    return L().backend;
}

// --- Size and colours -------------------------------------------------------

void KanvoSetSystemPalette(const KanvoPaletteEntry* systemPalette) {
    KanvoList& l = L();
    std::lock_guard guard(l.lock);
    // Null switches the 8-bit handling off. The entries copied earlier stay but are no longer
    // used.
    l.eightBitScreen = systemPalette != nullptr;
    if (systemPalette)
        std::copy(systemPalette, systemPalette + 256, l.systemPalette);
}

void KanvoMakeIdentityPalette(std::uint8_t* table, bool writeBack, const KanvoPaletteEntry* systemPalette,
                              KanvoPaletteEntry out[256]) {
    // With a system palette the first and last 10 entries, 0 to 9 and 246 to 255, are taken from
    // the screen. Without one n is 0, no index counts as static and systemPalette is not read.
    const int n = systemPalette ? 10 : 0;
    auto isStatic = [n](int i) { return i < n || i >= 256 - n; };
    for (int i = 0; i < 256; ++i) {
        std::uint8_t* c = table + 4 * i;
        if (isStatic(i)) {
            out[i] = systemPalette[i];
            out[i].flags = 0;
            if (writeBack) {
                c[0] = out[i].blue;
                c[1] = out[i].green;
                c[2] = out[i].red;
            }
        } else {
            // The table stores blue, green, red and a spare byte, while the palette entry starts
            // with red, hence the swapped order.
            out[i] = {c[2], c[1], c[0], KANVO_PC_NOCOLLAPSE};
        }
    }
    if (n == 0)
        return;
    // An 8-bit screen folds identical colours into one entry, and the copy
    // to the screen would then no longer be a plain copy. Nudge the blue of
    // middle colours that repeat a static one.
    static constexpr int kRefs[4] = {8, 9, 246, 247};
    int matches[4] = {};
    for (int i = n; i < 256 - n; ++i) {
        std::uint8_t* c = table + 4 * i;
        for (int r = 0; r < 4; ++r) {
            if (std::memcmp(c, table + 4 * kRefs[r], 4) != 0)
                continue;
            // Each further match of the same reference moves blue one step more, so repeats also
            // differ from each other: a blue of 192 becomes 191, then 190. Where that would go
            // below 0 the step is added, so blue 0 becomes 1.
            int k = ++matches[r];
            int blue = c[0] - k < 0 ? c[0] + k : c[0] - k;
            out[i].blue = static_cast<std::uint8_t>(blue);
            if (writeBack)
                c[0] = static_cast<std::uint8_t>(blue);
            break;
        }
    }
}

void KanvoSize(KANVO* kanvo, int width, int height, int colorPattern,
               std::unique_ptr<KanvoPalette>* paletteOut) {
    if (!KanvoIsInitialised(kanvo)) {
        KanvoReportError(KANVO_ERR_NOT_INITIALISED, "KanvoSize");
        return;
    }
    // The colours are rebuilt when the caller wants a palette or none were built yet. Otherwise a
    // resize keeps them and colorPattern is not used.
    if (paletteOut || kanvo->colors[4 * 255] == 0) {
        KanvoPaletteEntry system[256];
        bool eightBit;
        {
            std::lock_guard guard(L().lock);
            eightBit = L().eightBitScreen;
            // A local copy lets the list's lock go before the store's lock is taken, so the two
            // are not held together here.
            std::copy(L().systemPalette, L().systemPalette + 256, system);
        }
        const KanvoPaletteEntry* screen = eightBit ? system : nullptr;
        auto palette = std::make_unique<KanvoPalette>();
        std::uint8_t table[PAT_COLOR_TABLE_SIZE];
        {
            // Read, build and write back as one step: a dialog may be
            // loading a preview over the same store meanwhile.
            CPatStoreLock storeLock;
            if (PatCopyColorTable(colorPattern, table)) {
                KanvoMakeIdentityPalette(table, true, screen, palette->entries.data());
                // Only a system palette changes the table, so without one there is nothing to
                // write back to the pattern.
                if (screen)
                    PatSetColorTable(colorPattern, table);
            } else {
                // Without a table for the pattern, the picture's own present colours are the
                // starting point.
                std::memcpy(table, kanvo->colors, sizeof table);
                KanvoMakeIdentityPalette(table, true, screen, palette->entries.data());
            }
        }
        // The colours come from the finished palette, so screen entries and nudged blues agree in
        // both.
        for (int i = 0; i < 256; ++i) {
            kanvo->colors[4 * i] = palette->entries[i].blue;
            kanvo->colors[4 * i + 1] = palette->entries[i].green;
            kanvo->colors[4 * i + 2] = palette->entries[i].red;
            kanvo->colors[4 * i + 3] = 0;
        }
        if (paletteOut)
            *paletteOut = std::move(palette);
    }
    // A size of 0 or less changes the colours only. The old size and pixels stay.
    if (width <= 0 || height <= 0)
        return;
    if (width == kanvo->width && height == kanvo->height && kanvo->base)
        return; // the pixels stay, the colours above are the new ones

    const int oldWidth = kanvo->width;
    const int oldHeight = kanvo->height;
    KanvoSurfaceDesc old;
    // The old view is taken before width, pitch and offset change. Its pointer stays good because
    // oldStore keeps the buffer alive until the function returns.
    const bool hadPixels = KanvoGetSurface(&old, kanvo) != 0;
    std::unique_ptr<std::uint8_t[]> oldStore = std::move(kanvo->store);

    kanvo->width = width;
    kanvo->height = height;
    kanvo->header.size = 40;
    kanvo->header.width = width;
    kanvo->header.height = height; // bottom-up
    kanvo->header.planes = 1;
    kanvo->header.bitCount = 8;
    kanvo->header.compression = 0;
    SetGeometry(kanvo);
    const std::size_t bytes = static_cast<std::size_t>(kanvo->rowBytes) * static_cast<std::size_t>(height);
    // The empty parentheses zero the buffer, so area gained by growing shows colour 0. The nothrow
    // form gives null on failure, which is reported below instead of thrown.
    kanvo->store.reset(new (std::nothrow) std::uint8_t[bytes]());
    kanvo->base = kanvo->store.get();
    if (!kanvo->base) {
        // Without pixels the structure draws, copies and fills nothing.
        KanvoReportError(KANVO_ERR_NO_MEMORY, "KanvoSize");
        return;
    }
    if (hadPixels) {
        KanvoSurfaceDesc now;
        KanvoGetSurface(&now, kanvo);
        // The pictures are aligned at their top left corners. Going from 640 x 480 to 800 x 400
        // keeps 640 x 400 pixels.
        CopyRect8(now.Row(0), now.pitch, old.Row(0), old.pitch, std::min(oldWidth, width),
                  std::min(oldHeight, height));
    }
}

// --- Pixel access -----------------------------------------------------------

int KanvoGetSurface(KanvoSurfaceDesc* desc, KANVO* kanvo) {
    if (!desc)
        return 0;
    // A failed call still leaves desc in its default state, not with old values.
    if (!HasPixels(kanvo)) {
        *desc = KanvoSurfaceDesc{};
        return 0;
    }
    desc->width = kanvo->width;
    desc->height = kanvo->height;
    desc->base = kanvo->base;
    desc->topOffset = kanvo->topOffset;
    desc->pitch = kanvo->pitch;
    desc->clip = kanvo->clip;
    return 1;
}

// The pixels are ordinary memory, so there is nothing to release.
void KanvoUnlock(KANVO*) {}

// --- Copies and filling -------------------------------------------------------

void CopyRect8(std::uint8_t* dst, std::intptr_t dstPitch, const std::uint8_t* src, std::intptr_t srcPitch,
               int width, int rows) {
    if (width <= 0)
        return;
    for (int r = 0; r < rows; ++r) {
        // memmove allows source and target to overlap within one row. Overlap between rows depends
        // on the row order, which the caller chooses through the start pointers and the signs of
        // the pitches.
        std::memmove(dst, src, static_cast<std::size_t>(width));
        dst += dstPitch;
        src += srcPitch;
    }
}

void KanvoBltSurface(KANVO* dst, int x, int y, int w, int h, KANVO* src, int sx, int sy) {
    if (!HasPixels(dst) || !HasPixels(src))
        return;
    if (!ClipCopy(dst->width, dst->height, src->width, src->height, x, y, w, h, sx, sy))
        return;
    KanvoSurfaceDesc d, s;
    KanvoGetSurface(&d, dst);
    KanvoGetSurface(&s, src);
    // Moving rows 0 to 9 down to row 2 has to write row 11 from row 9 first. Going from the top
    // would overwrite row 2 before it is read. Moves upward or sideways are right from the top.
    if (dst == src && y > sy) {
        // Within one picture, downward: copy from the bottom row so no
        // source row is overwritten before it is read.
        CopyRect8(d.Pixel(x, y + h - 1), -d.pitch, s.Pixel(sx, sy + h - 1), -s.pitch, w, h);
    } else {
        CopyRect8(d.Pixel(x, y), d.pitch, s.Pixel(sx, sy), s.pitch, w, h);
    }
}

void KanvoFill(KANVO* kanvo, int color) {
    KanvoSurfaceDesc d;
    if (!KanvoGetSurface(&d, kanvo))
        return;
    const auto value = static_cast<std::uint8_t>(color);
    // Without filler the picture is one block and a single memset covers it. Otherwise each row is
    // filled up to width and its filler is left alone. The clip rectangle plays no part here.
    if (kanvo->rowBytes == kanvo->width) {
        std::memset(kanvo->base, value, static_cast<std::size_t>(kanvo->width) * kanvo->height);
    } else {
        for (int r = 0; r < kanvo->height; ++r)
            std::memset(kanvo->base + static_cast<std::size_t>(r) * kanvo->rowBytes, value,
                        static_cast<std::size_t>(kanvo->width));
    }
    KanvoUnlock(kanvo);
}

// --- Showing in a window ------------------------------------------------------

void KanvoBltToDC(KANVO* kanvo, CPresenter* target, int x, int y) {
    if (!HasPixels(kanvo))
        return;
    KanvoBltRect(target, x, y, kanvo->width, kanvo->height, kanvo, 0, 0);
}

void KanvoBltRect(CPresenter* target, int x, int y, int w, int h, KANVO* kanvo, int sx, int sy) {
    KanvoSurfaceDesc s;
    if (!target || !KanvoGetSurface(&s, kanvo))
        return;
    // Only the source is clipped here; the target clips to its own area.
    if (sx < 0) {
        x -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        y -= sy;
        h += sy;
        sy = 0;
    }
    w = std::min(w, s.width - sx);
    h = std::min(h, s.height - sy);
    if (w > 0 && h > 0)
        target->Present(x, y, w, h, s, sx, sy, kanvo->colors);
    KanvoUnlock(kanvo);
}

// --- Text -----------------------------------------------------------------------

void TextDrawMask(const KanvoSurfaceDesc* desc, const KanvoTextMask& mask, int x, int y, int color) {
    if (!desc || !desc->base)
        return;
    // These are the mask columns and rows that fall inside the clip. With clip.left = 10 and x =
    // 7, drawing starts at mask column 3.
    const int j0 = std::max(0, desc->clip.left - x);
    const int j1 = std::min(mask.width, desc->clip.right - x);
    const int i0 = std::max(0, desc->clip.top - y);
    const int i1 = std::min(mask.height, desc->clip.bottom - y);
    if (j1 <= j0 || i1 <= i0)
        return;
    const auto value = static_cast<std::uint8_t>(color);
    for (int i = i0; i < i1; ++i) {
        std::uint8_t* row = desc->Row(y + i) + x;
        for (int j = j0; j < j1; ++j)
            if (mask.At(j, i))
                row[j] = value;
    }
}

void TextDraw2(const KanvoSurfaceDesc* desc, const KanvoFont& font, int x, int y, const CString& text,
               int color) {
    CTextRenderer* renderer = GetTextRenderer();
    if (!desc || !desc->base || !renderer)
        return;
    const KanvoTextExtent extent = renderer->Measure(font, text);
    // Nothing visible: no need to rasterise.
    if (std::min(extent.cx, desc->clip.right - x) <= std::max(0, desc->clip.left - x) ||
        std::min(extent.cy, desc->clip.bottom - y) <= std::max(0, desc->clip.top - y))
        return;
    KanvoTextMask mask = renderer->Render(font, text);
    // A rasteriser that disagrees with its own measure is held to the smaller.
    mask.width = std::min(mask.width, extent.cx);
    mask.height = std::min(mask.height, extent.cy);
    // The max keeps a negative size from becoming a huge unsigned one.
    if (mask.bits.size() < static_cast<std::size_t>(std::max(0, mask.width)) * std::max(0, mask.height))
        return;
    TextDrawMask(desc, mask, x, y, color);
}

// --- Clipboard ------------------------------------------------------------------

bool KanvoBuildPackedDib(const KANVO* kanvo, std::vector<std::uint8_t>& out) {
    out.clear();
    if (!HasPixels(kanvo))
        return false;
    const int w = kanvo->width;
    const int h = kanvo->height;
    const std::size_t row = static_cast<std::size_t>((w + 3) & ~3);
    // 1064 is the 40-byte header plus 256 colours of 4 bytes. A 5 x 3 picture has rows of 8 bytes
    // and takes 1064 + 24 = 1088. The zero fill also supplies the row filler and the header fields
    // not written below, where zero means uncompressed and a full colour table.
    out.assign(1064 + row * static_cast<std::size_t>(h), 0);
    std::uint8_t* p = out.data();
    WriteU32(p, 40);
    WriteU32(p + 4, static_cast<std::uint32_t>(w));
    WriteU32(p + 8, static_cast<std::uint32_t>(h)); // positive: bottom-up
    WriteU16(p + 12, 1);
    WriteU16(p + 14, 8);
    for (int i = 0; i < 256; ++i) {
        std::memcpy(p + 40 + 4 * i, kanvo->colors + 4 * i, 3);
        p[40 + 4 * i + 3] = 0;
    }
    std::uint8_t* rows = p + 1064;
    const KanvoSurfaceDesc d{w, h, kanvo->base, kanvo->topOffset, kanvo->pitch, kanvo->clip};
    for (int y = 0; y < h; ++y) // file row 0 is the bottom picture row
        std::memcpy(rows + row * static_cast<std::size_t>(y), d.Row(h - 1 - y), static_cast<std::size_t>(w));
    return true;
}

int KanvoCopyToClipboard(KANVO* kanvo) {
    CClipboardSink* sink = GetClipboardSink();
    std::vector<std::uint8_t> dib;
    // The sink is tested first, so no copy of the picture is built when there is nowhere to put
    // it.
    if (!sink || !KanvoBuildPackedDib(kanvo, dib))
        return 0;
    return sink->SetPackedDib(std::move(dib)) ? 1 : 0;
}
