/*
 * Encodes a MovieRecipe into an AVI file through FFmpeg and gives byte-level access to the result,
 * so a test can cut a movie short at a known picture. WriteMovie runs one CMovieFileWriter:
 * streams are added before the header, each round of the loop encodes a picture and its share of
 * the sound, and the encoders are drained before the trailer. Pictures and sound both go through
 * Send, which moves packets from encoder to file using one shared packet. PictureChunks walks the
 * finished bytes chunk by chunk, and CTempFolder holds the files for the life of a test.
 */
#pragma once
// Small movie files made by the movie tests themselves: Motion JPEG in AVI
// as the game's own movies are, a few tiny pictures of flat colours (which
// survive the lossy codec within a few steps) and, when asked, a constant
// 16-bit tone, so what comes out of the decoder can be checked by value.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace movietest {

// Components are expected in 0..255: EncodePicture narrows them to bytes without clamping, so 256
// would turn into 0.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The defaults give 6 pictures at 15 a second, 400 ms in total, without sound. fps must not be
// zero even for a movie of sound alone, because Write divides by it in either case.
struct MovieRecipe {
    int width = 64;
    int height = 48;
    int frames = 6;
    int fps = 15;
    bool video = true;
    int audioRate = 0; // 0: no sound
    int audioChannels = 1;
    std::int16_t audioLevel = 8000; // every sample of the tone
    // The colour of pixel (x, y) of picture `frame`.
    std::function<Rgb(int frame, int x, int y)> colour;
};

// Picture i is one flat colour that no other picture of the movie has.
inline Rgb FrameColour(int frame) {
    // Red climbs by 40 and wraps at 256: picture 3 is (120, 135, 128), picture 7 is (24, 231, 128)
    // since 280 % 256 = 24. The colours start over after 32 pictures (40 * 32 = 5 * 256), so a
    // longer movie needs its own colour function.
    return {(40 * frame) % 256, 255 - (40 * frame) % 256, 128};
}

// Red, green, blue and white quarters: shows where each part of the picture
// went after scaling.
inline Rgb Quarters(int, int x, int y, int width, int height) {
    // The middle column and row count as right and bottom: at width 64, x = 31 is left and x = 32
    // is right.
    const bool right = x >= width / 2, bottom = y >= height / 2;
    if (!right && !bottom)
        return {255, 0, 0};
    if (right && !bottom)
        return {0, 255, 0};
    if (!right)
        return {0, 0, 255};
    return {255, 255, 255};
}

// Owns the FFmpeg objects of one output file. Use an object for a single Write: the members are
// filled there and released by the destructor.
class CMovieFileWriter {
public:
    // The log level belongs to the whole process, so it stays in force after the writer is gone.
    CMovieFileWriter() { av_log_set_level(AV_LOG_ERROR); }
    ~CMovieFileWriter() {
        // Also runs after a Write that threw halfway; these free functions accept the members that
        // are still null.
        sws_freeContext(m_scaler);
        av_frame_free(&m_picture);
        av_frame_free(&m_sound);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_video);
        avcodec_free_context(&m_audio);
        if (m_format) {
            // The file is still open here only if Write threw after opening it. Freeing the format
            // context does not close it, so that has to come first.
            if (m_format->pb)
                avio_closep(&m_format->pb);
            avformat_free_context(m_format);
        }
    }

    // Throws with the library's reason when anything fails: a test that
    // cannot make its movie has nothing to test.
    void Write(const std::string& path, const MovieRecipe& recipe) {
        Check(avformat_alloc_output_context2(&m_format, nullptr, "avi", path.c_str()), "output");
        // The streams must exist before the header is written, since the header describes them.
        if (recipe.video)
            AddVideo(recipe);
        if (recipe.audioRate > 0)
            AddAudio(recipe);
        Check(avio_open(&m_format->pb, path.c_str(), AVIO_FLAG_WRITE), "open");
        Check(avformat_write_header(m_format, nullptr), "header");
        m_packet = av_packet_alloc();
        // Whole samples per picture: 22050 / 15 = 1470. A rate that does not divide evenly loses
        // the remainder, so the sound ends a little before the pictures.
        const int samplesPerFrame = recipe.audioRate / recipe.fps;
        for (int i = 0; i < recipe.frames; ++i) {
            if (m_video)
                EncodePicture(recipe, i);
            if (m_audio)
                EncodeSound(recipe, i, samplesPerFrame);
        }
        // A null frame tells the encoder that no more input comes and makes it hand over the
        // packets it still holds. This must precede the trailer.
        if (m_video)
            Send(m_video, m_videoStream, nullptr);
        if (m_audio)
            Send(m_audio, m_audioStream, nullptr);
        Check(av_write_trailer(m_format), "trailer");
        // Closing here completes the file before the caller reads it, and nulls pb so that the
        // destructor does not close it again.
        avio_closep(&m_format->pb);
    }

