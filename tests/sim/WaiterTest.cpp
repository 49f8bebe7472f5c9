// A waiter's work on a small open floor: a recording restaurant stands in
// for the game, and the test moves the millisecond clock by hand.
#include "sim/Waiter.h"

#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "tests/sim/FakePersonHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Questions are answered from the public fields that a test sets, and calls that act on the
// restaurant append a line to log in the order they come. Tests compare the whole log, so a call
// too many fails as surely as a missing one.
class CFakeWaiterHost : public CWaiterHost {
public:
    struct Table {
        WaiterTableView view;
        WaiterApproach approach;
    };

    int WaiterDoorParty() const override { return doorParty; }
    int WaiterRegisterParty() const override { return registerParty; }
    bool WaiterHasFreeTableFor(int) const override { return freeTable; }
    WaiterTableView WaiterTable(const CString& table) const override {
        // A name that is not in tables gives a default view instead of an error. operator[] would
        // add the table and is not allowed on a const map.
        const auto it = tables.find(std::string(table.view()));
        return it == tables.end() ? WaiterTableView() : it->second.view;
    }
    void WaiterCallForOrder(const CString& table) override {
        // The leader moves on to state 4, so a second look at the same table finds the call
        // already made.
        tables[std::string(table.view())].view.leaderState = 4;
        log.push_back("call " + std::string(table.view()));
    }
    WaiterApproach WaiterApproachTable(const CString& table, const CWaiter&) override {
        const auto it = tables.find(std::string(table.view()));
        return it == tables.end() ? WaiterApproach() : it->second.approach;
    }
    WaiterApproach WaiterApproachDoor(const CWaiter&) override { return door; }
    // When the fixture is missing, the three outputs are left as they were. The entries reuse
    // WaiterApproach, but its reach is not passed on, so a test makes a fixture unreachable
    // through the grid.
    bool WaiterFixtureAccess(WaiterFixture fixture, int* col, int* row, int* side) const override {
        const auto it = fixtures.find(static_cast<int>(fixture));
        if (it == fixtures.end())
            return false;
        *col = it->second.col;
        *row = it->second.row;
        *side = it->second.side;
        return true;
    }
    void WaiterStatusMessageId(int id, int ms) override {
        log.push_back("text " + std::to_string(id) + " " + std::to_string(ms));
    }
    void WaiterPlaySound(const CString& name) override { log.push_back("sound " + std::string(name.view())); }
    void WaiterTakeOrderAt(const CString& table, int partyId, CWaiter&) override {
        log.push_back("order " + std::string(table.view()) + " " + std::to_string(partyId));
    }
    double WaiterPartyLeaderStress(int) const override { return leaderStress; }
    int WaiterSeatDoorParty(CWaiter&) override {
        log.push_back("seat " + std::to_string(doorParty));
        const int seated = doorParty;
        doorParty = 0;
        return seated;
    }
    void WaiterCheckout() override { log.push_back("checkout"); }
    bool WaiterServeDish(const CString& table, const DishRecord& dish, CWaiter&) override {
        // The attempt is logged before the answer is known, so a delivery to a table without a
        // party leaves a line too, while the return value tells the waiter that nobody took the
        // dish.
        log.push_back("serve " + std::string(table.view()) + " " + std::string(dish.keyName.view()));
        return WaiterTable(table).partyId != 0;
    }
    void WaiterClearTable(const CString& table) override {
        log.push_back("clear " + std::string(table.view()));
    }
    void WaiterToiletCleaned() override { log.push_back("toilet clean"); }
    bool WaiterShopOpen() const override { return open; }

    int doorParty = 0;
    int registerParty = 0;
    bool freeTable = true;
    double leaderStress = 0.0;
    bool open = true;
    // Reach, column, row and facing, in that order: a waiter sent to the door ends on cell (1, 0)
    // facing 2.
    WaiterApproach door{1, 1, 0, 2};
    std::map<std::string, Table> tables;
    std::map<int, WaiterApproach> fixtures;
    std::vector<std::string> log;
};

class WaiterTest : public ::testing::Test {
protected:
    WaiterTest() : m_floor(8, 8), m_waiter(&m_floor, &m_host) {
        m_waiter.SetCell(0, 0);
        m_waiter.m_framesPerDirection = 3;
        m_waiter.m_sheetBase = 100;
        m_waiter.m_plainSheetBase = 100;
        m_waiter.m_carryingSheetBase = 112;
    }

    void AddTable(const char* name, int partyId, int leaderState, int tableState, int reach = 2) {
        CFakeWaiterHost::Table t;
        t.view = {true, partyId, leaderState, tableState};
        t.approach = {reach, 3, 2, 1};
        m_host.tables[name] = t;
    }

