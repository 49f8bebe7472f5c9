#pragma once
// Writing .dar picture archives for the game's data and for test fixtures.
// The writer knows the format on its own (it shares no code with the game's
// reader), so a test that packs with it and loads with the game checks both.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace darpack {

// 256 colours as the archive stores them: blue, green, red, reserved (0).
using DarPalette = std::array<std::uint8_t, 1024>;

struct DarPicture {
    int width = 0;
    int height = 0;                   // rows stored
    std::vector<std::uint8_t> pixels; // width x height colour indices, top row first
    int hotX = 0;
    int hotY = 0;
    int visibleRows = -1; // the top rows drawn; -1: all
    int transparent = -1; // the index not drawn; -1: opaque
};

struct DarWriteOptions {
    int version = 1;       // 0 or 1
    int headerLength = 14; // version 1: 8 or more; below 14 the hot spot and visible rows are left out
};

// The palette entry i as blue, green, red.
void SetPaletteColor(DarPalette& palette, int index, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// The run form of one picture: stored rows x stride bytes, bottom row first.
// Opaque pictures, and pictures where no pixel is transparent, get one run a
// row and a stride of 4 + width rounded up to 4.
std::vector<std::uint8_t> EncodeRuns(const DarPicture& picture, int* stride);

// A whole archive in memory. False with a message for a picture the format
// cannot hold (sizes out of range, pixels missing, a bad version or header).
bool EncodeDar(const std::vector<DarPicture>& pictures, const DarPalette& palette,
               const DarWriteOptions& options, std::vector<std::uint8_t>* out, std::string* error);

// Writes bytes to a file (OS path), replacing it only when the whole file was
// written.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error);

// One pattern as an archive describes it, for listings.
struct DarListedPattern {
    int width = 0;
    int storedRows = 0;
    int stride = 0;
    int transparent = -1;
    int hotX = 0;
    int hotY = 0;
    int visibleRows = 0;
    int headerLength = 8;
};

struct DarListing {
    int version = 0;
    int count = 0;
    DarPalette palette{};
    std::vector<DarListedPattern> patterns;
};

// Reads the headers of an archive (not its rows). False with a message when
// the bytes are not a whole archive.
bool ListDar(const std::vector<std::uint8_t>& bytes, DarListing* out, std::string* error);

} // namespace darpack
