#pragma once
// Reads a movie file (the game's own are Motion JPEG in AVI, but any codec
// the FFmpeg libraries know will do) and hands out its pictures one by one as
// true-colour frames with their presentation times, and its sound as 16-bit
// stereo at one fixed rate. No window and no toolkit: the movie window plays
// it, and tests and benchmarks drive it directly.
//
// Everything the file says about sizes and counts is checked before use; a
// damaged or cut-off file simply ends early, and a file that cannot give even
// one picture is refused at Open with a reason.
#include <cstdint>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct SwrContext;

// One decoded picture: `width` x `height` pixels, rows top to bottom, each
// pixel 0xFFRRGGBB (the layout of a 32-bit RGB image).
struct MovieFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::int64_t timeMs = 0; // presentation time from the start of the movie
};

class CMovieDecoder {
public:
    // The sound always comes out in this form, whatever the file holds.
    static constexpr int kAudioRate = 44100;
    static constexpr int kAudioChannels = 2;
    // Larger pictures are refused: no movie of the game comes near this, and
    // a damaged header must not make us allocate gigabytes.
    static constexpr int kMaxSide = 4096;

    CMovieDecoder();
    ~CMovieDecoder();
    CMovieDecoder(const CMovieDecoder&) = delete;
    CMovieDecoder& operator=(const CMovieDecoder&) = delete;

    // Opens `path` (bytes as the file system takes them) and decodes the
    // first picture to prove the codec works. False with Error() set when
    // the file, its video stream, its codec or any picture is missing.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_format != nullptr; }
    const std::string& Error() const { return m_error; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Length of the movie in milliseconds, 0 when the file does not say.
    std::int64_t DurationMs() const { return m_durationMs; }
    // Time one picture stays on screen, from the stream's frame rate (67 ms
    // at 15 frames a second); a guess of 40 ms when the file gives none.
    std::int64_t FrameDurationMs() const { return m_frameMs; }
    bool HasAudio() const { return m_audio != nullptr; }

    // The next picture in presentation order; times never go backwards.
    // False at the end of the movie or where the file is damaged beyond
    // what the codec can skip.
    bool NextVideoFrame(MovieFrame& out);
    // Moves the sound decoded so far (interleaved stereo samples) to the end
    // of `out`. Sound is decoded as the pictures are read, since the file
    // interleaves them.
    void TakeAudio(std::vector<std::int16_t>& out);
    // Back to the first picture, for looping. False when the file can no
    // longer be read; the decoder is closed then.
    bool Rewind();

private:
    bool Fail(const std::string& why);
    bool OpenVideo();
    void OpenAudio();
    bool ReadVideoFrame(MovieFrame& out);
    bool ConvertPicture(MovieFrame& out);
    void DecodeAudioPacket(const AVPacket* packet);
    void ResampleAudio(const AVFrame* frame);
    void CloseAudio();

    std::string m_path;
    std::string m_error;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_video = nullptr;
    AVCodecContext* m_audio = nullptr;
    AVFrame* m_frame = nullptr;
    AVFrame* m_audioFrame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_scaler = nullptr;
    SwrContext* m_resampler = nullptr;
    int m_resamplerRate = 0; // what the resampler was made for
    int m_resamplerFormat = -1;
    int m_resamplerChannels = 0;
    int m_videoStream = -1;
    int m_audioStream = -1;
    int m_width = 0;
    int m_height = 0;
    std::int64_t m_durationMs = 0;
    std::int64_t m_frameMs = 40;
    std::int64_t m_lastTimeMs = -1;
    bool m_inputEnded = false; // the demuxer has no packets left
    bool m_videoEnded = false; // the video decoder gave its last picture
    bool m_drainSent = false;  // the video decoder was told the input ended
    bool m_havePrimed = false; // m_primed holds the first picture, not yet handed out
    MovieFrame m_primed;
    std::vector<std::int16_t> m_pcm;
};