    // Walks until the walk is over, stepping the clock past each delay.
    void FinishWalk() {
        // The bound of 500 steps turns a walk that does not end into a failure below instead of a
        // hang. The work at the target is carried out from within Step(), so its results can be
        // checked once this returns.
        for (int i = 0; i < 500 && (m_waiter.IsWalking() || m_waiter.IsMoving()); ++i) {
            m_floor.now += 1000;
            m_waiter.Step();
        }
        ASSERT_FALSE(m_waiter.IsWalking());
    }

    // Kinds and targets of the queue, head first, with '*' for started.
    std::vector<std::string> Queue() const {
        // Kind 1 for party 7 reads "17", and a started kind 0 at table T reads "0T*". A party of 0
        // is left out.
        std::vector<std::string> out;
        for (const WaiterTask& t : m_waiter.m_tasks)
            out.push_back(std::to_string(t.kind) + std::string(t.table.view()) +
                          (t.party ? std::to_string(t.party) : "") + (t.started ? "*" : ""));
        return out;
    }

    // m_waiter is given the addresses of the other two, so it has to stay last: members are built
    // in order of declaration and destroyed in reverse.
    CFakePersonHost m_floor;
    CFakeWaiterHost m_host;
    CWaiter m_waiter;
};

using Q = std::vector<std::string>;

TEST_F(WaiterTest, StartsWithTheDefaultsOfANewHire) {
    CWaiter fresh;
    EXPECT_EQ(fresh.m_satisfaction, 50);
    EXPECT_EQ(fresh.m_idleCountdown, 5);
    EXPECT_EQ(fresh.m_power, 0.0);
    EXPECT_EQ(fresh.m_baseStepDelay, 0);
    EXPECT_TRUE(fresh.m_tasks.empty());
    EXPECT_TRUE(fresh.m_tables.empty());
    EXPECT_TRUE(fresh.m_tray.empty());
}

// Kind, table and party together decide whether two jobs are the same: party 7 is queued once,
// party 8 gets a job of its own, and clearing T (kind 4) differs from taking its order (kind 0).
// The started flag takes no part in the comparison.
TEST_F(WaiterTest, TheSameWorkIsQueuedOnceEvenWhenUnderWay) {
    m_waiter.AddTask(0, "T");
    m_waiter.AddTask(0, "T");
    EXPECT_EQ(Queue(), (Q{"0T"}));
    m_waiter.m_tasks[0].started = 1;
    m_waiter.AddTask(0, "T");
    m_waiter.AddTask(4, "T");
    m_waiter.AddTask(1, "", 7);
    m_waiter.AddTask(1, "", 7);
    m_waiter.AddTask(1, "", 8);
    EXPECT_EQ(Queue(), (Q{"0T*", "4T", "17", "18"}));
}

TEST_F(WaiterTest, WorkChosenByThePlayerGoesAheadOfWaitingWorkOnly) {
    struct Case {
        Q before;
        int kind;
        Q after;
    };
    // A waiting copy is moved rather than doubled: 3U, 4T becomes 4T, 3U. A started head keeps its
    // place, because the waiter is already walking for it, and does not count as a waiting copy,
    // which is why the last row ends with 4T twice.
    const std::vector<Case> cases = {
        {{"0T*", "3U", "4T"}, 4, {"0T*", "4T", "3U"}},
        {{"3U", "4T"}, 4, {"4T", "3U"}},
        {{"0T*"}, 4, {"0T*", "4T"}},
        {{}, 4, {"4T"}},
        {{"4T*"}, 4, {"4T*", "4T"}}, // the one under way stays and runs on
    };
    for (const Case& c : cases) {
        m_waiter.m_tasks.clear();
        for (const std::string& s : c.before) {
            WaiterTask t;
            t.kind = s[0] - '0';
            t.table = CString(s.substr(1, 1).c_str());
            t.started = s.back() == '*';
            m_waiter.m_tasks.push_back(t);
        }
        m_waiter.AddTaskFirst(c.kind, "T");
        EXPECT_EQ(Queue(), c.after) << ::testing::PrintToString(c.before);
    }
}

TEST_F(WaiterTest, PopTaskCopiesAndOptionallyRemovesTheHead) {
    WaiterTask out;
    EXPECT_EQ(m_waiter.PopTask(&out, 1), 0);
    m_waiter.AddTask(2, "", 5);
    m_waiter.AddTask(4, "T");
    EXPECT_EQ(m_waiter.PopTask(&out, 0), 1);
    EXPECT_EQ(out.kind, 2);
    EXPECT_EQ(out.party, 5);
    EXPECT_EQ(Queue(), (Q{"25", "4T"}));
    EXPECT_EQ(m_waiter.PopTask(&out, 1), 1);
    EXPECT_EQ(Queue(), (Q{"4T"}));
}

