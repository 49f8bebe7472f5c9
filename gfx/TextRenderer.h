#pragma once
// How text reaches an 8-bit picture: the rasteriser measures a Big5 text in a
// font and renders it as a coverage mask, one entry a pixel, with no
// antialiasing, so the library can write the covered pixels in one colour
// index. Grey levels would leak into the outlines of balloon text. The
// windowed front end installs a rasteriser with a Traditional Chinese font;
// tests install a fake with fixed masks.
#include "fw/CString.h"

#include <cstdint>
#include <vector>

// A font as the game asks for one: the cell height in pixels (ascent plus
// descent) and the weight (400 normal, 600 demi-bold, 700 bold).
struct KanvoFont {
    int height = 12;
    int weight = 400;
};

struct KanvoTextExtent {
    int cx = 0;
    int cy = 0;
};

// width x height entries, row by row from the top; nonzero where the text
// drew. The text's top-left cell pixel is entry 0.
struct KanvoTextMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bits;

    bool At(int x, int y) const { return bits[static_cast<std::size_t>(y) * width + x] != 0; }
};

class CTextRenderer {
public:
    virtual ~CTextRenderer() = default;
    // The advance width and the cell height of the text.
    virtual KanvoTextExtent Measure(const KanvoFont& font, const CString& text) = 0;
    // The coverage of the text drawn at (0, 0), the size of Measure.
    virtual KanvoTextMask Render(const KanvoFont& font, const CString& text) = 0;
};

// The rasteriser in use (null: none, so no text is drawn). The renderer must
// outlive its registration; it may be called from the render thread.
void SetTextRenderer(CTextRenderer* renderer);
CTextRenderer* GetTextRenderer();

// Installs a rasteriser for the lifetime of the object and puts the previous
// one back.
class CScopedTextRenderer {
public:
    explicit CScopedTextRenderer(CTextRenderer* renderer);
    ~CScopedTextRenderer();
    CScopedTextRenderer(const CScopedTextRenderer&) = delete;
    CScopedTextRenderer& operator=(const CScopedTextRenderer&) = delete;

private:
    CTextRenderer* m_previous;
};
