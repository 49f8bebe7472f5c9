// The player's clicks on the restaurant: the first click chooses, the second
// gives the job, seats the door party or opens a table's guest status.
#include "tests/sim/RestaurantWorld.h"

#include "sim/GuestStatusDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

struct Point {
    int x = 0;
    int y = 0;
};

// The first screen point where the predicate holds.
std::optional<Point> FindPoint(const std::function<bool(int, int)>& holds) {
    // Scans row by row from the top left of a 640 by 480 area, so the result is the topmost match
    // and, within its row, the leftmost. The same world state gives the same point each time.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (holds(x, y))
                return Point{x, y};
    return std::nullopt;
}

// A restaurant at noon with two waiters, clicked only through OnLButtonDown at points found by hit
// tests. The tests read m_clickMode as the current choice: -1 nothing, 0 a seated party, 1 the
// door party, 2 a dirty table, 3 the paying party.
class ClickTest : public ::testing::Test {
protected:
    ClickTest() {
        w.AddWaiter(4, 6);
        // The second waiter gets a profile file name of its own, so code that looks a waiter up by
        // file can tell the two apart.
        StaffRecord profile = Second().GetProfile();
        profile.file = "second.psn";
        Second().SetProfile(profile);
        WorldGame& g = *w.game;
        // 5 March 2031 is a Wednesday, which is 3 when Sunday counts as 0. The last open weekday
        // is the same, so the shop counts as already opened today.
        g.m_gameTime = CTime(2031, 3, 5, 12, 0, 0);
        g.m_weekday = 3;
        g.m_lastOpenWeekday = 3;
        g.m_accepting = 1;
        g.m_open = 1;
        for (int i = 0; i < g.GetWaiterListSize(); ++i)
            g.GetWaiterAt(i)->m_visible = 1;
        for (DishRecord& d : g.m_menu)
            d.stock = d.purchaseQuantity;
    }

    CWaiter& First() { return *w.Waiter(); }
    CWaiter& Second() { return *w.game->GetWaiterAt(1); }

    // Whatever the handler tests before the point's target must miss it.
    bool NothingBefore(int x, int y) const {
        // Two things can take a click first: the door party's leader, by body or balloon, and the
        // balloon of each seated guest. The bodies of seated guests are not tested here.
        const CGame& g = *w.game;
        if (const CVisitorGroup* door = g.GetDoorGroup())
            if (door->GetLeader()->HitTest(x, y) || door->GetLeader()->HitTestBalloon(x, y))
                return false;
        for (const auto& table : g.m_tables)
            if (const CVisitorGroup* group = CGame::SeatedGroup(*table))
                for (int i = 0; i < group->GetCount(); ++i)
                    if (group->GetMember(i)->HitTestBalloon(x, y))
                        return false;
        return true;
    }
    bool NoWaiter(int x, int y) const {
        // Needed for tables and the register: a waiter standing over the point would be chosen
        // instead.
        for (int i = 0; i < w.game->GetWaiterListSize(); ++i)
            if (w.game->GetWaiterAt(i)->HitTest(x, y))
                return false;
        return true;
    }
    void ClickWaiter(CWaiter& waiter) {
        const auto p = FindPoint([&](int x, int y) { return waiter.HitTest(x, y) && NothingBefore(x, y); });
        // A fatal assertion leaves only this helper, not the test that called it. Without a
        // matching point no click is sent, and the test's own checks run on.
        ASSERT_TRUE(p);
        w.game->OnLButtonDown(p->x, p->y);
    }
    void ClickTable(CTableItem& table) {
        // Stricter than the search for a waiter, because a table can lie under both balloons and
        // waiters.
        const auto p = FindPoint(
            [&](int x, int y) { return table.HitTest(x, y) && NothingBefore(x, y) && NoWaiter(x, y); });
        ASSERT_TRUE(p);
        w.game->OnLButtonDown(p->x, p->y);
    }
    void ClickBalloon(const CVisitor& guest) {
        const auto p = FindPoint([&](int x, int y) { return guest.HitTestBalloon(x, y); });
        ASSERT_TRUE(p);
        w.game->OnLButtonDown(p->x, p->y);
    }
    void ClickPerson(const CVisitor& guest) {
        // No check for things in front: the tests use this for leaders at the door or the
        // register, who are themselves the target.
        const auto p = FindPoint([&](int x, int y) { return guest.HitTest(x, y); });
        ASSERT_TRUE(p);
        w.game->OnLButtonDown(p->x, p->y);
    }
    // Lets a party of two in and seats it at the world's table. The raw pointer is taken before
    // TryEnter, which takes the party over; it stays usable while the game keeps the party. The
    // checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    CVisitorGroup* Seat() {
        std::unique_ptr<CVisitorGroup> p = w.Party(2);
        CVisitorGroup* group = p.get();
        EXPECT_EQ(w.game->TryEnter(p, 1), 1);
        EXPECT_EQ(w.game->SeatDoorGroup(w.Table()), 1);
        return group;
    }

    RestaurantWorld w;
};

} // namespace

