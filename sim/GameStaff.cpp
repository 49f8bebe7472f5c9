// The staff in the game: waiters and cooks on the payroll, what they ask of
// the restaurant, the order a waiter takes at a table, and the staff's share
// of the clock's steps.
#include "sim/Game.h"

#include "data/GlobalInfo.h"
#include "data/ShopSite.h"
#include "data/TextFunctions.h"
#include "sim/Cook.h"
#include "sim/GameUi.h"
#include "sim/SeatedParty.h"
#include "sim/SimMath.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"
#include "sim/Waiter.h"
#include "sim/WaiterOrder.h"

namespace {

constexpr int kStatusMs = 2000;

// Takes a null group so that callers can chain table, group and leader lookups and test the result
// once.
CVisitor* Leader(const CVisitorGroup* group) {
    return group ? group->GetLeader() : nullptr;
}

// A dish copy that named the cook forgets it.
void ForgetCookIn(std::vector<DishRecord>& dishes, const CString& cookFile) {
    for (DishRecord& d : dishes)
        if (d.cookInCharge == cookFile)
            d.cookInCharge.Empty();
}

} // namespace

// ---- The payroll ----------------------------------------------------------------

CWaiter* CGame::AddWaiter(std::unique_ptr<CWaiter> waiter) {
    if (!waiter)
        return nullptr;
    waiter->SetHost(this);
    waiter->SetWaiterHost(this);
    waiter->m_visible = m_open ? 1 : 0;
    // The scene gets a plain pointer while m_waiters becomes the owner, so this must come before
    // the move empties the unique_ptr. The waiter itself stays where it is in memory, and the
    // pointer holds until DeleteWaiters removes it.
    m_scene.Add(waiter.get());
    m_waiters.push_back(std::move(waiter));
    return m_waiters.back().get();
}

// Unlike a waiter, a cook is not put into the scene here, which is why DeleteCooks has nothing to
// take out of it.
CCook* CGame::AddCook(std::unique_ptr<CCook> cook) {
    if (!cook)
        return nullptr;
    cook->SetHost(this);
    cook->SetCookHost(this);
    m_cooks.push_back(std::move(cook));
    return m_cooks.back().get();
}

CWaiter* CGame::GetWaiterAt(int index) const {
    if (index < 0 || index >= GetWaiterListSize())
        return nullptr;
    return m_waiters[static_cast<std::size_t>(index)].get();
}

CCook* CGame::GetCookAt(int index) const {
    if (index < 0 || index >= GetCookCount())
        return nullptr;
    return m_cooks[static_cast<std::size_t>(index)].get();
}

// The profile's file is the key that dishes store in cookInCharge. An empty key means no cook, and
// the guard keeps it from matching a cook whose own file is empty. If two cooks share a file, the
// first one is found.
CCook* CGame::FindCookByFile(const CString& file) const {
    if (file.IsEmpty())
        return nullptr;
    for (const auto& cook : m_cooks)
        if (cook->GetProfile().file == file)
            return cook.get();
    return nullptr;
}

// Tables and the register hold their waiter by this same kind of key, so a lookup after the waiter
// has gone gives null instead of a stale pointer.
CWaiter* CGame::FindWaiterByFile(const CString& file) const {
    if (file.IsEmpty())
        return nullptr;
    for (const auto& waiter : m_waiters)
        if (waiter->GetProfile().file == file)
            return waiter.get();
    return nullptr;
}

FloorPerson CGame::GetWaiter(int index) {
    CWaiter* waiter = GetWaiterAt(index);
    return waiter ? FloorPerson{waiter, waiter->m_col, waiter->m_row} : FloorPerson{};
}

int CGame::GetCookOrderCount(int index) const {
    const CCook* cook = GetCookAt(index);
    return cook ? cook->GetOrderCount() : 0;
}

CookPose CGame::GetCookPose(int index) const {
    const CCook* cook = GetCookAt(index);
    return cook ? cook->GetPose() : CookPose{};
}

