// Scripts and conditions from arbitrary bytes, run on a small restaurant
// with staff, a table with a party, decorations and a menu: the runner ends
// on every input, and whatever the commands and assignments do, the figures
// that pick rows of the game's tables stay in range (weekday, level,
// weather, dish boost, staff moods) and nothing is left pointing at staff
// or guests that have gone.
#include "data/DataLine.h"
#include "data/TextFunctions.h"
#include "fw/MessageService.h"
#include "sim/Cook.h"
#include "sim/EventList.h"
#include "sim/Game.h"
#include "sim/InteriorItem.h"
#include "sim/SeatedParty.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"
#include "sim/Waiter.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Aborts instead of using assert, so a broken promise stops the fuzzer on that input even in
// builds with NDEBUG.
void Check(bool ok) {
    if (!ok)
        std::abort();
}

CRecordingMessageService g_messages;

// Names tie the pieces together: dishes, the table and the rota refer to staff by file or name, so
// a script that removes staff puts those references to the test.
void Populate(CGame& game) {
    for (int i = 0; i < 2; ++i) {
        auto waiter = std::make_unique<CWaiter>(&game, &game);
        StaffRecord profile;
        profile.kind = "waiter";
        profile.file = i == 0 ? "w0.psn" : "w1.psn";
        waiter->SetProfile(profile);
        waiter->m_name = i == 0 ? "A" : "B";
        game.AddWaiter(std::move(waiter));
        auto cook = std::make_unique<CCook>(&game, &game);
        StaffRecord cookProfile;
        cookProfile.kind = "cook";
        cookProfile.file = i == 0 ? "c0.psn" : "c1.psn";
        cook->SetProfile(cookProfile);
        game.AddCook(std::move(cook));
        auto item = std::make_unique<CInteriorItem>();
        ItemRecord record;
        record.kind = "interior";
        record.name = i == 0 ? "interior000001" : "interior000002";
        // Just 647 below the largest 32-bit int; the two items together come to 4294966000, more
        // than such an int can hold.
        record.price = 2147483000;
        item->SetRecord(record);
        // The scene gets the plain pointer before the move, since item is null afterwards; the
        // object itself stays at the same address.
        game.m_scene.Add(item.get());
        game.m_interiorItems.push_back(std::move(item));
        // Must repeat the m_name given to a waiter above, or the rota check at the end would fail
        // before any script had an effect.
        game.m_rota.push_back({i == 0 ? "A" : "B", i});
        DishRecord dish;
        dish.keyName = i == 0 ? "soup" : "tea";
        dish.category = i == 0 ? "western" : "";
        // Both dishes depend on the second cook, so losing that cook has to clear or replace the
        // name in two places.
        dish.cookInCharge = "c1.psn";
        dish.boost = 50;
        game.m_menu.push_back(dish);
    }
    auto table = std::make_unique<CTableItem>();
    ItemRecord record;
    record.kind = "table";
    record.name = "table000003";
    table->SetRecord(record);
    table->m_waiterInCharge = "w1.psn";
    game.m_tables.push_back(std::move(table));
    // Index 1 exists only after both rounds of the loop; the order and the delivery give that cook
    // and waiter work in hand when the script runs.
    game.GetCookAt(1)->ReceiveOrder(game.m_menu[0], "table000003");
    game.GetWaiterAt(1)->AddTask(WaiterTask::kDeliver, "table000003");
    std::unique_ptr<CVisitorGroup> party = game.NewGroup();
    party->AddMember(std::make_unique<CVisitor>(0, &game));
    game.m_doorGroup = std::move(party);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CScopedMessageService scope(&g_messages);
    g_messages.Clear();
    // Seeding from the input's length makes a failing input draw the same random numbers when it
    // is run again.
    SeedRandomWith(static_cast<std::uint32_t>(size));
    // The length is passed because the input has no closing zero and may hold zeros in the middle.
    const CString text(reinterpret_cast<const char*>(data), size);

    GameContext context;
    context.milliseconds = [] { return std::int64_t{5000}; };
    CGame game(context);
    game.m_gameTime = CTime(2031, 7, 2, 12, 0, 0);
    game.m_weekday = 3;
    game.m_lastOpenWeekday = 3;
    game.m_open = 1;
    game.m_accepting = 1;
    Populate(game);

    // The same bytes serve as a condition first and as a script afterwards, so one input exercises
    // both readers.
    const int result = game.EvalCondition(CTokenArray(text));
    Check(result == 0 || result == 1);
    EventRecord event;
    event.script = text;
    event.randomFactor = 1.5;
    game.RunScript(event, 1, 0);
    // Runs on whatever the first run left behind, with the last two arguments swapped; the checks
    // below judge the combined result.
    game.RunScript(event, 0, 1);

    Check(game.m_weekday >= 1 && game.m_weekday <= 7);
    Check(game.Figure(FIG_LEVEL) >= 0 && game.Figure(FIG_LEVEL) <= 5);
    Check(game.m_weather >= 0 && game.m_weather <= 4);
    for (const DishRecord& dish : game.m_menu) {
        Check(dish.boost >= 0 && dish.boost <= 100);
        // An empty name means no cook in charge and passes; a name that is set must still find its
        // cook.
        Check(dish.cookInCharge.IsEmpty() || game.FindCookByFile(dish.cookInCharge) != nullptr);
    }
    // The count is read after the scripts, so the loop follows the staff that are left, even if
    // that is none.
    for (int i = 0; i < game.GetWaiterListSize(); ++i)
        Check(game.GetWaiterAt(i)->m_satisfaction >= 0 && game.GetWaiterAt(i)->m_satisfaction <= 100);
    for (int i = 0; i < game.GetCookCount(); ++i)
        Check(game.GetCookAt(i)->m_satisfaction >= 0 && game.GetCookAt(i)->m_satisfaction <= 100);
    for (const auto& table : game.m_tables)
        Check(table->m_waiterInCharge.IsEmpty() || game.FindWaiterByFile(table->m_waiterInCharge) != nullptr);
    // Rota entries hold a waiter's name, not a file, so each is searched for by hand; an empty
    // rota passes.
    for (const RotaEntry& entry : game.m_rota) {
        bool found = false;
        for (int i = 0; i < game.GetWaiterListSize(); ++i)
            found = found || game.GetWaiterAt(i)->m_name == entry.waiterName;
        Check(found);
    }
    return 0;
}
