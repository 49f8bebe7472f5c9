// The generated game folder as a whole (every text file is good Big5 with
// CRLF ends, every source became a game file) and the start-up domain: the
// art the game loads into its fixed slots, the title screen, the global
// tables, the sounds and the movies.
#include "tests/content/ContentCheck.h"

#include "data/GlobalInfo.h"
#include "fw/Big5.h"
#include "fw/MessageService.h"
#include "gfx/PatternStore.h"
#include "gfx/RiffWave.h"
#include "tools/art/Palette.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Files the build writes that are not text.
// The program itself lives in the game folder too.
bool IsBinary(const fs::path& p) {
    // The extension is compared after content::Lower, but the program is matched by its whole name
    // in exact case. Every other file counts as text, so a new binary kind in the game folder is
    // held to the Big5 and CRLF rules until its extension joins this set.
    static const std::set<std::string> kBinary = {".dar", ".wav", ".avi", ".png"};
    return kBinary.count(content::Lower(p.extension().string())) != 0 || p.filename() == "korvel";
}

// Without an error_code the iterator throws when the game folder is missing, so a test fails there
// instead of looping over an empty list and passing.
std::vector<fs::path> GameFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(content::GameDir()))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    return files;
}

TEST(GameFolder, EveryTextFileIsBig5WithCrlfLineEnds) {
    int texts = 0;
    for (const fs::path& path : GameFiles()) {
        if (IsBinary(path))
            continue;
        // Counted so that a folder holding nothing but binaries cannot pass with no text checked.
        ++texts;
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(content::ReadBytes(path, &bytes)) << path;
        const std::string big5(bytes.begin(), bytes.end());
        std::string utf8, back;
        ASSERT_TRUE(fw::Big5ToUtf8Strict(big5, utf8)) << path << " holds bytes that are not Big5";
        // Going back to Big5 catches what decoding alone lets through: a byte pair that reads as a
        // character but is written back as a different pair.
        ASSERT_TRUE(fw::Utf8ToBig5Strict(utf8, back)) << path;
        EXPECT_EQ(back, big5) << path << " does not survive the round trip";
        // Bytes can be scanned singly because a Big5 trail byte starts at 0x40 and so cannot be
        // mistaken for a line feed. The i > 0 test keeps the look back inside the string when the
        // first byte is a line feed.
        for (std::size_t i = 0; i < big5.size(); ++i)
            if (big5[i] == '\n') {
                ASSERT_TRUE(i > 0 && big5[i - 1] == '\r') << path << ": a line ends without CR at byte " << i;
            }
    }
    EXPECT_GT(texts, 0);
}

// Checks one direction and existence alone: each source needs a file at the same relative path,
// while the contents and any extra files in the game folder are not compared.
TEST(GameFolder, EverySourceBecameAGameFile) {
    for (const auto& entry : fs::recursive_directory_iterator(content::ContentDir())) {
        if (!entry.is_regular_file())
            continue;
        const fs::path rel = fs::relative(entry.path(), content::ContentDir());
        // The path is relative to the content root, so only the two files at the top are excused;
        // a README.md in a subfolder would still be expected in the game folder.
        if (rel == "README.md" || rel == "CMakeLists.txt")
            continue;
        EXPECT_TRUE(fs::is_regular_file(content::GameDir() / rel)) << rel;
    }
}

TEST(GameFolder, FileNamesAreAscii) {
    for (const fs::path& path : GameFiles()) {
        // Taken relative to the game folder, so a non-ASCII character in the path leading to it
        // does not count.
        const std::string name = fs::relative(path, content::GameDir()).string();
        // The unsigned type matters: where char is signed, a byte of 0x80 or more would be
        // negative and pass the comparison.
        for (unsigned char c : name)
            EXPECT_LT(c, 0x80) << name;
    }
}

// ------------------------------------------------------------ start-up art

