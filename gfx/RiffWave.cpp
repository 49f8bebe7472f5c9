#include "gfx/RiffWave.h"

#include <algorithm>
#include <cstring>

namespace {

// Rates outside this range are not sound any of the game's files would
// hold; the upper end also bounds how much a file can grow when it is
// converted to the output rate.
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool Is(const std::uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

// One channel's sample at frame `frame`, as signed 16 bits.
std::int32_t Sample(const std::uint8_t* data, const WavePcmFormat& f, std::size_t frame, int channel) {
    const int source = channel < f.channels ? channel : 0;
    if (f.bitsPerSample == 8)
        return (static_cast<std::int32_t>(data[frame * static_cast<std::size_t>(f.channels) + source]) - 128)
               << 8;
    const std::uint8_t* p = data + (frame * static_cast<std::size_t>(f.channels) + source) * 2;
    return static_cast<std::int16_t>(U16(p));
}

} // namespace

bool WaveFindChunks(const std::uint8_t* image, std::size_t size, WaveChunks* out) {
    *out = WaveChunks{};
    if (!image || size < 12 || !Is(image, "RIFF") || !Is(image + 8, "WAVE"))
        return false;
    // A RIFF size larger than the file stops at the file's end.
    const std::uint64_t end = std::min<std::uint64_t>(8ull + U32(image + 4), size);
    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t at = 12;
    while (at + 8 <= end) {
        const std::uint8_t* chunk = image + at;
        const std::uint32_t length = U32(chunk + 4);
        if (length > end - at - 8)
            return false; // a chunk that claims more than is there
        if (!haveFormat && Is(chunk, "fmt ")) {
            // Shorter than 16 bytes a format cannot say how big a sample is.
            if (length < 16)
                return false;
            out->format = chunk + 8;
            out->formatSize = length;
            haveFormat = true;
        } else if (!haveData && Is(chunk, "data")) {
            out->data = chunk + 8;
            out->dataSize = length;
            haveData = true;
        }
        if (haveFormat && haveData)
            return true;
        at += 8ull + length + (length & 1u);
    }
    return false;
}

bool WaveReadPcmFormat(const WaveChunks& chunks, WavePcmFormat* out) {
    *out = WavePcmFormat{};
    if (!chunks.format || chunks.formatSize < 16)
        return false;
    const std::uint8_t* f = chunks.format;
    const std::uint16_t tag = U16(f);
    const std::uint16_t channels = U16(f + 2);
    const std::uint32_t rate = U32(f + 4);
    const std::uint16_t bits = U16(f + 14);
    if (tag != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate < kMinRate ||
        rate > kMaxRate)
        return false;
    out->channels = channels;
    out->rate = static_cast<int>(rate);
    out->bitsPerSample = bits;
    return true;
}

bool WaveDecode(const std::uint8_t* image, std::size_t size, int outRate, std::vector<std::int16_t>* frames) {
    frames->clear();
    WaveChunks chunks;
    WavePcmFormat f;
    if (outRate <= 0 || !WaveFindChunks(image, size, &chunks) || !WaveReadPcmFormat(chunks, &f))
        return false;
    const std::size_t frameBytes =
        static_cast<std::size_t>(f.channels) * static_cast<std::size_t>(f.bitsPerSample / 8);
    const std::size_t in = chunks.dataSize / frameBytes;
    if (in == 0)
        return false;
    if (f.rate == outRate) {
        frames->resize(in * 2);
        for (std::size_t i = 0; i < in; ++i)
            for (int c = 0; c < 2; ++c)
                (*frames)[i * 2 + static_cast<std::size_t>(c)] =
                    static_cast<std::int16_t>(Sample(chunks.data, f, i, c));
        return true;
    }
    // Straight-line interpolation between neighbouring frames; the last
    // frame is held rather than blended with nothing.
    const std::uint64_t inRate = static_cast<std::uint64_t>(f.rate);
    const std::uint64_t toRate = static_cast<std::uint64_t>(outRate);
    const std::size_t out = std::max<std::size_t>(1, static_cast<std::size_t>(in * toRate / inRate));
    frames->resize(out * 2);
    for (std::size_t i = 0; i < out; ++i) {
        const std::uint64_t position = i * inRate;
        const std::size_t a = static_cast<std::size_t>(position / toRate);
        const std::int64_t frac = static_cast<std::int64_t>(position % toRate);
        const std::size_t b = a + 1 < in ? a + 1 : a;
        for (int c = 0; c < 2; ++c) {
            const std::int64_t sa = Sample(chunks.data, f, a, c);
            const std::int64_t sb = Sample(chunks.data, f, b, c);
            (*frames)[i * 2 + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(sa + (sb - sa) * frac / static_cast<std::int64_t>(toRate));
        }
    }
    return true;
}
