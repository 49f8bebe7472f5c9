/*
 * Checks .dar archives before their patterns are described to the caller, and turns raw pixel rows
 * into the run form. DarScan walks an archive front to back with one offset and hands the stored
 * rows to DarRowIsWellFormed. Building takes two passes: PatEncodeRuns fills a work buffer with
 * run headers and reports the row size needed, then PatCopyRuns writes headers and pixels from
 * that buffer. PatWrapRows needs no first pass, since its rows are a single run each.
 */
#include "gfx/DarArchive.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kMagic[DAR_MAGIC_SIZE] = {'D', 'A', 'R', ':', '8'};

} // namespace

bool DarRowIsWellFormed(const std::uint8_t* row, int rowBytes, int width, bool opaque) {
    if (opaque) {
        // The length test comes first so that the header is read only when 4 bytes exist. For
        // width 5 the header must be {0, 5} and the row needs 4 + 8 = 12 bytes.
        if (rowBytes < 4 || DarReadU32(row) != DarRunHeader(0, static_cast<unsigned>(width)))
            return false;
        return DarRunBytes(width) <= rowBytes;
    }
    int covered = 0;
    int at = 0;
    // Every run costs at least 4 bytes, so the walk ends within the row even
    // when a damaged row is all empty runs.
    while (covered < width) {
        if (at + 4 > rowBytes)
            return false;
        std::uint32_t h = DarReadU32(row + at);
        int skip = DarRunSkip(h);
        int count = DarRunCount(h);
        // Both tests compare with the pixels still uncovered, so covered can reach width but not
        // pass it. With width 10, runs {2, 3} and {4, 1} cover 5 and then 10 pixels and take 8
        // bytes each.
        if (skip > width - covered || count > width - covered - skip)
            return false;
        int bytes = DarRunBytes(count);
        if (bytes > rowBytes - at)
            return false;
        covered += skip + count;
        at += bytes;
    }
    return true;
}

DarScanResult DarScan(const std::uint8_t* data, std::size_t size, int maxCount,
                      std::vector<DarPatternInfo>* out) {
    out->clear();
    if (size < DAR_MAGIC_SIZE || std::memcmp(data, kMagic, DAR_MAGIC_SIZE) != 0)
        return DarScanResult::NotArchive;
    if (size < DAR_PALETTE_OFFSET)
        return DarScanResult::NotArchive;
    // Patterns beyond maxCount are not looked at, and a maxCount of 0 or less ends as Empty.
    int count = std::min<int>(DarReadU16(data + 6), maxCount);
    if (count <= 0)
        return DarScanResult::Empty;
    int version = data[5];
    if (version > 1)
        return DarScanResult::BadVersion;
    // From here on at never exceeds size, so the unsigned size - at in the tests below cannot wrap
    // around.
    if (size < DAR_FIRST_PATTERN || DarReadU32(data + DAR_PALETTE_OFFSET) != 4)
        return DarScanResult::Damaged;

    out->reserve(static_cast<std::size_t>(count));
    std::size_t at = DAR_FIRST_PATTERN;
    for (int i = 0; i < count; ++i) {
        std::size_t headerLength = DAR_MIN_HEADER;
        if (version == 1) {
            if (size - at < 2)
                return DarScanResult::Damaged;
            // The length word does not count itself: at moves past it, and headerLength is
            // measured from there.
            headerLength = DarReadU16(data + at);
            at += 2;
            if (headerLength < DAR_MIN_HEADER)
                return DarScanResult::Damaged;
        }
        if (size - at < headerLength)
            return DarScanResult::Damaged;
        const std::uint8_t* h = data + at;
        DarPatternInfo p;
        p.width = DarReadU16(h);
        p.storedRows = DarReadU16(h + 2);
        p.stride = DarReadU16(h + 4);
        p.transparent = DarReadI16(h + 6);
        p.visibleRows = p.storedRows;
        // A header of 8 to 13 bytes keeps the hot spot at 0, 0 and shows all stored rows. Bytes
        // after the 14th are skipped, because at moves on by headerLength.
        if (headerLength >= DAR_FULL_HEADER) {
            p.hotX = DarReadI16(h + 8);
            p.hotY = DarReadI16(h + 10);
            p.visibleRows = DarReadU16(h + 12);
        }
        // The table keeps widths and rows as signed 16-bit values.
        if (p.width < 1 || p.width > 32767 || p.storedRows > 32767 || p.visibleRows > p.storedRows)
            return DarScanResult::Damaged;
        if (p.transparent < -1 || p.transparent > 255 || p.stride < 4)
            return DarScanResult::Damaged;
        at += headerLength;
        std::size_t body = static_cast<std::size_t>(p.storedRows) * static_cast<std::size_t>(p.stride);
        if (size - at < body)
            return DarScanResult::Damaged;
        p.runsOffset = at;
        for (int r = 0; r < p.storedRows; ++r) {
            const std::uint8_t* row =
                data + at + static_cast<std::size_t>(r) * static_cast<std::size_t>(p.stride);
            if (!DarRowIsWellFormed(row, p.stride, p.width, p.transparent < 0))
                return DarScanResult::Damaged;
        }
        at += body;
        // Patterns pushed before a later one proves damaged stay in out, so the result decides
        // whether the list is complete.
        out->push_back(p);
    }
    return DarScanResult::Ok;
}

