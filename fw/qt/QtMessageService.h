#pragma once
// Message boxes of the windowed game: the box the game asks for through
// fw/MessageService.h, shown application-modal on the UI thread (through the
// call queue when the request comes from another thread).
#include "fw/MessageService.h"

#include <QString>

class QMessageBox;
class QWidget;

class CQtMessageService : public CMessageService {
public:
    // title: the caption of boxes that bring none of their own (the program's
    // title).
    explicit CQtMessageService(QString title = QString());

    int Show(const MessageRequest& request) override;

    void SetTitle(const QString& title) { m_title = title; }
    // The window the boxes are centred over (none: the active window).
    void SetParentWidget(QWidget* parent) { m_parent = parent; }

    // Builds, without showing it, the box a request asks for: its text, caption,
    // icon, buttons and default button. The caller owns it.
    QMessageBox* MakeBox(const MessageRequest& request, QWidget* parent) const;
    // The result code of a button of a box made by MakeBox.
    static int ResultOf(const QMessageBox& box);

private:
    int ShowOnUiThread(const MessageRequest& request);

    QString m_title;
    QWidget* m_parent = nullptr;
};
