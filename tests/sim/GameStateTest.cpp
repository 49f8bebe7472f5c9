/*
 * Pins down what a CGame holds when constructed, what ResetStats and DeleteContents clear or keep,
 * and how item names are numbered. The ring walk is checked first through a callback that collects
 * cells, then through FindFreeCellNear on a game whose floor is a plain set of free cells. The
 * arithmetic helpers are tried at the edges of 32 bits. The last case moves the harness clock by
 * hand and calls Update, so the expiry of overlays does not depend on real time.
 */
#include "tests/sim/GameHarness.h"

#include "sim/SimMath.h"

#include <climits>
#include <cmath>
#include <set>

TEST(GameState, ConstructedGameIsEmptyAndNotStarted) {
    CGame g{GameContext{}};
    EXPECT_EQ(g.m_running, 0);
    EXPECT_EQ(g.m_paused, 0);
    EXPECT_EQ(g.m_gameTime.GetTime(), 0);
    EXPECT_EQ(g.m_clickMode, -1);
    // Business hours are HHMMSS numbers: 110000 is 11:00:00 and 210000 is 21:00:00.
    EXPECT_EQ(g.m_openingTime, 110000);
    EXPECT_EQ(g.m_lastOrderTime, 210000);
    for (std::int32_t v : g.m_figures)
        EXPECT_EQ(v, 0);
    for (std::int32_t v : g.m_periodCounters)
        EXPECT_EQ(v, 0);
    EXPECT_EQ(g.m_historyThisYear.lastMonth, 0);
    EXPECT_TRUE(g.m_menu.empty());
    EXPECT_EQ(g.m_itemSerial, 1);
    EXPECT_TRUE(g.m_chosenTable.IsEmpty());
    EXPECT_EQ(g.m_passerbyTimer, 0);
}

