// Walking paths on a furnished 24 x 24 floor: the game's search against the
// plain search over a full cells x cells byte matrix, in the same run. Before
// anything is timed both must give the same answer, code for code, on many
// random furnished floors; a single difference stops the run.
#include "data/WalkGrid.h"
#include "tests/data/MatrixPathReference.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int kCols = 24;
constexpr int kRows = 24;

struct Floor {
    std::vector<int> cells; // column by column
    std::vector<std::pair<int, int>> freeCells;
};

int& At(Floor& f, int col, int row) {
    return f.cells[static_cast<std::size_t>(col * kRows + row)];
}

// A dining room: a blocked wall along the top and the left, a kitchen counter
// and a register, then tables of 1 x 1 to 3 x 2 cells with their chairs left
// free around them, as many as fit without crowding.
Floor FurnishedFloor(std::mt19937& rng, int tables) {
    Floor f;
    f.cells.assign(kCols * kRows, CWalkGrid::kFree);
    for (int i = 0; i < kCols; ++i) {
        At(f, i, 0) = CWalkGrid::kBlocked;
        At(f, 0, i) = CWalkGrid::kBlocked;
    }
    for (int col = 2; col < 8; ++col)
        At(f, col, 2) = CWalkGrid::kTaken;             // kitchen counter
    At(f, 20, 20) = At(f, 21, 20) = CWalkGrid::kTaken; // register
    std::uniform_int_distribution<int> size(1, 3);
    std::uniform_int_distribution<int> place(1, kCols - 4);
    for (int attempt = 0, placed = 0; placed < tables && attempt < tables * 20; ++attempt) {
        const int w = size(rng);
        const int h = std::min(size(rng), 2);
        const int c0 = place(rng);
        const int r0 = place(rng);
        bool clear = true;
        for (int c = c0 - 1; c <= c0 + w && clear; ++c)
            for (int r = r0 - 1; r <= r0 + h && clear; ++r)
                clear = c >= 0 && r >= 0 && c < kCols && r < kRows && At(f, c, r) == CWalkGrid::kFree;
        if (!clear)
            continue;
        for (int c = c0; c < c0 + w; ++c)
            for (int r = r0; r < r0 + h; ++r)
                At(f, c, r) = CWalkGrid::kTaken;
        ++placed;
    }
    for (int col = 0; col < kCols; ++col)
        for (int row = 0; row < kRows; ++row)
            if (At(f, col, row) == CWalkGrid::kFree)
                f.freeCells.emplace_back(col, row);
    return f;
}

// Random furnished floors, some crowded enough to cut rooms off, with random
// free cells, cells that are not free and cells off the floor as ends.
void CheckSameAnswers() {
    std::mt19937 rng(424242);
    long searches = 0, walks = 0;
    for (int n = 0; n < 300; ++n) {
        Floor f = FurnishedFloor(rng, 10 + n % 60);
        // Scatter some single blocked cells to make dead ends and shut-in cells.
        std::uniform_int_distribution<int> any(0, kCols * kRows - 1);
        for (int i = 0; i < n % 40; ++i)
            f.cells[static_cast<std::size_t>(any(rng))] = CWalkGrid::kBlocked;
        CPathGraph fast;
        if (fast.Build(kCols, kRows, f.cells.data()) != 1) {
            std::fprintf(stderr, "bench_path: the game's graph cannot be built on floor %d\n", n);
            std::abort();
        }
        matrix_path::CMatrixPathGraph reference;
        reference.Build(kCols, kRows, f.cells);
        std::uniform_int_distribution<int> coord(-1, kCols);
        for (int pair = 0; pair < 60; ++pair) {
            const int fc = coord(rng), fr = coord(rng), tc = coord(rng), tr = coord(rng);
            const int max = pair % 5 == 0 ? pair % 17 : CPathGraph::kMaxPath;
            int a[CPathGraph::kMaxPath] = {}, b[CPathGraph::kMaxPath] = {};
            int ca = -1, cb = -1;
            const int ra = fast.FindPath(fc, fr, tc, tr, a, max, &ca);
            const int rb = reference.FindPath(fc, fr, tc, tr, b, max, &cb);
            bool same = ra == rb && ca == cb;
            for (int i = 0; same && i < ca; ++i)
                same = a[i] == b[i];
            if (!same) {
                std::fprintf(stderr,
                             "bench_path: PATHS DIFFER on floor %d from (%d,%d) to (%d,%d), room %d: "
                             "game %d/%d codes, matrix %d/%d codes\n",
                             n, fc, fr, tc, tr, max, ra, ca, rb, cb);
                std::abort();
            }
            ++searches;
            walks += ra && ca > 0;
        }
    }
    if (walks < searches / 10) {
        std::fprintf(stderr, "bench_path: only %ld of %ld searches found a walk; the check proves nothing\n",
                     walks, searches);
        std::abort();
    }
}

