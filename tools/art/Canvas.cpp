/*
 * Draws shapes, patterns and copies of other canvases into a grid of palette indices stored row by
 * row in m_pixels. Lines, boxes, ellipses, polygons and blits all end in Set, which drops points
 * outside the canvas, so the shape code does no clipping of its own. Clear, Replace and Outline
 * work on the whole buffer instead. Dither, DitherWhere and Gradient share one threshold table,
 * and ToPicture copies the finished pixels into an archive picture.
 */
#include "tools/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace art {

namespace {

// Holds each value from 0 to 15 once, so a level of n picks the second colour in exactly n pixels
// of every 4 x 4 tile.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The pattern is tied to canvas coordinates, not to the box being filled, so neighbouring dithered
// areas join without a seam.
bool DitherPicksB(int x, int y, int level) {
    return kBayer[y & 3][x & 3] < level;
}

} // namespace

// Negative sizes become 0. The buffer size is computed from m_width and m_height, so those members
// must stay declared before m_pixels.
Canvas::Canvas(int width, int height, std::uint8_t fill)
    : m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_pixels(static_cast<std::size_t>(m_width) * m_height, fill) {}

std::uint8_t Canvas::Get(int x, int y) const {
    return Inside(x, y) ? m_pixels[static_cast<std::size_t>(y) * m_width + x] : kKey;
}

void Canvas::Set(int x, int y, std::uint8_t c) {
    if (Inside(x, y))
        m_pixels[static_cast<std::size_t>(y) * m_width + x] = c;
}

void Canvas::Clear(std::uint8_t c) {
    std::fill(m_pixels.begin(), m_pixels.end(), c);
}

void Canvas::HLine(int x0, int x1, int y, std::uint8_t c) {
    if (x0 > x1)
        std::swap(x0, x1);
    for (int x = x0; x <= x1; ++x)
        Set(x, y, c);
}

void Canvas::VLine(int x, int y0, int y1, std::uint8_t c) {
    if (y0 > y1)
        std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y)
        Set(x, y, c);
}

// Bresenham's line in whole numbers; dy is kept negative so one error term serves both axes. From
// (0,0) to (4,2) it plots (0,0), (1,1), (2,1), (3,2) and (4,2).
void Canvas::Line(int x0, int y0, int x1, int y1, std::uint8_t c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        // Plotting before the end test makes a line with equal ends draw one pixel.
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        // Taken once for both tests, because the first step changes err.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::Rect(int x, int y, int w, int h, std::uint8_t c) {
    // Without this check a width of 0 would give HLine the ends x and x - 1, which it would swap
    // and draw as two pixels.
    if (w <= 0 || h <= 0)
        return;
    HLine(x, x + w - 1, y, c);
    HLine(x, x + w - 1, y + h - 1, c);
    VLine(x, y, y + h - 1, c);
    VLine(x + w - 1, y, y + h - 1, c);
}

void Canvas::FillRect(int x, int y, int w, int h, std::uint8_t c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            Set(xx, yy, c);
}

void Canvas::Bevel(int x, int y, int w, int h, std::uint8_t face, std::uint8_t light, std::uint8_t dark) {
    FillRect(x, y, w, h, face);
    HLine(x, x + w - 1, y, light);
    VLine(x, y, y + h - 1, light);
    // The dark edges come last, so the top-right and bottom-left corners end up dark.
    HLine(x, x + w - 1, y + h - 1, dark);
    VLine(x + w - 1, y, y + h - 1, dark);
}

void Canvas::Ellipse(int cx, int cy, int rx, int ry, std::uint8_t c) {
    if (rx < 0 || ry < 0)
        return;
    // Plot by rows and by columns so steep and flat parts both stay closed.
    for (int dy = -ry; dy <= ry; ++dy) {
        // A radius of 0 would divide by zero; using 0 instead gives the full half width on the
        // single row.
        double t = ry == 0 ? 0.0 : static_cast<double>(dy) / ry;
        double s = 1.0 - t * t;
        // Adding 0.5 rounds to the nearest pixel. With both radii 5 and dy 3, the root is 0.8 and
        // dx becomes 4.
        int dx = static_cast<int>(rx * (s > 0 ? std::sqrt(s) : 0.0) + 0.5);
        Set(cx - dx, cy + dy, c);
        Set(cx + dx, cy + dy, c);
    }
    for (int dx = -rx; dx <= rx; ++dx) {
        double t = rx == 0 ? 0.0 : static_cast<double>(dx) / rx;
        double s = 1.0 - t * t;
        int dy = static_cast<int>(ry * (s > 0 ? std::sqrt(s) : 0.0) + 0.5);
        Set(cx + dx, cy - dy, c);
        Set(cx + dx, cy + dy, c);
    }
}

