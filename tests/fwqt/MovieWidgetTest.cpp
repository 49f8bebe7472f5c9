#include "MovieTestFiles.h"

#include "fw/qt/MovieWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace movietest;

namespace {

// The widget's timer never fires here: nothing runs the event loop, and the
// tests move the movie on by calling Step with the playing time they want.
class MovieWidgetTest : public ::testing::Test {
protected:
    MovieWidgetTest() {
        QObject::connect(&m_widget, &CMovieWidget::stopped, [this] { ++m_stopped; });
        QObject::connect(&m_widget, &CMovieWidget::notReady, [this] { ++m_notReady; });
        m_widget.resize(320, 240);
    }

    std::string Movie(const MovieRecipe& recipe = {}) {
        const std::string path = m_temp.File("movie" + std::to_string(++m_files) + ".avi");
        WriteMovie(path, recipe);
        return path;
    }

    bool OpenMovie(const MovieRecipe& recipe = {}) { return m_widget.Open(QString::fromStdString(Movie(recipe))); }

    QRgb CentreOfPicture() const {
        const QImage picture = m_widget.Picture();
        return picture.pixel(picture.width() / 2, picture.height() / 2);
    }

    CTempFolder m_temp;
    CMovieWidget m_widget;
    int m_files = 0;
    int m_stopped = 0;
    int m_notReady = 0;
};

::testing::AssertionResult Near(QRgb pixel, const Rgb& want) {
    if (std::abs(qRed(pixel) - want.r) > 16 || std::abs(qGreen(pixel) - want.g) > 16 ||
        std::abs(qBlue(pixel) - want.b) > 16)
        return ::testing::AssertionFailure()
               << "got (" << qRed(pixel) << ", " << qGreen(pixel) << ", " << qBlue(pixel) << "), want ("
               << want.r << ", " << want.g << ", " << want.b << ")";
    return ::testing::AssertionSuccess();
}

// Six pictures, 67 ms each: picture i is due at i * 1000 / 15 ms (0, 67,
// 133, 200, 267, 333) and the movie ends when the last one has had its
// time, at 400 ms.
TEST_F(MovieWidgetTest, PlaysEachPictureAtItsTimeAndStopsAtTheEnd) {
    ASSERT_TRUE(OpenMovie()) << m_widget.ErrorText().toStdString();
    m_widget.Play(false);
    ASSERT_TRUE(m_widget.IsPlaying());
    EXPECT_EQ(m_widget.FramesShown(), 1);
    EXPECT_TRUE(Near(CentreOfPicture(), FrameColour(0)));

    struct StepCase {
        int step;
        int shown;
    };
    const StepCase steps[] = {{66, 1}, {1, 2}, {65, 2}, {1, 3}, {134, 5}, {66, 6}, {66, 6}};
    for (const StepCase& s : steps) {
        m_widget.Step(s.step);
        EXPECT_EQ(m_widget.FramesShown(), s.shown) << "after a step of " << s.step;
        EXPECT_TRUE(Near(CentreOfPicture(), FrameColour(s.shown - 1)));
    }
    EXPECT_TRUE(m_widget.IsPlaying());
    EXPECT_EQ(m_stopped, 0);
    m_widget.Step(1); // 400 ms: the last picture's time is over
    EXPECT_FALSE(m_widget.IsPlaying());
    EXPECT_EQ(m_stopped, 1);
    m_widget.Step(100);
    EXPECT_EQ(m_stopped, 1);
    EXPECT_EQ(m_notReady, 0);
}

// The player's folders may have any name; the file name reaches the file
// system as the bytes it has there.
TEST_F(MovieWidgetTest, OpensAFileWhoseNameIsNotAscii) {
    const std::string folder = m_temp.File("Jos\xc3\xa9 \xe9\x9b\xbb\xe5\xbd\xb1");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/\xe9\x96\x8b\xe5\xa0\xb4.avi";
    WriteMovie(path, {});
    ASSERT_TRUE(m_widget.Open(QString::fromUtf8(path.c_str()))) << m_widget.ErrorText().toStdString();
    m_widget.Play(false);
    EXPECT_EQ(m_widget.FramesShown(), 1);
}

// A held-up UI thread does not make the movie race through what it missed.
TEST_F(MovieWidgetTest, OneStepMovesAQuarterSecondAtMost) {
    ASSERT_TRUE(OpenMovie());
    m_widget.Play(false);
    m_widget.Step(1000000);
    EXPECT_EQ(m_widget.FramesShown(), 4); // due at 0, 67, 133 and 200 ms
    EXPECT_TRUE(m_widget.IsPlaying());
}

TEST_F(MovieWidgetTest, LoopingStartsOverUntilStopped) {
    ASSERT_TRUE(OpenMovie());
    m_widget.Play(true);
    // Two and a half rounds of 400 ms.
    for (int t = 0; t < 1000; t += 50)
        m_widget.Step(50);
    EXPECT_TRUE(m_widget.IsPlaying());
    EXPECT_EQ(m_stopped, 0);
    EXPECT_EQ(m_widget.Rewinds(), 2);
    EXPECT_EQ(m_widget.FramesShown(), 6 + 6 + 4); // 200 ms into the third round
    EXPECT_TRUE(Near(CentreOfPicture(), FrameColour(3)));
    m_widget.Stop();
    EXPECT_EQ(m_stopped, 1);
}

// Playing again after the end starts from the first picture.
TEST_F(MovieWidgetTest, PlayAgainStartsFromTheTop) {
    ASSERT_TRUE(OpenMovie());
    m_widget.Play(false);
    for (int i = 0; i < 10; ++i)
        m_widget.Step(50);
    ASSERT_EQ(m_stopped, 1);
    m_widget.Play(false);
    EXPECT_TRUE(m_widget.IsPlaying());
    EXPECT_EQ(m_widget.FramesShown(), 1);
    EXPECT_TRUE(Near(CentreOfPicture(), FrameColour(0)));
}

// Stop() and a left click end the movie once, with one stopped(); any
// other button leaves it playing and goes on to the parent.
enum class StopBy { Slot, LeftClick, RightClick, MiddleClick };

std::string StopByName(StopBy by) {
    switch (by) {
    case StopBy::Slot:
        return "StopSlot";
    case StopBy::LeftClick:
        return "LeftClick";
    case StopBy::RightClick:
        return "RightClick";
    case StopBy::MiddleClick:
        break;
    }
    return "MiddleClick";
}

class MovieWidgetStopTest : public MovieWidgetTest, public ::testing::WithParamInterface<StopBy> {};

TEST_P(MovieWidgetStopTest, OnlyStopAndTheLeftButtonStop) {
    ASSERT_TRUE(OpenMovie());
    m_widget.Play(true);
    m_widget.Step(100);
    const StopBy by = GetParam();
    if (by == StopBy::Slot) {
        m_widget.Stop();
    } else {
        const Qt::MouseButton button = by == StopBy::LeftClick    ? Qt::LeftButton
                                       : by == StopBy::RightClick ? Qt::RightButton
                                                                  : Qt::MiddleButton;
        const QPointF at(10, 10);
        QMouseEvent press(QEvent::MouseButtonPress, at, m_widget.mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(&m_widget, &press);
        EXPECT_EQ(press.isAccepted(), by == StopBy::LeftClick);
    }
    const bool stops = by == StopBy::Slot || by == StopBy::LeftClick;
    EXPECT_EQ(m_widget.IsPlaying(), !stops);
    EXPECT_EQ(m_stopped, stops ? 1 : 0);
    const int shown = m_widget.FramesShown();
    m_widget.Step(200);
    EXPECT_EQ(m_widget.FramesShown() > shown, !stops);
    m_widget.Stop();
    m_widget.Stop();
    EXPECT_EQ(m_stopped, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, MovieWidgetStopTest,
                         ::testing::Values(StopBy::Slot, StopBy::LeftClick, StopBy::RightClick,
                                           StopBy::MiddleClick),
                         [](const auto& info) { return StopByName(info.param); });

// The picture fills the window's rectangle as far as its shape allows,
// centred, with black around it; each quarter of the movie lands in the
// same quarter of the drawn picture.
struct ScaleCase {
    int width, height;
    QRect picture;
};

class MovieWidgetScaleTest : public MovieWidgetTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(MovieWidgetScaleTest, PictureIsScaledIntoTheWindow) {
    MovieRecipe recipe;
    recipe.frames = 1;
    recipe.colour = [](int, int x, int y) { return Quarters(0, x, y, 64, 48); };
    ASSERT_TRUE(OpenMovie(recipe));
    m_widget.resize(GetParam().width, GetParam().height);
    m_widget.Play(false);
    const QRect r = GetParam().picture;
    EXPECT_EQ(m_widget.PictureRect(), r);

    const QImage shot = m_widget.grab().toImage();
    ASSERT_EQ(shot.size(), QSize(GetParam().width, GetParam().height));
    const int qx = r.width() / 4, qy = r.height() / 4;
    EXPECT_TRUE(Near(shot.pixel(r.left() + qx, r.top() + qy), {255, 0, 0}));
    EXPECT_TRUE(Near(shot.pixel(r.right() - qx, r.top() + qy), {0, 255, 0}));
    EXPECT_TRUE(Near(shot.pixel(r.left() + qx, r.bottom() - qy), {0, 0, 255}));
    EXPECT_TRUE(Near(shot.pixel(r.right() - qx, r.bottom() - qy), {255, 255, 255}));
    // Outside the picture the window is black.
    if (r.left() > 0) {
        EXPECT_EQ(shot.pixel(0, shot.height() / 2), qRgb(0, 0, 0));
        EXPECT_EQ(shot.pixel(shot.width() - 1, shot.height() / 2), qRgb(0, 0, 0));
    }
    if (r.top() > 0) {
        EXPECT_EQ(shot.pixel(shot.width() / 2, 0), qRgb(0, 0, 0));
        EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() - 1), qRgb(0, 0, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MovieWidgetScaleTest,
                         ::testing::Values(ScaleCase{640, 480, QRect(0, 0, 640, 480)},
                                           ScaleCase{64, 48, QRect(0, 0, 64, 48)},
                                           ScaleCase{200, 100, QRect(33, 0, 133, 100)},
                                           ScaleCase{100, 200, QRect(0, 62, 100, 75)}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// A movie that cannot be opened shows nothing, and playing it says so.
class MovieWidgetBadFileTest : public MovieWidgetTest, public ::testing::WithParamInterface<int> {};

TEST_P(MovieWidgetBadFileTest, NotReadyAndNothingShown) {
    std::string path = m_temp.File("bad.avi");
    if (GetParam() == 1) {
        MovieRecipe recipe;
        recipe.video = false;
        recipe.audioRate = 22050;
        WriteMovie(path, recipe);
    } else if (GetParam() == 2) {
        const std::string good = Movie();
        const auto bytes = ReadBytes(good);
        WriteBytes(path, bytes, FirstPictureOffset(bytes) + 40);
    }
    // A movie that played before is dropped by the failed Open.
    ASSERT_TRUE(OpenMovie());
    m_widget.Play(true);
    EXPECT_FALSE(m_widget.Open(QString::fromStdString(path)));
    EXPECT_FALSE(m_widget.ErrorText().isEmpty());
    EXPECT_FALSE(m_widget.IsPlaying());
    EXPECT_TRUE(m_widget.Picture().isNull());
    m_widget.Play(false);
    EXPECT_EQ(m_notReady, 1);
    EXPECT_EQ(m_stopped, 0);
    EXPECT_FALSE(m_widget.IsPlaying());
    const QImage shot = m_widget.grab().toImage();
    EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() / 2), qRgb(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Files, MovieWidgetBadFileTest, ::testing::Values(0, 1, 2), [](const auto& info) {
    return std::string(info.param == 0 ? "Missing" : info.param == 1 ? "NoVideo" : "Truncated");
});

// The sound goes out through the window's own device (SDL's dummy driver
// here) while the movie plays, and the device is let go when it stops.
TEST_F(MovieWidgetTest, SoundPlaysThroughItsOwnDevice) {
    if (!std::getenv("SDL_AUDIODRIVER"))
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    MovieRecipe recipe;
    recipe.audioRate = 22050;
    ASSERT_TRUE(OpenMovie(recipe));
    m_widget.Play(false);
    ASSERT_TRUE(m_widget.AudioOut().IsOpen());
    for (int i = 0; i < 4; ++i)
        m_widget.Step(50);
    // 200 ms of playing time has read at least that much sound.
    const std::uint64_t bytesPerSecond = CMovieDecoder::kAudioRate * CMovieDecoder::kAudioChannels * 2;
    EXPECT_GE(m_widget.AudioOut().BytesQueuedSinceOpen(), bytesPerSecond / 5);
    m_widget.Stop();
    EXPECT_FALSE(m_widget.AudioOut().IsOpen());

    // A movie without sound opens no device.
    ASSERT_TRUE(OpenMovie());
    m_widget.Play(false);
    EXPECT_FALSE(m_widget.AudioOut().IsOpen());
}

} // namespace
