/*
 * Loads a floor item from its data file, turns it, stands it on the shop grid, tests clicks
 * against its picture and draws it. Loading and Place both end by setting the direction and then
 * occupying the cells, in that order, because turning the item also turns the side word from which
 * Occupy works out the access cell. Cell rectangles are half-open: right and bottom lie one past
 * the last cell. The depth key set by Occupy later decides, at drawing time, which neighbours must
 * be painted again over this item. Without a site no cells are marked and the item is not
 * positioned; without a host it draws only itself.
 */
#include "sim/FloorItem.h"

#include "data/DataLine.h"
#include "data/ShopSite.h"
#include "fw/FileException.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "gfx/DrawSurface.h"
#include "gfx/PatternRegistry.h"
#include "gfx/PatternStore.h"
#include "gfx/SpriteGroup.h"
#include "sim/FloorHost.h"
#include "sim/TableItem.h"

#include <algorithm>
#include <climits>

namespace {

// Sheet picture n of an item shows direction {0, 3, 2, 1}[n]; read the other
// way, direction d is picture kDirectionPicture[d].
constexpr int kDirectionPicture[CFloorItem::kDirections] = {0, 3, 2, 1};

// Zero width or height counts as empty, and so do reversed edges.
bool IsEmpty(const KanvoRect& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

} // namespace

// The sum is taken in 64 bits and then clamped, so extreme coordinates saturate instead of
// wrapping: INT_MIN plus -1 stays INT_MIN.
int ClampedSum(long long a, long long b, long long c) {
    const long long sum = a + b + c;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

CFloorItem::CFloorItem() = default;

CFloorItem::~CFloorItem() = default;

// Returns 0 only when the file cannot be opened, after telling the user; the item is then
// unchanged.
int CFloorItem::LoadFile(const CString& path, int left, int top, int right, int bottom, int direction) {
    CStdioFile file;
    CFileException error;
    if (!file.Open(path, &error)) {
        AfxMessageBox(error.GetErrorMessage(), MB_ICONSTOP);
        return 0;
    }
    return ReadSections(file, left, top, right, bottom, direction);
}

// Lines outside the two known sections are read and dropped, so sections may come in either order
// or be absent.
int CFloorItem::ReadSections(CStdioFile& file, int left, int top, int right, int bottom, int direction) {
    m_cells = CellRect{left, top, right, bottom};
    CString line;
    while (ReadDataLine(file, line)) {
        // Other sections belong to the furniture catalogue.
        if (line == "[image]")
            ReadImageSection(file);
        else if (line == "[setting]")
            ReadSettingSection(file);
    }
    // Must wait until the whole file is read: the picture depends on the sheet base and the turn
    // starts from the side word, and both may come from the image section.
    SetDirection(direction);
    Occupy(left, top, right, bottom);
    return 1;
}

// A line that is not a key names the picture sheet, and a later one replaces it. Reading stops at
// the end line or at the end of the file.
bool CFloorItem::ReadImageSection(CStdioFile& file) {
    CString line;
    while (ReadDataLine(file, line) && !IsEndLine(line)) {
        if (!IsKeyLine(line)) {
            SetSheet(line);
            continue;
        }
        const CTokenArray words(line);
        // The side word stays as written: "Left" is not "left".
        if (words.GetSize() >= 3 && LowerKey(words[0]) == "*position") {
            // For "*position left 2" the word is "left" and the count 2, meaning the second cell
            // along that side. A word Occupy does not recognise is treated as the bottom side.
            m_sideWord = words[1];
            m_sideCount = ParseInt(words[2]);
        }
    }
    return true;
}

// Keys match in either case, unknown keys and lines without a value are skipped, and a repeated
// key keeps its last value.
bool CFloorItem::ReadSettingSection(CStdioFile& file) {
    CString line;
    while (ReadDataLine(file, line) && !IsEndLine(line)) {
        if (!IsKeyLine(line))
            continue;
        const CTokenArray words(line);
        if (words.GetSize() < 2)
            continue;
        const CString key = LowerKey(words[0]);
        const int value = ParseInt(words[1]);
        if (key == "*grade")
            m_grade = value;
        else if (key == "*cool")
            m_cool = value;
        else if (key == "*clean")
            m_clean = value;
        else if (key == "*comf")
            m_comf = value;
    }
    return true;
}

// Without a pattern registry only the name is kept.
void CFloorItem::SetSheet(const CString& name) {
    m_sheetName = name;
    if (!m_patterns)
        return;
    int first = 0;
    // A sheet that cannot be loaded has been reported by the registry. Its
    // "first slot" is only where the next archive will go, so the item keeps
    // the pictures it had rather than show whatever lands there later.
    if (m_patterns->GetPattern(name, &first) > 0) {
        // This shows the sheet's first picture whatever the current direction, so SetDirection has
        // to follow to pick the right one.
        m_sheetBase = first;
        SetPattern(first);
    }
}

void CFloorItem::Place(int left, int top, int right, int bottom, int direction) {
    m_cells = CellRect{left, top, right, bottom};
    SetDirection(direction);
    Occupy(left, top, right, bottom);
}

void CFloorItem::SetDirection(int direction) {
    // The turning loop steps only through 0..3; anything else would never
    // reach it.
    if (direction < 0 || direction >= kDirections)
        return;
    // Set even when the direction does not change, so a newly loaded sheet shows the right
    // picture. Direction 1 gives base + 3.
    m_draw.pattern = m_sheetBase + kDirectionPicture[direction];
    // Each quarter turn moves the access side one step, wrapping from 3 to 0. Going from 0 to 3
    // takes "left" through "top" and "right" to "bottom".
    while (m_direction != direction) {
        m_direction = (m_direction + 1) % kDirections;
        if (m_sideWord == "left")
            m_sideWord = "top";
        else if (m_sideWord == "top")
            m_sideWord = "right";
        else if (m_sideWord == "right")
            m_sideWord = "bottom";
        else
            m_sideWord = "left";
    }
}

KanvoRect CFloorItem::UnionRect(const KanvoRect& a, const KanvoRect& b) {
    // An empty rectangle adds nothing: starting from (0, 0, 0, 0) must not
    // pull every item to the screen's corner.
    if (IsEmpty(a))
        return IsEmpty(b) ? KanvoRect{} : b;
    if (IsEmpty(b))
        return a;
    return KanvoRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom)};
}

