// Managing the staff: the staff sheet's waiters and cooks as records, hiring,
// updating and dismissing people when an edited list comes back, the floor
// plan's duties, the toilet rota and the cleaning firm's order.
//
// People are matched between the lists and the game by the path of their
// character file; the rota names waiters by their display name.
#include "sim/Game.h"

#include "fw/CString.h"
#include "sim/Cook.h"
#include "sim/Waiter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int kMarkerColours = 8;

CellRect CellOf(int col, int row) {
    return CellRect{col, row, col + 1, row + 1};
}

bool IsKind(const StaffRecord& record, const char* kind) {
    return record.kind == kind;
}

// The rota loses the first entry of that name. When it was the one to clean
// next, the turn passes to the entry after it, or round to the first one.
void RemoveFromRota(std::vector<RotaEntry>& rota, const CString& name) {
    const auto it =
        std::find_if(rota.begin(), rota.end(), [&name](const RotaEntry& e) { return e.waiterName == name; });
    if (it == rota.end())
        return;
    const bool wasNext = it->next != 0;
    const std::size_t index = static_cast<std::size_t>(it - rota.begin());
    rota.erase(it);
    if (!wasNext || rota.empty())
        return;
    rota[index < rota.size() ? index : 0].next = 1;
}

// A dismissed waiter leaves nothing in the game that still names it: not the
// rota, not the register, not a table. The till and the tables are cleared
// both by the waiter's own duties and by every reference to its file, as the
// two can disagree after a load.
void DismissWaiter(CGame& game, std::size_t index) {
    std::unique_ptr<CWaiter>& waiter = game.m_waiters[index];
    const CString file = waiter->GetProfile().file;
    RemoveFromRota(game.m_rota, waiter->m_name);
    if (game.m_register && (waiter->m_registerDuty || game.m_register->m_cashier == file))
        game.m_register->m_cashier.Empty();
    for (const CString& name : waiter->m_tables)
        if (CTableItem* table = game.FindTableByName(name))
            table->m_waiterInCharge.Empty();
    for (auto& table : game.m_tables)
        if (table->m_waiterInCharge == file)
            table->m_waiterInCharge.Empty();
    game.m_scene.Remove(waiter.get());
    game.m_waiters.erase(game.m_waiters.begin() + static_cast<std::ptrdiff_t>(index));
}

