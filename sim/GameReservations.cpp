// Reservations: a restaurant of some standing has parties booked for the
// full hours of the day; they are planned at each new day and seated at
// their hour, preferably at a table the player held for them.
#include "sim/Game.h"

#include "data/TextFunctions.h"
#include "fw/MessageService.h"
#include "fw/StringTable.h"
#include "sim/SeatedParty.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"

#include <algorithm>

namespace {

constexpr int kArrivalNoticeMs = 10000;

} // namespace

std::vector<int> CGame::ReservationHours() const {
    // The hours the draw can give are o .. e - 1; of those only the ones
    // inside the business hours count. Business hours with none plan
    // nothing, instead of drawing for ever.
    const int opening = m_openingTime / 100;
    const int lastOrder = m_lastOrderTime / 100;
    const int o = opening / 100;
    const int e = lastOrder / 100;
    std::vector<int> hours;
    for (int h = o; h < std::max(e, o + 1); ++h) {
        const int b = h * 100;
        if (b >= opening && b <= lastOrder)
            hours.push_back(b);
    }
    return hours;
}

CVisitorGroup* CGame::GetReservedGroup(int id) const {
    for (const auto& group : m_reservedGroups)
        if (group->m_id == id)
            return group.get();
    return nullptr;
}

void CGame::PlanReservations() {
    m_reservedGroups.clear();
    m_reservations.clear();
    if (m_weekday == m_holidayWeekday || m_cleaningOrdered || m_cleaningActive || m_closedDays > 0)
        return;
    const int level = m_figures[FIG_LEVEL];
    if (Random(10) + 1 > level)
        return;
    const int count = Random(level) + 1;
    const std::vector<int> hours = ReservationHours();
    if (hours.empty())
        return;
    const int opening = m_openingTime / 100;
    const int lastOrder = m_lastOrderTime / 100;
    const int o = opening / 100;
    const int e = lastOrder / 100;
    for (int n = 0; n < count; ++n) {
        // The draw as the hour is always drawn: again while it falls outside
        // the business hours. One of the drawable hours lies inside, so this
        // ends.
        int b = 0;
        do {
            b = (o + Random(e - o)) * 100;
        } while (b < opening || b > lastOrder);

        const int guestType = Random(kGuestTypes);
        std::unique_ptr<CVisitorGroup> group = LoadGroupOfType(guestType);
        if (!group)
            return;
        ArrivalRecord record;
        record.time = b;
        record.persons = group->GetCount();
        record.group = group->m_id;
        auto at = m_reservations.begin();
        while (at != m_reservations.end() && at->time < b)
            ++at;
        m_reservations.insert(at, record);
        m_reservedGroups.push_back(std::move(group));
    }
}

void CGame::SeatReservation(std::unique_ptr<CVisitorGroup> party) {
    CVisitor* leader = party ? party->GetLeader() : nullptr;
    if (!leader)
        return;
    const int size = party->GetCount();
    // The player hears of the arrival first; then the party takes the news
    // of its table.
    CTableItem* table = nullptr;
    for (const auto& t : m_tables) {
        if (t->GetFreeFlaggedSeats() >= size) {
            table = t.get();
            break;
        }
    }
    if (table) {
        ShowTimedMessage(LoadStringId(558), MB_ICONEXCLAMATION, kArrivalNoticeMs);
        leader->m_bear = 90;
        leader->m_money = 100;
        leader->m_stress = 0.0;
        table->m_reserved = 0;
    } else {
        for (const auto& t : m_tables) {
            if (t->GetFreeSeats() >= size) {
                table = t.get();
                break;
            }
        }
        if (table) {
            ShowTimedMessage(LoadStringId(559), MB_ICONEXCLAMATION, kArrivalNoticeMs);
            leader->m_bear = std::min(leader->m_bear + 15, 100);
            leader->m_money = 15;
        }
    }
    if (table) {
        const int guestType = leader->m_guestType;
        std::unique_ptr<CTableParty> seated = std::make_unique<CSeatedParty>(std::move(party));
        if (table->SeatGroup(seated, m_scene)) {
            CountSeatedParty(guestType, size);
            leader->SetBalloonIcon(kSeatedIcon, 1);
        }
        return;
    }
    ShowTimedMessage(LoadStringId(560), MB_ICONEXCLAMATION, kArrivalNoticeMs);
    CountAngryDeparture(leader->m_local != 0);
}
