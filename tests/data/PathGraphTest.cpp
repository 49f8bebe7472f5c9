/*
 * Runs the walking search and the grid that feeds it over small floors drawn as text, long
 * corridors and random floors. A picture goes through Parse into a cell array, Load marks those
 * cells in a grid and rebuilds its graph, and Find asks for a path while checking what was written
 * to the buffer. Marking a cell does not change the graph, so paths change only after Rebuild. The
 * last test compares results, counts and codes with the matrix reference, which settles ties
 * between equally short routes as well.
 */
#include "data/WalkGrid.h"
#include "tests/data/MatrixPathReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// The matrix reference writes plain 37, 38, 39 and 40 for left, up, right and down, so these
// constants must keep those values for the random comparison to match.
constexpr int L = CPathGraph::kStepLeft;
constexpr int U = CPathGraph::kStepUp;
constexpr int R = CPathGraph::kStepRight;
constexpr int D = CPathGraph::kStepDown;

// A floor drawn as text, one string per row: '.' free, '#' taken, 'X'
// blocked, 'S' the start, 'T' the target, 'B' both start and target.
struct Floor {
    int cols = 0;
    int rows = 0;
    std::vector<int> cells; // column by column, as the grid keeps them
    // -1 means the picture has no such letter; as a cell it lies outside the floor.
    int startCol = -1, startRow = -1, targetCol = -1, targetRow = -1;
};

// Takes the width from the first row, so the other rows must be at least as long. In a picture 3
// rows high, column 1 row 2 lands at 1 * 3 + 2 = 5.
Floor Parse(const std::vector<std::string>& picture) {
    Floor f;
    f.rows = static_cast<int>(picture.size());
    f.cols = f.rows ? static_cast<int>(picture[0].size()) : 0;
    f.cells.assign(static_cast<std::size_t>(f.cols * f.rows), CWalkGrid::kFree);
    for (int row = 0; row < f.rows; ++row) {
        for (int col = 0; col < f.cols; ++col) {
            const char c = picture[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            int& cell = f.cells[static_cast<std::size_t>(col * f.rows + row)];
            if (c == '#')
                cell = CWalkGrid::kTaken;
            if (c == 'X')
                cell = CWalkGrid::kBlocked;
            // S, T and B only record a position; the cell keeps the free value it was assigned
            // above.
            if (c == 'S' || c == 'B')
                f.startCol = col, f.startRow = row;
            if (c == 'T' || c == 'B')
                f.targetCol = col, f.targetRow = row;
        }
    }
    return f;
}

// The grid as the site builds it: all free, then the cells marked and the
// graph rebuilt.
void Load(CWalkGrid& grid, const Floor& f) {
    // A fatal assertion in a helper leaves only the helper, so the calling test goes on after a
    // failed Load.
    ASSERT_EQ(grid.Allocate(f.cols, f.rows), 1);
    for (int col = 0; col < f.cols; ++col) {
        for (int row = 0; row < f.rows; ++row) {
            const int v = f.cells[static_cast<std::size_t>(col * f.rows + row)];
            if (v == CWalkGrid::kTaken)
                grid.SetFree(col, row, 0);
            if (v == CWalkGrid::kBlocked)
                grid.Block(col, row);
        }
    }
    // The marks above reach the path search only through this rebuild.
    ASSERT_EQ(grid.Rebuild(), 1);
}

// The starting result is neither 0 nor 1, so it cannot pass for an answer.
struct PathResult {
    int result = -1;
    std::vector<int> codes;
};

// Runs one search into a buffer filled with -7, which is no step code, and at least 8 entries
// longer than the room offered. Any write past the reported count then shows up. With max 0 the
// buffer still has 9 entries, so the pointer is real although nothing may be written.
PathResult Find(const CPathGraph& g, int fc, int fr, int tc, int tr, int max = CPathGraph::kMaxPath) {
    std::vector<int> buffer(static_cast<std::size_t>(std::max(max, 1)) + 8, -7);
    // The search must overwrite this on failure too; a count left at -1 fails the next check.
    int count = -1;
    PathResult r;
    r.result = g.FindPath(fc, fr, tc, tr, buffer.data(), max, &count);
    EXPECT_GE(count, 0);
    EXPECT_LE(count, std::max(max, 0));
    r.codes.assign(buffer.begin(), buffer.begin() + std::max(count, 0));
    // Nothing is written past the count.
    for (std::size_t i = static_cast<std::size_t>(std::max(count, 0)); i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], -7);
    return r;
}

