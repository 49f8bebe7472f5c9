#pragma once
// What a guest asks of the game it visits, on top of what every person on
// the floor asks. A guest's attributes, its stress, its decision to come in
// and its verdict at the register read the restaurant's figures, the site's
// guest modifiers, the calendar, the climate and the menu; the game
// implements this, and a test can hand in a small fake instead. Every call
// comes under the game lock.
#include "fw/CString.h"
#include "sim/GameFigures.h"
#include "sim/GameRecords.h"
#include "sim/PersonHost.h"

#include <cstdint>
#include <vector>

struct GlobalInfo;

// The shop's climate as the guests feel it.
struct VisitorClimate {
    int ac = 1;       // air conditioning installed
    int acStatus = 0; // not 0 while it is out of order
    int acOffset = 0; // the room runs this many degrees above the street
    int roomTemp = 0; // the room temperature now
};

// What the site adds to every new guest, and its share of local guests in
// the current hour (percent).
struct VisitorSiteModifiers {
    int money = 0;
    int grade = 0;
    int trend = 0;
    int clean = 0;
    int hope = 0;
    int stay = 0;
    int localPercent = 0;
};

class CVisitorHost : public CPersonHost {
public:
    ~CVisitorHost() override = default;

    // The site's guest modifiers and the hour's local share; all zero while
    // no site is loaded.
    virtual VisitorSiteModifiers GuestSiteModifiers() const = 0;

    // The game-wide tables; none gives zero hour and month values.
    virtual const GlobalInfo* GuestGlobalInfo() const = 0;
    // The calendar of the game time: weekday counter 1..7, hour 0..23 and
    // calendar month 0..11 (January 0).
    virtual int GuestWeekday() const = 0;
    virtual int GuestHour() const = 0;
    virtual int GuestMonth() const = 0;
    // One figure of the game's block (level, ranks, impacts, ratings...).
    virtual std::int32_t GuestFigure(GameFigure figure) const = 0;
    // Open for business ("isopen").
    virtual int GuestShopOpen() const = 0;
    virtual VisitorClimate GuestClimate() const = 0;
    // The mean price of the menu's dishes; 0 for an empty menu.
    virtual int GuestAverageDishPrice() const = 0;
    virtual const std::vector<DishRecord>& GuestMenu() const = 0;
    // Parties waiting in the queue along the street.
    virtual int GuestQueueLength() const = 0;
    // Plays a sound effect found by its bare file name ("max.wav").
    virtual void GuestPlaySound(const CString& name) = 0;
};
