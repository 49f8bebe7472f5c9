// The wave slots against the capture output: every sample of the mix is
// checked, so voices, loops and stops are proved to the frame.
#include "gfx/CaptureWaveDevice.h"
#include "gfx/KanvoError.h"
#include "gfx/KanvoWave.h"
#include "gfx/RiffWave.h"

#include "fw/FileSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Builds small wave images in memory and feeds them to the chunk finder, the decoder and the slot
// functions, then compares the samples that come out with sums worked out by hand. The byte
// helpers nest: fields go into chunks, and chunks into a RIFF image. The fixture writes such
// images to a temporary folder and installs a factory that hands out its own capture device, so a
// slot test opens the sound, loads a slot, plays it and pulls frames itself. Voices advance only
// by those pulls, so the order of plays and pulls decides every expected number.
constexpr int kRate = 22050;
int g_window; // stands for the main window: only its presence matters

// The masks take the two's complement bytes, low byte first, so negative samples work as well: -5
// becomes FB FF.
std::string Le16(int v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
// The low half goes first, and each half is at most 0xFFFF, so it fits the int that Le16 takes.
// 0xFFFFFFF0 becomes F0 FF FF FF.
std::string Le32(std::uint32_t v) {
    return Le16(static_cast<int>(v & 0xFFFF)) + Le16(static_cast<int>(v >> 16));
}
// The size field holds the length of the body alone. "abc" gives a size of 3 but twelve bytes in
// all: eight of header, three of body and one of padding.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id + Le32(static_cast<std::uint32_t>(body.size())) + body;
    // RIFF chunks start on even offsets. The pad byte is not counted in this chunk's own size, but
    // Riff counts it, since it measures the finished string.
    if (body.size() & 1)
        c += '\0';
    return c;
}
// The frame size and the byte rate follow from the other values: 16-bit stereo at 22050 Hz gives 4
// bytes a frame and 88200 bytes a second. The tag defaults to 1, plain PCM.
std::string Fmt(int channels, int rate, int bits, int tag = 1, int size = 16) {
    const int align = channels * bits / 8;
    std::string body = Le16(tag) + Le16(channels) + Le32(static_cast<std::uint32_t>(rate)) +
                       Le32(static_cast<std::uint32_t>(rate * align)) + Le16(align) + Le16(bits);
    // The fields above make 16 bytes. A size of 14 cuts off the bit count at the end, and 18 adds
    // two zero bytes; the chunk header states the resulting length either way.
    body.resize(static_cast<std::size_t>(size), '\0');
    return Chunk("fmt ", body);
}
// By default the size is the true one, the four letters of WAVE plus the chunks. A value of 0 or
// more is written as given, which lets a test state a size that does not match the file.
std::string Riff(const std::string& chunks, long riffSize = -1) {
    const auto size =
        riffSize < 0 ? static_cast<std::uint32_t>(4 + chunks.size()) : static_cast<std::uint32_t>(riffSize);
    return "RIFF" + Le32(size) + "WAVE" + chunks;
}
// 16-bit stereo frames, left and right given.
std::string Pcm16(const std::vector<std::pair<int, int>>& frames) {
    std::string s;
    for (auto [l, r] : frames)
        s += Le16(l) + Le16(r);
    return s;
}
// A 16-bit stereo wave at the output rate whose frame k is (k * step, -k * step), k from 1.
std::string Ramp(int count, int step = 10) {
    // Each sample tells which frame it came from, so a mixed sum shows where every voice stands.
    // Ramp(4) has 10, 20, 30, 40 on the left and the same values negated on the right.
    std::vector<std::pair<int, int>> f;
    for (int k = 1; k <= count; ++k)
        f.emplace_back(k * step, -k * step);
    return Riff(Fmt(2, kRate, 16) + Chunk("data", Pcm16(f)));
}
// A level that does not change adds a fixed offset to whatever else sounds, on both sides alike.
std::string Constant(int count, int value) {
    return Riff(Fmt(2, kRate, 16) +
                Chunk("data", Pcm16(std::vector<std::pair<int, int>>(count, {value, value}))));
}

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// The slots are reached through free functions, so their state outlives a test. The fixture
// therefore closes the sound both before and after each test, and collects the reported errors in
// m_reports.
class WaveTest : public ::testing::Test {
protected:
    WaveTest()
        : m_sink([this](int code, const std::string& context) { m_reports.emplace_back(code, context); }) {
        // mkdtemp replaces the X letters in place, so the pattern has to be a string that can be
        // written to.
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-wave-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        m_root = pattern;
        KanvoWaveEnd();
        // The lambda reads m_device when it is called, not now. A test may therefore put another
        // device there, as long as it does so before opening the sound.
        KanvoWaveSetDeviceFactory([this] {
            ++m_made;
            return m_device;
        });
    }
    // The factory holds a pointer to this fixture, so it is replaced by an empty one before the
    // members go.
    ~WaveTest() override {
        KanvoWaveEnd();
        KanvoWaveSetDeviceFactory({});
        KanvoWaveRemoveResources();
        std::error_code ec;
        // The overload with an error code does not throw, which matters in a destructor.
        std::filesystem::remove_all(m_root, ec);
    }

