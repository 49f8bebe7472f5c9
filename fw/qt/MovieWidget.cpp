/*
 * Plays a movie by matching decoded pictures to a millisecond clock. Timer ticks become playing
 * time in Step, which pulls pictures from the decoder until one lies ahead of the clock, copies
 * the due ones into the image that painting scales, and hands over the sound decoded along the
 * way. The pictures follow wall time and not the sound device, so a movie runs the same without
 * sound. Stopping goes through Halt, which is silent; its callers decide whether to send the
 * signal.
 */
#include "fw/qt/MovieWidget.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// Often enough that a movie of 15 pictures a second shows each within a few
// milliseconds of its time; the decoding itself is well under that.
constexpr int kTimerMs = 10;

} // namespace

CMovieWidget::CMovieWidget(QWidget* parent) : QWidget(parent) {
    // Qt need not clear the background first, because paintEvent fills the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, &CMovieWidget::OnTimer);
}

CMovieWidget::~CMovieWidget() {
    Halt();
}

bool CMovieWidget::Open(const QString& path) {
    Halt();
    // The decoder keeps the picture it decoded while opening, so the first Play after this needs
    // no rewind.
    m_haveNext = m_atEnd = m_used = false;
    m_picture = QImage();
    m_error.clear();
    update();
    if (!m_decoder.Open(QFile::encodeName(path).toStdString())) {
        m_error = QString::fromUtf8(m_decoder.Error().c_str());
        return false;
    }
    return true;
}

void CMovieWidget::Play(bool loop) {
    if (!m_decoder.IsOpen()) {
        emit notReady();
        return;
    }
    if (m_playing) {
        m_loop = loop;
        return;
    }
    if (m_used && !m_decoder.Rewind()) {
        m_error = QString::fromUtf8(m_decoder.Error().c_str());
        emit notReady();
        return;
    }
    m_used = true;
    m_haveNext = m_atEnd = false;
    m_loop = loop;
    m_playing = true;
    m_clockMs = m_endMs = 0;
    m_framesShown = m_rewinds = 0;
    // The result is not needed: with no device open, Queue takes nothing and the pictures carry
    // on.
    if (m_decoder.HasAudio())
        m_audio.Open(CMovieDecoder::kAudioRate, CMovieDecoder::kAudioChannels);
    m_timer.start();
    m_wall.start();
    // Shows a picture stamped 0 at once instead of waiting for the first tick.
    Step(0);
}

void CMovieWidget::Stop() {
    if (!m_playing)
        return;
    Halt();
    emit stopped();
}

void CMovieWidget::Halt() {
    m_timer.stop();
    m_audio.Close();
    m_playing = false;
}

void CMovieWidget::OnTimer() {
    const qint64 passed = m_wall.restart();
    Step(static_cast<int>(std::clamp<qint64>(passed, 0, kMaxStepMs)));
}

void CMovieWidget::Step(int milliseconds) {
    if (!m_playing)
        return;
    // Clamped here as well as in OnTimer, since Step is public and can be called with any value.
    m_clockMs += std::clamp(milliseconds, 0, kMaxStepMs);
    bool changed = false;
    bool rewound = false;
    bool shownSinceRewind = false;
    for (;;) {
        if (!m_haveNext && !m_atEnd) {
            m_haveNext = m_decoder.NextVideoFrame(m_next);
            m_atEnd = !m_haveNext;
        }
        if (m_haveNext) {
            if (m_next.timeMs > m_clockMs)
                break;
            ShowPicture(m_next);
            m_haveNext = false;
            changed = shownSinceRewind = true;
            // Several pictures can fall due in one step; each replaces the one before, and a
            // single update() paints the last.
            continue;
        }
        // The last picture stays for its own time before the movie ends.
        if (m_clockMs < m_endMs)
            break;
        // One new round a step at most, and a round that shows nothing is
        // the end: a movie that rewinds to no pictures must not spin here.
        if (m_loop && rewound && shownSinceRewind)
            break;
        if (!m_loop || rewound || !m_decoder.Rewind()) {
            FeedAudio();
            if (changed)
                update();
            // Halting before the signal lets a receiver see IsPlaying() as false and call Play
            // again.
            Halt();
            emit stopped();
            return;
        }
        rewound = true;
        ++m_rewinds;
        m_atEnd = false;
        // Time past the end carries into the new round: with the end at 1000 and the clock at
        // 1010, it starts at 10.
        m_clockMs = std::max<std::int64_t>(0, m_clockMs - m_endMs);
        m_endMs = 0;
    }
    FeedAudio();
    if (changed)
        update();
}

void CMovieWidget::ShowPicture(const MovieFrame& frame) {
    if (frame.width < 1 || frame.height < 1 ||
        frame.pixels.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height))
        return;
    if (m_picture.width() != frame.width || m_picture.height() != frame.height)
        m_picture = QImage(frame.width, frame.height, QImage::Format_RGB32);
    if (m_picture.isNull())
        return;
    const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * 4;
    // scanLine detaches shared data, so an image handed out earlier by Picture() keeps its
    // contents.
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(m_picture.scanLine(y), frame.pixels.data() + static_cast<std::size_t>(y) * frame.width,
                    rowBytes);
    m_endMs = frame.timeMs + m_decoder.FrameDurationMs();
    ++m_framesShown;
}

void CMovieWidget::FeedAudio() {
    // TakeAudio appends, so the last step's samples must go first.
    m_pcm.clear();
    m_decoder.TakeAudio(m_pcm);
    if (!m_pcm.empty())
        m_audio.Queue(m_pcm.data(), m_pcm.size());
}

QRect CMovieWidget::PictureRect() const {
    QSize source = m_picture.size();
    if (source.isEmpty())
        source = QSize(m_decoder.Width(), m_decoder.Height());
    if (source.isEmpty() || width() < 1 || height() < 1)
        return rect();
    // A 320 x 240 movie in an 800 x 480 window becomes 640 x 480, placed 80 pixels from the left.
    const QSize fit = source.scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fit.width()) / 2, (height() - fit.height()) / 2), fit);
}

void CMovieWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_picture.isNull())
        return;
    // Movies are photographs, not pixel art: smooth enlarging looks right.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(PictureRect(), m_picture);
}

void CMovieWidget::mousePressEvent(QMouseEvent* event) {
    // The left button skips the movie; the others mean nothing here and go
    // on to the parent as usual.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    Stop();
}
