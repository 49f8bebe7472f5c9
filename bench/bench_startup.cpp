// How long the program takes from start-up to its first frame on the
// screen, and what handing a frame from the render thread to the window
// costs against a plain copy of the same pixels.
//
// BM_StartupToFirstFrame runs the real start-up work on the sample world
// (the start-up art, the global tables, the main window with its view, the
// view's first update and its render thread) until the render thread has
// handed over its first frame, on the offscreen platform. BM_FrameHandOver
// is the render thread's side (the 640 x 480 picture and its colours copied
// in under the hand-over's lock), BM_FrameConvert the window's side (the
// newest frame turned into true colour for painting), each beside
// BM_PlainCopy, a bare memcpy of the 307200 pixels.
#include "app/KorvelView.h"
#include "app/MainFrame.h"
#include "app/ShellGameUi.h"
#include "app/StartupArt.h"
#include "data/AppSettings.h"
#include "data/GlobalInfo.h"
#include "fw/MessageService.h"
#include "gfx/DrawSurface.h"
#include "gfx/PatternStore.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "bench_startup";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("SDL_AUDIODRIVER", "dummy");
        std::filesystem::current_path(KORVEL_GAME_DIR);
        return new QApplication(argc, argv);
    }();
    return *app;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    App();
    CRecordingMessageService messages; // a missing file would show up here
    CScopedMessageService scoped(&messages);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CAppSettings settings;
        settings.SetProgramFolder(".");
        for (int i = 0; i < CAppSettings::kDirectoryListCount; ++i) {
            const auto list = static_cast<CAppSettings::DirectoryList>(i);
            settings.SetDirectoryList(list, CString(".\\") + CAppSettings::DirectoryDefaultFolder(list));
        }
        GlobalInfo global;
        if (!LoadStartupArt(settings) || !LoadGlobalInfo(global)) {
            state.SkipWithError("the sample world is not complete");
            return;
        }
        CShellGameUi ui;
        int openingPlayed = 1; // the opening movie is not part of the start-up's cost
        auto frame = std::make_unique<CMainFrame>(settings, ui);
        KorvelViewServices services;
        services.settings = &settings;
        services.global = &global;
        services.ui = &ui;
        services.openingMoviePlayed = &openingPlayed;
        auto* view = new CKorvelView(services, frame.get());
        frame->SetView(view);
        view->OnInitialUpdate();
        while (view->Frame().Serial() == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        view->StopRenderThread();
    }
    state.counters["messages"] = static_cast<double>(messages.Count());
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A back buffer with a picture in it, as the render thread blits it.
struct Picture {
    Picture() {
        KanvoInit(&kanvo);
        for (int i = 0; i < 256; ++i) {
            kanvo.colors[4 * i] = static_cast<std::uint8_t>(i);
            kanvo.colors[4 * i + 1] = static_cast<std::uint8_t>(255 - i);
            kanvo.colors[4 * i + 2] = static_cast<std::uint8_t>(i * 3);
        }
        KanvoSize(&kanvo, CKorvelView::kWidth, CKorvelView::kHeight, 4095, nullptr);
        KanvoSurfaceDesc d;
        KanvoGetSurface(&d, &kanvo);
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
                *d.Pixel(x, y) = static_cast<std::uint8_t>(x * 7 + y * 3);
        KanvoUnlock(&kanvo);
    }
    ~Picture() { KanvoEnd(&kanvo); }
    KANVO kanvo;
};

constexpr std::size_t kPixels = static_cast<std::size_t>(CKorvelView::kWidth) * CKorvelView::kHeight;

void BM_FrameHandOver(benchmark::State& state) {
    Picture picture;
    CFrameHandOver handOver(CKorvelView::kWidth, CKorvelView::kHeight);
    for (auto _ : state) {
        KanvoBltToDC(&picture.kanvo, &handOver, 0, 0);
        benchmark::DoNotOptimize(handOver.Serial());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPixels));
}
BENCHMARK(BM_FrameHandOver)->Unit(benchmark::kMicrosecond);

void BM_FrameConvert(benchmark::State& state) {
    Picture picture;
    CFrameHandOver handOver(CKorvelView::kWidth, CKorvelView::kHeight);
    std::vector<std::uint32_t> rgb(kPixels);
    std::uint64_t serial = 0;
    for (auto _ : state) {
        KanvoBltToDC(&picture.kanvo, &handOver, 0, 0);
        handOver.Convert(rgb.data(), CKorvelView::kWidth, serial);
        benchmark::DoNotOptimize(rgb.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPixels));
}
BENCHMARK(BM_FrameConvert)->Unit(benchmark::kMicrosecond);

void BM_PlainCopy(benchmark::State& state) {
    std::vector<std::uint8_t> from(kPixels, 7);
    std::vector<std::uint8_t> to(kPixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kPixels);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPixels));
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond);

} // namespace