void CGame::SetCookPose(int index, const CookPose& pose) {
    if (CCook* cook = GetCookAt(index))
        cook->SetPose(pose);
}

// Gives all tables, the entrance and the register to the first waiter. An assignment is stored
// twice, as the waiter's file on the table and as the table's name in the waiter's list, and both
// sides must agree: DeliverFinishedDish reads the first, TickSeatedGuests the second. With three
// waiters and five tables, the first ends with five names and the others with none.
void CGame::ResetWaiterAssignment() {
    if (m_waiters.empty())
        return;
    if (m_context.ui)
        m_context.ui->BeginWaitCursor();
    // The first waiter is cleared too; otherwise tables already on that list would be added a
    // second time, and their guests would be ticked twice in TickSeatedGuests.
    for (auto& waiter : m_waiters) {
        waiter->m_tables.clear();
        waiter->m_entranceDuty = 0;
        waiter->m_registerDuty = 0;
    }
    CWaiter& first = *m_waiters.front();
    const CString file = first.GetProfile().file;
    for (auto& table : m_tables) {
        table->m_waiterInCharge = file;
        first.m_tables.push_back(table->GetRecord().name);
    }
    first.m_entranceDuty = 1;
    if (m_register) {
        m_register->m_cashier = file;
        first.m_registerDuty = 1;
    }
    if (m_context.ui)
        m_context.ui->EndWaitCursor();
}

// Waiters, cooks and the current choice refer to a table by name, so removing one means clearing
// the name in all three places. An empty name is turned away because it stands for no table.
void CGame::ForgetTable(const CString& tableName) {
    if (tableName.IsEmpty())
        return;
    for (auto& waiter : m_waiters)
        waiter->ForgetTable(tableName);
    for (auto& cook : m_cooks)
        cook->RemoveAllOrdersFor(tableName);
    if (m_chosenTable == tableName)
        m_chosenTable.Empty();
}

// Dishes are passed around as copies, each with its own cookInCharge. The menu, the trays, both
// dish lists of a table and the cooks' orders are therefore searched one by one. The dishes
// themselves stay; they just no longer name a cook.
void CGame::ForgetCook(const CString& cookFile) {
    if (cookFile.IsEmpty())
        return;
    ForgetCookIn(m_menu, cookFile);
    for (auto& waiter : m_waiters)
        ForgetCookIn(waiter->m_tray, cookFile);
    for (auto& table : m_tables) {
        ForgetCookIn(table->m_orderedDishes, cookFile);
        ForgetCookIn(table->m_servedDishes, cookFile);
    }
    for (auto& cook : m_cooks)
        for (CookOrder& order : cook->m_orders)
            if (order.dish.cookInCharge == cookFile)
                order.dish.cookInCharge.Empty();
}

void CGame::RemoveOrdersFor(CTableItem* table) {
    if (!table)
        return;
    const CString name = table->GetRecord().name;
    for (auto& cook : m_cooks)
        cook->RemoveOrderFor(name);
}

void CGame::DeleteTables() {
    // Each table leaves the scene with its seats and any guests still on
    // them, so the scene keeps no pointer to what is about to go.
    for (auto& table : m_tables) {
        table->RemoveFromScene(m_scene);
        if (CTableParty* party = table->GetParty())
            for (int i = 0; i < party->GetGuestCount(); ++i)
                m_scene.Remove(party->GetGuestSprite(i));
        // Has to run while the table still exists, since the name comes from its record.
        ForgetTable(table->GetRecord().name);
    }
    m_tables.clear();
    for (auto& item : m_interiorItems)
        m_scene.Remove(item.get());
    m_interiorItems.clear();
}

void CGame::DeleteWaiters() {
    // The scene must let go of the waiters before the list that owns them is cleared, or it would
    // be left with dangling pointers. Tables and register lose their keys afterwards, so nothing
    // names a waiter who is gone.
    for (auto& waiter : m_waiters)
        m_scene.Remove(waiter.get());
    m_waiters.clear();
    for (auto& table : m_tables)
        table->m_waiterInCharge.Empty();
    if (m_register)
        m_register->m_cashier.Empty();
}

