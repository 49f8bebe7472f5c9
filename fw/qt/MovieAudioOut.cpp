#include "fw/qt/MovieAudioOut.h"

#include <SDL.h>

CMovieAudioOut::~CMovieAudioOut() {
    Close();
}

bool CMovieAudioOut::Open(int rate, int channels) {
    Close();
    if (rate < 1 || channels < 1 || channels > 8)
        return false;
    // As for the game's own output: SDL must not take over Ctrl+C.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The subsystem counts its users, so the game's output opening and
    // closing around us does not pull it from under this device.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    m_subsystem = true;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    want.callback = nullptr; // fed through SDL_QueueAudio
    SDL_AudioSpec have{};
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        Close();
        return false;
    }
    m_maxQueued = static_cast<std::size_t>(rate) * static_cast<std::size_t>(channels) * sizeof(std::int16_t) *
                  kMaxQueuedMs / 1000;
    m_total = 0;
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void CMovieAudioOut::Close() {
    if (m_device != 0) {
        SDL_ClearQueuedAudio(m_device);
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    if (m_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystem = false;
    }
}

std::size_t CMovieAudioOut::Queue(const std::int16_t* samples, std::size_t count) {
    if (m_device == 0 || !samples || count == 0)
        return 0;
    const std::size_t bytes = count * sizeof(std::int16_t);
    if (bytes > 0xFFFFFFFFu || SDL_GetQueuedAudioSize(m_device) + bytes > m_maxQueued)
        return 0;
    if (SDL_QueueAudio(m_device, samples, static_cast<Uint32>(bytes)) != 0)
        return 0;
    m_total += bytes;
    return count;
}

std::size_t CMovieAudioOut::QueuedBytes() const {
    return m_device != 0 ? SDL_GetQueuedAudioSize(m_device) : 0;
}
