#pragma once
// The sound output under the wave slots. The slots and their voices are
// mixed by the library itself; a device only opens the output, pulls mixed
// frames from the library when it needs them and lets the library change the
// voices without racing the pull.
//
// Frames are always interleaved signed 16-bit stereo at the device's rate,
// and every wave is converted to that form when it is loaded, so the pull
// does nothing but add and clip.
#include <cstdint>
#include <functional>
#include <memory>

// What a device pulls from. Render is called with the device locked and must
// fill exactly `frames` stereo frames; it never allocates or waits.
class CWaveSource {
public:
    virtual ~CWaveSource() = default;
    virtual void Render(std::int16_t* out, int frames) = 0;
};

class CWaveDevice {
public:
    virtual ~CWaveDevice() = default;

    // Opens the default output and starts pulling from `source`. False when
    // the machine has no output to give; the game then goes on without sound.
    virtual bool Open(CWaveSource* source) = 0;
    // Stops pulling and lets the output go. Harmless when not open.
    virtual void Close() = 0;
    // Frames per second of the open output.
    virtual int Rate() const = 0;

    // While locked, the device does not pull.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// Makes the device for the next opening of the sound system. The device is
// shared so that whoever made it (a test, a recording tool) can still reach
// it after the sound system lets it go.
using WaveDeviceFactory = std::function<std::shared_ptr<CWaveDevice>()>;

// Holds a device locked for one scope.
class CWaveDeviceLock {
public:
    explicit CWaveDeviceLock(CWaveDevice* device) : m_device(device) {
        if (m_device)
            m_device->Lock();
    }
    ~CWaveDeviceLock() {
        if (m_device)
            m_device->Unlock();
    }
    CWaveDeviceLock(const CWaveDeviceLock&) = delete;
    CWaveDeviceLock& operator=(const CWaveDeviceLock&) = delete;

private:
    CWaveDevice* m_device;
};
