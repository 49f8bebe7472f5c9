// The guests' way through the restaurant, piece by piece: passers-by at the
// street's pace and mix, the door and the waiting line, where a waiter stands
// to serve, the parties that give up, reservations, and a table that leaves
// the floor with work still pointing at it.
#include "tests/sim/RestaurantWorld.h"

#include "data/TextFunctions.h"
#include "fw/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

RestaurantWorld::Options WithParties(int types, int size = 2) {
    RestaurantWorld::Options o;
    o.partyTypes = types;
    o.partySize = size;
    return o;
}

// Opens the world's shop at once, at 12:00 of a Wednesday.
void OpenNow(RestaurantWorld& w) {
    WorldGame& g = *w.game;
    // This date is a Wednesday, which agrees with the weekday 3 set below. The weekday is a field
    // of its own, so both have to be set.
    g.m_gameTime = CTime(2031, 3, 5, 12, 0, 0);
    g.m_weekday = 3;
    g.m_lastOpenWeekday = 3;
    g.m_accepting = 1;
    g.m_open = 1;
    // The shop is opened by setting its flags and not by running the clock up to the opening, so
    // the dishes' stock and the waiters' visibility have to be set here too.
    for (DishRecord& d : g.m_menu)
        d.stock = d.purchaseQuantity;
    for (int i = 0; i < g.GetWaiterListSize(); ++i)
        g.GetWaiterAt(i)->m_visible = 1;
}

// Evaluations are kept in separate figures for outside and local guests. Adding them lets a case
// check a rating without knowing which kind of guest gave it.
int EvaluationCount(const CGame& g) {
    return g.Figure(FIG_OUTSIDE_EVAL_COUNT) + g.Figure(FIG_LOCAL_EVAL_COUNT);
}
// Read together with the count: when the count rises by one and this sum stays the same, the party
// was entered with a rating of 0.
int EvaluationSum(const CGame& g) {
    return g.Figure(FIG_OUTSIDE_EVAL_SUM) + g.Figure(FIG_LOCAL_EVAL_SUM);
}

} // namespace

// ---- Passers-by ------------------------------------------------------------------

TEST(Passersby, TheStreetsTrafficSetsThePace) {
    struct Case {
        int traffic;
        std::int64_t pause;
    };
    // The pause is 550 ms plus 50 ms for each point of traffic below 100: traffic 60 gives 550 +
    // 40 * 50 = 2550.
    for (const Case c : {Case{100, 550}, Case{0, 5550}, Case{60, 2550}}) {
        RestaurantWorld w(WithParties(1));
        // A single weight of 100 covers every draw, so each due call brings a party and the pace
        // alone is measured.
        w.SetStreet(c.traffic, {100});
        w.game->SpawnPasserby(); // the first call only sets the timer
        EXPECT_EQ(w.game->GetStreetGroupCount(), 0);
        // The clock stops one millisecond short of the pause first, so a party that comes too
        // early is caught as well as one that comes too late.
        w.ms += c.pause - 1;
        w.game->SpawnPasserby();
        EXPECT_EQ(w.game->GetStreetGroupCount(), 0) << c.traffic;
        w.ms += 1;
        w.game->SpawnPasserby();
        EXPECT_EQ(w.game->GetStreetGroupCount(), 1) << c.traffic;
        // The next one is due a whole pause later.
        w.ms += c.pause - 1;
        w.game->SpawnPasserby();
        EXPECT_EQ(w.game->GetStreetGroupCount(), 1) << c.traffic;
    }
}

