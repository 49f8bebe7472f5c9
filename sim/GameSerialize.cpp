// The saved game: the whole game in one flat stream, guarded by a signature.
// Each object is made afresh while loading, bound to the game and its site,
// and owned by the game as soon as it is read; references between objects are
// names, looked up among the objects read so far. What only makes sense in
// the running program (clock stamps, picture numbers, poses) starts again.
#include "data/ShopSite.h"
#include "fw/StringTable.h"
#include "sim/Cook.h"
#include "sim/Game.h"
#include "sim/SavedGame.h"
#include "sim/SavedGameBlocks.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"
#include "sim/Waiter.h"

namespace {

constexpr unsigned kSignatureText = 601;
constexpr int kMaxLevel = 5;
// Least bytes of one element in the file (see the blocks).
constexpr std::size_t kObjectBytes = 100;
constexpr std::size_t kRecordBytes = 40;

template <class Io> void VisitBlock(Io& io, CWaiter& w) {
    VisitWaiter(io, w);
}
template <class Io> void VisitBlock(Io& io, CCook& c) {
    VisitCook(io, c);
}
template <class Io> void VisitBlock(Io& io, CVisitorGroup& g) {
    VisitGroup(io, g);
}
template <class Io> void VisitBlock(Io& io, CFloorItem& item) {
    VisitFloorItem(io, item);
}

// Objects the game owns in a list: each is made, read, appended and then
// joins the scene or the game.
template <class Io, class T, class Make, class Join>
void VisitObjects(Io& io, std::vector<std::unique_ptr<T>>& list, Make&& make, Join&& join) {
    const int n = io.Count(list.size(), kObjectBytes);
    if constexpr (Io::kLoading) {
        for (int i = 0; i < n; ++i) {
            std::unique_ptr<T> object = make();
            VisitBlock(io, *object);
            join(std::move(object));
        }
    } else {
        for (const auto& object : list)
            VisitBlock(io, *object);
    }
}

template <class Item> std::unique_ptr<Item> NewItem(CGame& game) {
    auto item = std::make_unique<Item>();
    item->SetSite(game.GetShopSite());
    item->SetHost(&game);
    item->SetPatternRegistry(game.Context().patterns);
    return item;
}

// A fixture the file always holds; a game without it cannot be stored.
template <class Io, class Item, class Visit>
void VisitFixture([[maybe_unused]] Io& io, CGame& game, std::unique_ptr<Item>& slot, Visit&& visit) {
    if constexpr (Io::kLoading) {
        std::unique_ptr<Item> item = NewItem<Item>(game);
        visit(*item);
        slot = std::move(item);
        game.m_scene.Add(slot.get());
    } else {
        if (!slot)
            throw CArchiveException(CArchiveException::generic);
        visit(*slot);
    }
}

// The party at the door or the register: its leader stands in the scene.
template <class Io> void VisitPartySlot(Io& io, CGame& game, std::unique_ptr<CVisitorGroup>& slot) {
    if constexpr (Io::kLoading) {
        std::unique_ptr<CVisitorGroup> party;
        VisitOptionalGroup(io, party);
        slot = std::move(party);
        if (slot)
            game.m_scene.Add(slot->GetLeader());
    } else {
        VisitOptionalGroup(io, slot);
    }
}

template <class Io> void VisitTables(Io& io, CGame& game) {
    const int n = io.Count(game.m_tables.size(), kObjectBytes);
    if constexpr (Io::kLoading) {
        for (int i = 0; i < n; ++i) {
            std::unique_ptr<CTableItem> table = NewItem<CTableItem>(game);
            std::unique_ptr<CVisitorGroup> seated;
            VisitTable(io, *table, seated);
            PlaceLoadedTable(*table, std::move(seated), game.m_scene);
            game.m_tables.push_back(std::move(table));
            game.m_tables.back()->AddToScene(game.m_scene);
        }
    } else {
        std::unique_ptr<CVisitorGroup> unused;
        for (const auto& table : game.m_tables)
            VisitTable(io, *table, unused);
    }
}

template <class Io> void VisitReservations(Io& io, CGame& game) {
    const int n = io.Count(game.m_reservations.size(), 12);
    for (int i = 0; i < n; ++i) {
        ArrivalRecord r;
        std::unique_ptr<CVisitorGroup> none;
        std::unique_ptr<CVisitorGroup>* party = &none;
        if constexpr (!Io::kLoading) {
            r = game.m_reservations[static_cast<std::size_t>(i)];
            for (auto& group : game.m_reservedGroups)
                if (r.group != 0 && group->m_id == r.group)
                    party = &group;
        }
        io.Int(r.time);
        io.Int(r.persons);
        VisitOptionalGroup(io, *party);
        io.Int(r.done);
        if constexpr (Io::kLoading) {
            // The arriving party waits outside the scene until its hour.
            r.group = none ? none->m_id : 0;
            if (none)
                game.m_reservedGroups.push_back(std::move(none));
            game.m_reservations.push_back(r);
        }
    }
}

template <class Io> void VisitGame(Io& io, CGame& g) {
    io.Archive().SerializeSignature(LoadStringId(kSignatureText));
    io.Str(g.m_restaurantName);
    io.Int(g.m_itemSerial);
    io.Int(g.m_running);
    // A game is saved paused; the loaded one runs.
    io.Restarted(g.m_paused);

    CShopSite* site = g.GetShopSite();
    if (!site)
        throw CArchiveException(CArchiveException::generic);
    VisitShopSite(io, *site);
    if constexpr (Io::kLoading) {
        // The game keeps the day's weather and temperature for the site.
        g.m_weather = site->m_weather;
        g.m_outdoorTemp = site->m_outdoorTemperature;
        for (int layer : {2, 5, 26, 25})
            site->ShowSpriteKind(layer);
        site->DrawBackground();
    }

    VisitTables(io, g);
    VisitPartySlot(io, g, g.m_doorGroup);
    VisitPartySlot(io, g, g.m_registerGroup);
    VisitObjects(
        io, g.m_waiters, [&g] { return std::make_unique<CWaiter>(&g, &g); },
        [&g](std::unique_ptr<CWaiter> w) { g.AddWaiter(std::move(w)); });
    if constexpr (Io::kLoading)
        g.RelinkTables();
    VisitObjects(
        io, g.m_cooks, [&g] { return std::make_unique<CCook>(&g, &g); },
        [&g](std::unique_ptr<CCook> c) { g.AddCook(std::move(c)); });
    VisitObjects(
        io, g.m_interiorItems, [&g] { return NewItem<CInteriorItem>(g); },
        [&g](std::unique_ptr<CInteriorItem> item) {
            g.m_interiorItems.push_back(std::move(item));
            g.m_scene.Add(g.m_interiorItems.back().get());
        });
    VisitList(io, g.m_menu, kRecordBytes, [&io](DishRecord& d) { VisitDishRecord(io, d); });
    VisitFixture(io, g, g.m_toilet, [&io](CFloorItem& item) { VisitFloorItem(io, item); });
    VisitFixture(io, g, g.m_register, [&io](CRegisterItem& item) { VisitRegister(io, item); });
    VisitFixture(io, g, g.m_kitchen, [&io](CFloorItem& item) { VisitFloorItem(io, item); });
    for (auto* parties : {&g.m_streetGroups, &g.m_queue})
        VisitObjects(
            io, *parties, [&g] { return g.NewGroup(); },
            [&g, parties](std::unique_ptr<CVisitorGroup> party) {
                parties->push_back(std::move(party));
                g.m_scene.Add(parties->back()->GetLeader());
            });
    VisitList(io, g.m_storeRoom, kRecordBytes, [&io](ItemRecord& r) { VisitItemRecord(io, r); });
    VisitReservations(io, g);
    io.Restarted(g.m_lastTick);
    VisitEventList(io, g.m_events);
    io.Int(g.m_button1);
    io.Int(g.m_button2);
    for (std::int64_t* stamp : {&g.m_lastTemperatureWarning, &g.m_lastToiletWarning, &g.m_lastKitchenWarning,
                                &g.m_lastWaiterWarning})
        io.Restarted(*stamp);
    io.Int(g.m_open);
    // Waiters are on the floor while the shop is open; one cleaning the
    // toilet stays out of sight until the cleaning is done.
    if constexpr (Io::kLoading)
        for (const auto& waiter : g.m_waiters)
            waiter->m_visible = g.m_open && !waiter->m_inToilet ? 1 : 0;
    io.Time(g.m_gameTime);
    io.Int(g.m_years);
    io.Int(g.m_dayNumber);
    // 0 until the clock's first step, then 1..7.
    io.Int(g.m_weekday, 0, CGame::kWeekdays);
    io.Int(g.m_accepting);
    io.Int(g.m_holidayToday);
    io.Int(g.m_openingTime);
    io.Int(g.m_lastOrderTime);
    io.Int(g.m_holidayWeekday, 0, CGame::kWeekdays);
    io.Int(g.m_clickMode);
    for (int k = 0; k < 4; ++k) {
        io.Int(g.m_securityChoice[k]);
        io.Int(g.m_securityFlag[k]);
    }
    io.Int(g.m_ac);
    io.Int(g.m_acOffset);
    io.Int(g.m_acStatus);
    io.Int(g.m_roomTemp);
    UniformRecord uniforms[2] = {g.m_uniforms[0], g.m_uniforms[1]};
    for (UniformRecord& u : uniforms)
        VisitUniform(io, u);
    if constexpr (Io::kLoading)
        g.SetUniforms(uniforms[0], uniforms[1]);
    io.Int(g.m_closedDays);
    io.Int(g.m_rsteal);
    io.Int(g.m_steal);
    io.Int(g.m_presteal);
    for (std::size_t f = 0; f < FIG_COUNT; ++f) {
        if (f == FIG_LEVEL)
            io.Int(g.m_figures[f], 0, kMaxLevel);
        else
            io.Int(g.m_figures[f]);
    }
    for (auto& type : g.m_guestsToday)
        for (std::int32_t& v : type)
            io.Int(v);
    VisitNameCountList(io, g.m_dishToday);
    io.Int(g.m_averageEvaluation[0]);
    io.Int(g.m_averageEvaluation[1]);
    for (int t = 0; t < CGame::kGuestTypes; ++t)
        for (int d = 0; d < CGame::kWeekdays; ++d) {
            io.Int(g.m_guestsPeriod[t][d]);
            io.Int(g.m_guestsLastPeriod[t][d]);
        }
    VisitNameCountList(io, g.m_dishPeriod);
    io.Int(g.m_periodSales);
    io.Int(g.m_periodPurchases);
    VisitNameCountList(io, g.m_dishLastPeriod);
    for (int* v : {&g.m_prevPeriodSales, &g.m_totalCostsFigure, &g.m_profit, &g.m_halfProfit,
                   &g.m_otherCostsFigure, &g.m_periodWages, &g.m_periodPurchaseFigure})
        io.Int(*v);
    for (std::int32_t& v : g.m_guestsAllTime)
        io.Int(v);
    io.Int(g.m_allTimeSales);
    VisitNameCountList(io, g.m_dishAllTime);
    VisitList(io, g.m_rota, 5, [&io](RotaEntry& r) { VisitRotaEntry(io, r); });
    for (int* v : {&g.m_rotaInterval, &g.m_nextRotaTime, &g.m_toiletCleaning, &g.m_cleaningOrdered,
                   &g.m_cleaningActive, &g.m_cleaningDaysLeft, &g.m_cleaningEndDay})
        io.Int(*v);
    io.Str(g.m_cleaningFirm);
    io.Int(g.m_loanBalance);
    io.Int(g.m_loanPrincipal);
    io.Int(g.m_loanInterest);
    io.Int(g.m_emergencyLoan);
    io.Str(g.Sound().m_bgmFile);
    io.Int(g.m_costsToday);
    io.Int(g.m_purchaseFactorDays);
    io.Double(g.m_purchaseFactor);
    for (std::size_t c = 0; c < PC_COUNT; ++c) {
        // The month the period is filed under.
        if (c == PC_LAST_OPEN_MONTH)
            io.Int(g.m_periodCounters[c], 0, 12);
        else
            io.Int(g.m_periodCounters[c]);
    }
    VisitMonthHistory(io, g.m_historyThisYear);
    VisitMonthHistory(io, g.m_historyLastYear);
    io.Int(g.m_lastOpenWeekday, 0, CGame::kWeekdays);
    io.Int(g.m_cleaningFee);
    io.Int(g.m_cleaningFeesDue);
    io.Int(g.m_income);
    io.Int(g.m_renovated);
}

} // namespace

void CGame::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        CStoreIo io(ar, *this);
        VisitGame(io, *this);
        return;
    }
    // Every object of the game is made again from the file.
    DeleteContents();
    ResetStats();
    try {
        CLoadIo io(ar, *this);
        VisitGame(io, *this);
    } catch (...) {
        DeleteContents();
        ResetStats();
        m_running = 0;
        throw;
    }
}

void SaveGameFile(CGame& game, const CString& path) {
    CArchive ar;
    game.Serialize(ar);
    ar.WriteToFile(path);
}

void LoadGameFile(CGame& game, const CString& path) {
    CArchive ar = CArchive::LoadFile(path);
    game.Serialize(ar);
}
