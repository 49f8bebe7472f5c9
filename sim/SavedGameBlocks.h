#pragma once
// The blocks of the saved game, each one visit function over the direction
// (CStoreIo or CLoadIo, sim/SavedGameIo.h). A block visits the members of its
// object in the order the file holds them. Loading fills an object the
// caller has made and bound to the game; which objects the file holds and
// where they go afterwards is the game's part (sim/GameSerialize.cpp).
#include "sim/SavedGameIo.h"

#include <memory>

class CCook;
class CEventList;
class CFloorItem;
class CPersonSprite;
class CRegisterItem;
class CShopSite;
class CSpriteGroup;
class CTableItem;
class CVisitor;
class CVisitorGroup;
class CWaiter;
struct WaiterTask;

// ---- Records ----------------------------------------------------------------
// The person in charge of an item record and the person of a staff profile
// name live objects: the file holds 0 there, and a loaded record names
// nobody.
template <class Io> void VisitItemRecord(Io& io, ItemRecord& r);
template <class Io> void VisitStaffProfile(Io& io, StaffRecord& r);
// The cook in charge goes by the cook's name; loading finds it among the
// cooks read so far, so a dish read before its cook has no cook.
template <class Io> void VisitDishRecord(Io& io, DishRecord& r);
template <class Io> void VisitUniform(Io& io, UniformRecord& r);
template <class Io> void VisitNameCountList(Io& io, CNameCountList& list);
template <class Io> void VisitRotaEntry(Io& io, RotaEntry& r);
template <class Io> void VisitMonthHistory(Io& io, MonthHistory& h);
template <class Io> void VisitEventList(Io& io, CEventList& list);

// ---- People -------------------------------------------------------------------
// What every person keeps. Loading finds the picture sheet again by its name;
// a sheet that cannot be found fails the load.
template <class Io> void VisitPerson(Io& io, CPersonSprite& person);
template <class Io> void VisitGuest(Io& io, CVisitor& guest);
// A party of at least one guest; loading makes the members.
template <class Io> void VisitGroup(Io& io, CVisitorGroup& group);
// A party or none; loading makes it as a new party of the game.
template <class Io> void VisitOptionalGroup(Io& io, std::unique_ptr<CVisitorGroup>& group);
template <class Io> void VisitWaiter(Io& io, CWaiter& waiter);
template <class Io> void VisitWaiterTask(Io& io, WaiterTask& task);
template <class Io> void VisitCook(Io& io, CCook& cook);
template <class Io> void VisitCookOrder(Io& io, CookOrder& order);
template <class Io> void VisitDishSkill(Io& io, DishSkill& skill);

// ---- The premises and the floor ---------------------------------------------------
// The site is loaded again from its file before the rest of the block is
// read into it.
template <class Io> void VisitShopSite(Io& io, CShopSite& site);
template <class Io> void VisitFloorItem(Io& io, CFloorItem& item);
template <class Io> void VisitRegister(Io& io, CRegisterItem& item);
// The party seated at the table comes out through seated when loading; the
// table takes it once it stands on its cells (SeatLoadedParty).
template <class Io> void VisitTable(Io& io, CTableItem& table, std::unique_ptr<CVisitorGroup>& seated);

// The loaded table, on the cells and in the direction of its record, gets its
// party back on the first seats with every guest's state as it was.
void PlaceLoadedTable(CTableItem& table, std::unique_ptr<CVisitorGroup> seated, CSpriteGroup& scene);

// Each block is built for both directions where it is defined.
#define KORVEL_SAVED_BLOCK(name, type)                                                                       \
    template void name<CStoreIo>(CStoreIo&, type&);                                                          \
    template void name<CLoadIo>(CLoadIo&, type&);
