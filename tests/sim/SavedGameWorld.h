#pragma once
// The small running restaurant on a site read from its own files (a saved game
// names its site file and reads it again), with layer pictures the site keeps,
// three tables, and ways to make it busy: parties seated and ordering, one at
// the door, one in the line, one paying at the register, passers-by in the
// street, a reservation for later.
#include "data/ShopSite.h"
#include "fw/Archive.h"
#include "fw/FileException.h"
#include "sim/SavedGame.h"
#include "tests/data/TempFolder.h"
#include "tests/sim/RestaurantWorld.h"
#include "tools/darpack/DarWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SavedGameWorld {
public:
    struct Options {
        // Passers-by of guest type 1 at this traffic; 0 leaves the street
        // empty (and the site file small).
        int traffic = 0;
        bool extraTables = true;
    };

    explicit SavedGameWorld(const Options& options) : w(WorldOptions(options)), m_options(options) {
        WriteSiteFiles();
        CAppSettings& s = w.settings;
        s.SetDirectoryList(CAppSettings::kImage,
                           s.GetDirectoryList(CAppSettings::kImage) + ";" + m_files.Game("image"));
        s.SetDirectoryList(CAppSettings::kSpot, m_files.Game("spot"));
        ReloadSite();
        if (options.extraTables) {
            w.AddTable("table000005", {4, 1, 6, 5}, 4);
            w.AddTable("table000006", {9, 6, 10, 9});
            w.game->m_itemSerial = 7;
        }
        w.game->m_restaurantName = "Korvel";
        w.game->ResetWaiterAssignment();
        w.floor->m_walkGrid.Rebuild();
        w.messages.Clear();
    }

    // Relative to the world's folder (the current folder while it lives), so
    // a saved game of the world loads wherever the same files lie.
    static CString SitePath() { return "spot\\site.spt"; }
    CTempFolder& Files() { return m_files; }

    // ---- Saving and loading in memory --------------------------------------
    std::vector<std::uint8_t> Store() { return Store(*w.game); }
    static std::vector<std::uint8_t> Store(CGame& game) {
        CArchive ar;
        game.Serialize(ar);
        return ar.GetBuffer();
    }
    void Load(const std::vector<std::uint8_t>& bytes) {
        CArchive ar(bytes);
        w.game->Serialize(ar);
    }

    // ---- A busy day ---------------------------------------------------------
    // The shop open, then parties brought in by hand so that every place of
    // the floor holds one: seated and ordering at the first table, paying at
    // the register, waiting at the door and in the line.
    void MakeBusy() {
        WorldGame& g = *w.game;
        ASSERT_TRUE(w.RunUntil([&] { return g.m_open != 0; }));
        if (m_options.traffic > 0) {
            ASSERT_TRUE(w.RunUntil([&] { return g.GetStreetGroupCount() > 0; }, 20000));
        }
        // Through the door to the first table, and the order taken.
        Seat(*w.Table(), 2);
        g.TakeOrder(*w.Table(), *CGame::SeatedGroup(*w.Table()), *w.Waiter());
        // A party at the second table that has eaten walks to the register.
        CTableItem& second = *g.m_tables[1];
        Seat(second, 3);
        ASSERT_EQ(g.SendToRegister(&second), 1);
        // One waits at the door, one in the line behind it.
        std::unique_ptr<CVisitorGroup> door = FromStreet(w.Party(2));
        ASSERT_EQ(g.TryEnter(door, 1), 1);
        std::unique_ptr<CVisitorGroup> queued = FromStreet(w.Party(1));
        ASSERT_EQ(g.TryEnter(queued, 1), 1);
        ASSERT_EQ(g.GetQueueLength(), 1);
        // A reservation for the evening.
        std::unique_ptr<CVisitorGroup> reserved = w.Party(2);
        ArrivalRecord booking{1900, 2, reserved->m_id, 0};
        g.m_reservations.push_back(booking);
        g.m_reservedGroups.push_back(std::move(reserved));
        // The staff get going: tasks queue up, the cook starts the dish.
        for (int i = 0; i < 3; ++i)
            w.Frame();
    }

    // A party through the door straight to a table.
    void Seat(CTableItem& table, int size) {
        WorldGame& g = *w.game;
        std::unique_ptr<CVisitorGroup> party = FromStreet(w.Party(size));
        ASSERT_EQ(g.TryEnter(party, 1), 1);
        ASSERT_EQ(g.SeatDoorGroup(&table), 1);
    }

    // A party comes in from the street, where its leader stands in the scene.
    std::unique_ptr<CVisitorGroup> FromStreet(std::unique_ptr<CVisitorGroup> party) {
        w.game->m_scene.Add(party->GetLeader());
        return party;
    }

    RestaurantWorld w;

