/*
 * Checks that 8-bit pictures drawn through a QPainter keep their exact palette colours and stay
 * inside the area they should cover. The tests wrap a painter in a CQtPresenter, pass it to the
 * Kanvo blit functions, and compare the target pixel by pixel with colours looked up in the source
 * picture. Targets are images, once with a scaled painter, and finally a widget that draws in its
 * paint event.
 */
#include "fw/qt/QtPresenter.h"
#include "QtTestApplication.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

// Not a colour of the picture: the only palette entry with red 1 is index 1, and its blue is 254.
// A missed pixel and a drawn one therefore cannot be confused.
const QRgb Untouched = qRgb(1, 2, 3);

class QtPresenterTest : public ::testing::Test {
protected:
    QtPresenterTest() {
        KanvoInit(&m_kanvo);
        // An odd width, so the rows are padded and the pitch is not the width.
        MakePicture(m_kanvo, 37, 23);
    }
    ~QtPresenterTest() override { KanvoEnd(&m_kanvo); }

    static QImage Target(int w, int h) {
        QImage target(w, h, QImage::Format_RGB32);
        target.fill(Untouched);
        return target;
    }

    KANVO m_kanvo;
};

struct Blit {
    const char* name;
    int x, y, w, h, sx, sy; // as given to KanvoBltRect
    int dx0, dy0, dx1, dy1; // the target area it must cover (exclusive)
};

TEST_F(QtPresenterTest, PixelsArriveInThePaletteColoursExactlyAndOnlyWhereDrawn) {
    const Blit cases[] = {
        {"whole picture", 5, 4, 37, 23, 0, 0, 5, 4, 42, 27},
        {"a rectangle", 10, 1, 8, 6, 20, 12, 10, 1, 18, 7},
        {"off the left and top", -3, -2, 10, 10, 0, 0, 0, 0, 7, 8},
        {"off the right and bottom", 45, 33, 20, 20, 0, 0, 45, 33, 50, 40},
        {"a rectangle past the picture", 0, 0, 100, 100, 30, 20, 0, 0, 7, 3},
    };
    // Third case: columns -3 to 6 and rows -2 to 7 leave 7 by 8 pixels, and target (0, 0) shows
    // picture (3, 2), index 3 * 7 + 2 * 13 = 47. In the last case the picture runs out first: 37 -
    // 30 = 7 columns and 23 - 20 = 3 rows.
    for (const Blit& c : cases) {
        SCOPED_TRACE(c.name);
        QImage target = Target(50, 40);
        {
            // The inner block ends the painter before the target's pixels are read.
            QPainter painter(&target);
            CQtPresenter presenter(painter);
            KanvoBltRect(&presenter, c.x, c.y, c.w, c.h, &m_kanvo, c.sx, c.sy);
        }
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                const bool inside = x >= c.dx0 && x < c.dx1 && y >= c.dy0 && y < c.dy1;
                const QRgb want =
                    inside ? ColorOf(m_kanvo, IndexAt(m_kanvo, x - c.x + c.sx, y - c.y + c.sy)) : Untouched;
                ASSERT_EQ(target.pixel(x, y), want) << "at " << x << "," << y;
            }
    }
}

TEST_F(QtPresenterTest, AnEnlargingPainterRepeatsPixelsWithoutSmoothing) {
    QImage target = Target(80, 50);
    {
        QPainter painter(&target);
        // Asks for smoothing on purpose: the presenter must draw without it, or neighbouring
        // palette colours would blend, and then put the hint back for the painter's owner.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.scale(2, 2);
        CQtPresenter presenter(painter);
        KanvoBltToDC(&m_kanvo, &presenter, 0, 0);
        EXPECT_TRUE(painter.testRenderHint(QPainter::SmoothPixmapTransform))
            << "the painter's hint is restored";
    }
    for (int y = 0; y < 2 * m_kanvo.height; ++y)
        for (int x = 0; x < 2 * m_kanvo.width; ++x)
            ASSERT_EQ(target.pixel(x, y), ColorOf(m_kanvo, IndexAt(m_kanvo, x / 2, y / 2)))
                << "at " << x << "," << y;
}

// A view that shows its picture in its paint event, as dialogs show theirs.
class CPictureWidget : public QWidget {
public:
    explicit CPictureWidget(KANVO& kanvo) : m_kanvo(kanvo) {
        setFixedSize(kanvo.width + 4, kanvo.height + 2);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(Untouched));
        CQtPresenter presenter(painter);
        KanvoBltToDC(&m_kanvo, &presenter, 4, 2);
    }

private:
    // Held by reference, so the picture must outlive the widget.
    KANVO& m_kanvo;
};

TEST_F(QtPresenterTest, AWidgetShowsThePictureInItsPaletteColours) {
    CPictureWidget widget(m_kanvo);
    // grab runs paintEvent into a pixmap without the widget being shown. The RGB32 conversion
    // makes the pixels comparable with qRgb values.
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(m_kanvo.width + 4, m_kanvo.height + 2));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb want = x >= 4 && y >= 2 ? ColorOf(m_kanvo, IndexAt(m_kanvo, x - 4, y - 2)) : Untouched;
            ASSERT_EQ(shown.pixel(x, y), want) << "at " << x << "," << y;
        }
}

} // namespace