TEST(Passersby, TheHoursMixChoosesTheGuestType) {
    struct Case {
        std::vector<unsigned> weights;
        int draw; // 1..100
        int type; // 1..17, 0 for nobody
    };
    // The weights add up along the list. With 50, 0, 30 the draws 1 to 50 give type 1 and 51 to 80
    // give type 3, while type 2 gets none. A draw past the sum is itself taken as the type, so 90
    // finds nobody among 17 types.
    const Case cases[] = {
        {{50, 0, 30}, 60, 3}, {{50, 0, 30}, 50, 1},
        {{50, 0, 30}, 51, 3}, {{50, 0, 30}, 90, 0}, // beyond the weights: type 90 does not exist
        {{}, 5, 5},                                 // no weights: the draw is the type
        {{}, 18, 0},
    };
    for (const Case& c : cases) {
        RestaurantWorld w(WithParties(17));
        w.SetStreet(100, c.weights);
        // The timer is set in advance, so this one call can already bring a party instead of just
        // starting the wait.
        w.game->m_passerbyTimer = 1;
        // The seed is chosen for a draw counted from 0, while the cases count from 1: a draw of 60
        // is asked for as 59.
        RestaurantWorld::SeedForDraw(100, c.draw - 1);
        w.game->SpawnPasserby();
        if (c.type == 0) {
            EXPECT_EQ(w.game->GetStreetGroupCount(), 0) << c.draw;
            // The timer stays: the next frame tries again.
            EXPECT_EQ(w.game->m_passerbyTimer, 1);
            continue;
        }
        ASSERT_EQ(w.game->GetStreetGroupCount(), 1) << c.draw;
        CVisitor* leader = w.game->GetStreetGroup(0)->GetLeader();
        // The guest type is stored from 0, so type 3 of the case is 2 here.
        EXPECT_EQ(leader->m_guestType, c.type - 1) << c.draw;
        // On the street at the left or the bottom edge, in the scene.
        const bool left = leader->m_direction == 2 && leader->GetFootX() == 0 && leader->GetFootY() >= 300 &&
                          leader->GetFootY() < 400;
        // Either edge will do, because the seed was chosen for the guest type alone and not for
        // the side on which the party appears.
        const bool bottom = leader->m_direction == 0 && leader->GetFootY() == 480 &&
                            leader->GetFootX() >= 100 && leader->GetFootX() < 200;
        EXPECT_TRUE(left || bottom) << leader->GetFootX() << "," << leader->GetFootY();
        EXPECT_GE(w.game->m_scene.IndexOf(leader), 0);
    }
}

TEST(Passersby, PartiesThatWalkOffTheScreenAreGone) {
    RestaurantWorld w(WithParties(1));
    w.SetStreet(100, {100});
    w.game->m_passerbyTimer = 1;
    w.game->SpawnPasserby();
    ASSERT_EQ(w.game->GetStreetGroupCount(), 1);
    CVisitor* leader = w.game->GetStreetGroup(0)->GetLeader();
    // Both coordinates are negative, so the leader is off the 640 by 480 screen that is passed
    // below.
    leader->SetPosition(-100, -100);
    w.game->RemoveOffscreenGroups(640, 480);
    EXPECT_EQ(w.game->GetStreetGroupCount(), 0);
    // The scene refers to figures by pointer, so it has to let go of them when their group is
    // removed.
    EXPECT_EQ(w.game->m_scene.IndexOf(leader), -1);
}

// ---- The door and the line ----------------------------------------------------------------

