#pragma once
// The drawing layer's drawable: a draw record with a visible flag, a height z
// and a depth key. Floor objects, seats and people all derive from it, and
// groups of sprites are sprites too (gfx/SpriteGroup.h). A sprite can also
// show a text with a one-pixel outline, as the people's speech balloons do.
#include "fw/CString.h"
#include "gfx/DrawRecord.h"

class CDrawSurface;

// Where every text-only sprite renders its text. Index 0 holds the base
// colour table that every surface takes its colours from, so text must never
// go there; 94-99 are free in the slot plan. People render and draw their
// balloons back to back under the game lock, so one slot serves them all.
constexpr int SPRITE_TEXT_SLOT = 99;

class CSprite {
public:
    CSprite();
    virtual ~CSprite();

    virtual int IsGroup() const { return 0; }
    virtual int GetCount() const { return 1; }
    // The sprite itself, whatever the index.
    virtual CSprite* GetItem(int index);
    // Draws the record and marks the tiles it covers dirty.
    virtual void Draw(CDrawSurface* surface);

    // Sets the picture and the base picture that animation frames count from.
    void SetPattern(int index);
    void SetPos(int x, int y);
    void SetPosZ(int x, int y, int z);
    void Move(int dx, int dy, int dz);
    // The depth key field, or, when that is -1, the picture's visible rows + z + y.
    int GetDepthKey() const;

    // Replaces the picture by the text, centre colour inside a one-pixel
    // outline, on a background of the lowest other index, which is the
    // transparent colour. A sprite still showing pattern 0 (text only) writes
    // into SPRITE_TEXT_SLOT; any other sprite writes over the picture it
    // shows, so use it only on sprites made for text.
    void RenderOutlinedText(const CString& text, int height, int centreColor, int outlineColor);

    KanvoDrawRecord m_draw;
    int m_visible = 1;
    int m_z = 0;
    int m_basePattern = 0;
    int m_depthKey = -1;
};
