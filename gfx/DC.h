#pragma once
// A drawing context on an 8-bit picture: the dialogs' previews and charts and
// the placement canvases draw their text, lines, boxes and selection
// rectangles through one of these straight into the palette indices.
//
// Colours come as the game's code gives them: RGB(r, g, b), matched to the
// nearest entry of the picture's colour table, or PALETTEINDEX(i) for an
// index as it stands. The XOR mode flips palette indices, as the 8-bit
// pictures always did, so drawing the same thing twice puts the pixels back.
//
// Every operation stays inside the picture and the context's clip
// rectangle; a context that is not attached, or whose picture has no pixels,
// draws nothing. Drawing marks nothing dirty: whoever draws into a surface
// marks what it changed.
#include "fw/CString.h"
#include "gfx/KanvoSurfaceDesc.h"
#include "gfx/TextRenderer.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct KANVO;

// 0x00bbggrr for RGB(); bit 24 set for a palette index in the low byte.
using COLORREF = std::uint32_t;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr COLORREF RGB(int red, int green, int blue) {
    return static_cast<COLORREF>(red & 0xFF) | static_cast<COLORREF>(green & 0xFF) << 8 |
           static_cast<COLORREF>(blue & 0xFF) << 16;
}
constexpr COLORREF PALETTEINDEX(int index) {
    return 0x01000000u | static_cast<COLORREF>(index & 0xFF);
}
constexpr int GetRValue(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
    return static_cast<int>(c >> 8 & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
    return static_cast<int>(c >> 16 & 0xFF);
}

// Pen styles. Every pen is one pixel wide.
enum : int { PS_SOLID = 0, PS_DOT = 1, PS_NULL = 2 };
// Raster modes for pens and brushes; text, FillRect, FillSolidRect and
// SetPixel always copy.
enum : int { R2_COPYPEN = 0, R2_XORPEN = 1 };
// Background modes: what the gaps of a dotted pen and the cell behind a text get.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
// DrawText layout: one line, placed in the rectangle and clipped to it.
enum : unsigned {
    DT_LEFT = 0x00,
    DT_TOP = 0x00,
    DT_CENTER = 0x01,
    DT_RIGHT = 0x02,
    DT_VCENTER = 0x04,
    DT_BOTTOM = 0x08,
    DT_SINGLELINE = 0x20, // every text is one line; accepted for the callers' sake
    DT_NOCLIP = 0x100,    // only the picture and the context's clip rectangle clip
    DT_CALCRECT = 0x400,  // measure only: the rectangle takes the text's size
};

struct KanvoPoint {
    int x = 0;
    int y = 0;
    bool operator==(const KanvoPoint&) const = default;
};

struct CPen {
    CPen() = default;
    CPen(int penStyle, int penWidth, COLORREF penColor) : style(penStyle), width(penWidth), color(penColor) {}
    int style = PS_SOLID;
    int width = 1; // kept for the callers; lines are always one pixel wide
    COLORREF color = RGB(0, 0, 0);
};

struct CBrush {
    CBrush() = default; // solid white, as a fresh context has
    explicit CBrush(COLORREF brushColor) : color(brushColor) {}
    static CBrush Null() {
        CBrush b;
        b.null = true;
        return b;
    }
    bool null = false;
    COLORREF color = RGB(255, 255, 255);
};

class CDC {
public:
    // The pattern of a dotted pen along a line: this many pixels drawn, then
    // as many left as gaps.
    static constexpr int kDotRun = 3;

    CDC() = default;
    explicit CDC(KANVO* kanvo) { Attach(kanvo); }
    // A picture that is not a display structure (a pattern locked for
    // writing); colors is 256 x {blue, green, red, 0} and must outlive the
    // context. Without colors every RGB colour is index 0.
    CDC(const KanvoSurfaceDesc& desc, const std::uint8_t* colors) { Attach(desc, colors); }
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // The geometry of a structure is read again for every operation, so a
    // resize while the context lives is safe; ending the structure's memory
    // is not.
    void Attach(KANVO* kanvo);
    void Attach(const KanvoSurfaceDesc& desc, const std::uint8_t* colors);
    void Detach();
    bool IsAttached() const { return m_kanvo != nullptr || m_desc.base != nullptr; }

    // --- State; each Select hands back what was selected before ---------------
    CPen SelectObject(const CPen& pen);
    CBrush SelectObject(const CBrush& brush);
    KanvoFont SelectObject(const KanvoFont& font) { return SelectFont(font); }
    KanvoFont SelectFont(const KanvoFont& font);
    const CPen& GetCurrentPen() const { return m_state.pen; }
    const CBrush& GetCurrentBrush() const { return m_state.brush; }
    const KanvoFont& GetCurrentFont() const { return m_state.font; }

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_state.textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_state.bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_state.bkMode; }
    int SetROP2(int mode);
    int GetROP2() const { return m_state.rop; }

    // The clip rectangle, always inside the picture.
    void IntersectClipRect(int left, int top, int right, int bottom);
    void SetClipRect(const KanvoRect& rect);
    void ResetClipRect();
    KanvoRect GetClipBox() const;

    // Saves everything above and the current position: a level above 0, or
    // 0 when nothing is attached. RestoreDC(-1) goes back to the last save;
    // a positive level goes back to that save and drops those after it.
    int SaveDC();
    bool RestoreDC(int level);

    // --- Drawing ---------------------------------------------------------------
    KanvoPoint MoveTo(int x, int y);
    KanvoPoint GetCurrentPosition() const { return m_state.position; }
    // The end point is not drawn, so a polyline never draws a corner twice.
    // A dotted pattern runs on along connected lines and starts again at
    // MoveTo.
    bool LineTo(int x, int y);
    // The outline with the pen, every pixel once, and the inside with the
    // brush; right and bottom exclusive. With a null pen the brush fills the
    // whole rectangle.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const KanvoRect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
    void FillRect(const KanvoRect& rect, const CBrush& brush);
    void FillSolidRect(const KanvoRect& rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    // The colour the pixel got, or CLR_INVALID outside the clip rectangle.
    COLORREF SetPixel(int x, int y, COLORREF color);
    // The colour-table colour of the pixel, or CLR_INVALID outside the clip
    // rectangle.
    COLORREF GetPixel(int x, int y);
    // The palette index of the pixel, or -1 outside the clip rectangle.
    int GetPixelIndex(int x, int y);

    // --- Text (through the registered rasteriser; none registered: no text) --
    KanvoTextExtent GetTextExtent(const CString& text);
    // The text's cell with its top-left at (x, y).
    bool TextOut(int x, int y, const CString& text);
    // One line placed in the rectangle by the DT_ flags and clipped to it;
    // returns the text's height. DT_CALCRECT only sets the rectangle's right
    // and bottom to the text's size.
    int DrawText(const CString& text, KanvoRect& rect, unsigned format);
    int DrawText(const CString& text, const KanvoRect& rect, unsigned format);

    // The palette index a colour draws with in this context's picture.
    int ColorIndex(COLORREF color);

private:
    struct State {
        CPen pen;
        CBrush brush;
        KanvoFont font;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        int rop = R2_COPYPEN;
        bool clipped = false; // false: the whole picture
        KanvoRect clip;
        KanvoPoint position;
        std::int64_t style = 0; // how far along its pattern the dotted pen is
    };
    // The pixels for one operation, clip included; false when there are none.
    bool Begin(KanvoSurfaceDesc& desc);
    void End();
    const std::uint8_t* Colors() const;
    void PlotPen(const KanvoSurfaceDesc& d, std::int64_t x, std::int64_t y, std::int64_t style, int penIndex,
                 int bkIndex);
    // A run of pen pixels from (x, y) stepping (dx, dy), clipped, pattern
    // position style at the first.
    void PenRun(const KanvoSurfaceDesc& d, std::int64_t x, std::int64_t y, int dx, int dy, std::int64_t count,
                std::int64_t style);
    void FillIndex(const KanvoSurfaceDesc& d, std::int64_t left, std::int64_t top, std::int64_t right,
                   std::int64_t bottom, int index, bool xorMode);
    void DrawTextAt(const KanvoSurfaceDesc& d, const KanvoRect& clip, int x, int y, const CString& text,
                    const KanvoTextExtent& extent);

    KANVO* m_kanvo = nullptr;
    KanvoSurfaceDesc m_desc;
    const std::uint8_t* m_colors = nullptr;
    State m_state;
    std::vector<State> m_saved;
    // The nearest-colour answers, good for the table they were found in.
    std::unordered_map<COLORREF, std::uint8_t> m_nearest;
    std::vector<std::uint8_t> m_nearestTable;
};

// A drawing context on the structure's pixels, or null when the structure has
// none. Pair with KanvoReleaseDC.
std::unique_ptr<CDC> KanvoGetDC(KANVO* kanvo);
// Ends a context from KanvoGetDC.
void KanvoReleaseDC(KANVO* kanvo, std::unique_ptr<CDC> dc);
