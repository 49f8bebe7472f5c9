#pragma once
// Helpers for comparing a game with the game that loaded its saved file: the
// dish copies' cook, which the file cannot keep; every guest in the order the
// file keeps them; and what a saved game deliberately starts afresh, carried
// over from the game that was saved so that any other difference shows.
#include "sim/Cook.h"
#include "sim/Game.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"
#include "sim/Waiter.h"

#include <gtest/gtest.h>

#include <vector>

namespace savedgame {

// The dish copies at the tables, on trays and in the cooks' queues lose their
// cook on the way (they are read before the cooks); the menu keeps it, and
// nothing reads the copies' cook but the file.
inline void ForgetCookOfDishCopies(CGame& g) {
    for (const auto& table : g.m_tables) {
        for (DishRecord& d : table->m_orderedDishes)
            d.cookInCharge.Empty();
        for (DishRecord& d : table->m_servedDishes)
            d.cookInCharge.Empty();
    }
    for (const auto& waiter : g.m_waiters)
        for (DishRecord& d : waiter->m_tray)
            d.cookInCharge.Empty();
    for (const auto& cook : g.m_cooks)
        for (CookOrder& o : cook->m_orders)
            o.dish.cookInCharge.Empty();
}

// The parties booked for later, in the order of their reservations (the
// order a saved game keeps them in; the game holds them as they were booked).
inline std::vector<const CVisitorGroup*> ReservedParties(const CGame& g) {
    std::vector<const CVisitorGroup*> parties;
    for (const ArrivalRecord& r : g.m_reservations)
        if (r.group != 0)
            parties.push_back(g.GetReservedGroup(r.group));
    return parties;
}

// Every guest of the game, place by place in a fixed order.
inline std::vector<CVisitor*> Guests(const CGame& g) {
    std::vector<CVisitor*> all;
    auto add = [&all](const CVisitorGroup* group) {
        if (group)
            for (const auto& m : group->m_members)
                all.push_back(m.get());
    };
    for (const auto& t : g.m_tables)
        add(CGame::SeatedGroup(*t));
    add(g.GetDoorGroup());
    add(g.GetRegisterGroup());
    for (const auto& p : g.m_streetGroups)
        add(p.get());
    for (const auto& p : g.m_queue)
        add(p.get());
    for (const CVisitorGroup* p : ReservedParties(g))
        add(p);
    return all;
}

// What a saved game deliberately does not keep: the clock stamps of the last
// step, the last passer-by and the last warnings; every person's time of the
// next step; a guest's decision whether to come in; a waiter's idle countdown
// and the pictures he shows (with or without a tray); a cook's pose; the wear
// of the toilet, the kitchen and the register, which a loaded game starts
// afresh.
inline void CarryRunningState(const CGame& from, CGame& to) {
    to.m_lastTick = from.m_lastTick;
    to.m_passerbyTimer = from.m_passerbyTimer;
    to.m_lastTemperatureWarning = from.m_lastTemperatureWarning;
    to.m_lastToiletWarning = from.m_lastToiletWarning;
    to.m_lastKitchenWarning = from.m_lastKitchenWarning;
    to.m_lastWaiterWarning = from.m_lastWaiterWarning;
    const std::vector<CVisitor*> a = Guests(from);
    const std::vector<CVisitor*> b = Guests(to);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        b[i]->m_nextTime = a[i]->m_nextTime;
        b[i]->m_decided = a[i]->m_decided;
    }
    ASSERT_EQ(from.m_waiters.size(), to.m_waiters.size());
    for (std::size_t i = 0; i < from.m_waiters.size(); ++i) {
        to.m_waiters[i]->m_nextTime = from.m_waiters[i]->m_nextTime;
        to.m_waiters[i]->m_idleCountdown = from.m_waiters[i]->m_idleCountdown;
        to.m_waiters[i]->m_sheetBase = from.m_waiters[i]->m_sheetBase;
    }
    ASSERT_EQ(from.m_cooks.size(), to.m_cooks.size());
    for (std::size_t i = 0; i < from.m_cooks.size(); ++i) {
        to.m_cooks[i]->m_nextTime = from.m_cooks[i]->m_nextTime;
        to.m_cooks[i]->SetPose(from.m_cooks[i]->GetPose());
    }
    const CFloorItem* fromFixtures[] = {from.m_toilet.get(), from.m_kitchen.get(), from.m_register.get()};
    CFloorItem* toFixtures[] = {to.m_toilet.get(), to.m_kitchen.get(), to.m_register.get()};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(fromFixtures[i], nullptr);
        ASSERT_NE(toFixtures[i], nullptr);
        toFixtures[i]->m_daysInUse = fromFixtures[i]->m_daysInUse;
        toFixtures[i]->m_inOrder = fromFixtures[i]->m_inOrder;
    }
}

} // namespace savedgame
