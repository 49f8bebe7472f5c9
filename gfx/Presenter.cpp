/*
 * Clips a copy to its target and turns palette pixels into opaque 32-bit words.
 */
#include "gfx/Presenter.h"

bool KanvoClipToTarget(int targetWidth, int targetHeight, int& x, int& y, int& w, int& h, int& sx, int& sy) {
    if (x < 0) {
        // With x = -3, w = 10 and sx = 5, the copy becomes x = 0, w = 7 and sx = 8.
        sx -= x;
        w += x;
        x = 0;
    }
    if (y < 0) {
        sy -= y;
        h += y;
        y = 0;
    }
    if (x + w > targetWidth)
        w = targetWidth - x;
    if (y + h > targetHeight)
        h = targetHeight - y;
    return w > 0 && h > 0;
}

void KanvoConvertToRgb32(const KanvoSurfaceDesc& source, int sx, int sy, int width, int height,
                         const std::uint8_t* colors, std::uint32_t* out, std::ptrdiff_t outStride) {
    // One lookup a pixel: build the 256 words once.
    std::uint32_t rgb[256];
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* c = colors + 4 * i;
        // Colours are stored blue, green, red, so c[2] goes to the red position; the fourth byte
        // is ignored.
        rgb[i] = 0xFF000000u | (std::uint32_t{c[2]} << 16) | (std::uint32_t{c[1]} << 8) | c[0];
    }
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* src = source.Pixel(sx, sy + row);
        std::uint32_t* dst = out + row * outStride;
        for (int col = 0; col < width; ++col)
            dst[col] = rgb[src[col]];
    }
}