KanvoRect CFloorItem::CellOnScreen(int col, int row) const {
    return m_site ? m_site->GetCellRect(col, row) : KanvoRect{};
}

// Bounding rectangle of the cells on screen, empty if none lies on the floor. Columns -2 to 3 are
// walked as 0, 1 and 2.
KanvoRect CFloorItem::CellsOnScreen(const CellRect& cells) const {
    KanvoRect on{};
    if (!m_site)
        return on;
    // Cells outside the floor have no rectangle; only the part of the
    // rectangle on the floor is walked, however large the numbers are.
    const int left = std::max(cells.left, 0);
    const int top = std::max(cells.top, 0);
    const int right = std::min(cells.right, m_site->m_columns);
    const int bottom = std::min(cells.bottom, m_site->m_rows);
    for (int col = left; col < right; ++col)
        for (int row = top; row < bottom; ++row)
            on = UnionRect(on, m_site->GetCellRect(col, row));
    return on;
}

// Clipped to the floor in the same way as CellsOnScreen; Occupy passes 0 to mark cells as taken.
void CFloorItem::MarkCells(const CellRect& cells, int free) {
    if (!m_site)
        return;
    const int left = std::max(cells.left, 0);
    const int top = std::max(cells.top, 0);
    const int right = std::min(cells.right, m_site->m_columns);
    const int bottom = std::min(cells.bottom, m_site->m_rows);
    for (int col = left; col < right; ++col)
        for (int row = top; row < bottom; ++row)
            m_site->SetCellFree(col, row, free);
}

// Tall pictures rise above their cells. With left 100, right 200, bottom 300 and a 60 by 80
// picture, the position is (120, 220).
void CFloorItem::PlaceBottomCentred(CSprite& sprite, const KanvoRect& on) {
    const int width = PatGetWidth(sprite.m_draw.pattern);
    const int height = PatGetHeight(sprite.m_draw.pattern);
    sprite.SetPos((on.left + on.right) / 2 - width / 2, on.bottom - height);
}

// Marks the new cells only; cells held before are not freed here.
void CFloorItem::Occupy(int left, int top, int right, int bottom) {
    m_cells = CellRect{left, top, right, bottom};
    if (m_site) {
        MarkCells(m_cells, 0);
        PlaceBottomCentred(*this, CellsOnScreen(m_cells));
    }
    // The key of the item's last cell.
    m_depthKey = ClampedSum(static_cast<long long>(right - 1LL) * 100, bottom, -1);

    // The count runs from 1 along the side. With left 4, top 2, side "left" and count 2, the
    // access cell is column 3, row 3, just outside the item.
    const int n = m_sideCount;
    if (m_sideWord == "left") {
        m_accessCol = ClampedSum(left, -1);
        m_accessRow = ClampedSum(top, n, -1);
        m_accessSide = 2;
    } else if (m_sideWord == "right") {
        m_accessCol = right;
        m_accessRow = ClampedSum(top, n, -1);
        m_accessSide = 0;
    } else if (m_sideWord == "top") {
        m_accessCol = ClampedSum(left, n, -1);
        m_accessRow = ClampedSum(top, -1);
        m_accessSide = 3;
    } else {
        m_accessCol = ClampedSum(left, n, -1);
        m_accessRow = bottom;
        m_accessSide = 1;
    }
}

