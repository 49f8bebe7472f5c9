#pragma once
// What a party orders when the waiter comes to its table: one dish for each
// guest, chosen by a score from the guest's mood and the dish's figures, and
// a drink for each dish, beer and wine at the hours a guest type drinks them,
// soft drinks when it is warm. The choice takes the units from the menu's
// stock as it goes; the caller places the cook order, counts the rankings and
// lays the dishes on the table from the result.
//
// The random numbers come in a fixed order (dishes first, then each drink in
// turn), so a seeded game orders the same every run.
#include "fw/CString.h"
#include "sim/GameRecords.h"

#include <functional>
#include <vector>

// The working values of one guest the choice reads, and its stress, which a
// disappointed guest raises.
struct OrderGuest {
    int grade = 0;
    int money = 0;
    int fresh = 0;
    int trend = 0;
    int deep = 0;
    int hungry = 0;
    int size = 0;
    double stress = 0.0;
};

struct OrderRequest {
    std::vector<DishRecord>* menu = nullptr; // stock falls as dishes are chosen
    // A dish can be cooked: its cook in charge is there today.
    std::function<bool(const DishRecord&)> hasCook;
    int alcohol = 0;     // the leader's guest type's wish to drink at this hour
    int outdoorTemp = 0; // degrees
};

struct OrderResult {
    bool placed = false;             // every guest got a dish
    std::vector<DishRecord> chosen;  // in the order the guests were asked
    std::vector<DishRecord> ordered; // each dish followed by its drink, if any
    int bill = 0;
    CString status; // the notes, then the order text
};

// Guests are asked leader first, then from the last one backwards. When some
// guest finds nothing, every unit goes back and nothing is placed.
OrderResult ChooseOrder(std::vector<OrderGuest>& guests, const OrderRequest& request);
// The score of one dish for one guest; the highest wins, the earlier on
// the menu on a tie.
int DishScore(const OrderGuest& guest, const DishRecord& dish);
