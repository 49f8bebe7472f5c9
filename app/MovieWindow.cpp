/*
 * Adapts a movie widget to the interface that the movie controller drives: Open shows it, Play
 * starts it, and either of its end signals calls the ended callback. The widget is held weakly
 * because its parent may delete it first, so each method checks it before use.
 */
#include "app/MovieWindow.h"

#include "fw/FileSystem.h"
#include "fw/qt/MovieWidget.h"

#include <QObject>
#include <QString>

CMovieWidgetWindow::CMovieWidgetWindow(QWidget* parent, std::function<void()> ended)
    : m_widget(new CMovieWidget(parent)) {
    if (parent)
        m_widget->setGeometry(parent->rect());
    QObject::connect(m_widget, &CMovieWidget::stopped, m_widget, [ended] { ended(); });
    QObject::connect(m_widget, &CMovieWidget::notReady, m_widget, [ended] { ended(); });
}

CMovieWidgetWindow::~CMovieWidgetWindow() {
    if (m_widget) {
        // Disconnecting comes first, so that hiding or the later deletion can't call ended once
        // this object is gone.
        m_widget->disconnect();
        m_widget->hide();
        m_widget->deleteLater();
    }
}

bool CMovieWidgetWindow::Open(const CString& path) {
    if (!m_widget || !m_widget->Open(QString::fromStdString(fw::ResolveOsPath(path))))
        return false;
    m_widget->show();
    m_widget->raise();
    return true;
}

void CMovieWidgetWindow::Play() {
    if (m_widget) {
        m_widget->Play(false);
        m_widget->update();
    }
}

bool CMovieWidgetWindow::IsPlaying() const {
    return m_widget && m_widget->IsPlaying();
}

void CMovieWidgetWindow::Stop() {
    if (m_widget)
        m_widget->Stop();
}
