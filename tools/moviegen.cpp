// moviegen: the two title movies, movie/open.avi (played once when the game
// starts) and movie/about.avi (looping in the About box). The frames are
// drawn with the art library in the base palette and encoded as Motion JPEG
// in an AVI container, which every FFmpeg build both writes and reads.
//
//   moviegen GAME_FOLDER
#include "tools/art/ArtIo.h"
#include "tools/art/BlockFont.h"
#include "tools/art/Canvas.h"
#include "tools/art/Palette.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

using namespace art;

namespace {

// Draws both title movies frame by frame on a palette canvas and encodes them at one fixed size
// and rate. Generate gives each movie its own MovieWriter and a callback; OpeningFrame and
// AboutFrame work out a whole picture from the frame number alone, so no animation state is
// carried between frames. MovieWriter::Write opens the encoder and container, then passes each
// canvas through EncodeCanvas (palette to RGB to YUV) and Send (encoder to container). Flushing
// the encoder, writing the trailer, closing the file and renaming it must follow in that order.
constexpr int kWidth = 320, kHeight = 240, kFps = 15;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Encodes frames drawn by `draw` (frame number -> canvas) into an AVI file.
// The file is written next to its final name and moved there only when the
// whole movie was encoded.
class MovieWriter {
public:
    // Also runs after a failed Open, so some pointers may still be null; the FFmpeg free functions
    // accept that. The output file has to be closed before its format context is freed, because
    // avformat_free_context does not close it.
    ~MovieWriter() {
        if (m_scaler)
            sws_freeContext(m_scaler);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_codec);
        if (m_format) {
            if (m_format->pb)
                avio_closep(&m_format->pb);
            avformat_free_context(m_format);
        }
    }

    bool Write(const std::string& path, int frames, const std::function<Canvas(int)>& draw) {
        // The temporary name is in the same folder as the final one, so the rename stays within
        // one file system.
        const std::string temp = path + ".tmp.avi";
        if (!Open(temp))
            return false;
        std::vector<darpack::DarPicture> samples;
        for (int i = 0; i < frames; ++i) {
            const Canvas canvas = draw(i);
            if (!EncodeCanvas(canvas, i))
                return false;
            // Samples every twelfth frame plus the last for the contact sheet: a 67-frame movie
            // gives frames 0, 12, 24, 36, 48, 60 and 66.
            if (i % 12 == 0 || i == frames - 1)
                samples.push_back(canvas.ToOpaquePicture());
        }
        AddToContactSheet(samples);
        // A null frame tells the encoder that no more input comes, so Send drains whatever it
        // still holds. This must happen before the trailer closes the stream.
        if (!Send(nullptr))
            return false;
        int rc = av_write_trailer(m_format);
        if (rc < 0)
            return Fail("av_write_trailer", rc);
        // Closing writes out the buffered bytes before the file takes its final name. It also sets
        // pb to null, so the destructor does not close it again.
        avio_closep(&m_format->pb);
        if (std::rename(temp.c_str(), path.c_str()) != 0) {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            return false;
        }
        return true;
    }

private:
    // Returns false in every case, so a caller can report and leave in one statement.
    bool Fail(const char* what, int code) {
        std::fprintf(stderr, "moviegen: %s: %s\n", what, AvError(code).c_str());
        return false;
    }

