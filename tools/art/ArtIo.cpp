/*
 * Turns drawn pictures into archive files in the game folder and, when asked, into one PNG for
 * checking them by eye. RunGenerator sets the sheet path before it calls the generator, since
 * pictures are collected only while that path is not empty; WriteArchive and AddToContactSheet
 * then add one row a call, and WriteContactSheet draws the rows at the end. The path and the rows
 * are shared by the whole process without a lock. Failures go to stderr and come back as a return
 * value.
 */
#include "tools/art/ArtIo.h"

#include "tools/art/Palette.h"
#include "tools/darpack/IndexedPng.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace art {

namespace {

// Serves as the switch for collecting; the PNG itself goes to the path passed to
// WriteContactSheet.
std::string g_sheetPath;
std::vector<std::vector<darpack::DarPicture>> g_sheetRows;

} // namespace

std::string GameFolder(const std::string& gameDir, const std::string& sub) {
    std::filesystem::path p = std::filesystem::path(gameDir) / sub;
    std::error_code ec;
    // With an error code the call does not throw. A folder that already exists is no error, which
    // is why ec is tested and not the returned bool.
    std::filesystem::create_directories(p, ec);
    if (ec) {
        std::fprintf(stderr, "cannot make the folder %s: %s\n", p.string().c_str(), ec.message().c_str());
        return std::string();
    }
    return p.string();
}

bool WriteArchive(const std::string& path, const std::vector<darpack::DarPicture>& pictures) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!darpack::EncodeDar(pictures, BasePalette(), darpack::DarWriteOptions{}, &bytes, &error) ||
        !darpack::WriteFileBytes(path, bytes, &error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    if (!g_sheetPath.empty())
        g_sheetRows.push_back(pictures);
    return true;
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    if (!darpack::WriteFileBytes(path, bytes, &error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

void SetContactSheet(const std::string& pngPath) {
    g_sheetPath = pngPath;
    g_sheetRows.clear();
}

void AddToContactSheet(const std::vector<darpack::DarPicture>& pictures) {
    if (!g_sheetPath.empty())
        g_sheetRows.push_back(pictures);
}

bool WriteContactSheet(const std::string& pngPath, const std::vector<std::vector<darpack::DarPicture>>& rows,
                       int maxWidth, int scale) {
    constexpr int kGap = 4;
    // Lay the pictures out left to right, wrapping at maxWidth; each archive
    // starts a new line, marked by a bar at its left.
    struct Placed {
        const darpack::DarPicture* picture;
        int x, y;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<int, int>> bars; // y, height
    int y = kGap, width = 0;
    for (const auto& row : rows) {
        int x = kGap + 6, lineHeight = 0, rowTop = y;
        for (const darpack::DarPicture& p : row) {
            // At maxWidth 100, pictures 40 wide go to x = 10 and 54, and the third, which would
            // end at 138, starts a new line. A picture wider than maxWidth stays on the line it
            // begins, so no empty line comes before it.
            if (x + p.width > maxWidth && x > kGap + 6) {
                y += lineHeight + kGap;
                x = kGap + 6;
                lineHeight = 0;
            }
            // Points into rows, which must stay unchanged until the drawing is done.
            placed.push_back({&p, x, y});
            x += p.width + kGap;
            lineHeight = std::max(lineHeight, p.height);
            width = std::max(width, x);
        }
        y += lineHeight + kGap * 2;
        bars.push_back({rowTop, y - rowTop - kGap * 2});
    }
    Canvas sheet(std::max(width, 16), std::max(y, 16), kWhite);
    sheet.Dither(0, 0, sheet.Width(), sheet.Height(), kSilver, kLightGrey, 8);
    int colour = 0;
    for (const auto& [top, height] : bars)
        sheet.FillRect(kGap, top, 3, std::max(height, 1), (colour++ & 1) ? kRed : kBlue);
    for (const Placed& p : placed)
        for (int yy = 0; yy < p.picture->height; ++yy)
            for (int xx = 0; xx < p.picture->width; ++xx) {
                std::uint8_t c = p.picture->pixels[static_cast<std::size_t>(yy) * p.picture->width + xx];
                if (p.picture->transparent >= 0 && c == p.picture->transparent)
                    continue;
                sheet.Set(p.x + xx, p.y + yy, c);
            }
    if (scale > 1) {
        Canvas big(sheet.Width() * scale, sheet.Height() * scale, kWhite);
        big.BlitScaled(sheet, 0, 0, scale, -1);
        sheet = big;
    }
    darpack::IndexedPng png;
    png.width = sheet.Width();
    png.height = sheet.Height();
    png.pixels = sheet.Pixels();
    png.palette = BasePalette();
    png.paletteSize = 256;
    std::string error;
    if (!darpack::WriteIndexedPng(pngPath, png, -1, &error)) {
        std::fprintf(stderr, "%s: %s\n", pngPath.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Returns 2 for wrong arguments and 1 when the generator or the sheet fails, even if archives have
// been written by then. A scale that is not a number, or is below 1, counts as 1.
int RunGenerator(int argc, char** argv, const std::function<bool(const std::string& gameDir)>& generate) {
    std::string gameDir, sheet;
    int scale = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--sheet" && i + 1 < argc)
            sheet = argv[++i];
        else if (a == "--scale" && i + 1 < argc)
            scale = std::max(1, std::atoi(argv[++i]));
        else if (gameDir.empty())
            gameDir = a;
        else {
            std::fprintf(stderr, "usage: %s GAME_FOLDER [--sheet PNG [--scale N]]\n", argv[0]);
            return 2;
        }
    }
    if (gameDir.empty()) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER [--sheet PNG [--scale N]]\n", argv[0]);
        return 2;
    }
    if (!sheet.empty())
        SetContactSheet(sheet);
    if (!generate(gameDir)) {
        std::fprintf(stderr, "%s: failed\n", argv[0]);
        return 1;
    }
    if (!sheet.empty() && !WriteContactSheet(sheet, g_sheetRows, 1280, scale))
        return 1;
    return 0;
}

} // namespace art
