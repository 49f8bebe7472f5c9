/*
 * Holds the floor's cell values and hands them to the inherited path graph to build from. Until
 * Allocate succeeds, Inside refuses every position, and Rebuild only drops the graph and returns
 * 0.
 */
#include "data/WalkGrid.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <new>

int CWalkGrid::Allocate(int cols, int rows) {
    Free();
    if (cols < 0 || rows < 0)
        return 0;
    const std::size_t cellCount = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    // Cell works out its index in int, so the number of cells has to fit one.
    if (cellCount > static_cast<std::size_t>(INT_MAX)) {
        std::fprintf(stderr, "err->%x\n", static_cast<unsigned>(ENOMEM));
        return 0;
    }
    try {
        m_cells.assign(cellCount, kFree);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "err->%x\n", static_cast<unsigned>(ENOMEM));
        m_cells = std::vector<int>();
        return 0;
    }
    m_hasCells = true;
    m_cols = cols;
    m_rows = rows;
    return Build(m_cols, m_rows, m_cells.data());
}

void CWalkGrid::ClearTaken() {
    std::replace(m_cells.begin(), m_cells.end(), kTaken, kFree);
}

int CWalkGrid::Rebuild() {
    // Named in full because this class's own Free would also throw away the cells the graph is
    // built from.
    CPathGraph::Free();
    if (!m_hasCells)
        return 0;
    return Build(m_cols, m_rows, m_cells.data());
}

void CWalkGrid::Free() {
    // Assigning a fresh vector lets the memory go; clear() would keep the capacity.
    m_cells = std::vector<int>();
    m_hasCells = false;
    m_cols = 0;
    m_rows = 0;
    CPathGraph::Free();
}

bool CWalkGrid::Inside(int col, int row) const {
    return m_hasCells && col >= 0 && col < m_cols && row >= 0 && row < m_rows;
}

int CWalkGrid::IsFree(int col, int row) const {
    return Inside(col, row) && Cell(col, row) == kFree ? 1 : 0;
}

void CWalkGrid::SetFree(int col, int row, int flag) {
    if (!Inside(col, row) || Cell(col, row) == kBlocked)
        return;
    Cell(col, row) = flag ? kFree : kTaken;
}

int CWalkGrid::IsWalkable(int col, int row) const {
    return Inside(col, row) && Cell(col, row) != kBlocked ? 1 : 0;
}

void CWalkGrid::Block(int col, int row) {
    if (Inside(col, row))
        Cell(col, row) = kBlocked;
}
