// A restaurant running by itself, headless: a party comes in, is seated,
// orders, is served, eats, pays at the register and leaves, and the shop
// closes, with every step's figures checked on the way. The world is seeded
// the way the render thread seeds it, so every run gives the same result.
#include "tests/sim/RestaurantWorld.h"

#include "data/TextFunctions.h"
#include "fw/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int Sum(const std::vector<DishRecord>& dishes) {
    int bill = 0;
    for (const DishRecord& d : dishes)
        bill += d.price;
    return bill;
}

int RankingCount(const CNameCountList& list, const CString& name) {
    for (const NameCount& e : list.Entries())
        if (e.name == name)
            return e.count;
    return 0;
}

bool HasTask(const CWaiter& w, int kind) {
    return std::any_of(w.m_tasks.begin(), w.m_tasks.end(),
                       [kind](const WaiterTask& t) { return t.kind == kind; });
}

} // namespace

TEST(RestaurantFlow, OnePartyOneDishFromTheDoorToTheClosing) {
    RestaurantWorld w;
    WorldGame& g = *w.game;
    CWaiter& waiter = *w.Waiter();
    CCook& cook = *w.Cook();
    CTableItem& table = *w.Table();

    // The morning: the clock runs a minute a frame until the opening buys
    // the day's ingredients.
    ASSERT_TRUE(w.RunUntil([&] { return g.m_accepting != 0; }));
    EXPECT_EQ(g.TimeOfDay(), 110000);
    const int afterOpening = RestaurantWorld::kFunds -
                             RestaurantWorld::kDishCost * RestaurantWorld::kDishQuantity -
                             RestaurantWorld::kDrinkCost * RestaurantWorld::kDrinkQuantity;
    EXPECT_EQ(g.Figure(FIG_FUNDS), afterOpening);
    EXPECT_EQ(g.m_menu[0].stock, RestaurantWorld::kDishQuantity);
    EXPECT_EQ(g.m_menu[1].stock, RestaurantWorld::kDrinkQuantity);
    ASSERT_TRUE(w.RunUntil([&] { return g.m_open != 0; }));
    EXPECT_TRUE(w.StatusContains(529));
    EXPECT_TRUE(waiter.IsVisible());
    EXPECT_EQ(waiter.m_col, 3);
    EXPECT_EQ(waiter.m_row, 5);

    // A party of two is let in: everybody waits at the door, the leader on
    // the door cell.
    std::unique_ptr<CVisitorGroup> party = w.Party(2);
    CVisitorGroup* group = party.get();
    CVisitor& leader = *group->GetLeader();
    ASSERT_EQ(g.TryEnter(party, 1), 1);
    EXPECT_EQ(party, nullptr);
    EXPECT_EQ(g.GetDoorGroup(), group);
    EXPECT_EQ(group->GetMember(0)->m_state, CVisitor::kAtDoor);
    EXPECT_EQ(group->GetMember(1)->m_state, CVisitor::kAtDoor);
    EXPECT_EQ(leader.m_col, 11);
    EXPECT_EQ(leader.m_row, 9);

    // The waiter on door duty comes to lead it in.
    w.Frame();
    ASSERT_FALSE(waiter.m_tasks.empty());
    EXPECT_EQ(waiter.m_tasks.front().kind, WaiterTask::kSeatDoorParty);
    EXPECT_EQ(waiter.m_tasks.front().started, 1);
    EXPECT_TRUE(waiter.IsWalking());

    double stressBefore = leader.m_stress;
    ASSERT_TRUE(w.RunUntil([&] {
        if (g.GetDoorGroup())
            stressBefore = leader.m_stress;
        return g.GetDoorGroup() == nullptr;
    }));
    EXPECT_EQ(CGame::SeatedGroup(table), group);
    EXPECT_EQ(group->GetMember(0)->m_state, CVisitor::kSeated);
    EXPECT_EQ(group->GetMember(1)->m_state, CVisitor::kSeated);
    EXPECT_EQ(table.CountOccupiedSeats(), 2);
    const int hour = g.m_gameTime.GetHour();
    EXPECT_EQ(g.m_guestsToday[0][hour], 2);
    EXPECT_EQ(g.m_guestsAllTime[0], 2);
    EXPECT_EQ(w.SoundCount("welcom1.wav"), 1);
    // Seated and served: twice the guest's hope against the waiter's cool.
    const double expected = std::clamp(stressBefore + 2.0 * (leader.m_hope - waiter.m_cool), 0.0, 100.0);
    EXPECT_NEAR(leader.m_stress, expected, 1e-9);
    EXPECT_EQ(leader.m_balloonIcon, CGame::kSeatedIcon);

    // Next the waiter sees the seated party and comes for the order.
    w.Frame();
    EXPECT_EQ(leader.m_state, CVisitor::kWaitingOrder);
    EXPECT_TRUE(HasTask(waiter, WaiterTask::kTakeOrder));
    ASSERT_TRUE(w.RunUntil([&] { return leader.m_state == CVisitor::kOrdered; }));
    int dishes = 0;
    for (const DishRecord& d : table.m_orderedDishes)
        dishes += d.dishClass == "menu";
    EXPECT_EQ(dishes, 2);
    EXPECT_EQ(group->m_bill, Sum(table.m_orderedDishes));
    EXPECT_EQ(g.m_menu[0].stock, RestaurantWorld::kDishQuantity - 2);
    EXPECT_EQ(RankingCount(g.m_dishToday, "Steak"), 2);
    EXPECT_EQ(RankingCount(g.m_dishAllTime, "Steak"), 2);
    ASSERT_EQ(cook.GetOrderCount(), 1);
    EXPECT_EQ(cook.m_orders[0].table, table.GetRecord().name);
    EXPECT_TRUE(w.StatusContains(523));
    const int bill = group->m_bill;

    // The cook at power 100 needs trunc(50 x 5 x 0.01) = 2 minutes; the dish
    // goes on the waiter's tray with the kitchen visit and the delivery.
    ASSERT_TRUE(w.RunUntil([&] { return !waiter.m_tray.empty(); }));
    EXPECT_EQ(cook.GetOrderCount(), 0);
    ASSERT_EQ(waiter.m_tasks.size(), 2u);
    EXPECT_EQ(waiter.m_tasks[0].kind, WaiterTask::kFetchDish);
    EXPECT_EQ(waiter.m_tasks[1].kind, WaiterTask::kDeliver);

    ASSERT_TRUE(w.RunUntil([&] { return leader.m_state == CVisitor::kEating; }));
    EXPECT_EQ(table.m_state, CTableItem::kStateServed);
    EXPECT_EQ(table.m_servedDishes.size(), 1u);
    EXPECT_EQ(leader.m_countdown, static_cast<int>((100 - leader.m_speed) * 0.3));
    EXPECT_TRUE(waiter.m_tray.empty());

    // The meal ends; after sitting on, the party gets up to pay and rates.
    ASSERT_TRUE(w.RunUntil([&] { return leader.m_state == CVisitor::kFinished; }));
    EXPECT_EQ(table.m_state, CTableItem::kStateDirty);
    const int evalCount = g.Figure(FIG_OUTSIDE_EVAL_COUNT) + g.Figure(FIG_LOCAL_EVAL_COUNT);
    const int evalSum = g.Figure(FIG_OUTSIDE_EVAL_SUM) + g.Figure(FIG_LOCAL_EVAL_SUM);
    ASSERT_TRUE(w.RunUntil([&] { return g.GetRegisterGroup() != nullptr; }));
    EXPECT_EQ(g.GetRegisterGroup(), group);
    EXPECT_EQ(table.GetParty(), nullptr);
    EXPECT_EQ(table.CountOccupiedSeats(), 0);
    EXPECT_EQ(leader.m_state, CVisitor::kGoingToPay);
    EXPECT_EQ(leader.m_col, g.m_register->m_customerCol);
    EXPECT_EQ(leader.m_row, g.m_register->m_customerRow);
    EXPECT_EQ(g.Figure(FIG_OUTSIDE_EVAL_COUNT) + g.Figure(FIG_LOCAL_EVAL_COUNT), evalCount + 1);
    EXPECT_EQ(g.Figure(FIG_OUTSIDE_EVAL_SUM) + g.Figure(FIG_LOCAL_EVAL_SUM), evalSum + leader.m_rating);

    // The cashier checks the party out; the money waits for the closing.
    ASSERT_TRUE(w.RunUntil([&] { return g.GetRegisterGroup() == nullptr; }));
    EXPECT_EQ(w.SoundCount("check1.wav"), 1);
    EXPECT_EQ(g.Figure(FIG_SALES), bill);
    EXPECT_EQ(g.m_allTimeSales, bill);
    EXPECT_EQ(g.Figure(FIG_FUNDS), afterOpening);
    EXPECT_TRUE(w.StatusContains(524));

    ASSERT_TRUE(w.RunUntil([&] { return table.m_state == CTableItem::kStateClean; }));

    // After the last order the day ends with the last guest gone.
    ASSERT_TRUE(w.RunUntil([&] { return g.m_accepting == 0; }));
    ASSERT_TRUE(w.RunUntil([&] { return g.m_open == 0; }));
    EXPECT_FALSE(waiter.IsVisible());
    EXPECT_TRUE(waiter.m_tasks.empty());
    EXPECT_EQ(waiter.m_col, 3);
    EXPECT_EQ(waiter.m_row, 5);
    EXPECT_EQ(g.Figure(FIG_FUNDS), afterOpening + bill);
    EXPECT_EQ(g.Figure(FIG_PRESALES), bill);
    EXPECT_EQ(w.messages.Count(), 0u);
}

TEST(RestaurantFlow, TheSameSeedGivesTheSameDay) {
    auto run = [] {
        RestaurantWorld w;
        w.RunUntil([&] { return w.game->m_open != 0; });
        for (int i = 0; i < 3; ++i) {
            std::unique_ptr<CVisitorGroup> party = w.Party(2);
            w.game->TryEnter(party, 1);
        }
        w.RunUntil([&] { return w.game->m_accepting == 0; });
        w.RunUntil([&] { return w.game->m_open == 0; });
        return std::vector<int>{w.game->Figure(FIG_FUNDS), w.game->Figure(FIG_PRESALES),
                                w.game->Figure(FIG_OUTSIDE_EVAL_SUM) + w.game->Figure(FIG_LOCAL_EVAL_SUM),
                                static_cast<int>(w.frames), static_cast<int>(w.statusLine.size())};
    };
    const std::vector<int> first = run();
    EXPECT_GT(first[1], 0);
    EXPECT_EQ(run(), first);
}
