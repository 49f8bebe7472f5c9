// A site file and its screen layout from arbitrary bytes (the input up to the
// first NUL is the site file, the rest the layout it may name as
// "fuzz.scr"): whatever they hold, the grid, its rectangles and the walk grid
// agree and stay within 64 x 64, no layer reaches past its slots, every layer
// sprite sits in its group, the queries stay inside their tables, and Clear
// leaves no layout behind.
#include "data/AppSettings.h"
#include "data/ShopSite.h"
#include "fw/FileSystem.h"
#include "fw/GameTime.h"
#include "fw/MessageService.h"
#include "gfx/KanvoError.h"
#include "gfx/PatternStore.h"
#include "tools/darpack/DarWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

void WriteFile(const std::string& path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    Check(f != nullptr);
    if (size > 0)
        Check(std::fwrite(data, 1, size, f) == size);
    std::fclose(f);
}

// Each picture is two rows high, hence width * 2 pixels, all of colour 3.
void WriteArchive(const std::string& path, int count, int width) {
    std::vector<darpack::DarPicture> pictures(static_cast<std::size_t>(count));
    for (auto& p : pictures) {
        p.width = width;
        p.height = 2;
        p.pixels.assign(static_cast<std::size_t>(width * 2), 3);
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    Check(darpack::EncodeDar(pictures, darpack::DarPalette{}, {}, &bytes, &error));
    WriteFile(path, bytes.data(), bytes.size());
}

// A folder of our own with the pictures a layout may name: a background,
// a small archive and one too big for any layer.
const std::string& Folder() {
    static const std::string folder = [] {
        std::string p = (std::filesystem::temp_directory_path() / "korvel-fuzz-site-XXXXXX").string();
        Check(::mkdtemp(p.data()) != nullptr);
        WriteArchive(p + "/bg.dar", 1, 16);
        WriteArchive(p + "/a.dar", 2, 4);
        WriteArchive(p + "/big.dar", 30, 2);
        // One less than the array size, because the string's closing NUL is not part of the file.
        const char mag[] = "[shop]\nrival\n[end]\n";
        WriteFile(p + "/local.mag", mag, sizeof mag - 1);
        return p;
    }();
    return folder;
}

CRecordingMessageService g_messages;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CScopedMessageService scope(&g_messages);
    static CScopedKanvoErrorSink sink([](int, const std::string&) {});
    g_messages.Clear();

    // With the first NUL at index 4 of a 10-byte input, the site file gets 4 bytes and the layout
    // 10 - 4 - 1 = 5. The NUL itself goes into neither.
    const std::uint8_t* split = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t siteSize = split ? static_cast<std::size_t>(split - data) : size;
    WriteFile(Folder() + "/fuzz.spt", data, siteSize);
    // Without a NUL, a layout left by an earlier input is deleted; otherwise the outcome would
    // depend on the order of inputs.
    if (split)
        WriteFile(Folder() + "/fuzz.scr", split + 1, size - siteSize - 1);
    else
        std::remove((Folder() + "/fuzz.scr").c_str());

    // The pattern store outlives a single run, so it is emptied from slot 0 up. Slot 0 is then
    // taken again by a 1 x 1 picture, and only an empty store is sure to hand out that number.
    PatFreeFrom(0);
    KanvoSurfaceDesc d;
    const std::uint8_t colors[PAT_COLOR_TABLE_SIZE] = {};
    const int base = PatAlloc2(&d, 0, 1, 1, colors, 0, -1);
    Check(base == 0);
    PatUnlock(&d, base);

    CAppSettings settings;
    const CString folder = fw::FromOsPath(Folder());
    settings.SetProgramFolder(folder);
    settings.SetDirectoryList(CAppSettings::kSpot, folder);
    settings.SetDirectoryList(CAppSettings::kImage, folder);
    {
        // The block ends the site's life before the store is emptied at the bottom, so its sprites
        // are gone before their pictures.
        CShopSite site(settings);
        // The result is not looked at: a site that was refused has to meet the same checks as one
        // that loaded.
        site.Load(folder + "\\fuzz.spt");

        Check(site.m_columns >= 0 && site.m_columns <= CShopSite::kMaxGridSide);
        Check(site.m_rows >= 0 && site.m_rows <= CShopSite::kMaxGridSide);
        // One rectangle per cell, so at most 64 x 64 = 4096, and none when either side is 0.
        Check(site.m_cellRects.size() == static_cast<std::size_t>(site.m_columns * site.m_rows));
        // The walk grid may be missing altogether, as 0 x 0, but if it exists it must match the
        // layout on both sides.
        if (site.m_walkGrid.GetColumnCount() != 0 || site.m_walkGrid.GetRowCount() != 0) {
            Check(site.m_walkGrid.GetColumnCount() == site.m_columns);
            Check(site.m_walkGrid.GetRowCount() == site.m_rows);
        }
        for (int layer = 0; layer < CShopSite::kLayerCount; ++layer) {
            const CDarSlotList& list = site.m_layerPictures[layer];
            const int first = CShopSite::kLayerFirstSlot[layer];
            // An empty layer has its next slot at its first one, a full layer at first plus room.
            // Anything beyond would reach into slots set aside for something else.
            Check(list.GetNextSlot() >= first && list.GetNextSlot() <= first + CShopSite::kLayerRoom[layer]);
            // Wall2 and floor are drawn with the interior; the other layers belong to the exterior
            // group.
            const CSpriteGroup& group = layer == CShopSite::kWall2 || layer == CShopSite::kFloor
                                            ? site.m_interiorGroup
                                            : site.m_exteriorGroup;
            for (const auto& sprite : site.m_layerSprites[layer]) {
                Check(group.IndexOf(sprite.get()) >= 0);
                Check(sprite->m_z == CShopSite::kLayerCode[layer]);
                // Straight after loading only the trees are visible.
                Check(sprite->m_visible == (layer == CShopSite::kTree ? 1 : 0));
            }
        }
        // The pictures past the layers (start-up art) were never touched.
        Check(!PatIsValid(28));
        // Runs one cell past the grid on all four sides, so every query is also asked about cells
        // that do not exist, even when the grid is empty.
        for (int col = -1; col <= site.m_columns; ++col)
            for (int row = -1; row <= site.m_rows; ++row) {
                // Sets the cells in a chequered pattern: free where column plus row is odd,
                // blocked where it is even.
                site.SetCellFree(col, row, (col + row) & 1);
                site.IsCellFree(col, row);
                site.GetCellRect(col, row);
            }
        // Weekdays 0 to 8 go past both ends of a seven-day week. The hour is three times the
        // weekday, from 0 up to 21 and back to 0 for 8, and the weather runs through 0..5 and
        // starts again.
        for (int weekday = 0; weekday <= 8; ++weekday) {
            site.m_weather = weekday % 6;
            site.SelectHourSlot(CTime(2024, 1, 1, weekday * 3 % 24, 30), weekday);
            Check(site.GetTrafficPercent() <= 100);
            CUIntArray mix;
            site.GetVisitorMix(mix);
            // The mix is either empty or complete, so a caller may index it by guest type once it
            // knows it is not empty.
            Check(mix.GetSize() == 0 || mix.GetSize() == TrafficSlot::kGuestTypes);
            site.GetJimoCount();
        }
        for (int slot : {2, 5, 25, 26, 27, 1})
            site.ShowSpriteKind(slot);
        site.DrawBackground();
        // The list keeps its full length however few names the magazine file gave, or when none
        // was read.
        Check(site.m_siteMagazine.m_shops.size() == static_cast<std::size_t>(CMagazine::kShops));

        // Clear has to bring back the state before loading: no cells, no sprites, and each layer's
        // next slot at its first again, so another site could be loaded into the same object.
        site.Clear();
        Check(site.m_cellRects.empty() && site.m_columns == 0 && site.m_rows == 0);
        for (int layer = 0; layer < CShopSite::kLayerCount; ++layer) {
            Check(site.m_layerSprites[layer].empty());
            Check(site.m_layerPictures[layer].GetSize() == 0);
            Check(site.m_layerPictures[layer].GetNextSlot() == CShopSite::kLayerFirstSlot[layer]);
        }
        // The groups may keep their length after Clear, but no place in them may still point at a
        // sprite, since the layers that owned those sprites are empty.
        for (CSpriteGroup* group : {&site.m_exteriorGroup, &site.m_interiorGroup})
            for (int i = 0; i < group->GetCount(); ++i)
                Check(group->GetItem(i) == nullptr);
    }
    PatFreeFrom(0);
    return 0;
}