// Returns 1 only for a visible item hit on a pixel that is not transparent.
int CFloorItem::HitTest(int x, int y) const {
    if (!m_visible)
        return 0;
    CPatStoreLock lock;
    const int pattern = m_draw.pattern;
    if (!PatIsValid(pattern))
        return 0;
    // The picture is drawn with its hot spot at the sprite position, so its corner is found by
    // subtracting the hot spot.
    const int left = m_draw.x - PatGetHotX(pattern);
    const int top = m_draw.y - PatGetHotY(pattern);
    const int width = PatGetWidth(pattern);
    const int height = PatGetHeight(pattern);
    if (x < left || y < top || x >= left + width || y >= top + height)
        return 0;
    // A negative value means the picture has no transparent colour, so its whole rectangle can be
    // hit.
    const int transparent = PatGetTransparent(pattern);
    if (transparent < 0)
        return 1;
    // Reading only: the pixels are not handed back, so nothing is rebuilt.
    KanvoSurfaceDesc desc;
    if (!PatLock(&desc, pattern))
        return 0;
    return *desc.Pixel(x - left, y - top) != transparent ? 1 : 0;
}

void CFloorItem::Draw(CDrawSurface* surface) {
    CSprite::Draw(surface);
    DrawFrontObjects(surface);
}

void CFloorItem::DrawFrontObjects(CDrawSurface* surface) {
    if (!m_host)
        return;
    CSpriteGroup front;
    GatherFrontObjects(front);
    for (int i = 0; i < front.GetCount(); ++i)
        if (front.GetItem(i)) {
            // One call draws the whole group, so the loop only looks for a first entry and then
            // leaves.
            front.Draw(surface);
            return;
        }
}

// A lower key means the other item was drawn earlier. It must also start at or below this item's
// bottom edge, with its right edge within this item's columns, the left border included. As the
// key comparison is strict, two items cannot each be in front of the other.
bool CFloorItem::ItemIsInFront(CFloorItem* other, const CellRect& otherCells) const {
    return other && other != this && other->GetDepthKey() < GetDepthKey() &&
           otherCells.top >= m_cells.bottom && m_cells.left <= otherCells.right &&
           otherCells.right <= m_cells.right;
}

// Uses the host unchecked, so callers must test m_host first, as DrawFrontObjects does.
void CFloorItem::GatherFrontObjects(CSpriteGroup& group) {
    CFloorHost& host = *m_host;
    for (CFloorItem* fixture : {host.GetToilet(), host.GetRegister(), host.GetKitchen()})
        if (fixture && ItemIsInFront(fixture, FixtureCells(*fixture)))
            group.Add(fixture);
    for (int i = 0; i < host.GetTableCount(); ++i) {
        CTableItem* table = host.GetTable(i);
        if (table && ItemIsInFront(table, table->m_cells))
            group.Add(table);
    }
    // People are compared by their cell: a waiter one column left of the
    // item counts, one in the column right of it does not.
    auto personInFront = [this](const FloorPerson& person) {
        // No depth key is compared here. For an item with left 4 and right 6, columns 3, 4 and 5
        // count, from the bottom edge down. The 1LL keeps the subtraction from overflowing.
        return person.sprite && person.sprite->m_visible && person.row >= m_cells.bottom &&
               m_cells.left - 1LL <= person.col && person.col < m_cells.right;
    };
    for (int i = 0; i < host.GetWaiterCount(); ++i) {
        const FloorPerson waiter = host.GetWaiter(i);
        if (personInFront(waiter))
            group.Add(waiter.sprite);
    }
    for (const FloorPerson& guest : {host.GetDoorGuest(), host.GetRegisterGuest()})
        if (personInFront(guest))
            group.Add(guest.sprite);
    for (int i = 0; i < host.GetDecorationCount(); ++i) {
        CFloorItem* decoration = host.GetDecoration(i);
        if (decoration && ItemIsInFront(decoration, decoration->m_cells))
            group.Add(decoration);
    }
}
