#pragma once
// An 8-bit indexed drawing canvas for the game's pictures. Everything clips
// to the canvas, so shapes may run over the edges. Colours are indices into
// the base palette (tools/art/Palette.h); kKey marks pixels that are not
// drawn when the canvas becomes a transparent sprite.
//
// Isometric diamonds follow the floor's cell geometry: a diamond of width w
// and height h has its corners at (x + w/2, y), (x + w - 1, y + h/2),
// (x + w/2, y + h - 1) and (x, y + h/2), i.e. it fills the box (x, y, w, h).
#include "tools/art/Palette.h"
#include "tools/darpack/DarWriter.h"

#include <cstdint>
#include <vector>

namespace art {

struct Point {
    int x = 0;
    int y = 0;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, std::uint8_t fill = kKey);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<std::uint8_t>& Pixels() const { return m_pixels; }

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // kKey outside the canvas.
    std::uint8_t Get(int x, int y) const;
    void Set(int x, int y, std::uint8_t c);
    void Clear(std::uint8_t c);

    // Lines and boxes. Rect/FillRect take the top-left corner and the size.
    void HLine(int x0, int x1, int y, std::uint8_t c);
    void VLine(int x, int y0, int y1, std::uint8_t c);
    void Line(int x0, int y0, int x1, int y1, std::uint8_t c);
    void Rect(int x, int y, int w, int h, std::uint8_t c);
    void FillRect(int x, int y, int w, int h, std::uint8_t c);
    // A box with a light top-left edge and a dark bottom-right edge.
    void Bevel(int x, int y, int w, int h, std::uint8_t face, std::uint8_t light, std::uint8_t dark);

    // Ellipses around a centre with radii rx, ry (a circle when equal).
    void Ellipse(int cx, int cy, int rx, int ry, std::uint8_t c);
    void FillEllipse(int cx, int cy, int rx, int ry, std::uint8_t c);

    // Polygons: the outline joins the points in order and closes the shape;
    // the fill uses the even-odd rule on pixel centres.
    void Polygon(const std::vector<Point>& points, std::uint8_t c);
    void FillPolygon(const std::vector<Point>& points, std::uint8_t c);

    // Isometric diamonds in the box (x, y, w, h); see the header comment.
    void Diamond(int x, int y, int w, int h, std::uint8_t c);
    void FillDiamond(int x, int y, int w, int h, std::uint8_t c);

    // Dithering: fills the box with a 4x4 ordered mix of a and b, level 0 (all
    // a) to 16 (all b). Level 8 is a checkerboard.
    void Dither(int x, int y, int w, int h, std::uint8_t a, std::uint8_t b, int level);
    // The same but only over pixels that already have colour `only`.
    void DitherWhere(std::uint8_t only, std::uint8_t b, int level);
    // A vertical gradient through a ramp, top shade first, dithered between
    // shades.
    void Gradient(int x, int y, int w, int h, Ramp ramp, int topShade, int bottomShade);

    // Flood-fills the 4-connected area of the colour at (x, y).
    void FloodFill(int x, int y, std::uint8_t c);
    // Every pixel of colour `from` becomes `to`.
    void Replace(std::uint8_t from, std::uint8_t to);
    // Draws colour c on every background pixel that touches (4-neighbours) a
    // non-background pixel: the dark outline of 8-bit sprites.
    void Outline(std::uint8_t c, std::uint8_t background = kKey);

    // Copies src onto this canvas with its top-left at (x, y); pixels of
    // colour `transparent` (or none with -1) are skipped.
    void Blit(const Canvas& src, int x, int y, int transparent = kKey);
    // Scaled copy (nearest neighbour, whole factor).
    void BlitScaled(const Canvas& src, int x, int y, int factor, int transparent = kKey);
    Canvas Crop(int x, int y, int w, int h) const;
    Canvas FlippedH() const;

    // The canvas as an archive picture. transparent -1 makes an opaque
    // picture; otherwise that index is left undrawn (kKey by convention).
    // The hot spot is the point placed at the sprite's position (feet of a
    // person, the corner of a cell, ...).
    darpack::DarPicture ToPicture(int hotX = 0, int hotY = 0, int transparent = kKey) const;
    darpack::DarPicture ToOpaquePicture() const { return ToPicture(0, 0, -1); }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace art