// Loads archives with the game's own loader; the store is process-wide, so
// every test starts and ends with it empty.
class StartupArt : public ::testing::Test {
protected:
    void SetUp() override { PatFreeFrom(0); }
    void TearDown() override { PatFreeFrom(0); }
    // Must stay above scope, which is given its address: members are destroyed in reverse order,
    // so the scope ends while the recorder still exists.
    CRecordingMessageService messages;
    CScopedMessageService scope{&messages};
};

struct StartupArchive {
    const char* folder; // "" for the game folder itself
    const char* name;
    // An archive fills the slots from here to firstSlot + pictures - 1. words.dar takes 28 to 35,
    // and cooking.dar at 38 is followed directly by dish.dar at 39, so a picture too many can run
    // into a neighbour.
    int firstSlot;
    int pictures;
};

// The archives the start-up loads, where it loads them, and how many
// pictures each must yield; the title screen and the guide's mark are loaded
// later by name.
const StartupArchive kStartupArchives[] = {
    {"", "basepal.dar", 0, 1},      {"image", "words.dar", 28, 8},  {"image", "cooking.dar", 38, 1},
    {"image", "dish.dar", 39, 1},   {"image", "pclass.dar", 40, 2}, {"image", "face.dar", 42, 5},
    {"image", "fine.dar", 48, 6},   {"image", "cloud.dar", 54, 6},  {"image", "rain.dar", 60, 6},
    {"image", "snow.dar", 66, 6},   {"image", "rain.dar", 72, 6},   {"image", "cook1.dar", 78, 4},
    {"image", "cook2.dar", 82, 10}, {"image", "star.dar", 92, 2},   {"image", "logo.dar", 1, 1},
    {"image", "gmag.dar", 4000, 1},
};

// An empty folder means the file lies in the game folder itself and is not searched for. That path
// is never empty, so a missing basepal.dar shows up in the picture count and not in the caller's
// check for an empty path.
fs::path ArchivePath(const StartupArchive& a) {
    return std::strlen(a.folder) == 0 ? content::GameDir() / a.name : content::FindGameFile(a.folder, a.name);
}

// Each count is taken twice, once from the file and once from the loader. For words.dar the loader
// is asked for 12 pictures from slot 28, and must return 8.
TEST_F(StartupArt, EveryArchiveYieldsItsPictureCountAtItsSlots) {
    for (const StartupArchive& a : kStartupArchives) {
        const fs::path path = ArchivePath(a);
        ASSERT_FALSE(path.empty()) << a.name << " is missing from " << a.folder;
        EXPECT_EQ(content::DarPictureCount(path), a.pictures) << a.name;
        // Asked for more than it needs, the loader must still find exactly
        // that many: the start-up accepts nothing else.
        EXPECT_EQ(PatEntryDARFileOs(a.firstSlot, a.pictures + 4, path.string()), a.pictures) << a.name;
    }
    EXPECT_EQ(messages.Count(), 0u);
}

// Pixels are stored as palette indices, so an archive with a different palette would show other
// colours for the same numbers. The whole table is compared, not just the entries in use.
TEST_F(StartupArt, EveryArchiveCarriesTheBasePalette) {
    for (const StartupArchive& a : kStartupArchives) {
        darpack::DarListing listing;
        ASSERT_TRUE(content::ListArchive(ArchivePath(a), &listing)) << a.name;
        EXPECT_EQ(listing.palette, art::BasePalette()) << a.name;
        EXPECT_EQ(listing.version, 1) << a.name;
    }
}

