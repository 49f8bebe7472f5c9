/*
 * Tracks which 16 x 16 tiles of an off-screen picture changed, so that restoring and painting can
 * copy only those. Drawing marks tiles through MarkDirty, which follows the background chain
 * upward. CopyDirtyTilesTo and PaintDirty read the map, join neighbouring dirty tiles of a row
 * into one copy and clear them as they go. Both start with one whole copy while m_firstCopy is
 * set.
 */
#include "gfx/DrawSurface.h"

#include "gfx/Sprite.h"

#include <algorithm>

namespace {

int CeilDiv(int a, int b) {
    // Rounds up for a of 0 or more: 481 pixels in tiles of 16 give 496 / 16 = 31.
    return (a + b - 1) / b;
}

} // namespace

CDrawSurface::CDrawSurface() {
    KanvoInit(this);
    // No palette is asked for here, so m_palette stays null until Create.
    KanvoSize(this, 640, 480, 0, nullptr);
    AllocDirtyMap();
}

CDrawSurface::~CDrawSurface() {
    m_dirty.clear();
    // KanvoEnd clears the valid mark, so the base destructor that runs next finds nothing left to
    // end.
    End();
}

void CDrawSurface::Create(int width, int height, int colorPattern) {
    // The old palette goes when the new one arrives.
    KanvoSize(this, width, height, colorPattern, &m_palette);
    AllocDirtyMap();
}

void CDrawSurface::AllocDirtyMap() {
    if (width == 0 || height == 0)
        return;
    m_tilesPerRow = CeilDiv(width, kTileWidth);
    m_tileRows = CeilDiv(height, kTileHeight);
    m_dirty.assign(static_cast<std::size_t>(m_tilesPerRow) * m_tileRows, 0);
}

void CDrawSurface::End() {
    if (KanvoIsInitialised(this))
        KanvoEnd(this);
}

bool CDrawSurface::SetBackground(CDrawSurface* background) {
    // Walks the chain from the proposed surface. Finding this one there would make MarkDirty loop
    // forever. A null background passes and ends the chain here.
    for (CDrawSurface* s = background; s; s = s->m_background)
        if (s == this)
            return false;
    m_background = background;
    return true;
}

void CDrawSurface::AttachWindow(CWnd* window) {
    m_window = window;
    this->window = window;
}

void CDrawSurface::DrawSprite(CSprite* sprite) {
    if (sprite && sprite->m_visible)
        sprite->Draw(this);
}

void CDrawSurface::MarkSpriteDirty(const KanvoDrawRecord& record) {
    KanvoRect r;
    // The bounds are already clipped to the surface's clip rectangle, so a sprite outside it marks
    // nothing.
    if (PatDrawBounds(&clip, &record, &r))
        MarkDirty(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

bool CDrawSurface::MarkOwnTiles(int x, int y, int w, int h) {
    if (m_dirty.empty() || m_allDirty)
        return false;
    // A negative corner moves to 0 with the size kept: this over-marks, which
    // only costs a few tiles of copying.
    x = std::max(x, 0);
    y = std::max(y, 0);
    const int c0 = x / kTileWidth;
    const int r0 = y / kTileHeight;
    // The offset inside the first tile counts towards the width. For x = 20 and w = 15, c0 is 1
    // and 4 + 15 = 19 pixels need 2 tiles, so columns 1 and 2 are marked. The upper limit drops
    // tiles beyond the edge.
    const int c1 = std::min(m_tilesPerRow, c0 + CeilDiv(x % kTileWidth + w, kTileWidth));
    const int r1 = std::min(m_tileRows, r0 + CeilDiv(y % kTileHeight + h, kTileHeight));
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c)
            m_dirty[static_cast<std::size_t>(r) * m_tilesPerRow + c] = 1;
    return true;
}

void CDrawSurface::MarkDirty(int x, int y, int w, int h) {
    // A surface that is all dirty or has no map also stops the walk, so the backgrounds behind it
    // are not marked.
    for (CDrawSurface* s = this; s; s = s->m_background)
        if (!s->MarkOwnTiles(x, y, w, h))
            return;
}

void CDrawSurface::FillDirtyMap(int value) {
    std::fill(m_dirty.begin(), m_dirty.end(), static_cast<std::uint8_t>(value));
}

bool CDrawSurface::IsTileDirty(int column, int row) const {
    if (column < 0 || row < 0 || column >= m_tilesPerRow || row >= m_tileRows)
        return false;
    return m_dirty[static_cast<std::size_t>(row) * m_tilesPerRow + column] != 0;
}

void CDrawSurface::RestoreFromBackground() {
    if (m_background)
        m_background->CopyDirtyTilesTo(this);
}

void CDrawSurface::CopyDirtyTilesTo(CDrawSurface* destination) {
    if (!destination)
        return;
    if (m_allDirty || m_firstCopy) {
        m_firstCopy = false;
        // The whole picture is copied now, so the older marks are spent.
        FillDirtyMap(0);
        KanvoBltSurface(destination, 0, 0, width, height, this, 0, 0);
        return;
    }
    const int columns = CeilDiv(width, kTileWidth);
    const int rows = CeilDiv(height, kTileHeight);
    for (int r = 0; r < rows && r < m_tileRows; ++r) {
        std::uint8_t* line = m_dirty.data() + static_cast<std::size_t>(r) * m_tilesPerRow;
        for (int c = 0; c < columns && c < m_tilesPerRow;) {
            if (!line[c]) {
                ++c;
                continue;
            }
            const int c0 = c;
            // Clearing comes before the copy because CopyRectFrom may set these same tiles again
            // through the chain. The scan is already past them, so they wait for the next call
            // instead of being copied twice.
            while (c < columns && c < m_tilesPerRow && line[c])
                line[c++] = 0;
            // Marks the tiles dirty again, here too when this is the
            // destination's background: the background's set only grows.
            destination->CopyRectFrom(kTileWidth * c0, kTileHeight * r, kTileWidth * (c - c0), kTileHeight,
                                      this, kTileWidth * c0, kTileHeight * r);
        }
    }
}

void CDrawSurface::CopyRectFrom(int x, int y, int w, int h, KANVO* source, int sx, int sy) {
    KanvoBltSurface(this, x, y, w, h, source, sx, sy);
    MarkDirty(x, y, w, h);
}

void CDrawSurface::BlitToDC(CPresenter* target, int x, int y, int w, int h, int sx, int sy) {
    // Realising the palette is the presenter's business: it gets the colours
    // with every copy.
    KanvoBltRect(target, x, y, w, h, this, sx, sy);
}

void CDrawSurface::PaintDirty(CPresenter* target, int x, int y) {
    if (m_allDirty || m_firstCopy) {
        m_firstCopy = false;
        FillDirtyMap(0);
        KanvoBltToDC(this, target, x, y);
        return;
    }
    for (int r = 0; r < m_tileRows; ++r) {
        std::uint8_t* line = m_dirty.data() + static_cast<std::size_t>(r) * m_tilesPerRow;
        for (int c = 0; c < m_tilesPerRow;) {
            if (!line[c]) {
                ++c;
                continue;
            }
            const int c0 = c;
            while (c < m_tilesPerRow && line[c])
                line[c++] = 0;
            // Tiles at the right and bottom may reach past the picture, and KanvoBltRect cuts them
            // to the source size.
            BlitToDC(target, x + kTileWidth * c0, y + kTileHeight * r, kTileWidth * (c - c0), kTileHeight,
                     kTileWidth * c0, kTileHeight * r);
        }
    }
}
