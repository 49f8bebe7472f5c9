#pragma once
// The drawing layer's off-screen picture: a KANVO with a map of 16 x 16 tiles
// that records what changed. The view's back buffer restores, from its
// background (the site's picture), only the tiles that sprites covered last
// frame, then draws the scene, each sprite marking its tiles dirty here and up
// the background chain, then the whole back buffer goes to the window.
//
// The surface is a KANVO, so it is passed wherever the library wants one.
// Like the KANVO it must never be copied or moved.
#include "gfx/DC.h"
#include "gfx/DrawRecord.h"
#include "gfx/Kanvo.h"

#include <memory>
#include <utility>
#include <vector>

class CPresenter;
class CSprite;
class CWnd;

class CDrawSurface : public KANVO {
public:
    static constexpr int kTileWidth = 16;
    static constexpr int kTileHeight = 16;

    // 640 x 480 in the colours of pattern 0, which must be loaded first: the
    // start-up art does that before the first surface is made.
    CDrawSurface();
    virtual ~CDrawSurface();

    // Resizes in the colours of the pattern and makes a new, clean dirty map.
    void Create(int width, int height, int colorPattern);
    void AllocDirtyMap();
    void End();

    // The surface this one restores from; refused (false) when it would make
    // the chain run in a circle.
    bool SetBackground(CDrawSurface* background);
    CDrawSurface* GetBackground() const { return m_background; }
    void AttachWindow(CWnd* window);
    CWnd* GetWindow() const { return m_window; }
    const KanvoPalette* GetPalette() const { return m_palette.get(); }

    void DrawSprite(CSprite* sprite);
    // Marks the tiles a draw record covers (nothing when it covers none).
    void MarkSpriteDirty(const KanvoDrawRecord& record);
    // Marks the tiles under the rectangle here and up the background chain.
    void MarkDirty(int x, int y, int width, int height);
    void FillDirtyMap(int value);

    // Copies the dirty tiles back from the background.
    void RestoreFromBackground();
    // Called on the background: copies its dirty tiles (or, the first time
    // and while all-dirty, everything) into destination.
    void CopyDirtyTilesTo(CDrawSurface* destination);
    void CopyRectFrom(int x, int y, int width, int height, KANVO* source, int sx, int sy);

    void BlitToDC(CPresenter* target, int x, int y, int width, int height, int sx, int sy);
    // Shows the dirty tiles (or, the first time and while all-dirty, the
    // whole picture) at (x, y) of the target and marks them clean.
    void PaintDirty(CPresenter* target, int x, int y);

    // A drawing context on the pixels, or null when there are none; the
    // dialogs draw text and lines into a surface between these two.
    std::unique_ptr<CDC> GetDC() { return KanvoGetDC(this); }
    void ReleaseDC(std::unique_ptr<CDC> dc) { KanvoReleaseDC(this, std::move(dc)); }

    int GetTilesPerRow() const { return m_tilesPerRow; }
    int GetTileRows() const { return m_tileRows; }
    bool IsTileDirty(int column, int row) const;

    // While set, nothing is marked here and every copy and paint is whole;
    // the game sets it on the back buffer while a dialog covers the
    // restaurant. Whoever clears it must force a whole restore.
    bool m_allDirty = false;
    // The next copy or paint is whole; set again after redrawing everything.
    bool m_firstCopy = true;

private:
    // Marks this surface only; false when the chain stops here.
    bool MarkOwnTiles(int x, int y, int width, int height);

    CDrawSurface* m_background = nullptr;
    std::unique_ptr<KanvoPalette> m_palette;
    std::vector<std::uint8_t> m_dirty;
    int m_tilesPerRow = 0;
    int m_tileRows = 0;
    CWnd* m_window = nullptr;
};
