// An item file from arbitrary bytes, read as a table, a kitchen and a
// register, then placed and turned on a small floor: whatever the file
// holds, the direction stays in 0..3, the seats stay where the table puts
// them, the table top lies inside the table, the cells taken are the floor's
// own, and hit tests and drawing stay inside the pictures.
#include "data/AppSettings.h"
#include "data/ShopSite.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "gfx/DrawSurface.h"
#include "gfx/KanvoError.h"
#include "gfx/PatternRegistry.h"
#include "gfx/PatternStore.h"
#include "gfx/SpriteGroup.h"
#include "sim/KitchenItem.h"
#include "sim/RegisterItem.h"
#include "sim/TableItem.h"
#include "tools/darpack/DarWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Aborts rather than using assert, so a broken rule stops the fuzzer on this input even in a build
// where NDEBUG removes assertions.
void Check(bool ok) {
    if (!ok)
        std::abort();
}

// Mode "wb" empties an existing file first, so nothing of a longer earlier input is left behind a
// shorter one.
void WriteFile(const std::string& path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    Check(f != nullptr);
    // An empty input still leaves an empty file to open; only the write is skipped.
    if (size > 0)
        Check(std::fwrite(data, 1, size, f) == size);
    std::fclose(f);
}

// A folder of our own holding a sheet an item file may name ("a.dar").
const std::string& Folder() {
    // The lambda runs once per process, on the first call; later calls return the same folder.
    // mkdtemp replaces the X's inside p itself, so p holds the real name afterwards.
    static const std::string folder = [] {
        std::string p = (std::filesystem::temp_directory_path() / "korvel-fuzz-item-XXXXXX").string();
        Check(::mkdtemp(p.data()) != nullptr);
        std::vector<darpack::DarPicture> pictures(8);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            // Widths run from 3 to 10 and picture i is filled with the value i, so picture 5 is 8
            // x 4, that is 32 bytes of 5.
            pictures[i].width = static_cast<int>(3 + i);
            pictures[i].height = 4;
            pictures[i].pixels.assign(static_cast<std::size_t>(pictures[i].width * 4),
                                      static_cast<std::uint8_t>(i));
        }
        std::vector<std::uint8_t> bytes;
        std::string error;
        Check(darpack::EncodeDar(pictures, darpack::DarPalette{}, {}, &bytes, &error));
        WriteFile(p + "/a.dar", bytes.data(), bytes.size());
        return p;
    }();
    return folder;
}

class CFuzzFloor : public CShopSite {
public:
    // The grid is set by hand in place of loading a site file. BuildCellRects takes no arguments
    // and works from these members, so they have to be filled in first.
    explicit CFuzzFloor(const CAppSettings& settings) : CShopSite(settings) {
        m_baseX = 200;
        m_baseY = 40;
        m_cellWidth = 40;
        m_cellHeight = 30;
        m_columns = 8;
        m_rows = 8;
        BuildCellRects();
        m_walkGrid.Allocate(m_columns, m_rows);
    }
};

struct World {
    // Slot 0 is taken by a 1 x 1 picture with an all-zero colour table before any item can load a
    // sheet through the registry.
    World() {
        KanvoSurfaceDesc d;
        const std::uint8_t colors[PAT_COLOR_TABLE_SIZE] = {};
        Check(PatAlloc2(&d, 0, 1, 1, colors, 0, -1) == 0);
        PatUnlock(&d, 0);
        const CString folder = fw::FromOsPath(Folder());
        settings.SetProgramFolder(folder);
        settings.SetDirectoryList(CAppSettings::kImage, folder);
        // The finder keeps this pointer, so a World must stay at one address for as long as its
        // registry is used; the static in the entry point sees to that.
        registry.SetFileFinder([this](const CString& name) { return settings.FindImageFile(name); });
        floor = std::make_unique<CFuzzFloor>(settings);
        surface = std::make_unique<CDrawSurface>();
    }
    // Declared first so that it is destroyed last: the finder refers to it and the floor is built
    // from it.
    CAppSettings settings;
    CPatternRegistry registry;
    std::unique_ptr<CFuzzFloor> floor;
    std::unique_ptr<CDrawSurface> surface;
};

CRecordingMessageService g_messages;