    // Stores each object in its member as soon as it exists, so an early return leaves the cleanup
    // to the destructor. It overwrites those members without freeing them, so a writer serves one
    // movie only.
    bool Open(const std::string& path) {
        int rc = avformat_alloc_output_context2(&m_format, nullptr, "avi", path.c_str());
        if (rc < 0 || !m_format)
            return Fail("avformat_alloc_output_context2", rc);
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
        if (!codec) {
            std::fprintf(stderr, "moviegen: this FFmpeg has no Motion JPEG encoder\n");
            return false;
        }
        AVStream* stream = avformat_new_stream(m_format, nullptr);
        m_codec = avcodec_alloc_context3(codec);
        if (!stream || !m_codec)
            return Fail("allocation", AVERROR(ENOMEM));
        m_codec->width = kWidth;
        m_codec->height = kHeight;
        // One tick per frame, which lets EncodeCanvas use the plain frame number as the timestamp.
        m_codec->time_base = AVRational{1, kFps};
        m_codec->framerate = AVRational{kFps, 1};
        m_codec->pix_fmt = AV_PIX_FMT_YUVJ420P;
        // Selects constant quality instead of a target bit rate. The quality is given in lambda
        // units, hence the factor; a quantiser scale of 3 is near the fine end.
        m_codec->flags |= AV_CODEC_FLAG_QSCALE;
        m_codec->global_quality = FF_QP2LAMBDA * 3;
        // Some containers keep the codec headers once in the file header instead of in the
        // packets. The encoder must know this before it is opened.
        if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
            m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        rc = avcodec_open2(m_codec, codec, nullptr);
        if (rc < 0)
            return Fail("avcodec_open2", rc);
        rc = avcodec_parameters_from_context(stream->codecpar, m_codec);
        if (rc < 0)
            return Fail("avcodec_parameters_from_context", rc);
        // Only a request: avformat_write_header may choose another time base, which is why Send
        // rescales every packet.
        stream->time_base = m_codec->time_base;
        // Owned by m_format and freed with it, so the destructor leaves it alone.
        m_stream = stream;
        rc = avio_open(&m_format->pb, path.c_str(), AVIO_FLAG_WRITE);
        if (rc < 0)
            return Fail(path.c_str(), rc);
        rc = avformat_write_header(m_format, nullptr);
        if (rc < 0)
            return Fail("avformat_write_header", rc);
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
        if (!m_frame || !m_packet)
            return Fail("allocation", AVERROR(ENOMEM));
        // av_frame_get_buffer sizes the planes from these three fields, so they must be set first.
        m_frame->format = m_codec->pix_fmt;
        m_frame->width = kWidth;
        m_frame->height = kHeight;
        rc = av_frame_get_buffer(m_frame, 0);
        if (rc < 0)
            return Fail("av_frame_get_buffer", rc);
        // Source and target have the same size, so this converts colours and subsamples chroma
        // without resizing the picture.
        m_scaler = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight, AV_PIX_FMT_YUVJ420P,
                                  SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!m_scaler)
            return Fail("sws_getContext", AVERROR(EINVAL));
        return true;
    }

    bool EncodeCanvas(const Canvas& canvas, int index) {
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Three bytes per pixel in tightly packed rows: x = 2, y = 1 starts at (320 + 2) *
                // 3 = 966.
                std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
                PaletteRgb(canvas.Get(x, y), &p[0], &p[1], &p[2]);
            }
        // The encoder may still hold a reference to the previous picture's buffer. This call then
        // gives the frame a new one, so it must come before the data pointers are used below.
        int rc = av_frame_make_writable(m_frame);
        if (rc < 0)
            return Fail("av_frame_make_writable", rc);
        const std::uint8_t* src[1] = {rgb.data()};
        const int stride[1] = {kWidth * 3};
        sws_scale(m_scaler, src, stride, 0, kHeight, m_frame->data, m_frame->linesize);
        m_frame->pts = index;
        return Send(m_frame);
    }

    // One frame in may yield no packet or several, so this reads until the encoder wants more
    // input (EAGAIN) or, after the null frame, has nothing left (EOF). Both count as success.
    bool Send(AVFrame* frame) {
        int rc = avcodec_send_frame(m_codec, frame);
        if (rc < 0)
            return Fail("avcodec_send_frame", rc);
        for (;;) {
            rc = avcodec_receive_packet(m_codec, m_packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
                return true;
            if (rc < 0)
                return Fail("avcodec_receive_packet", rc);
            av_packet_rescale_ts(m_packet, m_codec->time_base, m_stream->time_base);
            m_packet->stream_index = m_stream->index;
            // Takes over the packet's reference and leaves the packet blank, so the next round can
            // reuse it without an unref.
            rc = av_interleaved_write_frame(m_format, m_packet);
            if (rc < 0)
                return Fail("av_interleaved_write_frame", rc);
        }
    }

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVStream* m_stream = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_scaler = nullptr;
};

