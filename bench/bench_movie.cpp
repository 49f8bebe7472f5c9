// Movie decoding against its reference, in the same run: reading, decoding
// and converting one Motion JPEG picture to 32-bit RGB, as the movie window
// does for every picture it shows, against a plain memcpy of a picture of
// the same size (what showing an already decoded picture would cost). The
// movie is the size of the game's own (320 x 240) and twice that, with
// detail in every block so the codec has real work to do.
#include "fw/qt/MovieDecoder.h"
#include "tests/fwqt/MovieTestFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

movietest::Rgb Busy(int frame, int x, int y) {
    const int n = (x * 7 + y * 13 + frame * 5) ^ (x * y);
    return {(x + frame * 3) & 0xFF, (y * 2 + n) & 0xFF, (n * 3) & 0xFF};
}

void DecodeVsMemcpy(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    movietest::CTempFolder temp;
    const std::string path = temp.File("bench.avi");
    movietest::MovieRecipe recipe;
    recipe.width = w;
    recipe.height = h;
    recipe.frames = 30;
    recipe.colour = Busy;
    movietest::WriteMovie(path, recipe);

    CMovieDecoder decoder;
    if (!decoder.Open(path)) {
        state.SkipWithError(decoder.Error().c_str());
        return;
    }
    MovieFrame frame;
    decoder.NextVideoFrame(frame);
    const std::vector<std::uint32_t> source = frame.pixels;
    std::vector<std::uint32_t> target(source.size());
    const std::size_t bytes = source.size() * sizeof(std::uint32_t);

    double decodeNs = 0, copyNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        bool ok = decoder.NextVideoFrame(frame);
        auto t1 = Clock::now();
        if (!ok) {
            // The end of the movie: start over outside the timing, as a
            // looping movie would, and time the first picture instead.
            if (!decoder.Rewind()) {
                state.SkipWithError("the movie cannot be rewound");
                return;
            }
            t0 = Clock::now();
            ok = decoder.NextVideoFrame(frame);
            t1 = Clock::now();
            if (!ok) {
                state.SkipWithError("no picture after rewinding");
                return;
            }
        }
        std::memcpy(target.data(), source.data(), bytes);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        decodeNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        copyNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["decode_ns"] = decodeNs / n;
    state.counters["memcpy_ns"] = copyNs / n;
    state.counters["times_memcpy"] = decodeNs / copyNs; // what decoding costs over moving the bytes
    // At 15 pictures a second the window has 66 ms a picture.
    state.counters["share_of_frame_time"] = decodeNs / n / 66.7e6;
}
BENCHMARK(DecodeVsMemcpy)->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMicrosecond);

} // namespace
