#pragma once
// The movie window's own sound output: an SDL audio device of its own, fed
// by queueing 16-bit samples rather than by a pull, so the window pushes the
// sound along as it decodes the pictures. The game's sound output is closed
// while a movie plays; this one opens and closes with the movie. No toolkit
// here.
#include <cstddef>
#include <cstdint>

class CMovieAudioOut {
public:
    // More than this much sound waiting in the device is not queued: a
    // player running faster than real time (or a device that does not drain)
    // must not pile up memory.
    static constexpr int kMaxQueuedMs = 2000;

    CMovieAudioOut() = default;
    ~CMovieAudioOut();
    CMovieAudioOut(const CMovieAudioOut&) = delete;
    CMovieAudioOut& operator=(const CMovieAudioOut&) = delete;

    // Opens the default output for interleaved signed 16-bit samples at
    // `rate` with `channels` channels and starts it. False when the machine
    // has no sound to give; the movie then plays silent.
    bool Open(int rate, int channels);
    // Drops what is still queued and lets the output go. Harmless when closed.
    void Close();
    bool IsOpen() const { return m_device != 0; }

    // Queues `count` samples (all channels together). Returns how many were
    // taken: all of them, or none when the device is closed or full.
    std::size_t Queue(const std::int16_t* samples, std::size_t count);
    // Bytes waiting in the device.
    std::size_t QueuedBytes() const;
    // Bytes taken by Queue since Open, for checking that sound went out.
    std::uint64_t BytesQueuedSinceOpen() const { return m_total; }

private:
    std::uint32_t m_device = 0; // 0: closed
    bool m_subsystem = false;   // the audio subsystem was started by us
    std::size_t m_maxQueued = 0;
    std::uint64_t m_total = 0;
};
