#pragma once
// A table: a floor item with seats. Its rectangle holds the table top and
// its seats; it receives one party at a time, which it owns while the party
// sits, keeps the dishes ordered and served for it, shows plates, and goes
// from clean to food served to dirty and, once a waiter clears it, clean
// again.
//
// The table file's [image] section names the sheet (the table top for
// directions 0/2 and 1/3, then the empty seat for sides 1..4) and lists the
// seats ("*c x y w h side", in seating order) and the table top
// ("*t x y w h", which the seats decide in the end).
#include "fw/CString.h"
#include "sim/FloorItem.h"
#include "sim/GameRecords.h"
#include "sim/SeatItem.h"
#include "sim/TableParty.h"

#include <memory>
#include <vector>

class CSpriteGroup;

class CTableItem : public CFloorItem {
public:
    static constexpr const char* kKind = "table";
    static constexpr int kStateClean = 0;
    static constexpr int kStateServed = 1; // full plates
    static constexpr int kStateDirty = 2;  // empty plates
    // Fixed pictures of the start-up art.
    static constexpr int kFullPlate = 38;
    static constexpr int kEmptyPlate = 39;

    CTableItem();
    ~CTableItem() override;

    int LoadFile(const CString& path, int left, int top, int right, int bottom, int direction) override;
    // Reads only [image], then turns the table, takes its cells and seats.
    int ReadSections(CStdioFile& file, int left, int top, int right, int bottom, int direction) override;
    void Place(int left, int top, int right, int bottom, int direction) override;
    // Turns the table top's picture and the seats into the direction; the
    // caller has stored the rectangle of the new direction.
    void SetDirection(int direction) override;
    // The table top's cells (the footprint) and the depth key of the whole
    // rectangle; the seats follow the rectangle.
    void Occupy(int left, int top, int right, int bottom) override;
    void Draw(CDrawSurface* surface) override;

    // A seat with that rectangle relative to the table's top-left cell.
    void AddSeat(int x, int y, int right, int bottom, int side);
    // Every seat shows its empty picture (sheet base + side + 1).
    void SetSeatPatterns();
    // Every seat takes its cells and stands on them.
    void OccupySeats();
    int GetSeatCount() const { return static_cast<int>(m_seats.size()); }
    CSeatItem* GetSeat(int index);

    // The table and its seats join the scene; the guests of a seated party
    // are put back on their seats (their states stay).
    void AddToScene(CSpriteGroup& scene);
    void RemoveFromScene(CSpriteGroup& scene);

    int CountOccupiedSeats() const;
    // The number of seats, when the table is clean, not reserved and nobody
    // sits; else 0. This is the size of the party it can take, not a count
    // of the free seats.
    int GetFreeSeats() const;
    // The same for a reserved table.
    int GetFreeFlaggedSeats() const;

    // Seats the party: 1, with the party now owned by the table. Refused
    // (0, after a box, the party left with the caller) when the table is not
    // clean or taken, or too small. A reserved table takes any party that
    // fits and is no longer reserved.
    int SeatGroup(std::unique_ptr<CTableParty>& party, CSpriteGroup& scene);
    // The guests get up to pay: the seats are free again, the leader shows
    // "$" and is back in the scene. The party stays with the table until the
    // game takes it to the register. 0, after a box, when nobody sits.
    int PresentBill(CSpriteGroup& scene);
    // The party leaves without the register (angry, sent out): it is
    // deleted, its guests leave the scene, the seats are free again, and food
    // left on the table makes it dirty.
    void ReleaseGroup(CSpriteGroup& scene);
    // The game takes the party that has been billed to the register.
    std::unique_ptr<CTableParty> TakeParty();
    CTableParty* GetParty() const { return m_party.get(); }

    // The cell left of the table's top-left cell, set when it is placed.
    void SetSideCell(int col, int row) {
        m_sideCol = col;
        m_sideRow = row;
    }

    std::vector<DishRecord> m_orderedDishes;
    // Every dish brought to the table. The leaving party's first one is rated
    // at the register, so it is emptied only when the next party sits down.
    std::vector<DishRecord> m_servedDishes;
    int m_sideCol = 0;
    int m_sideRow = 0;
    CellRect m_footprint; // the table top, relative to the rectangle's top-left
    // The waiter in charge, by the path of the waiter's character file;
    // empty for nobody.
    CString m_waiterInCharge;
    int m_state = kStateClean;
    int m_plates = 0; // the size of the party last seated
    int m_reserved = 0;

protected:
    bool ReadTableImageSection(CStdioFile& file);
    void GatherFrontObjects(CSpriteGroup& group) override;
    // Where the guest on seat i sits: picture, cell and feet.
    void PutGuestOnSeat(int index, const CSeatItem& seat);
    void DrawSeatOrGuest(CDrawSurface* surface, int index);
    void DrawPlates(CDrawSurface* surface);
    void ComputeFootprint();

    std::vector<std::unique_ptr<CSeatItem>> m_seats; // in seating order
    std::unique_ptr<CTableParty> m_party;
};
