#include "fw/qt/MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace {

// Limits on what a file may claim about its sound; anything outside is
// treated as a movie without sound rather than trusted.
constexpr int kMaxAudioRate = 384000;
constexpr int kMaxAudioChannels = 16;
constexpr int kMaxAudioFrameSamples = 1 << 20;
// Sound decoded ahead of the pictures is kept up to this much; a file that
// piles up more (sound with no pictures for a long stretch) loses the rest
// instead of growing without bound.
constexpr std::size_t kMaxPendingSamples =
    static_cast<std::size_t>(CMovieDecoder::kAudioRate) * CMovieDecoder::kAudioChannels * 10;
// A run of packets that the codec rejects one after the other means the rest
// of the file is garbage; the movie ends there.
constexpr int kMaxBadPackets = 64;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg's own chatter (deprecated pixel formats, guessed timestamps) is of
// no use to a player; real errors still reach the console.
void QuietLibraryLog() {
    static const bool once = [] {
        av_log_set_level(AV_LOG_ERROR);
        return true;
    }();
    (void)once;
}

} // namespace

CMovieDecoder::CMovieDecoder() = default;

CMovieDecoder::~CMovieDecoder() {
    Close();
}

bool CMovieDecoder::Fail(const std::string& why) {
    Close();
    m_error = why;
    return false;
}

void CMovieDecoder::Close() {
    CloseAudio();
    if (m_scaler) {
        sws_freeContext(m_scaler);
        m_scaler = nullptr;
    }
    avcodec_free_context(&m_video);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    if (m_format)
        avformat_close_input(&m_format);
    m_videoStream = -1;
    m_width = m_height = 0;
    m_durationMs = 0;
    m_frameMs = 40;
    m_lastTimeMs = -1;
    m_inputEnded = m_videoEnded = m_drainSent = false;
    m_havePrimed = false;
    m_primed = MovieFrame{};
    m_pcm.clear();
}

void CMovieDecoder::CloseAudio() {
    swr_free(&m_resampler);
    avcodec_free_context(&m_audio);
    av_frame_free(&m_audioFrame);
    m_audioStream = -1;
}

bool CMovieDecoder::Open(const std::string& path) {
    Close();
    m_error.clear();
    QuietLibraryLog();
    m_path = path;
    if (path.empty())
        return Fail("no movie file was named");

    AVFormatContext* format = nullptr;
    int rc = avformat_open_input(&format, path.c_str(), nullptr, nullptr);
    if (rc < 0)
        return Fail(path + ": " + AvError(rc));
    m_format = format;
    rc = avformat_find_stream_info(m_format, nullptr);
    if (rc < 0)
        return Fail(path + ": the streams cannot be read: " + AvError(rc));
    if (!OpenVideo())
        return false;
    OpenAudio();

    if (m_format->duration != AV_NOPTS_VALUE && m_format->duration > 0)
        m_durationMs = m_format->duration / (AV_TIME_BASE / 1000);
    const AVStream* stream = m_format->streams[m_videoStream];
    AVRational rate = stream->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) {
        const std::int64_t ms = av_rescale(1000, rate.den, rate.num);
        m_frameMs = std::clamp<std::int64_t>(ms, 1, 1000);
    }

    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_frame || !m_packet)
        return Fail(path + ": out of memory");
    // A header alone proves little: a cut-off file or a codec that chokes on
    // this stream shows only when a picture is decoded, and the movie window
    // must know at Open whether there is anything to show.
    if (!ReadVideoFrame(m_primed))
        return Fail(path + ": no picture can be decoded from the file");
    m_havePrimed = true;
    return true;
}

