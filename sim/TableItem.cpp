/*
 * Builds a table from its data file, turns and places it with its seats, and takes one party at a
 * time from sitting down to paying or leaving. Each seat keeps a rectangle relative to the table,
 * from which its floor cells are worked out again after a turn or a move. Guest i belongs to seat
 * i, and guest 0 is the leader. SeatGroup takes the party over, PresentBill gets the guests up
 * while the table still holds them, and then TakeParty hands the party out; ReleaseGroup deletes
 * it instead.
 */
#include "sim/TableItem.h"

#include "data/DataLine.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "gfx/DrawSurface.h"
#include "gfx/PatternStore.h"
#include "gfx/SpriteGroup.h"
#include "sim/FloorHost.h"

#include <algorithm>
#include <utility>

namespace {

constexpr unsigned kTableNotFree = 503; // guests there, or the table not cleared
constexpr unsigned kNoSeatLeft = 612;
constexpr unsigned kNobodySeated = 508;

CellRect Offset(const CellRect& r, int dx, int dy) {
    return CellRect{ClampedSum(r.left, dx), ClampedSum(r.top, dy), ClampedSum(r.right, dx),
                    ClampedSum(r.bottom, dy)};
}

// Right and bottom are exclusive: a rectangle from 0 to 2 holds columns 0 and 1, and one whose
// left equals its right holds nothing.
bool Contains(const CellRect& r, long long x, long long y) {
    return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

// The cell next to a seat towards the table top.
void SideStep(int side, int& dx, int& dy) {
    // A side outside 1 to 4, which a table file can contain, leaves both steps at 0, so the plate
    // is drawn on the seat's own cell.
    dx = 0;
    dy = 0;
    switch (side) {
    case CSeatItem::kSideNextColumn:
        dx = 1;
        break;
    case CSeatItem::kSideNextRow:
        dy = 1;
        break;
    case CSeatItem::kSidePreviousColumn:
        dx = -1;
        break;
    case CSeatItem::kSidePreviousRow:
        dy = -1;
        break;
    default:
        break;
    }
}

} // namespace

CTableItem::CTableItem() = default;

CTableItem::~CTableItem() = default;

int CTableItem::LoadFile(const CString& path, int left, int top, int right, int bottom, int direction) {
    // The seats read from the file are placed relative to this rectangle.
    m_cells = CellRect{left, top, right, bottom};
    return CFloorItem::LoadFile(path, left, top, right, bottom, direction);
}

int CTableItem::ReadSections(CStdioFile& file, int left, int top, int right, int bottom, int direction) {
    m_cells = CellRect{left, top, right, bottom};
    CString line;
    // A table's values come from its record; [setting] and the catalogue's
    // sections are passed over.
    while (ReadDataLine(file, line))
        if (line == "[image]")
            ReadTableImageSection(file);
    // The order matters: SetDirection turns the seats and works out the footprint, Occupy marks
    // the cells of that footprint, and the seats get their pictures before they are stood on their
    // cells.
    SetDirection(direction);
    Occupy(left, top, right, bottom);
    SetSeatPatterns();
    OccupySeats();
    return 1;
}

bool CTableItem::ReadTableImageSection(CStdioFile& file) {
    CString line;
    while (ReadDataLine(file, line) && !IsEndLine(line)) {
        if (!IsKeyLine(line)) {
            SetSheet(line);
            continue;
        }
        // Only the letter after '*' counts, as written: "*table" is a
        // "*t" line, "*C" is nothing.
        if (line.GetLength() < 2)
            continue;
        const char kind = line[1];
        const CTokenArray words(line);
        // The key is word 0, so four numbers make five words. Shorter lines are passed over, which
        // keeps the indexes below within the array.
        if (kind == 't' && words.GetSize() >= 5) {
            const int x = ParseInt(words[1]);
            const int y = ParseInt(words[2]);
            // The file gives a width and a height, stored here as exclusive edges: "*t 1 0 2 3"
            // becomes left 1, top 0, right 3, bottom 3. ComputeFootprint replaces this once
            // SetDirection runs with a valid direction.
            m_footprint =
                CellRect{x, y, ClampedSum(x, ParseInt(words[3])), ClampedSum(y, ParseInt(words[4]))};
        } else if (kind == 'c' && words.GetSize() >= 6) {
            const int x = ParseInt(words[1]);
            const int y = ParseInt(words[2]);
            AddSeat(x, y, ClampedSum(x, ParseInt(words[3])), ClampedSum(y, ParseInt(words[4])),
                    ParseInt(words[5]));
        }
    }
    return true;
}

// Takes edges, not sizes, and needs m_cells to be set already, since the floor cells are counted
// from its corner. The order of the calls becomes the seating order.
void CTableItem::AddSeat(int x, int y, int right, int bottom, int side) {
    auto seat = std::make_unique<CSeatItem>();
    seat->m_relative = CellRect{x, y, right, bottom};
    seat->m_cells = Offset(seat->m_relative, m_cells.left, m_cells.top);
    seat->m_side = side;
    seat->m_site = m_site;
    m_seats.push_back(std::move(seat));
}

CSeatItem* CTableItem::GetSeat(int index) {
    if (index < 0 || index >= GetSeatCount())
        return nullptr;
    return m_seats[static_cast<std::size_t>(index)].get();
}

void CTableItem::Place(int left, int top, int right, int bottom, int direction) {
    CFloorItem::Place(left, top, right, bottom, direction);
    // The seats come after the base call, so that they are marked and stood at the table's new
    // place.
    SetSeatPatterns();
    OccupySeats();
}

void CTableItem::SetDirection(int direction) {
    // For a direction outside the range nothing changes, and the footprint stays as it was.
    if (direction < 0 || direction >= kDirections)
        return;
    // Opposite directions share one picture of the table top: 0 and 2 show the sheet's first, 1
    // and 3 its second.
    m_draw.pattern = m_sheetBase + (direction % 2 == 1 ? 1 : 0);
    const long long width = static_cast<long long>(m_cells.right) - m_cells.left;
    const long long height = static_cast<long long>(m_cells.bottom) - m_cells.top;
    // D1 must be the last row of the rectangle before the turn, which becomes the last column
    // after it. m_cells already has the new shape, so for an odd number of quarter turns width and
    // height have changed places and the two values are swapped; for an even number they fit as
    // they are.
    long long d1 = height - 1;
    long long d2 = width - 1;
    if (direction % 2 != m_direction % 2)
        std::swap(d1, d2);
    // Rows become columns: a seat in the first row goes to column D1, any
    // other to column 0. That is right for the seats along the two short
    // sides, which is where tables have them.
    while (m_direction != direction) {
        m_direction = (m_direction + 1) % kDirections;
        for (auto& seat : m_seats) {
            const CellRect r = seat->m_relative;
            const long long left = r.top == 0 ? d1 : 0;
            seat->m_relative = CellRect{ClampedSum(left), r.left,
                                        ClampedSum(left, r.bottom, -static_cast<long long>(r.top)), r.right};
            seat->m_side =
                seat->m_side >= CSeatItem::kSidePreviousRow ? CSeatItem::kSideNextColumn : seat->m_side + 1;
        }
        // The next quarter turn starts from the shape this one has produced.
        std::swap(d1, d2);
    }
    for (auto& seat : m_seats)
        seat->m_cells = Offset(seat->m_relative, m_cells.left, m_cells.top);
    // This comes last because the footprint is what the turned seats leave free.
    ComputeFootprint();
}

void CTableItem::ComputeFootprint() {
    // The bounding box of the cells no seat covers. The cells are taken in
    // blocks cut at the seats' edges, so a table with absurd numbers in its
    // file costs no more than one with sensible ones.
    const long long width = std::max(0LL, static_cast<long long>(m_cells.right) - m_cells.left);
    const long long height = std::max(0LL, static_cast<long long>(m_cells.bottom) - m_cells.top);
    // The cuts start with the table's own edges. For a table 4 wide and 1 high with seats in
    // columns 0 and 3, xs becomes 0, 1, 3, 4 and ys 0, 1; the one free block runs from column 1 to
    // 3, so the footprint is left 1, top 0, right 3, bottom 1.
    std::vector<long long> xs{0, width};
    std::vector<long long> ys{0, height};
    for (const auto& seat : m_seats) {
        for (long long x :
             {static_cast<long long>(seat->m_relative.left), static_cast<long long>(seat->m_relative.right)})
            xs.push_back(std::clamp(x, 0LL, width));
        for (long long y :
             {static_cast<long long>(seat->m_relative.top), static_cast<long long>(seat->m_relative.bottom)})
            ys.push_back(std::clamp(y, 0LL, height));
    }
    std::sort(xs.begin(), xs.end());
    // Equal cuts are dropped, so that no block has zero width; a block without cells would
    // otherwise stretch the box.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    bool any = false;
    long long left = 0, top = 0, right = 0, bottom = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            // Testing the block's first cell is enough: the cuts include each seat's edges, so a
            // seat covers a block wholly or not at all.
            const bool covered = std::any_of(m_seats.begin(), m_seats.end(), [&](const auto& seat) {
                return Contains(seat->m_relative, xs[i], ys[j]);
            });
            if (covered)
                continue;
            if (!any) {
                left = xs[i];
                top = ys[j];
                right = xs[i + 1];
                bottom = ys[j + 1];
                any = true;
            } else {
                left = std::min(left, xs[i]);
                top = std::min(top, ys[j]);
                right = std::max(right, xs[i + 1]);
                bottom = std::max(bottom, ys[j + 1]);
            }
        }
    // When the seats cover everything the result is empty, which Occupy recognises as a table
    // without a top.
    m_footprint =
        any ? CellRect{ClampedSum(left), ClampedSum(top), ClampedSum(right), ClampedSum(bottom)} : CellRect{};
}

