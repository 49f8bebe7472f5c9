// The game and its floor: it owns the tables, the decorations and the three
// fixtures, takes them out of the scene when they go, finds them by their
// unique names, answers the items and the people as their host, and its
// clock gives the parties at the tables their minutes.
#include "data/AppSettings.h"
#include "data/TextFunctions.h"
#include "fw/StringTable.h"
#include "sim/Game.h"
#include "sim/RecordingGameUi.h"
#include "sim/SeatedParty.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"
#include "tests/sim/FloorFixtures.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The using declarations make these CGame members public for the tests and override nothing, so
// each call runs the game's own code.
class FloorGame : public CGame {
public:
    explicit FloorGame(GameContext context) : CGame(std::move(context)) {}

    using CGame::CollectFixtureWear;
    using CGame::CollectFloorFigures;
    using CGame::Fixture;
    using CGame::FixtureWear;
    using CGame::FloorFigures;
    using CGame::OnNewDay;
    using CGame::SetFixtureInOrder;
    using CGame::UpdateToiletDirt;
};

// Lines of a table file with four *c entries. It has no [setting] section, unlike the files made
// by Fixture below, so the table brings no figures of its own from the file.
const std::vector<std::string> kTableFor4 = {"[image]",      "tab4.dar",     "*c 0 0 1 1 2", "*c 1 0 1 1 2",
                                             "*c 0 3 1 1 4", "*c 1 3 1 1 4", "[end]"};

// Builds the lines of an item file whose four numbers can be read back later: the plant's 40, 0,
// 20 and 10 turn up as grade 40, comfort 20 and cool 10 in the floor figures.
std::vector<std::string> Fixture(const char* sheet, int grade, int clean, int comf, int cool) {
    return {"[image]",
            "*position left 1",
            sheet,
            "[end]",
            "[setting]",
            "*grade " + std::to_string(grade),
            "*clean " + std::to_string(clean),
            "*comf " + std::to_string(comf),
            "*cool " + std::to_string(cool),
            "[end]"};
}

// Sets up one game on the floor that FloorTest provides. Items are built by hand and put straight
// into the game's own members, so a helper has to do both halves itself: hand over the ownership
// and add the item to the scene.
class GameFloorTest : public FloorTest {
protected:
    GameFloorTest() {
        m_settings.SetProgramFolder(m_folder.Game("prog"));
        m_settings.SetDirectoryList(CAppSettings::kVisitor, m_folder.Game("guests"));
        GameContext context;
        context.settings = &m_settings;
        context.ui = &m_ui;
        // The lambda reads m_ms at each call, so a test sets the game's multimedia clock by
        // assigning the member, even after the game is built.
        context.milliseconds = [this] { return m_ms; };
        context.currentYear = [] { return 2031; };
        m_game = std::make_unique<FloorGame>(context);
        m_game->ResetStats();
        m_game->SetShopSite(m_floor.get());
        SeedRandomWith(1);
    }

    // Loads the item onto its cells and stands it in the game's scene, the
    // way the layout editor places one.
    template <class Item>
    Item& Load(std::unique_ptr<Item>& slot, const char* name, const std::vector<std::string>& lines,
               const CellRect& cells) {
        // The slot owns the item and may be a member of the game, such as m_toilet, or a local
        // that the caller moves on afterwards. Site and host are set before the file is loaded
        // onto its cells.
        slot = std::make_unique<Item>();
        slot->SetSite(m_floor.get());
        slot->SetHost(m_game.get());
        ItemRecord record;
        record.name = name;
        record.price = 1000;
        slot->SetRecord(record);
        EXPECT_EQ(slot->LoadFile(WriteItem(std::string(name) + ".itm", lines), cells.left, cells.top,
                                 cells.right, cells.bottom, 0),
                  1);
        // Set once more after the load, so that a lookup finds the test's name whatever the load
        // left in the record.
        slot->m_record.name = name;
        return *slot;
    }