// One picture with the expected answer. The distance does not depend on max: a walk of 6 steps cut
// to 3 codes still has distance 6. An unreachable target has distance 100.
struct PathCase {
    const char* name;
    std::vector<std::string> picture;
    int max;
    int result;
    std::vector<int> codes; // last step first
    int distance;           // as people judge it
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PathCase. A failing case is then shown by its name.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class PathCases : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathCases, GiveExactlyThisPath) {
    const PathCase& c = GetParam();
    const Floor f = Parse(c.picture);
    CWalkGrid grid;
    Load(grid, f);
    // The grid goes in where a CPathGraph is expected, so this searches the graph that Load
    // rebuilt.
    const PathResult r = Find(grid, f.startCol, f.startRow, f.targetCol, f.targetRow, c.max);
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.codes, c.codes);
    const int distance = grid.Distance(f.startCol, f.startRow, f.targetCol, f.targetRow);
    EXPECT_EQ(distance, c.distance);
}

// In SquareDownThenRight the cells (0,0), (0,1), (1,0), (1,1) are nodes 0 to 3. Target 3 can be
// entered from 1 or 2; the lower, 1, wins, so the walk is down then right and is stored backwards
// as R, D. A change in the tie rule breaks these lists even where the paths stay equally short.
const PathCase kPathCases[] = {
    {"SelfToSelf", {"B."}, 100, 1, {}, 0},
    {"IsolatedTarget", {"S.#T"}, 100, 0, {}, 100},
    {"IsolatedStart", {"S#.T"}, 100, 0, {}, 100},
    // Shut in on every side, a cell is no node: not even its own target.
    {"IsolatedCellToItself", {"B#..", "#..."}, 100, 0, {}, 100},
    {"IsolatedByBlockedCellsAndEdge", {"XXX", "XBX", "XXX"}, 100, 0, {}, 100},
    {"WallOfTakenCells", {"S.#..", "..#..", "..#.T"}, 100, 0, {}, 100},
    {"WallOfBlockedCells", {"S.X..", "..X..", "..X.T"}, 100, 0, {}, 100},
    {"StraightRight", {"S..T"}, 100, 1, {R, R, R}, 3},
    {"StraightLeft", {"T..S"}, 100, 1, {L, L, L}, 3},
    {"StraightDown", {"S", ".", "T"}, 100, 1, {D, D}, 2},
    {"StraightUp", {"T", ".", "S"}, 100, 1, {U, U}, 2},
    // Two equal routes: the target is entered from its lower-numbered
    // neighbour, and cells are numbered down each column first.
    {"SquareDownThenRight", {"S.", ".T"}, 100, 1, {R, D}, 2},
    {"OpenFloorGoesDownTheFirstColumn", {"S..", "...", "..T"}, 100, 1, {R, R, D, D}, 4},
    {"OpenFloorBackwards", {"T..", "...", "..S"}, 100, 1, {U, U, L, L}, 4},
    {"UpperRightToLowerLeft", {"..S", "...", "T.."}, 100, 1, {D, D, L, L}, 4},
    {"LowerLeftToUpperRight", {"..T", "...", "S.."}, 100, 1, {R, R, U, U}, 4},
    {"AroundAWall", {"S#T", ".#.", "..."}, 100, 1, {U, U, R, R, D, D}, 6},
    {"SeparateRooms", {"S.#.", "##..", "X.#T"}, 100, 0, {}, 100},
    {"ThroughAGap", {"S.X..", "..X..", ".....", "..X.T"}, 100, 1, {R, D, R, R, R, D, D}, 7},
    // Of a longer walk only the steps nearest the target are written.
    {"CutToTheStepsNearestTheTarget", {"S#T", ".#.", "..."}, 3, 1, {U, U, R}, 6},
    {"NoRoomStillFindsTheWay", {"S.T"}, 0, 1, {}, 2},
};

