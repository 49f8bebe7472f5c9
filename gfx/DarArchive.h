#pragma once
// The .dar picture archive and the run form its patterns are drawn from.
//
// An archive: "DAR:8", a version byte (0 or 1), a 16-bit pattern count, a
// 32-bit offset (4) to the palette counted from offset 8, 256 colours, then
// the patterns back to back. A pattern: (version 1 only) a 16-bit header
// length, then width, stored rows, stride, transparent colour and (header
// length 14 or more) hot x, hot y and visible rows, then stored rows x stride
// bytes of run form, bottom row first.
//
// A run-form row is a sequence of runs: a 32-bit header (low half: transparent
// pixels to skip, high half: opaque pixels that follow), those pixels, and
// filler up to a multiple of 4. The runs of a row end where skips and counts
// reach the width.
//
// Everything is little-endian and unaligned, so every field is read byte by
// byte. Nothing here trusts the file: DarScan checks every size and every row
// against the bytes actually there.
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int DAR_MAGIC_SIZE = 5;
constexpr int DAR_PALETTE_OFFSET = 8;   // the palette block starts here
constexpr int DAR_FIRST_PATTERN = 1036; // 12 + 1024
constexpr int DAR_MIN_HEADER = 8;
constexpr int DAR_FULL_HEADER = 14;

inline std::uint16_t DarReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::int16_t DarReadI16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(DarReadU16(p));
}
inline std::uint32_t DarReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void DarWriteU32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}
// A run header: skip in the low half, count in the high half.
inline std::uint32_t DarRunHeader(unsigned skip, unsigned count) {
    return skip | (count << 16);
}
inline int DarRunSkip(std::uint32_t h) {
    return static_cast<int>(h & 0xFFFF);
}
inline int DarRunCount(std::uint32_t h) {
    return static_cast<int>(h >> 16);
}
// Bytes a run with count pixels takes, header included.
inline int DarRunBytes(int count) {
    return 4 + ((count + 3) & ~3);
}
inline int DarRoundUp4(int n) {
    return (n + 3) & ~3;
}

struct DarPatternInfo {
    int width = 0;
    int storedRows = 0;
    int stride = 0;
    int transparent = -1;
    int hotX = 0;
    int hotY = 0;
    int visibleRows = 0;
    std::size_t runsOffset = 0; // from the start of the archive
};

enum class DarScanResult {
    Ok,
    NotArchive, // wrong magic or too short to say: silently nothing
    Empty,      // a count of 0 (after lowering to the maximum): silently nothing
    BadVersion, // version 2 or more
    Damaged,    // a size or a row that does not agree with the bytes
};

// Checks the first min(count, maxCount) patterns of an archive of size bytes
// and describes them in out (cleared first). The order of the checks is the
// order the store reports in: magic, count, version, then the structure.
DarScanResult DarScan(const std::uint8_t* data, std::size_t size, int maxCount,
                      std::vector<DarPatternInfo>* out);

// Whether one run-form row of rowBytes bytes covers exactly width pixels; with
// opaque set, also that it is a single run {0, width}.
bool DarRowIsWellFormed(const std::uint8_t* row, int rowBytes, int width, bool opaque);

// --- Building the run form from raw rows ---------------------------------
// raw: rows of rowBytes bytes, bottom row first (as the run form).

// Run headers per row in a work buffer: a row never has more runs than this.
inline int PatRunsPerRowLimit(int width) {
    return width / 2 + 1;
}
// Encodes each row's runs into work (PatRunsPerRowLimit(width) headers a
// row). Returns the largest row's byte size, or 0 when no pixel is transparent.
int PatEncodeRuns(const std::uint8_t* raw, int rowBytes, int width, int rows, int transparent,
                  std::uint32_t* work);
// Writes the encoded rows, each at the start of a stride-long row of dst
// (filler zero).
void PatCopyRuns(std::uint8_t* dst, int stride, const std::uint8_t* raw, int rowBytes, int width, int rows,
                 const std::uint32_t* work);
// Writes every row as one run {0, width} (stride 4 + width rounded up to 4).
void PatWrapRows(std::uint8_t* dst, int stride, const std::uint8_t* raw, int rowBytes, int width, int rows);