void CGame::DeleteCooks() {
    // ForgetCook walks m_cooks itself, so the list is emptied after this loop and not piece by
    // piece inside it.
    for (const auto& cook : m_cooks)
        ForgetCook(cook->GetProfile().file);
    m_cooks.clear();
}

// ---- What the waiters ask ---------------------------------------------------------

int CGame::WaiterDoorParty() const {
    // Parties are handed to the waiters as ids, with 0 for none, so a waiter can hold one across
    // steps without keeping a pointer to a group that may be gone.
    return m_doorGroup ? m_doorGroup->m_id : 0;
}

int CGame::WaiterRegisterParty() const {
    return m_registerGroup ? m_registerGroup->m_id : 0;
}

bool CGame::WaiterHasFreeTableFor(int partyId) const {
    const CVisitorGroup* group = FindGroup(partyId);
    return group && FindFreeTable(group->GetCount()) != nullptr;
}

// Filled in as far as the lookups succeed: an unknown table leaves the default view, an empty one
// sets exists and tableState, and the party's id and leader state follow if guests are seated.
WaiterTableView CGame::WaiterTable(const CString& name) const {
    WaiterTableView view;
    const CTableItem* table = FindTableByName(name);
    if (!table)
        return view;
    view.exists = true;
    view.tableState = table->m_state;
    if (const CVisitorGroup* group = SeatedGroup(*table)) {
        view.partyId = group->m_id;
        if (const CVisitor* leader = group->GetLeader())
            view.leaderState = leader->m_state;
    }
    return view;
}

void CGame::WaiterCallForOrder(const CString& name) {
    const CTableItem* table = FindTableByName(name);
    if (CVisitor* leader = table ? Leader(SeatedGroup(*table)) : nullptr) {
        leader->m_state = CVisitor::kWaitingOrder;
        leader->m_stepCounter = 0;
    }
}

WaiterApproach CGame::WaiterApproachTable(const CString& name, const CWaiter& waiter) {
    WaiterApproach a;
    a.reach = FindTableApproachCell(FindTableByName(name), waiter, &a.col, &a.row, &a.side);
    return a;
}

WaiterApproach CGame::WaiterApproachDoor(const CWaiter& waiter) {
    WaiterApproach a;
    // Without a site the door is taken to be at cell 0, 0.
    const int col = m_site ? m_site->m_doorCol : 0;
    const int row = m_site ? m_site->m_doorRow : 0;
    a.reach = FindCellApproachCell(col, row, waiter, &a.col, &a.row, &a.side);
    return a;
}

// On false the three outputs are left untouched, so the caller must test the result before reading
// them.
bool CGame::WaiterFixtureAccess(WaiterFixture fixture, int* col, int* row, int* side) const {
    const CFloorItem* item = nullptr;
    switch (fixture) {
    case WaiterFixture::Register:
        item = m_register.get();
        break;
    case WaiterFixture::Toilet:
        item = m_toilet.get();
        break;
    case WaiterFixture::Kitchen:
        item = m_kitchen.get();
        break;
    }
    if (!item)
        return false;
    *col = item->m_accessCol;
    *row = item->m_accessRow;
    *side = item->m_accessSide;
    return true;
}

void CGame::WaiterStatusMessageId(int id, int milliseconds) {
    SetStatusMessageId(static_cast<unsigned>(id), milliseconds);
}

void CGame::WaiterPlaySound(const CString& name) {
    PlayEffect(name.c_str());
}

// The id is compared because the table may have changed hands since the waiter was given the task;
// a different party is left alone. The leader is set to kOrdered before TakeOrder runs and keeps
// that state even if no order is placed.
void CGame::WaiterTakeOrderAt(const CString& name, int partyId, CWaiter& waiter) {
    CTableItem* table = FindTableByName(name);
    CVisitorGroup* group = table ? SeatedGroup(*table) : nullptr;
    CVisitor* leader = Leader(group);
    if (!leader || group->m_id != partyId)
        return;
    leader->SetBalloonIcon(0, 0);
    leader->m_balloonShown = 0;
    leader->m_state = CVisitor::kOrdered;
    leader->m_stepCounter = 0;
    leader->OnOrderTaken(waiter.m_cool);
    leader->OnWaiterService(waiter.m_cool);
    TakeOrder(*table, *group, waiter);
}