bool CMovieDecoder::OpenVideo() {
    const int index = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0 || static_cast<unsigned>(index) >= m_format->nb_streams)
        return Fail(m_path + ": the file has no video stream");
    const AVCodecParameters* par = m_format->streams[index]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec)
        return Fail(m_path + ": no decoder for the video codec \"" + avcodec_get_name(par->codec_id) + "\"");
    if (par->width < 1 || par->height < 1 || par->width > kMaxSide || par->height > kMaxSide)
        return Fail(m_path + ": the picture size " + std::to_string(par->width) + " x " +
                    std::to_string(par->height) + " is not usable");
    m_video = avcodec_alloc_context3(codec);
    if (!m_video)
        return Fail(m_path + ": out of memory");
    int rc = avcodec_parameters_to_context(m_video, par);
    if (rc >= 0)
        rc = avcodec_open2(m_video, codec, nullptr);
    if (rc < 0)
        return Fail(m_path + ": the video codec \"" + codec->name + "\" cannot be opened: " + AvError(rc));
    m_videoStream = index;
    m_width = par->width;
    m_height = par->height;
    return true;
}

void CMovieDecoder::OpenAudio() {
    const int index = av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, m_videoStream, nullptr, 0);
    if (index < 0 || static_cast<unsigned>(index) >= m_format->nb_streams)
        return;
    const AVCodecParameters* par = m_format->streams[index]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    // Sound the game cannot decode is left out; the pictures still play.
    if (!codec || par->sample_rate < 1 || par->sample_rate > kMaxAudioRate ||
        par->ch_layout.nb_channels < 1 || par->ch_layout.nb_channels > kMaxAudioChannels)
        return;
    m_audio = avcodec_alloc_context3(codec);
    m_audioFrame = av_frame_alloc();
    int rc = (m_audio && m_audioFrame) ? avcodec_parameters_to_context(m_audio, par) : AVERROR(ENOMEM);
    if (rc >= 0)
        rc = avcodec_open2(m_audio, codec, nullptr);
    if (rc < 0) {
        CloseAudio();
        return;
    }
    m_audioStream = index;
}

bool CMovieDecoder::NextVideoFrame(MovieFrame& out) {
    if (!m_format)
        return false;
    if (m_havePrimed) {
        m_havePrimed = false;
        std::swap(out, m_primed);
        return true;
    }
    return ReadVideoFrame(out);
}

bool CMovieDecoder::ReadVideoFrame(MovieFrame& out) {
    int badPackets = 0;
    while (!m_videoEnded) {
        int rc = avcodec_receive_frame(m_video, m_frame);
        if (rc == 0) {
            const bool ok = ConvertPicture(out);
            av_frame_unref(m_frame);
            if (ok)
                return true;
            continue;
        }
        if (rc == AVERROR_EOF)
            break;
        if (rc != AVERROR(EAGAIN)) {
            // A damaged picture: skip it and go on with the next, unless
            // nothing but damage comes any more.
            if (++badPackets > kMaxBadPackets)
                break;
            continue;
        }
        if (m_inputEnded) {
            // Let the codec hand out what it still holds, once.
            if (m_drainSent)
                break;
            avcodec_send_packet(m_video, nullptr);
            m_drainSent = true;
            continue;
        }
        rc = av_read_frame(m_format, m_packet);
        if (rc < 0) {
            m_inputEnded = true;
            DecodeAudioPacket(nullptr);
            continue;
        }
        if (m_packet->stream_index == m_videoStream) {
            rc = avcodec_send_packet(m_video, m_packet);
            if (rc < 0 && rc != AVERROR(EAGAIN) && ++badPackets > kMaxBadPackets) {
                av_packet_unref(m_packet);
                break;
            }
        } else if (m_packet->stream_index == m_audioStream) {
            DecodeAudioPacket(m_packet);
        }
        av_packet_unref(m_packet);
    }
    m_videoEnded = true;
    return false;
}

bool CMovieDecoder::ConvertPicture(MovieFrame& out) {
    const int w = m_frame->width;
    const int h = m_frame->height;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || m_frame->format < 0)
        return false;
    // Pictures may change size inside a stream; the cached context follows.
    m_scaler = sws_getCachedContext(m_scaler, w, h, static_cast<AVPixelFormat>(m_frame->format), w, h,
                                    AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_scaler)
        return false;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::uint8_t* dst[4] = {reinterpret_cast<std::uint8_t*>(out.pixels.data()), nullptr, nullptr, nullptr};
    const int dstStride[4] = {w * 4, 0, 0, 0};
    if (sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0, h, dst, dstStride) != h)
        return false;

    const AVStream* stream = m_format->streams[m_videoStream];
    std::int64_t timeMs;
    const std::int64_t pts = m_frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) {
        timeMs = m_lastTimeMs < 0 ? 0 : m_lastTimeMs + m_frameMs;
    } else {
        const std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        timeMs = pts <= start ? 0 : av_rescale_q(pts - start, stream->time_base, AVRational{1, 1000});
    }
    // The player shows pictures in the order they come and waits for each
    // one's time; a damaged stamp that jumps back must not hold it up.
    timeMs = std::max(timeMs, m_lastTimeMs < 0 ? std::int64_t{0} : m_lastTimeMs);
    m_lastTimeMs = timeMs;
    out.timeMs = timeMs;
    return true;
}