    CString Write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before its path is handed out.
        std::ofstream(m_root / name, std::ios::binary) << bytes;
        return fw::FromOsPath((m_root / name).string());
    }
    // Every call writes a new file, so two loads of the same bytes still come from different
    // paths. The result is that of KanvoWaveLoad: 1 when loaded, 0 when refused.
    int Load(int slot, const std::string& bytes, int voices = -1) {
        return KanvoWaveLoad(Write("w" + std::to_string(m_files++) + ".wav", bytes), true, slot, voices);
    }
    // The left channel of the next frames.
    std::vector<int> Left(int frames) {
        // The mix is interleaved left and right, hence the step of two below. Pulling moves the
        // voices on, so a call whose result is ignored still skips that many frames.
        std::vector<std::int16_t> mix = m_device->Render(frames);
        std::vector<int> left;
        for (std::size_t i = 0; i < mix.size(); i += 2)
            left.push_back(mix[i]);
        return left;
    }

    std::shared_ptr<CCaptureWaveDevice> m_device = std::make_shared<CCaptureWaveDevice>(kRate);
    // Counts the calls of the factory, which shows whether an opening chose a device anew.
    int m_made = 0;
    // The sink's callback writes here. This member is declared before m_sink, so it exists before
    // the sink is set and is destroyed after it.
    std::vector<std::pair<int, std::string>> m_reports;
    std::filesystem::path m_root;

private:
    CScopedKanvoErrorSink m_sink;
    int m_files = 0;
};

// Two tests share this type: found is the result expected from WaveFindChunks in one and from
// WaveDecode in the other.
struct ChunkCase {
    const char* name;
    std::string bytes;
    bool found;
};

