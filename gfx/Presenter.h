#pragma once
// Where a finished picture is shown: the main view's window, a dialog's
// control, or, in tests, a recorder. The library hands over a rectangle of 8-bit
// pixels and the colour table that goes with them; the target converts and
// shows them as it can. The render thread calls this every frame, so a
// windowed target only copies under a short lock of its own and asks for a
// repaint; it never paints a widget from the render thread.
#include "gfx/KanvoSurfaceDesc.h"

#include <cstddef>
#include <cstdint>

class CPresenter {
public:
    virtual ~CPresenter() = default;
    // Shows width x height pixels of source from (sx, sy) with their top-left
    // at (x, y) of the target. The rectangle lies inside source and is not
    // empty; the target clips it to its own area. colors: 256 x {blue, green,
    // red, 0}.
    virtual void Present(int x, int y, int width, int height, const KanvoSurfaceDesc& source, int sx, int sy,
                         const std::uint8_t* colors) = 0;
};

// Clips a copy of w x h from (sx, sy) to (x, y) against a target of
// targetWidth x targetHeight, moving the source corner with the destination.
// False when nothing is left.
bool KanvoClipToTarget(int targetWidth, int targetHeight, int& x, int& y, int& w, int& h, int& sx, int& sy);

// Converts width x height pixels of source from (sx, sy) to 0xFFRRGGBB words,
// top row first, outStride words from one output row to the next. The
// rectangle must lie inside source.
void KanvoConvertToRgb32(const KanvoSurfaceDesc& source, int sx, int sy, int width, int height,
                         const std::uint8_t* colors, std::uint32_t* out, std::ptrdiff_t outStride);
