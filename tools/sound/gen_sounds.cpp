// gen_sounds: every sound the restaurant makes, synthesised from tones,
// envelopes and noise, as 16-bit mono PCM wave files at 22050 Hz:
//
//   se/welcom0.wav, se/welcom1.wav  door chime as a waiter greets a party
//                                   (one for each of the waiters' two voices)
//   se/check0.wav, se/check1.wav    the register at check-out
//   se/juu01.wav                    a dish hitting the hot pan
//   se/max.wav                      warning: a guest has lost patience
//   se/open.wav, se/close.wav       opening and closing of the day
//   se/month.wav                    the period report
//   se/rankup.wav                   promotion fanfare
//   bgm/bgm1.wav, bgm/bgm2.wav      two short looping tunes for the dining room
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

// A deterministic noise source, so every build makes the same files.
class Noise {
public:
    double Next() {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t m_state = 0x4B4F5256u;
};

int Samples(double seconds) {
    return static_cast<int>(seconds * kRate + 0.5);
}

double NoteFrequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

enum class Wave { Sine, Triangle, Square, Bell, Pluck };

double Oscillator(Wave wave, double phase) {
    double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * kPi * p);
    case Wave::Triangle:
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Square:
        // A softened square: the odd harmonics up to the seventh.
        return (std::sin(2 * kPi * p) + std::sin(6 * kPi * p) / 3 + std::sin(10 * kPi * p) / 5 +
                std::sin(14 * kPi * p) / 7) *
               0.8;
    case Wave::Bell:
        return std::sin(2 * kPi * p) + 0.5 * std::sin(2 * kPi * p * 2.76) +
               0.25 * std::sin(2 * kPi * p * 5.4);
    case Wave::Pluck:
        return std::sin(2 * kPi * p) + 0.4 * std::sin(4 * kPi * p) + 0.2 * std::sin(6 * kPi * p);
    }
    return 0;
}

// Attack, decay to sustain, release at the end; times in seconds.
struct Envelope {
    double attack = 0.005, decay = 0.1, sustain = 0.6, release = 0.05;
};

double EnvelopeAt(const Envelope& e, double t, double length) {
    double v;
    if (t < e.attack)
        v = t / e.attack;
    else if (t < e.attack + e.decay)
        v = 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
    else
        v = e.sustain;
    double untilEnd = length - t;
    if (untilEnd < e.release)
        v *= std::max(0.0, untilEnd / e.release);
    return v;
}

// Mixes a note into the track at a start time.
void AddTone(Track& track, double start, double length, double frequency, double volume, Wave wave,
             const Envelope& env, double vibrato = 0.0) {
    int first = Samples(start), n = Samples(length);
    if (first + n > static_cast<int>(track.size()))
        track.resize(first + n, 0.0);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = frequency * (1.0 + vibrato * std::sin(2 * kPi * 5.5 * t));
        phase += f / kRate;
        track[first + i] += volume * EnvelopeAt(env, t, length) * Oscillator(wave, phase);
    }
}

// Noise through a one-pole filter (brightness 0..1: smaller is darker), shaped by an
// envelope and an optional crackle (random bursts).
void AddNoise(Track& track, double start, double length, double volume, double brightness,
              const Envelope& env, double crackle, Noise& noise) {
    int first = Samples(start), n = Samples(length);
    if (first + n > static_cast<int>(track.size()))
        track.resize(first + n, 0.0);
    // Dark noise is low-passed; bright noise keeps only what a slow low-pass
    // leaves out, the hiss.
    const bool hiss = brightness > 0.5;
    const double coefficient = hiss ? 1.0 - brightness : brightness;
    double low = 0, burst = 0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double x = noise.Next();
        low += coefficient * (x - low);
        double sample = hiss ? x - low : low;
        if (crackle > 0) {
            if (noise.Next() > 1.0 - crackle)
                burst = 1.0;
            burst *= 0.995;
            sample *= 0.4 + burst;
        }
        track[first + i] += volume * EnvelopeAt(env, t, length) * sample;
    }
}

// Scales the track to a peak and writes it as a 16-bit mono wave file.
bool WriteWave(const std::string& path, Track track, double peak = 0.85) {
    double max = 0;
    for (double v : track)
        max = std::max(max, std::fabs(v));
    double gain = max > 0 ? peak / max : 1.0;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(track.size() * 2);
    std::vector<std::uint8_t> out;
    auto put32 = [&out](std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    };
    auto put16 = [&out](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&out](const char* t) {
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<std::uint8_t>(t[k]));
    };
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (double v : track) {
        long s = std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767.0);
        put16(static_cast<std::uint32_t>(static_cast<std::int16_t>(s)) & 0xFFFF);
    }
    return art::WriteBytes(path, out);
}

// ------------------------------------------------------------ effects

