#pragma once
// Indexed (palette) PNG pictures: the game's pictures are drawn as 8-bit
// colour indices, so the packer takes only palette pictures and keeps their
// indices exactly as stored.
#include "tools/darpack/DarWriter.h"

#include <string>

namespace darpack {

struct IndexedPng {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // top row first
    DarPalette palette{};             // entries the file does not define are black
    int paletteSize = 0;
    int firstClearIndex = -1; // the first palette entry that the file marks fully transparent, or -1
};

// Reads a palette PNG of 1, 2, 4 or 8 bits a pixel. False with a message for
// anything else or a damaged file.
bool ReadIndexedPng(const std::string& path, IndexedPng* out, std::string* error);
// Writes an 8-bit palette PNG with all 256 colours. clearIndex >= 0 marks
// that entry fully transparent.
bool WriteIndexedPng(const std::string& path, const IndexedPng& picture, int clearIndex, std::string* error);

} // namespace darpack
