#pragma once
// A sprite that holds other sprites (not owned). Drawing a group shifts its
// members by the group's position, draws them and the members of member
// groups in ascending depth, and shifts them back. The game's scene is one
// group; the site's exterior is a group inside it.
#include "gfx/Sprite.h"

#include <vector>

class CSpriteGroup : public CSprite {
public:
    CSpriteGroup();
    ~CSpriteGroup() override;
    // Copies would share members without either knowing.
    CSpriteGroup(const CSpriteGroup&) = delete;
    CSpriteGroup& operator=(const CSpriteGroup&) = delete;

    int IsGroup() const override { return 1; }
    // The member slots, empty ones included.
    int GetCount() const override;
    // The member in the slot; null for an empty slot or an index out of range.
    CSprite* GetItem(int index) override;
    void Draw(CDrawSurface* surface) override;

    // Into the first empty slot, else a new slot; a member is never added twice.
    void Add(CSprite* sprite);
    // Empties the slot; the number of slots stays.
    void Remove(CSprite* sprite);
    // The first slot holding the pointer (null: the first empty slot), or -1.
    int IndexOf(const CSprite* sprite) const;

    void ApplyOffset();
    void RemoveOffset();
    // -1, 0 or 1 for ascending depth keys.
    static int CompareDepth(const CSprite* a, const CSprite* b);

private:
    std::vector<CSprite*> m_members;
    std::vector<CSprite*> m_sortBuffer; // reused from frame to frame
};