void CTableItem::Occupy(int left, int top, int right, int bottom) {
    m_cells = CellRect{left, top, right, bottom};
    const CellRect top_cells = Offset(m_footprint, left, top);
    const bool noTop = m_footprint.left >= m_footprint.right || m_footprint.top >= m_footprint.bottom;
    // Without a site there is no floor to mark and no screen position to work out; the cells and
    // depth keys are still set.
    if (m_site) {
        if (!noTop)
            MarkCells(top_cells, 0);
        // A table whose seats cover every cell takes no cells of its own; its
        // picture still stands on the table, not in the screen's corner.
        PlaceBottomCentred(*this, CellsOnScreen(noTop ? m_cells : top_cells));
    }
    // The last column times 100 plus the last row: with right 5 and bottom 7 the key is 400 + 7 -
    // 1 = 406. The column outweighs the row while rows stay below 100. The 1LL makes the sum 64
    // bits wide before it is clamped.
    m_depthKey = ClampedSum(static_cast<long long>(right - 1LL) * 100, bottom, -1);
    for (auto& seat : m_seats)
        seat->m_cells = Offset(seat->m_relative, left, top);
}

void CTableItem::SetSeatPatterns() {
    for (auto& seat : m_seats) {
        // The first two pictures of the sheet are the table top, so the seats begin at base + 2:
        // with base 20, side 1 is picture 22 and side 3 is 24. Since a turn changes the side, this
        // has to run again after SetDirection.
        seat->m_emptyPicture = ClampedSum(m_sheetBase, seat->m_side, 1);
        seat->SetPattern(seat->m_emptyPicture);
    }
}

