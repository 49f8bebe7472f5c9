#include "gfx/KanvoWave.h"

#include "fw/FileSystem.h"
#include "gfx/KanvoError.h"
#include "gfx/RiffWave.h"
#include "gfx/SdlWaveDevice.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

// One play position over a slot's frames. The frames belong to the slot;
// a voice is always stopped (under the device lock) before they go.
struct Voice {
    const std::int16_t* frames = nullptr; // interleaved stereo
    std::size_t count = 0;                // frames
    std::size_t position = 0;
    bool playing = false;
    bool loop = false;
};

struct WaveSlot {
    int voices = 0; // 0: empty
    bool fromFile = false;
    bool fromResource = false;
    // Pan and volume stay centre and full: nothing in the game sets them.
    int pan = 0;
    int volume = 0;
    int nextVoice = 0;
    std::vector<std::int16_t> frames;
    std::array<Voice, KANVO_WAVE_MAX_VOICES> voice{};
};

// With one sound at a time only entry 0 is used: the wave that sounds now.
struct ChannelEntry {
    int slot = -1; // -1: free
    bool loop = false;
};

constexpr int kChannels = 8;
constexpr int kMixBlock = 256;

class CWaveSystem : public CWaveSource {
public:
    int code = KANVO_WAVE_CLOSED;
    void* module = nullptr;
    // Every opening and closing starts a new session, so a load that read its
    // file while the system was closed and opened again does not land in it.
    unsigned session = 0;
    std::shared_ptr<CWaveDevice> device;
    std::array<WaveSlot, KANVO_WAVE_SLOTS> slots{};
    std::array<ChannelEntry, kChannels> channels{};
    Voice single; // the one sound of the single-sound rules

    // At exit the output must stop pulling before the slots go.
    ~CWaveSystem() override {
        if (device)
            device->Close();
    }

    void Render(std::int16_t* out, int frames) override {
        std::int32_t mix[kMixBlock * 2];
        while (frames > 0) {
            const int n = std::min(frames, kMixBlock);
            std::fill(mix, mix + n * 2, 0);
            for (WaveSlot& s : slots)
                for (int v = 0; v < s.voices; ++v)
                    MixVoice(s.voice[static_cast<std::size_t>(v)], mix, n);
            MixVoice(single, mix, n);
            for (int i = 0; i < n * 2; ++i)
                out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(mix[i], -32768, 32767));
            out += n * 2;
            frames -= n;
        }
    }

private:
    static void MixVoice(Voice& v, std::int32_t* mix, int n) {
        int at = 0;
        while (at < n && v.playing) {
            const std::size_t take =
                std::min<std::size_t>(v.count - v.position, static_cast<std::size_t>(n - at));
            const std::int16_t* from = v.frames + v.position * 2;
            std::int32_t* to = mix + at * 2;
            for (std::size_t i = 0; i < take * 2; ++i)
                to[i] += from[i];
            at += static_cast<int>(take);
            v.position += take;
            if (v.position == v.count) {
                // A loop goes on with the first frame in the same pull; a
                // single play stops and is ready to start over.
                v.position = 0;
                v.playing = v.loop;
            }
        }
    }
};

std::mutex g_lock; // the sound system's own lock; taken before the device's
CWaveSystem g_wave;
WaveDeviceFactory g_factory;

struct WaveResource {
    CString name;
    std::vector<std::uint8_t> bytes;
};
std::vector<WaveResource> g_resources; // under g_lock

bool ValidSlot(int slot) {
    return slot >= 0 && slot < KANVO_WAVE_SLOTS;
}

void StartVoice(Voice& v, const WaveSlot& s, bool loop) {
    v.frames = s.frames.data();
    v.count = s.frames.size() / 2;
    v.position = 0;
    v.loop = loop;
    v.playing = v.count > 0;
}

void StopVoice(Voice& v) {
    v.playing = false;
    v.position = 0;
}

// The rest of these run with g_lock held.

void StopSingle() {
    CWaveDeviceLock lock(g_wave.device.get());
    StopVoice(g_wave.single);
    g_wave.single = Voice{};
}

void FreeSlot(int index) {
    WaveSlot& s = g_wave.slots[static_cast<std::size_t>(index)];
    if (s.voices == 0)
        return;
    if (g_wave.code == KANVO_WAVE_SINGLE) {
        // Freeing any slot silences the one sound, whichever slot it came from.
        StopSingle();
        g_wave.channels[0] = ChannelEntry{};
    }
    std::vector<std::int16_t> frames;
    {
        CWaveDeviceLock lock(g_wave.device.get());
        for (Voice& v : s.voice)
            v = Voice{};
        frames = std::move(s.frames);
        s = WaveSlot{};
    }
    // The frames go here, outside the device lock.
}

