/*
 * Writes small AVI movies into a temporary folder, opens them with CMovieDecoder and checks
 * pictures, times, sound and refusals. Each picture of the usual movie has a colour that follows
 * from its number, so the centre pixel tells which picture came out. Reading pictures also brings
 * the sound along, which a test then fetches with TakeAudio. Damaged files are mostly made from a
 * good one by cutting it or overwriting bytes, with the offset of the first picture as the
 * dividing line between headers and content.
 */
#include "MovieTestFiles.h"

#include "fw/qt/MovieDecoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>

using namespace movietest;

namespace {

class MovieDecoderTest : public ::testing::Test {
protected:
    // The movie most tests read: six flat pictures of 64 x 48 at 15 a second.
    std::string Movie(const MovieRecipe& recipe = {}, const std::string& name = "movie.avi") {
        const std::string path = m_temp.File(name);
        WriteMovie(path, recipe);
        return path;
    }

    CTempFolder m_temp;
};

// Colours come back through the lossy codec within a few steps.
::testing::AssertionResult Near(std::uint32_t pixel, const Rgb& want) {
    // The pixel is laid out as 0xAARRGGBB, and the alpha is ignored here. Each channel may be off
    // by up to 12: for a wanted 255, 243 passes and 242 fails.
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    if (std::abs(r - want.r) > 12 || std::abs(g - want.g) > 12 || std::abs(b - want.b) > 12)
        return ::testing::AssertionFailure() << "got (" << r << ", " << g << ", " << b << "), want ("
                                             << want.r << ", " << want.g << ", " << want.b << ")";
    return ::testing::AssertionSuccess();
}

std::uint32_t Centre(const MovieFrame& f) {
    // Rows follow each other without padding. For 64 x 48 this is 24 * 64 + 32 = 1568.
    return f.pixels[static_cast<std::size_t>(f.height / 2) * f.width + f.width / 2];
}

std::vector<MovieFrame> ReadAll(CMovieDecoder& decoder, int limit = 1000) {
    std::vector<MovieFrame> frames;
    MovieFrame f;
    // The limit is tested before the decoder is asked, so with a limit of 3 the fourth picture
    // stays unread. The default of 1000 also ends the loop should a decoder never report its end.
    while (static_cast<int>(frames.size()) < limit && decoder.NextVideoFrame(f))
        frames.push_back(f);
    return frames;
}

TEST_F(MovieDecoderTest, PicturesComeInOrderAtTheirTimes) {
    CMovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(Movie())) << decoder.Error();
    EXPECT_EQ(decoder.Width(), 64);
    EXPECT_EQ(decoder.Height(), 48);
    // 1000 / 15 is 66.67 and is rounded to 67, while the times below are checked against the
    // unrounded value: picture 5 belongs at 333.3 ms, not at 5 * 67 = 335.
    EXPECT_EQ(decoder.FrameDurationMs(), 67);
    EXPECT_NEAR(static_cast<double>(decoder.DurationMs()), 400.0, 10.0);
    EXPECT_FALSE(decoder.HasAudio());

    const auto frames = ReadAll(decoder);
    ASSERT_EQ(frames.size(), 6u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        const MovieFrame& f = frames[i];
        ASSERT_EQ(f.width, 64);
        ASSERT_EQ(f.height, 48);
        ASSERT_EQ(f.pixels.size(), 64u * 48u);
        EXPECT_NEAR(static_cast<double>(f.timeMs), i * 1000.0 / 15, 1.0);
        if (i > 0) {
            EXPECT_GT(f.timeMs, frames[i - 1].timeMs);
        }
        EXPECT_TRUE(Near(Centre(f), FrameColour(static_cast<int>(i))));
        // Opaque, as a 32-bit RGB image expects.
        EXPECT_EQ(Centre(f) >> 24, 0xFFu);
    }
    MovieFrame after;
    EXPECT_FALSE(decoder.NextVideoFrame(after));
}