void CTableItem::OccupySeats() {
    for (auto& seat : m_seats) {
        // Copied again on each call, so that seats made before the table had its site get it too.
        seat->m_site = m_site;
        if (m_site) {
            MarkCells(seat->m_cells, 0);
            PlaceBottomCentred(*seat, CellsOnScreen(seat->m_cells));
        }
        // The same rule as for the table, but from the seat's own cells, so each seat sorts by
        // itself among the people.
        seat->m_depthKey =
            ClampedSum(static_cast<long long>(seat->m_cells.right - 1LL) * 100, seat->m_cells.bottom, -1);
    }
}

void CTableItem::AddToScene(CSpriteGroup& scene) {
    scene.Add(this);
    for (auto& seat : m_seats)
        scene.Add(seat.get());
    if (!m_party)
        return;
    // Guests and seats are paired by index, so the smaller count is the limit for both.
    const int count = std::min(m_party->GetGuestCount(), GetSeatCount());
    // After PresentBill the party may still be here with its seats no longer occupied; those
    // guests are standing and must not be put back on the chairs.
    for (int i = 0; i < count; ++i)
        if (m_seats[static_cast<std::size_t>(i)]->m_occupied)
            PutGuestOnSeat(i, *m_seats[static_cast<std::size_t>(i)]);
}

