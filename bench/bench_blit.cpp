// Sprite blits against their references, measured in the same run: the
// transparent row blitter against SDL's colour-keyed RLE blit of the same
// 8-bit sprites, and the opaque blitter against memcpy of the same bytes.
// Each comparison times both sides in alternation and reports the ratio.
#include "gfx/DrawRecord.h"
#include "gfx/PatternStore.h"
#include "tools/darpack/DarWriter.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
constexpr int kKey = 0;

// A figure-like sprite: a solid ellipse with a gap between the legs and a
// few holes, the rest transparent.
darpack::DarPicture Figure(int w, int h) {
    darpack::DarPicture p;
    p.width = w;
    p.height = h;
    p.transparent = kKey;
    p.pixels.resize(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double dx = (x - w / 2.0 + 0.5) / (w / 2.0);
            double dy = (y - h / 2.0 + 0.5) / (h / 2.0);
            bool inside = dx * dx + dy * dy <= 1.0;
            bool legs = y > h * 2 / 3 && x > w * 9 / 20 && x < w * 11 / 20;
            bool hole = (y % 11 == 5) && (x % 9 == 4);
            p.pixels[static_cast<std::size_t>(y * w + x)] =
                static_cast<std::uint8_t>(inside && !legs && !hole ? 16 + (x * 3 + y) % 200 : kKey);
        }
    return p;
}

darpack::DarPicture Opaque(int w, int h) {
    darpack::DarPicture p;
    p.width = w;
    p.height = h;
    p.transparent = -1;
    p.pixels.resize(static_cast<std::size_t>(w * h));
    for (int i = 0; i < w * h; ++i)
        p.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(1 + i % 250);
    return p;
}

darpack::DarPalette Palette() {
    darpack::DarPalette pal{};
    for (int i = 0; i < 256; ++i)
        darpack::SetPaletteColor(pal, i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3),
                                 static_cast<std::uint8_t>(255 - i));
    return pal;
}

int LoadPicture(int index, const darpack::DarPicture& pic) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!darpack::EncodeDar({pic}, Palette(), {}, &bytes, &error))
        return 0;
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size()]);
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    return PatEntryDAR(index, 1, PatSlotKind::File, std::move(copy), bytes.size());
}

struct Screen {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kScreenW * kScreenH, 7);
    KanvoSurfaceDesc desc;
    Screen() {
        desc.width = kScreenW;
        desc.height = kScreenH;
        desc.base = pixels.data();
        desc.topOffset = (kScreenH - 1) * kScreenW; // bottom-up, as the game's surfaces
        desc.pitch = -kScreenW;
        desc.clip = {0, 0, kScreenW, kScreenH};
    }
};

// SDL surfaces of the same sprite and screen, sharing one palette so the
// blit is a straight index copy.
struct SdlSide {
    SDL_Surface* screen = nullptr;
    SDL_Surface* sprite = nullptr;
    SDL_Palette* palette = nullptr;
    SdlSide(const darpack::DarPicture& pic, bool keyed) {
        palette = SDL_AllocPalette(256);
        darpack::DarPalette pal = Palette();
        SDL_Color colors[256];
        for (int i = 0; i < 256; ++i)
            colors[i] = {pal[static_cast<std::size_t>(i * 4 + 2)], pal[static_cast<std::size_t>(i * 4 + 1)],
                         pal[static_cast<std::size_t>(i * 4)], 255};
        SDL_SetPaletteColors(palette, colors, 0, 256);
        screen = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 8, SDL_PIXELFORMAT_INDEX8);
        sprite = SDL_CreateRGBSurfaceWithFormat(0, pic.width, pic.height, 8, SDL_PIXELFORMAT_INDEX8);
        SDL_SetSurfacePalette(screen, palette);
        SDL_SetSurfacePalette(sprite, palette);
        for (int y = 0; y < pic.height; ++y)
            std::memcpy(static_cast<std::uint8_t*>(sprite->pixels) + y * sprite->pitch,
                        pic.pixels.data() + static_cast<std::size_t>(y * pic.width),
                        static_cast<std::size_t>(pic.width));
        if (keyed) {
            SDL_SetColorKey(sprite, SDL_TRUE, static_cast<Uint32>(pic.transparent));
            SDL_SetSurfaceRLE(sprite, 1);
        }
        SDL_Rect r{0, 0, pic.width, pic.height};
        SDL_BlitSurface(sprite, nullptr, screen, &r); // builds the RLE form once, outside the timing
    }
    ~SdlSide() {
        SDL_FreeSurface(sprite);
        SDL_FreeSurface(screen);
        SDL_FreePalette(palette);
    }
};

// Positions spread over the screen, every sprite wholly inside.
std::vector<std::pair<int, int>> Positions(int w, int h) {
    std::vector<std::pair<int, int>> pos;
    for (int i = 0; i < 64; ++i)
        pos.emplace_back((i * 97) % (kScreenW - w + 1), (i * 61) % (kScreenH - h + 1));
    return pos;
}

