/*
 * Keeps the source pointer under one mutex that Render holds for the whole pull, so Close cannot
 * return while a Render is still using the source.
 */
#include "gfx/CaptureWaveDevice.h"

CCaptureWaveDevice::CCaptureWaveDevice(int rate, bool present) : m_rate(rate), m_present(present) {}

bool CCaptureWaveDevice::Open(CWaveSource* source) {
    if (!m_present)
        return false;
    std::lock_guard<std::mutex> g(m_lock);
    m_source = source;
    ++m_openCount;
    return true;
}

void CCaptureWaveDevice::Close() {
    std::lock_guard<std::mutex> g(m_lock);
    m_source = nullptr;
}

std::vector<std::int16_t> CCaptureWaveDevice::Render(int frames) {
    // Two samples per frame; a negative count gives an empty vector.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames < 0 ? 0 : frames) * 2, 0);
    std::lock_guard<std::mutex> g(m_lock);
    if (m_source && frames > 0)
        m_source->Render(out.data(), frames);
    return out;
}