// Each field is first moved away from its reset value. Without that, a field which ResetStats
// forgets would still pass the check below.
TEST(GameState, ResetClearsTheFiguresButKeepsFloorMenuAndHours) {
    GameHarness h;
    h.Frame();
    CGame& g = *h.game;
    for (std::size_t i = 0; i < g.m_figures.size(); ++i)
        g.m_figures[i] = static_cast<std::int32_t>(i) + 7;
    for (std::size_t i = 0; i < g.m_periodCounters.size(); ++i)
        g.m_periodCounters[i] = static_cast<std::int32_t>(i) + 3;
    g.m_openingTime = 90000;
    g.m_lastOrderTime = 200000;
    g.m_holidayWeekday = 4;
    g.m_menu.resize(2);
    g.m_storeRoom.resize(3);
    g.m_rota.resize(2);
    g.m_nextRotaTime = 1200;
    g.m_ac = 0;
    g.m_acOffset = 4;
    g.m_roomTemp = 30;
    g.m_closedDays = 3;
    g.m_open = 1;
    g.m_loanBalance = 5;
    g.m_purchaseFactor = 1.5;
    g.Sound().m_bgmFile = CString("x.mid");
    // The message is set and read through free functions and is not a member of g, so clearing the
    // members of the game would not remove it.
    SetStatusMessage(CString("left over"), 5000);
    g.m_itemSerial = 42;
    g.m_chosenTable = CString("table000007");
    g.m_passerbyTimer = 12345;
    g.m_guestsToday[3][4] = 1;
    g.m_guestsLastPeriod[3][4] = 1;
    g.m_guestsAllTime[3] = 1;
    g.m_dishAllTime.Increment(CString("A"));
    g.m_historyLastYear.lastMonth = 12;
    g.m_lastTemperatureWarning = 99;
    g.m_steal = 2;

    g.ResetStats();
    EXPECT_EQ(g.Figure(FIG_FUNDS), 1000000);
    EXPECT_EQ(g.Figure(FIG_ATTRACTION), 100);
    for (std::size_t i = 0; i < g.m_figures.size(); ++i) {
        if (i != FIG_FUNDS && i != FIG_ATTRACTION) {
            // The message counts figures from 1, so index 0 is reported as figure 1.
            EXPECT_EQ(g.m_figures[i], 0) << "figure " << i + 1;
        }
    }
    for (std::int32_t v : g.m_periodCounters)
        EXPECT_EQ(v, 0);
    // Not everything resets to zero: the switch goes back to 1 and the next rota time to -1, so a
    // blanket clearing of the fields would break both.
    EXPECT_EQ(g.m_ac, 1);
    EXPECT_EQ(g.m_acOffset, 0);
    EXPECT_EQ(g.m_roomTemp, 0);
    EXPECT_EQ(g.m_nextRotaTime, -1);
    EXPECT_TRUE(g.m_storeRoom.empty());
    EXPECT_TRUE(g.m_rota.empty());
    EXPECT_EQ(g.m_closedDays, 0);
    EXPECT_EQ(g.m_open, 0);
    EXPECT_EQ(g.m_loanBalance, 0);
    EXPECT_EQ(g.m_purchaseFactor, 0.0);
    EXPECT_TRUE(g.Sound().m_bgmFile.IsEmpty());
    // What lives for the whole program starts again with the game.
    int shownMs = -1;
    // The remaining time comes back through the argument. It starts at -1, so the 0 below proves
    // that the call wrote it.
    EXPECT_EQ(GetStatusMessage(shownMs), CString());
    EXPECT_EQ(shownMs, 0);
    EXPECT_EQ(g.m_itemSerial, 1);
    EXPECT_TRUE(g.m_chosenTable.IsEmpty());
    EXPECT_EQ(g.m_passerbyTimer, 0);
    EXPECT_EQ(g.m_guestsToday[3][4], 0);
    EXPECT_EQ(g.m_guestsLastPeriod[3][4], 0);
    EXPECT_EQ(g.m_guestsAllTime[3], 0);
    NameCount e;
    // GetAt reports false when there is no entry at that position, so a failure at 0 means that
    // the whole count list is empty.
    EXPECT_FALSE(g.m_dishAllTime.GetAt(0, e));
    EXPECT_EQ(g.m_historyLastYear.lastMonth, 0);
    EXPECT_EQ(g.m_lastTemperatureWarning, 0);
    EXPECT_EQ(g.m_steal, 0);
    // What the player built stays.
    EXPECT_EQ(g.m_menu.size(), 2u);
    EXPECT_EQ(g.m_openingTime, 90000);
    EXPECT_EQ(g.m_lastOrderTime, 200000);
    EXPECT_EQ(g.m_holidayWeekday, 4);
    // The calendar is the new game's business, not the reset's.
    EXPECT_EQ(g.m_years, 1);
}

TEST(GameState, ItemNamesCarryTheKindAndTheNextSerial) {
    struct Case {
        std::int32_t serial;
        const char* kind;
        const char* name;
        std::int32_t next;
    };
    const Case cases[] = {
        {1, "table", "table000001", 2},
        {42, "chair", "chair000042", 43},
        {999999, "plant", "plant999999", 1000000},
        // Six digits is the least; past a million the name grows.
        {1000000, "toilet", "toilet1000000", 1000001},
        // A damaged saved game can bring any serial; it wraps, never overflows.
        {INT_MAX, "table", "table2147483647", INT_MIN},
    };
    for (const Case& c : cases) {
        CGame g{GameContext{}};
        // The name uses the serial as it is before the step: with 42 the chair becomes chair000042
        // and 43 is left for the next item.
        g.m_itemSerial = c.serial;
        EXPECT_EQ(g.MakeItemName(CString(c.kind)), CString(c.name)) << c.serial;
        EXPECT_EQ(g.m_itemSerial, c.next) << c.serial;
    }

    // Every new game numbers its items from the start again.
    GameHarness h;
    CGame& g = *h.game;
    EXPECT_EQ(g.MakeItemName(CString("table")), CString("table000001"));
    // All kinds draw on one counter, so the first chair after table000001 is number 2 and not 1.
    EXPECT_EQ(g.MakeItemName(CString("chair")), CString("chair000002"));
    g.ResetStats();
    EXPECT_EQ(g.MakeItemName(CString("chair")), CString("chair000001"));
}