// Positions where every sprite stands across an edge of the screen: a third
// to two thirds of it cut off at the left, right, top or bottom, as people
// walking in and out of the picture are.
std::vector<std::pair<int, int>> EdgePositions(int w, int h) {
    std::vector<std::pair<int, int>> pos;
    for (int i = 0; i < 64; ++i) {
        const int cutX = w / 3 + (i * 7) % (w / 3 + 1);
        const int cutY = h / 3 + (i * 5) % (h / 3 + 1);
        const int x = (i * 97) % (kScreenW - w + 1);
        const int y = (i * 61) % (kScreenH - h + 1);
        switch (i % 4) {
        case 0:
            pos.emplace_back(-cutX, y);
            break;
        case 1:
            pos.emplace_back(kScreenW - w + cutX, y);
            break;
        case 2:
            pos.emplace_back(x, -cutY);
            break;
        default:
            pos.emplace_back(x, kScreenH - h + cutY);
            break;
        }
    }
    return pos;
}

using Clock = std::chrono::steady_clock;

void TransparentBlits(benchmark::State& state, bool atEdges) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    PatFreeFrom(0);
    darpack::DarPicture pic = Figure(w, h);
    if (LoadPicture(1, pic) != 1) {
        state.SkipWithError("sprite did not load");
        return;
    }
    Screen ours;
    SdlSide sdl(pic, true);
    const auto pos = atEdges ? EdgePositions(w, h) : Positions(w, h);
    KanvoDrawRecord rec;
    rec.pattern = 1;
    double oursNs = 0, sdlNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (auto [x, y] : pos) {
            rec.x = x;
            rec.y = y;
            PatDrawRaw(&ours.desc, &rec);
        }
        auto t1 = Clock::now();
        for (auto [x, y] : pos) {
            SDL_Rect r{x, y, w, h};
            SDL_BlitSurface(sdl.sprite, nullptr, sdl.screen, &r);
        }
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(ours.pixels.data());
        benchmark::DoNotOptimize(sdl.screen->pixels);
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        sdlNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double blits = static_cast<double>(state.iterations()) * static_cast<double>(pos.size());
    state.counters["ours_ns"] = oursNs / blits;
    state.counters["sdl_rle_ns"] = sdlNs / blits;
    state.counters["speedup_vs_sdl"] = sdlNs / oursNs; // above 1: faster than SDL
    PatFreeFrom(0);
}
void TransparentVsSdl(benchmark::State& state) {
    TransparentBlits(state, false);
}
BENCHMARK(TransparentVsSdl)->Args({32, 48})->Args({64, 96})->Args({160, 120});

// The same sprites clipped by the screen's edges (SDL clips its RLE blit too).
void TransparentClippedVsSdl(benchmark::State& state) {
    TransparentBlits(state, true);
}
BENCHMARK(TransparentClippedVsSdl)->Args({32, 48})->Args({64, 96})->Args({160, 120});

void OpaqueVsMemcpy(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    PatFreeFrom(0);
    darpack::DarPicture pic = Opaque(w, h);
    if (LoadPicture(1, pic) != 1) {
        state.SkipWithError("picture did not load");
        return;
    }
    Screen ours;
    std::vector<std::uint8_t> target(kScreenW * kScreenH, 7);
    const auto pos = Positions(w, h);
    KanvoDrawRecord rec;
    rec.pattern = 1;
    // The same pixels where the pattern keeps them: each row behind its
    // 4-byte run header, rows bottom-up.
    const PatternRecord* stored = PatGetRecord(1);
    double oursNs = 0, copyNs = 0, inPlaceNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (auto [x, y] : pos) {
            rec.x = x;
            rec.y = y;
            PatDrawRaw(&ours.desc, &rec);
        }
        auto t1 = Clock::now();
        for (auto [x, y] : pos)
            for (int row = 0; row < h; ++row)
                std::memcpy(target.data() + static_cast<std::size_t>((y + row) * kScreenW + x),
                            pic.pixels.data() + static_cast<std::size_t>(row * w),
                            static_cast<std::size_t>(w));
        auto t2 = Clock::now();
        for (auto [x, y] : pos)
            for (int row = 0; row < h; ++row)
                std::memcpy(target.data() + static_cast<std::size_t>((y + row) * kScreenW + x),
                            stored->runs + static_cast<std::size_t>((h - 1 - row) * stored->stride + 4),
                            static_cast<std::size_t>(w));
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(ours.pixels.data());
        benchmark::DoNotOptimize(target.data());
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        copyNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        inPlaceNs += std::chrono::duration<double, std::nano>(t3 - t2).count();
    }
    const double blits = static_cast<double>(state.iterations()) * static_cast<double>(pos.size());
    state.counters["ours_ns"] = oursNs / blits;
    state.counters["memcpy_ns"] = copyNs / blits;
    state.counters["memcpy_in_place_ns"] = inPlaceNs / blits;
    state.counters["share_of_memcpy"] = copyNs / oursNs; // 1: as fast as memcpy from a packed buffer
    state.counters["share_of_memcpy_in_place"] =
        inPlaceNs / oursNs; // 1: as fast as memcpy of the stored rows
    PatFreeFrom(0);
}
BENCHMARK(OpaqueVsMemcpy)->Args({32, 48})->Args({160, 120})->Args({640, 480});

} // namespace