TEST(WaveFindChunksTest, ChecksEveryChunkAgainstTheFile) {
    const std::string fmt = Fmt(1, kRate, 16);
    // The body is four bytes and begins with a 5, by which the loop below knows that the pointer
    // leads to the body and not to the chunk header.
    const std::string data = Chunk("data", Le16(5) + Le16(-5));
    // A chunk has to fit both the file and the stated RIFF size, whichever ends first. The cut
    // file keeps the 12-byte header, the 24-byte format chunk, 8 bytes of data header and 2 of the
    // 4 data bytes. The size 0xFFFFFFF0 would wrap to a small offset if it were added in 32 bits.
    // A short first format is final: the good one after it does not help.
    const std::vector<ChunkCase> cases = {
        {"format then data", Riff(fmt + data), true},
        {"data then format", Riff(data + fmt), true},
        {"odd chunk padded before", Riff(Chunk("LIST", "abc") + fmt + data), true},
        {"RIFF size larger than the file", Riff(fmt + data, 4000), true},
        {"stops once both are found", Riff(fmt + data) + "junk", true},
        {"data cut short", Riff(fmt + data).substr(0, 12 + fmt.size() + 8 + 2), false},
        {"chunk size past the file", Riff(fmt + "data" + Le32(0xFFFFFFF0u) + "ab"), false},
        {"14-byte format", Riff(Fmt(1, kRate, 16, 1, 14) + data), false},
        {"first format short, second fine", Riff(Fmt(1, kRate, 16, 1, 14) + fmt + data), false},
        {"no data", Riff(fmt), false},
        {"no format", Riff(data), false},
        {"RIFF size ends before data", Riff(fmt + data, 4 + static_cast<long>(fmt.size())), false},
        {"not RIFF", "RIFX" + Riff(fmt + data).substr(4), false},
        {"not WAVE", Riff(fmt + data).replace(8, 4, "AVI "), false},
        {"header only", "RIFF", false},
        {"empty", "", false},
    };
    for (const ChunkCase& c : cases) {
        // For the empty case the size is 0 and data() may be null, so the size must be looked at
        // before any byte.
        const std::vector<std::uint8_t> image = Bytes(c.bytes);
        WaveChunks chunks;
        EXPECT_EQ(WaveFindChunks(image.data(), image.size(), &chunks), c.found) << c.name;
        if (c.found) {
            // This has to be an ASSERT, since the next line reads through the pointer. A refused
            // image is not looked at, so the tests promise nothing about the chunks in that case.
            ASSERT_EQ(chunks.dataSize, 4u) << c.name;
            EXPECT_EQ(chunks.data[0], 5) << c.name;
            EXPECT_EQ(chunks.formatSize, 16u) << c.name;
        }
    }
}

TEST(WaveDecodeTest, RefusesWhatCannotBePlayed) {
    // Eight bytes hold at least one whole frame in the PCM formats below, even the 6 bytes of
    // three 16-bit channels. Those refusals are thus due to the format and not to missing data.
    const std::string data = Chunk("data", std::string(8, '\x10'));
    // The last case has three bytes where a 16-bit stereo frame needs four. At 1 Hz every frame
    // would be stretched to 22050 output frames.
    const std::vector<ChunkCase> cases = {
        {"8-bit mono", Riff(Fmt(1, kRate, 8) + data), true},
        {"16-bit stereo", Riff(Fmt(2, kRate, 16) + data), true},
        {"18-byte format", Riff(Fmt(2, kRate, 16, 1, 18) + data), true},
        {"ADPCM", Riff(Fmt(1, kRate, 4, 2) + data), false},
        {"three channels", Riff(Fmt(3, kRate, 16) + data), false},
        {"24-bit", Riff(Fmt(1, kRate, 24) + data), false},
        {"rate 0", Riff(Fmt(1, 0, 16) + data), false},
        {"rate 1 Hz", Riff(Fmt(1, 1, 16) + data), false},
        {"empty data", Riff(Fmt(1, kRate, 16) + Chunk("data", "")), false},
        {"less than a frame", Riff(Fmt(2, kRate, 16) + Chunk("data", "abc")), false},
    };
    for (const ChunkCase& c : cases) {
        const std::vector<std::uint8_t> image = Bytes(c.bytes);
        std::vector<std::int16_t> frames;
        EXPECT_EQ(WaveDecode(image.data(), image.size(), kRate, &frames), c.found) << c.name;
    }
}