    // The returned reference is to the heap object and not to the vector's slot, so it stays good
    // when a later call makes m_tables grow.
    CTableItem& AddTable(const char* name, const CellRect& cells) {
        std::unique_ptr<CTableItem> table;
        Load(table, name, kTableFor4, cells);
        table->m_record.kind = "table";
        // This puts more than the table into the scene: its seats go in as members too, which the
        // count in GameRemoveTest allows for.
        table->AddToScene(m_game->m_scene);
        m_game->m_tables.push_back(std::move(table));
        return *m_game->m_tables.back();
    }

    // The cells are chosen so that the four items overlap neither each other nor the tables of the
    // tests. The grades 30, 60, 90 and 40 all differ, so a figure taken from the wrong item shows
    // up.
    void AddFixtures() {
        m_game->m_scene.Add(
            &Load(m_game->m_toilet, "toilet000001", Fixture("wc.dar", 30, 5, 0, 0), {0, 0, 1, 1}));
        m_game->m_scene.Add(
            &Load(m_game->m_kitchen, "kitchen000002", Fixture("k.dar", 60, 0, 0, 0), {6, 0, 9, 2}));
        m_game->m_scene.Add(
            &Load(m_game->m_register, "register000003", Fixture("reg.dar", 90, 0, 0, 0), {0, 8, 1, 9}));
        std::unique_ptr<CInteriorItem> plant;
        Load(plant, "interior000004", Fixture("plant.dar", 40, 0, 20, 10), {9, 9, 10, 10});
        // The scene takes a plain pointer and the game's list takes the ownership. The order
        // matters: after the move below, plant is null and there would be nothing to add.
        m_game->m_scene.Add(plant.get());
        m_game->m_interiorItems.push_back(std::move(plant));
    }

    // A party of guests standing at the door, the leader's state given, all
    // visiting this game.
    CVisitorGroup* SeatParty(CTableItem& table, int size) {
        // The group ends up inside the party that the table is given. Callers get a plain pointer
        // to it, good only as long as the party lives.
        auto group = std::make_unique<CVisitorGroup>();
        for (int i = 0; i < size; ++i) {
            auto guest = std::make_unique<CVisitor>(CVisitor::kAtDoor, m_game.get());
            guest->m_framesPerDirection = 3;
            group->AddMember(std::move(guest));
        }
        // Taken before the group is moved into the party, since the unique_ptr is empty from then
        // on.
        CVisitorGroup* members = group.get();
        // Typed as the base class because SeatGroup takes the unique_ptr itself by reference, and
        // a pointer to CSeatedParty would not bind to it.
        std::unique_ptr<CTableParty> party = std::make_unique<CSeatedParty>(std::move(group));
        for (int i = 0; i < size; ++i)
            m_game->m_scene.Add(members->GetMember(i));
        EXPECT_EQ(table.SeatGroup(party, m_game->m_scene), 1);
        return members;
    }

    // Counts only the entries that hold something. The scene's GetCount may include null entries,
    // so it would not show whether items have really left.
    int LiveSceneMembers() {
        int n = 0;
        for (int i = 0; i < m_game->m_scene.GetCount(); ++i)
            n += m_game->m_scene.GetItem(i) != nullptr;
        return n;
    }

    // An open shop at 12:04:50 on its first day; the next clock step is a
    // full minute.
    void OpenForBusiness() {
        // A clock step is ten seconds. The first step reaches 12:05:00 and so brings a minute, and
        // after six steps the time is 12:05:50, ready for the next round of six.
        m_game->m_gameTime = CTime(2031, 1, 1, 12, 4, 50);
        m_game->m_weekday = 1;
        m_game->m_dayNumber = 1;
        m_game->m_lastOpenWeekday = 1;
        m_game->m_open = 1;
        m_game->m_accepting = 1;
        m_game->m_roomTemp = 24;
    }