void CTableItem::RemoveFromScene(CSpriteGroup& scene) {
    scene.Remove(this);
    for (auto& seat : m_seats)
        scene.Remove(seat.get());
}

int CTableItem::CountOccupiedSeats() const {
    return static_cast<int>(
        std::count_if(m_seats.begin(), m_seats.end(), [](const auto& s) { return s->m_occupied != 0; }));
}

int CTableItem::GetFreeSeats() const {
    if (m_reserved || m_state != kStateClean || CountOccupiedSeats() > 0)
        return 0;
    return GetSeatCount();
}

int CTableItem::GetFreeFlaggedSeats() const {
    if (!m_reserved || m_state != kStateClean || CountOccupiedSeats() > 0)
        return 0;
    return GetSeatCount();
}

void CTableItem::PutGuestOnSeat(int index, const CSeatItem& seat) {
    const int picture = m_party->GetSeatedPicture(index, seat.m_side);
    // The feet go to the middle of the lower edge of the chair's picture: a chair at x 100, y 50
    // that is 40 wide and 60 high gives 120, 110. The seat must therefore have its picture and
    // position before this is called.
    const int footX = seat.m_draw.x + PatGetWidth(seat.m_draw.pattern) / 2;
    const int footY = seat.m_draw.y + PatGetHeight(seat.m_draw.pattern);
    m_party->PlaceGuest(index, picture, seat.m_cells.left, seat.m_cells.top, footX, footY);
}

int CTableItem::SeatGroup(std::unique_ptr<CTableParty>& party, CSpriteGroup& scene) {
    if (!party)
        return 0;
    if (m_state != kStateClean || CountOccupiedSeats() > 0) {
        AfxMessageBox(kTableNotFree, MB_ICONEXCLAMATION);
        return 0;
    }
    // Taken before the party is moved, because the caller's pointer is empty afterwards.
    const int size = party->GetGuestCount();
    // GetFreeSeats gives 0 for a reserved table, so such a table has to be measured with the other
    // count. The reservation is dropped only once the party is known to fit.
    if (m_reserved) {
        if (GetFreeFlaggedSeats() < size) {
            AfxMessageBox(kNoSeatLeft, MB_ICONEXCLAMATION);
            return 0;
        }
        m_reserved = 0;
    } else if (GetFreeSeats() < size) {
        AfxMessageBox(kNoSeatLeft, MB_ICONEXCLAMATION);
        return 0;
    }
    // The refusals all lie above this line, so a refused party is still the caller's. From here on
    // size is at most the number of seats, which the indexing below relies on.
    m_party = std::move(party);
    // The dishes of the party before have been rated by now.
    m_servedDishes.clear();
    for (int i = 0; i < size; ++i) {
        CSeatItem& seat = *m_seats[static_cast<std::size_t>(i)];
        if (i == 0) {
            // The table draws its leader from now on, balloon and all.
            m_party->ShowLeaderBalloon();
            scene.Remove(m_party->GetGuestSprite(0));
        }
        m_party->SetGuestState(i, CTableParty::kStateSeated);
        seat.m_seatedPicture = m_party->GetSeatedPicture(i, seat.m_side);
        seat.m_occupied = 1;
        // The chair's own sprite is hidden because the seated picture of the guest takes its
        // place.
        seat.m_visible = 0;
        PutGuestOnSeat(i, seat);
    }
    // Plates are counted from now on but not drawn yet: the state is still clean, and Draw shows
    // them only in the other states.
    m_plates = size;
    return 1;
}