TEST_F(WaiterTest, LooksForWorkAtTheDoorTablesAndRegisterInThatOrder) {
    m_waiter.m_entranceDuty = 1;
    m_waiter.m_registerDuty = 1;
    m_waiter.m_tables = {"A", "", "B", "C", "gone"};
    AddTable("A", 11, 3, 0); // seated: called for the order
    AddTable("B", 0, 0, 2);  // dirty and empty: cleared
    AddTable("C", 12, 5, 2); // a party still there: left alone
    m_host.doorParty = 3;
    m_host.registerParty = 9;
    // The second frame finds the same work still waiting. The queue has to stay at four jobs, and
    // A is not called again because its leader went to state 4 in the first frame.
    for (int frame = 0; frame < 2; ++frame) {
        m_waiter.CheckEntrance();
        m_waiter.CheckTables();
        m_waiter.CheckRegister();
    }
    EXPECT_EQ(Queue(), (Q{"13", "0A", "4B", "29"}));
    EXPECT_EQ(m_host.tables["A"].view.leaderState, 4);
    EXPECT_EQ(m_host.log, (std::vector<std::string>{"call A"}));
}

TEST_F(WaiterTest, LooksForNoWorkWithoutDutiesOrWhileHiddenOrWalking) {
    m_host.doorParty = 3;
    m_host.registerParty = 9;
    AddTable("A", 11, 3, 0);
    m_waiter.m_tables = {"A"};
    // No duties: only the own tables.
    m_waiter.CheckEntrance();
    m_waiter.CheckRegister();
    EXPECT_TRUE(m_waiter.m_tasks.empty());
    // No free table for the door party: nothing queued.
    m_waiter.m_entranceDuty = 1;
    m_host.freeTable = false;
    m_waiter.CheckEntrance();
    EXPECT_TRUE(m_waiter.m_tasks.empty());
    m_waiter.m_registerDuty = 1;
    m_waiter.m_visible = 0;
    m_waiter.CheckTables();
    m_waiter.CheckRegister();
    EXPECT_TRUE(m_waiter.m_tasks.empty());
    m_waiter.m_visible = 1;
    m_waiter.WalkTo(5, 5);
    ASSERT_TRUE(m_waiter.IsWalking());
    m_waiter.CheckTables();
    m_waiter.CheckRegister();
    EXPECT_TRUE(m_waiter.m_tasks.empty());
}

