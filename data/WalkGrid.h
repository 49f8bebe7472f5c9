#pragma once
// The cells of the restaurant floor: one value per cell, stored column by
// column (cell (col, row) is element col * rows + row), and the walking graph
// built from them. The site owns exactly one; furniture takes and gives back
// cells, the layout blocks them for good, and walking people ask for paths.
// People never take cells: they walk through one another.
//
// The graph follows the cells only at Allocate and Rebuild; until then paths
// keep to the old floor while IsFree already answers for the new one.
#include "data/PathGraph.h"

#include <vector>

class CWalkGrid : public CPathGraph {
public:
    static constexpr int kFree = 0;
    static constexpr int kTaken = 1;   // furniture or equipment stands here
    static constexpr int kBlocked = 2; // the layout lets nobody stand here, ever

    CWalkGrid() = default;
    ~CWalkGrid() override = default;

    // A fresh floor of cols x rows free cells (whatever was there before is
    // dropped) and its graph; the result of the build. A negative size gives
    // no cells and 0.
    int Allocate(int cols, int rows);
    // Every taken cell becomes free again; blocked cells stay. The caller
    // re-marks the furniture and rebuilds.
    void ClearTaken();
    // The graph again from the current cells.
    int Rebuild();
    // No cells and no graph.
    void Free();

    // 1 for a cell inside the floor whose value is free, else 0.
    int IsFree(int col, int row) const;
    // Takes a cell (flag 0) or gives it back (flag nonzero). Blocked cells and
    // cells outside the floor never change.
    void SetFree(int col, int row, int flag);
    // 1 for a cell inside the floor that is not blocked (free or taken).
    int IsWalkable(int col, int row) const;
    // Blocks a cell inside the floor for good.
    void Block(int col, int row);

    int GetColumnCount() const { return m_cols; }
    int GetRowCount() const { return m_rows; }

private:
    bool Inside(int col, int row) const;
    int& Cell(int col, int row) { return m_cells[static_cast<std::size_t>(col * m_rows + row)]; }
    int Cell(int col, int row) const { return m_cells[static_cast<std::size_t>(col * m_rows + row)]; }

    bool m_hasCells = false;
    std::vector<int> m_cells;
    int m_cols = 0;
    int m_rows = 0;
};