TEST(DoorAndQueue, TenWaitAndTheEleventhIsNotEvenAsked) {
    RestaurantWorld w;
    OpenNow(w);
    WorldGame& g = *w.game;
    std::unique_ptr<CVisitorGroup> door = w.Party(2);
    // The first party takes the door and does not count toward kMaxQueue, so the loop can still
    // add ten behind it.
    ASSERT_EQ(g.TryEnter(door, 1), 1);
    for (int i = 0; i < CGame::kMaxQueue; ++i) {
        std::unique_ptr<CVisitorGroup> p = w.Party(2);
        ASSERT_EQ(g.TryEnter(p, 1), 1) << i;
    }
    EXPECT_EQ(g.GetQueueLength(), 10);
    EXPECT_TRUE(w.StatusContains(522));

    std::unique_ptr<CVisitorGroup> eleventh = w.Party(2);
    EXPECT_EQ(g.TryEnter(eleventh, 0), 0);
    // A refused party stays with the caller. TryEnter empties the pointer when it takes the party
    // in, so callers must look at the result before using it again.
    ASSERT_NE(eleventh, nullptr);
    // The full line is noticed before the leader makes up his mind, so his decision is still open
    // after the refusal.
    EXPECT_EQ(eleventh->GetLeader()->m_decided, 0);
    // The 1 that let the other parties in does not get past a full line.
    EXPECT_EQ(g.TryEnter(eleventh, 1), 0);

    // Queued leaders stand back along the street from the waiting point,
    // only the leader at the door stands on the door cell.
    const int width = PatGetWidth(g.GetQueuedGroup(0)->GetLeader()->m_draw.pattern);
    ASSERT_GT(width, 0);
    for (int i = 0; i < g.GetQueueLength(); ++i) {
        const CVisitor* leader = g.GetQueuedGroup(i)->GetLeader();
        EXPECT_EQ(leader->GetFootX(), 600 - i * width) << i;
        // The line climbs 3 pixels for every 4 it moves left, and the product is formed before the
        // division. With a width of 30 the leader at i = 2 stands at 600 - 60 = 540 and 420 - 45 =
        // 375.
        EXPECT_EQ(leader->GetFootY(), 420 - (i * width * 3) / 4) << i;
        EXPECT_EQ(leader->m_state, CVisitor::kOnStreet);
    }
}

TEST(DoorAndQueue, NobodyComesInWhoCannotBeSeated) {
    struct Case {
        bool accepting;
        bool tables;
        int size;
        int admitted;
    };
    // The first case is admitted and each of the others changes one thing: the shop is not
    // accepting, there is no table, or the party is larger than the two seats of the table.
    for (const Case c :
         {Case{true, true, 2, 1}, Case{false, true, 2, 0}, Case{true, false, 2, 0}, Case{true, true, 3, 0}}) {
        RestaurantWorld::Options o;
        o.table = c.tables;
        RestaurantWorld w(o);
        OpenNow(w);
        w.game->m_accepting = c.accepting ? 1 : 0;
        std::unique_ptr<CVisitorGroup> p = w.Party(c.size);
        EXPECT_EQ(w.game->TryEnter(p, 1), c.admitted) << c.accepting << c.tables << c.size;
        // The pointer must be empty exactly when the party was admitted, which pins down who owns
        // it afterwards.
        EXPECT_EQ(p == nullptr, c.admitted == 1);
    }
}

TEST(DoorAndQueue, SeatingTheDoorMovesTheLineUp) {
    RestaurantWorld w;
    OpenNow(w);
    WorldGame& g = *w.game;
    std::vector<CVisitorGroup*> parties;
    for (int i = 0; i < 4; ++i) {
        std::unique_ptr<CVisitorGroup> p = w.Party(2);
        // TryEnter takes the party over and empties p, so the address is kept beforehand to
        // recognise the party later.
        parties.push_back(p.get());
        ASSERT_EQ(g.TryEnter(p, 1), 1);
    }
    // Party 0 stands at the door and parties 1 to 3 in the line. Seating party 0 brings party 1 to
    // the door and leaves 2 and 3 waiting.
    ASSERT_EQ(g.SeatDoorGroup(w.Table()), 1);
    EXPECT_EQ(CGame::SeatedGroup(*w.Table()), parties[0]);
    EXPECT_EQ(g.GetDoorGroup(), parties[1]);
    CVisitor* head = parties[1]->GetLeader();
    EXPECT_EQ(head->m_state, CVisitor::kAtDoor);
    // Only the leader stepped up to the door.
    EXPECT_EQ(parties[1]->GetMember(1)->m_state, CVisitor::kOnStreet);
    EXPECT_EQ(head->m_col, 11);
    EXPECT_EQ(head->m_row, 9);
    ASSERT_EQ(g.GetQueueLength(), 2);
    const int width = PatGetWidth(parties[2]->GetLeader()->m_draw.pattern);
    EXPECT_EQ(parties[2]->GetLeader()->GetFootX(), 600);
    // The places are worked out again after the move: party 3 now stands one width behind party 2
    // and not two behind the waiting point.
    EXPECT_EQ(parties[3]->GetLeader()->GetFootX(), 600 - width);
    // A table that is taken refuses the next party, which stays at the door.
    EXPECT_EQ(g.SeatDoorGroup(w.Table()), 0);
    EXPECT_EQ(g.GetDoorGroup(), parties[1]);
    EXPECT_EQ(g.GetQueueLength(), 2);
}