TEST_F(MovieDecoderTest, PicturesKeepTheirLayout) {
    MovieRecipe recipe;
    recipe.width = 96;
    recipe.height = 64;
    recipe.frames = 1;
    recipe.colour = [](int, int x, int y) { return Quarters(0, x, y, 96, 64); };
    CMovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(Movie(recipe))) << decoder.Error();
    MovieFrame f;
    ASSERT_TRUE(decoder.NextVideoFrame(f));
    auto at = [&](int x, int y) { return f.pixels[static_cast<std::size_t>(y) * f.width + x]; };
    // Each point is the middle of a 48 x 32 quarter, away from the edges where a lossy codec mixes
    // colours. Four different corners show a flipped picture as well as swapped red and blue.
    EXPECT_TRUE(Near(at(24, 16), {255, 0, 0}));
    EXPECT_TRUE(Near(at(72, 16), {0, 255, 0}));
    EXPECT_TRUE(Near(at(24, 48), {0, 0, 255}));
    EXPECT_TRUE(Near(at(72, 48), {255, 255, 255}));
}

struct SoundCase {
    int rate;
    int channels;
};

class MovieDecoderSoundTest : public MovieDecoderTest, public ::testing::WithParamInterface<SoundCase> {};

// Whatever the file holds comes out as 16-bit stereo at the one output rate,
// as long as the movie and at the same level.
TEST_P(MovieDecoderSoundTest, SoundComesOutAsStereoAtTheOutputRate) {
    MovieRecipe recipe;
    recipe.frames = 15; // one second
    recipe.audioRate = GetParam().rate;
    recipe.audioChannels = GetParam().channels;
    CMovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(Movie(recipe))) << decoder.Error();
    ASSERT_TRUE(decoder.HasAudio());
    std::vector<std::int16_t> pcm;
    decoder.TakeAudio(pcm);
    EXPECT_EQ(ReadAll(decoder).size(), 15u);
    decoder.TakeAudio(pcm);
    ASSERT_EQ(pcm.size() % 2, 0u);
    // pcm counts single samples, so half its size is the number of left and right pairs. The loop
    // below covers the middle half, and its odd step of 97 lands on the left and the right channel
    // in turn.
    const double seconds = static_cast<double>(pcm.size() / 2) / CMovieDecoder::kAudioRate;
    EXPECT_NEAR(seconds, 1.0, 0.02);
    // Away from the resampler's run-in, both channels hold the tone.
    for (std::size_t i = pcm.size() / 4; i < pcm.size() * 3 / 4; i += 97)
        ASSERT_NEAR(pcm[i], 8000, 80) << "sample " << i;
    // Taken means gone.
    std::vector<std::int16_t> again;
    decoder.TakeAudio(again);
    EXPECT_TRUE(again.empty());
}

INSTANTIATE_TEST_SUITE_P(Rates, MovieDecoderSoundTest,
                         ::testing::Values(SoundCase{22050, 1}, SoundCase{44100, 2}, SoundCase{48000, 1},
                                           SoundCase{8000, 2}),
                         [](const auto& info) {
                             return std::to_string(info.param.rate) + "Hz" +
                                    std::to_string(info.param.channels) + "ch";
                         });

TEST_F(MovieDecoderTest, RewindStartsOverFromTheFirstPicture) {
    MovieRecipe recipe;
    recipe.audioRate = 22050;
    CMovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(Movie(recipe))) << decoder.Error();
    // Rewind in the middle and after the end: both give the whole movie again.
    for (int readFirst : {3, 6}) {
        SCOPED_TRACE(readFirst);
        // In the first round three pictures stay unread. The second round begins with the decoder
        // already at its end, so nothing more is read and Rewind starts from there.
        ReadAll(decoder, readFirst);
        ASSERT_TRUE(decoder.Rewind()) << decoder.Error();
        std::vector<std::int16_t> pcm;
        const auto frames = ReadAll(decoder);
        ASSERT_EQ(frames.size(), 6u);
        EXPECT_EQ(frames.front().timeMs, 0);
        EXPECT_TRUE(Near(Centre(frames.front()), FrameColour(0)));
        EXPECT_TRUE(Near(Centre(frames.back()), FrameColour(5)));
        decoder.TakeAudio(pcm);
        EXPECT_FALSE(pcm.empty());
    }
}