TEST(WaveDecodeTest, ConvertsToSixteenBitStereo) {
    // 8-bit samples are unsigned around 128; mono goes to both sides.
    std::vector<std::uint8_t> eight =
        Bytes(Riff(Fmt(1, kRate, 8) + Chunk("data", std::string("\x00\x80\xff", 3))));
    std::vector<std::int16_t> frames;
    // The string above is built with an explicit length because its first byte is zero, which
    // would otherwise end it at once.
    ASSERT_TRUE(WaveDecode(eight.data(), eight.size(), kRate, &frames));
    // Each sample is (value - 128) * 256: 0 gives -32768, 128 gives 0 and 255 gives 32512, so the
    // top of the range is not quite reached.
    EXPECT_EQ(frames, (std::vector<std::int16_t>{-32768, -32768, 0, 0, 32512, 32512}));

    // A trailing half frame is dropped.
    std::vector<std::uint8_t> stereo =
        Bytes(Riff(Fmt(2, kRate, 16) + Chunk("data", Pcm16({{1000, -1000}, {-32768, 32767}}) + "x")));
    // The vector still holds the frames of the first decode, so the comparison also shows that a
    // decode replaces what was there.
    ASSERT_TRUE(WaveDecode(stereo.data(), stereo.size(), kRate, &frames));
    EXPECT_EQ(frames, (std::vector<std::int16_t>{1000, -1000, -32768, 32767}));

    // Half the output rate: every second frame lies halfway between two.
    std::vector<std::uint8_t> slow =
        Bytes(Riff(Fmt(1, kRate / 2, 16) + Chunk("data", Le16(100) + Le16(300) + Le16(-100))));
    // Three frames at 11025 Hz become six. Between 100 and 300 lies 200, between 300 and -100 lies
    // 100, and the last frame has no successor, so it is repeated.
    ASSERT_TRUE(WaveDecode(slow.data(), slow.size(), kRate, &frames));
    EXPECT_EQ(frames,
              (std::vector<std::int16_t>{100, 100, 200, 200, 300, 300, 100, 100, -100, -100, -100, -100}));
}

TEST_F(WaveTest, OpeningTwiceOpensOnceAndClosingChoosesAgain) {
    EXPECT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_VOICES);
    // The missing window would choose the single mode, but the sound is already open and keeps the
    // mode it has.
    EXPECT_EQ(KanvoWaveInit(nullptr, nullptr), KANVO_WAVE_VOICES);
    EXPECT_EQ(m_made, 1);
    EXPECT_EQ(m_device->OpenCount(), 1);
    ASSERT_EQ(Load(3, Ramp(4)), 1);
    KanvoWaveEnd();
    EXPECT_FALSE(m_device->IsOpen());
    EXPECT_EQ(KanvoWavePlay(3, false), -1); // the slots went with the close

    // Only after a close does the window count again. The factory is asked a second time and hands
    // out the same device object, which is then reopened.
    EXPECT_EQ(KanvoWaveInit(nullptr, nullptr), KANVO_WAVE_SINGLE);
    EXPECT_EQ(KanvoWavePlay(3, false), -1);
    EXPECT_EQ(m_made, 2);
}

TEST_F(WaveTest, WithoutAnOutputNothingLoadsAndNothingSounds) {
    // With false as its second argument this device makes KanvoWaveInit return
    // KANVO_WAVE_NO_DEVICE. It must be in place before the first opening, which is when the
    // factory reads the member.
    m_device = std::make_shared<CCaptureWaveDevice>(kRate, false);
    EXPECT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_NO_DEVICE);
    EXPECT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_NO_DEVICE);
    EXPECT_EQ(m_made, 1); // the code sticks until closed
    EXPECT_EQ(Load(0, Ramp(4)), 0);
    EXPECT_EQ(KanvoWavePlay(0, true), -1);
    EXPECT_EQ(KanvoWaveIsPlaying(0, -1), 0);
    // These calls have nothing to act on; they are made to show that they raise no report.
    KanvoWaveStop(0, -1);
    KanvoFreeWave(0);
    KanvoWaveActivate(true);
    EXPECT_TRUE(m_reports.empty());
    KanvoWaveEnd();
    EXPECT_EQ(Load(0, Ramp(4)), 0); // closed
}