void Canvas::FillEllipse(int cx, int cy, int rx, int ry, std::uint8_t c) {
    if (rx < 0 || ry < 0)
        return;
    for (int dy = -ry; dy <= ry; ++dy) {
        double t = ry == 0 ? 0.0 : static_cast<double>(dy) / ry;
        double s = 1.0 - t * t;
        int dx = static_cast<int>(rx * (s > 0 ? std::sqrt(s) : 0.0) + 0.5);
        HLine(cx - dx, cx + dx, cy + dy, c);
    }
}

void Canvas::Polygon(const std::vector<Point>& points, std::uint8_t c) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        // The modulo joins the last point back to the first.
        const Point& b = points[(i + 1) % points.size()];
        Line(a.x, a.y, b.x, b.y, c);
    }
}

void Canvas::FillPolygon(const std::vector<Point>& points, std::uint8_t c) {
    if (points.size() < 3)
        return;
    int top = points[0].y, bottom = points[0].y;
    for (const Point& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    std::vector<double> xs;
    for (int y = top; y <= bottom; ++y) {
        // Points have whole coordinates, so a sample line at half a pixel never passes through a
        // corner and the number of crossings stays even.
        double sy = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            // Horizontal edges fail both tests, so the division below never has a zero divisor.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        // Edges are visited in point order; sorting lets each pair of crossings bound one inside
        // span.
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Keeps the pixels whose centres lie in the span: crossings at 2.2 and 6.8 give pixels
            // 2 to 6.
            int x0 = static_cast<int>(std::ceil(xs[i] - 0.5));
            int x1 = static_cast<int>(std::floor(xs[i + 1] - 0.5));
            HLine(x0, x1, y, c);
        }
    }
    // The fill works on pixel centres; the outline makes edges and corners whole.
    Polygon(points, c);
}

void Canvas::Diamond(int x, int y, int w, int h, std::uint8_t c) {
    Polygon({{x + w / 2, y}, {x + w - 1, y + h / 2}, {x + w / 2, y + h - 1}, {x, y + h / 2}}, c);
}

void Canvas::FillDiamond(int x, int y, int w, int h, std::uint8_t c) {
    FillPolygon({{x + w / 2, y}, {x + w - 1, y + h / 2}, {x + w / 2, y + h - 1}, {x, y + h / 2}}, c);
}

void Canvas::Dither(int x, int y, int w, int h, std::uint8_t a, std::uint8_t b, int level) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            Set(xx, yy, DitherPicksB(xx, yy, level) ? b : a);
}

// The choice depends on position alone, so repeating the call at the same level changes nothing
// further.
void Canvas::DitherWhere(std::uint8_t only, std::uint8_t b, int level) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (Get(x, y) == only && DitherPicksB(x, y, level))
                Set(x, y, b);
}

void Canvas::Gradient(int x, int y, int w, int h, Ramp ramp, int topShade, int bottomShade) {
    if (h <= 0)
        return;
    // The last row lands exactly on bottomShade. From shade 2 to 4 over five rows, pos runs 32,
    // 40, 48, 56, 64, so the second row is an even mix of shades 2 and 3.
    for (int yy = 0; yy < h; ++yy) {
        // Position along the ramp in sixteenths of a shade.
        int pos = h == 1 ? topShade * 16 : (topShade * 16 + (bottomShade - topShade) * 16 * yy / (h - 1));
        // Rounds down for negative positions too, where plain division would round towards zero. A
        // pos of -5 gives base -1 and frac 11, which keeps frac within 0 to 15.
        int base = pos >= 0 ? pos / 16 : -((-pos + 15) / 16);
        int frac = pos - base * 16;
        // Shade clamps its argument, so base + 1 past the end of the ramp repeats the last shade.
        std::uint8_t a = Shade(ramp, base), b = Shade(ramp, base + 1);
        for (int xx = x; xx < x + w; ++xx)
            Set(xx, y + yy, DitherPicksB(xx, y + yy, frac) ? b : a);
    }
}

