#pragma once
// One guest. Guests come in parties (sim/VisitorGroup.h); the party's first
// member, its leader, stands for all of them: it walks along the street,
// decides whether the party comes in, carries the party's stress and balloon
// and rates the visit at the register.
//
// A guest's character file adds to the person's file a "[setting]" section of
// fourteen base values ("*quick 20" ... "*trend 100"). When the guest joins
// its party they become working values with a random spread, the hour's
// global tables, the site's guest modifiers and the restaurant's figures.
#include "fw/CString.h"
#include "sim/PersonSprite.h"

#include <optional>

class CStdioFile;
class CVisitorHost;
struct DishRecord;

class CVisitor : public CPersonSprite {
public:
    // The party's states, carried by the leader.
    enum State {
        kOnStreet = 0, // walking past, or waiting in the queue
        kAtDoor = 1,   // admitted, waiting to be seated
        kSeated = 3,
        kWaitingOrder = 4,
        kOrdered = 5,
        kEating = 6,
        kFinished = 7,
        kGoingToPay = 8
    };
    // The fourteen values of "[setting]", in the order a saved game keeps them.
    enum BaseValue {
        kBaseQuick,
        kBaseSize,
        kBaseHope,
        kBaseTaste,
        kBaseStay,
        kBaseMoney,
        kBaseHungry,
        kBaseGrade,
        kBaseSpeed,
        kBaseFresh,
        kBaseClean,
        kBaseBear,
        kBaseDeep,
        kBaseTrend,
        kBaseValueCount
    };
    static constexpr int kGuestTypes = 17;
    // On the street a guest stands in front of the building's walls and
    // entrance and behind the trees.
    static constexpr int kStreetHeight = 500000;
    // Street walking moves the feet this far sideways and up or down per step.
    static constexpr int kStreetStepX = 4;
    static constexpr int kStreetStepY = 3;
    static constexpr double kStressAlarm = 90.0;

    explicit CVisitor(int state = kOnStreet, CVisitorHost* host = nullptr);
    ~CVisitor() override;

    // The game the guest visits; it is also the person's host.
    void SetHost(CVisitorHost* host);
    CVisitorHost* GetVisitorHost() const { return m_visitorHost; }

    // "[image]" as for every person, "[setting]" with the base values. Unlike
    // staff, a guest is not put on a cell after loading: it starts on the
    // street.
    int ReadSections(CStdioFile& file) override;
    int ParseSetting(CStdioFile& file) override;
    void OnArrive() override {}

    // The working values, the local flag and the starting stress from the
    // base values. Called once, when the guest joins its party.
    void RollAttributes();

    // Inside the restaurant the feet go to (x, y) with the cell's depth key;
    // on the street (state 0) they go there at the street height.
    void SetPosition(int x, int y);
    // Once per frame for a street leader: a diagonal step on the street,
    // a walking step inside.
    void WalkStep();

    // Whether the party comes in. Asked once: a guest that has decided is
    // never asked again, even when its yes found no table.
    int WantsToEnter();

    // The game minute of a waiting party's leader.
    void MinuteTick() { UpdateStress(); }
    void UpdateStress();
    // Keeps the stress within 0..100 and sets the mood level from it.
    void UpdateStressLevel();
    // A waiter's attention moves the stress by the guest's hope against the
    // waiter's cool.
    void OnWaiterService(double waiterCool);
    void OnSeated(double waiterCool);
    void OnOrderTaken(double waiterCool);
    // One clock step at a table that has a waiter in charge.
    void TickAtTable() { ++m_stepCounter; }

    // Minutes of eating once the dish is on the table, and of sitting on
    // after the meal (none for a guest in more of a hurry than it likes to
    // stay).
    int EatingMinutes() const;
    int LingeringMinutes() const;

    // The verdict on the visit: the first dish served and the cool of the
    // table's waiter in charge (none counts as 0). A party that was served
    // nothing is judged on an empty dish. Stored in m_rating and returned.
    int RateDish(const DishRecord* firstDish, std::optional<double> waiterCool);

    int m_state = kOnStreet;
    int m_stepCounter = 0; // clock steps at a table in a waiter's charge
    int m_guestType = 0;   // 0..16: the type number less one
    int m_decided = 0;     // the enter decision has been made
    // Working values, each 0..100.
    int m_hungry = 0;
    int m_size = 0;
    int m_deep = 0;
    int m_grade = 0;
    int m_fresh = 0;
    int m_rival = 0;
    int m_trend = 0;
    int m_bear = 0;
    int m_special = 0;
    int m_quick = 0;
    int m_clean = 0;
    int m_taste = 0;
    int m_hope = 0;
    int m_stay = 0;
    int m_speed = 0;
    int m_money = 0;
    double m_stress = 0.0; // 0..100; the party leaves angry at 100
    int m_local = 0;       // a local guest: rated apart from the others
    int m_rating = 0;
    int m_countdown = 0; // minutes left of eating, or of sitting on after it
    int m_base[kBaseValueCount] = {};

private:
    // The guest-type row of a per-type hour table; 0 for a type or hour
    // outside the tables.
    int TypeHourValue(const int (&table)[kGuestTypes][24]) const;

    CVisitorHost* m_visitorHost = nullptr;
};

// The name of guest type number n (1..17) from the string table; an empty
// text for 0 or any other number. Guest type t is named by n = t + 1.
CString GetGuestTypeName(int n);