// A file that cannot give a picture is refused at Open with a reason, and the
// decoder stays closed and harmless.
struct BadFileCase {
    const char* name;
    std::function<void(const std::string& path, const std::string& good)> make;
    const char* reason; // part of the error text
};

void Truncate(const std::string& path, const std::string& good, std::size_t keep) {
    WriteBytes(path, ReadBytes(good), keep);
}

// Each entry is given the path to fill and the path of a good movie to start from. The first one
// writes nothing, so there is no file to open.
const BadFileCase kBadFiles[] = {
    {"missing", [](const std::string&, const std::string&) {}, "No such file"},
    {"empty", [](const std::string& p, const std::string& g) { Truncate(p, g, 0); }, ""},
    {"riff header only", [](const std::string& p, const std::string& g) { Truncate(p, g, 12); }, ""},
    {"cut in the headers", [](const std::string& p, const std::string& g) { Truncate(p, g, 300); }, ""},
    {"cut before the first picture",
     [](const std::string& p, const std::string& g) { Truncate(p, g, FirstPictureOffset(ReadBytes(g))); },
     "no picture"},
    {"cut inside the first picture",
     [](const std::string& p, const std::string& g) {
         // Forty bytes further the picture has begun but is not complete, so the headers are
         // intact and the failure comes from the picture itself.
         Truncate(p, g, FirstPictureOffset(ReadBytes(g)) + 40);
     },
     "no picture"},
    {"not a movie",
     [](const std::string& p, const std::string&) { WriteBytes(p, std::vector<char>(4000, 'x'), 4000); }, ""},
    {"sound only",
     [](const std::string& p, const std::string&) {
         MovieRecipe recipe;
         recipe.video = false;
         recipe.audioRate = 22050;
         WriteMovie(p, recipe);
     },
     "no video stream"},
    {"unknown codec",
     [](const std::string& p, const std::string& g) {
         auto bytes = ReadBytes(g);
         // The search stops before the first picture, so picture data keep their bytes. The
         // replacement is as long as the tag it covers, so no offset or size in the file changes.
         const std::size_t end = FirstPictureOffset(bytes);
         std::string text(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end));
         for (std::size_t at = text.find("MJPG"); at != std::string::npos; at = text.find("MJPG", at + 4))
             std::copy_n("QZQZ", 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
         WriteBytes(p, bytes, bytes.size());
     },
     "no decoder"},
};