    CRecordingGameUi m_ui;
    // Stands still unless a test changes it. The clock tests call AdvanceClock directly and expect
    // a step from each call without moving it.
    std::int64_t m_ms = 5000000;
    // Declared last so that it is destroyed first, while the user interface, the clock value and
    // the inherited settings and floor that it points to still exist.
    std::unique_ptr<FloorGame> m_game;
};

// Tables are indexed in the order they were added, so table000006 is number 1. FindTableIndex
// answers -1 when nothing matches, while FindItemByName searches tables, fixtures and decorations
// alike and answers null.
TEST_F(GameFloorTest, TheGameFindsItsFurnitureByTheUniqueName) {
    AddFixtures();
    CTableItem& first = AddTable("table000005", {2, 2, 4, 6});
    CTableItem& second = AddTable("table000006", {5, 4, 7, 8});

    ItemRecord asked;
    asked.kind = "table";
    asked.name = "table000006";
    EXPECT_EQ(m_game->FindTableIndex(asked), 1);
    asked.name = "table000009";
    EXPECT_EQ(m_game->FindTableIndex(asked), -1);
    // Only a table record finds a table.
    asked.kind = "interior";
    // This name does exist on the floor, so the -1 that follows can only come from the record's
    // kind.
    asked.name = "table000005";
    EXPECT_EQ(m_game->FindTableIndex(asked), -1);

    EXPECT_EQ(m_game->FindItemByName("table000005"), &first);
    EXPECT_EQ(m_game->FindItemByName("table000006"), &second);
    EXPECT_EQ(m_game->FindItemByName("kitchen000002"), m_game->m_kitchen.get());
    EXPECT_EQ(m_game->FindItemByName("interior000004"), m_game->m_interiorItems[0].get());
    EXPECT_EQ(m_game->FindItemByName("nothing"), nullptr);

    // The host's lists, with nothing outside them.
    CFloorHost& host = *m_game;
    EXPECT_EQ(host.GetToilet(), m_game->m_toilet.get());
    EXPECT_EQ(host.GetRegister(), m_game->m_register.get());
    EXPECT_EQ(host.GetTableCount(), 2);
    EXPECT_EQ(host.GetTable(1), &second);
    // The count is 2, so 2 is the first index past the end. Both this and a negative index must
    // give null rather than reach into the vector.
    EXPECT_EQ(host.GetTable(2), nullptr);
    EXPECT_EQ(host.GetTable(-1), nullptr);
    EXPECT_EQ(host.GetDecorationCount(), 1);
    EXPECT_EQ(host.GetDecoration(1), nullptr);
    EXPECT_EQ(host.GetWaiterCount(), 0);
    // With nobody at the door the host still returns a record, and its null sprite is what tells
    // the caller so.
    EXPECT_EQ(host.GetDoorGuest().sprite, nullptr);
    EXPECT_EQ(host.GetCookCount(), 0);
}

// The guests belong to the party at the table, yet the scene points to them as well. Clearing the
// game has to take out both kinds of entry, or the scene would keep pointers to deleted people.
TEST_F(GameFloorTest, DeleteContentsTakesEveryItemAndSeatedGuestOutOfTheScene) {
    AddFixtures();
    CTableItem& table = AddTable("table000005", {2, 2, 4, 6});
    CVisitorGroup* party = SeatParty(table, 2);
    // The table has the guests; the scene still holds the second one.
    EXPECT_GE(m_game->m_scene.IndexOf(party->GetMember(1)), 0);
    // Makes sure the scene held something, as the zero after DeleteContents would otherwise prove
    // nothing.
    ASSERT_GT(LiveSceneMembers(), 0);

    m_game->DeleteContents();
    EXPECT_EQ(LiveSceneMembers(), 0);
    EXPECT_TRUE(m_game->m_tables.empty());
    EXPECT_TRUE(m_game->m_interiorItems.empty());
    EXPECT_EQ(m_game->m_toilet, nullptr);
    EXPECT_EQ(m_game->m_kitchen, nullptr);
    EXPECT_EQ(m_game->m_register, nullptr);
}