TEST(DoorAndQueue, APartyOutOfPatienceLeavesTheLine) {
    RestaurantWorld w;
    OpenNow(w);
    WorldGame& g = *w.game;
    std::vector<CVisitorGroup*> parties;
    for (int i = 0; i < 4; ++i) {
        std::unique_ptr<CVisitorGroup> p = w.Party(2);
        parties.push_back(p.get());
        ASSERT_EQ(g.TryEnter(p, 1), 1);
    }
    const int count = EvaluationCount(g);
    const int sum = EvaluationSum(g);
    // Party 1 is the head of the line, and a stress of 100 means that its patience is used up. The
    // next OnMinute acts on it.
    parties[1]->GetLeader()->m_stress = 100.0;
    g.OnMinute();
    ASSERT_EQ(g.GetQueueLength(), 2);
    EXPECT_EQ(g.GetQueuedGroup(0), parties[2]);
    EXPECT_EQ(g.GetQueuedGroup(0)->GetLeader()->GetFootX(), 600);
    EXPECT_EQ(w.NoticeCount(543), 1);
    EXPECT_EQ(EvaluationCount(g), count + 1);
    // One more evaluation with an unchanged sum: giving up counts as a 0 and pulls the average
    // down.
    EXPECT_EQ(EvaluationSum(g), sum);

    // The party at the door gives up too: the head of the line steps up.
    parties[0]->GetLeader()->m_stress = 100.0;
    g.OnMinute();
    // Party 2 moves from the line to the door in the same minute in which party 0 leaves, so party
    // 3 is the one still waiting.
    EXPECT_EQ(g.GetDoorGroup(), parties[2]);
    EXPECT_EQ(g.GetQueueLength(), 1);

    // The last order clears the door and the line.
    g.ClearWaitingQueue();
    EXPECT_EQ(g.GetDoorGroup(), nullptr);
    EXPECT_EQ(g.GetQueueLength(), 0);
}

// ---- Where the staff stand --------------------------------------------------------------

TEST(ApproachCells, TheNearestFreeCellBesideTheRectangle) {
    RestaurantWorld w;
    WorldGame& g = *w.game;
    CWaiter& waiter = *w.Waiter();
    int col = -1, row = -1, side = -1;
    // The table stands on (6, 5)..(6, 7); the waiter at (3, 5) reaches its
    // left side first.
    const int reach = g.FindTableApproachCell(w.Table(), waiter, &col, &row, &side);
    // The return value is the waiter's distance to the chosen cell, and the cell and its side come
    // back through the pointers.
    EXPECT_EQ(reach, waiter.DistanceTo(col, row));
    EXPECT_EQ(col, 5);
    EXPECT_EQ(row, 5);
    // Side 2 means that the waiter stands to the left of the table; the cell above, further down,
    // gives 3.
    EXPECT_EQ(side, 2);
    // A table the game does not have.
    CTableItem stray;
    // An unknown table gives -1, a different result from kApproachUnreachable, so a caller can
    // tell a missing table from one that is walled in.
    EXPECT_EQ(g.FindTableApproachCell(&stray, waiter, &col, &row, &side), -1);

    // A cell walled in on all four sides cannot be served.
    for (auto [c, r] : {std::pair{3, 2}, {5, 2}, {4, 1}, {4, 3}})
        w.floor->m_walkGrid.Block(c, r);
    // The walls are all set before the grid is rebuilt, so that the search below works with the
    // blocked cells.
    w.floor->m_walkGrid.Rebuild();
    EXPECT_EQ(g.FindCellApproachCell(4, 2, waiter, &col, &row, &side), CGame::kApproachUnreachable);
    // The outputs then hold the first candidate: the cell above.
    EXPECT_EQ(col, 4);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(side, 3);
}