private:
    // FFmpeg reports failure as a negative code; zero and positive results pass. `what` names the
    // step in the exception text.
    static void Check(int rc, const char* what) {
        if (rc < 0) {
            char text[AV_ERROR_MAX_STRING_SIZE] = {};
            av_strerror(rc, text, sizeof text);
            throw std::runtime_error(std::string("movie writer: ") + what + ": " + text);
        }
    }

    void AddVideo(const MovieRecipe& recipe) {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
        if (!codec)
            throw std::runtime_error("movie writer: no Motion JPEG encoder");
        // The stream belongs to m_format and is freed with it, which is why the destructor does
        // not mention it.
        m_videoStream = avformat_new_stream(m_format, nullptr);
        m_video = avcodec_alloc_context3(codec);
        m_video->width = recipe.width;
        m_video->height = recipe.height;
        // One tick is one picture, so EncodePicture can use the picture's index as its timestamp.
        m_video->time_base = AVRational{1, recipe.fps};
        m_video->framerate = AVRational{recipe.fps, 1};
        m_video->pix_fmt = AV_PIX_FMT_YUVJ420P;
        // Selects a fixed quantiser instead of a target bit rate. The low value 2 keeps the loss
        // small enough for colours to be compared by value.
        m_video->flags |= AV_CODEC_FLAG_QSCALE;
        m_video->global_quality = FF_QP2LAMBDA * 2;
        Check(avcodec_open2(m_video, codec, nullptr), "video codec");
        // Copied after the codec is opened, so that the stream also gets what the encoder filled
        // in while opening.
        Check(avcodec_parameters_from_context(m_videoStream->codecpar, m_video), "video parameters");
        m_videoStream->time_base = m_video->time_base;
        m_picture = av_frame_alloc();
        m_picture->format = m_video->pix_fmt;
        m_picture->width = recipe.width;
        m_picture->height = recipe.height;
        Check(av_frame_get_buffer(m_picture, 0), "picture buffer");
        // Source and target have the same size: the scaler is here for the change from RGB to YUV.
        m_scaler = sws_getContext(recipe.width, recipe.height, AV_PIX_FMT_RGB24, recipe.width, recipe.height,
                                  AV_PIX_FMT_YUVJ420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    }

    // Counterpart of AddVideo. The time base is one sample, and m_sound gets no buffer yet because
    // EncodeSound allocates one for each block.
    void AddAudio(const MovieRecipe& recipe) {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        m_audioStream = avformat_new_stream(m_format, nullptr);
        m_audio = avcodec_alloc_context3(codec);
        m_audio->sample_fmt = AV_SAMPLE_FMT_S16;
        m_audio->sample_rate = recipe.audioRate;
        av_channel_layout_default(&m_audio->ch_layout, recipe.audioChannels);
        m_audio->time_base = AVRational{1, recipe.audioRate};
        Check(avcodec_open2(m_audio, codec, nullptr), "audio codec");
        Check(avcodec_parameters_from_context(m_audioStream->codecpar, m_audio), "audio parameters");
        m_audioStream->time_base = m_audio->time_base;
        m_sound = av_frame_alloc();
    }

    void EncodePicture(const MovieRecipe& recipe, int index) {
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(recipe.width) * recipe.height * 3);
        for (int y = 0; y < recipe.height; ++y)
            for (int x = 0; x < recipe.width; ++x) {
                const Rgb c = recipe.colour ? recipe.colour(index, x, y) : FrameColour(index);
                std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * recipe.width + x) * 3];
                p[0] = static_cast<std::uint8_t>(c.r);
                p[1] = static_cast<std::uint8_t>(c.g);
                p[2] = static_cast<std::uint8_t>(c.b);
            }
        // The encoder may still hold a reference to the previous picture's buffer; this gives the
        // frame a buffer of its own before it is overwritten.
        Check(av_frame_make_writable(m_picture), "picture writable");
        const std::uint8_t* src[1] = {rgb.data()};
        const int stride[1] = {recipe.width * 3};
        sws_scale(m_scaler, src, stride, 0, recipe.height, m_picture->data, m_picture->linesize);
        m_picture->pts = index;
        Send(m_video, m_videoStream, m_picture);
    }

    void EncodeSound(const MovieRecipe& recipe, int index, int samples) {
        // Drops the previous block and resets the frame's fields, so format, rate, count and
        // layout have to be set again before the buffer is allocated.
        av_frame_unref(m_sound);
        m_sound->format = AV_SAMPLE_FMT_S16;
        m_sound->sample_rate = recipe.audioRate;
        m_sound->nb_samples = samples;
        av_channel_layout_default(&m_sound->ch_layout, recipe.audioChannels);
        Check(av_frame_get_buffer(m_sound, 0), "sound buffer");
        auto* out = reinterpret_cast<std::int16_t*>(m_sound->data[0]);
        // S16 is an interleaved format: the channels share one plane, which holds samples *
        // channels values.
        for (int i = 0; i < samples * recipe.audioChannels; ++i)
            out[i] = recipe.audioLevel;
        // Time of the block's first sample, counted in samples: block 2 of 1470 samples starts at
        // 2940, or 133 ms at 22050 Hz.
        m_sound->pts = static_cast<std::int64_t>(index) * samples;
        Send(m_audio, m_audioStream, m_sound);
    }

    // Feeds one frame, or null to drain, and writes whatever packets are ready. One frame may
    // yield none or several, hence the loop: EAGAIN means the encoder wants more input, EOF that
    // it is drained.
    void Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
        Check(avcodec_send_frame(codec, frame), "encode");
        for (;;) {
            const int rc = avcodec_receive_packet(codec, m_packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
                return;
            Check(rc, "packet");
            // The muxer may replace the stream's time base when it writes the header, so
            // timestamps are converted from the codec's units.
            av_packet_rescale_ts(m_packet, codec->time_base, stream->time_base);
            m_packet->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank, ready for the next
            // receive.
            Check(av_interleaved_write_frame(m_format, m_packet), "write");
        }
    }

    AVFormatContext* m_format = nullptr;
    // Null unless the recipe asked for that kind of stream; Write tests these two to decide what
    // to encode.
    AVCodecContext* m_video = nullptr;
    AVCodecContext* m_audio = nullptr;
    AVStream* m_videoStream = nullptr;
    AVStream* m_audioStream = nullptr;
    AVFrame* m_picture = nullptr;
    AVFrame* m_sound = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_scaler = nullptr;
};

