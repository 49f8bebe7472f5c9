// The business settings as the game carries them out: uniforms by sex, the
// loan on offer and the loan taken, renewing the fixtures and the air
// conditioning, and moving the restaurant to a new floor.
#include "tests/sim/LayoutItemFiles.h"
#include "tests/sim/RestaurantWorld.h"

#include "fw/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the business actions of the game and checks the figures, staff and floor they leave behind.
// A test sets members and figures directly, calls one action and compares; where it works from a
// table, each case or sequence gets a game of its own, so nothing carries over. The tests that
// need staff, fixtures or a floor use a RestaurantWorld, the loan tests a bare CGame. Shown counts
// the messages that have the text of a string id and the exclamation icon, and is read beside the
// total count, so that any other message is noticed as well.
int Shown(const RestaurantWorld& w, unsigned id) {
    const std::string text = LoadStringId(id).c_str();
    int n = 0;
    for (const MessageRequest& r : w.messages.Requests())
        n += r.text == text && (r.style & MB_ICONMASK) == MB_ICONEXCLAMATION;
    return n;
}

} // namespace

TEST(Business, UniformsDressEveryWaiterBySex) {
    RestaurantWorld w;
    WorldGame& g = *w.game;
    // This waiter keeps the sex that AddWaiter gives, which has to be 1 for the sheets below to
    // match. Only the first waiter is changed to 0.
    CWaiter* second = w.AddWaiter(4, 9);
    StaffRecord profile = w.Waiter()->GetProfile();
    profile.sex = 0;
    w.Waiter()->SetProfile(profile);
    UniformRecord forSex0;
    forSex0.pictureSheet = "guest.dar";
    forSex0.grade = 3;
    UniformRecord forSex1;
    forSex1.pictureSheet = "cook.dar";
    forSex1.trend = 4;

    // The first argument is the uniform for sex 0 and the second the one for sex 1, the same order
    // as in m_uniforms.
    g.SetUniforms(forSex0, forSex1);

    EXPECT_EQ(g.m_uniforms[0], forSex0);
    EXPECT_EQ(g.m_uniforms[1], forSex1);
    int guestSheet = 0;
    int cookSheet = 0;
    // Both lookups must succeed before the sheets are compared; otherwise the zeros set above
    // could pass for a match.
    ASSERT_GT(g.PersonGetPattern("guest.dar", &guestSheet), 0);
    ASSERT_GT(g.PersonGetPattern("cook.dar", &cookSheet), 0);
    EXPECT_EQ(w.Waiter()->m_sheetBase, guestSheet);
    EXPECT_EQ(second->m_sheetBase, cookSheet);
}