// The case name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Floors, PathCases, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

// An L-shaped corridor: down column 0 for `down` steps, then right along the
// bottom row for `right` steps.
Floor Corridor(int down, int right) {
    // Corridor(2, 3) gives ".XXX", ".XXX", "....": a single route of 2 + 3 = 5 steps, so no tie
    // can blur the expected codes.
    std::vector<std::string> picture;
    for (int row = 0; row <= down; ++row) {
        std::string line(static_cast<std::size_t>(right + 1), 'X');
        line[0] = '.';
        if (row == down)
            line = std::string(static_cast<std::size_t>(right + 1), '.');
        picture.push_back(line);
    }
    Floor f = Parse(picture);
    // The picture carries no S or T, so the ends are set here.
    f.startCol = 0, f.startRow = 0, f.targetCol = right, f.targetRow = down;
    return f;
}

TEST(PathGraph, LongWalksKeepTheHundredStepsNearestTheTarget) {
    struct Case {
        int down, right;
        int count;    // codes written into room for 100
        int distance; // as people judge it
    };
    // Lengths just below, at and just above the room of 100, then two well beyond it.
    const Case cases[] = {
        {40, 59, 99, 99}, {40, 60, 100, 100}, {40, 61, 100, 100}, {70, 80, 100, 100}, {130, 20, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.down << " down, " << c.right << " right");
        const Floor f = Corridor(c.down, c.right);
        CWalkGrid grid;
        Load(grid, f);
        const PathResult r = Find(grid, f.startCol, f.startRow, f.targetCol, f.targetRow);
        ASSERT_EQ(r.result, 1);
        ASSERT_EQ(static_cast<int>(r.codes.size()), c.count);
        // The walker pops from the end: the array ends with the first steps
        // that still fit, and starts with the last step into the target.
        std::vector<int> expected(static_cast<std::size_t>(c.right), R);
        // Last step first means the steps right come before the steps down. For 40 down and 61
        // right the list has 101 entries, and cutting it to 100 drops one D, the very first step
        // of the walk.
        expected.insert(expected.end(), static_cast<std::size_t>(c.down), D);
        expected.resize(static_cast<std::size_t>(c.count));
        EXPECT_EQ(r.codes, expected);
        EXPECT_EQ(grid.Distance(f.startCol, f.startRow, f.targetCol, f.targetRow), c.distance);
    }
}

// The search counts distance up to 254; at 255 a target counts as unreachable, as in the
// reference, where 255 stands for infinite. The room of 400 exceeds all three lengths, so the
// count shows the search limit and not the buffer. Distance stops at kMaxPath, so it gives the
// same value for a far target as for an unreachable one.
TEST(PathGraph, TwoHundredFiftyFiveStepsAwayIsOutOfReach) {
    for (int steps : {254, 255, 300}) {
        SCOPED_TRACE(steps);
        // Splits the length over both legs: 255 becomes 127 down and 128 right.
        const Floor f = Corridor(steps / 2, steps - steps / 2);
        CWalkGrid grid;
        Load(grid, f);
        const PathResult r = Find(grid, f.startCol, f.startRow, f.targetCol, f.targetRow, 400);
        EXPECT_EQ(r.result, steps < 255 ? 1 : 0);
        EXPECT_EQ(static_cast<int>(r.codes.size()), steps < 255 ? steps : 0);
        EXPECT_EQ(grid.Distance(f.startCol, f.startRow, f.targetCol, f.targetRow), CPathGraph::kMaxPath);
    }
}

