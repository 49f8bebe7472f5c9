/*
 * Checks how a message request becomes a Qt message box and how text crosses between Big5 and
 * QString. Two tests build the box with MakeBox and inspect it without showing it; another runs
 * Show, presses a button from a timer and compares the returned ID. Request text is raw bytes,
 * read as Big5 unless utf8 is set, and the last test covers the conversions on their own.
 */
#include "fw/qt/QtMessageService.h"
#include "QtTestApplication.h"

#include "fw/qt/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct BoxCase {
    unsigned style;
    QMessageBox::Icon icon;
    std::vector<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
};

// Reports buttons in the fixed order Ok, Yes, No, Cancel, whatever their layout, so the buttons
// list of a BoxCase must keep that order to compare equal.
std::vector<QMessageBox::StandardButton> ButtonsOf(const QMessageBox& box) {
    std::vector<QMessageBox::StandardButton> out;
    const QMessageBox::StandardButton all[] = {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No,
                                               QMessageBox::Cancel};
    for (QMessageBox::StandardButton b : all)
        if (box.button(b))
            out.push_back(b);
    return out;
}

TEST(CQtMessageService, StyleGivesIconButtonsDefaultAndEscape) {
    using B = QMessageBox;
    // One style value combines a button set, an icon and a default position. MB_YESNO |
    // MB_DEFBUTTON2 makes the second button, No, the default; No also answers Escape, since that
    // set has no Cancel.
    const BoxCase cases[] = {
        {MB_OK, B::NoIcon, {B::Ok}, B::Ok, B::Ok},
        {MB_OK | MB_ICONSTOP, B::Critical, {B::Ok}, B::Ok, B::Ok},
        {MB_OK | MB_ICONQUESTION, B::Question, {B::Ok}, B::Ok, B::Ok},
        {MB_OK | MB_ICONEXCLAMATION, B::Warning, {B::Ok}, B::Ok, B::Ok},
        {MB_OK | MB_ICONINFORMATION, B::Information, {B::Ok}, B::Ok, B::Ok},
        {MB_OKCANCEL, B::NoIcon, {B::Ok, B::Cancel}, B::Ok, B::Cancel},
        {MB_YESNO | MB_ICONQUESTION, B::Question, {B::Yes, B::No}, B::Yes, B::No},
        {MB_YESNO | MB_DEFBUTTON2, B::NoIcon, {B::Yes, B::No}, B::No, B::No},
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION, B::Warning, {B::Yes, B::No, B::Cancel}, B::Yes, B::Cancel},
        {MB_OK | MB_DEFBUTTON2, B::NoIcon, {B::Ok}, B::Ok, B::Ok}, // no second button: the first
    };
    CQtMessageService service(QStringLiteral("Korvel"));
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.style);
        MessageRequest r;
        r.text = "x";
        r.style = c.style;
        std::unique_ptr<QMessageBox> box(service.MakeBox(r, nullptr));
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(ButtonsOf(*box), c.buttons);
        // Compares pointers to the box's own button objects. button() gives null for a button the
        // box lacks, so the list check above is what shows that the expected one exists.
        EXPECT_EQ(box->defaultButton(), box->button(c.defaultButton));
        EXPECT_EQ(box->escapeButton(), box->button(c.escapeButton));
    }
}

TEST(CQtMessageService, TextAndCaptionAreShownInTheirOwnEncoding) {
    CQtMessageService service(QStringLiteral("Korvel"));
    struct Case {
        MessageRequest request;
        QString text;
        QString caption;
    };
    const CString big5 = CString::FromUtf8("已起動。");
    std::vector<Case> cases;
    {
        MessageRequest r;
        r.text = big5.str();
        cases.push_back({r, QString::fromUtf8("已起動。"), QStringLiteral("Korvel")});
    }
    {
        MessageRequest r;
        r.text = "ファイルが開けません";
        r.caption = "Kanvo Error";
        r.utf8 = true;
        cases.push_back({r, QString::fromUtf8("ファイルが開けません"), QStringLiteral("Kanvo Error")});
    }
    {
        MessageRequest r;
        // Qt's automatic format detection would take this for rich text and show bold letters; the
        // tags have to stay visible as typed.
        r.text = "<b>a & b</b>";
        r.caption = CString::FromUtf8("警告").str();
        cases.push_back({r, QStringLiteral("<b>a & b</b>"), QString::fromUtf8("警告")});
    }
    for (const Case& c : cases) {
        std::unique_ptr<QMessageBox> box(service.MakeBox(c.request, nullptr));
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(box->textFormat(), Qt::PlainText) << "game text is never markup";
        EXPECT_EQ(box->windowTitle(), c.caption);
    }
}

TEST(CQtMessageService, ShownBoxReturnsTheButtonThePlayerPressed) {
    struct Case {
        unsigned style;
        QMessageBox::StandardButton press;
        int result;
    };
    const Case cases[] = {
        {MB_YESNO, QMessageBox::Yes, IDYES},
        {MB_YESNO, QMessageBox::No, IDNO},
        {MB_YESNOCANCEL, QMessageBox::Cancel, IDCANCEL},
        {MB_OKCANCEL, QMessageBox::Ok, IDOK},
        {MB_OK | MB_ICONSTOP, QMessageBox::Ok, IDOK},
    };
    CQtMessageService service;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Armed before Show, which does not return until the box is closed. The timer fires from
        // the box's own event loop, when the box is already the active modal widget, and c still
        // refers to the current case.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(c.press)->click();
        });
        MessageRequest r;
        r.text = "?";
        r.style = c.style;
        EXPECT_EQ(service.Show(r), c.result);
    }
}

TEST(QtText, Big5AndQStringConvertBothWays) {
    // In Big5 both 功 and 許 end in byte 5C, the code of a backslash. The fourth sample puts a real
    // backslash between them, so only whole-character decoding gets it right.
    const char* samples[] = {"", "abc", "營業一般設定", "功夫\\許", "資金 1,234,567 圓"};
    for (const char* s : samples) {
        const CString big5 = CString::FromUtf8(s);
        EXPECT_EQ(ToQString(big5), QString::fromUtf8(s));
        EXPECT_EQ(FromQString(QString::fromUtf8(s)), big5);
    }
    EXPECT_EQ(FromQString(QString::fromUtf8("é")), CString("?")) << "what Big5 cannot hold";
}

} // namespace
