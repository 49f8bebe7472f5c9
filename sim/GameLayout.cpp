// The game's side of the floor plan and the furniture pages. The dialogs
// edit lists of item records; here those lists are read off the floor and
// put back on it. Items are matched by their unique names, never by their
// place in a list: what is still listed stays (with its guests, dishes and
// waiter), what was dropped goes, what is new is bought.
#include "sim/Game.h"

#include "data/ShopSite.h"
#include "sim/OtherCostsFigure.h"
#include "sim/SimMath.h"
#include "sim/Waiter.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Buying: the price leaves the funds and counts among the period's other
// costs.
void Pay(CGame& game, std::int32_t price) {
    game.Figure(FIG_FUNDS) = WrapSub(game.Figure(FIG_FUNDS), price);
    game.m_otherCostsFigure = RaiseOtherCosts(game.m_otherCostsFigure, price);
}

// A new floor item of the game, read from the record's item file onto the
// record's cells. A file that cannot be read has been told to the player;
// the item is kept all the same, without a picture and without cells.
template <class Item> std::unique_ptr<Item> LoadItem(CGame& game, const ItemRecord& record) {
    auto item = std::make_unique<Item>();
    item->SetSite(game.GetShopSite());
    item->SetHost(&game);
    item->SetPatternRegistry(game.Context().patterns);
    const CellRect& c = record.cells;
    item->LoadFile(record.file, c.left, c.top, c.right, c.bottom, record.direction);
    return item;
}

// A fixture already standing under the record's name moves to the record's
// cells; any other goes (nothing is refunded) and the new one is bought.
template <class Item> void PlaceFixture(CGame& game, std::unique_ptr<Item>& slot, const ItemRecord& record) {
    if (slot && slot->GetRecord().name == record.name) {
        const CellRect& c = record.cells;
        slot->Place(c.left, c.top, c.right, c.bottom, record.direction);
        slot->SetRecord(record);
        return;
    }
    if (slot) {
        game.m_scene.Remove(slot.get());
        slot.reset();
    }
    std::unique_ptr<Item> item = LoadItem<Item>(game, record);
    item->SetRecord(record);
    slot = std::move(item);
    game.m_scene.Add(slot.get());
    Pay(game, record.price);
}

// A table leaves the floor: nothing may name it afterwards (tasks, cook
// orders, the waiters' tables in charge), and the scene keeps no pointer to
// it, its seats or the guests of the party it takes along.
void DropTable(CGame& game, std::size_t index) {
    CTableItem& table = *game.m_tables[index];
    game.ForgetTable(table.GetRecord().name);
    table.RemoveFromScene(game.m_scene);
    if (CTableParty* party = table.GetParty())
        for (int i = 0; i < party->GetGuestCount(); ++i)
            game.m_scene.Remove(party->GetGuestSprite(i));
    game.m_tables.erase(game.m_tables.begin() + static_cast<std::ptrdiff_t>(index));
}

bool ListsTable(const std::vector<ItemRecord>& list, const CString& name) {
    return std::any_of(list.begin(), list.end(), [&name](const ItemRecord& r) {
        return r.kind == CTableItem::kKind && r.name == name;
    });
}

} // namespace

void CGame::GetLayout(std::vector<ItemRecord>& placed, std::vector<ItemRecord>& store) const {
    for (const auto& table : m_tables) {
        ItemRecord record = table->GetRecord();
        record.personInCharge = table->m_waiterInCharge;
        // The floor plan may move a table nobody sits at, or one kept for a
        // reservation.
        record.movable = table->GetFreeSeats() > 0 || table->m_reserved ? 1 : 0;
        record.reserved = table->m_reserved;
        placed.push_back(record);
    }
    for (const CFloorItem* fixture :
         {static_cast<const CFloorItem*>(m_toilet.get()), static_cast<const CFloorItem*>(m_kitchen.get())}) {
        if (!fixture)
            continue;
        ItemRecord record = fixture->GetRecord();
        record.movable = 0;
        placed.push_back(record);
    }
    if (m_register) {
        ItemRecord record = m_register->GetRecord();
        record.personInCharge = m_register->m_cashier;
        record.movable = 0;
        placed.push_back(record);
    }
    for (const auto& item : m_interiorItems) {
        ItemRecord record = item->GetRecord();
        record.personInCharge.Empty();
        record.movable = 1;
        placed.push_back(record);
    }
    store.insert(store.end(), m_storeRoom.begin(), m_storeRoom.end());
}

