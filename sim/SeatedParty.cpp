/*
 * Holds a visitor group as its sole owner and passes the table's requests on to single guests. The
 * calls that touch a guest find it through Guest, so after ReleaseGroup has moved the group out
 * the count is 0, lookups give null and the setters do nothing.
 */
#include "sim/SeatedParty.h"

#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"

#include <utility>

CSeatedParty::CSeatedParty(std::unique_ptr<CVisitorGroup> group) : m_group(std::move(group)) {}

CSeatedParty::~CSeatedParty() = default;

std::unique_ptr<CVisitorGroup> CSeatedParty::ReleaseGroup() {
    return std::move(m_group);
}

CVisitor* CSeatedParty::Guest(int index) const {
    return m_group ? m_group->GetMember(index) : nullptr;
}

int CSeatedParty::GetGuestCount() const {
    return m_group ? m_group->GetCount() : 0;
}

CSprite* CSeatedParty::GetGuestSprite(int index) {
    return Guest(index);
}

// Sides count from 1, hence the minus 1: with sheet base 100, 3 frames per direction and side 2
// the picture is 100 + 12 + 2 - 1 = 113.
int CSeatedParty::GetSeatedPicture(int index, int side) const {
    const CVisitor* guest = Guest(index);
    // The four seated pictures follow the four walking blocks.
    return guest ? guest->m_sheetBase + 4 * guest->m_framesPerDirection + side - 1 : 0;
}

void CSeatedParty::PlaceGuest(int index, int picture, int col, int row, int footX, int footY) {
    if (CVisitor* guest = Guest(index)) {
        guest->SetPattern(picture);
        guest->SetCell(col, row);
        guest->SetFootPosition(footX, footY);
    }
}

void CSeatedParty::SetGuestState(int index, int state) {
    if (CVisitor* guest = Guest(index)) {
        guest->m_state = state;
        // A new state starts counting its steps from 0, not from where the last one stopped.
        guest->m_stepCounter = 0;
    }
}

void CSeatedParty::ShowStandingPicture(int index) {
    if (CVisitor* guest = Guest(index))
        guest->SetPattern(guest->m_sheetBase);
}

void CSeatedParty::ShowLeaderBalloon() {
    if (CVisitor* leader = Guest(0))
        leader->m_balloonShown = 1;
}

void CSeatedParty::SetLeaderBalloonText(const CString& text) {
    if (CVisitor* leader = Guest(0))
        leader->SetBalloonText(text, 1);
}
