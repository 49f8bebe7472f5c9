#pragma once
// A KANVO is one 8-bit off-screen picture: a bitmap header, a 256-entry colour
// table and a pixel store that the blitters write directly. The caller owns
// the structure (every CDrawSurface is one); the library initialises, sizes
// and ends it, and keeps a list of the structures that are initialised.
//
// The pixels always live in plain memory. The Windows build picked one of
// three ways of holding them when the first structure was initialised; here
// there is only one, and it behaves as the section bitmaps did there: a resize
// keeps the old pixels at the top-left, a call with the same size keeps the
// pixels, and a new area starts black (index 0). Rows are stored bottom-up;
// every reader goes through the top-row offset and the pitch.
//
// The window copy, the text rasteriser and the clipboard are reached through
// small interfaces (gfx/Presenter.h, gfx/TextRenderer.h, gfx/ClipboardSink.h)
// that the windowed front end fills in.
#include "fw/CString.h"
#include "gfx/KanvoSurfaceDesc.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CPresenter;
struct KanvoFont;
struct KanvoTextMask;

// The 40-byte bitmap header that leads a packed picture. Kept as fields and
// written out byte by byte where bytes are needed; never copied raw.
struct KanvoBitmapHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // positive: rows stored bottom-up
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};

// One entry of a screen palette.
constexpr std::uint8_t KANVO_PC_NOCOLLAPSE = 0x04;
struct KanvoPaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;
};
// A screen palette made for a structure; its owner keeps it as long as it
// likes (a surface keeps the one its last resize made).
struct KanvoPalette {
    std::array<KanvoPaletteEntry, 256> entries{};
};

// How the pixels are held. Decided when the first structure is initialised
// and forgotten with the last one; there is only the one way now.
enum class KanvoBackend {
    None,   // no structure is initialised
    Memory, // plain memory, kept across resizes
};

struct KANVO {
    KANVO() = default;
    // A structure still initialised when it goes is ended first, so the
    // library's list never points at freed memory.
    ~KANVO();
    // The validity mark points at the structure itself: never copy or move.
    KANVO(const KANVO&) = delete;
    KANVO& operator=(const KANVO&) = delete;
    KANVO(KANVO&&) = delete;
    KANVO& operator=(KANVO&&) = delete;

    KanvoBitmapHeader header;
    std::uint8_t colors[1024] = {}; // 256 x {blue, green, red, 0}
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t orientation = 1; // +1: rows stored bottom-up
    std::int32_t rowBytes = 0;    // width rounded up to a multiple of 4
    std::int32_t pitch = 0;       // from a row to the row below it
    std::uint8_t* base = nullptr; // null while there are no pixels
    std::int32_t topOffset = 0;
    KanvoRect clip;
    void* window = nullptr; // the window the picture is shown in; not owned
    KANVO* valid = nullptr; // points at this structure while it is initialised

    std::unique_ptr<std::uint8_t[]> store; // the pixel memory
};

// --- Lifecycle ---------------------------------------------------------------

void KanvoInit(KANVO* kanvo);
// A structure already initialised only takes the window if it has none yet.
void KanvoInitEx(KANVO* kanvo, void* window);
// Ends a structure; the last one to end empties the whole pattern store.
void KanvoEnd(KANVO* kanvo);
bool KanvoIsInitialised(const KANVO* kanvo);
// How many structures are initialised, and how the pixels are held.
int KanvoGetInitCount();
KanvoBackend KanvoGetBackend();

// --- Size and colours -------------------------------------------------------

// Builds the colour table from the colour pattern (or, when that index is not
// in use, from the structure's own table) and (re)allocates the pixels. Width
// or height 0 builds the colour table only. With paletteOut the table is
// always rebuilt and the screen palette handed back.
void KanvoSize(KANVO* kanvo, int width, int height, int colorPattern,
               std::unique_ptr<KanvoPalette>* paletteOut);

// The identity palette of a colour table (256 x {blue, green, red, reserved}).
// systemPalette null means a true-colour screen: every entry is the table's
// colour. Otherwise (an 8-bit screen) entries 0-9 and 246-255 are the
// screen's, and middle entries that equal entry 8, 9, 246 or 247 are nudged
// in blue so the screen does not fold them together. With writeBack the table
// takes the screen colours and the nudges too.
void KanvoMakeIdentityPalette(std::uint8_t* table, bool writeBack, const KanvoPaletteEntry* systemPalette,
                              KanvoPaletteEntry out[256]);
// Pretends the screen has 8 bits a pixel with this system palette (256
// entries, copied), or, with null, a true-colour screen (the default).
void KanvoSetSystemPalette(const KanvoPaletteEntry* systemPalette);

// --- Pixel access -----------------------------------------------------------

// Fills desc with the structure's pixels: 1, or 0 with desc zeroed when the
// structure is not initialised or has no pixels. Pair with KanvoUnlock.
int KanvoGetSurface(KanvoSurfaceDesc* desc, KANVO* kanvo);
void KanvoUnlock(KANVO* kanvo);

// --- Copies and filling -------------------------------------------------------

// Copies rows of width bytes; the pitches are signed.
void CopyRect8(std::uint8_t* dst, std::intptr_t dstPitch, const std::uint8_t* src, std::intptr_t srcPitch,
               int width, int rows);
// Copies w x h from (sx, sy) of source to (x, y) of destination, clipped on
// every edge of both pictures. The same structure may be both.
void KanvoBltSurface(KANVO* dst, int x, int y, int w, int h, KANVO* src, int sx, int sy);
// Sets every pixel to the colour index.
void KanvoFill(KANVO* kanvo, int color);

// --- Showing in a window ------------------------------------------------------

// The whole picture at (x, y) of the target.
void KanvoBltToDC(KANVO* kanvo, CPresenter* target, int x, int y);
// The rectangle w x h from (sx, sy), clipped to the picture, at (x, y).
void KanvoBltRect(CPresenter* target, int x, int y, int w, int h, KANVO* kanvo, int sx, int sy);

// --- Text -----------------------------------------------------------------------

// Writes the glyph pixels of a Big5 text in the colour index, top-left at
// (x, y), inside desc's clip rectangle. Only pixels the text covers are
// written, never a background, never a blend. Uses the text rasteriser in
// place; nothing is drawn without one.
void TextDraw2(const KanvoSurfaceDesc* desc, const KanvoFont& font, int x, int y, const CString& text,
               int color);
// The same for a mask already rendered (a text stamped several times).
void TextDrawMask(const KanvoSurfaceDesc* desc, const KanvoTextMask& mask, int x, int y, int color);

// --- Clipboard ------------------------------------------------------------------

// The picture as a packed device-independent bitmap: the 40-byte header
// (height positive), 256 x {blue, green, red, 0}, then the rows bottom-up,
// each padded to 4 bytes. False (out emptied) without pixels.
bool KanvoBuildPackedDib(const KANVO* kanvo, std::vector<std::uint8_t>& out);
// Hands the packed picture to the clipboard in place: 1, or 0 when there is
// none or it refused.
int KanvoCopyToClipboard(KANVO* kanvo);
