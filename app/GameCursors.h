#pragma once
// The four cursors of the click modes, drawn here: a note pad for taking a
// seated party's order (163), a beckoning hand for leading the party at the
// door (164), a cloth for clearing a table (165) and a coin for checking the
// register's party out (166).
#include <QCursor>

constexpr int IDC_ORDER = 163;
constexpr int IDC_SEAT = 164;
constexpr int IDC_CLEAR = 165;
constexpr int IDC_CHECKOUT = 166;

// What the view shows over the restaurant.
enum class ViewCursor {
    Default, // the framework's arrow
    Keep,    // handled, the cursor stays as it is
    Order,
    Seat,
    Clear,
    Checkout,
};

// The cursor for the game's click mode: the mode's own for 0..3 while a game
// runs, unchanged for a mode above 3, the arrow otherwise.
ViewCursor CursorForClickMode(bool gameRunning, int clickMode);

// The cursor of a resource id 163..166 (the arrow for any other).
QCursor LoadGameCursor(int resourceId);
