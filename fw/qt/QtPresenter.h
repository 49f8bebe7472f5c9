#pragma once
// Shows an 8-bit picture through a QPainter: a dialog painting its own
// surface inside its paintEvent, or a view painting its front buffer. The
// pixels are turned into true colour with the picture's own colour table and
// drawn one to one; on a scaled screen the painter enlarges them without
// smoothing, so the game's pixel art stays sharp.
#include "gfx/Presenter.h"

#include <QImage>

class QPainter;

class CQtPresenter : public CPresenter {
public:
    // The painter must stay active while the presenter is used.
    explicit CQtPresenter(QPainter& painter);

    void Present(int x, int y, int width, int height, const KanvoSurfaceDesc& source, int sx, int sy,
                 const std::uint8_t* colors) override;

private:
    QPainter& m_painter;
    QImage m_scratch; // reused between calls, so a frame allocates nothing
};
