#pragma once
// The running restaurant the script tests act on: the small world with a
// second waiter and a second cook (each with a character file of its own, so
// the game can tell them apart), the shop open on a Wednesday.
#include "tests/sim/RestaurantWorld.h"

#include "data/DataLine.h"
#include "sim/InteriorItem.h"

#include <gtest/gtest.h>

#include <memory>

inline CStringArray ScriptWords(const char* text) {
    return CTokenArray(CString(text));
}

// The sprites in the scene (a removed one leaves an empty slot).
inline int SceneMembers(CSpriteGroup& scene) {
    int n = 0;
    for (int i = 0; i < scene.GetCount(); ++i)
        n += scene.GetItem(i) != nullptr;
    return n;
}

// Seat() brings a party of two to the table.
class ScriptWorldTest : public ::testing::Test {
protected:
    ScriptWorldTest() {
        WorldGame& g = *w.game;
        g.m_gameTime = CTime(2031, 3, 5, 12, 0, 0);
        g.m_weekday = 3;
        g.m_lastOpenWeekday = 3;
        g.m_accepting = 1;
        g.m_open = 1;
        w.AddWaiter(4, 6);
        CWaiter& second = *g.GetWaiterAt(1);
        StaffRecord profile = second.GetProfile();
        profile.file = "second.psn";
        second.SetProfile(profile);
        second.m_name = "Bo";
        w.AddCook();
        CCook& cook = *g.GetCookAt(1);
        StaffRecord cookProfile = cook.GetProfile();
        cookProfile.file = "cook2.psn";
        cook.SetProfile(cookProfile);
        for (int i = 0; i < g.GetWaiterListSize(); ++i)
            g.GetWaiterAt(i)->m_visible = 1;
        w.messages.Clear();
    }

    CVisitorGroup* Seat() {
        std::unique_ptr<CVisitorGroup> p = w.Party(2);
        CVisitorGroup* group = p.get();
        EXPECT_EQ(w.game->TryEnter(p, 1), 1);
        EXPECT_EQ(w.game->SeatDoorGroup(w.Table()), 1);
        return group;
    }
    void Run(const char* script, double factor = 0.0) {
        EventRecord event;
        event.script = script;
        event.randomFactor = factor;
        w.game->RunScript(event, 1, 0);
    }
    void AddDecoration(const char* name, std::int32_t price) {
        auto item = std::make_unique<CInteriorItem>();
        ItemRecord record;
        record.kind = "interior";
        record.name = name;
        record.price = price;
        item->SetRecord(record);
        w.game->m_scene.Add(item.get());
        w.game->m_interiorItems.push_back(std::move(item));
    }

    RestaurantWorld w;
};