int CTableItem::PresentBill(CSpriteGroup& scene) {
    if (CountOccupiedSeats() == 0 || !m_party) {
        AfxMessageBox(kNobodySeated, MB_ICONEXCLAMATION);
        return 0;
    }
    const int count = std::min(m_party->GetGuestCount(), GetSeatCount());
    for (int i = 0; i < count; ++i) {
        if (i == 0) {
            m_party->SetLeaderBalloonText("$");
            // SeatGroup took the leader out of the scene; on its feet again, the leader has to be
            // drawn there.
            scene.Add(m_party->GetGuestSprite(0));
        }
        m_party->SetGuestState(i, CTableParty::kStateToRegister);
        m_party->ShowStandingPicture(i);
        CSeatItem& seat = *m_seats[static_cast<std::size_t>(i)];
        // The chairs are given back although m_party stays set. GetParty therefore still returns
        // the guests, while CountOccupiedSeats is already 0 and a second call ends with the
        // message box.
        seat.m_occupied = 0;
        seat.m_draw.pattern = seat.m_emptyPicture;
        seat.m_visible = 1;
    }
    m_orderedDishes.clear();
    return 1;
}

void CTableItem::ReleaseGroup(CSpriteGroup& scene) {
    if (!m_party)
        return;
    // The scene must not keep pointers to guests that are about to go.
    for (int i = 0; i < m_party->GetGuestCount(); ++i)
        scene.Remove(m_party->GetGuestSprite(i));
    m_party.reset();
    for (auto& seat : m_seats) {
        seat->m_occupied = 0;
        // The empty picture was stored by SetSeatPatterns for the seat's current side, so a chair
        // comes back facing the right way.
        seat->m_draw.pattern = seat->m_emptyPicture;
        seat->m_visible = 1;
    }
    // Only served food turns dirty. A party that leaves before it was served leaves a clean table,
    // ready for the next one.
    if (m_state == kStateServed)
        m_state = kStateDirty;
    m_orderedDishes.clear();
}

std::unique_ptr<CTableParty> CTableItem::TakeParty() {
    // The seats are not touched here; PresentBill has to free them first. Once the pointer is
    // empty, DrawSeatOrGuest shows the chairs again.
    return std::move(m_party);
}

void CTableItem::DrawSeatOrGuest(CDrawSurface* surface, int index) {
    // The test is for the party, not for the seat's occupied flag, so the guests are drawn from
    // here for as long as the table holds them.
    if (m_party) {
        // Seats past the party's size stay empty while it sits.
        if (CSprite* guest = m_party->GetGuestSprite(index))
            guest->Draw(surface);
        return;
    }
    m_seats[static_cast<std::size_t>(index)]->Draw(surface);
}

