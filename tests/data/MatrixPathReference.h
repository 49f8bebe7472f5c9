#pragma once
// The walking search written the long way, as a yardstick for CPathGraph:
// a full cells x cells byte adjacency matrix (0 on the diagonal, 1 between
// 4-neighbouring nodes, 255 otherwise, 255 also standing for "infinite") and
// Dijkstra's search over it, taking the nearest unvisited node and, among
// equally near ones, the lowest node number. Quadratic in the node count, so
// only tests and benchmarks use it. Cells outside the floor have no node.
#include <cstdint>
#include <utility>
#include <vector>

namespace matrix_path {

class CMatrixPathGraph {
public:
    // Cells column by column, cell (col, row) at cells[col * rows + row];
    // only 0 can be walked on.
    void Build(int cols, int rows, const std::vector<int>& cells) {
        m_cols = cols;
        m_rows = rows;
        m_cells = cols * rows;
        m_adjacency.assign(static_cast<std::size_t>(m_cells) * static_cast<std::size_t>(m_cells), 255);
        m_cellToNode.assign(static_cast<std::size_t>(m_cells), -1);
        m_nodeToCell.assign(static_cast<std::size_t>(m_cells), {0, 0});
        m_nodeCount = 0;
        std::vector<std::vector<int>> freeNeighbours(static_cast<std::size_t>(m_cells));
        auto isFree = [&](int c, int r) {
            return c >= 0 && c < cols && r >= 0 && r < rows && cells[c * rows + r] == 0;
        };
        for (int col = 0; col < cols; ++col) {
            for (int row = 0; row < rows; ++row) {
                const int cell = col * rows + row;
                if (cells[cell] != 0)
                    continue;
                const int around[4][2] = {{col - 1, row}, {col + 1, row}, {col, row - 1}, {col, row + 1}};
                for (const auto& n : around) {
                    if (isFree(n[0], n[1]))
                        freeNeighbours[cell].push_back(n[0] * rows + n[1]);
                }
                if (!freeNeighbours[cell].empty()) {
                    m_nodeToCell[m_nodeCount] = {col, row};
                    m_cellToNode[cell] = m_nodeCount++;
                }
            }
        }
        for (int k = 0; k < m_nodeCount; ++k) {
            const int cell = m_nodeToCell[k].first * rows + m_nodeToCell[k].second;
            At(k, k) = 0;
            for (int n : freeNeighbours[cell]) {
                At(k, m_cellToNode[n]) = 1;
                At(m_cellToNode[n], k) = 1;
            }
        }
    }

    // 1 with the codes (last step first), 0 when a cell has no node or the
    // target cannot be reached; count always written.
    int FindPath(int fromCol, int fromRow, int toCol, int toRow, int* codes, int max, int* count) const {
        *count = 0;
        const int s = Node(fromCol, fromRow);
        const int t = Node(toCol, toRow);
        if (s < 0 || t < 0)
            return 0;
        if (s == t)
            return 1;
        std::vector<int> distance(static_cast<std::size_t>(m_cells), 255);
        std::vector<int> visited(static_cast<std::size_t>(m_cells), 0);
        std::vector<int> predecessor(static_cast<std::size_t>(m_cells), 0);
        distance[s] = 0;
        for (int pass = 0; pass < m_nodeCount; ++pass) {
            int taken = -1;
            for (int k = 0; k < m_nodeCount; ++k) {
                if (!visited[k] && distance[k] < 255 && (taken < 0 || distance[k] < distance[taken]))
                    taken = k;
            }
            if (taken < 0)
                return 0;
            visited[taken] = 1;
            for (int k = 0; k < m_nodeCount; ++k) {
                const int d = At(taken, k) + distance[taken];
                if (d < distance[k]) {
                    distance[k] = d;
                    predecessor[k] = taken + 1;
                }
            }
            if (taken == t)
                break;
        }
        if (!visited[t])
            return 0;
        int written = 0;
        for (int node = t; predecessor[node] != 0 && written < max;) {
            const int previous = predecessor[node] - 1;
            const auto [pc, pr] = m_nodeToCell[previous];
            const auto [nc, nr] = m_nodeToCell[node];
            codes[written++] = nc > pc ? 39 : nc < pc ? 37 : nr < pr ? 38 : 40;
            node = previous;
        }
        *count = written;
        return 1;
    }

private:
    int Node(int col, int row) const {
        if (col < 0 || col >= m_cols || row < 0 || row >= m_rows)
            return -1;
        return m_cellToNode[col * m_rows + row];
    }
    std::uint8_t& At(int a, int b) { return m_adjacency[static_cast<std::size_t>(a) * m_cells + b]; }
    int At(int a, int b) const { return m_adjacency[static_cast<std::size_t>(a) * m_cells + b]; }

    int m_cols = 0;
    int m_rows = 0;
    int m_cells = 0;
    int m_nodeCount = 0;
    std::vector<std::uint8_t> m_adjacency;
    std::vector<int> m_cellToNode;
    std::vector<std::pair<int, int>> m_nodeToCell;
};

} // namespace matrix_path
