#pragma once
// Helpers for the floor-object tests: a small floor of 40 x 30 cells whose
// cell rectangles are worked out the way the site does it, a game stand-in
// that lists the floor's objects and the cooks, sprites that note when they
// are drawn, item files written into a temporary folder, and a drawing
// surface with a few plain pictures.
#include "data/AppSettings.h"
#include "data/ShopSite.h"
#include "fw/MessageService.h"
#include "gfx/DrawSurface.h"
#include "gfx/KanvoError.h"
#include "gfx/PatternStore.h"
#include "sim/FloorHost.h"
#include "sim/FloorItem.h"
#include "sim/TableItem.h"
#include "tests/data/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A floor without a site file: cols x rows cells, the grid's origin at
// (300, 60). Cell (c, r) covers x 280 + 19 (c - r) .. + 40 and
// y 60 + 14 (c + r) .. + 30.
class CTestFloor : public CShopSite {
public:
    explicit CTestFloor(const CAppSettings& settings, int cols = 10, int rows = 10) : CShopSite(settings) {
        m_baseX = 300;
        m_baseY = 60;
        m_cellWidth = 40;
        m_cellHeight = 30;
        m_columns = cols;
        m_rows = rows;
        BuildCellRects();
        m_walkGrid.Allocate(cols, rows);
    }
};

// Who drew what, in order.
using DrawLog = std::vector<std::string>;

class CLoggedSprite : public CSprite {
public:
    CLoggedSprite(DrawLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void Draw(CDrawSurface*) override { m_log.push_back(m_name); }

private:
    DrawLog& m_log;
    std::string m_name;
};

// A floor item that notes its drawing instead of drawing.
template <class Item> class CLoggedItem : public Item {
public:
    CLoggedItem(DrawLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void Draw(CDrawSurface*) override { m_log.push_back(m_name); }

private:
    DrawLog& m_log;
    std::string m_name;
};

class CTestFloorHost : public CFloorHost {
public:
    CFloorItem* GetToilet() override { return toilet; }
    CFloorItem* GetRegister() override { return cashRegister; }
    CFloorItem* GetKitchen() override { return kitchen; }
    int GetTableCount() const override { return static_cast<int>(tables.size()); }
    CTableItem* GetTable(int i) override { return tables.at(static_cast<std::size_t>(i)); }
    int GetDecorationCount() const override { return static_cast<int>(decorations.size()); }
    CFloorItem* GetDecoration(int i) override { return decorations.at(static_cast<std::size_t>(i)); }
    int GetWaiterCount() const override { return static_cast<int>(waiters.size()); }
    FloorPerson GetWaiter(int i) override { return waiters.at(static_cast<std::size_t>(i)); }
    FloorPerson GetDoorGuest() override { return doorGuest; }
    FloorPerson GetRegisterGuest() override { return registerGuest; }
    int GetCookCount() const override { return static_cast<int>(cooks.size()); }
    int GetCookOrderCount(int i) const override { return orders.at(static_cast<std::size_t>(i)); }
    CookPose GetCookPose(int i) const override { return cooks.at(static_cast<std::size_t>(i)); }
    void SetCookPose(int i, const CookPose& pose) override {
        cooks.at(static_cast<std::size_t>(i)) = pose;
        ++poseWrites;
    }
    bool IsShopOpen() const override { return open; }
    std::uint32_t NowMs() const override { return now; }

    CFloorItem* toilet = nullptr;
    CFloorItem* cashRegister = nullptr;
    CFloorItem* kitchen = nullptr;
    std::vector<CTableItem*> tables;
    std::vector<CFloorItem*> decorations;
    std::vector<FloorPerson> waiters;
    FloorPerson doorGuest;
    FloorPerson registerGuest;
    std::vector<CookPose> cooks;
    std::vector<int> orders;
    bool open = true;
    std::uint32_t now = 0;
    int poseWrites = 0;
};

// Lines joined with the line ends the game's files have.
inline std::string ItemText(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

// Every test starts with an empty pattern store holding only the colour
// table a surface is made in, sees boxes and the library's reports instead
// of showing them, and works in a folder of its own.
class FloorTest : public ::testing::Test {
protected:
    FloorTest() : m_sink([this](int code, const std::string&) { m_reports.push_back(code); }) {
        PatFreeFrom(0);
        std::vector<std::uint8_t> colors(PAT_COLOR_TABLE_SIZE, 0);
        for (int i = 0; i < 256; ++i)
            colors[static_cast<std::size_t>(4 * i + 2)] = static_cast<std::uint8_t>(i);
        KanvoSurfaceDesc d;
        PatAlloc2(&d, 0, 1, 1, colors.data(), 0, -1);
        PatUnlock(&d, 0);
        m_floor = std::make_unique<CTestFloor>(m_settings);
        m_messages.Clear();
    }
    ~FloorTest() override { PatFreeFrom(0); }

    // A plain picture of one colour at the slot; transparent colour 0.
    static void Picture(int slot, int width, int height, int color) {
        KanvoSurfaceDesc d;
        ASSERT_EQ(PatAlloc2(&d, slot, width, height, nullptr, color, 0), slot);
        PatUnlock(&d, slot);
    }

    CString WriteItem(const std::string& name, const std::vector<std::string>& lines) {
        m_folder.Write(name, ItemText(lines));
        return m_folder.Game(name);
    }

    // The colour index of a surface pixel.
    static int PixelAt(CDrawSurface& surface, int x, int y) {
        auto dc = surface.GetDC();
        const int value = dc ? dc->GetPixelIndex(x, y) : -1;
        surface.ReleaseDC(std::move(dc));
        return value;
    }

    CTempFolder m_folder;
    CRecordingMessageService m_messages;
    CScopedMessageService m_scope{&m_messages};
    std::vector<int> m_reports;
    CScopedKanvoErrorSink m_sink;
    CAppSettings m_settings;
    std::unique_ptr<CTestFloor> m_floor;
};
