// The guests' way in and out: passers-by on the street, the party at the
// door, the waiting line, seating, the walk to the register and paying.
#include "sim/Game.h"

#include "data/ShopSite.h"
#include "data/TextFunctions.h"
#include "fw/Containers.h"
#include "fw/StringTable.h"
#include "gfx/PatternStore.h"
#include "sim/SeatedParty.h"
#include "sim/SimMath.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"
#include "sim/Waiter.h"

#include <algorithm>

namespace {

constexpr int kStatusMs = 2000;

// A missing group and a group without a leader both give null, so callers need only one check.
CVisitor* Leader(const CVisitorGroup* group) {
    return group ? group->GetLeader() : nullptr;
}

// The rectangle the leader's picture covers, placed by its feet.
KanvoRect PictureRect(const CVisitor& leader) {
    const int width = PatGetWidth(leader.m_draw.pattern);
    const int height = PatGetHeight(leader.m_draw.pattern);
    const int left = leader.GetFootX() - width / 2;
    const int top = leader.GetFootY() - height;
    return {left, top, left + width, top + height};
}

// Rectangles that only share an edge do not intersect, so a picture whose right edge is exactly 0
// already counts as off the screen.
bool Intersects(const KanvoRect& a, const KanvoRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The right and bottom edges lie outside the rectangle.
bool Contains(const KanvoRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

CString Decimal(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

} // namespace

// ---- Finding parties and tables -------------------------------------------

std::unique_ptr<CVisitorGroup> CGame::NewGroup() {
    auto group = std::make_unique<CVisitorGroup>();
    group->m_host = this;
    group->m_id = m_nextGroupId;
    // Ids wrap from 0x7FFFFFFF to 1, never to 0, because FindGroup takes 0 as no group.
    m_nextGroupId = m_nextGroupId >= 0x7FFFFFFF ? 1 : m_nextGroupId + 1;
    return group;
}

// Guest types count from 0 but the folders from 1, so type 0 looks in VIS01. The result is null
// when no file is found, loading fails or the party has no leader; a party returned from here
// always has one.
std::unique_ptr<CVisitorGroup> CGame::LoadGroupOfType(int guestType) {
    if (!m_context.settings || guestType < 0 || guestType >= kGuestTypes)
        return nullptr;
    CString folder;
    folder.Format("VIS%02d", guestType + 1);
    const CString path = PickGroupFile(folder);
    if (path.IsEmpty())
        return nullptr;
    std::unique_ptr<CVisitorGroup> group = NewGroup();
    if (!group->LoadFile(path, *m_context.settings) || !group->GetLeader())
        return nullptr;
    // The type is kept on the leader alone; SeatDoorGroup reads it back from there for the
    // statistics.
    group->GetLeader()->m_guestType = guestType;
    return group;
}

// Null both for a table without a party and for a party that is not a CSeatedParty.
CVisitorGroup* CGame::SeatedGroup(const CTableItem& table) {
    auto* seated = dynamic_cast<CSeatedParty*>(table.GetParty());
    return seated ? seated->GetGroup() : nullptr;
}

CTableItem* CGame::FindTableByName(const CString& name) const {
    if (name.IsEmpty())
        return nullptr;
    // The first match in list order wins should two tables share a name.
    for (const auto& table : m_tables)
        if (table->GetRecord().name == name)
            return table.get();
    return nullptr;
}

// Looks through each place a party can be: door, register, line, tables and street. The pointer is
// borrowed and lasts only until the party is discarded.
CVisitorGroup* CGame::FindGroup(int id) const {
    if (id == 0)
        return nullptr;
    if (m_doorGroup && m_doorGroup->m_id == id)
        return m_doorGroup.get();
    if (m_registerGroup && m_registerGroup->m_id == id)
        return m_registerGroup.get();
    for (const auto& group : m_queue)
        if (group->m_id == id)
            return group.get();
    for (const auto& table : m_tables)
        if (CVisitorGroup* group = SeatedGroup(*table); group && group->m_id == id)
            return group;
    for (const auto& group : m_streetGroups)
        if (group->m_id == id)
            return group.get();
    return nullptr;
}

CVisitorGroup* CGame::GetQueuedGroup(int index) const {
    if (index < 0 || index >= GetQueueLength())
        return nullptr;
    return m_queue[static_cast<std::size_t>(index)].get();
}

CVisitorGroup* CGame::GetStreetGroup(int index) const {
    if (index < 0 || index >= GetStreetGroupCount())
        return nullptr;
    return m_streetGroups[static_cast<std::size_t>(index)].get();
}

// Takes the first table in list order that is big enough, not the best fit. A table with even one
// occupied seat is passed over, so parties never share.
CTableItem* CGame::FindFreeTable(int persons) const {
    for (const auto& table : m_tables)
        if (table->CountOccupiedSeats() == 0 && table->GetFreeSeats() >= persons)
            return table.get();
    return nullptr;
}

FloorPerson CGame::GetDoorGuest() {
    CVisitor* leader = Leader(m_doorGroup.get());
    return leader ? FloorPerson{leader, leader->m_col, leader->m_row} : FloorPerson{};
}

FloorPerson CGame::GetRegisterGuest() {
    CVisitor* leader = Leader(m_registerGroup.get());
    return leader ? FloorPerson{leader, leader->m_col, leader->m_row} : FloorPerson{};
}

// The scene works with plain pointers to the members, so they are taken out of it before the party
// is destroyed. The caller's pointer ends up null; a caller that keeps it in a list must still
// erase the slot.
void CGame::DiscardGroup(std::unique_ptr<CVisitorGroup>& party) {
    if (!party)
        return;
    for (const auto& member : party->m_members)
        m_scene.Remove(member.get());
    party.reset();
}

// ---- The street -------------------------------------------------------------

void CGame::SpawnPasserby() {
    if (!m_site)
        return;
    const int traffic = m_site->GetTrafficPercent();
    const std::uint32_t now = static_cast<std::uint32_t>(MultimediaMs());
    // A site's table may give a traffic far below 0: the pause then only
    // grows, up to what the clock can count.
    const std::int64_t wait = (111 - static_cast<std::int64_t>(traffic)) * 50;
    // Less traffic means a longer pause: 100 percent gives (111 - 100) * 50 = 550 ms, 11 percent
    // gives 5000 ms.
    const std::uint32_t pause = static_cast<std::uint32_t>(std::min<std::int64_t>(wait, 0xFFFFFFFFLL));
    // A timer of 0 means not started yet: the first call sets it one pause ahead instead of
    // sending somebody at once.
    if (m_passerbyTimer == 0)
        m_passerbyTimer = now + pause;
    if (static_cast<std::uint32_t>(now) < static_cast<std::uint32_t>(m_passerbyTimer))
        return;

    CUIntArray mix;
    m_site->GetVisitorMix(mix);
    // The draw is 1 to 100 and each weight covers a stretch of that range. With weights 30, 0, 70
    // a draw of 31 misses 1 to 30, skips the empty weight and falls in 31 to 100, which gives type
    // 3.
    const int draw = Random(100) + 1;
    int type = draw;
    int from = 1;
    for (int i = 0; i < mix.GetSize(); ++i) {
        const int weight = static_cast<int>(mix[i]);
        if (weight == 0)
            continue;
        if (draw >= from && draw <= from + weight - 1) {
            type = i + 1;
            break;
        }
        from += weight;
    }
    // This return and the one after a failed load leave the timer expired, so the next call draws
    // again without waiting.
    if (type < 1 || type > kGuestTypes)
        return;

    std::unique_ptr<CVisitorGroup> group = LoadGroupOfType(type - 1);
    if (!group)
        return;
    CVisitor* leader = group->GetLeader();
    leader->m_direction = Random(2) == 0 ? 0 : 2;
    leader->SetFacingFrame();
    // Direction 2 starts at the left edge with a random height, direction 0 at the bottom edge
    // with a random column, both within the site's entry stretch.
    if (leader->m_direction == 2) {
        const int span = m_site->m_entryEnd[1] - m_site->m_entryStart[1];
        leader->SetPosition(0, m_site->m_entryStart[1] + Random(span));
    } else {
        const int span = m_site->m_entryEnd[0] - m_site->m_entryStart[0];
        leader->SetPosition(m_site->m_entryStart[0] + Random(span), kScreenHeight);
    }
    // Only the leader goes into the scene; he stands for the whole party on the street.
    m_scene.Add(leader);
    m_streetGroups.push_back(std::move(group));
    m_passerbyTimer = static_cast<std::uint32_t>(now + pause);
}

void CGame::StepStreet(int screenWidth, int screenHeight) {
    // Runs backwards so that erasing a slot does not shift the parties still to be stepped.
    for (std::size_t i = m_streetGroups.size(); i-- > 0;) {
        CVisitor* leader = Leader(m_streetGroups[i].get());
        if (!leader)
            continue;
        leader->WalkStep();
        // TryEnter takes the party over only when it returns 1, which leaves a null slot to erase.
        // On 0 the party is untouched and walks on.
        if (m_site && Contains(m_site->m_doorRect, leader->GetFootX(), leader->GetFootY()) &&
            TryEnter(m_streetGroups[i], 0))
            m_streetGroups.erase(m_streetGroups.begin() + static_cast<std::ptrdiff_t>(i));
    }
    RemoveOffscreenGroups(screenWidth, screenHeight);
}

// Drops parties whose leader's picture has wholly left the screen, and also any party without a
// leader, which StepStreet skips.
void CGame::RemoveOffscreenGroups(int screenWidth, int screenHeight) {
    const KanvoRect screen{0, 0, screenWidth, screenHeight};
    for (std::size_t i = m_streetGroups.size(); i-- > 0;) {
        CVisitor* leader = Leader(m_streetGroups[i].get());
        if (leader && Intersects(PictureRect(*leader), screen))
            continue;
        DiscardGroup(m_streetGroups[i]);
        m_streetGroups.erase(m_streetGroups.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---- The door and the line ----------------------------------------------------

int CGame::TryEnter(std::unique_ptr<CVisitorGroup>& party, int forced) {
    CVisitor* leader = Leader(party.get());
    if (!leader || !m_accepting || GetQueueLength() >= kMaxQueue)
        return 0;
    if (!forced && !leader->WantsToEnter())
        return 0;
    if (m_tables.empty())
        return 0;
    const int size = party->GetCount();
    bool fits = false;
    // Here a table needs only enough free seats, while FindFreeTable also wants it unoccupied. The
    // check looks at single tables and does not add up seats across them.
    for (const auto& table : m_tables)
        fits = fits || table->GetFreeSeats() >= size;
    if (!fits)
        return 0;

    leader->SetBalloonText(Decimal(size), 0);
    // From here the party may be moved away, which is why its size was read before. A new party
    // joins the line only while somebody stands at the door.
    if (m_doorGroup) {
        m_queue.push_back(std::move(party));
        PlaceQueue();
        ShowStatus(522, Decimal(GetQueueLength()), kStatusMs);
    } else {
        PutAtDoor(std::move(party), true);
        ShowStatus(521, Decimal(size), kStatusMs);
    }
    return 1;
}

// The door must be empty and the party must have a leader: the assignment would destroy a party
// already there without taking it out of the scene, and the leader is used unchecked.
void CGame::PutAtDoor(std::unique_ptr<CVisitorGroup> party, bool everyMember) {
    m_doorGroup = std::move(party);
    CVisitorGroup& group = *m_doorGroup;
    for (int i = 0; i < group.GetCount(); ++i) {
        // A party from the line comes with everyMember false, so only the member at index 0 gets
        // the door state and a fresh step counter.
        if (i > 0 && !everyMember)
            break;
        group.GetMember(i)->m_state = CVisitor::kAtDoor;
        group.GetMember(i)->m_stepCounter = 0;
    }
    CVisitor* leader = group.GetLeader();
    if (m_site)
        leader->SetCell(m_site->m_doorCol, m_site->m_doorRow);
    leader->m_direction = 1;
    leader->SetFacingFrame();
    leader->m_balloonShown = 1;
}

void CGame::PlaceQueue() {
    const int wx = m_site ? m_site->m_waitingX : 0;
    const int wy = m_site ? m_site->m_waitingY : 0;
    for (std::size_t i = 0; i < m_queue.size(); ++i) {
        CVisitor* leader = Leader(m_queue[i].get());
        if (!leader)
            continue;
        const int w = PatGetWidth(leader->m_draw.pattern);
        const int n = static_cast<int>(i);
        // The line runs up and to the left from the waiting point, three pixels up for every four
        // across. With a 40 pixel picture the third party (n = 2) stands 80 left and 60 up.
        leader->SetPosition(wx - n * w, wy - (n * w * 3) / 4);
        leader->m_direction = 2;
        leader->SetFacingFrame();
    }
}

// Returns 1 whenever the line was not empty, even if the door was taken and nobody moved up. The
// remaining parties are placed again to close the gap.
int CGame::AdvanceQueue() {
    if (m_queue.empty())
        return 0;
    if (!m_doorGroup) {
        std::unique_ptr<CVisitorGroup> head = std::move(m_queue.front());
        m_queue.erase(m_queue.begin());
        PutAtDoor(std::move(head), false);
    }
    PlaceQueue();
    return 1;
}

int CGame::SeatDoorGroup(CTableItem* table) {
    if (m_doorGroup && table) {
        // Type and size are read now because the next step moves the party out of m_doorGroup. A
        // missing leader is counted as type -1.
        const int guestType = m_doorGroup->GetLeader() ? m_doorGroup->GetLeader()->m_guestType : -1;
        const int size = m_doorGroup->GetCount();
        std::unique_ptr<CTableParty> seated = std::make_unique<CSeatedParty>(std::move(m_doorGroup));
        if (!table->SeatGroup(seated, m_scene)) {
            // Refused (the table said why): the party stays at the door.
            m_doorGroup = static_cast<CSeatedParty&>(*seated).ReleaseGroup();
            return 0;
        }
        CountSeatedParty(guestType, size);
        // m_doorGroup is empty by now, so the leader has to be fetched through the table.
        if (CVisitor* leader = Leader(SeatedGroup(*table)))
            leader->SetBalloonIcon(kSeatedIcon, 1);
    }
    // Reached also without a door party or table: then nobody is seated, but the line still moves
    // up and the result is 1.
    AdvanceQueue();
    return 1;
}

// ---- The register -------------------------------------------------------------

int CGame::SendToRegister(CTableItem* table) {
    // Without a register the party could never pay: it sits on until one
    // stands on the floor.
    if (!table || m_registerGroup || !m_register || !table->GetParty())
        return 0;
    // The bill comes first, while the party still sits at the table; if it fails, nothing has
    // changed hands.
    if (!table->PresentBill(m_scene))
        return 0;
    std::unique_ptr<CTableParty> party = table->TakeParty();
    // Ownership goes from the table's wrapper to m_registerGroup, so the visitors themselves live
    // on and pointers to them stay valid.
    m_registerGroup = static_cast<CSeatedParty&>(*party).ReleaseGroup();
    if (CVisitor* leader = Leader(m_registerGroup.get()))
        leader->SetCell(m_register->m_customerCol, m_register->m_customerRow);
    return 1;
}

// The bill is booked to the period's sales and the all-time sales before the party is destroyed.
// Emptying m_registerGroup is what lets SendToRegister take the next party.
void CGame::CheckoutAtRegister() {
    CVisitor* leader = Leader(m_registerGroup.get());
    if (!leader)
        return;
    leader->m_state = CVisitor::kGoingToPay;
    leader->m_stepCounter = 0;
    const int bill = m_registerGroup->m_bill;
    std::int32_t& sales = m_figures[FIG_SALES];
    sales = WrapAdd(sales, bill);
    m_allTimeSales = WrapAdd(m_allTimeSales, bill);
    ShowStatus(524, FormatMoney(bill), kStatusMs);
    DiscardGroup(m_registerGroup);
}

void CGame::FinishVisit(CTableItem& table, CVisitor& leader) {
    // The first dish brought and the table's waiter decide the verdict;
    // both are read before the party leaves the table.
    const DishRecord* first = table.m_servedDishes.empty() ? nullptr : &table.m_servedDishes.front();
    // The dish is copied because the table's list may not outlast the party's departure.
    // Afterwards the pointer first is only tested for null, never followed.
    const DishRecord dish = first ? *first : DishRecord{};
    std::optional<double> cool;
    if (const CWaiter* waiter = FindWaiterByFile(table.m_waiterInCharge))
        cool = waiter->m_cool;
    // When the register cannot take the party, it stays seated, the leader's countdown is set to 2
    // and no evaluation is counted yet.
    if (!SendToRegister(&table)) {
        leader.m_countdown = 2;
        return;
    }
    // The leader is still alive here, since the party has only moved to the register.
    const int rating = leader.RateDish(first ? &dish : nullptr, cool);
    CountEvaluation(leader.m_local != 0, rating);
}

// ---- The minute of the waiting guests -------------------------------------------

void CGame::WaitingGuestsMinute() {
    if (CVisitor* leader = Leader(m_doorGroup.get())) {
        leader->MinuteTick();
        // CheckLeaveAngry is asked only from a stress of 100 on, and its answer decides whether
        // the party goes.
        if (leader->m_stress >= 100.0 && CheckLeaveAngry(leader, nullptr)) {
            DiscardGroup(m_doorGroup);
            AdvanceQueue();
        }
    }
    // The guest at the register gets his minute too, but is not sent away from here.
    if (CVisitor* leader = Leader(m_registerGroup.get()))
        leader->MinuteTick();
    bool left = false;
    for (std::size_t i = m_queue.size(); i-- > 0;) {
        CVisitor* leader = Leader(m_queue[i].get());
        if (!leader)
            continue;
        leader->MinuteTick();
        if (leader->m_stress >= 100.0 && CheckLeaveAngry(leader, nullptr)) {
            DiscardGroup(m_queue[i]);
            m_queue.erase(m_queue.begin() + static_cast<std::ptrdiff_t>(i));
            left = true;
        }
    }
    // The line moves up once, after the loop, because advancing inside it would shift the indexes
    // being walked.
    if (left)
        AdvanceQueue();
}

// Empties the door and the line only; parties at tables, at the register and on the street stay.
void CGame::ClearWaitingQueue() {
    DiscardGroup(m_doorGroup);
    for (auto& group : m_queue)
        DiscardGroup(group);
    m_queue.clear();
}

// ---- Where the staff stand to serve -------------------------------------------------

int CGame::FindApproachCell(const CellRect& cells, const CPersonSprite& person, int* col, int* row,
                            int* side) const {
    struct Candidate {
        int col, row, side;
    };
    std::vector<Candidate> candidates;
    for (int i = cells.left; i < cells.right; ++i) {
        candidates.push_back({i, cells.top - 1, 3});
        candidates.push_back({i, cells.bottom, 1});
    }
    for (int k = cells.top; k < cells.bottom; ++k) {
        candidates.push_back({cells.left - 1, k, 2});
        candidates.push_back({cells.right, k, 0});
    }
    if (candidates.empty())
        return kApproachUnreachable;
    const CWalkGrid* grid = PersonWalkGrid();
    int best = kApproachUnreachable;
    Candidate chosen = candidates.front();
    for (const Candidate& c : candidates) {
        if (!grid || !grid->IsFree(c.col, c.row))
            continue;
        const int distance = person.DistanceTo(c.col, c.row);
        // The strict comparison keeps the earlier candidate when two are equally near.
        if (distance < best) {
            best = distance;
            chosen = c;
        }
    }
    // With no free cell the outputs still receive the first candidate, so callers must check the
    // returned distance before using them.
    if (col)
        *col = chosen.col;
    if (row)
        *row = chosen.row;
    if (side)
        *side = chosen.side;
    return best;
}

int CGame::FindTableApproachCell(const CTableItem* table, const CPersonSprite& person, int* col, int* row,
                                 int* side) const {
    bool known = false;
    // The pointer is only compared with the list until it is known, so null or a table already
    // removed gives -1 without being followed.
    for (const auto& t : m_tables)
        known = known || t.get() == table;
    if (!known)
        return -1;
    return FindApproachCell(table->m_cells, person, col, row, side);
}

int CGame::FindCellApproachCell(int cellCol, int cellRow, const CPersonSprite& person, int* col, int* row,
                                int* side) const {
    // A rectangle of one cell leaves its four direct neighbours as candidates.
    return FindApproachCell(CellRect{cellCol, cellRow, cellCol + 1, cellRow + 1}, person, col, row, side);
}

void CGame::DeleteStreetGroups() {
    for (auto& group : m_streetGroups)
        DiscardGroup(group);
    m_streetGroups.clear();
}
