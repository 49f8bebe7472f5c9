// The floor plan's lists put back on the floor: what is still listed stays
// with its guests, what was dropped goes with whatever it held, what is new
// is bought, and the money and the other-costs figure follow.
#include "tests/sim/LayoutItemFiles.h"
#include "tests/sim/RestaurantWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// A decoration or fixture bought anew starts with no days in use; one that
// stayed keeps this mark.
constexpr int kKeptMark = 77;

// Each test builds its own floor, so nothing carries over from one case to the next. The world
// supplies one table, the three fixtures and the staff; the item files supply whatever a test buys
// on top.
struct LayoutFloor {
    explicit LayoutFloor(const RestaurantWorld::Options& options = {}) : w(options) {
        // The world stands its fixtures up without kind words; the
        // catalogue gives every bought item one.
        g().m_toilet->m_record.kind = "toilet";
        // The fixture test picks the row to replace by comparing its kind with the word in its
        // case table, so these three words must be spelled as they are there.
        g().m_kitchen->m_record.kind = "kitchen";
        g().m_register->m_record.kind = "register";
        // Seat sends its party through the door and expects TryEnter to return 1, so the
        // restaurant is accepting before a test body starts.
        g().m_accepting = 1;
    }
    WorldGame& g() { return *w.game; }

    // Brings two guests through the door and on to the given table. The raw pointer is taken first
    // because TryEnter receives the owning pointer by reference and may empty it. The checks are
    // EXPECT, as a fatal ASSERT cannot be used in a function that returns a value.
    CVisitorGroup* Seat(CTableItem& table) {
        std::unique_ptr<CVisitorGroup> party = w.Party(2);
        CVisitorGroup* group = party.get();
        EXPECT_EQ(g().TryEnter(party, 1), 1);
        EXPECT_EQ(g().SeatDoorGroup(&table), 1);
        EXPECT_EQ(CGame::SeatedGroup(table), group);
        return group;
    }
    // Gives the placed pieces alone and drops the store room list; a test that needs both calls
    // GetLayout itself.
    std::vector<ItemRecord> Layout() {
        std::vector<ItemRecord> placed;
        std::vector<ItemRecord> store;
        g().GetLayout(placed, store);
        return placed;
    }
    // Counts the filled slots and skips null ones, so counts taken before and after a layout
    // change can be compared even if a removed member leaves an empty slot.
    int SceneMembers() {
        int n = 0;
        for (int i = 0; i < g().m_scene.GetCount(); ++i)
            n += g().m_scene.GetItem(i) != nullptr;
        return n;
    }
    // Returns 1 for a free cell and 0 for one that is taken.
    int CellFree(int col, int row) const { return w.floor->IsCellFree(col, row); }

    RestaurantWorld w;
    CLayoutItemFiles files;
};

// Works on its own copy, so the caller's list stays whole, and the remaining rows keep their
// order. A name that is not listed changes nothing, which the decorations test relies on when no
// decoration is standing.
std::vector<ItemRecord> Without(std::vector<ItemRecord> list, const char* name) {
    std::erase_if(list, [name](const ItemRecord& r) { return r.name == name; });
    return list;
}

} // namespace

