#pragma once
// The game-wide tables of global.kvt that every game shares: the starting
// funds, the hourly, monthly and per-guest-type tables that shape the guests,
// the monthly temperatures and the condition lines of the five promotion
// levels. Read once at start-up and only read afterwards.
#include "fw/CString.h"
#include "fw/Containers.h"

struct GlobalInfo {
    static constexpr int kHours = 24;
    static constexpr int kMonths = 12;
    static constexpr int kDayBlocks = 7;   // block 0 is Sunday, 1..6 Monday..Saturday
    static constexpr int kGuestTypes = 17; // first guest type first
    static constexpr int kRanks = 5;

    int funds = 0;           // starting funds of a new game
    int hungry[kHours] = {}; // by hour of the day
    int deep[kMonths] = {};  // by month, January first
    int temp[kMonths] = {};  // the month's temperature, January first
    int grade[kDayBlocks][kHours] = {};
    int quick[kDayBlocks][kHours] = {};
    int rest[kGuestTypes][kHours] = {};
    int alcohol[kGuestTypes][kHours] = {};
    CStringArray rank[kRanks]; // condition lines for reaching level 1..5

    // Every number back to 0. The condition lists are left as they are; they
    // are empty at start-up.
    void ResetTables();
};

// Reads the global tables from a file, by default global.kvt in the current
// folder (it is not searched along any folder list). False only when the file
// cannot be opened, after telling the player; start-up ends then. A read
// error in the middle is shown and the tables keep what was read (true).
bool LoadGlobalInfo(GlobalInfo& info, const CString& path = CString("global.kvt"));