class MovieDecoderBadFileTest : public MovieDecoderTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(MovieDecoderBadFileTest, OpenRefusesWithAReason) {
    const std::string good = Movie({}, "good.avi");
    const std::string bad = m_temp.File("bad.avi");
    GetParam().make(bad, good);
    CMovieDecoder decoder;
    EXPECT_FALSE(decoder.Open(bad));
    EXPECT_FALSE(decoder.IsOpen());
    EXPECT_FALSE(decoder.Error().empty());
    EXPECT_NE(decoder.Error().find(GetParam().reason), std::string::npos) << decoder.Error();
    MovieFrame f;
    EXPECT_FALSE(decoder.NextVideoFrame(f));
    EXPECT_FALSE(decoder.Rewind());
    // The same decoder still opens a good file afterwards.
    EXPECT_TRUE(decoder.Open(good)) << decoder.Error();
    // A successful Open also clears the reason left by the refused one.
    EXPECT_TRUE(decoder.Error().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, MovieDecoderBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) {
                             // gtest does not accept blanks in these names, so "riff header only"
                             // becomes "riffheaderonly". The names in the table must still differ
                             // once their blanks are gone.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

// A file cut anywhere after its first picture plays what it has and then
// ends, with the times still rising; one with bytes overwritten anywhere in
// its pictures never crashes and never gives more pictures than it holds.
TEST_F(MovieDecoderTest, DamagedFilesEndCleanly) {
    MovieRecipe recipe;
    recipe.audioRate = 22050;
    const std::string good = Movie(recipe, "good.avi");
    const auto bytes = ReadBytes(good);
    const std::size_t first = FirstPictureOffset(bytes);
    ASSERT_NE(first, std::string::npos);
    const std::string bad = m_temp.File("bad.avi");
    for (int percent : {10, 30, 50, 70}) {
        SCOPED_TRACE(percent);
        // The percentage applies to the part after the headers. With first at 1000 and 11000 bytes
        // in all, 30 keeps 1000 + 10000 * 30 / 100 = 4000. Multiplying first matters, as 30 / 100
        // alone would be 0 in whole numbers.
        const std::size_t keep = first + (bytes.size() - first) * static_cast<std::size_t>(percent) / 100;
        WriteBytes(bad, bytes, keep);
        CMovieDecoder decoder;
        ASSERT_TRUE(decoder.Open(bad)) << decoder.Error();
        const auto frames = ReadAll(decoder);
        EXPECT_GE(frames.size(), 1u);
        EXPECT_LT(frames.size(), 6u);
        for (std::size_t i = 1; i < frames.size(); ++i) {
            EXPECT_GE(frames[i].timeMs, frames[i - 1].timeMs);
        }
    }
    // Moves a damaged stretch of up to 64 bytes through the file in steps of a twenty-third of its
    // size, with a fresh copy each time. The min below keeps the last stretch inside the file.
    for (std::size_t at = first; at < bytes.size(); at += bytes.size() / 23) {
        SCOPED_TRACE(at);
        auto damaged = bytes;
        for (std::size_t i = at; i < std::min(at + 64, damaged.size()); ++i)
            damaged[i] = static_cast<char>(0xFF ^ (i * 31));
        WriteBytes(bad, damaged, damaged.size());
        CMovieDecoder decoder;
        // The damage may hit the first picture, and then a refusal is accepted too.
        if (!decoder.Open(bad))
            continue;
        EXPECT_LE(ReadAll(decoder).size(), 6u);
        std::vector<std::int16_t> pcm;
        decoder.TakeAudio(pcm);
        // A rewind may fail on such a file, but it must then leave the decoder closed.
        EXPECT_TRUE(decoder.Rewind() || !decoder.IsOpen());
    }
}

// A picture whose data is wiped is left out; the ones after it still come,
// at their own times.
TEST_F(MovieDecoderTest, ADamagedPictureIsSkipped) {
    MovieRecipe recipe;
    recipe.audioRate = 22050;
    auto bytes = ReadBytes(Movie(recipe, "good.avi"));
    const auto chunks = PictureChunks(bytes);
    ASSERT_EQ(chunks.size(), 6u);
    // Zeros written in place keep the file's length, so the later pictures stay where they were.
    for (std::size_t i = 0; i < chunks[3].size; ++i)
        bytes[chunks[3].offset + i] = 0;
    const std::string bad = m_temp.File("bad.avi");
    WriteBytes(bad, bytes, bytes.size());

    CMovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(bad)) << decoder.Error();
    const auto frames = ReadAll(decoder);
    ASSERT_EQ(frames.size(), 5u);
    // Which picture each result should be. Result 3 is picture 4 and belongs at 4 * 1000 / 15 =
    // 266.7 ms; had the times closed up over the gap, it would come at 200.
    const int shown[] = {0, 1, 2, 4, 5};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(Centre(frames[i]), FrameColour(shown[i])));
        EXPECT_NEAR(static_cast<double>(frames[i].timeMs), shown[i] * 1000.0 / 15, 1.0);
    }
}

} // namespace