void CMovieDecoder::DecodeAudioPacket(const AVPacket* packet) {
    if (!m_audio)
        return;
    if (avcodec_send_packet(m_audio, packet) < 0)
        return;
    while (avcodec_receive_frame(m_audio, m_audioFrame) == 0) {
        ResampleAudio(m_audioFrame);
        av_frame_unref(m_audioFrame);
    }
}

void CMovieDecoder::ResampleAudio(const AVFrame* frame) {
    const int channels = frame->ch_layout.nb_channels;
    if (frame->nb_samples < 1 || frame->nb_samples > kMaxAudioFrameSamples || frame->sample_rate < 1 ||
        frame->sample_rate > kMaxAudioRate || channels < 1 || channels > kMaxAudioChannels ||
        frame->format < 0)
        return;
    if (m_pcm.size() >= kMaxPendingSamples)
        return;
    if (m_resampler && (frame->sample_rate != m_resamplerRate || frame->format != m_resamplerFormat ||
                        channels != m_resamplerChannels))
        swr_free(&m_resampler);
    if (!m_resampler) {
        AVChannelLayout in{};
        if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&in, channels);
        else if (av_channel_layout_copy(&in, &frame->ch_layout) < 0)
            return;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        int rc =
            swr_alloc_set_opts2(&m_resampler, &stereo, AV_SAMPLE_FMT_S16, kAudioRate, &in,
                                static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&in);
        // Mono sound goes to both speakers at full level, as the players of
        // the game's day did, not 3 dB down as a panned centre.
        static const double kMonoToBoth[2] = {1.0, 1.0};
        if (rc >= 0 && channels == 1)
            rc = swr_set_matrix(m_resampler, kMonoToBoth, 1);
        if (rc < 0 || swr_init(m_resampler) < 0) {
            swr_free(&m_resampler);
            return;
        }
        m_resamplerRate = frame->sample_rate;
        m_resamplerFormat = frame->format;
        m_resamplerChannels = channels;
    }
    const int room = swr_get_out_samples(m_resampler, frame->nb_samples);
    if (room <= 0)
        return;
    const std::size_t old = m_pcm.size();
    m_pcm.resize(old + static_cast<std::size_t>(room) * kAudioChannels);
    auto* dst = reinterpret_cast<std::uint8_t*>(m_pcm.data() + old);
    const int made = swr_convert(m_resampler, &dst, room,
                                 const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
    m_pcm.resize(old + static_cast<std::size_t>(std::max(made, 0)) * kAudioChannels);
}

void CMovieDecoder::TakeAudio(std::vector<std::int16_t>& out) {
    out.insert(out.end(), m_pcm.begin(), m_pcm.end());
    m_pcm.clear();
}

bool CMovieDecoder::Rewind() {
    if (!m_format)
        return false;
    const AVStream* stream = m_format->streams[m_videoStream];
    const std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    if (av_seek_frame(m_format, m_videoStream, start, AVSEEK_FLAG_BACKWARD) < 0) {
        // Some files cannot seek; reading them again from the top does the same.
        const std::string path = m_path;
        return Open(path);
    }
    avcodec_flush_buffers(m_video);
    if (m_audio)
        avcodec_flush_buffers(m_audio);
    swr_free(&m_resampler);
    m_inputEnded = m_videoEnded = m_drainSent = false;
    m_lastTimeMs = -1;
    m_havePrimed = false;
    m_pcm.clear();
    return true;
}