TEST(Business, LoanLimit) {
    struct Case {
        const char* what;
        int sanctuary;
        int funds;
        int emergencyTaken;
        int previousSales;
        int totalCosts;
        int level;
        int limit;
        int flag; // what the out flag, passed in as 5, comes back as
    };
    // The rules apply from the top: sanctuary, then funds of 0 or less, then last period's result.
    // A loss over 1000000 gives nothing, and one of exactly 1000000 still gives 2000000, as does
    // breaking even. A profit gives 2000000 per level, so 6000000 at level 3. Without sales the
    // costs do not count as a loss, and level 2 gives 4000000.
    const Case cases[] = {
        {"sanctuary, whatever the funds", 1, -5, 1, 0, 0, 0, 10000000, 5},
        {"no money, first emergency loan", 0, 0, 0, 0, 0, 3, 1000000, 1},
        {"in debt, first emergency loan", 0, -100, 0, 500000, 0, 3, 1000000, 1},
        {"no money after an emergency loan", 0, 0, 1, 0, 0, 3, 0, 5},
        {"heavy losses", 0, 10, 0, 500000, 1600000, 3, 0, 5},
        {"losses", 0, 10, 0, 500000, 900000, 3, 2000000, 5},
        {"losses right at the edge", 0, 10, 0, 500000, 1500000, 3, 2000000, 5},
        {"breaking even", 0, 10, 0, 500000, 500000, 3, 2000000, 5},
        {"a profit", 0, 10, 0, 500000, 100000, 3, 6000000, 5},
        {"no sales last period", 0, 10, 0, 0, 9000000, 2, 4000000, 5},
        {"a profit at level 0", 0, 10, 0, 500000, 100000, 0, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGame g{GameContext{}};
        g.Figure(FIG_SANCTUARY) = c.sanctuary;
        g.Figure(FIG_FUNDS) = c.funds;
        g.Figure(FIG_LEVEL) = c.level;
        g.m_emergencyLoan = c.emergencyTaken;
        g.m_prevPeriodSales = c.previousSales;
        g.m_totalCostsFigure = c.totalCosts;
        // Neither 0 nor 1, so an untouched flag can be told from a written one. In the table only
        // the first emergency loan writes it.
        int flag = 5;
        EXPECT_EQ(g.GetLoanLimit(flag), c.limit);
        EXPECT_EQ(flag, c.flag);
    }
}

TEST(Business, LoansAddUpAndTheEmergencyMarkStays) {
    // The last four fields are the state after the step, totals over all loans so far and not the
    // share of this one.
    struct Step {
        int amount;
        int emergency;
        int balance;
        int principal;
        int interest;
        int emergencyTaken;
    };
    // The principal is a 36th of each loan, rounded down and then added: 27777 + 55555 = 83332,
    // where 3000000 / 36 would give 83333. The interest is a 240th of the whole balance: 3000000 /
    // 240 = 12500, where separate loans would give 4166 + 8333 = 12499. The second sequence shows
    // that the mark is set even by an amount of 0.
    const std::vector<std::vector<Step>> sequences = {
        {{1000000, 1, 1000000, 27777, 4166, 1}, {2000000, 0, 3000000, 83332, 12500, 1}},
        {{360, 0, 360, 10, 1, 0}, {0, 1, 360, 10, 1, 1}},
    };
    for (const std::vector<Step>& steps : sequences) {
        // One game lasts for the whole sequence, since each step builds on the loans before it.
        CGame g{GameContext{}};
        g.Figure(FIG_FUNDS) = 5000;
        int funds = g.Figure(FIG_FUNDS);
        for (const Step& s : steps) {
            SCOPED_TRACE(s.amount);
            g.TakeLoan(s.amount, s.emergency);
            funds += s.amount;
            EXPECT_EQ(g.Figure(FIG_FUNDS), funds);
            EXPECT_EQ(g.m_loanBalance, s.balance);
            EXPECT_EQ(g.m_loanPrincipal, s.principal);
            EXPECT_EQ(g.m_loanInterest, s.interest);
            EXPECT_EQ(g.m_emergencyLoan, s.emergencyTaken);
        }
    }
}

TEST(Business, RenovationRenewsTheFlaggedFixturesAtAQuarterOfTheirPrice) {
    struct Fixture {
        int price;
        int days;
        int daysAfter;
    };
    struct Case {
        const char* what;
        int flags[4];
        bool withToilet;
        int cost;
        int renovated;
        int acStatus;
    };
    // Toilet, kitchen, register.
    const Fixture fixtures[3] = {{100000, 7, 3}, {200000, 301, 150}, {100003, 1, 0}};
    // The fourth flag is the air conditioning, at a fixed 100000. It sets the status to 0 but does
    // not count as a renovation, so m_renovated stays 0 when it is renewed alone. A flag for a
    // missing toilet costs nothing.
    const Case cases[] = {
        {"the kitchen", {0, 1, 0, 0}, true, 50000, 1, 2},
        {"the air conditioning alone", {0, 0, 0, 1}, true, 100000, 0, 0},
        {"everything", {1, 1, 1, 1}, true, 25000 + 50000 + 25000 + 100000, 1, 0},
        {"nothing", {0, 0, 0, 0}, true, 0, 0, 2},
        {"a toilet the floor does not have", {1, 0, 0, 0}, false, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestaurantWorld w;
        WorldGame& g = *w.game;
        if (!c.withToilet)
            g.RemoveToilet();
        // Taken after the toilet may have been removed, so a missing one is null and skipped
        // below. The order must match the fixtures and the first three flags.
        CFloorItem* items[3] = {g.m_toilet.get(), g.m_kitchen.get(), g.m_register.get()};
        for (int i = 0; i < 3; ++i) {
            if (!items[i])
                continue;
            items[i]->m_record.price = fixtures[i].price;
            items[i]->m_daysInUse = fixtures[i].days;
            // Cleared here so that a 1 afterwards can only come from the renovation.
            items[i]->m_inOrder = 0;
        }
        g.m_acStatus = 2;
        // Starting above 0 shows that the cost is added to the figure and does not replace it.
        g.m_otherCostsFigure = 1000;
        const int funds = g.Figure(FIG_FUNDS);

        g.Renovate(c.flags);

        EXPECT_EQ(g.Figure(FIG_FUNDS), funds - c.cost);
        EXPECT_EQ(g.m_otherCostsFigure, 1000 + c.cost);
        EXPECT_EQ(g.m_renovated, c.renovated);
        EXPECT_EQ(g.m_acStatus, c.acStatus);
        for (int i = 0; i < 3; ++i) {
            if (!items[i])
                continue;
            const bool renewed = c.flags[i] != 0;
            EXPECT_EQ(items[i]->m_daysInUse, renewed ? fixtures[i].daysAfter : fixtures[i].days) << i;
            EXPECT_EQ(items[i]->m_inOrder, renewed ? 1 : 0) << i;
        }
    }
}

TEST(Business, RelocationLeavesAnEmptyFloorAndTheStaffUnassigned) {
    RestaurantWorld w;
    WorldGame& g = *w.game;
    CLayoutItemFiles files;
    ItemRecord plant;
    plant.kind = "interior";
    plant.name = "interior000010";
    plant.file = files.Path("plant.itm");
    plant.cells = {4, 3, 5, 4};
    g.AddLayoutItem(plant);
    CCook& cook = *w.Cook();
    // The order, pose and timer are set to something other than their cleared values, so that the
    // checks below can see them being reset.
    cook.ReceiveOrder(g.m_menu[0], "table000004");
    cook.m_pose = 3;
    cook.m_poseTimer = 12345;
    CWaiter& waiter = *w.Waiter();
    waiter.AddTask(WaiterTask::kTakeOrder, "table000004");
    g.Sound().m_bgmFile = "music.mid";
    const int funds = g.Figure(FIG_FUNDS);
    // Drops whatever the setup has sent, so the count at the end covers the move alone.
    w.messages.Clear();

    g.Relocate();

    EXPECT_TRUE(g.m_tables.empty());
    EXPECT_TRUE(g.m_interiorItems.empty());
    EXPECT_EQ(g.m_toilet, nullptr);
    EXPECT_EQ(g.m_kitchen, nullptr);
    EXPECT_EQ(g.m_register, nullptr);
    int members = 0;
    // Entries are counted by their pointers and not by GetCount, so that an emptied entry is not
    // taken for a member.
    for (int i = 0; i < g.m_scene.GetCount(); ++i)
        members += g.m_scene.GetItem(i) != nullptr;
    EXPECT_EQ(members, 1); // the waiter
    EXPECT_TRUE(waiter.m_tables.empty());
    EXPECT_EQ(waiter.m_entranceDuty, 0);
    EXPECT_EQ(waiter.m_registerDuty, 0);
    EXPECT_TRUE(waiter.m_tasks.empty());
    EXPECT_TRUE(cook.m_orders.empty());
    EXPECT_EQ(cook.m_pose, 0);
    EXPECT_EQ(cook.m_poseTimer, 0u);
    EXPECT_TRUE(g.Sound().m_bgmFile.IsEmpty());
    // The move itself takes no money.
    EXPECT_EQ(g.Figure(FIG_FUNDS), funds);
    // The waiter's cell is free on the new floor: it stays, and nobody is told.
    EXPECT_EQ(waiter.m_col, 3);
    EXPECT_EQ(waiter.m_row, 5);
    EXPECT_EQ(w.messages.Count(), 0u);
}

TEST(Business, RelocationPutsWaitersWithoutRoomOnTheNextFreeCellOfTheScan) {
    using Cell = std::pair<int, int>;
    struct Case {
        const char* what;
        std::vector<Cell> freeCells; // of the new floor; every other cell is blocked
        std::vector<Cell> standing;  // the waiters, in order
        std::vector<Cell> after;
        bool told;
    };
    // In the second case the scan hits (0, 3), goes on in column 1 from row 3 and hits (1, 3). In
    // the third, (1, 1) lies above that row, so column 1 runs out, (2, 5) is never reached and the
    // second waiter stays at (6, 1). The player is told whenever somebody lacked room, even if
    // nobody could be moved.
    const Case cases[] = {
        {"everybody has room", {{2, 2}, {3, 4}}, {{2, 2}, {3, 4}}, {{2, 2}, {3, 4}}, false},
        {"two waiters to the first free cells",
         {{0, 3}, {1, 3}, {2, 4}},
         {{5, 1}, {6, 1}},
         {{0, 3}, {1, 3}},
         true},
        // The next column is searched from the row of the last hit on, and
        // once a column runs out the search is over.
        {"the scan row is not set back", {{0, 3}, {1, 1}, {2, 5}}, {{5, 1}, {6, 1}}, {{0, 3}, {6, 1}}, true},
        // The site's cells know nothing of the people on them.
        {"onto the cell of a waiter who stayed", {{0, 3}, {2, 2}}, {{0, 3}, {5, 1}}, {{0, 3}, {0, 3}}, true},
        {"no free cell at all", {}, {{5, 1}}, {{5, 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestaurantWorld::Options options;
        // Without the world's own waiter, the ones added below are the only ones and stand in the
        // order of the case.
        options.waiter = false;
        RestaurantWorld w(options);
        WorldGame& g = *w.game;
        std::vector<CWaiter*> waiters;
        for (const Cell& cell : c.standing)
            waiters.push_back(w.AddWaiter(cell.first, cell.second));
        // The view has loaded the new site.
        CWalkGrid& grid = w.floor->m_walkGrid;
        // The grid is allocated first and then blocked cell by cell, so just the cells listed in
        // the case stay free.
        grid.Allocate(RestaurantWorld::kCols, RestaurantWorld::kRows);
        for (int col = 0; col < RestaurantWorld::kCols; ++col)
            for (int row = 0; row < RestaurantWorld::kRows; ++row)
                if (std::find(c.freeCells.begin(), c.freeCells.end(), Cell{col, row}) == c.freeCells.end())
                    grid.Block(col, row);
        w.messages.Clear();

        g.Relocate();

        for (std::size_t i = 0; i < waiters.size(); ++i) {
            SCOPED_TRACE(i);
            const CWaiter& waiter = *waiters[i];
            const auto [col, row] = c.after[i];
            EXPECT_EQ(waiter.m_col, col);
            EXPECT_EQ(waiter.m_row, row);
            // The standby cell moves along; otherwise the waiter would still have a waiting place
            // from the old floor.
            EXPECT_EQ(waiter.m_standbyCol, col);
            EXPECT_EQ(waiter.m_standbyRow, row);
            // The profile is checked only for waiters who moved. Its cell is a rectangle whose far
            // edges are exclusive: (0, 3) becomes {0, 3, 1, 4}.
            if (c.after[i] != c.standing[i]) {
                EXPECT_EQ(waiter.GetProfile().cell, (CellRect{col, row, col + 1, row + 1}));
            }
        }
        // One message covers all waiters without room, so two of them still make a count of 1.
        EXPECT_EQ(Shown(w, 603), c.told ? 1 : 0);
        EXPECT_EQ(w.messages.Count(), c.told ? 1u : 0u);
    }
}