// Cubic ease-out: fast at first, slowing to a stop, so 0.5 gives 0.875. Clamping holds the result
// at 0 before a movement starts and at 1 after it ends.
double Ease(double t) {
    t = std::fmin(1.0, std::fmax(0.0, t));
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

void Backdrop(Canvas& c, int frame) {
    c.Gradient(0, 0, kWidth, kHeight, Ramp::Wine, 0, 4);
    for (int i = 0; i < 30; ++i) {
        // Each star drifts right by 1, 2 or 3 pixels a frame and wraps at the edge, staying in the
        // upper half. Star 4 at frame 10 is at x = (388 + 20) % 320 = 88, y = 164 % 120 = 44.
        int x = (i * 97 + frame * (1 + i % 3)) % kWidth, y = (i * 41) % (kHeight / 2);
        c.Set(x, y, (frame + i) % 6 < 3 ? Shade(Ramp::Cream, 7) : Shade(Ramp::Gold, 5));
    }
}

void DrawPlate(Canvas& c, int cx, int cy, double scale) {
    // Only the radii scale; the shadow offset and rim widths below are fixed pixel counts. The
    // ellipses are painted from back to front, so their order matters.
    int rx = static_cast<int>(96 * scale), ry = static_cast<int>(34 * scale);
    c.FillEllipse(cx + 4, cy + 6, rx, ry, Shade(Ramp::Wine, 0));
    c.FillEllipse(cx, cy, rx, ry, Shade(Ramp::Grey, 11));
    c.FillEllipse(cx, cy - 2, rx - 3, ry - 3, kWhite);
    c.FillEllipse(cx, cy - 1, rx * 2 / 3, ry * 2 / 3, Shade(Ramp::Cream, 7));
    c.Ellipse(cx, cy - 2, rx - 10, ry - 8, Shade(Ramp::Gold, 5));
}

// Opening: the plate slides up, the letters of the name drop onto it one by
// one, then the line below fades in and sparkles run over the name.
Canvas OpeningFrame(int frame) {
    Canvas c(kWidth, kHeight, kBlack);
    Backdrop(c, frame);
    double t = frame / static_cast<double>(kFps);
    // Moves from y = 290, below the picture's bottom edge, to rest at 170 after one second; at
    // half a second it is at 185.
    int plateY = 170 + static_cast<int>((1 - Ease(t / 1.0)) * 120);
    DrawPlate(c, kWidth / 2, plateY, 1.0);
    BlockTextStyle big;
    big.scale = 6;
    big.colour = Shade(Ramp::Gold, 6);
    big.outline = Shade(Ramp::Wine, 0);
    big.shadow = Shade(Ramp::Wine, 0);
    const std::string name = "KORVEL";
    int width = BlockTextWidth(name, big);
    int x0 = (kWidth - width) / 2;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Letters start a quarter of a second apart, from 0.8 to 2.05, and fall for 0.4 seconds
        // each. The last lands at 2.45, before the line below begins at 2.6.
        double start = 0.8 + i * 0.25;
        if (t < start)
            continue;
        int y = 60 - static_cast<int>((1 - Ease((t - start) / 0.4)) * 90);
        DrawBlockText(c, x0 + static_cast<int>(i) * 6 * big.scale, y, name.substr(i, 1), big);
    }
    if (t > 2.6) {
        BlockTextStyle sub;
        sub.scale = 2;
        sub.colour = kWhite;
        sub.outline = Shade(Ramp::Wine, 0);
        const char* line = "RESTAURANT";
        // The number of dither thresholds passed, 0 to 16. At t = 3.0 it is 9, so nine pixels of
        // each 4 by 4 block may show; at 16 all do, as the largest threshold is 15.
        int level = static_cast<int>(std::fmin(16, (t - 2.6) * 24));
        Canvas text(kWidth, 20);
        DrawBlockText(text, (kWidth - BlockTextWidth(line, sub)) / 2, 2, line, sub);
        // Fade in through the dither: more of the letters each frame.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < kWidth; ++x) {
                static constexpr int kBayer[4][4] = {
                    {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
                if (text.Get(x, y) != kKey && kBayer[y & 3][x & 3] < level)
                    c.Set(x, 116 + y, text.Get(x, y));
            }
    }
    if (t > 3.0) {
        // Crosses the width of the name in one second and carries on to the right at the same
        // speed until the movie ends.
        int sx = x0 + static_cast<int>((t - 3.0) / 1.0 * width);
        c.HLine(sx - 5, sx + 5, 80, kWhite);
        c.VLine(sx, 75, 85, kWhite);
    }
    return c;
}

// About: the plate turns slowly (its ellipse breathes), a cook's hat bobs on
// it, and the name and version stand below. It loops, so the first and last
// frames meet.
Canvas AboutFrame(int frame, int frames) {
    Canvas c(kWidth, kHeight, kBlack);
    Backdrop(c, frame);
    // Divides by the frame count, not by one less: the frame after the last would equal phase 0,
    // so the plate and hat loop without showing a position twice in a row.
    double phase = 2 * M_PI * frame / frames;
    DrawPlate(c, kWidth / 2, 120, 0.9 + 0.06 * std::sin(phase));
    // Two bobs per loop, 4 pixels either way. Rounding to nearest keeps the movement even, where
    // truncation would linger at 0.
    int bob = static_cast<int>(std::lround(4 * std::sin(phase * 2)));
    const int hx = kWidth / 2, hy = 92 + bob;
    c.FillEllipse(hx - 14, hy - 16, 12, 12, kWhite);
    c.FillEllipse(hx + 14, hy - 16, 12, 12, kWhite);
    c.FillEllipse(hx, hy - 22, 14, 14, kWhite);
    c.FillRect(hx - 22, hy - 16, 45, 24, kWhite);
    c.FillRect(hx - 22, hy + 4, 45, 6, Shade(Ramp::Grey, 12));
    c.Rect(hx - 22, hy - 16, 45, 26, Shade(Ramp::Grey, 9));
    BlockTextStyle big;
    big.scale = 4;
    big.colour = Shade(Ramp::Gold, 6);
    big.outline = Shade(Ramp::Wine, 0);
    DrawBlockText(c, (kWidth - BlockTextWidth("KORVEL", big)) / 2, 166, "KORVEL", big);
    BlockTextStyle small;
    small.scale = 2;
    small.colour = kWhite;
    DrawBlockText(c, (kWidth - BlockTextWidth("VERSION 1.0", small)) / 2, 206, "VERSION 1.0", small);
    return c;
}

bool Generate(const std::string& gameDir) {
    const std::string movie = GameFolder(gameDir, "movie");
    if (movie.empty())
        return false;
    av_log_set_level(AV_LOG_ERROR);
    {
        // The inner scope releases the first movie's encoder and file before the second writer
        // starts.
        MovieWriter writer;
        // 60 + 7 = 67 frames, just under four and a half seconds, which leaves time for the
        // sparkle after 3.0.
        if (!writer.Write(movie + "/open.avi", 4 * kFps + kFps / 2, OpeningFrame))
            return false;
    }
    MovieWriter writer;
    constexpr int kAboutFrames = 3 * kFps;
    return writer.Write(movie + "/about.avi", kAboutFrames,
                        [](int i) { return AboutFrame(i, kAboutFrames); });
}

} // namespace

int main(int argc, char** argv) {
    return RunGenerator(argc, argv, Generate);
}
