#pragma once
// An output that plays nothing: it mixes only when asked and hands the frames
// back, so tests (and tools that write the mix to a file) can check every
// sample. It has no thread; Render runs the pull on the caller's thread.
#include "gfx/WaveDevice.h"

#include <cstdint>
#include <mutex>
#include <vector>

class CCaptureWaveDevice : public CWaveDevice {
public:
    // present false stands for a machine without a sound output: Open fails.
    explicit CCaptureWaveDevice(int rate = 22050, bool present = true);

    bool Open(CWaveSource* source) override;
    void Close() override;
    int Rate() const override { return m_rate; }
    void Lock() override { m_lock.lock(); }
    void Unlock() override { m_lock.unlock(); }

    bool IsOpen() const { return m_source != nullptr; }
    int OpenCount() const { return m_openCount; }
    // Mixes the next `frames` stereo frames (left, right, left, ...). A closed
    // device gives silence.
    std::vector<std::int16_t> Render(int frames);

private:
    int m_rate;
    bool m_present;
    int m_openCount = 0;
    CWaveSource* m_source = nullptr;
    std::mutex m_lock;
};