double CGame::WaiterPartyLeaderStress(int partyId) const {
    const CVisitor* leader = Leader(FindGroup(partyId));
    return leader ? leader->m_stress : 0.0;
}

// Returns 0 if nobody is at the door. Party 7 gives 7 both when it is seated and when no table is
// free, so the id alone does not tell the two apart.
int CGame::WaiterSeatDoorParty(CWaiter& waiter) {
    if (!m_doorGroup)
        return 0;
    const int doorId = m_doorGroup->m_id;
    CTableItem* table = FindFreeTable(m_doorGroup->GetCount());
    if (!table)
        return doorId;
    SeatDoorGroup(table);
    // The party is looked up again through its table, because SeatDoorGroup may have changed
    // m_doorGroup.
    CVisitorGroup* seated = SeatedGroup(*table);
    CVisitor* leader = Leader(seated);
    if (!leader)
        return m_doorGroup ? m_doorGroup->m_id : 0;
    leader->OnSeated(waiter.m_cool);
    leader->OnWaiterService(waiter.m_cool);
    return seated->m_id;
}

void CGame::WaiterCheckout() {
    CheckoutAtRegister();
}

// False means that no party with a leader sits at the table, and the dish is not recorded there.
// Each dish served sets the leader's step counter and eating time afresh, so a second dish starts
// the meal's countdown over.
bool CGame::WaiterServeDish(const CString& name, const DishRecord& dish, CWaiter& waiter) {
    CTableItem* table = FindTableByName(name);
    CVisitor* leader = table ? Leader(SeatedGroup(*table)) : nullptr;
    if (!leader)
        return false;
    table->m_state = CTableItem::kStateServed;
    table->m_servedDishes.push_back(dish);
    leader->OnWaiterService(waiter.m_cool);
    leader->m_state = CVisitor::kEating;
    leader->m_stepCounter = 0;
    leader->m_countdown = leader->EatingMinutes();
    return true;
}

void CGame::WaiterClearTable(const CString& name) {
    if (CTableItem* table = FindTableByName(name))
        table->m_state = CTableItem::kStateClean;
}

// Lowering the flag is what lets RotateToiletCleaning send somebody again; while it is set, the
// rota moves on without sending anyone.
void CGame::WaiterToiletCleaned() {
    m_toiletCleaning = 0;
    m_figures[FIG_TOILET_DIRT] = 0;
}

// Matches the waiter's name and not the profile's file, because the rota stores names. On false
// the rota leaves m_toiletCleaning unset.
bool CGame::SendWaiterToCleanToilet(const CString& waiterName) {
    for (auto& waiter : m_waiters) {
        if (waiter->m_name == waiterName) {
            waiter->AddTask(WaiterTask::kCleanToilet, CString());
            return true;
        }
    }
    return false;
}

// ---- What the cooks ask -----------------------------------------------------------------

void CGame::DeliverFinishedDish(const CString& name, const DishRecord& dish) {
    const CTableItem* table = FindTableByName(name);
    CWaiter* waiter = table ? FindWaiterByFile(table->m_waiterInCharge) : nullptr;
    if (!waiter)
        return;
    // The dish is on the tray before the two tasks are queued, and fetching is queued ahead of
    // delivering. The waiter is the one the table names now, not the one who took the order.
    waiter->m_tray.push_back(dish);
    waiter->AddTask(WaiterTask::kFetchDish, name);
    waiter->AddTask(WaiterTask::kDeliver, name);
}

int CGame::CookDayEvaluation() const {
    // Adds two averages and does not pool the guests: a local sum of 12 from 3 and an outside sum
    // of 10 from 5 give 4 + 2 = 6, whatever the share of each group.
    return DivOrZero(m_figures[FIG_LOCAL_EVAL_SUM], m_figures[FIG_LOCAL_EVAL_COUNT]) +
           DivOrZero(m_figures[FIG_OUTSIDE_EVAL_SUM], m_figures[FIG_OUTSIDE_EVAL_COUNT]);
}