int PatEncodeRuns(const std::uint8_t* raw, int rowBytes, int width, int rows, int transparent,
                  std::uint32_t* work) {
    const int limit = PatRunsPerRowLimit(width);
    const std::uint8_t key = static_cast<std::uint8_t>(transparent);
    bool anyTransparent = false;
    int largest = 0;
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* src = raw + static_cast<std::size_t>(r) * static_cast<std::size_t>(rowBytes);
        std::uint32_t* runs = work + static_cast<std::size_t>(r) * static_cast<std::size_t>(limit);
        int n = 0;
        int bytes = 0;
        unsigned skip = 0;
        unsigned count = 0;
        for (int x = 0; x < width; ++x) {
            if (src[x] == key) {
                anyTransparent = true;
                if (count > 0) {
                    runs[n++] = DarRunHeader(skip, count);
                    bytes += DarRunBytes(static_cast<int>(count));
                    skip = 0;
                    count = 0;
                }
                ++skip;
            } else {
                ++count;
            }
        }
        // The last run is written even with count 0, so the runs of a row add up to width. With
        // key 0, the row 7 7 0 0 7 0 gives {0, 2}, {2, 1} and {1, 0}, which take 8 + 8 + 4 = 20
        // bytes.
        runs[n++] = DarRunHeader(skip, count);
        bytes += DarRunBytes(static_cast<int>(count));
        largest = std::max(largest, bytes);
    }
    return anyTransparent ? largest : 0;
}

void PatCopyRuns(std::uint8_t* dst, int stride, const std::uint8_t* raw, int rowBytes, int width, int rows,
                 const std::uint32_t* work) {
    const int limit = PatRunsPerRowLimit(width);
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* src = raw + static_cast<std::size_t>(r) * static_cast<std::size_t>(rowBytes);
        const std::uint32_t* runs = work + static_cast<std::size_t>(r) * static_cast<std::size_t>(limit);
        std::uint8_t* out = dst + static_cast<std::size_t>(r) * static_cast<std::size_t>(stride);
        // Clearing the whole row first supplies the zero filler. The stride must be at least the
        // size PatEncodeRuns returned, or the runs would spill into the next row.
        std::memset(out, 0, static_cast<std::size_t>(stride));
        int x = 0;
        // No run count is stored: the loop stops when skips and counts reach width, so work must
        // come from PatEncodeRuns with the same width and rows.
        for (int n = 0; x < width; ++n) {
            std::uint32_t h = runs[n];
            x += DarRunSkip(h);
            int count = DarRunCount(h);
            DarWriteU32(out, h);
            std::memcpy(out + 4, src + x, static_cast<std::size_t>(count));
            out += DarRunBytes(count);
            x += count;
        }
    }
}

void PatWrapRows(std::uint8_t* dst, int stride, const std::uint8_t* raw, int rowBytes, int width, int rows) {
    for (int r = 0; r < rows; ++r) {
        std::uint8_t* out = dst + static_cast<std::size_t>(r) * static_cast<std::size_t>(stride);
        std::memset(out, 0, static_cast<std::size_t>(stride));
        DarWriteU32(out, DarRunHeader(0, static_cast<unsigned>(width)));
        std::memcpy(out + 4, raw + static_cast<std::size_t>(r) * static_cast<std::size_t>(rowBytes),
                    static_cast<std::size_t>(width));
    }
}