void DismissCook(CGame& game, std::size_t index) {
    // Every dish that names the cook forgets it, wherever the dish is: on
    // the menu, on a table, on a tray or in another cook's queue.
    game.ForgetCook(game.m_cooks[index]->GetProfile().file);
    game.m_scene.Remove(game.m_cooks[index].get());
    game.m_cooks.erase(game.m_cooks.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace

int CGame::FindWaiterIndex(const StaffRecord& record) const {
    for (std::size_t i = 0; i < m_waiters.size(); ++i)
        if (m_waiters[i]->GetProfile().file == record.file)
            return static_cast<int>(i);
    return -1;
}

int CGame::FindCookIndex(const StaffRecord& record) const {
    for (std::size_t i = 0; i < m_cooks.size(); ++i)
        if (m_cooks[i]->GetProfile().file == record.file)
            return static_cast<int>(i);
    return -1;
}

void CGame::RelinkTables() {
    for (const auto& waiter : m_waiters) {
        const CString file = waiter->GetProfile().file;
        for (const CString& name : waiter->m_tables) {
            if (name.IsEmpty())
                continue;
            if (CTableItem* table = FindTableByName(name))
                table->m_waiterInCharge = file;
        }
    }
}

// ---- The staff as records -------------------------------------------------------

void CGame::GetWaiterList(std::vector<StaffRecord>& list) const {
    for (const auto& waiter : m_waiters) {
        StaffRecord r = waiter->GetProfile();
        r.cell = CellOf(waiter->m_standbyCol, waiter->m_standbyRow);
        r.person = r.file;
        r.markerColor = waiter->m_markerColor;
        r.doorDuty = waiter->m_entranceDuty;
        r.registerDuty = waiter->m_registerDuty;
        r.satisfaction = waiter->m_satisfaction;
        r.monthsEmployed = waiter->m_monthsEmployed;
        r.hourlyWage = waiter->m_hourlyWage;
        r.desiredWage = waiter->m_desiredWage;
        r.holidays = waiter->m_holidays;
        list.push_back(r);
    }
}

void CGame::GetCookList(std::vector<StaffRecord>& list) const {
    for (const auto& cook : m_cooks) {
        // A cook's record names no live person: the sheets never reach into
        // the kitchen through it.
        StaffRecord r = cook->GetProfile();
        r.cell = CellOf(cook->m_col, cook->m_row);
        r.satisfaction = cook->m_satisfaction;
        r.monthsEmployed = cook->m_monthsEmployed;
        r.hourlyWage = cook->m_hourlyWage;
        r.desiredWage = cook->m_desiredWage;
        r.holidays = cook->m_holidays;
        list.push_back(r);
    }
}

// ---- Hiring ---------------------------------------------------------------------------

// A person whose character file cannot be read is still hired (the player
// has been told); the answer is true only for somebody hired from a readable
// file.
bool CGame::HireStaff(StaffRecord& record) {
    if (!record.employed)
        return false;
    if (IsKind(record, "waiter")) {
        auto waiter = std::make_unique<CWaiter>(this, this);
        const bool read = waiter->LoadFile(record.file) != 0;
        waiter->SetProfile(record);
        waiter->UpdateWalkDelay();
        int col = 0;
        int row = 0;
        FindFreeCellNear(col, row);
        waiter->m_standbyCol = col;
        waiter->m_standbyRow = row;
        waiter->SetCell(col, row);
        waiter->m_hourlyWage = record.hourlyWage;
        waiter->m_desiredWage = record.desiredWage;
        waiter->m_sex = record.sex;
        record.cell = CellOf(col, row);
        // Joining the game puts the waiter in the scene, shown only while
        // the shop is open.
        CWaiter* hired = AddWaiter(std::move(waiter));
        hired->SetUniform(m_uniforms[hired->m_sex == 0 ? 0 : 1]);
        return read;
    }
    if (IsKind(record, "cook")) {
        // Cooks get no floor cell and stay out of the scene: the kitchen
        // draws them.
        auto cook = std::make_unique<CCook>(this, this);
        const bool read = cook->LoadFile(record.file) != 0;
        cook->SetProfile(record);
        cook->m_hourlyWage = record.hourlyWage;
        cook->m_desiredWage = record.desiredWage;
        cook->m_sex = record.sex;
        AddCook(std::move(cook));
        return read;
    }
    return false;
}

// ---- Applying the staff sheet -----------------------------------------------------

void CGame::ApplyWaiterList(std::vector<StaffRecord>& list) {
    for (StaffRecord& record : list) {
        if (!IsKind(record, "waiter"))
            continue;
        const int index = FindWaiterIndex(record);
        if (record.employed) {
            if (index < 0) {
                // The caller's record learns the standby cell chosen.
                StaffRecord hired = record;
                HireStaff(hired);
                record = hired;
            } else if (!m_open) {
                // Cells and pay change only while no guest is being served.
                CWaiter& waiter = *m_waiters[static_cast<std::size_t>(index)];
                waiter.m_standbyCol = record.cell.left;
                waiter.m_standbyRow = record.cell.top;
                waiter.SetCell(record.cell.left, record.cell.top);
                waiter.OnPayChanged(record);
                waiter.m_hourlyWage = record.hourlyWage;
                waiter.m_holidays = record.holidays;
                waiter.m_sex = record.sex;
                waiter.m_desiredWage = record.desiredWage;
                waiter.SetUniform(m_uniforms[waiter.m_sex == 0 ? 0 : 1]);
            }
        } else if (index >= 0) {
            DismissWaiter(*this, static_cast<std::size_t>(index));
        }
    }
    for (std::size_t i = 0; i < m_waiters.size(); ++i)
        m_waiters[i]->m_markerColor = static_cast<int>(i % kMarkerColours) + 1;
    RecalcRatings();
}

void CGame::ApplyCookList(std::vector<StaffRecord>& list) {
    for (const StaffRecord& record : list) {
        if (!IsKind(record, "cook"))
            continue;
        const int index = FindCookIndex(record);
        if (record.employed) {
            if (index < 0) {
                StaffRecord hired = record;
                HireStaff(hired);
            } else {
                // The kitchen takes new pay at any time, open or not.
                CCook& cook = *m_cooks[static_cast<std::size_t>(index)];
                cook.SetProfile(record);
                cook.OnPayChanged(record);
                cook.m_hourlyWage = record.hourlyWage;
                cook.m_holidays = record.holidays;
                cook.m_desiredWage = record.desiredWage;
            }
        } else if (index >= 0) {
            DismissCook(*this, static_cast<std::size_t>(index));
        }
    }
    if (m_cooks.empty())
        return;
    const CString first = m_cooks.front()->GetProfile().file;
    for (DishRecord& dish : m_menu)
        if (!FindCookByFile(dish.cookInCharge))
            dish.cookInCharge = first;
}

void CGame::ApplyWaiterAssignment(const std::vector<ItemRecord>& items,
                                  const std::vector<StaffRecord>& staff) {
    for (auto& waiter : m_waiters) {
        waiter->m_tables.clear();
        waiter->m_entranceDuty = 0;
        waiter->m_registerDuty = 0;
    }
    for (const ItemRecord& item : items) {
        CWaiter* waiter = FindWaiterByFile(item.personInCharge);
        const int tableIndex = FindTableIndex(item);
        if (!waiter || tableIndex < 0)
            continue;
        m_tables[static_cast<std::size_t>(tableIndex)]->m_waiterInCharge = waiter->GetProfile().file;
        waiter->m_tables.push_back(item.name);
    }
    // With several records on the till the last one names the cashier.
    for (const StaffRecord& record : staff) {
        if (!record.doorDuty && !record.registerDuty)
            continue;
        const int index = FindWaiterIndex(record);
        if (index < 0)
            continue;
        CWaiter& waiter = *m_waiters[static_cast<std::size_t>(index)];
        if (record.doorDuty)
            waiter.m_entranceDuty = 1;
        if (record.registerDuty) {
            waiter.m_registerDuty = 1;
            if (m_register)
                m_register->m_cashier = waiter.GetProfile().file;
        }
    }
}

// ---- The toilet rota and the cleaning firm -----------------------------------------

void CGame::GetRota(std::vector<RotaEntry>& list) const {
    list.insert(list.end(), m_rota.begin(), m_rota.end());
}

void CGame::SetRota(int interval, CString& text, const std::vector<RotaEntry>& list) {
    m_rota = list;
    m_rotaInterval = interval;
    const std::int64_t step = static_cast<std::int64_t>(interval / 100) * 60 + interval % 100;
    // An interval that does not move time forward (only a damaged value can
    // give one) would never reach the next turn: no rota time then.
    if (interval == 0 || step <= 0) {
        m_nextRotaTime = -1;
        text.Empty();
        return;
    }
    // The first multiple of the interval from midnight that lies later
    // than now (seconds do not count); past midnight it wraps to the
    // next day.
    const std::int64_t now = static_cast<std::int64_t>(m_gameTime.GetHour()) * 60 + m_gameTime.GetMinute();
    std::int64_t next = 0;
    while (next <= now)
        next += step;
    const int hour = static_cast<int>(next / 60 % 24);
    const int minute = static_cast<int>(next % 60);
    m_nextRotaTime = hour * 100 + minute;
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", hour, minute);
    text = buffer;
}

void CGame::OrderCleaning(int ordered, int days, int fee, const CString& firm) {
    // A running contract is not changed; the next new day turns an order
    // into one.
    if (m_cleaningActive)
        return;
    m_cleaningOrdered = ordered;
    m_cleaningDaysLeft = days;
    m_cleaningFee = fee;
    m_cleaningFirm = firm;
}