void FreeAllSlots() {
    if (g_wave.code == KANVO_WAVE_SINGLE) {
        StopSingle();
        g_wave.channels[0] = ChannelEntry{};
    }
    for (int i = 0; i < KANVO_WAVE_SLOTS; ++i)
        FreeSlot(i);
}

// Reads a whole file; failures are reported with the name the game knows
// the file by.
bool ReadWaveFile(const std::string& osPath, const std::string& shownPath, std::vector<std::uint8_t>* out) {
    std::FILE* f = std::fopen(osPath.c_str(), "rb");
    if (!f) {
        KanvoReportError(KANVO_ERR_FILE, shownPath + " -> " + std::to_string(static_cast<long>(errno)));
        return false;
    }
    struct stat st {};
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        std::fclose(f);
        KanvoReportError(KANVO_ERR_FILE, shownPath + " -> " + std::to_string(static_cast<long>(err)));
        return false;
    }
    const auto length = static_cast<std::size_t>(st.st_size);
    try {
        out->resize(length);
    } catch (const std::bad_alloc&) {
        std::fclose(f);
        KanvoReportError(KANVO_ERR_NO_MEMORY, shownPath);
        return false;
    }
    const std::size_t got = length ? std::fread(out->data(), 1, length, f) : 0;
    std::fclose(f);
    if (got != length) {
        KanvoReportError(KANVO_ERR_FILE, shownPath);
        return false;
    }
    return true;
}

} // namespace

int KanvoWaveInit(void* module, void* window) {
    std::lock_guard<std::mutex> g(g_lock);
    if (g_wave.code != KANVO_WAVE_CLOSED)
        return g_wave.code;
    if (!g_wave.module)
        g_wave.module = module;
    ++g_wave.session;
    g_wave.slots = {};
    g_wave.channels = {};
    g_wave.single = Voice{};
    std::shared_ptr<CWaveDevice> device = g_factory ? g_factory() : std::make_shared<CSdlWaveDevice>();
    if (device && device->Open(&g_wave) && device->Rate() > 0) {
        g_wave.device = std::move(device);
        g_wave.code = window ? KANVO_WAVE_VOICES : KANVO_WAVE_SINGLE;
    } else {
        if (device)
            device->Close();
        g_wave.code = KANVO_WAVE_NO_DEVICE;
    }
    return g_wave.code;
}

void KanvoWaveEnd() {
    std::shared_ptr<CWaveDevice> device;
    {
        std::lock_guard<std::mutex> g(g_lock);
        FreeAllSlots();
        device = std::move(g_wave.device);
        g_wave.device.reset();
        g_wave.code = KANVO_WAVE_CLOSED;
        ++g_wave.session;
        // Closing waits for a pull in progress, which takes only the
        // device's own lock.
        if (device)
            device->Close();
    }
}

int KanvoWaveLoad(const CString& name, bool fromFile, int slot, int voices) {
    CKanvoDeferErrors defer; // let go after the lock below
    int rate = 0;
    unsigned session = 0;
    int code = 0;
    std::vector<std::uint8_t> image;
    {
        std::lock_guard<std::mutex> g(g_lock);
        if (g_wave.code == KANVO_WAVE_NO_DEVICE || g_wave.code == KANVO_WAVE_CLOSED || !ValidSlot(slot) ||
            g_wave.slots[static_cast<std::size_t>(slot)].voices != 0)
            return 0;
        rate = g_wave.device->Rate();
        session = g_wave.session;
        code = g_wave.code;
        if (!fromFile) {
            auto it = std::find_if(g_resources.begin(), g_resources.end(),
                                   [&](const WaveResource& r) { return r.name.CompareNoCase(name) == 0; });
            if (it == g_resources.end()) {
                KanvoReportError(KANVO_ERR_NO_RESOURCE, name.ToUtf8());
                return 0;
            }
            image = it->bytes;
        }
    }
    // A music file is big: it is read and converted without the lock, so
    // effects keep playing meanwhile.
    if (fromFile && !ReadWaveFile(fw::ResolveOsPath(name), name.ToUtf8(), &image))
        return 0;
    std::vector<std::int16_t> frames;
    try {
        if (!WaveDecode(image.data(), image.size(), rate, &frames))
            return 0;
    } catch (const std::bad_alloc&) {
        KanvoReportError(KANVO_ERR_NO_MEMORY, name.ToUtf8());
        return 0;
    }
    image = {};

    std::lock_guard<std::mutex> g(g_lock);
    WaveSlot& s = g_wave.slots[static_cast<std::size_t>(slot)];
    if (g_wave.session != session || g_wave.code != code || s.voices != 0)
        return 0;
    CWaveDeviceLock lock(g_wave.device.get()); // the pull reads the voice count
    s.pan = 0;
    s.volume = 0;
    s.fromFile = fromFile;
    s.fromResource = !fromFile;
    s.frames = std::move(frames);
    s.voices = code == KANVO_WAVE_SINGLE ? 1 : (voices >= 1 && voices <= KANVO_WAVE_MAX_VOICES ? voices : 4);
    return 1;
}