void Canvas::FloodFill(int x, int y, std::uint8_t c) {
    if (!Inside(x, y))
        return;
    std::uint8_t from = Get(x, y);
    // Filled pixels would still match the old colour, and the loop would never end.
    if (from == c)
        return;
    std::vector<Point> stack{{x, y}};
    while (!stack.empty()) {
        Point p = stack.back();
        stack.pop_back();
        // A pixel can be pushed by several neighbours, so it is checked again here. Inside must be
        // tested as well, because Get returns kKey beyond the edges and a fill of a key area would
        // run on outside.
        if (!Inside(p.x, p.y) || Get(p.x, p.y) != from)
            continue;
        Set(p.x, p.y, c);
        stack.push_back({p.x + 1, p.y});
        stack.push_back({p.x - 1, p.y});
        stack.push_back({p.x, p.y + 1});
        stack.push_back({p.x, p.y - 1});
    }
}

void Canvas::Replace(std::uint8_t from, std::uint8_t to) {
    std::replace(m_pixels.begin(), m_pixels.end(), from, to);
}

void Canvas::Outline(std::uint8_t c, std::uint8_t background) {
    // Results go into a copy while the tests read the untouched pixels.
    std::vector<std::uint8_t> out = m_pixels;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            if (Get(x, y) != background)
                continue;
            auto solid = [&](int xx, int yy) {
                // Pixels already in colour c do not count, so a second call does not thicken the
                // outline. The Inside test keeps the area beyond the edge from counting as solid
                // when the background is not kKey.
                return Inside(xx, yy) && Get(xx, yy) != background && Get(xx, yy) != c;
            };
            if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1))
                out[static_cast<std::size_t>(y) * m_width + x] = c;
        }
    m_pixels.swap(out);
}

void Canvas::Blit(const Canvas& src, int x, int y, int transparent) {
    for (int sy = 0; sy < src.Height(); ++sy)
        for (int sx = 0; sx < src.Width(); ++sx) {
            std::uint8_t c = src.Get(sx, sy);
            // The parameter is an int so that -1 can mean that no index is skipped.
            if (transparent >= 0 && c == transparent)
                continue;
            Set(x + sx, y + sy, c);
        }
}

void Canvas::BlitScaled(const Canvas& src, int x, int y, int factor, int transparent) {
    factor = std::max(1, factor);
    for (int sy = 0; sy < src.Height(); ++sy)
        for (int sx = 0; sx < src.Width(); ++sx) {
            std::uint8_t c = src.Get(sx, sy);
            if (transparent >= 0 && c == transparent)
                continue;
            // Each source pixel becomes a square: with factor 3, pixel (2,1) fills 3 x 3 pixels
            // starting at (x + 6, y + 3).
            FillRect(x + sx * factor, y + sy * factor, factor, factor, c);
        }
}

// Parts of the box outside this canvas come out as kKey, since Get returns that there.
Canvas Canvas::Crop(int x, int y, int w, int h) const {
    Canvas out(w, h, kKey);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            out.Set(xx, yy, Get(x + xx, y + yy));
    return out;
}

Canvas Canvas::FlippedH() const {
    Canvas out(m_width, m_height, kKey);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            out.Set(m_width - 1 - x, y, Get(x, y));
    return out;
}

darpack::DarPicture Canvas::ToPicture(int hotX, int hotY, int transparent) const {
    darpack::DarPicture p;
    p.width = m_width;
    p.height = m_height;
    // This is a copy, so replacing the key below leaves the canvas unchanged.
    p.pixels = m_pixels;
    p.hotX = hotX;
    p.hotY = hotY;
    p.transparent = transparent;
    if (transparent < 0) {
        // An opaque picture must not keep the key: the game would show it.
        for (std::uint8_t& c : p.pixels)
            if (c == kKey)
                c = kBlack;
    }
    return p;
}

} // namespace art
