// One whole frame of the restaurant view against its 30 ms budget: the back
// buffer restores its dirty tiles from the site's picture, the scene group
// sorts and draws 150 people by depth, and the finished picture is converted
// to 32-bit RGB for the window. Each benchmark reports budget_pct, the
// frame's time as a percentage of the budget (5 = 1.5 ms of 30 ms). The whole
// frame runs beside its stages and beside a frame that copies the whole
// background instead of tiles, the reference the dirty tiles save against.
#include "gfx/DrawSurface.h"
#include "gfx/Kanvo.h"
#include "gfx/PatternStore.h"
#include "gfx/Presenter.h"
#include "gfx/SpriteGroup.h"
#include "tools/darpack/DarWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
constexpr int kPeople = 150;
constexpr int kSheetFirst = 100;
constexpr int kSheetSize = 8;
constexpr double kBudgetSeconds = 0.030;

// A standing figure: head, body and legs, the rest transparent (index 0).
darpack::DarPicture Person(int w, int h, int shade) {
    darpack::DarPicture p;
    p.width = w;
    p.height = h;
    p.transparent = 0;
    p.hotX = w / 2;
    p.hotY = h - 1; // the feet stand on the position
    p.pixels.assign(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x - w / 2.0 + 0.5) / (w / 2.0);
            const bool head =
                y < h / 4 && dx * dx * 4 + (y - h / 8.0) * (y - h / 8.0) / (h * h / 64.0) <= 1.0;
            const bool body = y >= h / 4 && y < h * 2 / 3 && dx * dx <= 0.8;
            const bool legs = y >= h * 2 / 3 && (x < w * 9 / 20 || x > w * 11 / 20) && dx * dx <= 0.4;
            if (head || body || legs)
                p.pixels[static_cast<std::size_t>(y * w + x)] =
                    static_cast<std::uint8_t>(16 + (shade + y) % 200);
        }
    return p;
}

class CRgbWindow : public CPresenter {
public:
    CRgbWindow() : m_pixels(static_cast<std::size_t>(kScreenW) * kScreenH) {}
    void Present(int x, int y, int w, int h, const KanvoSurfaceDesc& source, int sx, int sy,
                 const std::uint8_t* colors) override {
        if (!KanvoClipToTarget(kScreenW, kScreenH, x, y, w, h, sx, sy))
            return;
        KanvoConvertToRgb32(source, sx, sy, w, h, colors, m_pixels.data() + y * kScreenW + x, kScreenW);
    }
    std::vector<std::uint32_t> m_pixels;
};

// The view, the site and the scene, as the render thread keeps them.
class CScene {
public:
    CScene() {
        std::vector<std::uint8_t> palette(1024);
        for (int i = 0; i < 256; ++i) {
            palette[4 * i] = static_cast<std::uint8_t>(255 - i);
            palette[4 * i + 1] = static_cast<std::uint8_t>(i * 3);
            palette[4 * i + 2] = static_cast<std::uint8_t>(i);
        }
        KanvoSurfaceDesc d;
        PatAlloc2(&d, 0, 1, 1, palette.data(), 0, -1); // the base colours, first of all

        std::vector<darpack::DarPicture> sheet;
        for (int i = 0; i < kSheetSize; ++i)
            sheet.push_back(Person(24 + 2 * i, 48 + 3 * i, i * 25));
        darpack::DarPalette dp{};
        std::memcpy(dp.data(), palette.data(), dp.size());
        std::vector<std::uint8_t> bytes;
        std::string error;
        darpack::EncodeDar(sheet, dp, {}, &bytes, &error);
        auto archive = std::make_unique<std::uint8_t[]>(bytes.size());
        std::memcpy(archive.get(), bytes.data(), bytes.size());
        PatEntryDAR(kSheetFirst, kSheetSize, PatSlotKind::File, std::move(archive), bytes.size());

        m_site = std::make_unique<CDrawSurface>();
        m_back = std::make_unique<CDrawSurface>();
        m_back->SetBackground(m_site.get());
        KanvoSurfaceDesc s;
        KanvoGetSurface(&s, m_site.get());
        for (int y = 0; y < kScreenH; ++y)
            for (int x = 0; x < kScreenW; ++x)
                *s.Pixel(x, y) =
                    static_cast<std::uint8_t>(((x / 32 + y / 32) & 1) ? 200 : 210 + (x + y) % 30);

        // People spread over the floor; a fixed sequence, so runs compare.
        std::uint32_t seed = 12345;
        auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
        };
        m_people.resize(kPeople);
        for (CSprite& p : m_people) {
            p.SetPattern(kSheetFirst + next(kSheetSize));
            p.SetPos(next(kScreenW), 40 + next(kScreenH - 40));
            m_scene.Add(&p);
        }
    }

    // Everyone takes a step; the depth order changes as they pass.
    void Walk() {
        int i = 0;
        for (CSprite& p : m_people) {
            const int dx = (i % 3) - 1, dy = ((i / 3) % 3) - 1;
            p.Move(dx, dy, 0);
            if (p.m_draw.x < 0 || p.m_draw.x >= kScreenW)
                p.m_draw.x = (p.m_draw.x + kScreenW) % kScreenW;
            if (p.m_draw.y < 40 || p.m_draw.y >= kScreenH)
                p.m_draw.y = 40 + (p.m_draw.y + kScreenH) % (kScreenH - 40);
            ++i;
        }
    }
    void Restore() { m_back->RestoreFromBackground(); }
    void RestoreWhole() { KanvoBltSurface(m_back.get(), 0, 0, kScreenW, kScreenH, m_site.get(), 0, 0); }
    void DrawPeople() { m_scene.Draw(m_back.get()); }
    void Present() { KanvoBltToDC(m_back.get(), &m_window, 0, 0); }
    const std::uint32_t* Pixels() const { return m_window.m_pixels.data(); }