// ---- The order ----------------------------------------------------------------------------

void CGame::TakeOrder(CTableItem& table, CVisitorGroup& party, CWaiter& waiter) {
    (void)waiter;
    // Emptied before the first possible return, so the dishes of an earlier party do not remain if
    // this one places no order.
    table.m_orderedDishes.clear();
    const CVisitor* leader = party.GetLeader();
    if (!leader)
        return;
    std::vector<OrderGuest> guests;
    for (int i = 0; i < party.GetCount(); ++i) {
        const CVisitor& m = *party.GetMember(i);
        guests.push_back(
            {m.m_grade, m.m_money, m.m_fresh, m.m_trend, m.m_deep, m.m_hungry, m.m_size, m.m_stress});
    }
    OrderRequest request;
    request.menu = &m_menu;
    // A dish counts as having a cook if the one it names is still employed and has no days of
    // absence left. After ForgetCook has cleared the key, the lookup fails and the answer is
    // false.
    request.hasCook = [this](const DishRecord& d) {
        const CCook* cook = FindCookByFile(d.cookInCharge);
        return cook && cook->m_absentDays <= 0;
    };
    const int hour = m_gameTime.GetHour();
    // Both values index the alcohol table, so they are range checked first; outside the range, or
    // without global data, the request keeps its default.
    if (m_context.global && leader->m_guestType >= 0 && leader->m_guestType < kGuestTypes && hour >= 0 &&
        hour < kHours)
        request.alcohol = m_context.global->alcohol[leader->m_guestType][hour];
    request.outdoorTemp = m_site ? m_site->m_outdoorTemperature : m_outdoorTemp;

    OrderResult result = ChooseOrder(guests, request);
    // ChooseOrder works on copies of the guests, so their stress is carried back here by index.
    // This comes before the test for a placed order, so that a failed order still leaves its mark
    // on the party.
    for (int i = 0; i < party.GetCount(); ++i) {
        CVisitor& m = *party.GetMember(i);
        m.m_stress = guests[static_cast<std::size_t>(i)].stress;
        m.UpdateStressLevel();
    }
    if (!result.placed)
        return;

    // Relies on a placed order holding at least one chosen dish. The cook of the first dish stands
    // for the whole order: if three dishes name cooks A, B and A, then A receives the first dish
    // and gains experience for all three. The dish counts go up even if no cook is found.
    CCook* cook = FindCookByFile(result.chosen.front().cookInCharge);
    if (cook)
        cook->ReceiveOrder(result.chosen.front(), table.GetRecord().name);
    for (const DishRecord& d : result.chosen) {
        m_dishToday.Increment(d.displayName);
        m_dishAllTime.Increment(d.displayName);
        if (cook)
            cook->AddDishExperience(d.category);
    }
    table.m_orderedDishes = result.ordered;
    party.m_bill = result.bill;
    SetStatusMessage(result.status, kStatusMs);
}

// ---- The staff's steps ---------------------------------------------------------------------

void CGame::StepStaff() {
    // Two passes, so that all waiters have looked around and picked their tasks before the first
    // one takes a step.
    for (auto& waiter : m_waiters) {
        waiter->CheckEntrance();
        waiter->CheckTables();
        waiter->CheckRegister();
        waiter->DispatchTask();
    }
    for (auto& waiter : m_waiters)
        waiter->Step();
}

void CGame::StaffDailyUpdate() {
    for (auto& waiter : m_waiters)
        waiter->DailyUpdate();
    for (auto& cook : m_cooks)
        cook->DailyUpdate();
}

// Stops at 0, which counts as present: a cook with 2 days left is back after two calls, and
// TakeOrder then accepts that cook's dishes again.
void CGame::StaffAbsenceCountdown() {
    for (auto& waiter : m_waiters)
        if (waiter->m_daysAbsent > 0)
            --waiter->m_daysAbsent;
    for (auto& cook : m_cooks)
        if (cook->m_absentDays > 0)
            --cook->m_absentDays;
}

