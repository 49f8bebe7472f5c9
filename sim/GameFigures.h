#pragma once
// The game's block of 39 figures and its 17 period counters. The order is the
// order in which a saved game holds them and under which the scripts reach
// them, so the enumerators double as indexes into the two arrays of CGame.
#include <cstddef>

enum GameFigure : std::size_t {
    FIG_FUNDS,              // "funds"
    FIG_SANCTUARY,          // "sanctuary"
    FIG_LEVEL,              // "level", 0..5
    FIG_BEST_LEVEL,         // best level reached
    FIG_RESERVED_DECAY,     // stays 0; the new day lowers it, never below 0
    FIG_TOILET_DIRT,        // 0..100
    FIG_RESERVED_7,         // reserved counter
    FIG_BSIMPACT,           // "bsimpact"
    FIG_BSCLEAN,            // floor dirt "bsclean", 0..100
    FIG_WAITER_LOAD,        // average waiter load
    FIG_RIVAL,              // "rival"
    FIG_ATTRACTION,         // street attraction: 100 after a reset, 3 less a day
    FIG_DAYS_OPENED,        // days opened
    FIG_SITE_RATING,        // site rating
    FIG_OUTSIDE_EVAL_COUNT, // evaluations of guests from outside
    FIG_RESERVED_16,        // reserved counter
    FIG_OUTSIDE_EVAL_SUM,   // their sum
    FIG_COMFORT,            // comfort rating
    FIG_MAGIMPACT,          // "magimpact"
    FIG_KITCHEN_LOAD,       // kitchen load
    FIG_CLEAN,              // shop dirt "clean"
    FIG_GRADE,              // grade rating
    FIG_LRANK,              // "lrank"
    FIG_LMAX,               // "lmax"
    FIG_LOCAL_EVAL_COUNT,   // evaluations of local guests
    FIG_JRANK,              // "jrank"
    FIG_JMAX,               // "jmax"
    FIG_LOCAL_EVAL_SUM,     // their sum
    FIG_RESERVED_29,        // reserved counter
    FIG_MENU_COOK_TIME,     // average set cooking time of the menu
    FIG_MENU_QUALITY,       // average dish quality of the menu
    FIG_TVIMPACT,           // "tvimpact"
    FIG_COOL,               // cool rating
    FIG_SALES,              // "sales": sales today
    FIG_PRESALES,           // "presales": sales yesterday
    FIG_THIEF,              // "thief"
    FIG_RENT,               // "rent"
    FIG_MAGCOUNT,           // "magcount"
    FIG_TVCOUNT,            // "tvcount"
    FIG_COUNT
};
static_assert(FIG_COUNT == 39);

enum PeriodCounter : std::size_t {
    PC_MINUTES_OPEN,    // minutes open in this period
    PC_TOTAL_PURCHASES, // purchases since the game began
    PC_LAST_OPEN_MONTH, // calendar month (1..12) of the last opening
    // The last period's report.
    PC_LAST_MONTH,
    PC_LAST_SALES,
    PC_LAST_INCOME,
    PC_LAST_PURCHASES,
    PC_LAST_WAGES,
    PC_LAST_RENT,
    PC_LAST_OTHER_COSTS,
    PC_LAST_OTHER_COSTS_FIGURE,
    PC_LAST_GUESTS,
    PC_LAST_PRINCIPAL,
    PC_LAST_FUNDS,        // funds at the end of the last period
    PC_LAST_FUNDS_BEFORE, // funds at the end of the period before it
    PC_LAST_PROFIT,
    PC_LAST_INTEREST,
    PC_COUNT
};
static_assert(PC_COUNT == 17);
