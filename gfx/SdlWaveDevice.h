#pragma once
// The machine's default sound output, through SDL's audio subsystem only.
// Each opening starts the subsystem and each closing stops it again, so the
// frame can close and reopen the output at every change of focus and a
// driver chosen through the environment is honoured at the next opening.
#include "gfx/WaveDevice.h"

#include <cstdint>

class CSdlWaveDevice : public CWaveDevice {
public:
    CSdlWaveDevice() = default;
    ~CSdlWaveDevice() override;
    CSdlWaveDevice(const CSdlWaveDevice&) = delete;
    CSdlWaveDevice& operator=(const CSdlWaveDevice&) = delete;

    bool Open(CWaveSource* source) override;
    void Close() override;
    int Rate() const override { return m_rate; }
    void Lock() override;
    void Unlock() override;

    bool IsOpen() const { return m_device != 0; }

private:
    static void Pull(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t m_device = 0; // 0: not open
    bool m_subsystem = false;   // the audio subsystem was started by us
    int m_rate = 0;
    CWaveSource* m_source = nullptr;
};
