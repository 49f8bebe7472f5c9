// The whole simulation of a busy restaurant: the sample world's busiest
// site, furnished, staffed and with its menu, its street open to every
// party file.
//
// BM_BusyDays runs whole game days with the render skipped (the frame step
// with no back buffer) and reports game days per second of CPU. Its
// reference, inside every iteration, is a plain loop over the same number of
// frames that only advances the clock of an identical restaurant, which
// then opens and closes but never sees a guest.
//
// BM_DrawnFrames runs the lunch hours frame by frame, each frame drawn into
// a 640 x 480 back buffer over the site's picture, against the same
// clock-only loop, and shows both as frames per 30 ms frame budget (the
// pace of the render thread): 1 means a frame takes the whole budget.
//
// The game folder is KORVEL_GAME_DIR, else the one the content build puts
// next to this program's folder (build/game for build/bench/bench_sim).
#include "gfx/DrawSurface.h"
#include "sampleworld/SampleRestaurant.h"
#include "sampleworld/SilentUi.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using sampleworld::CSampleRestaurant;

constexpr double kFrameBudgetSeconds = 0.030;
// Lunch from noon: the busiest hours of the sample sites.
constexpr int kLunchStart = 120000;
constexpr int kLunchEnd = 140000;
constexpr int kFramesPerIteration = 200;

fs::path GameDir() {
    if (const char* dir = std::getenv("KORVEL_GAME_DIR"))
        return fs::path(dir);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return exe.parent_path().parent_path() / "game";
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Shows nothing and keeps nothing; shared by every restaurant of the run.
sampleworld::CSilentUi g_ui;

std::unique_ptr<CSampleRestaurant> Open(benchmark::State& state) {
    const fs::path dir = GameDir();
    std::error_code ec;
    if (!fs::is_directory(dir / "spot", ec)) {
        state.SkipWithError(
            ("no game folder at " + dir.string() + " (build game_data or set KORVEL_GAME_DIR)").c_str());
        return nullptr;
    }
    CSampleRestaurant::Options options;
    auto world = std::make_unique<CSampleRestaurant>(dir, g_ui, options);
    if (!world->Build()) {
        state.SkipWithError(("the sample restaurant does not build: " + world->Error()).c_str());
        return nullptr;
    }
    return world;
}

// Both restaurants: the clock-only one first, since every restaurant loads
// its pictures into the one pattern store from scratch and only the busy
// one draws.
bool OpenBoth(benchmark::State& state, std::unique_ptr<CSampleRestaurant>& clock,
              std::unique_ptr<CSampleRestaurant>& busy) {
    clock = Open(state);
    if (clock)
        busy = Open(state);
    return clock && busy;
}

// Frames until the day number moves on; the frames it took.
long RunDay(CSampleRestaurant& r) {
    const int day = r.game->m_dayNumber;
    long frames = 0;
    while (r.game->m_dayNumber == day) {
        r.Frame();
        ++frames;
    }
    return frames;
}

void RunUntil(CSampleRestaurant& r, int day, int hhmmss) {
    while (r.game->m_dayNumber < day || (r.game->m_dayNumber == day && r.game->TimeOfDay() < hhmmss))
        r.Frame();
}

void BM_BusyDays(benchmark::State& state) {
    std::unique_ptr<CSampleRestaurant> clock;
    std::unique_ptr<CSampleRestaurant> busy;
    if (!OpenBoth(state, clock, busy))
        return;
    // The first day fills the street and the floor.
    busy->Frame();
    clock->ClockFrame();
    RunDay(*busy);
    double busyCpu = 0.0;
    double clockCpu = 0.0;
    long frames = 0;
    long days = 0;
    for (auto _ : state) {
        busy->RenewFixtures();
        clock->RenewFixtures();
        const double t0 = CpuSeconds();
        const long n = RunDay(*busy);
        const double t1 = CpuSeconds();
        for (long i = 0; i < n; ++i)
            clock->ClockFrame();
        const double t2 = CpuSeconds();
        state.SetIterationTime(t1 - t0);
        busyCpu += t1 - t0;
        clockCpu += t2 - t1;
        frames += n;
        ++days;
        benchmark::DoNotOptimize(clock->game->m_gameTime);
    }
    if (days == 0 || busyCpu <= 0.0 || clockCpu <= 0.0)
        return;
    const double d = static_cast<double>(days);
    const double f = static_cast<double>(frames);
    state.counters["game_days_per_cpu_s"] = d / busyCpu;
    state.counters["clock_only_days_per_cpu_s"] = d / clockCpu;
    state.counters["frames_per_day"] = f / d;
    state.counters["frame_us"] = busyCpu / f * 1e6;
    state.counters["clock_frame_us"] = clockCpu / f * 1e6;
    state.counters["sim_over_clock"] = busyCpu / clockCpu;
}
BENCHMARK(BM_BusyDays)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DrawnFrames(benchmark::State& state) {
    std::unique_ptr<CSampleRestaurant> clock;
    std::unique_ptr<CSampleRestaurant> busy;
    if (!OpenBoth(state, clock, busy))
        return;
    // The back buffer restores from the site's picture, as the view's does.
    CDrawSurface backBuffer;
    backBuffer.Create(CGame::kScreenWidth, CGame::kScreenHeight, 0);
    busy->site->DrawBackground();
    backBuffer.SetBackground(busy->site.get());
    busy->Frame();
    clock->ClockFrame();
    RunUntil(*busy, 2, kLunchStart);
    double busyCpu = 0.0;
    double clockCpu = 0.0;
    long frames = 0;
    long sprites = 0;
    for (auto _ : state) {
        if (busy->game->TimeOfDay() >= kLunchEnd) {
            // Past lunch: on to the next day's, undrawn and untimed.
            busy->RenewFixtures();
            RunUntil(*busy, busy->game->m_dayNumber + 1, kLunchStart);
        }
        const double t0 = CpuSeconds();
        for (int i = 0; i < kFramesPerIteration; ++i)
            busy->Frame(&backBuffer);
        const double t1 = CpuSeconds();
        for (int i = 0; i < kFramesPerIteration; ++i)
            clock->ClockFrame();
        const double t2 = CpuSeconds();
        state.SetIterationTime(t1 - t0);
        busyCpu += t1 - t0;
        clockCpu += t2 - t1;
        frames += kFramesPerIteration;
        sprites += busy->game->m_scene.GetCount();
    }
    if (frames == 0 || busyCpu <= 0.0 || clockCpu <= 0.0)
        return;
    const double f = static_cast<double>(frames);
    state.counters["frames_per_cpu_s"] = f / busyCpu;
    state.counters["frames_per_30ms_budget"] = kFrameBudgetSeconds / (busyCpu / f);
    state.counters["clock_only_frames_per_30ms_budget"] = kFrameBudgetSeconds / (clockCpu / f);
    state.counters["frame_us"] = busyCpu / f * 1e6;
    state.counters["scene_sprites"] = static_cast<double>(sprites) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawnFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