TEST_F(WaveTest, RefusedLoadsLeaveTheSlotAsItWas) {
    ASSERT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_VOICES);
    ASSERT_EQ(Load(0, Ramp(4)), 1);
    // A filled slot is not overwritten. It has to be freed before it can take another wave.
    EXPECT_EQ(Load(0, Constant(4, 7)), 0); // filled
    EXPECT_EQ(Load(32, Ramp(4)), 0);       // out of range
    EXPECT_EQ(Load(-1, Ramp(4)), 0);
    EXPECT_EQ(Load(1, Riff(Fmt(1, kRate, 16, 1, 14) + Chunk("data", "ab"))), 0);
    EXPECT_EQ(Load(1, Riff(Fmt(1, kRate, 4, 2) + Chunk("data", "ab"))), 0);
    EXPECT_TRUE(m_reports.empty()); // the game says which file it could not open
    EXPECT_EQ(KanvoWavePlay(1, false), -1);
    EXPECT_EQ(KanvoWavePlay(0, false), 0);
    // The ramp is still what sounds, not the level of 7 from the refused load; the fifth frame
    // lies past its end and is silent.
    EXPECT_EQ(Left(5), (std::vector<int>{10, 20, 30, 40, 0}));
}

TEST_F(WaveTest, AMissingFileIsReportedWithItsError) {
    ASSERT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_VOICES);
    const CString path = fw::FromOsPath((m_root / "nothing.wav").string());
    EXPECT_EQ(KanvoWaveLoad(path, true, 2, -1), 0);
    // A file that cannot be opened is reported, unlike one that opens but holds no playable wave,
    // which only makes the load return 0.
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].first, KANVO_ERR_FILE);
    EXPECT_EQ(m_reports[0].second, path.ToUtf8() + " -> 2"); // as the game names it
    EXPECT_EQ(KanvoWavePlay(2, false), -1);
}

TEST_F(WaveTest, ResourcesAreFoundByName) {
    ASSERT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_VOICES);
    EXPECT_EQ(KanvoWaveLoad("Chime", false, 4, -1), 0);
    ASSERT_EQ(m_reports.size(), 1u);
    // For a resource the context is the bare name, without the slot that a file's report carries.
    EXPECT_EQ(m_reports[0], std::make_pair(KANVO_ERR_NO_RESOURCE, std::string("Chime")));

    const std::vector<std::uint8_t> chime = Bytes(Ramp(2));
    // Added in capitals and asked for as "Chime": the case of the letters does not matter.
    KanvoWaveAddResource("CHIME", chime.data(), chime.size());
    EXPECT_EQ(KanvoWaveLoad("Chime", false, 4, -1), 1);
    EXPECT_EQ(KanvoWavePlay(4, false), 0);
    EXPECT_EQ(Left(3), (std::vector<int>{10, 20, 0}));
}

TEST_F(WaveTest, SlotsAreMixedAndClipped) {
    ASSERT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_VOICES);
    ASSERT_EQ(Load(0, Ramp(3)), 1);
    ASSERT_EQ(Load(1, Constant(2, 1000)), 1);
    ASSERT_EQ(Load(2, Constant(2, 30000)), 1);
    ASSERT_EQ(Load(3, Constant(2, -30000)), 1);
    KanvoWavePlay(0, false);
    KanvoWavePlay(1, false);
    // Left is 10 + 1000 and right is -10 + 1000 in the first frame. The constant wave has two
    // frames, so the third is the ramp alone.
    std::vector<std::int16_t> mix = m_device->Render(3);
    EXPECT_EQ(mix, (std::vector<std::int16_t>{1010, 990, 1020, 980, 30, -30}));

    KanvoWavePlay(2, false);
    KanvoWavePlay(2, false);
    // Two voices of 30000 make 60000, which is held at the largest 16-bit value instead of
    // wrapping to -5536.
    EXPECT_EQ(Left(1), (std::vector<int>{32767}));
    // Both voices have one frame left. Without the stop their 60000 would cancel the -60000 of
    // slot 3.
    KanvoWaveStop(2, -1);
    KanvoWavePlay(3, false);
    KanvoWavePlay(3, false);
    EXPECT_EQ(Left(1), (std::vector<int>{-32768}));
}

