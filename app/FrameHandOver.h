#pragma once
// Where the render thread leaves each finished frame for the window: the
// 8-bit picture and its colours are copied in under a small lock of its own,
// and the user-interface thread turns the newest frame into true colour when
// it paints. Painting never waits for the game lock, and the render thread
// never waits for a paint longer than one conversion.
#include "gfx/Presenter.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

class CFrameHandOver : public CPresenter {
public:
    CFrameHandOver(int width, int height);

    // The render thread's blit: the rectangle is copied into the waiting
    // frame (clipped to it) and the frame counts as new.
    void Present(int x, int y, int width, int height, const KanvoSurfaceDesc& source, int sx, int sy,
                 const std::uint8_t* colors) override;

    // Fills the whole frame with one colour index (black is 0 in every
    // colour table the game uses) and counts it as new.
    void Fill(std::uint8_t index, std::uint32_t rgb);

    // The newest frame as 0xFFRRGGBB words, top row first, stride words a
    // row. False (out untouched) when nothing new arrived since serial.
    bool Convert(std::uint32_t* out, int stride, std::uint64_t& serial) const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint64_t Serial() const;

private:
    const int m_width;
    const int m_height;
    mutable std::mutex m_lock;
    std::vector<std::uint8_t> m_pixels; // top row first
    std::array<std::uint32_t, 256> m_palette{};
    std::uint64_t m_serial = 0;
};