// One way of clearing the floor, given as a pointer to a CGame method without arguments, and what
// must still be there afterwards. The tables have no flag because no row removes them.
struct RemoveCase {
    const char* what;
    void (CGame::*remove)();
    bool toiletStays, kitchenStays, registerStays, interiorStays;
};

class GameRemoveTest : public GameFloorTest, public ::testing::WithParamInterface<RemoveCase> {};

// Each row starts from the same full floor and calls its method twice, so the method must also
// cope with a fixture that is already gone.
TEST_P(GameRemoveTest, OnlyWhatIsRemovedLeavesTheFloorAndTheScene) {
    const RemoveCase& c = GetParam();
    AddFixtures();
    CTableItem& table = AddTable("table000005", {2, 2, 4, 6});
    // The addresses are taken before the removal, while all four items exist. Later they are used
    // only for items that stay, and only to look them up in the scene.
    CToiletItem* toilet = m_game->m_toilet.get();
    CKitchenItem* kitchen = m_game->m_kitchen.get();
    CRegisterItem* cashRegister = m_game->m_register.get();
    CInteriorItem* plant = m_game->m_interiorItems[0].get();

    (m_game.get()->*c.remove)();
    // A second call finds nothing left to remove.
    (m_game.get()->*c.remove)();

    EXPECT_EQ(m_game->m_toilet != nullptr, c.toiletStays);
    EXPECT_EQ(m_game->m_kitchen != nullptr, c.kitchenStays);
    EXPECT_EQ(m_game->m_register != nullptr, c.registerStays);
    EXPECT_EQ(!m_game->m_interiorItems.empty(), c.interiorStays);
    // What stays is still drawn; the tables always stay.
    if (c.toiletStays) {
        EXPECT_GE(m_game->m_scene.IndexOf(toilet), 0);
    }
    if (c.kitchenStays) {
        EXPECT_GE(m_game->m_scene.IndexOf(kitchen), 0);
    }
    if (c.registerStays) {
        EXPECT_GE(m_game->m_scene.IndexOf(cashRegister), 0);
    }
    if (c.interiorStays) {
        EXPECT_GE(m_game->m_scene.IndexOf(plant), 0);
    }
    EXPECT_EQ(m_game->m_tables.size(), 1u);
    EXPECT_GE(m_game->m_scene.IndexOf(&table), 0);
    // One for the table, its seats, and one for each flag that is true, as a bool adds 0 or 1.
    // Removing the toilet gives the seat count plus 4. The exact total is what shows that the
    // removed item has left the scene, since its own pointer is not looked up.
    const int expected =
        1 + table.GetSeatCount() + c.toiletStays + c.kitchenStays + c.registerStays + c.interiorStays;
    EXPECT_EQ(LiveSceneMembers(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, GameRemoveTest,
    ::testing::Values(RemoveCase{"toilet", &CGame::RemoveToilet, false, true, true, true},
                      RemoveCase{"kitchen", &CGame::RemoveKitchen, true, false, true, true},
                      RemoveCase{"register", &CGame::RemoveRegister, true, true, false, true},
                      RemoveCase{"simobjects", &CGame::DeleteSimObjects, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

// Reads the figures first from a bare floor and then from a furnished one, so that the defaults
// for missing fixtures are checked as well as the values from the item files.
TEST_F(GameFloorTest, TheFloorFiguresComeFromTheItems) {
    FloorGame::FloorFigures empty = m_game->CollectFloorFigures();
    EXPECT_FALSE(empty.ratings.hasToilet);
    EXPECT_TRUE(empty.ratings.items.empty());
    EXPECT_TRUE(empty.emptyOfGuests);

    AddFixtures();
    CTableItem& table = AddTable("table000005", {2, 2, 4, 6});
    SeatParty(table, 3);
    const FloorGame::FloorFigures f = m_game->CollectFloorFigures();
    EXPECT_TRUE(f.ratings.hasToilet);
    EXPECT_TRUE(f.ratings.hasKitchen);
    EXPECT_TRUE(f.ratings.hasRegister);
    EXPECT_EQ(f.ratings.toiletGrade, 30);
    EXPECT_EQ(f.ratings.kitchenGrade, 60);
    EXPECT_EQ(f.ratings.registerGrade, 90);
    EXPECT_EQ(f.toiletClean, 5);
    // The table (no settings in its file) and the plant.
    ASSERT_EQ(f.ratings.items.size(), 2u);
    // The table comes first in the list, so the plant is at index 1, with the 40, 20 and 10
    // written into its file by AddFixtures.
    EXPECT_EQ(f.ratings.items[1].grade, 40);
    EXPECT_EQ(f.ratings.items[1].comfort, 20);
    EXPECT_EQ(f.ratings.items[1].cool, 10);
    EXPECT_EQ(f.tables, 1);
    EXPECT_EQ(f.seatedPersons, 3);
    EXPECT_FALSE(f.emptyOfGuests);

    // Toilet clean 5 and 3 guests: one more point of dirt in ten minutes.
    m_game->m_open = 1;
    m_game->UpdateToiletDirt();
    EXPECT_EQ(m_game->Figure(FIG_TOILET_DIRT), 1);
}

// Days count from the moment a fixture is on the floor. OnNewDay runs three times here, but the
// first run comes before AddFixtures, so each fixture shows 2 days in use. The price of 1000 is
// the one Load puts into the record.
TEST_F(GameFloorTest, EachNewDayAgesTheFixturesTheWearCheckReads) {
    using F = FloorGame::Fixture;
    // A fixture that is not there is reported through the present flag, so callers have to look at
    // it before using the price or the days.
    EXPECT_FALSE(m_game->CollectFixtureWear(F::Kitchen).present);
    m_game->OnNewDay(); // nothing to age yet
    AddFixtures();
    m_game->m_weekday = 3;
    m_game->OnNewDay();
    m_game->OnNewDay();
    for (F f : {F::Toilet, F::Kitchen, F::Register}) {
        const FloorGame::FixtureWear wear = m_game->CollectFixtureWear(f);
        EXPECT_TRUE(wear.present);
        EXPECT_EQ(wear.price, 1000);
        EXPECT_EQ(wear.daysInUse, 2);
    }
    m_game->SetFixtureInOrder(F::Register, 0);
    EXPECT_EQ(m_game->m_register->m_inOrder, 0);
    // The toilet is read as well to show that the mark reaches only the fixture named in the call.
    EXPECT_EQ(m_game->m_toilet->m_inOrder, 1);
    m_game->RemoveRegister();
    EXPECT_FALSE(m_game->CollectFixtureWear(F::Register).present);
    m_game->SetFixtureInOrder(F::Register, 1); // nothing to mark
}

// The leader's state, stress and countdown before the clock runs, the number of game minutes to
// run, and what must hold afterwards.
struct MinuteCase {
    const char* what;
    int state;
    double stress;
    int countdown;
    int minutes;
    bool staysSeated;
    int tableState;
    // Compared only when staysSeated is true; in the row where the party leaves, the 0 is just a
    // filler.
    int leaderState;
    // Serves for two checks, the angry messages shown and the count in FIG_OUTSIDE_EVAL_COUNT,
    // because one angry party adds one to both.
    int angryNotices;
};

class GameMinuteTest : public GameFloorTest, public ::testing::WithParamInterface<MinuteCase> {};

// Runs whole game minutes at six clock steps each and then looks at the table, the messages and
// the leader. High stress alone does not drive a party away: at 100 the party waiting to order
// leaves, while the eating one stays.
TEST_P(GameMinuteTest, TheClockGivesTheSeatedLeaderItsMinutes) {
    const MinuteCase& c = GetParam();
    CTableItem& table = AddTable("table000005", {2, 2, 4, 6});
    CVisitorGroup* party = SeatParty(table, 2);
    CVisitor& leader = *party->GetLeader();
    leader.m_state = c.state;
    leader.m_stress = c.stress;
    leader.m_countdown = c.countdown;
    leader.m_stay = 40;
    leader.m_quick = 20;
    // All rows start from a served table, so a change to dirty can only come from the minutes that
    // follow.
    table.m_state = CTableItem::kStateServed;
    OpenForBusiness();

    for (int minute = 0; minute < c.minutes; ++minute)
        for (int step = 0; step < 6; ++step)
            ASSERT_EQ(m_game->AdvanceClock(), 1);

    // The time reads as hhmmss, so the remainder is the seconds. Being back at 50 shows that whole
    // minutes have passed: three of them end at 12:07:50.
    ASSERT_EQ(m_game->TimeOfDay() % 100, 50);
    EXPECT_EQ(table.GetParty() != nullptr, c.staysSeated);
    EXPECT_EQ(table.m_state, c.tableState);
    int angry = 0;
    for (const auto& m : m_ui.TimedMessages())
        angry += m.text == LoadStringId(543);
    EXPECT_EQ(angry, c.angryNotices);
    EXPECT_EQ(m_game->Figure(FIG_OUTSIDE_EVAL_COUNT), c.angryNotices);
    // The leader belongs to the party, so its state is read only while the table still holds that
    // party.
    if (c.staysSeated) {
        EXPECT_EQ(leader.m_state, c.leaderState);
    }
    // A party waiting for its waiter grows impatient by the minute.
    if (c.state == CVisitor::kSeated) {
        // From a stress of 10, three minutes of waiting must bring it above 11. The exact growth
        // is left open.
        EXPECT_GT(leader.m_stress, c.stress + 1.0);
    }
}

// Lingering after the meal with stay 40 and quick 20: (4 + 20) / 2 = 12.
INSTANTIATE_TEST_SUITE_P(Leaders, GameMinuteTest,
                         ::testing::Values(MinuteCase{"waiting_stays", CVisitor::kSeated, 10.0, 0, 3, true,
                                                      CTableItem::kStateServed, CVisitor::kSeated, 0},
                                           MinuteCase{"angry_leaves", CVisitor::kWaitingOrder, 100.0, 0, 1,
                                                      false, CTableItem::kStateDirty, 0, 1},
                                           MinuteCase{"eating_at_100_stays", CVisitor::kEating, 100.0, 5, 1,
                                                      true, CTableItem::kStateServed, CVisitor::kEating, 0},
                                           MinuteCase{"meal_ends", CVisitor::kEating, 0.0, 2, 2, true,
                                                      CTableItem::kStateDirty, CVisitor::kFinished, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

// The same countdown serves the meal and the time spent lingering after it, so the end of the meal
// shows as a jump upwards.
TEST_F(GameFloorTest, TheMealsMinutesCountDownThenTheGuestsLinger) {
    CTableItem& table = AddTable("table000005", {2, 2, 4, 6});
    CVisitor& leader = *SeatParty(table, 1)->GetLeader();
    leader.m_state = CVisitor::kEating;
    leader.m_countdown = 3;
    leader.m_stay = 40;
    leader.m_quick = 20;
    OpenForBusiness();
    // The values after each minute, starting from 3. The third minute would reach 0; instead it
    // ends the meal and sets the lingering time of 12, which then runs down to 11 and 10.
    const std::vector<int> expected = {2, 1, 12, 11, 10};
    for (int want : expected) {
        for (int step = 0; step < 6; ++step)
            m_game->AdvanceClock();
        EXPECT_EQ(leader.m_countdown, want);
    }
    EXPECT_EQ(leader.m_state, CVisitor::kFinished);
    // Still stressed by nothing: eating and finished guests feel no minutes.
    EXPECT_EQ(leader.m_stress, 0.0);
}

// The game passes on what its shop site says, so most answers are compared with the site's own.
// Taking the site away must give empty answers instead of a failure.
TEST_F(GameFloorTest, PeopleSeeTheSiteThroughTheGame) {
    CPersonHost& host = *m_game;
    EXPECT_EQ(host.PersonWalkGrid(), &m_floor->m_walkGrid);
    const KanvoRect want = m_floor->GetCellRect(2, 3);
    const KanvoRect got = host.PersonCellRect(2, 3);
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
    EXPECT_EQ(host.PersonCellWidth(), 40);
    EXPECT_EQ(host.PersonCellHeight(), 30);
    // SetShopSite alone does not make this true. The answer follows the site's own m_game, which
    // the test sets by hand on the next line.
    EXPECT_FALSE(host.PersonSiteHasGame());
    m_floor->m_game = m_game.get();
    EXPECT_TRUE(host.PersonSiteHasGame());
    // Just above 32 bits. The people get only the low 32 bits of the clock, so 0x100000005 reads
    // as 5.
    m_ms = 0x1'0000'0005LL;
    EXPECT_EQ(host.PersonMilliseconds(), 5u);
    // Without a pattern registry no sheet loads.
    int first = -1;
    EXPECT_EQ(host.PersonGetPattern("guest.dar", &first), 0);
    // It started at -1, so the 0 shows that the call writes the index even when it fails.
    EXPECT_EQ(first, 0);

    // From here on the game has no site: pointers come back null, sizes 0, and the site no longer
    // counts as having a game, although m_floor still points to it.
    m_game->SetShopSite(nullptr);
    EXPECT_EQ(host.PersonWalkGrid(), nullptr);
    EXPECT_EQ(host.PersonCellRect(2, 3).right, 0);
    EXPECT_EQ(host.PersonCellWidth(), 0);
    EXPECT_FALSE(host.PersonSiteHasGame());
}

// Each value is set at its source, in the site, the game time or the figures, and read back
// through the host interface that guests use.
TEST_F(GameFloorTest, GuestsReadTheCalendarSiteAndClimateOfTheGame) {
    m_floor->m_guestMoney = 7;
    m_floor->m_guestStay = -3;
    m_game->m_gameTime = CTime(2031, 12, 5, 19, 30, 0);
    m_game->m_weekday = 6;
    m_game->m_roomTemp = 27;
    m_game->Figure(FIG_LEVEL) = 4;
    CVisitorHost& host = *m_game;
    EXPECT_EQ(host.GuestSiteModifiers().money, 7);
    EXPECT_EQ(host.GuestSiteModifiers().stay, -3);
    // Guests count months from 0, while CTime counts from 1, so December, 12, reads as 11.
    EXPECT_EQ(host.GuestMonth(), 11);
    EXPECT_EQ(host.GuestHour(), 19);
    EXPECT_EQ(host.GuestWeekday(), 6);
    EXPECT_EQ(host.GuestClimate().roomTemp, 27);
    EXPECT_EQ(host.GuestFigure(FIG_LEVEL), 4);
    EXPECT_EQ(host.GuestQueueLength(), 0);
    // Compares addresses, so guests must be given the game's own menu and not a copy.
    EXPECT_EQ(&host.GuestMenu(), &m_game->m_menu);
}

// The folder holds a single group file, so the random draw has only one possible result. The full
// path starts at the visitor directory set in the constructor, and a folder that does not exist
// gives an empty name.
TEST_F(GameFloorTest, PickGroupFileDrawsAmongTheVisitorFolders) {
    m_folder.Write("guests/VIS03/pair.grp", "[group]\n[end]\n");
    EXPECT_EQ(m_game->PickGroupFile("VIS03"), m_folder.Game("guests") + "\\VIS03\\pair.grp");
    EXPECT_TRUE(m_game->PickGroupFile("VIS04").IsEmpty());

    // A game whose context was left empty has no visitor directory to search, and it must answer
    // with an empty name too.
    CGame bare{GameContext{}};
    EXPECT_TRUE(bare.PickGroupFile("VIS03").IsEmpty());
}

} // namespace
