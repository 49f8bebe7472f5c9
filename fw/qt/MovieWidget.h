#pragma once
// The movie window: a child widget that plays one movie file, the picture
// scaled into its rectangle (keeping the movie's shape, black around it) and
// the sound through an SDL device of its own. It runs on the UI thread from a
// timer of its own and never touches the game or its lock, so the view can
// play a movie while the render thread sits out its frames.
//
// A left click on it stops the movie. Receivers of stopped() and notReady() that
// want the window gone should deleteLater() it: both signals are sent from
// inside the window's own handlers.
#include "fw/qt/MovieAudioOut.h"
#include "fw/qt/MovieDecoder.h"

#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <vector>

class CMovieWidget : public QWidget {
    Q_OBJECT
public:
    // A single step never moves the movie on by more than this: after the
    // UI thread was held up the movie goes on where it was rather than
    // racing through the pictures it missed.
    static constexpr int kMaxStepMs = 250;

    explicit CMovieWidget(QWidget* parent = nullptr);
    ~CMovieWidget() override;

    // Opens the movie file; false (with ErrorText) when the file, its video
    // stream or its codec is missing or no picture can be decoded. Nothing is
    // shown then. A movie that was playing stops without a signal.
    bool Open(const QString& path);
    QString ErrorText() const { return m_error; }

    // Starts the movie from its first picture, over and over when `loop`.
    // Without an open movie this sends notReady() and does nothing else;
    // while playing, only the choice of looping changes.
    void Play(bool loop);
    bool IsPlaying() const { return m_playing; }

    // Moves the movie on by `milliseconds` of playing time: shows the picture
    // due by then, queues the sound read with it, starts again at the end
    // when looping, else stops and sends stopped(). The window's timer calls
    // it with the time that really passed; tests call it directly.
    void Step(int milliseconds);

    // The picture on screen now, at the movie's size (null before the first).
    QImage Picture() const { return m_picture; }
    // Where the picture is drawn inside the window.
    QRect PictureRect() const;
    // Pictures shown since Play, counting every round of a loop.
    int FramesShown() const { return m_framesShown; }
    // Rounds started again from the top since Play.
    int Rewinds() const { return m_rewinds; }
    const CMovieAudioOut& AudioOut() const { return m_audio; }

public slots:
    // Stops the movie and sends stopped(); nothing when it is not playing.
    void Stop();

signals:
    void stopped();
    void notReady();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnTimer();
    void Halt();
    void ShowPicture(const MovieFrame& frame);
    void FeedAudio();

    CMovieDecoder m_decoder;
    CMovieAudioOut m_audio;
    QTimer m_timer;
    QElapsedTimer m_wall;
    QImage m_picture;
    QString m_error;
    MovieFrame m_next; // decoded, waiting for its time
    bool m_haveNext = false;
    bool m_atEnd = false; // the decoder has no pictures left in this round
    bool m_used = false;  // pictures were read since Open: rewind before playing again
    bool m_playing = false;
    bool m_loop = false;
    std::int64_t m_clockMs = 0; // playing time in the current round
    std::int64_t m_endMs = 0;   // when the last picture shown runs out
    int m_framesShown = 0;
    int m_rewinds = 0;
    std::vector<std::int16_t> m_pcm; // reused between steps
};