void CGame::ApplyLayout(const std::vector<ItemRecord>& list) {
    // Everything is placed again from the list, so every cell the furniture
    // took is given back first. A fixture the list leaves out still stands
    // but no longer takes its cells.
    if (m_site)
        m_site->m_walkGrid.ClearTaken();

    // The decorations are sold back and bought again from the list: one that
    // stays costs nothing in the end.
    for (std::size_t i = m_interiorItems.size(); i-- > 0;) {
        const std::int32_t price = m_interiorItems[i]->GetRecord().price;
        m_figures[FIG_FUNDS] = WrapAdd(m_figures[FIG_FUNDS], price);
        m_scene.Remove(m_interiorItems[i].get());
        m_interiorItems.erase(m_interiorItems.begin() + static_cast<std::ptrdiff_t>(i));
        m_otherCostsFigure = LowerOtherCosts(m_otherCostsFigure, price);
    }

    for (const ItemRecord& record : list) {
        const int index = FindTableIndex(record);
        if (index < 0) {
            AddLayoutItem(record);
            continue;
        }
        // A table still listed keeps its seats, its party, its dishes and its
        // waiter; only its place, direction and record change.
        CTableItem& table = *m_tables[static_cast<std::size_t>(index)];
        const CellRect& c = record.cells;
        table.Place(c.left, c.top, c.right, c.bottom, record.direction);
        table.SetRecord(record);
        table.m_reserved = record.reserved;
    }

    // Tables no longer listed go, with whoever sits there; they are not
    // refunded.
    for (std::size_t i = m_tables.size(); i-- > 0;)
        if (!ListsTable(list, m_tables[i]->GetRecord().name))
            DropTable(*this, i);

    if (m_site)
        m_site->m_walkGrid.Rebuild();
    RecalcRatings();
}

void CGame::AddLayoutItem(const ItemRecord& record) {
    if (record.kind == CTableItem::kKind) {
        std::unique_ptr<CTableItem> table = LoadItem<CTableItem>(*this, record);
        table->SetSideCell(WrapSub(record.cells.left, 1), record.cells.top);
        table->SetRecord(record);
        table->AddToScene(m_scene);
        m_tables.push_back(std::move(table));
        Pay(*this, record.price);
        if (!m_waiters.empty()) {
            CWaiter& first = *m_waiters.front();
            m_tables.back()->m_waiterInCharge = first.GetProfile().file;
            first.m_tables.push_back(record.name);
        }
    } else if (record.kind == CInteriorItem::kKind) {
        std::unique_ptr<CInteriorItem> item = LoadItem<CInteriorItem>(*this, record);
        item->SetRecord(record);
        m_scene.Add(item.get());
        m_interiorItems.push_back(std::move(item));
        Pay(*this, record.price);
    } else if (record.kind == CToiletItem::kKind) {
        PlaceFixture(*this, m_toilet, record);
    } else if (record.kind == CKitchenItem::kKind) {
        PlaceFixture(*this, m_kitchen, record);
    } else if (record.kind == CRegisterItem::kKind) {
        PlaceFixture(*this, m_register, record);
    }
    // Any other kind word names nothing the floor can hold.
}

void CGame::SetStoreRoom(const std::vector<ItemRecord>& list) {
    m_storeRoom = list;
}