// The timed floor and the walks asked for on it: waiters crossing the room
// between random free cells, as they do all evening.
struct Workload {
    Floor floor;
    std::vector<std::array<int, 4>> walks;
};

const Workload& TheWorkload() {
    static const Workload w = [] {
        std::mt19937 rng(7);
        Workload w;
        w.floor = FurnishedFloor(rng, 30);
        std::uniform_int_distribution<std::size_t> pick(0, w.floor.freeCells.size() - 1);
        for (int i = 0; i < 64; ++i) {
            const auto a = w.floor.freeCells[pick(rng)];
            const auto b = w.floor.freeCells[pick(rng)];
            w.walks.push_back({a.first, a.second, b.first, b.second});
        }
        return w;
    }();
    return w;
}

void BM_PathSearchAgainstMatrix(benchmark::State& state) {
    static const bool checked = (CheckSameAnswers(), true);
    benchmark::DoNotOptimize(checked);

    const Workload& w = TheWorkload();
    CPathGraph fast;
    fast.Build(kCols, kRows, w.floor.cells.data());
    matrix_path::CMatrixPathGraph reference;
    reference.Build(kCols, kRows, w.floor.cells);

    double fastNs = 0, matrixNs = 0;
    long found = 0;
    int codes[CPathGraph::kMaxPath];
    int count = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& p : w.walks) {
            found += fast.FindPath(p[0], p[1], p[2], p[3], codes, CPathGraph::kMaxPath, &count);
            benchmark::DoNotOptimize(codes);
        }
        const auto t1 = std::chrono::steady_clock::now();
        for (const auto& p : w.walks) {
            found += reference.FindPath(p[0], p[1], p[2], p[3], codes, CPathGraph::kMaxPath, &count);
            benchmark::DoNotOptimize(codes);
        }
        const auto t2 = std::chrono::steady_clock::now();
        fastNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        matrixNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double searches = static_cast<double>(state.iterations()) * static_cast<double>(w.walks.size());
    state.counters["game_ns_per_path"] = fastNs / searches;
    state.counters["matrix_ns_per_path"] = matrixNs / searches;
    state.counters["speedup_vs_matrix"] =
        fastNs > 0 ? matrixNs / fastNs : 0.0; // above 1: the game's search is faster
    state.counters["walks_found_pct"] = 100.0 * static_cast<double>(found) / (2.0 * searches);
}
BENCHMARK(BM_PathSearchAgainstMatrix)->Unit(benchmark::kMicrosecond);

// Building the graph, which happens whenever the floor layout changes.
void BM_BuildGraph(benchmark::State& state) {
    const Workload& w = TheWorkload();
    for (auto _ : state) {
        CPathGraph graph;
        benchmark::DoNotOptimize(graph.Build(kCols, kRows, w.floor.cells.data()));
    }
}
BENCHMARK(BM_BuildGraph)->Unit(benchmark::kMicrosecond);

} // namespace