TEST_F(WaiterTest, EachKindWalksToItsPlaceAndIsCarriedOutOnArrival) {
    AddTable("A", 11, 4, 1);
    m_host.fixtures[static_cast<int>(WaiterFixture::Register)] = {0, 4, 4, 2};
    m_host.fixtures[static_cast<int>(WaiterFixture::Toilet)] = {0, 6, 1, 0};
    m_host.fixtures[static_cast<int>(WaiterFixture::Kitchen)] = {0, 2, 6, 3};
    m_host.doorParty = 5;
    m_host.registerParty = 9;
    m_waiter.m_sex = 1;
    m_waiter.m_power = 55;
    m_waiter.m_bear = 40;
    DishRecord dish;
    dish.keyName = "soup";
    // The dish is on the tray from the first case on, yet ShowsTray() is expected for the delivery
    // alone: the picture follows the job under way and not the contents of the tray.
    m_waiter.m_tray = {dish};

    struct Case {
        int kind;
        CString table;
        int party;
        int col, row, facing;
        std::vector<std::string> log;
    };
    // The order of the rows matters. One waiter runs them all from wherever the last one ended,
    // the delivery uses up the single dish, and the toilet comes last because it hides the waiter.
    const std::vector<Case> cases = {
        {0, "A", 0, 3, 2, 1, {"order A 11"}},
        {1, "", 5, 1, 0, 2, {"sound welcom1.wav", "seat 5"}},
        {2, "", 9, 4, 4, 2, {"sound check1.wav", "checkout"}},
        {6, "A", 0, 2, 6, 3, {}},
        {3, "A", 0, 3, 2, 1, {"serve A soup"}},
        {4, "A", 0, 3, 2, 1, {"clear A"}},
        {5, "", 0, 6, 1, 0, {}},
    };
    for (const Case& c : cases) {
        m_host.log.clear();
        m_waiter.AddTask(c.kind, c.table, c.party);
        m_waiter.DispatchTask();
        // Dispatching marks the head as started but leaves it in the queue; it is removed when the
        // walk has ended.
        ASSERT_EQ(m_waiter.m_tasks.size(), 1u) << c.kind;
        EXPECT_EQ(m_waiter.m_tasks[0].started, 1) << c.kind;
        EXPECT_EQ(m_waiter.m_idleCountdown, 15);
        EXPECT_EQ(m_waiter.ShowsTray(), c.kind == 3) << c.kind;
        FinishWalk();
        EXPECT_TRUE(m_waiter.m_tasks.empty()) << c.kind;
        EXPECT_EQ(m_waiter.m_col, c.col) << c.kind;
        EXPECT_EQ(m_waiter.m_row, c.row) << c.kind;
        EXPECT_EQ(m_waiter.m_direction, c.facing) << c.kind;
        EXPECT_EQ(m_host.log, c.log) << c.kind;
        EXPECT_FALSE(m_waiter.ShowsTray()) << c.kind;
    }
    EXPECT_TRUE(m_waiter.m_tray.empty());
    // The toilet: the waiter vanishes for truncate(45 x 0.1 + 1) minutes.
    EXPECT_EQ(m_waiter.m_inToilet, 1);
    // Power 55 is 45 short of 100, and 45 x 0.1 + 1 = 5.5 is cut to 5.
    EXPECT_EQ(m_waiter.m_toiletCountdown, 5);
    EXPECT_FALSE(m_waiter.IsVisible());
    EXPECT_EQ(m_waiter.m_stress, 3.0);
    EXPECT_EQ(m_waiter.m_strain, 63.0);
    m_host.log.clear();
    // Four of the five minutes may not change anything yet. The fifth brings the waiter back and
    // tells the host, and all five count as minutes worked.
    for (int minute = 0; minute < 4; ++minute)
        m_waiter.MinuteTick();
    EXPECT_TRUE(m_host.log.empty());
    EXPECT_EQ(m_waiter.m_inToilet, 1);
    m_waiter.MinuteTick();
    EXPECT_EQ(m_waiter.m_inToilet, 0);
    EXPECT_TRUE(m_waiter.IsVisible());
    EXPECT_EQ(m_host.log, (std::vector<std::string>{"toilet clean"}));
    EXPECT_EQ(m_waiter.m_minutesWorked, 5);
}

TEST_F(WaiterTest, ArrivalFindsThePlaceChanged) {
    m_host.fixtures[static_cast<int>(WaiterFixture::Register)] = {0, 4, 4, 2};
    struct Case {
        int kind;
        int doorParty, registerParty;
        bool freeTable;
        std::vector<std::string> log;
        int services;
    };
    // The host changes between the dispatch and the arrival, and what holds on arrival counts. Row
    // three shows it twice: the job was queued for party 5 but party 6 is seated, and freeTable
    // was still false from row two when the walk began. A service is counted even when no table is
    // free, though not when nobody is there.
    const std::vector<Case> cases = {
        {1, 0, 0, true, {}, 0},                              // nobody at the door any more
        {1, 6, 0, false, {}, 1},                             // no table free any more
        {1, 6, 0, true, {"sound welcom0.wav", "seat 6"}, 1}, // another party: seated
        {2, 0, 0, true, {}, 0},                              // the register party has gone
    };
    for (const Case& c : cases) {
        m_waiter.m_serviceCount = 0;
        m_host.log.clear();
        m_host.doorParty = 5;
        m_host.registerParty = 5;
        m_waiter.AddTask(c.kind, "", 5);
        m_waiter.DispatchTask();
        m_host.doorParty = c.doorParty;
        m_host.registerParty = c.registerParty;
        m_host.freeTable = c.freeTable;
        FinishWalk();
        EXPECT_TRUE(m_waiter.m_tasks.empty());
        EXPECT_EQ(m_host.log, c.log) << c.kind << " " << c.doorParty;
        EXPECT_EQ(m_waiter.m_serviceCount, c.services) << c.kind << " " << c.doorParty;
        m_waiter.SetCell(0, 0);
    }
}

TEST_F(WaiterTest, AnOrderOrADeliveryForAPartyThatHasGoneDoesNothing) {
    AddTable("A", 11, 4, 1);
    DishRecord dish;
    dish.keyName = "soup";
    m_waiter.m_tray = {dish};
    m_waiter.AddTask(0, "A");
    m_waiter.AddTask(3, "A");
    m_waiter.DispatchTask();
    // The party goes while the waiter is on the way to the first job. On arrival the order is
    // dropped without a call to the host, whereas the delivery further down does ask the host,
    // which logs it and answers false.
    m_host.tables["A"].view.partyId = 0;
    FinishWalk();
    EXPECT_TRUE(m_host.log.empty());
    EXPECT_EQ(m_waiter.m_serviceCount, 0);
    m_waiter.DispatchTask();
    FinishWalk();
    // The dish comes off the tray all the same.
    EXPECT_EQ(m_host.log, (std::vector<std::string>{"serve A soup"}));
    EXPECT_TRUE(m_waiter.m_tray.empty());
}

