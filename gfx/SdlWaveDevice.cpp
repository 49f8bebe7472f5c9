#include "gfx/SdlWaveDevice.h"

#include <SDL.h>

namespace {

// 44.1 kHz stereo with 512-frame pulls keeps the delay near 12 ms, well
// below what a player notices on a click.
constexpr int kRate = 44100;
constexpr int kPullFrames = 512;

} // namespace

CSdlWaveDevice::~CSdlWaveDevice() {
    Close();
}

bool CSdlWaveDevice::Open(CWaveSource* source) {
    if (m_device != 0)
        return true;
    // SDL would otherwise turn Ctrl+C and the session's end into events that
    // nobody here reads, and the game could no longer be stopped that way.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    m_subsystem = true;
    m_source = source;

    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kPullFrames;
    want.callback = &CSdlWaveDevice::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, and
    // the mixer always sees the one format the waves were converted to.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystem = false;
        m_source = nullptr;
        return false;
    }
    m_rate = have.freq;
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void CSdlWaveDevice::Close() {
    if (m_device != 0) {
        // Waits for a pull in progress; the caller must not hold the lock.
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    if (m_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystem = false;
    }
    m_source = nullptr;
    m_rate = 0;
}

void CSdlWaveDevice::Lock() {
    if (m_device != 0)
        SDL_LockAudioDevice(m_device);
}

void CSdlWaveDevice::Unlock() {
    if (m_device != 0)
        SDL_UnlockAudioDevice(m_device);
}

void CSdlWaveDevice::Pull(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<CSdlWaveDevice*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(std::int16_t));
    // SDL keeps its device lock held around this call, the same lock that
    // Lock() takes, so the voices cannot change under the mix.
    if (device->m_source)
        device->m_source->Render(reinterpret_cast<std::int16_t*>(stream), frames);
    else
        SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
}
