#pragma once
// A party of guests while a table holds it: the table sits its guests down,
// draws them and gets them up to pay through this, and the game takes the
// party back out (TakeParty, then ReleaseGroup) when it walks to the
// register.
#include "sim/TableParty.h"

#include <memory>

class CVisitor;
class CVisitorGroup;

class CSeatedParty : public CTableParty {
public:
    explicit CSeatedParty(std::unique_ptr<CVisitorGroup> group);
    ~CSeatedParty() override;
    CSeatedParty(const CSeatedParty&) = delete;
    CSeatedParty& operator=(const CSeatedParty&) = delete;

    CVisitorGroup* GetGroup() const { return m_group.get(); }
    std::unique_ptr<CVisitorGroup> ReleaseGroup();

    int GetGuestCount() const override;
    CSprite* GetGuestSprite(int index) override;
    int GetSeatedPicture(int index, int side) const override;
    void PlaceGuest(int index, int picture, int col, int row, int footX, int footY) override;
    void SetGuestState(int index, int state) override;
    void ShowStandingPicture(int index) override;
    void ShowLeaderBalloon() override;
    void SetLeaderBalloonText(const CString& text) override;

private:
    CVisitor* Guest(int index) const;

    std::unique_ptr<CVisitorGroup> m_group;
};
