#pragma once
// A party as a table handles it. A table owns the party seated at it, puts
// its guests on the seats, draws them there and gets them up to pay; it never
// needs to know more about guests than this. The party of the street, the
// door and the register implements it.
#include "fw/CString.h"

class CSprite;

class CTableParty {
public:
    // Guest states a table sets.
    static constexpr int kStateSeated = 3;
    static constexpr int kStateToRegister = 8;

    virtual ~CTableParty() = default;

    // The guests, the leader (index 0) first.
    virtual int GetGuestCount() const = 0;
    // The guest's sprite, which the table draws while the guest sits; null
    // for an index outside 0 .. count - 1.
    virtual CSprite* GetGuestSprite(int index) = 0;
    // The guest's picture for sitting on a seat whose table top lies on that
    // side (1..4): picture 4 x F + (side - 1) of the guest's own sheet.
    virtual int GetSeatedPicture(int index, int side) const = 0;
    // Shows the picture, stands the guest on the cell and puts its feet at
    // (footX, footY).
    virtual void PlaceGuest(int index, int picture, int col, int row, int footX, int footY) = 0;
    // The guest's state; its minute counter starts again at 0.
    virtual void SetGuestState(int index, int state) = 0;
    // Shows the guest's first standing picture (its sheet base).
    virtual void ShowStandingPicture(int index) = 0;
    // The leader's balloon is shown as it is.
    virtual void ShowLeaderBalloon() = 0;
    // The leader's balloon shows the text (and no icon).
    virtual void SetLeaderBalloonText(const CString& text) = 0;
};
