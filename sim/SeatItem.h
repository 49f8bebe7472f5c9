#pragma once
// One seat of a table: a sprite of its own, so that the scene's depth order
// draws the chair, or the guest on it, in the right place among the people.
// The table owns its seats.
#include "gfx/Sprite.h"
#include "sim/GameRecords.h"

class CShopSite;

class CSeatItem : public CSprite {
public:
    CSeatItem();
    ~CSeatItem() override;
    CSeatItem(const CSeatItem&) = delete;
    CSeatItem& operator=(const CSeatItem&) = delete;

    // Where the table top lies as seen from the seat: 1 at col + 1, 2 at
    // row + 1, 3 at col - 1, 4 at row - 1.
    static constexpr int kSideNextColumn = 1;
    static constexpr int kSideNextRow = 2;
    static constexpr int kSidePreviousColumn = 3;
    static constexpr int kSidePreviousRow = 4;

    CellRect m_cells;    // absolute floor cells
    CellRect m_relative; // relative to the top-left cell of the table's rectangle
    int m_emptyPicture = 0;
    int m_seatedPicture = 0; // the picture of the guest sitting on it
    int m_occupied = 0;
    int m_side = kSideNextColumn;
    CShopSite* m_site = nullptr;
};
