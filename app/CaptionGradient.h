#pragma once
// The look of the main window's active caption: from the caption colour at
// five sixths of its width, strips fade to black towards the left edge, the
// darkening growing with the square of the distance. Plain integer
// arithmetic, so the strips come out the same on every machine.
#include <vector>

struct CaptionRgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const CaptionRgb&) const = default;
};

// A stretch [left, right) of the caption in one colour.
struct CaptionStrip {
    int left = 0;
    int right = 0;
    CaptionRgb color;
    bool operator==(const CaptionStrip&) const = default;
};

// The strips of a caption width wide, from right to left: the solid part
// first, then the fading strips, then the black rest (when any is left).
std::vector<CaptionStrip> CaptionGradient(int width, CaptionRgb color);

// Lightness on the 0..240 scale: ((max + min) * 240 + 255) / 510.
int CaptionLightness(CaptionRgb color);
// The colour of the document title on the active caption: the caption text
// colour, or white when that is too dark to read (lightness below 90).
CaptionRgb ActiveTitleColor(CaptionRgb captionText);
