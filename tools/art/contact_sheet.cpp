// contact_sheet: the people and furniture of the game folder on one picture,
// loaded and drawn by the game's own graphics library (the archive loader and
// the sprite blitter), so what it shows is what the game reads back.
//
//     contact_sheet <game folder> <png>
//
// Each archive is one labelled strip; small sheets share a line.
#include "gfx/DrawRecord.h"
#include "gfx/KanvoSurfaceDesc.h"
#include "gfx/PatternStore.h"
#include "tools/art/BlockFont.h"
#include "tools/art/Canvas.h"
#include "tools/art/Palette.h"
#include "tools/darpack/IndexedPng.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1064;
constexpr int kGap = 3;
constexpr int kLabelHeight = 9;

struct Strip {
    std::string name;
    int first = 0; // pattern slot of its first picture
    int count = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

// The archives in the order the sheet shows them: guests, staff, uniforms,
// faces, then the furniture and equipment with their previews.
std::vector<std::string> ArchiveNames(const fs::path& image) {
    std::vector<std::string> names;
    for (const char* prefix : {"vis_", "wtr_", "uni_man", "uni_wom", "ck_", "face_", "table", "plant", "lamp",
                               "piano", "toilet", "register", "kitchen"}) {
        std::vector<std::string> group;
        for (const auto& entry : fs::directory_iterator(image)) {
            const std::string n = entry.path().filename().string();
            if (n.rfind(prefix, 0) == 0 && entry.path().extension() == ".dar")
                group.push_back(n);
        }
        std::sort(group.begin(), group.end());
        names.insert(names.end(), group.begin(), group.end());
    }
    return names;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: contact_sheet <game folder> <png>\n");
        return 2;
    }
    const fs::path image = fs::path(argv[1]) / "image";
    std::vector<Strip> strips;
    int next = 100;
    for (const std::string& name : ArchiveNames(image)) {
        Strip s;
        s.name = name;
        s.first = next;
        s.count = PatEntryDARFileOs(next, 512, (image / name).string());
        if (s.count <= 0) {
            std::fprintf(stderr, "contact_sheet: %s does not load\n", name.c_str());
            return 1;
        }
        next += s.count;
        for (int i = 0; i < s.count; ++i) {
            s.width += PatGetWidth(s.first + i) + (i ? kGap : 0);
            s.height = std::max(s.height, PatGetHeight(s.first + i));
        }
        s.height += kLabelHeight;
        strips.push_back(s);
    }
    // Flow the strips into lines.
    int x = kGap, y = kGap, lineHeight = 0;
    for (Strip& s : strips) {
        if (x > kGap && x + s.width > kWidth) {
            x = kGap;
            y += lineHeight + 2 * kGap;
            lineHeight = 0;
        }
        s.x = x, s.y = y;
        x += s.width + 4 * kGap;
        lineHeight = std::max(lineHeight, s.height);
    }
    const int height = y + lineHeight + kGap;

    // Background and labels, then the sprites over them.
    art::Canvas sheet(kWidth, height, art::kSilver);
    for (int yy = 0; yy < height; yy += 8)
        for (int xx = ((yy / 8) % 2) * 8; xx < kWidth; xx += 16)
            sheet.FillRect(xx, yy, 8, 8, art::Shade(art::Ramp::Grey, 10));
    art::BlockTextStyle label;
    label.colour = art::kBlack;
    for (const Strip& s : strips) {
        std::string stem = s.name.substr(0, s.name.size() - 4);
        art::DrawBlockText(sheet, s.x, s.y, stem, label);
    }
    darpack::IndexedPng png;
    png.width = kWidth;
    png.height = height;
    png.pixels = sheet.Pixels();
    png.palette = art::BasePalette();
    png.paletteSize = 256;
    KanvoSurfaceDesc desc;
    desc.width = kWidth;
    desc.height = height;
    desc.base = png.pixels.data();
    desc.topOffset = 0;
    desc.pitch = kWidth;
    desc.clip = {0, 0, kWidth, height};
    for (const Strip& s : strips) {
        int px = s.x;
        for (int i = 0; i < s.count; ++i) {
            KanvoDrawRecord r;
            r.pattern = s.first + i;
            r.x = px + PatGetHotX(r.pattern);
            r.y = s.y + kLabelHeight + PatGetHotY(r.pattern);
            PatDrawRaw(&desc, &r);
            px += PatGetWidth(r.pattern) + kGap;
        }
    }
    PatFreeFrom(0);
    std::string error;
    if (!darpack::WriteIndexedPng(argv[2], png, -1, &error)) {
        std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