// Applying the floor's own export must be neutral for tables, fixtures and funds, yet decorations
// are still sold and bought again. The marks, the addresses and the figure each show a different
// part of that.
TEST(LayoutEditing, ApplyingTheExportedLayoutKeepsTheFloorAndRecreatesTheDecorations) {
    LayoutFloor f;
    WorldGame& g = f.g();
    g.AddLayoutItem(f.files.Record("interior", "interior000010", "plant.itm", {4, 3, 5, 4}, 250));
    ASSERT_EQ(g.m_interiorItems.size(), 1u);
    g.m_interiorItems[0]->m_daysInUse = kKeptMark;
    CToiletItem* toilet = g.m_toilet.get();
    CKitchenItem* kitchen = g.m_kitchen.get();
    CRegisterItem* cashRegister = g.m_register.get();
    for (CFloorItem* fixture : std::initializer_list<CFloorItem*>{toilet, kitchen, cashRegister})
        fixture->m_daysInUse = kKeptMark;
    CTableItem* table = f.w.Table();
    // With guests at the table, a table that was rebuilt from an equal record would show up as a
    // lost party.
    CVisitorGroup* party = f.Seat(*table);
    const int partyId = party->m_id;
    // The figure starts below the plant's price on purpose for the sum: 100 - 250 stops at 0, then
    // + 250 gives 250. From 250 or more it would come back to its starting value and the stop at 0
    // would not show.
    g.m_otherCostsFigure = 100;
    // Read after the whole set-up, so a later difference can come from ApplyLayout alone.
    const int funds = g.Figure(FIG_FUNDS);

    const std::vector<ItemRecord> placed = f.Layout();
    g.ApplyLayout(placed);

    EXPECT_EQ(g.Figure(FIG_FUNDS), funds);
    ASSERT_EQ(g.m_tables.size(), 1u);
    // Compares addresses, not contents: the same table object has to survive, since the party is
    // tied to it.
    EXPECT_EQ(g.m_tables[0].get(), table);
    EXPECT_EQ(CGame::SeatedGroup(*table), party);
    EXPECT_EQ(g.FindGroup(partyId), party);
    EXPECT_EQ(table->m_waiterInCharge, f.w.WaiterPath());
    EXPECT_EQ(g.m_toilet.get(), toilet);
    EXPECT_EQ(g.m_kitchen.get(), kitchen);
    EXPECT_EQ(g.m_register.get(), cashRegister);
    for (CFloorItem* fixture : std::initializer_list<CFloorItem*>{toilet, kitchen, cashRegister})
        EXPECT_EQ(fixture->m_daysInUse, kKeptMark);
    ASSERT_EQ(g.m_interiorItems.size(), 1u);
    // The lost mark tells that this is a new object. Its address would prove nothing, because an
    // allocator may hand the same block out again.
    EXPECT_EQ(g.m_interiorItems[0]->m_daysInUse, 0);
    EXPECT_GE(g.m_scene.IndexOf(g.m_interiorItems[0].get()), 0);
    // Sold back with the figure stopping at 0, then bought again: the figure
    // rises although the funds do not move.
    EXPECT_EQ(g.m_otherCostsFigure, 250);
    // The floor reads as before and every piece takes its cells again.
    EXPECT_EQ(f.Layout(), placed);
    EXPECT_EQ(f.CellFree(6, 6), 0); // the table top
    EXPECT_EQ(f.CellFree(4, 3), 0); // the plant
    EXPECT_EQ(f.CellFree(1, 1), 0); // the toilet
    EXPECT_EQ(f.CellFree(2, 8), 0); // the register
}