private:
    static RestaurantWorld::Options WorldOptions(const Options& options) {
        RestaurantWorld::Options o;
        o.partyTypes = options.traffic > 0 ? 1 : 0;
        return o;
    }

    static std::string Lines(const std::vector<std::string>& lines) {
        std::string s;
        for (const std::string& l : lines)
            s += l + "\r\n";
        return s;
    }

    void Archive(const std::string& name, int count) {
        std::vector<darpack::DarPicture> pictures;
        for (int i = 0; i < count; ++i) {
            darpack::DarPicture p;
            p.width = 8;
            p.height = 4;
            p.pixels.assign(32, static_cast<std::uint8_t>(20 + i));
            pictures.push_back(p);
        }
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(
            darpack::EncodeDar(pictures, darpack::DarPalette{}, darpack::DarWriteOptions{}, &bytes, &error))
            << error;
        m_files.Write("image/" + name, std::string(bytes.begin(), bytes.end()));
    }

    // The floor the world was built on, as files: 12 x 10 cells of 40 x 30
    // from (300, 60), the wall row blocked, the door at (11, 9).
    void WriteSiteFiles() {
        Archive("wall1.dar", 3);
        Archive("wall1b.dar", 3);
        Archive("wall1c.dar", 4);
        Archive("floor.dar", 1);
        Archive("tree.dar", 1);
        std::vector<std::string> layout = {"[image]",       "*base 300 60",  "*csize 40 30",
                                           "*ccount 12 10", "*visitor 11 9", "*waiting 600 420",
                                           "[end]",         "[move]",        "000000000000"};
        for (int r = 1; r < RestaurantWorld::kRows; ++r)
            layout.push_back("111111111111");
        for (const char* l :
             {"[end]", "[sidewalk]", "*door 560 380 640 480", "*right 100 200", "*left 300 400", "[end]",
              "[wall1]", "wall1.dar", "@ 0 0 1", "@ 40 0 2", "[end]", "[floor]", "floor.dar", "@ 10 20 1",
              "[end]", "[tree]", "tree.dar", "@ 3 4 1", "[end]"})
            layout.push_back(l);
        m_files.Write("spot/room.scr", Lines(layout));

        std::vector<std::string> site = {"[shop]", "room.scr", "[end]"};
        if (m_options.traffic > 0) {
            site.push_back("[traffic]");
            for (int i = 0; i < CShopSite::kDayBlocks * CShopSite::kHours; ++i)
                site.push_back(std::to_string(m_options.traffic));
            site.push_back("[end]");
            site.push_back("[filter]");
            for (int i = 0; i < CShopSite::kDayBlocks * CShopSite::kHours * TrafficSlot::kWeathers; ++i)
                site.push_back("1.0");
            site.push_back("[end]");
            site.push_back("[visitor]");
            for (int i = 0; i < CShopSite::kDayBlocks * CShopSite::kHours; ++i)
                site.push_back("1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
            site.push_back("[end]");
        }
        m_files.Write("spot/site.spt", Lines(site));
    }

    // The world's floor is read from the files, and the furniture takes its
    // cells again.
    void ReloadSite() {
        CShopSite& site = *w.floor;
        site.Clear();
        ASSERT_TRUE(site.Load(SitePath()));
        WorldGame& g = *w.game;
        for (CFloorItem* fixture :
             {static_cast<CFloorItem*>(g.m_toilet.get()), static_cast<CFloorItem*>(g.m_kitchen.get()),
              static_cast<CFloorItem*>(g.m_register.get())}) {
            const CellRect c = fixture->m_cells;
            fixture->Occupy(c.left, c.top, c.right, c.bottom);
        }
        for (const auto& table : g.m_tables) {
            const CellRect c = table->m_cells;
            table->Place(c.left, c.top, c.right, c.bottom, table->m_direction);
        }
        site.m_walkGrid.Rebuild();
    }

    Options m_options;
    CTempFolder m_files;
};