int KanvoWavePlay(int slot, bool loop) {
    std::lock_guard<std::mutex> g(g_lock);
    if (!ValidSlot(slot) || g_wave.slots[static_cast<std::size_t>(slot)].voices == 0)
        return -1;
    WaveSlot& s = g_wave.slots[static_cast<std::size_t>(slot)];
    CWaveDeviceLock lock(g_wave.device.get());
    if (g_wave.code == KANVO_WAVE_SINGLE) {
        StartVoice(g_wave.single, s, loop);
        g_wave.channels[0] = ChannelEntry{slot, loop};
        return 0;
    }
    const int v = s.nextVoice < s.voices ? s.nextVoice : 0;
    s.nextVoice = v + 1;
    // A voice still sounding is cut off and starts over.
    StartVoice(s.voice[static_cast<std::size_t>(v)], s, loop);
    return v;
}

void KanvoWaveStop(int slot, int voice) {
    std::lock_guard<std::mutex> g(g_lock);
    if (!ValidSlot(slot) || g_wave.slots[static_cast<std::size_t>(slot)].voices == 0)
        return;
    WaveSlot& s = g_wave.slots[static_cast<std::size_t>(slot)];
    if (g_wave.code == KANVO_WAVE_SINGLE) {
        if (g_wave.channels[0].slot == slot) {
            g_wave.channels[0] = ChannelEntry{};
            StopSingle();
        }
        return;
    }
    CWaveDeviceLock lock(g_wave.device.get());
    if (voice == -1) {
        for (int v = 0; v < s.voices; ++v)
            StopVoice(s.voice[static_cast<std::size_t>(v)]);
    } else if (voice >= 0 && voice < s.voices) {
        StopVoice(s.voice[static_cast<std::size_t>(voice)]);
    }
}

int KanvoWaveIsPlaying(int slot, int voice) {
    std::lock_guard<std::mutex> g(g_lock);
    if (!ValidSlot(slot) || g_wave.slots[static_cast<std::size_t>(slot)].voices == 0)
        return 0;
    const WaveSlot& s = g_wave.slots[static_cast<std::size_t>(slot)];
    CWaveDeviceLock lock(g_wave.device.get());
    if (g_wave.code == KANVO_WAVE_SINGLE) {
        const ChannelEntry& e = g_wave.channels[0];
        return e.slot == slot && (e.loop || g_wave.single.playing) ? 1 : 0;
    }
    if (voice == -1) {
        for (int v = s.voices - 1; v >= 0; --v)
            if (s.voice[static_cast<std::size_t>(v)].playing)
                return 1;
        return 0;
    }
    return voice >= 0 && voice < s.voices && s.voice[static_cast<std::size_t>(voice)].playing ? 1 : 0;
}

void KanvoFreeWave(int slot) {
    std::lock_guard<std::mutex> g(g_lock);
    if (ValidSlot(slot))
        FreeSlot(slot);
}

void KanvoWaveFreeAll() {
    std::lock_guard<std::mutex> g(g_lock);
    FreeAllSlots();
}

void KanvoWaveActivate(bool active) {
    std::lock_guard<std::mutex> g(g_lock);
    if (g_wave.code != KANVO_WAVE_SINGLE)
        return; // the mixed voices simply go on; the frame closes the output
    const ChannelEntry e = g_wave.channels[0];
    if (active && e.slot >= 0 && e.loop) {
        CWaveDeviceLock lock(g_wave.device.get());
        StartVoice(g_wave.single, g_wave.slots[static_cast<std::size_t>(e.slot)], true);
    } else {
        StopSingle();
    }
}

void KanvoWaveAddResource(const CString& name, const std::uint8_t* data, std::size_t size) {
    std::lock_guard<std::mutex> g(g_lock);
    std::vector<std::uint8_t> bytes(data, data + size);
    for (WaveResource& r : g_resources)
        if (r.name.CompareNoCase(name) == 0) {
            r.bytes = std::move(bytes);
            return;
        }
    g_resources.push_back({name, std::move(bytes)});
}

void KanvoWaveRemoveResources() {
    std::lock_guard<std::mutex> g(g_lock);
    g_resources.clear();
}

void KanvoWaveSetDeviceFactory(WaveDeviceFactory factory) {
    std::lock_guard<std::mutex> g(g_lock);
    g_factory = std::move(factory);
}