private:
    std::unique_ptr<CDrawSurface> m_site;
    std::unique_ptr<CDrawSurface> m_back;
    std::vector<CSprite> m_people;
    CSpriteGroup m_scene;
    CRgbWindow m_window;
};

// Times the loop around the benchmark's own timing and reports the mean
// frame as a plain percentage of the budget.
class CBudget {
public:
    explicit CBudget(benchmark::State& state) : m_state(state), m_start(std::chrono::steady_clock::now()) {}
    ~CBudget() {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - m_start;
        const double perFrame =
            spent.count() / static_cast<double>(std::max<benchmark::IterationCount>(1, m_state.iterations()));
        m_state.counters["budget_pct"] = 100.0 * perFrame / kBudgetSeconds;
    }

private:
    benchmark::State& m_state;
    std::chrono::steady_clock::time_point m_start;
};

// Warm up to the steady state: the background's dirty set only grows, so a
// frame soon restores every tile anyone has walked over.
void Settle(CScene& scene) {
    for (int i = 0; i < 60; ++i) {
        scene.Walk();
        scene.Restore();
        scene.DrawPeople();
    }
}

void BM_Frame(benchmark::State& state) {
    CScene scene;
    Settle(scene);
    {
        CBudget budget(state);
        for (auto _ : state) {
            scene.Walk();
            scene.Restore();
            scene.DrawPeople();
            scene.Present();
            benchmark::DoNotOptimize(scene.Pixels());
        }
    }
}
BENCHMARK(BM_Frame);

void BM_FrameWholeBackgroundCopy(benchmark::State& state) {
    CScene scene;
    Settle(scene);
    {
        CBudget budget(state);
        for (auto _ : state) {
            scene.Walk();
            scene.RestoreWhole();
            scene.DrawPeople();
            scene.Present();
            benchmark::DoNotOptimize(scene.Pixels());
        }
    }
}
BENCHMARK(BM_FrameWholeBackgroundCopy);

void BM_FrameStage_Restore(benchmark::State& state) {
    CScene scene;
    Settle(scene);
    {
        CBudget budget(state);
        for (auto _ : state) {
            scene.Restore();
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_FrameStage_Restore);

void BM_FrameStage_SortAndDraw150(benchmark::State& state) {
    CScene scene;
    Settle(scene);
    {
        CBudget budget(state);
        for (auto _ : state) {
            scene.Walk();
            scene.DrawPeople();
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_FrameStage_SortAndDraw150);

void BM_FrameStage_ConvertToRgb32(benchmark::State& state) {
    CScene scene;
    {
        CBudget budget(state);
        for (auto _ : state) {
            scene.Present();
            benchmark::DoNotOptimize(scene.Pixels());
        }
    }
}
BENCHMARK(BM_FrameStage_ConvertToRgb32);

} // namespace
