/*
 * Keeps one 8-bit frame with its palette and a serial number, all guarded by m_lock. Present and
 * Fill change the frame and raise the serial, and Convert compares the caller's serial with it to
 * skip work when nothing has changed. The size is fixed at construction, so it can be read without
 * the lock.
 */
#include "app/FrameHandOver.h"

#include <cstring>

CFrameHandOver::CFrameHandOver(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, 0) {
    m_palette.fill(0xFF000000u);
}

void CFrameHandOver::Present(int x, int y, int width, int height, const KanvoSurfaceDesc& source, int sx,
                             int sy, const std::uint8_t* colors) {
    // Clipping comes first because the row copies below do no bounds checks. A rectangle wholly
    // outside changes nothing and does not raise the serial.
    if (!KanvoClipToTarget(m_width, m_height, x, y, width, height, sx, sy))
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    for (int row = 0; row < height; ++row)
        std::memcpy(&m_pixels[static_cast<std::size_t>(y + row) * m_width + x], source.Pixel(sx, sy + row),
                    static_cast<std::size_t>(width));
    // Null colours keep the palette of the earlier frame. Table entries are four bytes with blue
    // first, so bytes 10, 20, 30 become 0xFF1E140A.
    if (colors) {
        for (int i = 0; i < 256; ++i) {
            const std::uint8_t* c = colors + 4 * i;
            m_palette[static_cast<std::size_t>(i)] =
                0xFF000000u | (std::uint32_t{c[2]} << 16) | (std::uint32_t{c[1]} << 8) | std::uint32_t{c[0]};
        }
    }
    ++m_serial;
}

void CFrameHandOver::Fill(std::uint8_t index, std::uint32_t rgb) {
    std::lock_guard<std::mutex> lock(m_lock);
    std::memset(m_pixels.data(), index, m_pixels.size());
    m_palette[index] = 0xFF000000u | rgb;
    ++m_serial;
}

bool CFrameHandOver::Convert(std::uint32_t* out, int stride, std::uint64_t& serial) const {
    std::lock_guard<std::mutex> lock(m_lock);
    // The serial starts at 0, so a caller that also starts at 0 gets false until the first Present
    // or Fill.
    if (serial == m_serial)
        return false;
    const std::uint8_t* src = m_pixels.data();
    for (int row = 0; row < m_height; ++row) {
        // The stride counts 32-bit words, not bytes, and may be larger than the width. The words
        // past the width are left alone.
        std::uint32_t* dst = out + static_cast<std::ptrdiff_t>(row) * stride;
        for (int col = 0; col < m_width; ++col)
            dst[col] = m_palette[src[col]];
        src += m_width;
    }
    serial = m_serial;
    return true;
}

std::uint64_t CFrameHandOver::Serial() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_serial;
}
