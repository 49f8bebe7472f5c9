// The bare clock: how many game days one second of CPU advances, beside the
// rate the game runs at when every frame is 30 ms of real time.
#include "data/AppSettings.h"
#include "data/GlobalInfo.h"
#include "data/TextFunctions.h"
#include "sim/Game.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ClockDays(benchmark::State& state) {
    CAppSettings settings; // no pace entries: the clock steps every frame
    GlobalInfo global;
    std::int64_t ms = 10000000;
    GameContext context;
    context.settings = &settings;
    context.global = &global;
    context.milliseconds = [&ms] { return ms; };
    context.currentYear = [] { return 2031; };
    SeedRandomWith(1);

    const int days = static_cast<int>(state.range(0));
    std::int64_t frames = 0;
    for (auto _ : state) {
        CGame game(context);
        game.ResetStats();
        game.m_running = 1;
        game.AdvanceClock();
        while (game.m_dayNumber <= days) {
            ms += 30;
            game.AdvanceClock();
            ++frames;
        }
        benchmark::DoNotOptimize(game.m_gameTime);
    }
    const double gameDays = static_cast<double>(days) * static_cast<double>(state.iterations());
    state.counters["game_days_per_cpu_s"] = benchmark::Counter(gameDays, benchmark::Counter::kIsRate);
    // At 30 ms a frame the same days take frames x 30 ms of real time.
    const double pacedSeconds = static_cast<double>(frames) * 0.030;
    state.counters["paced_game_days_per_s"] = pacedSeconds > 0 ? gameDays / pacedSeconds : 0.0;
    state.counters["frames_per_day"] = gameDays > 0 ? static_cast<double>(frames) / gameDays : 0.0;
}

} // namespace

BENCHMARK(BM_ClockDays)->Arg(7)->Arg(28)->Unit(benchmark::kMillisecond);
