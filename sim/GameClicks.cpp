// The player's clicks on the restaurant: a first click chooses a party or a
// table that needs service, a second one gives a waiter the job, leads the
// door party to a table, or opens the guest status of a table.
#include "sim/Game.h"

#include "data/ShopSite.h"
#include "fw/StringTable.h"
#include "gfx/PatternStore.h"
#include "sim/GameUi.h"
#include "sim/GuestStatusDialog.h"
#include "sim/SeatedParty.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"
#include "sim/Waiter.h"

namespace {

// What the first click chose, kept for the second. kSeatedParty and kDirtyTable go with the table
// named in m_chosenTable, while kDoorParty and kRegisterParty need m_doorGroup or m_registerGroup
// to be still there.
enum ClickMode { kNone = -1, kSeatedParty = 0, kDoorParty = 1, kDirtyTable = 2, kRegisterParty = 3 };

bool HitsPerson(const CPersonSprite& person, int x, int y) {
    return person.HitTest(x, y) || person.HitTestBalloon(x, y);
}

CString MealState(int state) {
    switch (state) {
    case CTableItem::kStateClean:
        return LoadStringId(525);
    case CTableItem::kStateServed:
        return LoadStringId(526);
    case CTableItem::kStateDirty:
        return LoadStringId(527);
    default:
        return "????";
    }
}

} // namespace

// Returns 1 when an opaque pixel of a kWall1 sprite lies at the point, so that OnLButtonDown
// ignores clicks on whatever the wall covers.
int CGame::IsOverForeground(int x, int y) const {
    if (!m_site)
        return 0;
    CPatStoreLock lock;
    for (const auto& sprite : m_site->m_layerSprites[CShopSite::kWall1]) {
        const int pattern = sprite->m_draw.pattern;
        if (!PatIsValid(pattern))
            continue;
        // The draw position marks the hot spot, not the corner: a sprite at x 200 with hot spot 30
        // starts at 170, and a click at 185 reads its pixel column 15.
        const int left = sprite->m_draw.x - PatGetHotX(pattern);
        const int top = sprite->m_draw.y - PatGetHotY(pattern);
        if (x < left || y < top || x >= left + PatGetWidth(pattern) || y >= top + PatGetHeight(pattern))
            continue;
        const int transparent = PatGetTransparent(pattern);
        KanvoSurfaceDesc desc;
        if (!PatLock(&desc, pattern))
            continue;
        // A negative value means the picture has no transparent colour, so its whole rectangle
        // counts as a hit and no pixel is read.
        if (transparent < 0 || *desc.Pixel(x - left, y - top) != transparent)
            return 1;
    }
    return 0;
}

// The first hit wins, in the order door party, balloons of seated guests, waiters, tables,
// register party. A click that hits nothing drops the current choice.
void CGame::OnLButtonDown(int x, int y) {
    if (!m_running || IsOverForeground(x, y))
        return;
    const int mode = m_clickMode;

    if (CVisitor* leader = m_doorGroup ? m_doorGroup->GetLeader() : nullptr;
        leader && HitsPerson(*leader, x, y)) {
        SetClickMode(kDoorParty);
        return;
    }
    // Only the balloon of a seated guest counts here. A click on the body falls through to the
    // table test, which can open the guest status.
    for (const auto& table : m_tables) {
        CVisitorGroup* group = SeatedGroup(*table);
        for (int i = 0; group && i < group->GetCount(); ++i) {
            if (group->GetMember(i)->HitTestBalloon(x, y)) {
                m_chosenTable = table->GetRecord().name;
                SetClickMode(kSeatedParty);
                return;
            }
        }
    }
    for (const auto& waiter : m_waiters) {
        if (!waiter->HitTest(x, y))
            continue;
        // The waiter gets a job only if the first click chose one that a waiter can do. The
        // register party may have left since that click, hence the extra test.
        if (mode == kSeatedParty)
            waiter->AddTaskFirst(WaiterTask::kTakeOrder, m_chosenTable);
        else if (mode == kDirtyTable)
            waiter->AddTaskFirst(WaiterTask::kClearTable, m_chosenTable);
        else if (mode == kRegisterParty && m_registerGroup)
            waiter->AddTaskFirst(WaiterTask::kCheckout, CString(), m_registerGroup->m_id);
        SetClickMode(kNone);
        return;
    }
    for (const auto& table : m_tables) {
        m_chosenTable = table->GetRecord().name;
        if (!table->HitTest(x, y))
            continue;
        // Occupied seats are tested before dirt, because a party that has finished eating still
        // sits at a dirty table. Clearing can be chosen only once the seats are empty.
        if (mode == kNone && table->CountOccupiedSeats() > 0) {
            ShowGuestStatus(*table);
            return;
        }
        if (mode == kNone && table->m_state == CTableItem::kStateDirty) {
            SetClickMode(kDirtyTable);
            return;
        }
        if (mode == kDoorParty && m_doorGroup)
            SeatDoorGroup(table.get());
        SetClickMode(kNone);
        return;
    }
    if (m_registerGroup) {
        const CVisitor* leader = m_registerGroup->GetLeader();
        // The register itself answers only when nothing is chosen yet, but a click on the party's
        // leader selects it in any mode.
        if ((mode == kNone && m_register && m_register->HitTest(x, y)) ||
            (leader && HitsPerson(*leader, x, y))) {
            SetClickMode(kRegisterParty);
            return;
        }
    }
    SetClickMode(kNone);
}

void CGame::ShowGuestStatus(CTableItem& table) {
    CVisitorGroup* group = SeatedGroup(table);
    CGuestStatusDialog dialog;
    dialog.m_table = table.GetRecord().name;
    if (group) {
        for (int i = 0; i < group->GetCount(); ++i)
            dialog.m_guestPictures.push_back(group->GetMember(i)->m_draw.pattern);
        dialog.m_guests.Format("%d", group->GetCount());
        if (const CVisitor* leader = group->GetLeader())
            dialog.m_moodLevel = leader->m_moodLevel;
    }
    for (const DishRecord& dish : table.m_orderedDishes)
        dialog.m_orders.push_back(dish.displayName);
    if (dialog.m_orders.empty())
        dialog.m_orders.push_back(LoadStringId(528));
    dialog.m_state = MealState(table.m_state);
    const int result = m_context.ui ? m_context.ui->RunModalDialog(dialog, DIALOG_NO_TIME_LIMIT) : 0;
    // The party may have changed while the dialog was up: send away only
    // the one it showed.
    if (result != CGuestStatusDialog::kSendAway || !group || SeatedGroup(table) != group)
        return;
    // The leader is read before ReleaseGroup takes the party off the table. The orders and the
    // waiter's delivery go as well, or staff would go on serving guests who have left.
    if (const CVisitor* leader = group->GetLeader())
        CountAngryDeparture(leader->m_local != 0);
    table.ReleaseGroup(m_scene);
    RemoveOrdersFor(&table);
    if (CWaiter* waiter = FindWaiterByFile(table.m_waiterInCharge))
        waiter->CancelDelivery(table.GetRecord().name);
}