TEST(Register, WithoutARegisterTheFinishedPartySitsOn) {
    RestaurantWorld w;
    OpenNow(w);
    WorldGame& g = *w.game;
    std::unique_ptr<CVisitorGroup> p = w.Party(2);
    ASSERT_EQ(g.TryEnter(p, 1), 1);
    ASSERT_EQ(g.SeatDoorGroup(w.Table()), 1);
    g.RemoveRegister();
    EXPECT_EQ(g.SendToRegister(w.Table()), 0);
    // A failed call leaves the party seated and sends no message, so nothing is half done when
    // there is nowhere to pay.
    EXPECT_NE(w.Table()->GetParty(), nullptr);
    EXPECT_EQ(w.messages.Count(), 0u);
}

// ---- Parties that give up at the table ----------------------------------------------------------

TEST(GivingUp, ATableNobodyCanReachLosesItsParty) {
    RestaurantWorld w;
    WorldGame& g = *w.game;
    ASSERT_TRUE(w.RunUntil([&] { return g.m_open != 0; }));
    // Wall the table in.
    const CellRect cells = w.Table()->m_cells;
    // The right and bottom edges of the rectangle lie one past its last cell, so running up to and
    // including them covers a border one cell wide. For the table on (6, 5) to (6, 7) that is
    // columns 5 to 7 and rows 4 to 8: 15 cells, of which the 12 around the table are blocked.
    for (int c = cells.left - 1; c <= cells.right; ++c)
        for (int r = cells.top - 1; r <= cells.bottom; ++r)
            if (c < cells.left || c >= cells.right || r < cells.top || r >= cells.bottom)
                w.floor->m_walkGrid.Block(c, r);
    w.floor->m_walkGrid.Rebuild();
    std::unique_ptr<CVisitorGroup> p = w.Party(2);
    CVisitor& leader = *p->GetLeader();
    ASSERT_EQ(g.TryEnter(p, 1), 1);
    ASSERT_EQ(g.SeatDoorGroup(w.Table()), 1);
    const int count = EvaluationCount(g);
    const int sum = EvaluationSum(g);
    bool waited = false;
    ASSERT_TRUE(w.RunUntil([&] {
        // The party is checked before the leader on purpose: once the table has no party, the
        // leader may be gone and his reference must not be read.
        if (w.Table()->GetParty() && leader.m_state == CVisitor::kWaitingOrder && leader.m_stress >= 90.0)
            waited = true;
        return w.Table()->GetParty() == nullptr;
    }));
    // Shows that the party really sat waiting to order until its stress was high, and was not
    // turned away as soon as it sat down.
    EXPECT_TRUE(waited);
    // The message has to appear at least twice, so a single report would not be enough.
    EXPECT_GE(w.StatusCount(LoadStringId(577)), 2);
    EXPECT_EQ(w.NoticeCount(543), 1);
    EXPECT_EQ(EvaluationCount(g), count + 1);
    EXPECT_EQ(EvaluationSum(g), sum);
    // Nothing was served, so the table is clean at once and both seats are free again, with no
    // clearing in between.
    EXPECT_EQ(w.Table()->m_state, CTableItem::kStateClean);
    EXPECT_EQ(w.Table()->CountOccupiedSeats(), 0);
    EXPECT_EQ(w.Table()->GetFreeSeats(), 2);
}

TEST(GivingUp, NoDishWithoutItsCook) {
    RestaurantWorld w;
    WorldGame& g = *w.game;
    ASSERT_TRUE(w.RunUntil([&] { return g.m_open != 0; }));
    w.Cook()->m_absentDays = 3;
    std::unique_ptr<CVisitorGroup> p = w.Party(2);
    CVisitor& leader = *p->GetLeader();
    ASSERT_EQ(g.TryEnter(p, 1), 1);
    // The leader reaches the ordered state even though no dish could be taken, so that state alone
    // does not prove that an order exists.
    ASSERT_TRUE(w.RunUntil([&] { return leader.m_state == CVisitor::kOrdered; }));
    // Nothing was ordered: no stock taken, no cook order, no bill.
    EXPECT_TRUE(w.Table()->m_orderedDishes.empty());
    // Stock is taken when a dish is ordered, so an untouched quantity shows that the order stopped
    // before that step.
    EXPECT_EQ(g.m_menu[0].stock, RestaurantWorld::kDishQuantity);
    EXPECT_EQ(w.Cook()->GetOrderCount(), 0);
    // With no dish on its way the party leaves by itself, and it pays nothing.
    ASSERT_TRUE(w.RunUntil([&] { return w.Table()->GetParty() == nullptr; }));
    EXPECT_EQ(w.NoticeCount(543), 1);
    EXPECT_EQ(g.Figure(FIG_SALES), 0);
}

