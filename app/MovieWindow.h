#pragma once
// The view's movie window: the movie widget as a child covering the whole
// view, reporting its end (stopped or not ready) to the view's movies.
#include "app/MovieController.h"

#include <QPointer>

#include <functional>

class CMovieWidget;
class QWidget;

class CMovieWidgetWindow : public IMovieWindow {
public:
    CMovieWidgetWindow(QWidget* parent, std::function<void()> ended);
    // The widget may be the one reporting the end: it goes later.
    ~CMovieWidgetWindow() override;

    bool Open(const CString& path) override;
    void Play() override;
    bool IsPlaying() const override;
    void Stop() override;

private:
    QPointer<CMovieWidget> m_widget;
};
