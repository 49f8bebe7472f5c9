/*
 * Watches key presses through an application-wide event filter and turns F5 into a clipboard image
 * of one window. The window is held weakly: once it is gone, Grab gives a null image and the copy
 * returns false without being counted.
 */
#include "app/WindowCopier.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPixmap>

CWindowCopier::CWindowCopier(QWidget* window) : m_window(window) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

CWindowCopier::~CWindowCopier() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

QImage CWindowCopier::Grab(QWidget* window) {
    if (!window)
        return QImage();
    return window->grab().toImage();
}

bool CWindowCopier::CopyToClipboard() {
    const QImage image = Grab(m_window);
    if (image.isNull())
        return false;
    QGuiApplication::clipboard()->setImage(image);
    ++m_copies;
    return true;
}

bool CWindowCopier::eventFilter(QObject* watched, QEvent* event) {
    // Qt also sends the key to the native window object first; only deliveries to widgets count
    // here.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key press travels up the widgets as one event: copy it once.
        const bool repeat = event == m_lastEvent && key->timestamp() == m_lastTimestamp;
        if (key->key() == Qt::Key_F5 && !key->isAutoRepeat() && !repeat) {
            // The pointer is only compared, never followed; the timestamp tells apart a later
            // event that reuses the address.
            m_lastEvent = event;
            m_lastTimestamp = key->timestamp();
            CopyToClipboard();
        }
    }
    return QObject::eventFilter(watched, event);
}