TEST(GivingUp, ATableLeavingTheFloorTakesItsWorkAlong) {
    RestaurantWorld w;
    WorldGame& g = *w.game;
    ASSERT_TRUE(w.RunUntil([&] { return g.m_open != 0; }));
    std::unique_ptr<CVisitorGroup> p = w.Party(2);
    CVisitor& leader = *p->GetLeader();
    ASSERT_EQ(g.TryEnter(p, 1), 1);
    ASSERT_TRUE(w.RunUntil([&] { return leader.m_state == CVisitor::kOrdered; }));
    // Makes sure that there is an order to cancel, since the 0 expected after ForgetTable would
    // otherwise prove nothing.
    ASSERT_EQ(w.Cook()->GetOrderCount(), 1);
    const CString name = w.Table()->GetRecord().name;
    // Gives the waiter work that names this table for certain. Without it the loop below might
    // have no such task to find.
    w.Waiter()->AddTask(WaiterTask::kClearTable, name);
    // Orders, tasks and the waiter's own list refer to the table by name, so all three have to be
    // cleaned when it goes.
    g.ForgetTable(name);
    EXPECT_EQ(w.Cook()->GetOrderCount(), 0);
    for (const WaiterTask& t : w.Waiter()->m_tasks)
        EXPECT_NE(t.table, name);
    EXPECT_TRUE(std::find(w.Waiter()->m_tables.begin(), w.Waiter()->m_tables.end(), name) ==
                w.Waiter()->m_tables.end());
}

// ---- Reservations --------------------------------------------------------------------------------

TEST(Reservations, HoursAreFullHoursInsideTheBusinessHours) {
    struct Case {
        int opening, lastOrder;
        std::vector<int> hours;
    };
    // Business hours are HHMMSS and reservation hours HHMM. Opening at 113000 rounds up to 1200,
    // and a last order at 210000 ends the list at 2000. Equal times on a full hour still give that
    // hour, while an opening after the last order gives none.
    const Case cases[] = {
        {110000, 210000, {1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000}},
        {113000, 210000, {1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000}},
        {113000, 115000, {}}, // no full hour: nothing is planned, and nothing hangs
        {120000, 120000, {1200}},
        {210000, 110000, {}},
    };
    for (const Case& c : cases) {
        RestaurantWorld w(WithParties(17));
        w.game->m_weekday = 3;
        w.game->m_openingTime = c.opening;
        w.game->m_lastOrderTime = c.lastOrder;
        EXPECT_EQ(w.game->ReservationHours(), c.hours) << c.opening << "-" << c.lastOrder;
        w.game->Figure(FIG_LEVEL) = 5;
        int planned = 0;
        // Planning is random and one seed may plan nothing, so the counts of 40 seeds are added
        // up.
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            SeedRandomWith(seed);
            w.game->PlanReservations();
            planned += static_cast<int>(w.game->m_reservations.size());
            for (const ArrivalRecord& r : w.game->m_reservations)
                EXPECT_NE(std::find(c.hours.begin(), c.hours.end(), r.time), c.hours.end()) << r.time;
            EXPECT_LE(w.game->m_reservations.size(), 5u);
        }
        // Holds in both directions: some seed plans a party when there are hours, and none does
        // when the list is empty.
        EXPECT_EQ(planned > 0, !c.hours.empty()) << c.opening << "-" << c.lastOrder;
    }
}