TEST_F(WaveTest, PlaysTakeTheVoicesInTurn) {
    ASSERT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_VOICES);
    struct Case {
        int requested;
        std::vector<int> voices;
    };
    // Counts from 1 to 4 are taken as asked; -1, 0 and 5 all give four voices.
    const std::vector<Case> cases = {
        {-1, {0, 1, 2, 3, 0}}, {1, {0, 0, 0}},       {2, {0, 1, 0, 1}},
        {4, {0, 1, 2, 3, 0}},  {5, {0, 1, 2, 3, 0}}, {0, {0, 1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Load(5, Ramp(8), c.requested), 1);
        std::vector<int> got;
        // No frames are pulled between the plays, so all earlier voices still sound. The turn goes
        // round regardless and takes a busy voice again.
        for (std::size_t i = 0; i < c.voices.size(); ++i)
            got.push_back(KanvoWavePlay(5, false));
        EXPECT_EQ(got, c.voices) << "voices " << c.requested;
        // Freeing lets the next case load the same slot, and also sets its turn back to voice 0.
        KanvoFreeWave(5);
    }
}

TEST_F(WaveTest, TheFifthPlayRestartsTheFirstVoice) {
    ASSERT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_VOICES);
    ASSERT_EQ(Load(1, Ramp(8)), 1);
    EXPECT_EQ(KanvoWavePlay(1, false), 0);
    EXPECT_EQ(Left(2), (std::vector<int>{10, 20}));
    EXPECT_EQ(KanvoWavePlay(1, false), 1);
    EXPECT_EQ(Left(2), (std::vector<int>{30 + 10, 40 + 20}));
    EXPECT_EQ(KanvoWavePlay(1, false), 2);
    EXPECT_EQ(KanvoWavePlay(1, false), 3);
    // Voice 0 has played four of its eight frames. It is cut over to the start, so the sum below
    // gets 10 from it and not 50.
    EXPECT_EQ(KanvoWavePlay(1, false), 0);
    // Voice 0 starts over beside voice 1 at its third frame and 2 and 3 at their first.
    EXPECT_EQ(Left(2), (std::vector<int>{10 + 30 + 10 + 10, 20 + 40 + 20 + 20}));
}

TEST_F(WaveTest, ALoopGoesOnWithoutAGap) {
    ASSERT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_VOICES);
    ASSERT_EQ(Load(0, Ramp(3)), 1);
    ASSERT_EQ(Load(1, Ramp(100, 1)), 1);
    EXPECT_EQ(KanvoWavePlay(0, true), 0);
    std::vector<int> got = Left(4);
    // The first pull ended one frame into the second round, so this one has to go on at 20: the
    // position is kept between pulls.
    for (int n : Left(7))
        got.push_back(n);
    EXPECT_EQ(got, (std::vector<int>{10, 20, 30, 10, 20, 30, 10, 20, 30, 10, 20}));
    EXPECT_EQ(KanvoWaveIsPlaying(0, 0), 1);
    // Otherwise this loop would be added to every frame of the next check.
    KanvoFreeWave(0);

    // A long pull crosses many ends of the wave.
    KanvoWavePlay(1, true);
    std::vector<int> long_pull = Left(1000);
    // Frame 99 is the wave's last and holds 100, and frame 100 holds 1 again. The pull reaches the
    // end of the wave ten times.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(long_pull[static_cast<std::size_t>(i)], i % 100 + 1) << "frame " << i;
    EXPECT_EQ(KanvoWaveIsPlaying(1, -1), 1);
}