// The order is tables as they stand in m_tables, then toilet, kitchen and register, then
// decorations. Free and reserved tables and decorations may be moved; a taken table, a dirty one
// and the fixtures may not.
TEST(LayoutEditing, ExportListsTablesFixturesAndDecorationsInOrderAndTheStoreRoomApart) {
    LayoutFloor f;
    WorldGame& g = f.g();
    f.Seat(*f.w.Table()); // table000004: taken
    g.AddLayoutItem(f.files.Record("table", "table000011", "table.itm", {4, 5, 5, 8}, 1000)); // free
    g.AddLayoutItem(f.files.Record("table", "table000012", "table.itm", {9, 5, 10, 8}, 1000));
    g.AddLayoutItem(f.files.Record("table", "table000013", "table.itm", {10, 5, 11, 8}, 1000));
    // Index 0 is the world's own table000004, so 2 and 3 are table000012 and table000013.
    g.m_tables[2]->m_reserved = 1;
    g.m_tables[3]->m_state = CTableItem::kStateDirty;
    ItemRecord plant = f.files.Record("interior", "interior000014", "plant.itm", {4, 3, 5, 4}, 250);
    // A decoration has nobody in charge: the exported row must come out empty although the record
    // names somebody.
    plant.personInCharge = "somebody";
    g.AddLayoutItem(plant);
    const std::vector<ItemRecord> stored = {
        f.files.Record("table", "table000020", "table.itm", {0, 0, 1, 3}, 900),
        f.files.Record("interior", "interior000021", "plant.itm", {0, 0, 1, 1}, 120)};
    // Stored pieces must come back unchanged and in order in the second list, and must not appear
    // among the placed ones.
    g.SetStoreRoom(stored);

    std::vector<ItemRecord> placed;
    std::vector<ItemRecord> store;
    g.GetLayout(placed, store);

    struct Row {
        const char* name;
        int movable;
        int reserved;
        bool waiterInCharge;
    };
    const Row rows[] = {
        {"table000004", 0, 0, true},    {"table000011", 1, 0, true},     {"table000012", 1, 1, true},
        {"table000013", 0, 0, true},    {"toilet000001", 0, 0, false},   {"kitchen000002", 0, 0, false},
        {"register000003", 0, 0, true}, {"interior000014", 1, 0, false},
    };
    // Fatal, because the loop below indexes rows by the position in placed.
    ASSERT_EQ(placed.size(), std::size(rows));
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(placed[i].name, rows[i].name);
        EXPECT_EQ(placed[i].movable, rows[i].movable);
        EXPECT_EQ(placed[i].reserved, rows[i].reserved);
        EXPECT_EQ(placed[i].personInCharge, rows[i].waiterInCharge ? f.w.WaiterPath() : CString());
    }
    EXPECT_EQ(store, stored);
}

