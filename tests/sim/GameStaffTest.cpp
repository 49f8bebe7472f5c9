// The staff as the game runs them: duties handed out, the toilet rota, the
// end of the day, and the cooks' dishes reaching the right waiter.
#include "tests/sim/RestaurantWorld.h"

#include <gtest/gtest.h>

// The second waiter is given the entrance and a table by hand first, so the checks show that
// ResetWaiterAssignment takes duties away as well as handing them out.
TEST(GameStaff, EverythingGoesToTheFirstWaiter) {
    RestaurantWorld w;
    WorldGame& g = *w.game;
    CWaiter* second = w.AddWaiter(4, 6);
    w.AddTable("table000009", {2, 3, 4, 7}, 4);
    second->m_entranceDuty = 1;
    second->m_tables.push_back("table000004");
    g.ResetWaiterAssignment();
    CWaiter* first = w.Waiter();
    // The order counts as well as the contents: table000004 must stand before table000009.
    EXPECT_EQ(first->m_tables, (std::vector<CString>{"table000004", "table000009"}));
    EXPECT_EQ(first->m_entranceDuty, 1);
    EXPECT_EQ(first->m_registerDuty, 1);
    EXPECT_TRUE(second->m_tables.empty());
    EXPECT_EQ(second->m_entranceDuty, 0);
    EXPECT_EQ(second->m_registerDuty, 0);
    for (const auto& table : g.m_tables)
        EXPECT_EQ(table->m_waiterInCharge, w.WaiterPath());
    EXPECT_EQ(g.m_register->m_cashier, w.WaiterPath());
    EXPECT_EQ(w.ui.WaitCursorDepth(), 0);
    // A standby cell is not free for furniture.
    EXPECT_EQ(g.IsCellFree(4, 6), 0);
    // This cell lies between the standby cell in column 4 and the table in column 6, so it shows
    // that neither blocks its neighbour.
    EXPECT_EQ(g.IsCellFree(5, 6), 1);
    EXPECT_EQ(g.IsCellFree(6, 6), 0); // the table
    EXPECT_EQ(g.IsCellFree(5, 0), 0); // the wall row
}

TEST(GameStaff, TheRotaSendsAWaiterToCleanTheToilet) {
    RestaurantWorld w;
    WorldGame& g = *w.game;
    ASSERT_TRUE(w.RunUntil([&] { return g.m_open != 0; }));
    CWaiter& waiter = *w.Waiter();
    g.Figure(FIG_TOILET_DIRT) = 70;
    g.m_rota.push_back(RotaEntry{waiter.m_name, 1});
    g.m_rotaInterval = 100;
    // Both values are in HHMM form, so adding one puts the turn just ahead of the clock instead of
    // in the past.
    g.m_nextRotaTime = g.TimeOfDayHhmm() + 1;
    ASSERT_TRUE(w.RunUntil([&] { return waiter.m_inToilet != 0; }));
    EXPECT_EQ(g.m_toiletCleaning, 1);
    EXPECT_FALSE(waiter.IsVisible());
    ASSERT_TRUE(w.RunUntil([&] { return waiter.m_inToilet == 0; }));
    EXPECT_EQ(g.m_toiletCleaning, 0);
    EXPECT_EQ(g.Figure(FIG_TOILET_DIRT), 0);
    EXPECT_TRUE(waiter.IsVisible());
}

TEST(GameStaff, AFinishedDishGoesToTheWaiterInChargeOfItsTable) {
    RestaurantWorld w;
    WorldGame& g = *w.game;
    CWaiter* second = w.AddWaiter(4, 6);
    StaffRecord profile = second->GetProfile();
    // A table names its waiter by profile file, so the second waiter needs a file of its own
    // before the table can point at it.
    profile.file = "other.psn";
    second->SetProfile(profile);
    w.Table()->m_waiterInCharge = "other.psn";
    DishRecord dish = g.m_menu[0];
    g.DeliverFinishedDish(w.Table()->GetRecord().name, dish);
    EXPECT_TRUE(w.Waiter()->m_tray.empty());
    ASSERT_EQ(second->m_tray.size(), 1u);
    // One dish makes two tasks, and their order matters: the dish has to be fetched before it can
    // be delivered.
    ASSERT_EQ(second->m_tasks.size(), 2u);
    EXPECT_EQ(second->m_tasks[0].kind, WaiterTask::kFetchDish);
    EXPECT_EQ(second->m_tasks[1].kind, WaiterTask::kDeliver);
    // Nobody in charge, or no such table: the dish is lost.
    w.Table()->m_waiterInCharge.Empty();
    g.DeliverFinishedDish(w.Table()->GetRecord().name, dish);
    g.DeliverFinishedDish("table999999", dish);
    EXPECT_EQ(second->m_tray.size(), 1u);

    // A cook who leaves is forgotten by every dish copy.
    g.ForgetCook(w.CookPath());
    // The tray holds its own copy of the menu's record, so clearing the cook in the menu alone
    // would leave the name on the tray.
    EXPECT_TRUE(g.m_menu[0].cookInCharge.IsEmpty());
    EXPECT_TRUE(second->m_tray[0].cookInCharge.IsEmpty());
}

TEST(GameStaff, TheDayEndsWithTheStaffOffTheFloor) {
    RestaurantWorld w;
    WorldGame& g = *w.game;
    ASSERT_TRUE(w.RunUntil([&] { return g.m_open != 0; }));
    CWaiter& waiter = *w.Waiter();
    // Sent cleaning just before the last order.
    waiter.AddTask(WaiterTask::kCleanToilet, CString());
    ASSERT_TRUE(w.RunUntil([&] { return waiter.m_inToilet != 0; }));
    // With so long a countdown the cleaning cannot finish by itself. The waiter leaving the toilet
    // and the dirt dropping to 0 must then come from the closing.
    waiter.m_toiletCountdown = 100000;
    g.m_toiletCleaning = 1;
    g.Figure(FIG_TOILET_DIRT) = 60;
    const double stress = waiter.m_stress;
    // Drops the seconds from the HHMMSS time and adds one minute: 110527 becomes 110500, then
    // 110600.
    g.m_lastOrderTime = g.TimeOfDay() / 100 * 100 + 100;
    ASSERT_TRUE(w.RunUntil([&] { return g.m_open == 0; }));
    EXPECT_FALSE(waiter.IsVisible());
    EXPECT_EQ(waiter.m_inToilet, 0);
    EXPECT_EQ(g.m_toiletCleaning, 0);
    EXPECT_EQ(g.Figure(FIG_TOILET_DIRT), 0);
    // The closing adds 3 stress and stops at 100, so 50 becomes 53 but 98.5 becomes 100.
    EXPECT_NEAR(waiter.m_stress, std::min(stress + 3.0, 100.0), 1e-9);
    EXPECT_EQ(waiter.m_col, waiter.m_standbyCol);
    EXPECT_EQ(waiter.m_row, waiter.m_standbyRow);
}
