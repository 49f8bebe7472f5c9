// The machine's own output through SDL. The tests run on SDL's dummy driver,
// which pulls like a sound card without one; a driver that does not exist
// stands for a machine without sound.
#include "gfx/KanvoError.h"
#include "gfx/KanvoWave.h"
#include "gfx/SdlWaveDevice.h"

#include "fw/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

int g_window;

std::string Le16(int v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
std::string Le32(std::uint32_t v) {
    return Le16(static_cast<int>(v & 0xFFFF)) + Le16(static_cast<int>(v >> 16));
}
// A short 8-bit mono beep at 11025 Hz, as the game's effects are made.
std::string Beep() {
    std::string data;
    for (int i = 0; i < 2205; ++i)
        data += static_cast<char>(i % 20 < 10 ? 0xC0 : 0x40);
    return "RIFF" + Le32(static_cast<std::uint32_t>(4 + 24 + 8 + data.size())) + "WAVE" + "fmt " + Le32(16) +
           Le16(1) + Le16(1) + Le32(11025) + Le32(11025) + Le16(1) + Le16(8) + "data" +
           Le32(static_cast<std::uint32_t>(data.size())) + data;
}

class SilentSource : public CWaveSource {
public:
    void Render(std::int16_t* out, int frames) override { std::fill(out, out + frames * 2, 0); }
};

class WaveDeviceTest : public ::testing::Test {
protected:
    WaveDeviceTest()
        : m_sink([this](int code, const std::string& context) { m_reports.emplace_back(code, context); }) {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        m_driver = driver ? driver : "";
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-wavedev-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        m_root = pattern;
        std::ofstream(m_root / "beep.wav", std::ios::binary) << Beep();
        m_beep = fw::FromOsPath((m_root / "beep.wav").string());
        KanvoWaveEnd();
        KanvoWaveSetDeviceFactory({});
    }
    ~WaveDeviceTest() override {
        KanvoWaveEnd();
        if (m_driver.empty())
            ::unsetenv("SDL_AUDIODRIVER");
        else
            ::setenv("SDL_AUDIODRIVER", m_driver.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    CString m_beep;
    std::vector<std::pair<int, std::string>> m_reports;

private:
    CScopedKanvoErrorSink m_sink;
    std::string m_driver;
    std::filesystem::path m_root;
};

TEST_F(WaveDeviceTest, OpensPlaysAndCloses) {
    ASSERT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_VOICES);
    ASSERT_EQ(KanvoWaveLoad(m_beep, true, 0, -1), 1);
    ASSERT_EQ(KanvoWaveLoad(m_beep, true, 1, 2), 1);
    EXPECT_EQ(KanvoWavePlay(0, true), 0);
    EXPECT_EQ(KanvoWavePlay(1, false), 0);
    EXPECT_EQ(KanvoWavePlay(1, false), 1);
    EXPECT_EQ(KanvoWaveIsPlaying(0, 0), 1); // a loop sounds until stopped
    KanvoWaveStop(0, -1);
    EXPECT_EQ(KanvoWaveIsPlaying(0, -1), 0);
    KanvoWaveEnd();
    EXPECT_EQ(KanvoWavePlay(0, true), -1);
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(WaveDeviceTest, NoOutputLeavesTheGameSilent) {
    ::setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    EXPECT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_NO_DEVICE);
    EXPECT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_NO_DEVICE);
    EXPECT_EQ(KanvoWaveLoad(m_beep, true, 0, -1), 0);
    EXPECT_EQ(KanvoWavePlay(0, true), -1);
    EXPECT_EQ(KanvoWaveIsPlaying(0, -1), 0);
    KanvoWaveEnd();

    // A sound card that comes back is used at the next opening.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_VOICES);
    EXPECT_EQ(KanvoWaveLoad(m_beep, true, 0, -1), 1);
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(WaveDeviceTest, ClosingIsHarmlessAtAnyTime) {
    SilentSource source;
    CSdlWaveDevice device;
    device.Close(); // never opened
    ASSERT_TRUE(device.Open(&source));
    EXPECT_TRUE(device.Open(&source)); // already open: kept
    EXPECT_GT(device.Rate(), 0);
    device.Lock();
    device.Unlock();
    device.Close();
    EXPECT_FALSE(device.IsOpen());
    device.Close();
    ASSERT_TRUE(device.Open(&source));
    // and the destructor closes what is still open
}

// Focus changes close and reopen the sound system with the music loaded and
// playing each time; the sanitizer build shows that nothing is kept.
TEST_F(WaveDeviceTest, AThousandFocusChangesWithMusic) {
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_VOICES) << "opening " << i;
        ASSERT_EQ(KanvoWaveLoad(m_beep, true, 0, -1), 1);
        ASSERT_EQ(KanvoWavePlay(0, true), 0);
        KanvoWaveActivate(false);
        KanvoWaveEnd();
    }
    EXPECT_TRUE(m_reports.empty());
}

} // namespace