TEST_F(ClickTest, TheDoorPartyThenATableSeatsItAtOnce) {
    std::unique_ptr<CVisitorGroup> p = w.Party(2);
    CVisitorGroup* group = p.get();
    ASSERT_EQ(w.game->TryEnter(p, 1), 1);
    ClickPerson(*group->GetLeader());
    EXPECT_EQ(w.game->m_clickMode, 1);
    ClickTable(*w.Table());
    EXPECT_EQ(CGame::SeatedGroup(*w.Table()), group);
    EXPECT_EQ(w.game->m_clickMode, -1);
    // Seating needs no waiter: nobody gets a task or starts to walk.
    EXPECT_TRUE(First().m_tasks.empty());
    EXPECT_FALSE(First().IsWalking());
}

TEST_F(ClickTest, ASeatedPartyThenAWaiterGivesThatWaiterTheOrderFirst) {
    CVisitorGroup* group = Seat();
    // An unstarted job for another table is already waiting, so the new order must go in front of
    // it, at index 0.
    Second().AddTask(WaiterTask::kClearTable, "table000077");
    ClickBalloon(*group->GetLeader());
    EXPECT_EQ(w.game->m_clickMode, 0);
    ClickWaiter(Second());
    ASSERT_EQ(Second().m_tasks.size(), 2u);
    EXPECT_EQ(Second().m_tasks[0].kind, WaiterTask::kTakeOrder);
    EXPECT_EQ(Second().m_tasks[0].table, w.Table()->GetRecord().name);
    EXPECT_EQ(w.game->m_clickMode, -1);
    // The choice is used up: another waiter clicked now gets nothing.
    const std::size_t before = First().m_tasks.size();
    ClickWaiter(First());
    EXPECT_EQ(First().m_tasks.size(), before);
}

TEST_F(ClickTest, ADirtyTableThenABusyWaiterQueuesTheClearingNext) {
    w.Table()->m_state = CTableItem::kStateDirty;
    Second().AddTask(WaiterTask::kCleanToilet, CString());
    // A started job keeps its place. The queue goes from toilet, order to toilet, clearing, order:
    // the new job lands at index 1, ahead of what has not begun.
    Second().m_tasks[0].started = 1;
    Second().AddTask(WaiterTask::kTakeOrder, "table000077");
    ClickTable(*w.Table());
    EXPECT_EQ(w.game->m_clickMode, 2);
    ClickWaiter(Second());
    ASSERT_EQ(Second().m_tasks.size(), 3u);
    EXPECT_EQ(Second().m_tasks[0].kind, WaiterTask::kCleanToilet);
    EXPECT_EQ(Second().m_tasks[1].kind, WaiterTask::kClearTable);
    EXPECT_EQ(Second().m_tasks[1].table, w.Table()->GetRecord().name);
}

TEST_F(ClickTest, AnOccupiedTableOpensTheGuestStatusOnlyWithNothingChosen) {
    CVisitorGroup* group = Seat();
    ClickBalloon(*group->GetLeader());
    ASSERT_EQ(w.game->m_clickMode, 0);
    // With a party chosen, a click on its table only drops the choice, 0 to -1, and opens nothing.
    // The same click again then finds no choice and opens the dialog.
    ClickTable(*w.Table());
    EXPECT_EQ(w.game->m_clickMode, -1);
    EXPECT_TRUE(w.ui.Dialogs().empty());

    ClickTable(*w.Table());
    const auto runs = w.ui.Dialogs();
    ASSERT_EQ(runs.size(), 1u);
    const auto* shown = dynamic_cast<const CGuestStatusDialog*>(runs[0].dialog.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->m_guests, "2");
    EXPECT_EQ(shown->m_orders, (std::vector<CString>{LoadStringId(528)}));
    EXPECT_EQ(shown->m_state, LoadStringId(525));
    EXPECT_EQ(shown->m_guestPictures.size(), 2u);
    // Closed without sending anybody away: the party stays.
    EXPECT_EQ(CGame::SeatedGroup(*w.Table()), group);
}