// The name decides. Under its old name the fixture is the same object on new cells and costs
// nothing; under another name it is replaced and the full price of 50000 is paid.
TEST(LayoutEditing, AFixtureUnderItsOwnNameMovesAndOneUnderANewNameIsBoughtAnew) {
    struct Case {
        const char* kind;
        const char* name;
        bool kept;
    };
    const Case cases[] = {
        {"toilet", "toilet000001", true},     {"toilet", "toilet000099", false},
        {"kitchen", "kitchen000002", true},   {"kitchen", "kitchen000099", false},
        {"register", "register000003", true}, {"register", "register000099", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFloor f;
        WorldGame& g = f.g();
        // Looks the fixture up afresh at each call. A pointer kept from before ApplyLayout would
        // no longer be the one on the floor once the fixture is replaced. The kind goes into a
        // std::string because comparing two const char pointers would compare addresses.
        auto fixture = [&g, &c]() -> CFloorItem* {
            const std::string kind = c.kind;
            if (kind == "toilet")
                return g.m_toilet.get();
            if (kind == "kitchen")
                return g.m_kitchen.get();
            return g.m_register.get();
        };
        fixture()->m_daysInUse = kKeptMark;
        // Copied by value, since the fixture's own cells change or go with it.
        const CellRect before = fixture()->m_cells;
        const CellRect after{4, 2, 5, 3};
        // Starting from 0 makes the figure afterwards equal to what was paid.
        g.m_otherCostsFigure = 0;
        const int funds = g.Figure(FIG_FUNDS);
        const int members = f.SceneMembers();

        // The row is replaced where it stands, and the new record carries a price of 50000 in the
        // kept cases too, so a wrong charge for a mere move would show.
        std::vector<ItemRecord> list = f.Layout();
        for (ItemRecord& r : list)
            if (r.kind == c.kind)
                r = f.files.Record(c.kind, c.name, std::string(c.kind) + ".itm", after, 50000);
        g.ApplyLayout(list);

        ASSERT_NE(fixture(), nullptr);
        EXPECT_EQ(fixture()->GetRecord().name, c.name);
        EXPECT_EQ(fixture()->m_cells, after);
        EXPECT_EQ(fixture()->m_daysInUse, c.kept ? kKeptMark : 0);
        // The old one is never refunded; a new one is paid for.
        const int paid = c.kept ? 0 : 50000;
        EXPECT_EQ(g.Figure(FIG_FUNDS), funds - paid);
        EXPECT_EQ(g.m_otherCostsFigure, paid);
        // For a replaced fixture the count stays level only if the old one leaves the scene as the
        // new one enters.
        EXPECT_EQ(f.SceneMembers(), members);
        EXPECT_GE(g.m_scene.IndexOf(fixture()), 0);
        EXPECT_EQ(f.CellFree(before.left, before.top), 1);
        EXPECT_EQ(f.CellFree(after.left, after.top), 0);
    }
}

// With two waiters the new table must go to the first; with none it is still bought and placed,
// with nobody in charge.
TEST(LayoutEditing, ANewTableIsBoughtAndGoesToTheFirstWaiterOrToNobody) {
    for (const bool waiters : {true, false}) {
        SCOPED_TRACE(waiters);
        RestaurantWorld::Options options;
        options.waiter = waiters;
        LayoutFloor f(options);
        WorldGame& g = f.g();
        if (waiters)
            f.w.AddWaiter(4, 9);
        const int funds = g.Figure(FIG_FUNDS);
        const ItemRecord record = f.files.Record("table", "table000011", "table.itm", {4, 5, 5, 8}, 1500);

        std::vector<ItemRecord> list = f.Layout();
        list.push_back(record);
        g.ApplyLayout(list);

        ASSERT_EQ(g.m_tables.size(), 2u);
        CTableItem& table = *g.m_tables[1];
        EXPECT_EQ(table.GetRecord(), record);
        // table.itm has two "*c" lines, and the table gets one seat for each.
        EXPECT_EQ(table.GetSeatCount(), 2);
        EXPECT_GE(g.m_scene.IndexOf(&table), 0);
        EXPECT_GE(g.m_scene.IndexOf(table.GetSeat(0)), 0);
        // The side cell lies one column left of the table, 4 - 1 = 3, in the table's top row 5.
        EXPECT_EQ(table.m_sideCol, 3);
        EXPECT_EQ(table.m_sideRow, 5);
        EXPECT_EQ(f.CellFree(4, 6), 0);
        EXPECT_EQ(g.Figure(FIG_FUNDS), funds - 1500);
        if (waiters) {
            EXPECT_EQ(table.m_waiterInCharge, f.w.WaiterPath());
            // The new name is added at the end of the first waiter's list, so back() finds it
            // behind the tables he already has.
            EXPECT_EQ(g.GetWaiterAt(0)->m_tables.back(), "table000011");
            EXPECT_TRUE(g.GetWaiterAt(1)->m_tables.empty());
        } else {
            EXPECT_TRUE(table.m_waiterInCharge.IsEmpty());
        }
    }
}

// Unlike a dropped table, a fixture missing from the list is neither removed nor refunded. What it
// loses is its hold on the floor, so another piece could be put on its cells.
TEST(LayoutEditing, AFixtureLeftOutStaysOnTheFloorButGivesUpItsCells) {
    LayoutFloor f;
    WorldGame& g = f.g();
    CRegisterItem* cashRegister = g.m_register.get();
    const int funds = g.Figure(FIG_FUNDS);

    g.ApplyLayout(Without(f.Layout(), "register000003"));

    EXPECT_EQ(g.m_register.get(), cashRegister);
    EXPECT_GE(g.m_scene.IndexOf(cashRegister), 0);
    EXPECT_EQ(f.CellFree(2, 8), 1);
    EXPECT_EQ(f.CellFree(1, 1), 0); // the toilet, still listed
    EXPECT_EQ(g.Figure(FIG_FUNDS), funds);
}

// The party, tasks and orders refer to a table by name or pointer, so they have to go along with
// it. The second table, with work of its own, shows that nothing else is swept away.
TEST(LayoutEditing, ADroppedTableGoesWithItsPartyAndEveryTaskAndOrderForIt) {
    LayoutFloor f;
    WorldGame& g = f.g();
    g.AddLayoutItem(f.files.Record("table", "table000011", "table.itm", {4, 5, 5, 8}, 1000));
    g.m_tables[1]->m_reserved = 1;
    // Counted before the party comes in. The guests are therefore not part of it, and the expected
    // loss at the end is three: the table and its two seats.
    const int membersWithTables = f.SceneMembers();
    CTableItem& dropped = *f.w.Table();
    // The id is kept instead of the pointer, since the group is gone after ApplyLayout and can
    // only be looked up.
    const int partyId = f.Seat(dropped)->m_id;
    CWaiter& waiter = *f.w.Waiter();
    CCook& cook = *f.w.Cook();
    // Seating may already have queued work, so the list is emptied to start from four known tasks.
    waiter.m_tasks.clear();
    // The tasks for the dropped table stand around one with no table at all, which must survive
    // with its place in the order.
    waiter.AddTask(WaiterTask::kTakeOrder, "table000004");
    waiter.AddTask(WaiterTask::kCleanToilet, CString());
    waiter.AddTask(WaiterTask::kDeliver, "table000004");
    waiter.AddTask(WaiterTask::kClearTable, "table000011");
    cook.m_orders.clear();
    // Two orders for the dropped table enclose the one to be kept, so both ends of the list are
    // tested.
    cook.ReceiveOrder(g.m_menu[0], "table000004");
    cook.ReceiveOrder(g.m_menu[0], "table000011");
    cook.ReceiveOrder(g.m_menu[0], "table000004");
    const int funds = g.Figure(FIG_FUNDS);

    // The other table moves and is no longer kept for a reservation.
    std::vector<ItemRecord> list = Without(f.Layout(), "table000004");
    // The edits below are made through index 0, so it has to be the surviving table.
    ASSERT_EQ(list[0].name, "table000011");
    list[0].cells = {9, 5, 10, 8};
    list[0].reserved = 0;
    // From here on the reference dropped must not be used: its table has left m_tables.
    g.ApplyLayout(list);

    ASSERT_EQ(g.m_tables.size(), 1u);
    CTableItem& kept = *g.m_tables[0];
    EXPECT_EQ(kept.GetRecord(), list[0]);
    EXPECT_EQ(kept.m_reserved, 0);
    EXPECT_EQ(kept.m_cells, (CellRect{9, 5, 10, 8}));
    // The moved table holds its new cells, and both its old place and that of the dropped table
    // are free.
    EXPECT_EQ(f.CellFree(9, 6), 0);
    EXPECT_EQ(f.CellFree(4, 6), 1);
    EXPECT_EQ(f.CellFree(6, 6), 1);

    EXPECT_EQ(g.FindGroup(partyId), nullptr);
    // The table, its two seats and the guests are out of the scene.
    EXPECT_EQ(f.SceneMembers(), membersWithTables - 3);
    EXPECT_EQ(waiter.m_tables, (std::vector<CString>{"table000011"}));
    ASSERT_EQ(waiter.m_tasks.size(), 2u);
    EXPECT_EQ(waiter.m_tasks[0].kind, WaiterTask::kCleanToilet);
    EXPECT_EQ(waiter.m_tasks[1].table, "table000011");
    ASSERT_EQ(cook.m_orders.size(), 1u);
    EXPECT_EQ(cook.m_orders[0].table, "table000011");
    // A dropped table brings no money back, and moving the other one is free.
    EXPECT_EQ(g.Figure(FIG_FUNDS), funds);
}

// Funds move by the full price in each case, while the figure has limits: a sale stops it at 0,
// and a purchase that ends below zero or overflows sets it to 32760.
TEST(LayoutEditing, DecorationsMoveTheFundsAndTheOtherCostsFigure) {
    struct Case {
        const char* what;
        int figure;
        int standing; // price of the decoration on the floor; 0 for none
        bool keep;    // it stays in the list
        bool buy;     // a new decoration is in the list
        int price;    // of the new one
        int expectedFigure;
        int fundsChange;
    };
    // Traced through: 100 - 250 gives 0, 1000 - 250 gives 750 and 40 + 100 gives 140. A price of
    // -10 takes 0 below zero and INT_MAX - 5 + 10 passes the int range, so both end at 32760.
    const Case cases[] = {
        {"sold for more than the figure", 100, 250, false, false, 0, 0, 250},
        {"sold for less than the figure", 1000, 250, false, false, 0, 750, 250},
        {"kept: sold and bought again", 100, 250, true, false, 0, 250, 0},
        {"bought", 40, 0, false, true, 100, 140, -100},
        {"bought at a negative price", 0, 0, false, true, -10, 32760, 10},
        {"bought past the 32-bit range", INT_MAX - 5, 0, false, true, 10, 32760, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutFloor f;
        WorldGame& g = f.g();
        const ItemRecord standing =
            f.files.Record("interior", "interior000010", "plant.itm", {4, 3, 5, 4}, c.standing);
        if (c.standing)
            g.AddLayoutItem(standing);
        // Set once the decoration stands, so putting it there cannot disturb the starting value.
        g.m_otherCostsFigure = c.figure;
        const int funds = g.Figure(FIG_FUNDS);

        // The decoration is taken out in every case and put back only where it is to be kept; its
        // record is the same, so the row equals the exported one in name and price.
        std::vector<ItemRecord> list = Without(f.Layout(), "interior000010");
        if (c.keep)
            list.push_back(standing);
        if (c.buy)
            list.push_back(f.files.Record("interior", "interior000011", "plant.itm", {5, 3, 6, 4}, c.price));
        g.ApplyLayout(list);

        EXPECT_EQ(g.m_otherCostsFigure, c.expectedFigure);
        EXPECT_EQ(g.Figure(FIG_FUNDS), funds + c.fundsChange);
        // The two flags add up to the number of decorations expected, 0 or 1 in these cases.
        EXPECT_EQ(g.m_interiorItems.size(), static_cast<std::size_t>(c.keep + c.buy));
    }
}

// An item file that cannot be read does not stop the purchase, whereas a kind the game does not
// know brings neither a charge nor a message.
TEST(LayoutEditing, AnUnreadableItemIsStillBoughtAndAnUnknownKindIsIgnored) {
    LayoutFloor f;
    WorldGame& g = f.g();
    const int funds = g.Figure(FIG_FUNDS);
    const int members = f.SceneMembers();
    std::vector<ItemRecord> list = f.Layout();
    // CLayoutItemFiles writes no missing.itm, so loading this one fails.
    list.push_back(f.files.Record("interior", "interior000010", "missing.itm", {4, 3, 5, 4}, 300));
    // The file behind the sofa is readable, which leaves its kind as the reason it is passed over.
    list.push_back(f.files.Record("sofa", "sofa000011", "plant.itm", {5, 3, 6, 4}, 400));

    g.ApplyLayout(list);

    // The file error was told once; the decoration is there and paid for,
    // without taking its cell.
    ASSERT_EQ(f.w.messages.Count(), 1u);
    // The style also holds button bits, so the mask leaves just the icon to compare.
    EXPECT_EQ(f.w.messages.Requests()[0].style & MB_ICONMASK, MB_ICONSTOP);
    ASSERT_EQ(g.m_interiorItems.size(), 1u);
    EXPECT_EQ(g.m_interiorItems[0]->GetRecord().name, "interior000010");
    EXPECT_EQ(f.CellFree(4, 3), 1);
    EXPECT_EQ(f.CellFree(5, 3), 1);
    // 300 for the decoration and nothing of the sofa's 400.
    EXPECT_EQ(g.Figure(FIG_FUNDS), funds - 300);
    EXPECT_EQ(f.SceneMembers(), members + 1);
}