TEST_F(WaiterTest, AnUnreachablePlaceBlocksTheQueueAndSaysSoEveryFrame) {
    // A reach of 100 puts the table and the door out of range. The fixtures have no reach of their
    // own, so their shared cell (4, 4) is blocked on the grid instead.
    AddTable("A", 11, 4, 1, 100);
    m_host.door.reach = 100;
    m_host.fixtures[static_cast<int>(WaiterFixture::Register)] = {0, 4, 4, 2};
    m_host.fixtures[static_cast<int>(WaiterFixture::Toilet)] = {0, 4, 4, 2};
    m_host.fixtures[static_cast<int>(WaiterFixture::Kitchen)] = {0, 4, 4, 2};
    m_floor.grid.Block(4, 4);
    m_floor.grid.Rebuild();
    struct Case {
        int kind;
        CString table;
        int text;
    };
    const std::vector<Case> cases = {{0, "A", 577}, {3, "A", 577}, {4, "A", 577}, {1, "", 578},
                                     {2, "", 580},  {5, "", 579},  {6, "A", 581}};
    for (const Case& c : cases) {
        m_waiter.m_tasks.clear();
        m_host.log.clear();
        m_waiter.AddTask(c.kind, c.table, 1);
        // This job would be taken up or dropped if the waiter skipped a blocked head. Both frames
        // must report the same place and leave both jobs waiting.
        m_waiter.AddTask(4, "other");
        m_waiter.DispatchTask();
        m_waiter.DispatchTask();
        const std::string text = "text " + std::to_string(c.text) + " 2000";
        EXPECT_EQ(m_host.log, (std::vector<std::string>{text, text})) << c.kind;
        EXPECT_EQ(m_waiter.m_tasks.size(), 2u);
        EXPECT_EQ(m_waiter.m_tasks[0].started, 0);
        EXPECT_FALSE(m_waiter.IsWalking());
        EXPECT_FALSE(m_waiter.ShowsTray());
    }
}

TEST_F(WaiterTest, WorkForAGoneTableOrAMissingFixtureIsDropped) {
    m_waiter.AddTask(0, "gone");
    m_waiter.AddTask(3, "gone");
    m_waiter.AddTask(4, "gone");
    m_waiter.AddTask(2, "", 4);
    m_waiter.AddTask(5, "");
    m_waiter.AddTask(6, "gone");
    m_host.door.reach = -1; // no door on a floor without a site
    m_waiter.AddTask(1, "", 3);
    // Seven jobs in seven frames: a dropped job uses up one frame at most. None of them leads to a
    // message, unlike a place that exists but is out of reach.
    for (int frame = 0; frame < 7; ++frame)
        m_waiter.DispatchTask();
    EXPECT_TRUE(m_waiter.m_tasks.empty());
    EXPECT_TRUE(m_host.log.empty());
    EXPECT_FALSE(m_waiter.IsWalking());
}

TEST_F(WaiterTest, AnIdleWaiterHeadsHomeWhenTheCountdownRunsOut) {
    m_waiter.m_standbyCol = 2;
    m_waiter.m_standbyRow = 1;
    m_waiter.m_sheetBase = m_waiter.m_carryingSheetBase;
    // 5 after hiring: frames with 5, 4, 3 and 2 before wait.
    for (int frame = 0; frame < 4; ++frame) {
        m_waiter.DispatchTask();
        EXPECT_FALSE(m_waiter.IsWalking()) << frame;
    }
    m_waiter.DispatchTask();
    EXPECT_TRUE(m_waiter.IsWalking());
    EXPECT_EQ(m_waiter.m_idleCountdown, 15);
    EXPECT_EQ(m_waiter.m_sheetBase, m_waiter.m_plainSheetBase);
    FinishWalk();
    EXPECT_EQ(m_waiter.m_col, 2);
    EXPECT_EQ(m_waiter.m_row, 1);
    EXPECT_EQ(m_waiter.m_direction, 3);
    // At home the countdown runs on, but nobody walks.
    for (int frame = 0; frame < 40; ++frame) {
        m_waiter.DispatchTask();
        EXPECT_FALSE(m_waiter.IsWalking());
    }
}