TEST_F(ClickTest, SendingAPartyAwayTakesItsDishAndDeliveryAlong) {
    WorldGame& g = *w.game;
    CVisitorGroup* group = Seat();
    // Its order is cooking and the delivery is queued.
    w.Cook()->ReceiveOrder(g.m_menu[0], w.Table()->GetRecord().name);
    First().AddTask(WaiterTask::kDeliver, w.Table()->GetRecord().name);
    // Outside and local figures are added up, so the test holds whichever kind of guest the party
    // is.
    const int count = g.Figure(FIG_OUTSIDE_EVAL_COUNT) + g.Figure(FIG_LOCAL_EVAL_COUNT);
    const int sum = g.Figure(FIG_OUTSIDE_EVAL_SUM) + g.Figure(FIG_LOCAL_EVAL_SUM);
    (void)group;
    // The answer must be queued before the click, since the dialog runs inside the click handler.
    w.ui.QueueDialogResult(CGuestStatusDialog::kSendAway);
    ClickTable(*w.Table());
    EXPECT_EQ(w.Table()->GetParty(), nullptr);
    EXPECT_EQ(w.Cook()->GetOrderCount(), 0);
    EXPECT_TRUE(First().m_tasks.empty());
    // A party of two sent away counts as one evaluation, not two, and adds 0 to the sum, which
    // lowers the average.
    EXPECT_EQ(g.Figure(FIG_OUTSIDE_EVAL_COUNT) + g.Figure(FIG_LOCAL_EVAL_COUNT), count + 1);
    EXPECT_EQ(g.Figure(FIG_OUTSIDE_EVAL_SUM) + g.Figure(FIG_LOCAL_EVAL_SUM), sum);
    EXPECT_EQ(g.m_clickMode, -1);
}

TEST_F(ClickTest, TheRegisterChoosesItsPartyOnlyWithNothingChosen) {
    WorldGame& g = *w.game;
    CVisitorGroup* group = Seat();
    group->GetLeader()->m_state = CVisitor::kFinished;
    ASSERT_EQ(g.SendToRegister(w.Table()), 1);
    CFloorItem& cashRegister = *g.m_register;
    // The paying leader stands near the register and has to be missed as well, or the click would
    // choose the party through its leader.
    auto onRegister = [&](int x, int y) {
        return cashRegister.HitTest(x, y) && !group->GetLeader()->HitTest(x, y) &&
               !group->GetLeader()->HitTestBalloon(x, y) && NoWaiter(x, y) && NothingBefore(x, y);
    };
    const auto p = FindPoint(onRegister);
    ASSERT_TRUE(p);
    // With the door party chosen, the first click on the register only clears the choice, 1 to -1;
    // the second click at the same point chooses the paying party, 3.
    g.SetClickMode(1);
    g.OnLButtonDown(p->x, p->y);
    EXPECT_EQ(g.m_clickMode, -1);
    g.OnLButtonDown(p->x, p->y);
    EXPECT_EQ(g.m_clickMode, 3);
    // The paying party's leader chooses it whatever was chosen before.
    g.SetClickMode(2);
    ClickPerson(*group->GetLeader());
    EXPECT_EQ(g.m_clickMode, 3);
    ClickWaiter(Second());
    ASSERT_FALSE(Second().m_tasks.empty());
    EXPECT_EQ(Second().m_tasks[0].kind, WaiterTask::kCheckout);
    // A checkout job is tied to the party by its id, where the order and clearing jobs carry the
    // table's name.
    EXPECT_EQ(Second().m_tasks[0].party, group->m_id);
}

TEST_F(ClickTest, NothingHappensWhileNoGameRuns) {
    std::unique_ptr<CVisitorGroup> p = w.Party(2);
    CVisitorGroup* group = p.get();
    ASSERT_EQ(w.game->TryEnter(p, 1), 1);
    // The same click on the leader gives mode 1 in a running game, so the mode staying at -1 comes
    // from this flag alone.
    w.game->m_running = 0;
    ClickPerson(*group->GetLeader());
    EXPECT_EQ(w.game->m_clickMode, -1);
}