TEST(Reservations, TheLevelGivesTheChanceAndTheListStaysSorted) {
    RestaurantWorld w(WithParties(17));
    WorldGame& g = *w.game;
    g.m_weekday = 3;
    int days = 0, most = 0;
    for (int level = 0; level <= 2; ++level) {
        g.Figure(FIG_LEVEL) = level;
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            SeedRandomWith(seed * 7919);
            g.PlanReservations();
            const int n = static_cast<int>(g.m_reservations.size());
            // The level is the upper limit for one day, so level 0 plans nothing at all.
            EXPECT_LE(n, level);
            days += n > 0;
            most = std::max(most, n);
            for (std::size_t i = 1; i < g.m_reservations.size(); ++i)
                EXPECT_LE(g.m_reservations[i - 1].time, g.m_reservations[i].time);
            for (const ArrivalRecord& r : g.m_reservations) {
                // A record holds just the id of its party. The game keeps the party itself, so
                // each id has to lead to one, with the same number of persons.
                ASSERT_NE(g.GetReservedGroup(r.group), nullptr);
                EXPECT_EQ(r.persons, g.GetReservedGroup(r.group)->GetCount());
            }
        }
    }
    EXPECT_GT(days, 0);
    // The limit has to be reached as well as kept: at least one seed at level 2 plans two parties.
    EXPECT_EQ(most, 2);
    // A holiday plans nothing, and the old plan goes.
    g.m_holidayWeekday = 3;
    // The weekday is 3 as well, so today is now the holiday. The list must be emptied even though
    // nothing new is planned.
    g.PlanReservations();
    EXPECT_TRUE(g.m_reservations.empty());
}

TEST(Reservations, TheLatestPlannedComesFirstAmongEqualTimes) {
    RestaurantWorld w(WithParties(17));
    WorldGame& g = *w.game;
    g.m_weekday = 3;
    // Opening and last order at the same full hour leave 1800 as the one possible time, so all
    // parties planned share it.
    g.m_openingTime = 180000;
    g.m_lastOrderTime = 180000;
    g.Figure(FIG_LEVEL) = 5;
    // Tries seeds until a day has at least two reservations, since a single one has no order to
    // check. The limit of 500 keeps the loop from running on for ever.
    for (std::uint32_t seed = 1;; ++seed) {
        ASSERT_LT(seed, 500u);
        SeedRandomWith(seed);
        g.PlanReservations();
        if (g.m_reservations.size() >= 2)
            break;
    }
    // Ids rise in planning order: the later party stands first.
    for (std::size_t i = 1; i < g.m_reservations.size(); ++i) {
        EXPECT_EQ(g.m_reservations[i].time, 1800);
        EXPECT_GT(g.m_reservations[i - 1].group, g.m_reservations[i].group);
    }
}

