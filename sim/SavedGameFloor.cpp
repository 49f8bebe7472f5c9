// The premises and the floor of the saved game: the site with its free
// cells and layer pictures, the floor items, the register and the tables.
#include "data/AppSettings.h"
#include "data/ShopSite.h"
#include "fw/FileSystem.h"
#include "gfx/DarArchive.h"
#include "gfx/DarSlotList.h"
#include "sim/FloorItem.h"
#include "sim/Game.h"
#include "sim/RegisterItem.h"
#include "sim/SavedGameBlocks.h"
#include "sim/SeatedParty.h"
#include "sim/TableItem.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"
#include "sim/Waiter.h"

#include <cstring>
#include <fstream>

namespace {

constexpr std::size_t kDishBytes = 90;
constexpr std::size_t kSeatBytes = 20;

// The number of pictures the archive at path says it holds; 0 when it is no
// archive (loading it then fails by itself).
int PicturesIn(const CString& path) {
    std::ifstream in(fw::ResolveOsPath(path), std::ios::binary);
    std::uint8_t head[DAR_MIN_HEADER] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) ||
        std::memcmp(head, "DAR:8", DAR_MAGIC_SIZE) != 0)
        return 0;
    return DarReadU16(head + 6);
}

// The saved picture of a layer goes to the slots of the entry at index, as
// the player bought it. An archive that would spill over into the next
// layer or the start-up art is refused: those slots belong to others for
// the rest of the session.
void ReplaceLayerPicture(const CAppSettings* settings, CShopSite& site, int layer, int index,
                         const CString& name) {
    CDarSlotList& list = site.m_layerPictures[layer];
    const int layerEnd = CShopSite::kLayerFirstSlot[layer] + CShopSite::kLayerRoom[layer];
    if (list.GetSize() == 0) {
        list.Add(name, layerEnd - list.GetNextSlot());
        return;
    }
    if (index >= list.GetSize() || !settings)
        return;
    // A picture that is not there has been told by the search; the layer
    // keeps what the site file gave it.
    const CString path = settings->FindImageFile(name);
    if (path.IsEmpty())
        return;
    if (PicturesIn(path) > layerEnd - list.GetAt(index).first)
        throw CArchiveException(CArchiveException::generic);
    list.Replace(name, index);
}

template <class Io> void VisitDishes(Io& io, std::vector<DishRecord>& dishes) {
    VisitList(io, dishes, kDishBytes, [&io](DishRecord& d) { VisitDishRecord(io, d); });
}

} // namespace

template <class Io> void VisitShopSite(Io& io, CShopSite& site) {
    CString path = site.m_sitePath;
    io.Str(path);
    if constexpr (Io::kLoading) {
        site.Clear();
        // The site tells the player what it could not read.
        if (!site.Load(path))
            throw CArchiveException(CArchiveException::generic);
    }
    // The size of the floor is the site file's, so the file holds no size.
    for (int col = 0; col < site.m_columns; ++col)
        for (int row = 0; row < site.m_rows; ++row) {
            std::int32_t free = site.m_walkGrid.IsFree(col, row);
            io.Int(free);
            if constexpr (Io::kLoading)
                site.m_walkGrid.SetFree(col, row, free);
        }
    if constexpr (Io::kLoading)
        site.m_walkGrid.Rebuild();
    for (int layer = 0; layer < CShopSite::kLayerCount; ++layer) {
        std::vector<CString> names;
        if constexpr (!Io::kLoading)
            for (int i = 0; i < site.m_layerPictures[layer].GetSize(); ++i)
                names.push_back(site.m_layerPictures[layer].GetAt(i).name);
        VisitList(io, names, 1, [&io](CString& name) { io.Str(name); });
        if constexpr (Io::kLoading)
            for (std::size_t i = 0; i < names.size(); ++i)
                ReplaceLayerPicture(io.Game().Context().settings, site, layer, static_cast<int>(i), names[i]);
    }
    for (int& v : site.m_layerValues)
        io.Int(v);
    io.Int(site.m_hourSlot, 0, CShopSite::kHours - 1);
    io.Int(site.m_weather, 0, TrafficSlot::kWeathers - 1);
    io.Int(site.m_dayBlock, 0, CShopSite::kDayBlocks - 1);
    io.Int(site.m_outdoorTemperature);
}

template <class Io> void VisitFloorItem(Io& io, CFloorItem& item) {
    io.Int(item.m_draw.x);
    io.Int(item.m_draw.y);
    io.Int(item.m_z);
    std::int32_t depthKey = item.m_depthKey;
    io.Int(depthKey);
    io.Int(item.m_grade);
    io.Int(item.m_clean);
    io.Int(item.m_comf);
    io.Int(item.m_cool);
    VisitPoint(io, item.m_accessCol, item.m_accessRow);
    io.CheckNearCell(item.m_accessCol, item.m_accessRow);
    VisitRect(io, item.m_cells);
    io.CheckCells(item.m_cells);
    std::int32_t sheetBase = item.m_sheetBase;
    io.Int(sheetBase);
    io.Int(item.m_reservedValue);
    VisitItemRecord(io, item.m_record);
    io.CheckCells(item.m_record.cells);
    io.Int(item.m_direction, 0, CFloorItem::kDirections - 1);
    io.Str(item.m_sheetName);
    io.Str(item.m_sideWord);
    io.Int(item.m_sideCount);
    io.Int(item.m_accessSide, 0, CFloorItem::kDirections - 1);
    if constexpr (Io::kLoading) {
        // An item whose file could not be read has no sheet and shows
        // nothing, as it did when it was saved.
        item.m_sheetBase = item.m_sheetName.IsEmpty() ? 0 : io.FindSheet(item.m_sheetName);
        item.SetPattern(item.m_sheetBase);
        item.m_depthKey = depthKey;
        item.SetDirection(item.m_direction);
    }
}

