#pragma once
// What a cook asks of the game it works for: the kitchen's grade, which lets
// a well-equipped kitchen keep more pans going at once; the sizzle when a
// dish goes on the stove; the hand-over of a finished dish to the waiter in
// charge of its table; and the guests' verdicts that move a cook's mood. The
// game implements this; a test hands in a small fake. Every call comes under
// the game lock.
//
// Tables are named by their unique item name, never held, so a table taken
// off the floor while a dish for it is cooking leaves nothing dangling: the
// game simply finds no table of that name and the dish is lost.
#include "fw/CString.h"
#include "sim/GameRecords.h"

class CCookHost {
public:
    virtual ~CCookHost() = default;

    // The kitchen's "*grade"; 0 while the floor has no kitchen.
    virtual int CookKitchenGrade() const = 0;
    // A sound by its bare file name ("juu01.wav"); the game looks the file up
    // and plays it when sound is on.
    virtual void CookPlayWave(const CString& name) = 0;
    // A dish is ready for a table: the game puts it on the tray of the table's
    // waiter in charge and gives that waiter the fetch and the delivery. A
    // table without a waiter (or no longer on the floor) loses the dish.
    virtual void DeliverFinishedDish(const CString& table, const DishRecord& dish) = 0;
    // The guests' verdicts of the day just ended: the average evaluation of
    // local guests plus that of guests from outside.
    virtual int CookDayEvaluation() const = 0;
    // The same sum as it was stored at the previous daily step.
    virtual int CookPreviousEvaluation() const = 0;
};