TEST(Reservations, TheReservedTableComesFirstAndNoTableSendsThemHome) {
    RestaurantWorld w;
    OpenNow(w);
    WorldGame& g = *w.game;
    CTableItem& reserved = w.AddTable("table000009", {2, 3, 4, 7}, 4);
    // The other table is free too, so the party ending up here shows that the reserved table is
    // preferred and not just the one left over.
    reserved.m_reserved = 1;
    g.ResetWaiterAssignment();

    std::unique_ptr<CVisitorGroup> first = w.Party(2);
    CVisitorGroup* firstParty = first.get();
    g.SeatReservation(std::move(first));
    EXPECT_EQ(CGame::SeatedGroup(reserved), firstParty);
    // The reservation is used up with the seating, so the next party cannot claim the same table
    // by it.
    EXPECT_EQ(reserved.m_reserved, 0);
    // A party that finds its reserved table gets these fixed values in place of its own.
    EXPECT_EQ(firstParty->GetLeader()->m_bear, 90);
    EXPECT_EQ(firstParty->GetLeader()->m_money, 100);
    EXPECT_EQ(firstParty->GetLeader()->m_stress, 0.0);
    EXPECT_EQ(firstParty->GetLeader()->m_balloonIcon, CGame::kSeatedIcon);
    EXPECT_EQ(w.NoticeCount(558), 1);
    // Guests are counted by person and not by party, so one party of two adds 2.
    EXPECT_EQ(g.m_guestsAllTime[0], 2);

    // No reserved table left: any free table, with a little less patience
    // lost and the money of a guest who had to wait.
    std::unique_ptr<CVisitorGroup> second = w.Party(2);
    CVisitorGroup* secondParty = second.get();
    const int bear = secondParty->GetLeader()->m_bear;
    g.SeatReservation(std::move(second));
    EXPECT_EQ(CGame::SeatedGroup(*w.Table()), secondParty);
    // The gain of 15 stops at 100: 70 becomes 85, but 90 becomes 100.
    EXPECT_EQ(secondParty->GetLeader()->m_bear, std::min(bear + 15, 100));
    EXPECT_EQ(secondParty->GetLeader()->m_money, 15);
    EXPECT_EQ(w.NoticeCount(559), 1);

    // Every table taken: the party goes home and counts as a 0.
    const int count = EvaluationCount(g);
    const int sum = EvaluationSum(g);
    // The party is handed over for good here as well, so the game has to dispose of it when no
    // table is free.
    g.SeatReservation(w.Party(2));
    EXPECT_EQ(w.NoticeCount(560), 1);
    EXPECT_EQ(EvaluationCount(g), count + 1);
    EXPECT_EQ(EvaluationSum(g), sum);
}

TEST(Reservations, ThePartyArrivesAtItsHour) {
    RestaurantWorld w(WithParties(17));
    WorldGame& g = *w.game;
    w.Table()->m_reserved = 1;
    g.m_weekday = 3;
    g.Figure(FIG_LEVEL) = 5;
    // Opening and last order at 12:00 leave noon as the only hour that can be planned.
    g.m_openingTime = 120000;
    g.m_lastOrderTime = 120000;
    for (std::uint32_t seed = 1; g.m_reservations.empty(); ++seed) {
        ASSERT_LT(seed, 500u);
        SeedRandomWith(seed);
        g.PlanReservations();
    }
    const int id = g.m_reservations.front().group;
    CVisitorGroup* party = g.GetReservedGroup(id);
    ASSERT_NE(party, nullptr);
    ASSERT_GE(g.m_reservations.size(), 1u);
    // The world has a single table, so one reservation is kept and no second party arrives at the
    // same hour.
    g.m_reservations.resize(1);
    OpenNow(w);
    // This has to come after OpenNow, which sets the clock to 12:00 itself. The hour must still
    // lie ahead for the next step to reach it.
    g.m_gameTime = CTime(2031, 3, 5, 11, 59, 50);
    // The clock's next step is the full hour.
    g.m_lastTick = -1000000;
    ASSERT_EQ(g.AdvanceClock(), 1);
    EXPECT_EQ(g.TimeOfDayHhmm(), 1200);
    // The record stays in the list and is marked, which keeps the same party from being called
    // again.
    EXPECT_EQ(g.m_reservations.front().done, 1);
    EXPECT_EQ(CGame::SeatedGroup(*w.Table()), party);
    // The party has moved from the reserved list to the table, so its id must no longer be found
    // there.
    EXPECT_EQ(g.GetReservedGroup(id), nullptr);

    // A reservation arriving while the shop is shut goes away.
    g.m_reservations.front().done = 0;
    std::unique_ptr<CVisitorGroup> late = w.Party(2);
    const int lateId = late->m_id;
    g.m_reservations.front().group = lateId;
    g.m_reservedGroups.push_back(std::move(late));
    g.m_open = 0;
    g.m_accepting = 0;
    // The clock goes back before noon so that the step crosses the reserved hour a second time,
    // now with the shop shut.
    g.m_gameTime = CTime(2031, 3, 5, 11, 59, 0);
    ASSERT_EQ(g.AdvanceClock(), 1);
    EXPECT_EQ(w.NoticeCount(576), 1);
    // A party that is turned away must leave the reserved list too, just like one that was seated.
    EXPECT_EQ(g.GetReservedGroup(lateId), nullptr);
}