// Runs one item through its whole life on the floor: attach, read, then place, probe and draw in
// several directions. Site and registry are set before the reading, and no bytes in the file may
// make ReadSections return anything but 1 or change the direction it was given.
void Exercise(CFloorItem& item, World& world) {
    item.SetSite(world.floor.get());
    item.SetPatternRegistry(&world.registry);
    world.floor->m_walkGrid.ClearTaken();
    CStdioFile file;
    Check(file.Open(fw::FromOsPath(Folder()) + "\\fuzz.itm"));
    Check(item.ReadSections(file, 2, 1, 3, 4, 1) == 1);
    Check(item.m_direction == 1);
    // Mixes the four valid directions with -1 and 7, which Place must bring back into range. In
    // C++ -1 % 2 is -1, so only 3, 7 and 1 count as across.
    for (int direction : {0, 3, 2, -1, 7, 1}) {
        const bool across = direction % 2 == 1;
        // Frees the cells taken by the previous turn, so each placement meets the same floor.
        world.floor->m_walkGrid.ClearTaken();
        item.Place(2, 1, across ? 5 : 3, across ? 2 : 4, direction);
        Check(item.m_direction >= 0 && item.m_direction < CFloorItem::kDirections);
        // Probes x offsets -2, 1, 4, 7, 10 and y offsets -2, 1, 4, 7 from the drawing corner. The
        // sheet's pictures are at most 10 x 4, so points fall both inside and outside them.
        for (int x = item.m_draw.x - 2; x < item.m_draw.x + 12; x += 3)
            for (int y = item.m_draw.y - 2; y < item.m_draw.y + 8; y += 3)
                item.HitTest(x, y);
        item.Draw(world.surface.get());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // These statics are installed on the first call and stay for the whole process. They come
    // before the World because its constructor already calls the pattern store.
    static CScopedMessageService scope(&g_messages);
    static CScopedKanvoErrorSink sink([](int, const std::string&) {});
    static World world;
    g_messages.Clear();
    WriteFile(Folder() + "/fuzz.itm", data, size);

    {
        CTableItem table;
        Exercise(table, world);
        const CellRect cells = table.m_cells;
        // Widened before subtracting, so corners far apart cannot overflow an int.
        const long long width = static_cast<long long>(cells.right) - cells.left;
        const long long height = static_cast<long long>(cells.bottom) - cells.top;
        const CellRect top = table.m_footprint;
        // An empty top is allowed. Otherwise it is measured from the table's own corner, so it
        // must fit between 0 and the table's width and height.
        if (top.left < top.right && top.top < top.bottom)
            Check(top.left >= 0 && top.top >= 0 && top.right <= width && top.bottom <= height);
        for (int i = 0; i < table.GetSeatCount(); ++i) {
            const CSeatItem& seat = *table.GetSeat(i);
            // A seat's cells are its relative rectangle moved by the table's top left corner: a
            // relative left of 1 in a table starting at column 2 gives column 3. The offsets can
            // come from the file, hence ClampedSum in place of a plain addition.
            Check(seat.m_cells == (CellRect{ClampedSum(seat.m_relative.left, cells.left),
                                            ClampedSum(seat.m_relative.top, cells.top),
                                            ClampedSum(seat.m_relative.right, cells.left),
                                            ClampedSum(seat.m_relative.bottom, cells.top)}));
            Check(seat.m_occupied == 0);
        }
        // Declared after the table, so the scene is destroyed first. The seats were just found
        // unoccupied, which is why presenting a bill must return 0.
        CSpriteGroup scene;
        table.AddToScene(scene);
        Check(table.PresentBill(scene) == 0);
        table.ReleaseGroup(scene);
        table.RemoveFromScene(scene);
    }
    {
        // The kitchen still exists when the register is placed at the same position; Exercise
        // clears the taken cells first, so the two do not compete.
        CKitchenItem kitchen;
        Exercise(kitchen, world);
        CRegisterItem reg;
        Exercise(reg, world);
    }
    // The floor's own blocked cells were never touched, and no cell outside
    // it exists.
    Check(world.floor->m_walkGrid.GetColumnCount() == 8 && world.floor->m_walkGrid.GetRowCount() == 8);
    return 0;
}