TEST_F(WaiterTest, NoWorkIsTakenUpFromInsideTheToilet) {
    m_waiter.m_inToilet = 1;
    m_waiter.AddTask(4, "A");
    AddTable("A", 0, 0, 2);
    m_waiter.DispatchTask();
    EXPECT_EQ(m_waiter.m_tasks[0].started, 0);
    // The countdown has not moved from its starting 5 either, so this frame does not count as
    // idling.
    EXPECT_EQ(m_waiter.m_idleCountdown, 5);
}

TEST_F(WaiterTest, ACancelledDeliveryLeavesTheDishOnTheTray) {
    AddTable("A", 11, 5, 1);
    AddTable("B", 12, 5, 1);
    DishRecord dish;
    m_waiter.m_tray = {dish, dish};
    m_waiter.AddTask(3, "A");
    m_waiter.AddTask(3, "B");
    m_waiter.DispatchTask();
    ASSERT_TRUE(m_waiter.ShowsTray());
    // B's delivery is still waiting, so cancelling it leaves the walk to A and the tray picture
    // alone. Cancelling A's, the one under way, also puts the tray picture away, and a second
    // cancel for A finds no job and changes nothing.
    m_waiter.CancelDelivery("B");
    EXPECT_EQ(Queue(), (Q{"3A*"}));
    EXPECT_TRUE(m_waiter.ShowsTray());
    m_waiter.CancelDelivery("A");
    EXPECT_TRUE(m_waiter.m_tasks.empty());
    EXPECT_FALSE(m_waiter.ShowsTray());
    m_waiter.CancelDelivery("A");
    EXPECT_EQ(m_waiter.m_tray.size(), 2u);
    // The walk ends with nothing to carry out.
    FinishWalk();
    EXPECT_TRUE(m_host.log.empty());
}

TEST_F(WaiterTest, ATableThatLeavesTheFloorIsForgottenEverywhere) {
    AddTable("A", 11, 5, 1);
    m_waiter.m_tables = {"A", "B"};
    m_waiter.AddTask(3, "A");
    m_waiter.AddTask(2, "", 4);
    m_waiter.AddTask(0, "A");
    m_waiter.AddTask(6, "A");
    m_waiter.AddTask(4, "B");
    m_waiter.DispatchTask();
    ASSERT_TRUE(m_waiter.ShowsTray());
    // Jobs of three kinds at A go, started or not, along with A's place in the waiter's own list;
    // the other two jobs keep their order. The walk itself goes on, and its end must not carry out
    // 24, which has moved to the head without being started.
    m_waiter.ForgetTable("A");
    EXPECT_EQ(Queue(), (Q{"24", "4B"}));
    EXPECT_EQ(m_waiter.m_tables, (std::vector<CString>{"B"}));
    EXPECT_FALSE(m_waiter.ShowsTray());
    FinishWalk();
    EXPECT_TRUE(m_host.log.empty());
    EXPECT_EQ(Queue(), (Q{"24", "4B"}));
}

TEST_F(WaiterTest, ServicesMakeTheWaiterCoolerFasterAndStressed) {
    m_waiter.m_cool = 149.0; // (150 - 149) x 20 = 20 services
    m_waiter.m_study = 148;  // (150 - 148) x 10 = 20 services
    m_waiter.m_power = 60;
    m_waiter.m_stepDelay = 50;
    m_waiter.m_bear = 30;
    m_host.leaderStress = 30.0;
    // Both limits are 20, and the count has to exceed them, so the twentieth service changes
    // nothing yet. The twenty-first moves both skills and sets the count back to 0.
    for (int i = 0; i < 20; ++i)
        m_waiter.OnServed(1);
    EXPECT_EQ(m_waiter.m_cool, 149.0);
    EXPECT_EQ(m_waiter.m_power, 60.0);
    EXPECT_EQ(m_waiter.m_stress, 0.0); // bear 30 is not below 30
    m_host.leaderStress = 31.0;
    m_waiter.OnServed(1);
    // The new value is capped at 100, which pulls the starting 149 down.
    EXPECT_EQ(m_waiter.m_cool, 100.0);
    EXPECT_EQ(m_waiter.m_power, 61.0);
    EXPECT_EQ(m_waiter.m_serviceCount, 0);
    EXPECT_EQ(m_waiter.m_baseStepDelay, 50);
    // Power 61 is 39 short of 100, and the resulting 69.5 is cut to 69.
    EXPECT_EQ(m_waiter.m_stepDelay, 69); // 50 + 50 x 39 x 0.01
    EXPECT_EQ(m_waiter.m_stress, 1.0);
    m_waiter.OnServed(0);
    EXPECT_EQ(m_waiter.m_stress, 1.0);
}