template <class Io> void VisitRegister(Io& io, CRegisterItem& item) {
    VisitFloorItem(io, item);
    CString cashier;
    if constexpr (!Io::kLoading)
        cashier = io.Names().WaiterName(item.m_cashier);
    std::int32_t present = cashier.IsEmpty() ? 0 : 1;
    io.Int(present, 0, 1);
    if (present)
        io.Str(cashier);
    if constexpr (Io::kLoading) {
        const CWaiter* waiter = present ? io.Names().FindWaiterByName(cashier) : nullptr;
        item.m_cashier = waiter ? waiter->GetProfile().file : CString();
    }
    VisitPoint(io, item.m_customerCol, item.m_customerRow);
    io.CheckNearCell(item.m_customerCol, item.m_customerRow);
}

template <class Io> void VisitTable(Io& io, CTableItem& table, std::unique_ptr<CVisitorGroup>& seated) {
    VisitFloorItem(io, table);
    VisitDishes(io, table.m_orderedDishes);
    VisitDishes(io, table.m_servedDishes);
    VisitPoint(io, table.m_sideCol, table.m_sideRow);
    io.CheckNearCell(table.m_sideCol, table.m_sideRow);
    VisitRect(io, table.m_footprint);
    const int seats = io.Count(static_cast<std::size_t>(table.GetSeatCount()), kSeatBytes);
    for (int i = 0; i < seats; ++i) {
        CellRect relative;
        std::int32_t side = 0;
        if constexpr (!Io::kLoading) {
            relative = table.GetSeat(i)->m_relative;
            side = table.GetSeat(i)->m_side;
        }
        VisitRect(io, relative);
        io.Int(side, CSeatItem::kSideNextColumn, CSeatItem::kSidePreviousRow);
        // The seat stands on the floor, wherever the table's rectangle is.
        const std::int64_t left = static_cast<std::int64_t>(table.m_cells.left) + relative.left;
        const std::int64_t top = static_cast<std::int64_t>(table.m_cells.top) + relative.top;
        CSavedGameIo::CheckRange(left, 0, io.Columns());
        CSavedGameIo::CheckRange(static_cast<std::int64_t>(table.m_cells.left) + relative.right, left,
                                 io.Columns());
        CSavedGameIo::CheckRange(top, 0, io.Rows());
        CSavedGameIo::CheckRange(static_cast<std::int64_t>(table.m_cells.top) + relative.bottom, top,
                                 io.Rows());
        if constexpr (Io::kLoading)
            table.AddSeat(relative.left, relative.top, relative.right, relative.bottom, side);
    }
    CVisitorGroup* party = nullptr;
    if constexpr (!Io::kLoading)
        party = CGame::SeatedGroup(table);
    std::int32_t present = party ? 1 : 0;
    io.Int(present, 0, 1);
    if constexpr (Io::kLoading) {
        if (present) {
            seated = io.Game().NewGroup();
            party = seated.get();
        }
    }
    if (party) {
        VisitGroup(io, *party);
        // Seating gives each guest a seat of its own.
        CSavedGameIo::CheckRange(party->GetCount(), 1, table.GetSeatCount());
    }
    io.Int(table.m_state, CTableItem::kStateClean, CTableItem::kStateDirty);
    io.Int(table.m_plates);
    io.Int(table.m_reserved);
}

void PlaceLoadedTable(CTableItem& table, std::unique_ptr<CVisitorGroup> seated, CSpriteGroup& scene) {
    const CellRect cells = table.m_record.cells;
    table.Place(cells.left, cells.top, cells.right, cells.bottom, table.m_record.direction);
    if (!seated)
        return;
    // Seating sets what a new party starts with; the saved party goes on
    // where it was, so its states, the table's and the dishes come back.
    const int state = table.m_state;
    const int plates = table.m_plates;
    const int reserved = table.m_reserved;
    const std::vector<DishRecord> served = table.m_servedDishes;
    std::vector<std::pair<int, int>> guests;
    for (const auto& member : seated->m_members)
        guests.emplace_back(member->m_state, member->m_stepCounter);
    const int balloon = seated->GetLeader()->m_balloonShown;
    table.m_state = CTableItem::kStateClean;
    table.m_reserved = 0;
    CVisitorGroup* group = seated.get();
    std::unique_ptr<CTableParty> party = std::make_unique<CSeatedParty>(std::move(seated));
    if (!table.SeatGroup(party, scene))
        return;
    table.m_state = state;
    table.m_plates = plates;
    table.m_reserved = reserved;
    table.m_servedDishes = served;
    for (std::size_t i = 0; i < guests.size(); ++i) {
        group->m_members[i]->m_state = guests[i].first;
        group->m_members[i]->m_stepCounter = guests[i].second;
    }
    group->GetLeader()->m_balloonShown = balloon;
}

KORVEL_SAVED_BLOCK(VisitShopSite, CShopSite)
KORVEL_SAVED_BLOCK(VisitFloorItem, CFloorItem)
KORVEL_SAVED_BLOCK(VisitRegister, CRegisterItem)
template void VisitTable<CStoreIo>(CStoreIo&, CTableItem&, std::unique_ptr<CVisitorGroup>&);
template void VisitTable<CLoadIo>(CLoadIo&, CTableItem&, std::unique_ptr<CVisitorGroup>&);