TEST(GameState, EmptyingTheGameDropsTheChosenTableAndThePendingMessage) {
    GameHarness h;
    CGame& g = *h.game;
    g.m_chosenTable = g.MakeItemName(CString("table"));
    SetStatusMessage(CString("left over"), 2000);
    g.DeleteContents();
    EXPECT_TRUE(g.m_chosenTable.IsEmpty());
    int shownMs = -1;
    EXPECT_EQ(GetStatusMessage(shownMs), CString());
    EXPECT_EQ(shownMs, 0);
}

namespace {

// Records the order in which WalkRings visits the cells. The callback returns false for every
// cell, so the walk goes on to its end.
std::vector<std::pair<int, int>> Ring(int columns, int rows) {
    std::vector<std::pair<int, int>> cells;
    CGame::WalkRings(columns, rows, [&](int x, int y) {
        cells.emplace_back(x, y);
        return false;
    });
    return cells;
}

using Cells = std::vector<std::pair<int, int>>;
using CellSet = std::set<std::pair<int, int>>;

} // namespace

TEST(GameState, RingsRunClockwiseFromTheOutsideIn) {
    // The border of a 4 by 3 floor takes ten cells: along the top, down the right side, back along
    // the bottom and up the left. The inner ring is the single row (1, 1), (2, 1).
    EXPECT_EQ(
        Ring(4, 3),
        (Cells{
            {0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(Ring(1, 4), (Cells{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(Ring(4, 1), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(Ring(1, 1), (Cells{{0, 0}}));
    // A zero or negative size must give no cells at all, not even the corner.
    EXPECT_TRUE(Ring(0, 5).empty());
    EXPECT_TRUE(Ring(-2, -2).empty());
    const Cells five = Ring(5, 5);
    ASSERT_EQ(five.size(), 25u);
    // A set drops duplicates, so 25 entries here mean that each of the 25 cells was visited
    // exactly once.
    EXPECT_EQ(CellSet(five.begin(), five.end()).size(), 25u);
    using Cell = std::pair<int, int>;
    EXPECT_EQ(five[16], Cell(1, 1)); // the second ring starts after 16 border cells
    // The second ring has 8 cells, indexes 16 to 23, which leaves the centre for index 24.
    EXPECT_EQ(five[24], Cell(2, 2));
    // Each cell once also on narrow inner rings.
    for (const auto& [c, r] : {std::pair{6, 3}, std::pair{3, 6}, std::pair{7, 2}, std::pair{2, 7}}) {
        const Cells all = Ring(c, r);
        // In a 6 by 3 floor the inner ring is one row of 4 cells. Walking back along that row
        // would count cells twice and give more than 18.
        EXPECT_EQ(all.size(), static_cast<std::size_t>(c * r));
        EXPECT_EQ(CellSet(all.begin(), all.end()).size(), all.size());
    }
}

namespace {

// Replaces the floor's size and its free cells with fixed values, so that the search can run on a
// bare context without furniture or a loaded floor.
class GridGame : public CGame {
public:
    GridGame(int columns, int rows, std::set<std::pair<int, int>> free)
        : CGame(GameContext{}), m_columns(columns), m_rows(rows), m_free(std::move(free)) {}
    int FloorColumns() const override { return m_columns; }
    int FloorRows() const override { return m_rows; }
    // A cell outside the floor is not in the set either, so it counts as taken without a separate
    // bounds check.
    int IsCellFree(int column, int row) const override { return m_free.count({column, row}) ? 1 : 0; }

private:
    int m_columns, m_rows;
    std::set<std::pair<int, int>> m_free;
};

} // namespace

TEST(GameState, FreeCellNearTakesTheFirstFreeCellOfTheRings) {
    GridGame g(5, 5, {{2, 2}, {1, 3}, {3, 1}});
    int c = 0, r = 0;
    // The 16 border cells are taken, then the inner ring runs (1, 1), (2, 1), (3, 1) and stops at
    // the third. The ring order decides, not the distance: (2, 2) is closer to the corner but
    // comes last.
    g.FindFreeCellNear(c, r);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(r, 1);

    GridGame full(5, 5, {});
    c = 7;
    r = 9;
    // With no free cell the arguments keep the caller's values, here 7 and 9, even though these
    // lie outside the 5 by 5 floor.
    full.FindFreeCellNear(c, r);
    EXPECT_EQ(c, 7);
    EXPECT_EQ(r, 9);
}

TEST(GameState, TableIndexOnlyForTables) {
    CGame g{GameContext{}};
    ItemRecord rec;
    rec.kind = CString("interior");
    EXPECT_EQ(g.FindTableIndex(rec), -1);
    rec.kind = CString("table");
    // The kind is right this time, but the game has no tables, so the search ends with the same
    // -1.
    EXPECT_EQ(g.FindTableIndex(rec), -1);
}

// Converting a double that does not fit to an integer is undefined in C++, so TruncToInt has to
// catch large values, infinity and NaN before the cast.
TEST(SimMath, TruncationSaturatesAndIgnoresNan) {
    struct Case {
        double v;
        std::int32_t expect;
    };
    const Case cases[] = {{2.7, 2},
                          {-2.7, -2},
                          {0.0, 0},
                          {-0.9, 0},
                          {1e20, INT32_MAX},
                          {-1e20, INT32_MIN},
                          {2147483647.9, INT32_MAX},
                          {-2147483648.5, INT32_MIN},
                          {std::nan(""), 0},
                          {INFINITY, INT32_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(TruncToInt(c.v), c.expect) << c.v;
}

// Signed overflow is undefined in C++, so these helpers must give the two's complement result
// themselves.
TEST(SimMath, MoneyWrapsInsteadOfOverflowing) {
    EXPECT_EQ(WrapAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(WrapSub(INT32_MIN, 1), INT32_MAX);
    EXPECT_EQ(WrapNeg(INT32_MIN), INT32_MIN);
    EXPECT_EQ(WrapAdd(-5, 3), -2);
    EXPECT_EQ(DivOrZero(7, 0), 0);
    // Division rounds toward zero: -3.5 becomes -3, not -4.
    EXPECT_EQ(DivOrZero(-7, 2), -3);
    // The true quotient 2147483648 does not fit in 32 bits, so this pair needs its own case just
    // as a zero divisor does.
    EXPECT_EQ(DivOrZero(INT32_MIN, -1), INT32_MIN);
}

TEST(GameState, PicturesLeaveAfterTheirTimeEvenWhilePaused) {
    GameHarness h;
    CGame& g = *h.game;
    g.m_paused = 1;
    // The three times lie just before, exactly at and well after the current one. An overlay whose
    // expiry equals the clock is still kept for this frame; it goes once the clock has passed it.
    for (std::int64_t expiry : {h.ms - 1, h.ms, h.ms + 5000}) {
        auto overlay = std::make_unique<OverlayText>();
        overlay->expiry = expiry;
        g.AddOverlay(std::move(overlay));
    }
    g.Update(nullptr);
    ASSERT_EQ(g.m_overlays.size(), 2u);
    EXPECT_EQ(g.m_overlays[0]->expiry, h.ms);
    EXPECT_EQ(g.m_overlays[1]->expiry, h.ms + 5000);
    // Between frames the scene holds none of them.
    EXPECT_EQ(g.m_scene.IndexOf(&g.m_overlays[0]->sprite), -1);
    EXPECT_EQ(g.m_overlays[0]->sprite.m_depthKey, CGame::kOverlayDepth);
    // One millisecond more than the longest expiry, since being equal to it would keep that
    // overlay.
    h.ms += 5001;
    g.Update(nullptr);
    EXPECT_TRUE(g.m_overlays.empty());
}