TEST_F(WaiterTest, TheWalkingPaceFollowsThePower) {
    struct Case {
        double power;
        int fileDelay, delay;
    };
    // The delay grows by the share of power that is missing: at power 55 a pace of 60 becomes 60 +
    // 60 x 45 x 0.01 = 87. Full power keeps the file's pace, and power 0 doubles it.
    for (const Case c : {Case{60, 50, 70}, Case{100, 50, 50}, Case{0, 50, 100}, Case{55, 60, 87}}) {
        CWaiter w;
        w.m_power = c.power;
        w.m_stepDelay = c.fileDelay;
        w.UpdateWalkDelay();
        EXPECT_EQ(w.m_stepDelay, c.delay) << c.power;
        // Again: from the file's pace, not the slowed one.
        w.UpdateWalkDelay();
        // Starting from the slowed 70 would give 98 in the first row.
        EXPECT_EQ(w.m_stepDelay, c.delay) << c.power;
    }
}

TEST_F(WaiterTest, StressAndStrainMoveTheMood) {
    m_waiter.m_bear = 50;
    for (int hour = 0; hour < 60; ++hour)
        m_waiter.AddStress();
    EXPECT_EQ(m_waiter.m_stress, 100.0);
    m_waiter.m_stress = 20.0;
    m_waiter.m_load = 60; // (0.5 + 0.5) x 60 + 20 = 80
    for (int i = 0; i < 3; ++i)
        m_waiter.AddTask(4, CString(std::to_string(i).c_str()));
    // The tick works out the strain from the load of 60 that it finds and then leaves the load at
    // 3, the number of jobs waiting, which the next tick works from.
    m_waiter.MinuteTick();
    EXPECT_EQ(m_waiter.m_strain, 80.0);
    EXPECT_EQ(m_waiter.m_satisfaction, 51);
    EXPECT_EQ(m_waiter.m_load, 3);
    m_waiter.MinuteTick(); // 3 + 20 = 23
    EXPECT_EQ(m_waiter.m_strain, 23.0);
    EXPECT_EQ(m_waiter.m_satisfaction, 51);
    m_waiter.m_stress = 98.0;
    m_waiter.AddWorkStress();
    EXPECT_EQ(m_waiter.m_stress, 100.0);
    EXPECT_EQ(m_waiter.m_strain, 100.0);
}

TEST_F(WaiterTest, DaysMonthsAndYearsMoveMoodAndSkills) {
    struct Case {
        double stress;
        int yesterday, before, after;
    };
    // Stress below yesterday's lifts the mood by 2, stress above it costs 2, and equal stress
    // leaves it alone; the last two rows stop at 100 and 0. Today's value is then kept as a whole
    // number, so 10.5 is remembered as 10.
    for (const Case c : {Case{10.5, 20, 50, 52}, Case{30.0, 20, 50, 48}, Case{20.0, 20, 50, 50},
                         Case{10.0, 20, 99, 100}, Case{90.0, 20, 1, 0}}) {
        CWaiter w;
        w.m_stress = c.stress;
        w.m_yesterdayStress = c.yesterday;
        w.m_satisfaction = c.before;
        w.m_watch = 50;
        w.m_power = 99.5;
        w.DailyUpdate();
        EXPECT_EQ(w.m_satisfaction, c.after) << c.stress;
        EXPECT_EQ(w.m_yesterdayStress, static_cast<int>(c.stress));
        EXPECT_EQ(w.m_power, 100.0);
    }
    CWaiter w;
    w.m_watch = 40;
    w.m_cool = 10.0;
    w.MonthlyUpdate();
    EXPECT_EQ(w.m_monthsEmployed, 1);
    EXPECT_DOUBLE_EQ(w.m_cool, 11.2);

    struct Year {
        int wage, desired, before, desiredAfter, after;
    };
    // The desired wage goes up by 5 percent, 1000 to 1050. A wage equal to the old figure leaves
    // the mood alone, twice as much or more takes it to 100 in these rows, and a desired wage of 0
    // stays 0 without touching the mood.
    for (const Year y : {Year{1000, 1000, 50, 1050, 50}, Year{2100, 1000, 50, 1050, 100},
                         Year{0, 0, 40, 0, 40}, Year{3000, 1000, 20, 1050, 100}}) {
        CWaiter v;
        v.m_hourlyWage = y.wage;
        v.m_desiredWage = y.desired;
        v.m_satisfaction = y.before;
        v.YearlyUpdate();
        EXPECT_EQ(v.m_desiredWage, y.desiredAfter) << y.wage;
        EXPECT_EQ(v.m_satisfaction, y.after) << y.wage;
        EXPECT_EQ(v.m_yearsEmployed, 1);
    }
}