// The temporary writer is destroyed at the end of the statement, so everything is released even
// when Write throws.
inline void WriteMovie(const std::string& path, const MovieRecipe& recipe) {
    CMovieFileWriter().Write(path, recipe);
}

// A file that cannot be opened gives an empty vector.
inline std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes at most `count` bytes, replacing an existing file; a count past the end writes the whole
// vector.
inline void WriteBytes(const std::string& path, const std::vector<char>& bytes, std::size_t count) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(std::min(count, bytes.size())));
}

// Bytes 10 27 00 00 (hex) give 0x2710 = 10000. The cast to an unsigned byte stops a negative char
// from filling the upper bits with ones. The caller makes sure that four bytes exist at `at`.
inline std::uint32_t LittleEndian32(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// `size` is the value from the chunk header, without the header or padding. It is not compared
// with the file's length.
struct ChunkBody {
    std::size_t offset; // first byte of the data
    std::size_t size;
};

// The data of every picture ("00dc" chunk of the "movi" list) of an AVI
// file, in file order.
inline std::vector<ChunkBody> PictureChunks(const std::vector<char>& bytes) {
    std::vector<ChunkBody> chunks;
    const std::string data(bytes.begin(), bytes.end());
    const std::size_t movi = data.find("movi");
    if (movi == std::string::npos)
        return chunks;
    // `at` stands on a chunk header: a four-letter id and a four-byte size, hence the 8 bytes
    // required. Sound chunks are stepped over.
    for (std::size_t at = movi + 4; at + 8 <= bytes.size();) {
        const std::size_t size = LittleEndian32(bytes, at + 4);
        if (data.compare(at, 4, "00dc") == 0)
            chunks.push_back({at + 8, size});
        else if (data.compare(at, 4, "01wb") != 0)
            break; // the index after the pictures
        // Chunks start at even distances, so an odd size is followed by a pad byte: size 101 moves
        // on by 8 + 101 + 1 = 110.
        at += 8 + size + (size & 1);
    }
    return chunks;
}

// Gives npos when the file has no picture chunk.
inline std::size_t FirstPictureOffset(const std::vector<char>& bytes) {
    const auto chunks = PictureChunks(bytes);
    return chunks.empty() ? std::string::npos : chunks.front().offset;
}

// A fresh folder under the system's temporary folder, removed with the
// object.
class CTempFolder {
public:
    CTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-movie-XXXXXX").string();
        // mkdtemp creates the folder and writes the chosen name over the X's, so it needs a
        // modifiable string.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
    }
    ~CTempFolder() {
        // With an error code a failed removal is ignored rather than thrown out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

} // namespace movietest
