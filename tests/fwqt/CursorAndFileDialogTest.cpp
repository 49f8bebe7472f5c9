/*
 * Checks how pictures become mouse cursors and how MFC-style file dialog settings are turned into
 * Qt's form. The cursor tests draw a small picture, in one case saving it to a temporary folder
 * and loading it again, and then read hotspot, size and shape from the result. The dialog tests
 * call only static text conversions, so no dialog opens.
 */
#include "QtTestApplication.h"
#include "fw/qt/FileDialog.h"
#include "fw/qt/QtCursor.h"
#include "tests/data/TempFolder.h"

#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QImage Arrow(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int i = 0; i < std::min(w, h); ++i)
        image.setPixel(i, i, qRgba(0, 0, 0, 255));
    return image;
}

TEST(QtCursor, HotspotIsKeptInsideThePicture) {
    struct Case {
        QPoint asked;
        QPoint got;
    };
    // Each axis is limited on its own to 0 through 31 for a picture 32 pixels wide and high, so
    // (40, -3) becomes (31, 0).
    const Case cases[] = {{{5, 6}, {5, 6}}, {{0, 0}, {0, 0}}, {{40, -3}, {31, 0}}, {{-1, 99}, {0, 31}}};
    for (const Case& c : cases) {
        const QCursor cursor = MakeCursor(Arrow(32, 32), c.asked);
        EXPECT_EQ(cursor.hotSpot(), c.got);
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
    }
    EXPECT_EQ(MakeCursor(QImage(), {1, 1}).shape(), Qt::ArrowCursor);
}

TEST(QtCursor, CursorFileSetsTheWidgetsCursorAndAMissingOneChangesNothing) {
    CTempFolder folder;
    ASSERT_TRUE(Arrow(16, 24).save(QString::fromStdString(folder.Os("hand.png").string())));
    // The cross shape is a marker: it is still there after a failed load only if the cursor was
    // left alone.
    QCursor cursor(Qt::CrossCursor);
    EXPECT_FALSE(LoadCursorFile(QString::fromStdString(folder.Os("none.png").string()), {1, 1}, cursor));
    EXPECT_EQ(cursor.shape(), Qt::CrossCursor);
    folder.Write("bad.png", "not a picture");
    EXPECT_FALSE(LoadCursorFile(QString::fromStdString(folder.Os("bad.png").string()), {1, 1}, cursor));

    ASSERT_TRUE(LoadCursorFile(QString::fromStdString(folder.Os("hand.png").string()), {3, 4}, cursor));
    QWidget widget;
    SetWidgetCursor(&widget, cursor);
    EXPECT_EQ(widget.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(widget.cursor().hotSpot(), QPoint(3, 4));
    EXPECT_EQ(widget.cursor().pixmap().size(), QSize(16, 24));
}

TEST(CFileDialog, GameFiltersBecomeToolkitFilters) {
    struct Case {
        const char* filter;
        const char* qt;
    };
    // Patterns go in brackets with spaces in place of semicolons, and pairs are joined by two
    // semicolons. A description that already ends in its own pattern is not given it twice, but
    // (*.kvl) does not cover *.kvl;*.bak, so the full list is added. A description without a
    // pattern is dropped.
    const Case cases[] = {
        {"korvel 檔案 (*.kvl)|*.kvl||", "korvel 檔案 (*.kvl)"},
        {"Korvel檔案|*.kvl||", "Korvel檔案 (*.kvl)"},
        {"Games (*.kvl)|*.kvl;*.bak||", "Games (*.kvl) (*.kvl *.bak)"},
        {"Games|*.kvl;*.bak|All|*.*||", "Games (*.kvl *.bak);;All (*.*)"},
        {"", ""},
        {"Odd|", ""},
        {"Empty||All|*||", "All (*)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileDialog::ToQtFilter(CString::FromUtf8(c.filter)), QString::fromUtf8(c.qt)) << c.filter;
}

TEST(CFileDialog, DefaultExtensionIsAddedOnlyToANameWithoutOne) {
    struct Case {
        const char* path;
        const char* ext;
        const char* result;
    };
    // Only a dot in the last path part counts, after either kind of slash, so /g.d/shop still gets
    // .kvl. A different extension such as .bak stays, and a leading dot in the default is not
    // doubled.
    const Case cases[] = {
        {"/g/shop", "kvl", "/g/shop.kvl"},
        {"/g/shop", ".kvl", "/g/shop.kvl"},
        {"/g/shop.kvl", "kvl", "/g/shop.kvl"},
        {"/g/shop.bak", "kvl", "/g/shop.bak"},
        {"/g.d/shop", "kvl", "/g.d/shop.kvl"},
        {"\\g.d\\shop", "kvl", "\\g.d\\shop.kvl"},
        {"/g/shop", "", "/g/shop"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileDialog::WithDefaultExtension(CString(c.path), CString(c.ext)), CString(c.result))
            << c.path;
}

} // namespace
