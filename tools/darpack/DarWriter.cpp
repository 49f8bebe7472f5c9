/*
 * Packs 8-bit indexed pictures into a .dar archive in memory, puts the bytes on disk, and reads an
 * archive's headers back for listing. Encoding checks each picture, turns its rows into skip and
 * copy runs, and appends a header and those rows after one shared palette. The listing walks the
 * same layout in the same order, so a change to a field's place or width has to be made on both
 * sides. Multi-byte numbers are stored low byte first. Bad input comes back as false with a
 * message.
 */
#include "tools/darpack/DarWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace darpack {

namespace {

// 300 (0x012C) becomes the bytes 2C 01. Higher bits are dropped, so a value has to be
// range-checked or masked before it gets here.
void Put16(std::vector<std::uint8_t>& v, unsigned x) {
    v.push_back(static_cast<std::uint8_t>(x & 0xFF));
    v.push_back(static_cast<std::uint8_t>((x >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// There is no bounds check; the caller makes sure that at + 1 is inside v.
unsigned Get16(const std::vector<std::uint8_t>& v, std::size_t at) {
    return static_cast<unsigned>(v[at]) | (static_cast<unsigned>(v[at + 1]) << 8);
}

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
int Round4(int n) {
    return (n + 3) / 4 * 4;
}

} // namespace

// Index 2 fills bytes 8 to 11. The index must be 0 to 255; it is not checked here.
void SetPaletteColor(DarPalette& palette, int index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto at = static_cast<std::size_t>(index) * 4;
    palette[at] = b;
    palette[at + 1] = g;
    palette[at + 2] = r;
    palette[at + 3] = 0;
}

// Each run is a skip count, a copy count and the copied indices, padded to 4 bytes. With
// transparent index 0, the row 0 0 7 7 0 becomes skip 2, copy 2, the bytes 7 7 and two zeros, then
// skip 1, copy 0: 12 bytes in all. The pixels must already number width x height, which EncodeDar
// checks before it calls.
std::vector<std::uint8_t> EncodeRuns(const DarPicture& picture, int* stride) {
    const int w = picture.width;
    const int h = picture.height;
    const bool keyed = picture.transparent >= 0;
    // For an opaque picture the cast turns -1 into 255, a real colour index, so the tests against
    // key are paired with keyed.
    const auto key = static_cast<std::uint8_t>(picture.transparent);
    // Each row as a list of runs first; the stride is the longest row.
    std::vector<std::vector<std::uint8_t>> rows;
    bool anyHole = false;
    for (int y = h - 1; y >= 0; --y) { // bottom row first
        const std::uint8_t* px =
            picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        std::vector<std::uint8_t> row;
        int x = 0;
        // A pass takes at least one pixel: when nothing is skipped, the pixel at x is opaque and
        // is copied. A row that ends in transparent pixels closes with a run that copies nothing.
        while (x < w) {
            int skip = 0;
            while (keyed && x < w && px[x] == key) {
                ++skip;
                ++x;
            }
            int begin = x;
            while (x < w && !(keyed && px[x] == key))
                ++x;
            int count = x - begin;
            anyHole = anyHole || skip > 0;
            Put16(row, static_cast<unsigned>(skip));
            Put16(row, static_cast<unsigned>(count));
            row.insert(row.end(), px + begin, px + x);
            // The row grows from empty in multiples of 4, so the counts of the next run start on a
            // 4-byte boundary.
            row.resize(static_cast<std::size_t>(Round4(static_cast<int>(row.size()))), 0);
        }
        rows.push_back(std::move(row));
    }
    std::vector<std::uint8_t> out;
    // This branch also covers a picture with no rows, which still gets a stride from its width;
    // the longest row would give 0.
    if (!anyHole) {
        *stride = 4 + Round4(w);
        for (int y = h - 1; y >= 0; --y) {
            std::vector<std::uint8_t> row;
            Put16(row, 0);
            Put16(row, static_cast<unsigned>(w));
            const std::uint8_t* px =
                picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            row.insert(row.end(), px, px + w);
            row.resize(static_cast<std::size_t>(*stride), 0);
            out.insert(out.end(), row.begin(), row.end());
        }
        return out;
    }
    std::size_t longest = 0;
    for (const auto& r : rows)
        longest = std::max(longest, r.size());
    *stride = static_cast<int>(longest);
    // The header has room for one stride, so shorter rows are filled with zeros up to the longest.
    for (auto& r : rows) {
        r.resize(longest, 0);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

// The archive grows in a local vector that is moved to out at the end, so out is unchanged on
// failure.
bool EncodeDar(const std::vector<DarPicture>& pictures, const DarPalette& palette,
               const DarWriteOptions& options, std::vector<std::uint8_t>* out, std::string* error) {
    if (options.version != 0 && options.version != 1) {
        *error = "the version must be 0 or 1";
        return false;
    }
    if (options.version == 1 && (options.headerLength < 8 || options.headerLength > 65535)) {
        *error = "a pattern header is 8 bytes or more";
        return false;
    }
    if (pictures.size() > 65535) {
        *error = "an archive holds at most 65535 pictures";
        return false;
    }
    // Tag, version, picture count and the number 4 take 12 bytes. The 1024-byte palette follows,
    // so the first picture starts at byte 1036.
    std::vector<std::uint8_t> v = {'D', 'A', 'R', ':', '8', static_cast<std::uint8_t>(options.version)};
    Put16(v, static_cast<unsigned>(pictures.size()));
    Put32(v, 4);
    v.insert(v.end(), palette.begin(), palette.end());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const DarPicture& p = pictures[i];
        const int visible = p.visibleRows < 0 ? p.height : p.visibleRows;
        std::string which = "picture " + std::to_string(i + 1) + ": ";
        if (p.width < 1 || p.width > 32767 || p.height < 0 || p.height > 32767) {
            *error = which + "the size is out of range";
            return false;
        }
        if (p.pixels.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height)) {
            *error = which + "the pixels do not match the size";
            return false;
        }
        // These limits keep the values within their 16-bit fields. They hold for version 0 too,
        // although it stores neither hot spot nor visible rows.
        if (visible > p.height || p.transparent < -1 || p.transparent > 255 || p.hotX < -32768 ||
            p.hotX > 32767 || p.hotY < -32768 || p.hotY > 32767) {
            *error = which + "visible rows, transparent colour or hot spot out of range";
            return false;
        }
        int stride = 0;
        std::vector<std::uint8_t> runs = EncodeRuns(p, &stride);
        // Runs can make a row far longer than its width. If 16384 pixels alternate between
        // transparent and opaque, 8192 runs of 8 bytes take 65536 bytes, one more than the field
        // can hold.
        if (stride > 65535) {
            *error = which + "a row is too long for the format";
            return false;
        }
        std::vector<std::uint8_t> header;
        Put16(header, static_cast<unsigned>(p.width));
        Put16(header, static_cast<unsigned>(p.height));
        Put16(header, static_cast<unsigned>(stride));
        // The -1 of an opaque picture is stored as 0xFFFF, which ListDar turns back into -1 with a
        // signed 16-bit cast.
        Put16(header, static_cast<unsigned>(p.transparent) & 0xFFFF);
        if (options.version == 1) {
            if (options.headerLength >= 14) {
                Put16(header, static_cast<unsigned>(p.hotX) & 0xFFFF);
                Put16(header, static_cast<unsigned>(p.hotY) & 0xFFFF);
                Put16(header, static_cast<unsigned>(visible));
            }
            // Zeros fill what the fields leave of the chosen length: a length of 10 has 8 bytes of
            // fields and 2 zeros. The length written before the header does not count its own two
            // bytes.
            header.resize(static_cast<std::size_t>(options.headerLength), 0);
            Put16(v, static_cast<unsigned>(options.headerLength));
        }
        v.insert(v.end(), header.begin(), header.end());
        v.insert(v.end(), runs.begin(), runs.end());
    }
    *out = std::move(v);
    return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // because the last buffered bytes may fail only then.
    ok = (std::fclose(f) == 0) && ok;
    std::error_code ec;
    if (ok)
        std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        *error = path + ": could not be written";
        return false;
    }
    return true;
}

// The offset at marks the next unread byte. Each advance is first checked against the bytes left,
// so at does not pass the end and v.size() - at cannot wrap round.
bool ListDar(const std::vector<std::uint8_t>& v, DarListing* out, std::string* error) {
    if (v.size() < 12 || std::memcmp(v.data(), "DAR:8", 5) != 0) {
        *error = "not a picture archive";
        return false;
    }
    DarListing l;
    l.version = v[5];
    l.count = static_cast<int>(Get16(v, 6));
    if (l.version > 1) {
        *error = "unknown archive version " + std::to_string(l.version);
        return false;
    }
    if (v.size() < 1036 || Get16(v, 8) != 4 || Get16(v, 10) != 0) {
        *error = "the palette is damaged or missing";
        return false;
    }
    std::memcpy(l.palette.data(), v.data() + 12, 1024);
    std::size_t at = 1036;
    for (int i = 0; i < l.count; ++i) {
        DarListedPattern p;
        // Version 0 has no length field, so headerLength keeps its default of 8.
        if (l.version == 1) {
            if (v.size() - at < 2) {
                *error = "picture " + std::to_string(i + 1) + " is cut off";
                return false;
            }
            p.headerLength = static_cast<int>(Get16(v, at));
            at += 2;
        }
        if (p.headerLength < 8 || v.size() - at < static_cast<std::size_t>(p.headerLength)) {
            *error = "picture " + std::to_string(i + 1) + " has a damaged header";
            return false;
        }
        p.width = static_cast<int>(Get16(v, at));
        p.storedRows = static_cast<int>(Get16(v, at + 2));
        p.stride = static_cast<int>(Get16(v, at + 4));
        p.transparent = static_cast<std::int16_t>(Get16(v, at + 6));
        p.visibleRows = p.storedRows;
        if (p.headerLength >= 14) {
            p.hotX = static_cast<std::int16_t>(Get16(v, at + 8));
            p.hotY = static_cast<std::int16_t>(Get16(v, at + 10));
            p.visibleRows = static_cast<int>(Get16(v, at + 12));
        }
        at += static_cast<std::size_t>(p.headerLength);
        // The rows are stepped over, not decoded. Two 16-bit factors give at most 4294836225,
        // which fits even a 32-bit size_t.
        std::size_t body = static_cast<std::size_t>(p.storedRows) * static_cast<std::size_t>(p.stride);
        if (v.size() - at < body) {
            *error = "picture " + std::to_string(i + 1) + " is cut off";
            return false;
        }
        at += body;
        l.patterns.push_back(p);
    }
    *out = std::move(l);
    return true;
}

} // namespace darpack