void CGame::StaffMonthlyUpdate() {
    for (auto& waiter : m_waiters)
        waiter->MonthlyUpdate();
    for (auto& cook : m_cooks)
        cook->MonthlyUpdate();
}

void CGame::StaffYearlyUpdate() {
    for (auto& waiter : m_waiters)
        waiter->YearlyUpdate();
    for (auto& cook : m_cooks)
        cook->YearlyUpdate();
}

// EndMonth calls this after ComputeWages has read the minutes; clearing them earlier would lose
// the period's wages.
void CGame::ClearStaffMinutesWorked() {
    for (auto& waiter : m_waiters)
        waiter->m_minutesWorked = 0;
    for (auto& cook : m_cooks)
        cook->m_minutesWorked = 0;
}

void CGame::EndStaffDay() {
    for (auto& waiter : m_waiters) {
        waiter->m_visible = 0;
        waiter->PlaceAtStandby(CWaiter::kFacingHome);
        // A cleaning that was queued but not begun is dropped as well; its m_toiletCleaning flag
        // then stays set until OpenShop resets it.
        waiter->m_tasks.clear();
        if (waiter->m_inToilet) {
            // Called off in the middle of cleaning: the toilet counts as clean.
            waiter->m_inToilet = 0;
            m_toiletCleaning = 0;
            m_figures[FIG_TOILET_DIRT] = 0;
            waiter->AddWorkStress();
        }
    }
}

void CGame::PutStaffOnFloor() {
    for (auto& waiter : m_waiters) {
        // Absent waiters are skipped and keep the hidden state EndStaffDay gave them.
        if (waiter->m_daysAbsent > 0)
            continue;
        waiter->PlaceAtStandby(CWaiter::kFacingHome);
        waiter->m_visible = 1;
    }
}

void CGame::StaffMinute() {
    for (auto& waiter : m_waiters)
        waiter->MinuteTick();
    for (auto& cook : m_cooks)
        cook->MinuteTick();
}

void CGame::StaffHourlyStress() {
    for (auto& waiter : m_waiters)
        waiter->AddStress();
}

// Guests are reached through the waiters' table lists, so a party at a table on nobody's list is
// not ticked, and one on two lists would be ticked twice. Assignments must therefore put a table
// on exactly one list.
void CGame::TickSeatedGuests() {
    for (const auto& waiter : m_waiters) {
        for (const CString& name : waiter->m_tables) {
            const CTableItem* table = FindTableByName(name);
            CVisitorGroup* group = table ? SeatedGroup(*table) : nullptr;
            if (!group)
                continue;
            for (int i = 0; i < group->GetCount(); ++i)
                group->GetMember(i)->TickAtTable();
        }
    }
}

// Builds a snapshot by value, so ComputeWages and the closing notes can read it without touching
// the staff. The mood is the waiter's m_satisfaction.
CGame::StaffFigures CGame::CollectStaffFigures() const {
    StaffFigures s;
    for (const auto& waiter : m_waiters) {
        WaiterFigures w;
        w.name = waiter->m_name;
        w.load = waiter->m_load;
        w.cool = waiter->m_cool;
        w.mood = waiter->m_satisfaction;
        w.minutesWorked = waiter->m_minutesWorked;
        w.hourlyWage = waiter->m_hourlyWage;
        s.waiters.push_back(w);
    }
    for (const auto& cook : m_cooks) {
        CookFigures c;
        c.name = cook->m_name;
        c.minutesWorked = cook->m_minutesWorked;
        c.hourlyWage = cook->m_hourlyWage;
        s.cooks.push_back(c);
        // Counts over all cooks together: three orders with one started, plus one unstarted order
        // at another cook, make 3.
        for (const CookOrder& order : cook->m_orders)
            if (!order.dish.started)
                ++s.ordersWaiting;
    }
    return s;
}