void CTableItem::DrawPlates(CDrawSurface* surface) {
    // m_plates keeps the size of the last party after it has gone, so a dirty table still shows
    // one plate for each of its guests.
    const int count = std::min(m_plates, GetSeatCount());
    for (int i = 0; i < count; ++i) {
        const CSeatItem& seat = *m_seats[static_cast<std::size_t>(i)];
        int dx = 0;
        int dy = 0;
        SideStep(seat.m_side, dx, dy);
        // The plate lies on the neighbouring cell towards the table top: for a seat in column 4
        // with side 3 that is column 3 of the same row.
        const KanvoRect cell =
            CellOnScreen(ClampedSum(seat.m_cells.left, dx), ClampedSum(seat.m_cells.top, dy));
        CSprite plate;
        // The picture is chosen before the position, which depends on its size. On a cell from 100
        // to 140 across and 50 to 80 down, a plate 20 wide and 10 high goes to x 110, y 55.
        plate.m_draw.pattern = m_state == kStateServed ? kFullPlate : kEmptyPlate;
        // Centred on the cell, standing on its middle.
        plate.SetPos((cell.left + cell.right) / 2 - PatGetWidth(plate.m_draw.pattern) / 2,
                     (cell.top + cell.bottom) / 2 - PatGetHeight(plate.m_draw.pattern));
        plate.Draw(surface);
    }
}

void CTableItem::Draw(CDrawSurface* surface) {
    const int seats = GetSeatCount();
    // Seats behind the table top, the table, the seats in front of it.
    for (int i = 0; i < seats; ++i) {
        const int side = m_seats[static_cast<std::size_t>(i)]->m_side;
        // With side 1 or 2 the table top lies at the higher column or row, nearer the viewer, so
        // the chair has to be painted first and the top may cover it. Sides 3 and 4 are the
        // reverse and follow after the table.
        if (side == CSeatItem::kSideNextColumn || side == CSeatItem::kSideNextRow)
            DrawSeatOrGuest(surface, i);
    }
    CSprite::Draw(surface);
    for (int i = 0; i < seats; ++i) {
        const int side = m_seats[static_cast<std::size_t>(i)]->m_side;
        if (side == CSeatItem::kSidePreviousColumn || side == CSeatItem::kSidePreviousRow)
            DrawSeatOrGuest(surface, i);
    }
    // The plates come after both groups of seats, so that neither the top nor a guest is painted
    // over them.
    if (m_state != kStateClean)
        DrawPlates(surface);
    DrawFrontObjects(surface);
}

void CTableItem::GatherFrontObjects(CSpriteGroup& group) {
    // The host must be set before this is called; the objects it returns may be null and are then
    // passed over.
    CFloorHost& host = *m_host;
    for (int i = 0; i < host.GetTableCount(); ++i) {
        CTableItem* table = host.GetTable(i);
        if (table && ItemIsInFront(table, table->m_cells))
            group.Add(table);
    }
    // The fixtures are compared by the cells FixtureCells gives, not by m_cells as the tables and
    // decorations are.
    for (CFloorItem* fixture : {host.GetToilet(), host.GetRegister(), host.GetKitchen()})
        if (fixture && ItemIsInFront(fixture, FixtureCells(*fixture)))
            group.Add(fixture);
    for (int i = 0; i < host.GetDecorationCount(); ++i) {
        CFloorItem* decoration = host.GetDecoration(i);
        if (decoration && ItemIsInFront(decoration, decoration->m_cells))
            group.Add(decoration);
    }
    // Waiters anywhere on or below the table's top row and right of its left
    // edge; guests at the door or the register only below it and within its
    // columns.
    for (int i = 0; i < host.GetWaiterCount(); ++i) {
        // For a table with columns 3 to 5 and rows 4 to 5, so right 6 and bottom 6, a waiter at
        // column 9, row 4 is gathered. A guest there is not: guests need row 6 or more and a
        // column from 3 to 5.
        const FloorPerson waiter = host.GetWaiter(i);
        if (waiter.sprite && waiter.sprite->m_visible && waiter.row >= m_cells.top &&
            waiter.col >= m_cells.left)
            group.Add(waiter.sprite);
    }
    for (const FloorPerson& guest : {host.GetDoorGuest(), host.GetRegisterGuest()})
        if (guest.sprite && guest.sprite->m_visible && guest.row >= m_cells.bottom &&
            m_cells.left <= guest.col && guest.col < m_cells.right)
            group.Add(guest.sprite);
}