TEST_F(StartupArt, BasePaletteHasTheColoursTheGameDrawsWith) {
    darpack::DarListing listing;
    ASSERT_TRUE(content::ListArchive(content::GameDir() / "basepal.dar", &listing));
    // An entry takes four bytes with blue first, so the lambda turns the order round. Colour 249
    // starts at byte 996: red comes from byte 998, green from 997 and blue from 996.
    auto rgb = [&](int i) {
        return std::vector<int>{listing.palette[i * 4 + 2], listing.palette[i * 4 + 1],
                                listing.palette[i * 4]};
    };
    EXPECT_EQ(rgb(0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(rgb(7), (std::vector<int>{192, 192, 192}));
    EXPECT_EQ(rgb(248), (std::vector<int>{128, 128, 128}));
    EXPECT_EQ(rgb(249), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(rgb(250), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(rgb(252), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(rgb(255), (std::vector<int>{255, 255, 255}));
}

TEST_F(StartupArt, PicturesFitWhereTheGameShowsThem) {
    struct Fit {
        const char* name;
        int maxWidth, maxHeight;
        // True asks for exactly this size, as for the picture filling the view; false makes both
        // numbers upper limits, so smaller pictures pass.
        bool exact;
    };
    const Fit fits[] = {
        {"logo.dar", 640, 480, true},  // the whole view
        {"star.dar", 30, 30, false},   // five in a 150 x 30 picture
        {"fine.dar", 100, 100, false}, // the window view surface
        {"cloud.dar", 100, 100, false}, {"rain.dar", 100, 100, false},
        {"snow.dar", 100, 100, false},  {"words.dar", 48, 32, false}, // over a guest's head
    };
    for (const Fit& f : fits) {
        darpack::DarListing listing;
        ASSERT_TRUE(content::ListArchive(content::FindGameFile("image", f.name), &listing)) << f.name;
        // Every picture in the archive is measured, so one oversized frame fails even if the first
        // fits.
        for (const darpack::DarListedPattern& p : listing.patterns) {
            if (f.exact) {
                EXPECT_EQ(p.width, f.maxWidth) << f.name;
                EXPECT_EQ(p.visibleRows, f.maxHeight) << f.name;
            } else {
                EXPECT_LE(p.width, f.maxWidth) << f.name;
                EXPECT_LE(p.visibleRows, f.maxHeight) << f.name;
            }
        }
    }
}

// Level n sits in slot 28 + n, so level 3 is read from slot 31. The pixel there must be neither
// the transparent value nor the outline's black, and must differ from that of every other level.
TEST_F(StartupArt, BalloonsShowTheirIrritationColourAtTheSwatchPoint) {
    const fs::path words = content::FindGameFile("image", "words.dar");
    ASSERT_EQ(PatEntryDARFileOs(28, 8, words.string()), 8);
    std::set<int> colours;
    for (int level = 0; level < 8; ++level) {
        KanvoSurfaceDesc d;
        ASSERT_EQ(PatLock(&d, 28 + level), 1);
        // The pixel is copied out while the slot is locked, because the descriptor is only meant
        // to be used between PatLock and PatUnlock.
        const int c = *d.Pixel(3, 11);
        EXPECT_NE(c, PatGetTransparent(28 + level)) << "level " << level << " has a hole at the swatch point";
        EXPECT_NE(c, art::kBlack) << "level " << level << " has its outline at the swatch point";
        // A set drops duplicates, so two levels sharing a colour leave seven entries and fail the
        // count after the loop.
        colours.insert(c);
        ASSERT_EQ(PatUnlock(&d, 28 + level), 1);
    }
    EXPECT_EQ(colours.size(), 8u) << "every level needs a colour of its own";
}

// ------------------------------------------------------------ global tables

TEST(GlobalTables, LoadWithoutAMessageAndLetGuestsIn) {
    CRecordingMessageService messages;
    // Has to be in place before the load, or messages raised while reading would not reach the
    // recorder.
    CScopedMessageService scope(&messages);
    GlobalInfo info;
    ASSERT_TRUE(LoadGlobalInfo(info, CString((content::GameDir() / "global.kvt").string().c_str())));
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_GT(info.funds, 0);
    // Guests enter only while hungry below 40 and when a roll beats [rest]:
    // at lunch and dinner every type must have a good chance.
    for (int hour : {12, 19}) {
        // 20 is half of the entry limit of 40, which leaves a margin at both meal hours. The hour
        // is used directly as the index.
        EXPECT_LT(info.hungry[hour], 20) << hour;
        for (int type = 0; type < GlobalInfo::kGuestTypes; ++type)
            EXPECT_LE(info.rest[type][hour], 10) << "type " << type + 1 << " at " << hour;
    }
    // A month left at zero by a short table is caught here.
    for (int month = 0; month < GlobalInfo::kMonths; ++month)
        EXPECT_GT(info.temp[month], 0) << month;
    for (int level = 0; level < GlobalInfo::kRanks; ++level)
        EXPECT_EQ(info.rank[level].GetSize(), 14) << "level " << level + 1 << ": one line per grade label";
}

// Counts the value lines of every section in the file as the game reads it,
// so a table that silently falls short (and leaves zeros) is caught.
TEST(GlobalTables, EveryTableIsFull) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(content::ReadBytes(content::GameDir() / "global.kvt", &bytes));
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::map<std::string, int> counts;
    std::string line, section;
    while (std::getline(in, line)) {
        // The stream is built from raw bytes, so getline leaves the CR in place, and with it
        // neither "[end]" nor a section name would match.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        // Tested before the general '[' case, or "[end]" would be taken for a section of its own.
        // Lines between it and the next header are not counted.
        if (line == "[end]") {
            section.clear();
        } else if (line.front() == '[') {
            // The brackets stay in the key, as in the expected table. A header with no value lines
            // gets no entry, so it fails as a missing section.
            section = line;
        } else if (!section.empty()) {
            ++counts[section];
        }
    }
    const std::map<std::string, int> expected = {
        {"[funds]", 1},   {"[hungry]", 24}, {"[deep]", 12},     {"[temp]", 12},  {"[grade]", 168},
        {"[quick]", 168}, {"[rest]", 408},  {"[alcohol]", 408}, {"[rank1]", 14}, {"[rank2]", 14},
        {"[rank3]", 14},  {"[rank4]", 14},  {"[rank5]", 14},
    };
    // Comparing whole maps also catches a misspelt section and a table with too many lines, not
    // just a short one.
    EXPECT_EQ(counts, expected);
}

// Each promotion line is comparisons of a game figure with a number, joined
// by "&&", in the words the condition evaluator knows.
TEST(GlobalTables, PromotionConditionsUseKnownFigures) {
    CRecordingMessageService messages;
    CScopedMessageService scope(&messages);
    GlobalInfo info;
    ASSERT_TRUE(LoadGlobalInfo(info, CString((content::GameDir() / "global.kvt").string().c_str())));
    const std::set<std::string> figures = {"msales",   "mprofit", "acount",  "asales",   "mcount",
                                           "jeval",    "geval",   "techavg", "poweravg", "satavg",
                                           "bsimpact", "lmax",    "jmax",    "funds",    "level"};
    const std::set<std::string> operators = {"==", "!=", ">", ">=", "<", "<="};
    for (int level = 0; level < GlobalInfo::kRanks; ++level)
        for (int i = 0; i < info.rank[level].GetSize(); ++i) {
            // Words are split at white space alone, so operators and "&&" need blanks around them
            // to be recognised.
            std::istringstream words(std::string(info.rank[level][i].view()));
            std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
            // One comparison is three words and each further one adds four with its "&&", so valid
            // lengths are 3, 7, 11 and so on. An empty line or a trailing "&&" leaves remainder 0.
            // This check also keeps w[k + 2] in range below.
            ASSERT_EQ(w.size() % 4, 3u) << info.rank[level][i].view();
            for (std::size_t k = 0; k < w.size(); k += 4) {
                EXPECT_TRUE(figures.count(w[k])) << w[k];
                EXPECT_TRUE(operators.count(w[k + 1])) << w[k + 1];
                // One digit anywhere is enough, so a sign or a unit beside the number passes.
                EXPECT_NE(w[k + 2].find_first_of("0123456789"), std::string::npos) << w[k + 2];
                // The last comparison has no joiner: with seven words, k is 4 and k + 3 is already
                // past the end.
                if (k + 3 < w.size()) {
                    EXPECT_EQ(w[k + 3], "&&");
                }
            }
        }
}

// ------------------------------------------------------------ sounds

TEST(Sounds, EveryWaveTheGamePlaysDecodes) {
    const struct {
        const char* folder;
        const char* name;
    } waves[] = {
        {"se", "welcom0.wav"}, {"se", "welcom1.wav"}, {"se", "check0.wav"}, {"se", "check1.wav"},
        {"se", "juu01.wav"},   {"se", "max.wav"},     {"se", "open.wav"},   {"se", "close.wav"},
        {"se", "month.wav"},   {"se", "rankup.wav"},  {"bgm", "bgm1.wav"},  {"bgm", "bgm2.wav"},
    };
    for (const auto& w : waves) {
        const fs::path path = content::FindGameFile(w.folder, w.name);
        ASSERT_FALSE(path.empty()) << w.folder << "/" << w.name;
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(content::ReadBytes(path, &bytes));
        WaveChunks chunks;
        // The steps build on each other: the format is read from the chunks found here, so a
        // failure stops the test before later steps use unfilled results.
        ASSERT_TRUE(WaveFindChunks(bytes.data(), bytes.size(), &chunks)) << w.name;
        WavePcmFormat format;
        ASSERT_TRUE(WaveReadPcmFormat(chunks, &format)) << w.name;
        EXPECT_EQ(format.channels, 1) << w.name;
        std::vector<std::int16_t> frames;
        // The limit below comes to 88200 / 5 = 17640 values, a fifth of a second at 44100 a second
        // when each moment takes two values.
        ASSERT_TRUE(WaveDecode(bytes.data(), bytes.size(), 44100, &frames)) << w.name;
        // At least a fifth of a second, and not silence.
        EXPECT_GT(frames.size(), 2u * 44100 / 5) << w.name;
        int peak = 0;
        // Samples are widened to int before abs, so -32768 gives 32768. A peak above 8000 is
        // roughly a quarter of full scale.
        for (std::int16_t s : frames)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << w.name;
    }
}

// ------------------------------------------------------------ movies

TEST(Movies, BothTitleMoviesDecodeWithTheirFrames) {
    for (const char* name : {"open.avi", "about.avi"}) {
        const fs::path path = content::FindGameFile("movie", name);
        ASSERT_FALSE(path.empty()) << name;
        ASSERT_GT(fs::file_size(path), 0u) << name;
        AVFormatContext* format = nullptr;
        // With a null pointer passed in, FFmpeg allocates the context itself; avformat_close_input
        // releases it at the end.
        ASSERT_EQ(avformat_open_input(&format, path.string().c_str(), nullptr, nullptr), 0) << name;
        ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
        const AVCodec* codec = nullptr;
        const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        ASSERT_GE(stream, 0) << name;
        ASSERT_NE(codec, nullptr);
        AVCodecContext* decoder = avcodec_alloc_context3(codec);
        // The stream's parameters have to be copied into the decoder before avcodec_open2, since
        // the decoder needs the size and any extra data of the stream.
        ASSERT_GE(avcodec_parameters_to_context(decoder, format->streams[stream]->codecpar), 0);
        ASSERT_EQ(avcodec_open2(decoder, codec, nullptr), 0);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        int frames = 0;
        while (av_read_frame(format, packet) >= 0) {
            // Packets of other streams, such as sound, are passed over. One packet can yield no
            // frame or several, hence the inner loop until the decoder has nothing more to give.
            if (packet->stream_index == stream && avcodec_send_packet(decoder, packet) == 0)
                while (avcodec_receive_frame(decoder, frame) == 0) {
                    EXPECT_EQ(frame->width, 320);
                    EXPECT_EQ(frame->height, 240);
                    ++frames;
                }
            // av_read_frame hands over a new reference each time, so it is dropped for skipped
            // packets as well, or their data would pile up.
            av_packet_unref(packet);
        }
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
        EXPECT_GE(frames, 30) << name << ": a title movie of two seconds or more";
    }
}

} // namespace
