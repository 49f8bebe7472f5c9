#pragma once
// F5 puts a picture of the whole main window, caption and border included,
// on the clipboard, replacing what was there. It listens to the whole
// application, so it works while a dialog has the keyboard too; the key
// then goes on to wherever it was going.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>

class CWindowCopier : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application.
    explicit CWindowCopier(QWidget* window);
    ~CWindowCopier() override;

    // The picture F5 copies: the window as it is on screen now.
    static QImage Grab(QWidget* window);
    // Copies now; false without a window.
    bool CopyToClipboard();
    int Copies() const { return m_copies; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    const QEvent* m_lastEvent = nullptr;
    unsigned long m_lastTimestamp = 0;
    int m_copies = 0;
};
