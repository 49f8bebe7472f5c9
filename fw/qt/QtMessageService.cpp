/*
 * Shows a message request as a QMessageBox and returns the pressed button as an ID code. Show
 * passes the work to the UI call queue, where ShowOnUiThread builds the box with MakeBox, runs it
 * and reads the answer with ResultOf. The style word is split by masks into icon, buttons and
 * default button, each decoded separately.
 */
#include "fw/qt/QtMessageService.h"

#include "fw/qt/QtText.h"
#include "fw/qt/UiCallQueue.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <memory>
#include <vector>

namespace {

// The request says which encoding its strings use: UTF-8 is decoded directly, anything else goes
// through the Big5 conversion.
QString TextOf(const std::string& s, bool utf8) {
    if (utf8)
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    return ToQString(CString(s));
}

QMessageBox::Icon IconOf(unsigned style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonInfo {
    QMessageBox::StandardButton button;
    int result;
};

// The buttons of a style in their order on the box.
std::vector<ButtonInfo> ButtonsOf(unsigned style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    // Every other type gets a lone OK, so the list is never empty; MakeBox relies on that for
    // back() and buttons[0].
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

} // namespace

CQtMessageService::CQtMessageService(QString title) : m_title(std::move(title)) {}

QMessageBox* CQtMessageService::MakeBox(const MessageRequest& request, QWidget* parent) const {
    auto* box = new QMessageBox(parent);
    QString caption = TextOf(request.caption, request.utf8);
    // An empty caption falls back to the service's title, and an empty title to the application's
    // display name.
    if (caption.isEmpty())
        caption = m_title.isEmpty() ? QApplication::applicationDisplayName() : m_title;
    box->setWindowTitle(caption);
    box->setText(TextOf(request.text, request.utf8));
    // Plain text keeps Qt from reading angle brackets in a message as markup.
    box->setTextFormat(Qt::PlainText);
    box->setIcon(IconOf(request.style));
    box->setWindowModality(Qt::ApplicationModal);

    const std::vector<ButtonInfo> buttons = ButtonsOf(request.style);
    QMessageBox::StandardButtons set;
    for (const ButtonInfo& b : buttons)
        set |= b.button;
    box->setStandardButtons(set);
    // Closing the box (Escape, the close box) gives the answer that changes
    // nothing: Cancel or No where the box has one, else its only button.
    QMessageBox::StandardButton escape = buttons.back().button;
    for (const ButtonInfo& b : buttons)
        if (b.result == IDCANCEL)
            escape = b.button;
    box->setEscapeButton(escape);

    // MB_YESNO with MB_DEFBUTTON2 gives index 1, the No button; with only an OK button index 1
    // does not exist, so it returns to 0.
    std::size_t defIndex = (request.style & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : 0;
    if (defIndex >= buttons.size())
        defIndex = 0;
    box->setDefaultButton(buttons[defIndex].button);
    return box;
}

int CQtMessageService::ResultOf(const QMessageBox& box) {
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) // closed without a button: as if the escape button was pressed
        clicked = box.escapeButton();
    // With neither a clicked nor an escape button the answer is IDCANCEL.
    switch (clicked ? box.standardButton(clicked) : QMessageBox::Cancel) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

int CQtMessageService::ShowOnUiThread(const MessageRequest& request) {
    QWidget* parent = m_parent ? m_parent : QApplication::activeWindow();
    // MakeBox hands over ownership, and the box must live until ResultOf has read its clicked
    // button.
    std::unique_ptr<QMessageBox> box(MakeBox(request, parent));
    box->exec();
    return ResultOf(*box);
}

int CQtMessageService::Show(const MessageRequest& request) {
    // Without an application no box can be shown, so the style's default answer is returned.
    if (!QApplication::instance())
        return DefaultMessageResult(request.style);
    // The request is captured by copy, so the queued call carries its own strings.
    return CUiCallQueue::Instance().Call([this, request] { return ShowOnUiThread(request); },
                                         DefaultMessageResult(request.style));
}
