// gen_eventsounds: the sounds of the sample world's night-time and trouble
// events, 16-bit mono PCM wave files at 22050 Hz like the shop's own sounds:
//
//   se/ev_alarm.wav    a burglar alarm bell ringing in the night
//   se/ev_steps.wav    quick footsteps running off and the door banging
//   se/ev_whistle.wav  the health officer's two blasts on a whistle
//   se/ev_sigh.wav     a falling, tired two-note phrase (a waiter's notice)
#include "tools/art/ArtIo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Track = std::vector<double>;

// The same noise on every build.
class Noise {
public:
    double Next() {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t m_state = 0x45564E54u;
};

std::size_t At(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * kRate + 0.5);
}

void Grow(Track& t, double end) {
    if (t.size() < At(end))
        t.resize(At(end), 0.0);
}

// A tone with a linear attack and an exponential decay; vibrato in Hz.
void Tone(Track& t, double start, double length, double hz, double volume, double attack, double decay,
          double vibratoHz = 0.0, double vibratoDepth = 0.0) {
    Grow(t, start + length);
    const std::size_t first = At(start);
    const std::size_t count = At(length);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double s = static_cast<double>(i) / kRate;
        const double f = hz * (1.0 + vibratoDepth * std::sin(2 * kPi * vibratoHz * s));
        phase += f / kRate;
        const double env = std::min(1.0, s / attack) * std::exp(-s / decay);
        const double tail = std::min(1.0, (length - s) * 200.0); // no click at the end
        t[first + i] += volume * env * tail * std::sin(2 * kPi * phase);
    }
}

// A burst of noise, low-passed by a running average of width smooth.
void Thump(Track& t, double start, double length, double volume, int smooth, Noise& noise) {
    Grow(t, start + length);
    const std::size_t first = At(start);
    const std::size_t count = At(length);
    double avg = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double s = static_cast<double>(i) / kRate;
        avg += (noise.Next() - avg) / smooth;
        t[first + i] += volume * avg * std::exp(-s / (length * 0.3));
    }
}

Track Alarm() {
    // A bell struck twenty times a second for a second and a half.
    Track t;
    for (int k = 0; k < 30; ++k) {
        Tone(t, k * 0.05, 0.2, 1180.0, 0.5, 0.001, 0.05);
        Tone(t, k * 0.05, 0.2, 2950.0, 0.2, 0.001, 0.03);
    }
    return t;
}

Track Steps(Noise& noise) {
    Track t;
    for (int k = 0; k < 8; ++k)
        Thump(t, k * 0.14, 0.08, 0.6 - k * 0.05, 12, noise);
    // The door bangs shut behind them.
    Thump(t, 1.25, 0.35, 1.0, 40, noise);
    Tone(t, 1.25, 0.35, 90.0, 0.5, 0.002, 0.12);
    return t;
}

Track Whistle() {
    // A pea whistle trills; a short blast, then a long one.
    Track t;
    Tone(t, 0.0, 0.25, 2500.0, 0.6, 0.01, 1.0, 28.0, 0.03);
    Tone(t, 0.4, 0.8, 2500.0, 0.6, 0.01, 2.0, 28.0, 0.03);
    return t;
}

Track Sigh() {
    // Two soft notes falling a fourth, like a tired "oh well".
    Track t;
    Tone(t, 0.0, 0.45, 392.0, 0.5, 0.04, 0.5, 5.0, 0.004);
    Tone(t, 0.0, 0.45, 784.0, 0.1, 0.04, 0.3);
    Tone(t, 0.45, 0.9, 294.0, 0.5, 0.04, 0.6, 5.0, 0.004);
    Tone(t, 0.45, 0.9, 588.0, 0.1, 0.04, 0.3);
    return t;
}

bool WriteWave(const std::string& path, const Track& track, double peak = 0.8) {
    double max = 0.0;
    for (double v : track)
        max = std::max(max, std::fabs(v));
    const double gain = max > 0 ? peak / max : 1.0;
    const auto dataBytes = static_cast<std::uint32_t>(track.size() * 2);
    std::vector<std::uint8_t> out;
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int k = 0; k < bytes; ++k)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    };
    auto tag = [&out](const char* s) {
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<std::uint8_t>(s[k]));
    };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (double v : track) {
        const long s = std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767.0);
        put(static_cast<std::uint32_t>(static_cast<std::int16_t>(s)) & 0xFFFF, 2);
    }
    return art::WriteBytes(path, out);
}

bool Generate(const std::string& gameDir) {
    const std::string se = art::GameFolder(gameDir, "se");
    if (se.empty())
        return false;
    Noise noise;
    return WriteWave(se + "/ev_alarm.wav", Alarm(), 0.6) && WriteWave(se + "/ev_steps.wav", Steps(noise)) &&
           WriteWave(se + "/ev_whistle.wav", Whistle(), 0.6) && WriteWave(se + "/ev_sigh.wav", Sigh());
}

} // namespace

int main(int argc, char** argv) {
    return art::RunGenerator(argc, argv, Generate);
}