TEST_F(WaveTest, APlayOnceEndsWithItsLastFrame) {
    ASSERT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_VOICES);
    ASSERT_EQ(Load(1, Ramp(5)), 1);
    KanvoWavePlay(1, false);
    EXPECT_EQ(Left(4), (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(KanvoWaveIsPlaying(1, 0), 1);
    EXPECT_EQ(KanvoWaveIsPlaying(1, -1), 1);
    EXPECT_EQ(Left(1), (std::vector<int>{50}));
    // The voice counts as ended in the same pull that took its last frame, not in the next one.
    EXPECT_EQ(KanvoWaveIsPlaying(1, 0), 0);
    EXPECT_EQ(KanvoWaveIsPlaying(1, -1), 0);
    EXPECT_EQ(Left(2), (std::vector<int>{0, 0}));
    // Played again it starts from the top.
    KanvoWavePlay(1, false);
    EXPECT_EQ(Left(2), (std::vector<int>{10, 20}));
}

TEST_F(WaveTest, StopsCutOffAndRestartsBeginAtTheFirstFrame) {
    ASSERT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_VOICES);
    ASSERT_EQ(Load(0, Ramp(10), 2), 1);
    KanvoWavePlay(0, true); // voice 0
    Left(3);
    KanvoWavePlay(0, true); // voice 1
    // Voice 0 is at its fourth frame while voice 1 is at its first.
    EXPECT_EQ(Left(1), (std::vector<int>{40 + 10}));

    KanvoWaveStop(0, 2); // no such voice
    KanvoWaveStop(0, 0);
    EXPECT_EQ(KanvoWaveIsPlaying(0, 0), 0);
    EXPECT_EQ(KanvoWaveIsPlaying(0, 1), 1);
    EXPECT_EQ(KanvoWaveIsPlaying(0, -1), 1);
    EXPECT_EQ(KanvoWaveIsPlaying(0, 2), 0);
    // Only voice 1 is left, and it goes on with its second frame.
    EXPECT_EQ(Left(1), (std::vector<int>{20}));

    KanvoWaveStop(0, -1);
    EXPECT_EQ(KanvoWaveIsPlaying(0, -1), 0);
    EXPECT_EQ(Left(2), (std::vector<int>{0, 0}));
    // The slot has two voices, so the third play falls to voice 0 by the turn alone.
    EXPECT_EQ(KanvoWavePlay(0, false), 0);
    EXPECT_EQ(Left(2), (std::vector<int>{10, 20}));
}

TEST_F(WaveTest, FreeingEmptiesTheSlotAndStartsItsVoicesOver) {
    ASSERT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_VOICES);
    ASSERT_EQ(Load(0, Ramp(4)), 1);
    ASSERT_EQ(Load(1, Constant(4, 1)), 1);
    KanvoWavePlay(0, true);
    KanvoWavePlay(0, true);
    KanvoWavePlay(1, true);
    KanvoFreeWave(0);
    EXPECT_EQ(KanvoWaveIsPlaying(0, -1), 0);
    EXPECT_EQ(KanvoWavePlay(0, true), -1);
    EXPECT_EQ(Left(1), (std::vector<int>{1}));

    ASSERT_EQ(Load(0, Ramp(4)), 1);
    // Two plays before the free had moved the turn on to voice 2. The result 0 shows that freeing
    // set it back.
    EXPECT_EQ(KanvoWavePlay(0, false), 0);
    KanvoFreeWave(40); // out of range: nothing
    KanvoWaveFreeAll();
    EXPECT_EQ(Left(1), (std::vector<int>{0}));
    EXPECT_EQ(KanvoWavePlay(1, false), -1);
    EXPECT_EQ(Load(1, Ramp(4)), 1);
}

