#pragma once
// The walking graph of the restaurant floor and the shortest-path search over
// it. Every free cell with at least one free 4-neighbour is a node; nodes are
// numbered in cell storage order (column 0 from row 0 down, then column 1, ...)
// and two nodes are joined when they are 4-neighbours.
//
// A path is a list of direction codes, one per step, written backwards: the
// first entry is the step into the target and the last the first step from
// the start, so a walker pops codes from the end. Of a longer path only the
// steps nearest the target fit. Among equally short paths the search always
// picks the same one: each cell is entered from its lowest-numbered neighbour
// one step nearer the start. Waiters, the street and the floor-plan editor
// rely on that, so the order of the search must never change.
//
// The graph is a snapshot: cells changed after Build are seen by paths only
// after the next Build.
#include <cstddef>
#include <vector>

class CPathGraph {
public:
    // Direction codes of a step, also the walking directions 0..3 in this order.
    static constexpr int kStepLeft = 37;  // col - 1
    static constexpr int kStepUp = 38;    // row - 1
    static constexpr int kStepRight = 39; // col + 1
    static constexpr int kStepDown = 40;  // row + 1
    // Every caller asks for at most this many codes; a distance of this much
    // means "unreachable".
    static constexpr int kMaxPath = 100;
    // A target this many steps away or more cannot be reached at all.
    static constexpr int kUnreachableSteps = 255;
    static constexpr int kNoNode = -1;

    CPathGraph() = default;
    virtual ~CPathGraph() = default;
    CPathGraph(const CPathGraph&) = delete;
    CPathGraph& operator=(const CPathGraph&) = delete;

    // Builds the graph from cols x rows cell values stored column by column
    // (cell (col, row) is cells[col * rows + row]); only value 0 can be
    // walked on. Any graph built before is dropped first. 0 (and no graph)
    // for a negative size, missing cells or too little memory; an empty
    // floor gives an empty graph and 1.
    int Build(int cols, int rows, const int* cells);
    // Drops the graph; always 1.
    int Free();

    // The shortest path from one cell to another: 1 with the codes, 0 when
    // there is no graph, either cell is no node (outside the floor
    // included) or the target cannot be reached. count always receives the
    // number of codes written, at most max. From a node to itself: 1 and no
    // codes.
    int FindPath(int fromCol, int fromRow, int toCol, int toRow, int* codes, int max, int* count) const;
    // How far a walk is, as people judge it: the code count of a
    // kMaxPath-code search, or kMaxPath when it fails. A walk of kMaxPath
    // steps or more therefore counts as unreachable too.
    int Distance(int fromCol, int fromRow, int toCol, int toRow) const;

    int IsBuilt() const { return m_built; }
    int GetNodeCount() const { return m_nodeCount; }
    // The node of a cell, kNoNode when it has none or lies outside the graph.
    int NodeOfCell(int col, int row) const;

private:
    int m_built = 0;
    int m_cols = 0;
    int m_rows = 0;
    int m_nodeCount = 0;
    // One entry per cell: its node number or kNoNode. Two nodes are joined
    // exactly when their cells are 4-neighbours, so this table is the whole
    // graph.
    std::vector<int> m_cellToNode;
};
