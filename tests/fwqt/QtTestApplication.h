#pragma once
// The toolkit tests share one application object, made before the first
// test and destroyed after the last (the platform is the offscreen one, set
// by the test runner), and a few helpers for 8-bit pictures.
#include "gfx/Kanvo.h"

#include <QRgb>

#include <cstdint>

// A colour table with 256 different colours, none of them grey, so a wrong
// index or a blended edge shows up as a wrong colour.
inline void FillDistinctColors(KANVO& k) {
    for (int i = 0; i < 256; ++i) {
        k.colors[4 * i] = static_cast<std::uint8_t>(255 - i);             // blue
        k.colors[4 * i + 1] = static_cast<std::uint8_t>((i * 37) & 0xFF); // green
        k.colors[4 * i + 2] = static_cast<std::uint8_t>(i);               // red
        k.colors[4 * i + 3] = 0;
    }
}

inline QRgb ColorOf(const KANVO& k, int index) {
    const std::uint8_t* c = k.colors + 4 * index;
    return qRgb(c[2], c[1], c[0]);
}

// Sizes an initialised structure with its own colour table (index 4095 is
// never a pattern in these tests) and paints every pixel from its position.
inline void MakePicture(KANVO& k, int width, int height) {
    FillDistinctColors(k);
    KanvoSize(&k, width, height, 4095, nullptr);
    KanvoSurfaceDesc d;
    if (!KanvoGetSurface(&d, &k))
        return;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *d.Pixel(x, y) = static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF);
    KanvoUnlock(&k);
}

inline int IndexAt(KANVO& k, int x, int y) {
    KanvoSurfaceDesc d;
    if (!KanvoGetSurface(&d, &k))
        return -1;
    const int v = *d.Pixel(x, y);
    KanvoUnlock(&k);
    return v;
}