TEST_F(WaveTest, WithoutAWindowOneSoundAtATime) {
    ASSERT_EQ(KanvoWaveInit(nullptr, nullptr), KANVO_WAVE_SINGLE);
    // Four voices are asked for, but the single mode gives the slot one, as the two plays below
    // show.
    ASSERT_EQ(Load(0, Ramp(3), 4), 1);
    ASSERT_EQ(Load(1, Constant(2, 7)), 1);
    EXPECT_EQ(KanvoWavePlay(0, true), 0);
    EXPECT_EQ(KanvoWavePlay(0, true), 0); // one voice only
    EXPECT_EQ(Left(4), (std::vector<int>{10, 20, 30, 10}));

    // The effect replaces the music.
    EXPECT_EQ(KanvoWavePlay(1, false), 0);
    EXPECT_EQ(KanvoWaveIsPlaying(0, -1), 0);
    EXPECT_EQ(KanvoWaveIsPlaying(1, -1), 1);
    EXPECT_EQ(Left(3), (std::vector<int>{7, 7, 0}));
    EXPECT_EQ(KanvoWaveIsPlaying(1, -1), 0);
    // Activation brings back only a looping sound.
    KanvoWaveActivate(true);
    EXPECT_EQ(Left(1), (std::vector<int>{0}));

    KanvoWavePlay(0, true);
    Left(2);
    KanvoWaveActivate(false);
    // Losing activation silences the loop without ending it, so it still counts as playing.
    EXPECT_EQ(Left(1), (std::vector<int>{0}));
    EXPECT_EQ(KanvoWaveIsPlaying(0, -1), 1); // still the wave of record
    KanvoWaveActivate(true);
    // Two frames had been heard before, yet the loop comes back at 10 and not at 30: activation
    // starts it from the top.
    EXPECT_EQ(Left(2), (std::vector<int>{10, 20}));

    // Stopping another slot leaves the sound alone; freeing one stops it.
    KanvoWaveStop(1, -1);
    EXPECT_EQ(Left(1), (std::vector<int>{30}));
    KanvoFreeWave(1);
    EXPECT_EQ(Left(1), (std::vector<int>{0}));
    EXPECT_EQ(KanvoWaveIsPlaying(0, -1), 0);
}

TEST_F(WaveTest, ActivationLeavesMixedVoicesAlone) {
    ASSERT_EQ(KanvoWaveInit(nullptr, &g_window), KANVO_WAVE_VOICES);
    ASSERT_EQ(Load(0, Ramp(3)), 1);
    KanvoWavePlay(0, true);
    KanvoWaveActivate(false);
    KanvoWaveActivate(true);
    // The loop is heard once. Silence would mean that the deactivation had stopped it, and 20 and
    // 40 that the activation had started it a second time.
    EXPECT_EQ(Left(2), (std::vector<int>{10, 20}));
}

// Music opened and closed on one thread while effects play on another and
// the output pulls on a third: nothing is torn, and whatever is loaded when
// all stop is consistent.
TEST_F(WaveTest, OpeningAndPlayingFromSeveralThreads) {
    // Both files are written before the threads start, so the loads only ever read them.
    const CString music = Write("music.wav", Ramp(300));
    const CString effect = Write("effect.wav", Constant(50, 3));
    std::atomic<bool> done{false};
    std::thread frame([&] {
        for (int i = 0; i < 200; ++i) {
            if (KanvoWaveInit(nullptr, &g_window) == KANVO_WAVE_VOICES && KanvoWaveLoad(music, true, 0, -1))
                KanvoWavePlay(0, true);
            KanvoWaveActivate(i % 2 == 0);
            KanvoWaveEnd();
        }
        done = true;
    });
    std::thread output([&] {
        // The device is opened and closed by the other thread while it is being pulled here.
        while (!done)
            m_device->Render(64);
    });
    while (!done) {
        // A filled slot refuses a load, so it is emptied first. The load may still fail whenever
        // the sound happens to be closed, hence the check.
        KanvoFreeWave(1);
        if (KanvoWaveLoad(effect, true, 1, -1))
            KanvoWavePlay(1, false);
        KanvoWaveIsPlaying(1, -1);
        KanvoWaveStop(1, 0);
    }
    // No ASSERT may stand between the thread starts and these joins: an early return would destroy
    // a running std::thread, which ends the program.
    frame.join();
    output.join();
    // The last act of the frame thread was to close the sound, so both slots must be empty by now.
    EXPECT_EQ(KanvoWavePlay(0, true), -1);
    EXPECT_EQ(KanvoWavePlay(1, true), -1);
    EXPECT_TRUE(m_reports.empty());
}

} // namespace