// Two-note door chime: ding-dong, higher for the second voice.
Track DoorChime(int voice) {
    Track t;
    Envelope bell{0.002, 0.6, 0.0, 0.05};
    int base = voice == 0 ? 76 : 81; // E5 / A5
    AddTone(t, 0.0, 0.9, NoteFrequency(base), 0.6, Wave::Bell, bell);
    AddTone(t, 0.28, 1.1, NoteFrequency(base - 4), 0.6, Wave::Bell, bell);
    return t;
}

// The register: keys, the drawer bell, and the drawer rolling out.
Track Register(int voice, Noise& noise) {
    Track t;
    Envelope click{0.001, 0.02, 0.0, 0.005};
    for (int k = 0; k < 3; ++k)
        AddNoise(t, k * 0.07, 0.03, 0.5, 0.9, click, 0, noise);
    Envelope ring{0.001, 0.9, 0.0, 0.1};
    double bell = voice == 0 ? 2093.0 : 2349.0;
    AddTone(t, 0.24, 1.0, bell, 0.5, Wave::Bell, ring);
    AddTone(t, 0.24, 1.0, bell * 1.5, 0.25, Wave::Sine, ring);
    Envelope roll{0.01, 0.05, 0.6, 0.1};
    AddNoise(t, 0.24, 0.35, 0.3, 0.05, roll, 0.02, noise);
    return t;
}

// Frying: bright hiss with crackles that fades out.
Track Sizzle(Noise& noise) {
    Track t;
    Envelope env{0.02, 1.2, 0.35, 0.4};
    AddNoise(t, 0.0, 1.8, 0.8, 0.9, env, 0.004, noise);
    Envelope hit{0.001, 0.1, 0.0, 0.02};
    AddNoise(t, 0.0, 0.12, 0.6, 0.2, hit, 0, noise);
    return t;
}

// Three sharp beeps.
Track Warning() {
    Track t;
    Envelope env{0.003, 0.02, 0.9, 0.01};
    for (int k = 0; k < 3; ++k)
        AddTone(t, k * 0.16, 0.1, 1568.0, 0.6, Wave::Square, env);
    return t;
}

struct Note {
    double beat;   // start, in beats
    double length; // in beats
    int midi;      // 0 = rest
};

void Play(Track& t, const std::vector<Note>& notes, double tempo, double volume, Wave wave,
          const Envelope& env, double offset = 0.0, double vibrato = 0.0) {
    const double beat = 60.0 / tempo;
    for (const Note& n : notes)
        if (n.midi > 0)
            AddTone(t, offset + n.beat * beat, n.length * beat, NoteFrequency(n.midi), volume, wave, env,
                    vibrato);
}

Track OpeningFanfare() {
    Track t;
    Envelope brass{0.02, 0.1, 0.7, 0.08};
    Play(t, {{0, 0.5, 67}, {0.5, 0.5, 67}, {1, 0.5, 67}, {1.5, 1.5, 72}, {3, 0.5, 76}, {3.5, 2, 79}}, 150,
         0.5, Wave::Square, brass);
    Play(t, {{1.5, 1.5, 64}, {3.5, 2, 72}}, 150, 0.3, Wave::Triangle, brass);
    Play(t, {{0, 1.5, 48}, {1.5, 2, 43}, {3.5, 2, 48}}, 150, 0.4, Wave::Sine, brass);
    return t;
}

Track ClosingTune() {
    Track t;
    Envelope soft{0.03, 0.2, 0.6, 0.2};
    Play(t, {{0, 1, 79}, {1, 1, 76}, {2, 1, 72}, {3, 1, 74}, {4, 3, 72}}, 110, 0.5, Wave::Triangle, soft, 0,
         0.004);
    Play(t, {{0, 2, 48}, {2, 2, 53}, {4, 3, 48}}, 110, 0.4, Wave::Sine, soft);
    return t;
}

Track ReportJingle() {
    Track t;
    Envelope pluck{0.003, 0.25, 0.2, 0.1};
    Play(t, {{0, 0.5, 72}, {0.5, 0.5, 76}, {1, 0.5, 79}, {1.5, 0.5, 84}, {2, 1.5, 83}, {3.5, 1.5, 84}}, 140,
         0.5, Wave::Pluck, pluck);
    Play(t, {{0, 2, 60}, {2, 1.5, 55}, {3.5, 1.5, 60}}, 140, 0.4, Wave::Sine, pluck);
    return t;
}

Track RankUpFanfare(Noise& noise) {
    Track t;
    Envelope brass{0.02, 0.1, 0.75, 0.1};
    Play(t,
         {{0, 0.33, 72},
          {0.33, 0.33, 76},
          {0.66, 0.33, 79},
          {1, 1, 84},
          {2, 0.5, 79},
          {2.5, 0.5, 84},
          {3, 3, 88}},
         132, 0.5, Wave::Square, brass, 0, 0.003);
    Play(t, {{1, 1, 76}, {2, 1, 76}, {3, 3, 79}}, 132, 0.3, Wave::Triangle, brass);
    Play(t, {{0, 1, 48}, {1, 1, 55}, {2, 1, 52}, {3, 3, 48}}, 132, 0.4, Wave::Sine, brass);
    Envelope cymbal{0.001, 1.4, 0.0, 0.1};
    AddNoise(t, 3 * 60.0 / 132, 1.5, 0.25, 0.9, cymbal, 0, noise);
    return t;
}

