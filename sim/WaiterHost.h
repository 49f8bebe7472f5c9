#pragma once
// What a waiter asks of the restaurant around it: the parties at the door and
// at the register, the state of its tables, the cells it walks to, and the
// game's own steps for seating, ordering, serving and check-out. The game
// implements this over its site, its tables and its guest lists; a test hands
// in a small fake. Every call comes under the game lock.
//
// Tables are named by their unique item name and parties by their id, so a
// table that leaves the floor or a party that leaves the shop is simply not
// found any more: nothing a waiter keeps can point at something gone.
#include "fw/CString.h"
#include "sim/GameRecords.h"

class CWaiter;

// The floor fixtures a waiter walks to by their access cell.
enum class WaiterFixture { Register, Toilet, Kitchen };

// Where a waiter stands to work at something: the cell and the side it
// faces. `reach` is the walking distance; 100 or more cannot be reached, and
// below 0 the target has left the game.
struct WaiterApproach {
    int reach = -1;
    int col = 0;
    int row = 0;
    int side = 0;
};

// What a waiter sees at one of its tables.
struct WaiterTableView {
    bool exists = false; // the table is in the game's table list
    int partyId = 0;     // the seated party, 0 for none
    int leaderState = 0; // the seated leader's guest state
    int tableState = 0;  // 0 clean, 1 served, 2 dirty
};

class CWaiterHost {
public:
    virtual ~CWaiterHost() = default;

    // ---- Looking for work -------------------------------------------------
    // The party at the door, 0 for none.
    virtual int WaiterDoorParty() const = 0;
    // The party waiting at the register, 0 for none.
    virtual int WaiterRegisterParty() const = 0;
    // A free table for a party of this size exists (the game's table search).
    virtual bool WaiterHasFreeTableFor(int partyId) const = 0;
    virtual WaiterTableView WaiterTable(const CString& table) const = 0;
    // The seated leader now waits for its order: guest state 4, step counter 0.
    virtual void WaiterCallForOrder(const CString& table) = 0;

    // ---- Walking to the work ----------------------------------------------
    virtual WaiterApproach WaiterApproachTable(const CString& table, const CWaiter& waiter) = 0;
    virtual WaiterApproach WaiterApproachDoor(const CWaiter& waiter) = 0;
    // The access cell and side of a fixture; false when the floor has none.
    virtual bool WaiterFixtureAccess(WaiterFixture fixture, int* col, int* row, int* side) const = 0;
    // A string-table text on the status line for a while.
    virtual void WaiterStatusMessageId(int id, int milliseconds) = 0;
    // A sound of the game's sound folder, by file name.
    virtual void WaiterPlaySound(const CString& name) = 0;

    // ---- Carrying out the work --------------------------------------------
    // The order is taken at the table: the leader's balloon goes off, guest
    // state 5, the guests are told, and the order is placed.
    virtual void WaiterTakeOrderAt(const CString& table, int partyId, CWaiter& waiter) = 0;
    // The leader's stress, 0 for a party that is not there.
    virtual double WaiterPartyLeaderStress(int partyId) const = 0;
    // Seats the party now at the door at the first free table; the seated
    // party's id, 0 when nobody could be seated.
    virtual int WaiterSeatDoorParty(CWaiter& waiter) = 0;
    virtual void WaiterCheckout() = 0;
    // Hands a dish to the party at the table; false when none sits there.
    virtual bool WaiterServeDish(const CString& table, const DishRecord& dish, CWaiter& waiter) = 0;
    virtual void WaiterClearTable(const CString& table) = 0;
    // The toilet is clean again; the rota may send the next waiter.
    virtual void WaiterToiletCleaned() = 0;
    virtual bool WaiterShopOpen() const = 0;
};
