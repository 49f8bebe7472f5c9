#include "data/PathGraph.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <new>

namespace {

// The code of one step between two neighbouring cells, given as cell numbers
// of a grid with the given row count.
int StepCode(int fromCell, int toCell, int rows) {
    const int fromCol = fromCell / rows;
    const int toCol = toCell / rows;
    if (toCol > fromCol)
        return CPathGraph::kStepRight;
    if (toCol < fromCol)
        return CPathGraph::kStepLeft;
    return toCell % rows < fromCell % rows ? CPathGraph::kStepUp : CPathGraph::kStepDown;
}

} // namespace

int CPathGraph::Build(int cols, int rows, const int* cells) {
    Free();
    if (cols < 0 || rows < 0)
        return 0;
    const std::size_t cellCount = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    if (cellCount > 0 && !cells)
        return 0;
    // Cell numbers are ints everywhere in the game; a floor beyond that is
    // as hopeless as one that does not fit into memory.
    if (cellCount > static_cast<std::size_t>(INT_MAX)) {
        std::fprintf(stderr, "err->%x\n", static_cast<unsigned>(ENOMEM));
        return 0;
    }
    try {
        m_cellToNode.assign(cellCount, kNoNode);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "err->%x\n", static_cast<unsigned>(ENOMEM));
        m_cellToNode = std::vector<int>();
        return 0;
    }

    auto isFree = [&](int col, int row) {
        return col >= 0 && col < cols && row >= 0 && row < rows && cells[col * rows + row] == 0;
    };
    int nodes = 0;
    for (int col = 0; col < cols; ++col) {
        for (int row = 0; row < rows; ++row) {
            if (!isFree(col, row))
                continue;
            // A free cell nobody can step onto or off is no node: standing
            // there leads nowhere.
            if (isFree(col - 1, row) || isFree(col + 1, row) || isFree(col, row - 1) || isFree(col, row + 1))
                m_cellToNode[static_cast<std::size_t>(col * rows + row)] = nodes++;
        }
    }
    m_cols = cols;
    m_rows = rows;
    m_nodeCount = nodes;
    m_built = 1;
    return 1;
}

int CPathGraph::Free() {
    m_cellToNode = std::vector<int>();
    m_cols = 0;
    m_rows = 0;
    m_nodeCount = 0;
    m_built = 0;
    return 1;
}

int CPathGraph::NodeOfCell(int col, int row) const {
    if (!m_built || col < 0 || col >= m_cols || row < 0 || row >= m_rows)
        return kNoNode;
    return m_cellToNode[static_cast<std::size_t>(col * m_rows + row)];
}

int CPathGraph::FindPath(int fromCol, int fromRow, int toCol, int toRow, int* codes, int max,
                         int* count) const {
    if (count)
        *count = 0;
    if (!m_built)
        return 0;
    // A cell outside the floor has no node; so does a free cell shut in on
    // all four sides, even as its own target.
    if (NodeOfCell(fromCol, fromRow) == kNoNode)
        return 0;
    if (NodeOfCell(toCol, toRow) == kNoNode)
        return 0;
    const int start = fromCol * m_rows + fromRow;
    const int target = toCol * m_rows + toRow;
    if (start == target)
        return 1;

    // Breadth first, one distance at a time, each distance taken in
    // ascending node order (node order is cell order). A cell is entered
    // from the first cell of the previous distance that reaches it, which is
    // its lowest-numbered neighbour one step nearer the start; the walk into
    // the target is fixed the moment the target is reached.
    std::vector<int> from(m_cellToNode.size(), -1);
    from[static_cast<std::size_t>(start)] = start;
    std::vector<int> level{start};
    std::vector<int> next;
    bool reached = false;
    for (int steps = 1; steps < kUnreachableSteps && !reached && !level.empty(); ++steps) {
        next.clear();
        for (int cell : level) {
            const int col = cell / m_rows;
            const int row = cell % m_rows;
            const int around[4][2] = {{col - 1, row}, {col + 1, row}, {col, row - 1}, {col, row + 1}};
            for (const auto& n : around) {
                if (NodeOfCell(n[0], n[1]) == kNoNode)
                    continue;
                const int neighbour = n[0] * m_rows + n[1];
                if (from[static_cast<std::size_t>(neighbour)] != -1)
                    continue;
                from[static_cast<std::size_t>(neighbour)] = cell;
                next.push_back(neighbour);
                if (neighbour == target)
                    reached = true;
            }
            if (reached)
                break;
        }
        std::sort(next.begin(), next.end());
        level.swap(next);
    }
    if (!reached)
        return 0;

    int written = 0;
    const int room = codes ? std::max(max, 0) : 0;
    for (int cell = target; cell != start && written < room;) {
        const int previous = from[static_cast<std::size_t>(cell)];
        codes[written++] = StepCode(previous, cell, m_rows);
        cell = previous;
    }
    if (count)
        *count = written;
    return 1;
}

int CPathGraph::Distance(int fromCol, int fromRow, int toCol, int toRow) const {
    int codes[kMaxPath];
    int count = 0;
    if (!FindPath(fromCol, fromRow, toCol, toRow, codes, kMaxPath, &count))
        return kMaxPath;
    return count;
}
