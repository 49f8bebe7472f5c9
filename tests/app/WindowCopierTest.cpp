/*
 * Checks that F5 puts a picture of the main window on the clipboard, whichever widget the key was
 * sent to, and that keys still reach their target. Keys are sent straight to a widget through the
 * application, so no test depends on which window the desktop has made active. The copy is
 * recognised by its size and by two colours that the test window paints.
 */
#include "app/WindowCopier.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A main window painted in one colour, with a strip of another at its top
// standing for the caption.
class CPaintedWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(10, 200, 30));
        p.fillRect(0, 0, width(), 20, QColor(0, 0, 128));
    }
};

// sendEvent returns only after the event has been handled, so a copy made on the press is finished
// when this returns.
void PressF5(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

TEST(WindowCopierTest, F5CopiesTheWholeMainWindowWhileADialogIsOpen) {
    CPaintedWindow window;
    window.resize(646, 526);
    window.show();
    CWindowCopier copier(&window);
    QGuiApplication::clipboard()->clear();

    QDialog dialog(&window);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QWidget(&dialog));
    // The key goes to the dialog, which has the keyboard; the copy is of the
    // main window behind it.
    QTimer::singleShot(0, &dialog, [&] {
        PressF5(&dialog);
        dialog.accept();
    });
    // The dialog's own event loop fires the timer set above, so the key is pressed while the
    // dialog is open; accepting it then ends this call.
    dialog.exec();

    EXPECT_EQ(1, copier.Copies());
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // The picture is in device pixels and the window in logical ones: at a ratio of 2 a window of
    // 646 by 526 gives 1292 by 1052.
    EXPECT_EQ(window.size(), copied.size() / copied.devicePixelRatio());
    // Row 5 lies in the 20-pixel strip and row 100 below it. At a ratio of 2 they are logical rows
    // 2 and 50, so both points still hit their colours.
    EXPECT_EQ(QColor(0, 0, 128).rgb(), copied.pixel(5, 5));
    EXPECT_EQ(QColor(10, 200, 30).rgb(), copied.pixel(5, 100));
}

TEST(WindowCopierTest, OtherKeysCopyNothingAndEveryKeyGoesOn) {
    CPaintedWindow window;
    window.resize(100, 80);
    CWindowCopier copier(&window);
    struct KeyCatcher : QWidget {
        int keys = 0;
        void keyPressEvent(QKeyEvent*) override { ++keys; }
    } target;
    for (Qt::Key key : {Qt::Key_F4, Qt::Key_F6, Qt::Key_F5}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&target, &press);
    }
    // Three keys were pressed and only F5 copied, yet the target counted all three: the key that
    // copies is passed on too.
    EXPECT_EQ(1, copier.Copies());
    EXPECT_EQ(3, target.keys);
}

} // namespace
