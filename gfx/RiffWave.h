#pragma once
// Wave files as the game ships them: a RIFF form of type "WAVE" with a "fmt "
// chunk and a "data" chunk, holding 8-bit unsigned or 16-bit signed PCM,
// mono or stereo. Everything is checked against the bytes actually there
// before it is used, so a cut-off or damaged file is refused, never read past.
#include <cstddef>
#include <cstdint>
#include <vector>

struct WaveChunks {
    const std::uint8_t* format = nullptr; // the first "fmt " chunk's bytes
    std::uint32_t formatSize = 0;
    const std::uint8_t* data = nullptr; // the first "data" chunk's bytes
    std::uint32_t dataSize = 0;
};

// Walks the chunks from offset 12 to the end of the RIFF chunk or of the
// image, whichever comes first, and stops as soon as both chunks are found.
// False for an image that is not a RIFF "WAVE" form, a chunk that reaches
// past the end, a "fmt " chunk too short to name the sample size, or a
// missing chunk.
bool WaveFindChunks(const std::uint8_t* image, std::size_t size, WaveChunks* out);

struct WavePcmFormat {
    int channels = 0;      // 1 or 2
    int rate = 0;          // frames per second
    int bitsPerSample = 0; // 8 (unsigned) or 16 (signed)
};

// Reads the format chunk. False for anything but plain PCM the game can play.
bool WaveReadPcmFormat(const WaveChunks& chunks, WavePcmFormat* out);

// The whole wave as interleaved signed 16-bit stereo at outRate. A trailing
// part of a frame is dropped. False when the file cannot be played: not PCM,
// a format out of range, or not one whole frame of sound.
bool WaveDecode(const std::uint8_t* image, std::size_t size, int outRate, std::vector<std::int16_t>* frames);