TEST_F(WaiterTest, ANewWageMovesTheMoodByWholeMultiples) {
    struct Case {
        int wage, newWage, before, after;
    };
    // The new wage is divided by the old one in whole numbers, and 1 means no change. 1500 / 1000
    // = 1 leaves 50 as it is, 2000 / 1000 = 2 fills the mood to 100, and 900 / 1000 = 0 costs 52,
    // so 60 becomes 8 and 50 stops at 0. An old wage of 0 cannot be divided by and changes
    // nothing.
    for (const Case c :
         {Case{1000, 1500, 50, 50}, Case{1000, 2000, 50, 100}, Case{1000, 900, 50, 0}, Case{1000, 900, 60, 8},
          Case{1000, 1000, 50, 50}, Case{0, 900, 50, 50}, Case{1000, 3000, 10, 100}}) {
        CWaiter w;
        w.m_hourlyWage = c.wage;
        w.m_satisfaction = c.before;
        StaffRecord record;
        record.hourlyWage = c.newWage;
        w.OnPayChanged(record);
        EXPECT_EQ(w.m_satisfaction, c.after) << c.wage << " -> " << c.newWage;
        EXPECT_EQ(w.m_hourlyWage, c.wage); // the caller takes the wage over
    }
}

// ---- Character file ---------------------------------------------------------

class WaiterFileTest : public WaiterTest {
protected:
    void SetUp() override {
        // The test's name is part of the folder's, so tests of this class that run side by side do
        // not delete each other's files in TearDown().
        m_dir = std::filesystem::temp_directory_path() /
                ("waiter_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    CString Write(const std::string& text) {
        const auto path = m_dir / "w.psn";
        // Binary mode keeps a newline a single byte on Windows as well. The stream is a temporary,
        // so it is closed at the end of this statement, before the path is handed to LoadFile().
        std::ofstream(path, std::ios::binary) << text;
        return fw::FromOsPath(path.string());
    }

    std::filesystem::path m_dir;
    CRecordingMessageService m_messages;
    CScopedMessageService m_scope{&m_messages};
};

TEST_F(WaiterFileTest, ReadsTheSettingAndSetsBothSheets) {
    m_floor.sheets["wtr.dar"] = 40;
    m_floor.sheets["uniform.dar"] = 200;
    CWaiter w(&m_floor, &m_host);
    w.SetCell(2, 2);
    // Keys are matched without regard to case (*POWER), the extra 9 after bear and the unknown
    // *speed are passed over without a message, *cool without a number keeps the 45 read before,
    // and *power 1 after [end] is not read.
    const CString path = Write("[class]\nwaiter\n[end]\n[image]\n*animation 0 1 2\n@ 3 50\nwtr.dar\n[end]\n"
                               "[setting]\n*POWER 70\n*watch 40\n*bear 60 9\n*cool 45\n*study 55\n"
                               "*speed 3\n*cool\n[end]\n*power 1\n");
    ASSERT_EQ(w.LoadFile(path), 1);
    EXPECT_EQ(m_messages.Count(), 0u);
    EXPECT_EQ(w.m_power, 70.0);
    EXPECT_EQ(w.m_watch, 40);
    EXPECT_EQ(w.m_bear, 60);
    EXPECT_EQ(w.m_cool, 45.0);
    EXPECT_EQ(w.m_study, 55);
    EXPECT_EQ(w.m_sheetBase, 40);
    EXPECT_EQ(w.m_plainSheetBase, 40);
    EXPECT_EQ(w.m_carryingSheetBase, 52);

    // A uniform without a picture sheet keeps the waiter's own pictures. With one, the plain and
    // the carrying base both move, to 200 and 212, while m_sheetName goes on naming the sheet from
    // the file.
    UniformRecord none;
    w.SetUniform(none);
    EXPECT_EQ(w.m_sheetBase, 40);
    UniformRecord uniform;
    uniform.pictureSheet = "uniform.dar";
    w.SetUniform(uniform);
    EXPECT_EQ(w.m_sheetBase, 200);
    EXPECT_EQ(w.m_plainSheetBase, 200);
    EXPECT_EQ(w.m_carryingSheetBase, 212);
    EXPECT_EQ(w.m_sheetName, CString("wtr.dar"));
}

TEST_F(WaiterFileTest, AMissingFileIsToldAndChangesNothing) {
    CWaiter w(&m_floor, &m_host);
    w.m_power = 33;
    EXPECT_EQ(w.LoadFile(fw::FromOsPath((m_dir / "none.psn").string())), 0);
    EXPECT_EQ(m_messages.Count(), 1u);
    EXPECT_EQ(w.m_power, 33.0);
    EXPECT_EQ(w.m_plainSheetBase, 0);
}

} // namespace