TEST(PathGraph, CellsOutsideTheFloorAreNoNodesAndTheCountIsAlwaysWritten) {
    CWalkGrid grid;
    int codes[CPathGraph::kMaxPath];
    // Set to 5 before each search so that a count left untouched is noticed.
    int count = 5;
    // No graph yet.
    EXPECT_EQ(grid.FindPath(0, 0, 1, 0, codes, CPathGraph::kMaxPath, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(grid.Distance(0, 0, 1, 0), CPathGraph::kMaxPath);

    Load(grid, Parse({"...", "...", "..."}));
    // Some of these would hit a real cell if only the computed index were checked: (0, 3) gives 0
    // * 3 + 3 = 3, which is cell (1, 0). Column and row therefore need separate bounds.
    const int outside[][2] = {{-1, 0}, {3, 0}, {0, -1}, {0, 3}, {3, 2}, {-1, -1}, {1000000, 1000000}};
    for (const auto& o : outside) {
        SCOPED_TRACE(testing::Message() << o[0] << "," << o[1]);
        count = 5;
        EXPECT_EQ(grid.FindPath(o[0], o[1], 1, 1, codes, CPathGraph::kMaxPath, &count), 0);
        EXPECT_EQ(count, 0);
        count = 5;
        EXPECT_EQ(grid.FindPath(1, 1, o[0], o[1], codes, CPathGraph::kMaxPath, &count), 0);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(grid.Distance(1, 1, o[0], o[1]), CPathGraph::kMaxPath);
        EXPECT_EQ(grid.NodeOfCell(o[0], o[1]), CPathGraph::kNoNode);
    }
    // The cell (2, 2) is the last node: one past the end of column 2 is
    // outside, not the start of another column.
    EXPECT_EQ(grid.NodeOfCell(2, 2), 8);
    // Without a row check, 1 * 3 + 3 = 6 would answer with the node of cell (2, 0).
    EXPECT_EQ(grid.NodeOfCell(1, 3), CPathGraph::kNoNode);
}

// Numbers follow position and not connection: nodes 0 to 2 and nodes 3 to 5 form two separate
// rooms here, yet the numbering runs straight on.
TEST(PathGraph, NodesAreNumberedDownEachColumnLeavingOutShutInCells) {
    // Down each column: (0,0)=0, (0,1)=1, (1,0)=2, ...; (2,1) is free but shut in.
    CWalkGrid grid;
    Load(grid, Parse({"..#", ".#.", "#.#", "X.."}));
    EXPECT_EQ(grid.NodeOfCell(0, 0), 0);
    EXPECT_EQ(grid.NodeOfCell(0, 1), 1);
    EXPECT_EQ(grid.NodeOfCell(0, 2), CPathGraph::kNoNode); // taken
    EXPECT_EQ(grid.NodeOfCell(1, 0), 2);
    EXPECT_EQ(grid.NodeOfCell(1, 1), CPathGraph::kNoNode); // taken
    EXPECT_EQ(grid.NodeOfCell(1, 2), 3);
    EXPECT_EQ(grid.NodeOfCell(1, 3), 4);
    EXPECT_EQ(grid.NodeOfCell(2, 1), CPathGraph::kNoNode); // free but shut in
    EXPECT_EQ(grid.NodeOfCell(2, 3), 5);
    EXPECT_EQ(grid.GetNodeCount(), 6);
}

// A cell can be free, taken or blocked. Taken is passing: ClearTaken undoes it, and the cell still
// counts as walkable. Blocked survives both SetFree and ClearTaken.
TEST(WalkGrid, BlockedCellsStayBlocked) {
    CWalkGrid grid;
    ASSERT_EQ(grid.Allocate(3, 2), 1);
    EXPECT_EQ(grid.GetColumnCount(), 3);
    EXPECT_EQ(grid.GetRowCount(), 2);
    grid.Block(1, 0);
    grid.SetFree(1, 0, 1);
    EXPECT_EQ(grid.IsFree(1, 0), 0);
    EXPECT_EQ(grid.IsWalkable(1, 0), 0);
    // Taking a blocked cell must not turn it into a taken one, or ClearTaken would open it.
    grid.SetFree(1, 0, 0);
    grid.ClearTaken();
    EXPECT_EQ(grid.IsWalkable(1, 0), 0);

    grid.SetFree(2, 1, 0);
    EXPECT_EQ(grid.IsFree(2, 1), 0);
    EXPECT_EQ(grid.IsWalkable(2, 1), 1);
    grid.ClearTaken();
    EXPECT_EQ(grid.IsFree(2, 1), 1);
    EXPECT_EQ(grid.IsWalkable(1, 0), 0);

    // Outside the floor nothing changes and every question answers 0.
    for (const auto& o : {std::pair{-1, 0}, std::pair{3, 0}, std::pair{0, 2}, std::pair{0, -1}}) {
        grid.Block(o.first, o.second);
        grid.SetFree(o.first, o.second, 1);
        EXPECT_EQ(grid.IsFree(o.first, o.second), 0);
        EXPECT_EQ(grid.IsWalkable(o.first, o.second), 0);
    }
    // Column 1 has one free cell because (1, 0) is still blocked; the other columns have both, so
    // the calls outside the floor changed nothing.
    for (int col = 0; col < 3; ++col)
        EXPECT_EQ(grid.IsFree(col, 0) + grid.IsFree(col, 1), col == 1 ? 1 : 2);
}

// SetFree and ClearTaken act on the cells at once, while paths use the graph of the last Rebuild.
// Each change is therefore checked before and after rebuilding.
TEST(WalkGrid, PathsFollowTheOldFloorUntilRebuilt) {
    CWalkGrid grid;
    Load(grid, Parse({"S.T", "XXX"}));
    grid.SetFree(1, 0, 0);
    EXPECT_EQ(grid.IsFree(1, 0), 0);
    EXPECT_EQ(Find(grid, 0, 0, 2, 0).codes, (std::vector<int>{R, R}));
    ASSERT_EQ(grid.Rebuild(), 1);
    // With the middle cell taken, both ends are shut in and have no node.
    EXPECT_EQ(Find(grid, 0, 0, 2, 0).result, 0);
    grid.ClearTaken();
    EXPECT_EQ(Find(grid, 0, 0, 2, 0).result, 0);
    ASSERT_EQ(grid.Rebuild(), 1);
    EXPECT_EQ(Find(grid, 0, 0, 2, 0).codes, (std::vector<int>{R, R}));
}

TEST(WalkGrid, SizesAndLifetime) {
    CWalkGrid grid;
    EXPECT_EQ(grid.IsBuilt(), 0);
    EXPECT_EQ(grid.Rebuild(), 0); // no cells yet

    // An empty floor is a valid, empty graph.
    EXPECT_EQ(grid.Allocate(0, 0), 1);
    EXPECT_EQ(grid.IsBuilt(), 1);
    EXPECT_EQ(grid.GetNodeCount(), 0);
    EXPECT_EQ(grid.IsFree(0, 0), 0);
    EXPECT_EQ(grid.Rebuild(), 1);
    EXPECT_EQ(grid.Allocate(5, 0), 1);
    EXPECT_EQ(grid.IsFree(0, 0), 0);

    // -2 times -3 is a positive 6, so a check on the product alone would let this through. The
    // refusal also drops the floor allocated before.
    EXPECT_EQ(grid.Allocate(-2, -3), 0);
    EXPECT_EQ(grid.IsBuilt(), 0);
    EXPECT_EQ(grid.IsFree(0, 0), 0);
    EXPECT_EQ(grid.Allocate(-1, 4), 0);

    // A second floor replaces the first completely.
    ASSERT_EQ(grid.Allocate(2, 2), 1);
    grid.Block(0, 0);
    ASSERT_EQ(grid.Allocate(4, 1), 1);
    EXPECT_EQ(grid.IsFree(0, 0), 1);
    EXPECT_EQ(grid.IsFree(3, 0), 1);
    EXPECT_EQ(grid.IsFree(0, 1), 0);
    EXPECT_EQ(grid.GetNodeCount(), 4);

    grid.Free();
    EXPECT_EQ(grid.IsBuilt(), 0);
    EXPECT_EQ(grid.IsFree(0, 0), 0);
    EXPECT_EQ(grid.Rebuild(), 0);
    int count = 9;
    // Without a graph and with no room for codes, the count is still written.
    EXPECT_EQ(grid.FindPath(0, 0, 1, 0, nullptr, 0, &count), 0);
    EXPECT_EQ(count, 0);
}

// A refused Build leaves no graph behind, even if one was built before.
TEST(PathGraph, BuildRefusesMissingCellsAndNegativeSizes) {
    CPathGraph graph;
    const int cells[4] = {0, 0, 0, 0};
    EXPECT_EQ(graph.Build(2, 2, cells), 1);
    EXPECT_EQ(graph.GetNodeCount(), 4);
    EXPECT_EQ(graph.Build(2, 2, nullptr), 0);
    EXPECT_EQ(graph.IsBuilt(), 0);
    // -2 times -2 is 4, the true length of the array, so each size has to be tested by itself.
    EXPECT_EQ(graph.Build(-2, -2, cells), 0);
    EXPECT_EQ(graph.IsBuilt(), 0);
    // With zero columns there are no cells to read, so a null pointer is accepted.
    EXPECT_EQ(graph.Build(0, 7, nullptr), 1);
    EXPECT_EQ(graph.Free(), 1);
    EXPECT_EQ(graph.IsBuilt(), 0);
}

// The same answers as the search over the full matrix, on many random
// floors, for many pairs of cells (some outside the floor) and room for
// any number of codes.
TEST(PathGraph, SameAnswersAsTheMatrixSearchOnRandomFloors) {
    // A fixed seed repeats the same floors with the same standard library, so a reported floor
    // number can be found again.
    std::mt19937 rng(20261219);
    int found = 0, cut = 0;
    for (int n = 0; n < 2000; ++n) {
        // Every twentieth floor may reach 22 by 22, which makes longer walks; the others stay
        // within 9 by 9.
        const bool large = n % 20 == 0;
        const int cols = std::uniform_int_distribution<int>(1, large ? 22 : 9)(rng);
        const int rows = std::uniform_int_distribution<int>(1, large ? 22 : 9)(rng);
        const int density = std::uniform_int_distribution<int>(0, 45)(rng);
        std::vector<int> cells(static_cast<std::size_t>(cols * rows));
        for (int& c : cells) {
            const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
            // With density 30, rolls 0 to 29 close the cell: odd ones as taken, even ones as
            // blocked. The search must treat both alike.
            c = roll < density ? (roll % 2 ? CWalkGrid::kTaken : CWalkGrid::kBlocked) : CWalkGrid::kFree;
        }
        CPathGraph fast;
        ASSERT_EQ(fast.Build(cols, rows, cells.data()), 1);
        matrix_path::CMatrixPathGraph reference;
        reference.Build(cols, rows, cells);
        for (int pair = 0; pair < 12; ++pair) {
            // The range runs from -1 to the column count, one step outside on either side.
            const int fc = std::uniform_int_distribution<int>(-1, cols)(rng);
            const int fr = std::uniform_int_distribution<int>(-1, rows)(rng);
            const int tc = std::uniform_int_distribution<int>(-1, cols)(rng);
            const int tr = std::uniform_int_distribution<int>(-1, rows)(rng);
            const int max =
                pair % 4 == 0 ? std::uniform_int_distribution<int>(0, 6)(rng) : CPathGraph::kMaxPath;
            // Both buffers start as zeros and are compared whole, so differing writes beyond the
            // count are caught too.
            std::vector<int> a(CPathGraph::kMaxPath, 0), b(CPathGraph::kMaxPath, 0);
            int ca = -1, cb = -1;
            const int ra = fast.FindPath(fc, fr, tc, tr, a.data(), max, &ca);
            const int rb = reference.FindPath(fc, fr, tc, tr, b.data(), max, &cb);
            ASSERT_EQ(ra, rb) << "floor " << n << " from " << fc << "," << fr << " to " << tc << "," << tr;
            ASSERT_EQ(ca, cb) << "floor " << n;
            ASSERT_EQ(a, b) << "floor " << n;
            found += ra && ca > 0;
            // Counts searches that filled a room of 6 or less, including walks exactly as long as
            // the room and successes with no room.
            cut += ra && ca == max && max < CPathGraph::kMaxPath;
        }
    }
    // The floors must exercise real walks, not just refusals.
    EXPECT_GT(found, 2000);
    EXPECT_GT(cut, 200);
}

} // namespace