// ------------------------------------------------------------ music

// A chord per bar as root and intervals, arpeggiated; melody on top; bass
// on the beats. Each tune is exactly `bars` bars long and every note ends
// inside it, so the loop joins without a click.
struct Tune {
    double tempo;
    int bars;
    std::vector<std::vector<int>> chords; // one chord (midi notes) per bar
    std::vector<Note> melody;
    bool swing;
};

Track PlayTune(const Tune& tune) {
    Track t;
    const double beat = 60.0 / tune.tempo;
    const double total = tune.bars * 4 * beat;
    t.assign(Samples(total), 0.0);
    Envelope pad{0.01, 0.3, 0.3, 0.08};
    Envelope bass{0.005, 0.2, 0.5, 0.05};
    Envelope lead{0.01, 0.15, 0.6, 0.06};
    for (int bar = 0; bar < tune.bars; ++bar) {
        const std::vector<int>& chord = tune.chords[bar % tune.chords.size()];
        double barStart = bar * 4 * beat;
        // Bass: root on 1 and 3, fifth on 2 and 4.
        for (int b = 0; b < 4; ++b) {
            int note = chord[0] - 24 + ((b % 2) ? 7 : 0);
            AddTone(t, barStart + b * beat, beat * 0.9, NoteFrequency(note), 0.35, Wave::Sine, bass);
        }
        // Arpeggio in eighths (swung for the jazz tune).
        for (int e = 0; e < 8; ++e) {
            double at = e * 0.5;
            if (tune.swing && (e % 2))
                at += 0.16;
            int note =
                chord[(e % 2 == 0) ? (e / 2) % chord.size() : (chord.size() - 1 - (e / 2) % chord.size())];
            AddTone(t, barStart + at * beat, beat * 0.45, NoteFrequency(note), 0.12, Wave::Pluck, pad);
        }
    }
    Play(t, tune.melody, tune.tempo, 0.25, tune.swing ? Wave::Triangle : Wave::Square, lead, 0, 0.003);
    t.resize(Samples(total));
    return t;
}

Tune LightTune() {
    // C - Am - F - G, twice, with a simple tune over it.
    Tune tune{126, 8, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, {}, false};
    const int line[] = {76, 74, 72, 74, 76, 76, 76, 0,  74, 74, 74, 0,  76, 79, 79, 0,
                        76, 74, 72, 74, 76, 76, 76, 76, 74, 74, 76, 74, 72, 0,  0,  0};
    for (int i = 0; i < 32; ++i)
        if (line[i])
            tune.melody.push_back({i * 1.0, 0.9, line[i]});
    return tune;
}

Tune JazzTune() {
    // A ii-V-I in F with a turnaround: Gm7 - C7 - Fmaj7 - D7, twice.
    Tune tune{108, 8, {{55, 58, 62, 65}, {48, 52, 55, 58}, {53, 57, 60, 64}, {50, 54, 57, 60}}, {}, true};
    const Note phrase[] = {{0, 1.5, 74},     {1.66, 0.33, 72},  {2, 1, 70},   {3, 1, 69}, {4, 1.5, 67},
                           {5.66, 0.33, 69}, {6, 2, 70},        {8, 1, 72},   {9, 1, 76}, {10, 2, 77},
                           {12, 1.5, 74},    {13.66, 0.33, 72}, {14, 1.9, 69}};
    for (int half = 0; half < 2; ++half)
        for (const Note& n : phrase)
            tune.melody.push_back({n.beat + half * 16, n.length, n.midi + (half && n.beat >= 12 ? 2 : 0)});
    return tune;
}

bool Generate(const std::string& gameDir) {
    const std::string se = art::GameFolder(gameDir, "se");
    const std::string bgm = art::GameFolder(gameDir, "bgm");
    if (se.empty() || bgm.empty())
        return false;
    Noise noise;
    return WriteWave(se + "/welcom0.wav", DoorChime(0)) && WriteWave(se + "/welcom1.wav", DoorChime(1)) &&
           WriteWave(se + "/check0.wav", Register(0, noise)) &&
           WriteWave(se + "/check1.wav", Register(1, noise)) &&
           WriteWave(se + "/juu01.wav", Sizzle(noise), 0.6) && WriteWave(se + "/max.wav", Warning(), 0.6) &&
           WriteWave(se + "/open.wav", OpeningFanfare()) && WriteWave(se + "/close.wav", ClosingTune()) &&
           WriteWave(se + "/month.wav", ReportJingle()) &&
           WriteWave(se + "/rankup.wav", RankUpFanfare(noise)) &&
           WriteWave(bgm + "/bgm1.wav", PlayTune(LightTune()), 0.7) &&
           WriteWave(bgm + "/bgm2.wav", PlayTune(JazzTune()), 0.7);
}

} // namespace

int main(int argc, char** argv) {
    return art::RunGenerator(argc, argv, Generate);
}
