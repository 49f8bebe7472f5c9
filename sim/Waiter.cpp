/*
 * Runs a waiter's task queue and the changes in its moods and skills. The Check methods turn what
 * the host reports about door, tables and register into tasks, DispatchTask starts the walk for
 * the head task, and OnArrive takes that task off and carries it out through the host. The started
 * flag ties these steps together: it marks the head as under way, and new work is placed behind
 * it. Services feed OnServed, while the minute, day, month and year updates move strain,
 * satisfaction and skills.
 */
#include "sim/Waiter.h"

#include "data/DataLine.h"
#include "fw/StdioFile.h"
#include "sim/PersonHost.h"
#include "sim/SimMath.h"

#include <algorithm>

namespace {

// Caps the upper end only; a value below 0 passes through unchanged.
double AtMost100(double v) {
    return std::min(v, 100.0);
}

// The number picks the recording: stem "check" with sex 1 gives "check1.wav".
CString SexSound(const char* stem, int sex) {
    CString name;
    name.Format("%s%d.wav", stem, sex);
    return name;
}

// Door, register and toilet tasks are not bound to a table, so ForgetTable leaves them queued.
bool TargetsTable(int kind) {
    return kind == WaiterTask::kTakeOrder || kind == WaiterTask::kDeliver ||
           kind == WaiterTask::kClearTable || kind == WaiterTask::kFetchDish;
}

} // namespace

CWaiter::CWaiter(CPersonHost* host, CWaiterHost* waiterHost)
    : CPersonSprite(host), m_waiterHost(waiterHost) {}

CWaiter::~CWaiter() = default;

// ---- Character file ---------------------------------------------------------

int CWaiter::LoadFile(const CString& path) {
    return CPersonSprite::LoadFile(path);
}

// The sheet bases are worked out from the sheet base and frame count, so they wait until the base
// class has read the file. After a failed read the old ones stay.
int CWaiter::ReadSections(CStdioFile& file) {
    const int result = CPersonSprite::ReadSections(file);
    if (result)
        SetSheetBases();
    return result;
}

// Reads up to the section's end line or the end of the file. Unknown keys and keys without a value
// are passed over, and a field whose key is missing keeps its value.
int CWaiter::ParseSetting(CStdioFile& file) {
    CString line;
    while (ReadDataLine(file, line) && !IsEndLine(line)) {
        if (!IsKeyLine(line))
            continue;
        const CTokenArray words(line);
        if (words.GetSize() < 2)
            continue;
        const CString key = LowerKey(words[0]);
        const int value = ParseInt(words[1]);
        if (key == "*power")
            m_power = value;
        else if (key == "*watch")
            m_watch = value;
        else if (key == "*bear")
            m_bear = value;
        else if (key == "*cool")
            m_cool = value;
        else if (key == "*study")
            m_study = value;
    }
    return 1;
}

// The tray pictures start right after the plain ones: with base 100, 4 directions and 6 frames
// each, they begin at 124. Call it again whenever m_sheetBase moves to another sheet.
void CWaiter::SetSheetBases() {
    m_plainSheetBase = m_sheetBase;
    m_carryingSheetBase = m_sheetBase + kDirections * m_framesPerDirection;
}

void CWaiter::SetUniform(const UniformRecord& uniform) {
    if (uniform.pictureSheet.IsEmpty() || !GetHost())
        return;
    int first = 0;
    GetHost()->PersonGetPattern(uniform.pictureSheet, &first);
    // A uniform's pictures may be of another size: the waiter keeps
    // standing where it stood.
    const int footX = GetFootX();
    const int footY = GetFootY();
    m_sheetBase = first;
    SetPattern(first);
    SetFootPosition(footX, footY);
    // Without this the next delivery or return to idle would switch back to the pictures of the
    // old sheet.
    SetSheetBases();
}

// ---- Looking for work -------------------------------------------------------

void CWaiter::CheckEntrance() {
    if (!LooksForWork() || !m_waiterHost || !m_entranceDuty)
        return;
    // A party is taken on only while a table is free for it. OnArrive asks both questions again,
    // as things may change during the walk.
    const int party = m_waiterHost->WaiterDoorParty();
    if (party && m_waiterHost->WaiterHasFreeTableFor(party))
        AddTask(WaiterTask::kSeatDoorParty, CString(), party);
}

void CWaiter::CheckTables() {
    if (!LooksForWork() || !m_waiterHost)
        return;
    // By index, checked each turn: the host may reassign tables while the
    // guests are called over.
    for (std::size_t i = 0; i < m_tables.size(); ++i) {
        // The name is copied, because a reference into m_tables could dangle once the host changes
        // the list.
        const CString name = m_tables[i];
        if (name.IsEmpty())
            continue;
        const WaiterTableView view = m_waiterHost->WaiterTable(name);
        if (!view.exists)
            continue;
        // An occupied table can only give an order task and an empty one only a clearing task, so
        // no table is cleared under its guests.
        if (view.partyId) {
            // The leader waits from the moment the order is queued, not
            // from the waiter's arrival.
            if (view.leaderState == 3) {
                m_waiterHost->WaiterCallForOrder(name);
                AddTask(WaiterTask::kTakeOrder, name);
            }
        } else if (view.tableState == 2) {
            AddTask(WaiterTask::kClearTable, name);
        }
    }
}

void CWaiter::CheckRegister() {
    if (!LooksForWork() || !m_waiterHost || !m_registerDuty)
        return;
    const int party = m_waiterHost->WaiterRegisterParty();
    if (party)
        AddTask(WaiterTask::kCheckout, CString(), party);
}

// ---- Taking up and carrying out the work ------------------------------------

CWaiter::Walk CWaiter::WalkToApproach(const WaiterApproach& approach, int text) {
    // A reach of 100 or more counts as no way there, while 99 still starts the walk. Negative
    // values from the table and door lookups are sorted out by DispatchTask before this call.
    if (approach.reach >= 100) {
        // Tried again every frame, so the text stays until the floor changes.
        m_waiterHost->WaiterStatusMessageId(text, kStatusMilliseconds);
        return Walk::Blocked;
    }
    m_pendingFacing = approach.side;
    WalkTo(approach.col, approach.row);
    return Walk::Started;
}

CWaiter::Walk CWaiter::WalkToFixture(WaiterFixture fixture, int text) {
    int col = 0;
    int row = 0;
    int side = 0;
    // A fixture missing from the floor drops the task, while one that is there but out of reach
    // keeps it queued. The distance goes into an approach so that the same limit and message apply
    // as for tables.
    if (!m_waiterHost->WaiterFixtureAccess(fixture, &col, &row, &side))
        return Walk::Dropped;
    WaiterApproach approach;
    approach.reach = DistanceTo(col, row);
    approach.col = col;
    approach.row = row;
    approach.side = side;
    return WalkToApproach(approach, text);
}

// Works for a waiter that stands still and is not in the toilet, and looks at the head task alone,
// so work is done strictly in queue order.
void CWaiter::DispatchTask() {
    if (IsWalking() || m_inToilet || !m_waiterHost)
        return;
    if (m_tasks.empty()) {
        // The value before the decrement is tested: from 15, fourteen idle calls pass and the
        // fifteenth sends the waiter home. Calls made while it walks return earlier and do not
        // count.
        const int before = m_idleCountdown--;
        if (before >= 2)
            return;
        ReturnToStandby(kFacingHome);
        m_idleCountdown = kIdleFrames;
        m_sheetBase = m_plainSheetBase;
        return;
    }
    WaiterTask& head = m_tasks.front();
    // The head stays queued after its walk has started, until OnArrive removes it; without this
    // test the walk would be ordered again.
    if (head.started)
        return;

    Walk walk = Walk::Dropped;
    switch (head.kind) {
    case WaiterTask::kTakeOrder:
    case WaiterTask::kClearTable:
    case WaiterTask::kDeliver: {
        const WaiterApproach approach = m_waiterHost->WaiterApproachTable(head.table, *this);
        if (approach.reach < 0) {
            walk = Walk::Dropped; // the table has left the floor
        } else {
            // The tray picture appears only once the walk has really begun, so a blocked waiter
            // keeps its present look.
            walk = WalkToApproach(approach, kTextTableUnreachable);
            if (walk == Walk::Started && head.kind == WaiterTask::kDeliver)
                m_sheetBase = m_carryingSheetBase;
        }
        break;
    }
    case WaiterTask::kSeatDoorParty: {
        const WaiterApproach approach = m_waiterHost->WaiterApproachDoor(*this);
        // Below 0 the floor has no door to go to (no site): nothing to do.
        walk = approach.reach < 0 ? Walk::Dropped : WalkToApproach(approach, kTextDoorUnreachable);
        break;
    }
    case WaiterTask::kCheckout:
        walk = WalkToFixture(WaiterFixture::Register, kTextRegisterUnreachable);
        break;
    case WaiterTask::kCleanToilet:
        walk = WalkToFixture(WaiterFixture::Toilet, kTextToiletUnreachable);
        break;
    case WaiterTask::kFetchDish:
        walk = WalkToFixture(WaiterFixture::Kitchen, kTextKitchenUnreachable);
        break;
    default:
        // A kind no code gives (a damaged saved game): nothing to do.
        walk = Walk::Dropped;
        break;
    }
    // The next task gets its turn at the next call, not in this one.
    if (walk == Walk::Dropped) {
        m_tasks.erase(m_tasks.begin());
        return;
    }
    // The head stays unstarted and is tried again, holding up everything behind it. AddTaskFirst
    // can still put other work in front.
    if (walk == Walk::Blocked)
        return;
    m_tasks.front().started = 1;
    m_idleCountdown = kIdleFrames;
}

// A walk back to standby ends here too. The head is then absent or not started, and nothing is
// carried out.
void CWaiter::OnArrive() {
    if (m_tasks.empty() || !m_tasks.front().started)
        return;
    // The task is copied and removed before the host is called. Host calls may change the queue,
    // and AddTask would refuse the same work as long as this entry was still in it.
    const WaiterTask task = m_tasks.front();
    m_tasks.erase(m_tasks.begin());
    if (!m_waiterHost)
        return;
    switch (task.kind) {
    case WaiterTask::kTakeOrder: {
        // The table is looked up again, since the party may have left or the table may have gone
        // during the walk.
        const WaiterTableView view = m_waiterHost->WaiterTable(task.table);
        if (view.exists && view.partyId) {
            m_waiterHost->WaiterTakeOrderAt(task.table, view.partyId, *this);
            OnServed(view.partyId);
        }
        break;
    }
    case WaiterTask::kSeatDoorParty: {
        // Whoever stands at the door now is seated, at a table found now;
        // with nobody there the waiter simply goes on.
        const int party = m_waiterHost->WaiterDoorParty();
        if (!party)
            break;
        // If no table is free any more, the party at the door still counts as served in OnServed.
        int served = party;
        if (m_waiterHost->WaiterHasFreeTableFor(party)) {
            m_waiterHost->WaiterPlaySound(SexSound("welcom", m_sex));
            served = m_waiterHost->WaiterSeatDoorParty(*this);
        }
        OnServed(served);
        break;
    }
    case WaiterTask::kCheckout:
        if (m_waiterHost->WaiterRegisterParty()) {
            m_waiterHost->WaiterPlaySound(SexSound("check", m_sex));
            m_waiterHost->WaiterCheckout();
        }
        break;
    case WaiterTask::kDeliver:
        m_sheetBase = m_plainSheetBase;
        if (!m_tray.empty()) {
            // The tray's first dish, whatever table it was cooked for; a
            // party that has gone leaves it dropped.
            const DishRecord dish = m_tray.front();
            m_tray.erase(m_tray.begin());
            m_waiterHost->WaiterServeDish(task.table, dish, *this);
        }
        break;
    case WaiterTask::kClearTable:
        m_waiterHost->WaiterClearTable(task.table);
        break;
    case WaiterTask::kCleanToilet:
        // Minutes spent cleaning, fewer with more power: 11 at power 0, 5 at power 55 (5.5 cut
        // down) and 1 at power 100.
        m_toiletCountdown = TruncToInt((100.0 - m_power) * 0.1 + 1.0);
        // Being invisible stops the search for work, and m_inToilet stops DispatchTask, so the
        // queue rests until MinuteTick ends the cleaning.
        m_visible = 0;
        AddWorkStress();
        m_inToilet = 1;
        break;
    case WaiterTask::kFetchDish:
    default:
        // The delivery that follows takes the dish to the table.
        break;
    }
}

// ---- The queue --------------------------------------------------------------

void CWaiter::AddTask(int kind, const CString& table, int party) {
    WaiterTask task;
    task.kind = kind;
    task.table = table;
    task.party = party;
    // The Check methods can report the same need frame after frame; this keeps it to one entry.
    for (const WaiterTask& queued : m_tasks) {
        if (queued.SameWork(task))
            return;
    }
    m_tasks.push_back(task);
}

// Queued work of the same kind is moved up, not doubled. With A started and B, C waiting, adding C
// gives A, C, B and adding D gives A, D, B, C.
void CWaiter::AddTaskFirst(int kind, const CString& table, int party) {
    WaiterTask task;
    task.kind = kind;
    task.table = table;
    task.party = party;
    const auto same = std::find_if(m_tasks.begin(), m_tasks.end(),
                                   [&task](const WaiterTask& t) { return !t.started && t.SameWork(task); });
    if (same != m_tasks.end())
        m_tasks.erase(same);
    // Searched for after the erase, which invalidates earlier iterators into the vector.
    const auto waiting =
        std::find_if(m_tasks.begin(), m_tasks.end(), [](const WaiterTask& t) { return !t.started; });
    m_tasks.insert(waiting, task);
}

// With remove 0 this only looks at the head; out may be null to discard it. A started task is
// handed out like any other.
int CWaiter::PopTask(WaiterTask* out, int remove) {
    if (m_tasks.empty())
        return 0;
    if (out)
        *out = m_tasks.front();
    if (remove)
        m_tasks.erase(m_tasks.begin());
    return 1;
}

void CWaiter::CancelDelivery(const CString& table) {
    const auto it = std::find_if(m_tasks.begin(), m_tasks.end(), [&table](const WaiterTask& t) {
        return t.kind == WaiterTask::kDeliver && t.table == table;
    });
    if (it == m_tasks.end())
        return;
    if (it->started)
        ReturnToStandby(kFacingHome);
    // Only the head can be the delivery being carried. For one further back the tray picture
    // belongs to other work and stays.
    if (it == m_tasks.begin() && ShowsTray())
        m_sheetBase = m_plainSheetBase;
    m_tasks.erase(it);
}

void CWaiter::ForgetTable(const CString& table) {
    if (table.IsEmpty())
        return;
    // Noted before the erase, after which the head can no longer be examined. The walk itself is
    // not stopped; when it ends, OnArrive finds no started task.
    const bool headDelivery = !m_tasks.empty() && m_tasks.front().started &&
                              m_tasks.front().kind == WaiterTask::kDeliver && m_tasks.front().table == table;
    std::erase_if(m_tasks,
                  [&table](const WaiterTask& t) { return TargetsTable(t.kind) && t.table == table; });
    std::erase(m_tables, table);
    if (headDelivery)
        m_sheetBase = m_plainSheetBase;
}

void CWaiter::ReturnToStandby(int facing) {
    if ((m_col == m_standbyCol && m_row == m_standbyRow) || IsWalking())
        return;
    m_pendingFacing = facing;
    WalkTo(m_standbyCol, m_standbyRow);
}

// Moves the waiter in one step, without a walk. One already at standby keeps its facing, and one
// that is walking is left alone.
void CWaiter::PlaceAtStandby(int facing) {
    if ((m_col == m_standbyCol && m_row == m_standbyRow) || IsWalking())
        return;
    SetCell(m_standbyCol, m_standbyRow);
    m_direction = facing;
}

// ---- Growth and moods -------------------------------------------------------

void CWaiter::OnServed(int partyId) {
    // The count is shared by both tests below, and cool is tested first because the second test
    // may reset it. With study 50 the limit is (150 - 50) * 10 = 1000, so the 1001st service since
    // the last reset raises power.
    ++m_serviceCount;
    if ((150.0 - m_cool) * 20.0 < m_serviceCount)
        m_cool = AtMost100(m_cool + 1.0);
    if ((150 - m_study) * 10 < m_serviceCount) {
        m_power = AtMost100(m_power + 1.0);
        m_serviceCount = 0;
        UpdateWalkDelay();
    }
    // Serving wears on the waiter only when the party leader's stress is above what m_bear allows.
    if (partyId && m_waiterHost && m_bear < m_waiterHost->WaiterPartyLeaderStress(partyId))
        m_stress = AtMost100(m_stress + 1.0);
}

void CWaiter::UpdateWalkDelay() {
    // The first call keeps the original delay, with 0 meaning not yet kept. Working from
    // m_stepDelay itself would add the slowdown again at every call. A base of 4 gives 4 at power
    // 100, 6 at 50 and 8 at 0.
    if (m_baseStepDelay == 0)
        m_baseStepDelay = m_stepDelay;
    m_stepDelay = TruncToInt(m_baseStepDelay + m_baseStepDelay * (100.0 - m_power) * 0.01);
}

void CWaiter::AddStress() {
    m_stress = AtMost100(m_stress + 2.0);
}

void CWaiter::AddWorkStress() {
    m_stress = AtMost100(m_stress + 3.0);
    // Uses the stress just raised: bear 60 and stress 10 give stress 13 and strain 53. After a
    // toilet task this strain holds until the cleaning is over, as MinuteTick does not work it out
    // meanwhile.
    m_strain = AtMost100(100 - m_bear + m_stress);
}

void CWaiter::MinuteTick() {
    if (m_inToilet) {
        if (--m_toiletCountdown <= 0) {
            // The waiter reappears only if the shop is open; otherwise it stays hidden although
            // the cleaning is done.
            const bool open = m_waiterHost && m_waiterHost->WaiterShopOpen();
            m_visible = open ? 1 : 0;
            m_inToilet = 0;
            if (m_waiterHost)
                m_waiterHost->WaiterToiletCleaned();
        }
    } else {
        // Bear 50, load 4 and stress 20 give (0.5 + 0.5) * 4 + 20 = 24. The load is the queue
        // length stored by an earlier tick, because it is refreshed further down.
        m_strain = AtMost100(((100 - m_bear) * 0.01 + 0.5) * m_load + m_stress);
        if (m_strain > 75.0)
            m_satisfaction = std::min(m_satisfaction + 1, 100);
        m_load = static_cast<int>(m_tasks.size());
    }
    // Minutes spent cleaning the toilet count as worked too.
    ++m_minutesWorked;
}

void CWaiter::DailyUpdate() {
    // Compared before yesterday's figure is overwritten below. Equal stress leaves the mood as it
    // is.
    if (m_yesterdayStress > m_stress)
        m_satisfaction += 2;
    else if (m_stress > m_yesterdayStress)
        m_satisfaction -= 2;
    m_satisfaction = ClampInt(m_satisfaction, 0, 100);
    m_yesterdayStress = TruncToInt(m_stress);
    // Watch 50 adds 1 point of power a day.
    m_power = AtMost100(m_power + m_watch * 0.02);
}

void CWaiter::MonthlyUpdate() {
    ++m_monthsEmployed;
    // Watch 50 adds 1.5 points of cool a month.
    m_cool = AtMost100(m_cool + m_watch * 0.03);
}

void CWaiter::YearlyUpdate() {
    // The fraction is dropped: 1010 becomes 1060, not 1060.5.
    m_desiredWage = TruncToInt(m_desiredWage * 1.05);
    ++m_yearsEmployed;
    if (m_desiredWage > 0)
        m_satisfaction = std::min(TruncToInt(m_satisfaction + (m_hourlyWage / m_desiredWage) * 50.0), 100);
}

void CWaiter::OnPayChanged(const StaffRecord& record) {
    const int w = record.hourlyWage;
    // A waiter who was paid nothing has no old wage to compare with: the
    // mood stays, as at a yearly update with nothing to divide by.
    if (w != m_hourlyWage && m_hourlyWage != 0) {
        int d = TruncToInt(((w / m_hourlyWage) - 1) * 50.0);
        // A drop costs 2 points on top; a change that comes out as 0 costs nothing.
        if (d < 0)
            d -= 2;
        m_satisfaction += d;
    }
    m_satisfaction = ClampInt(m_satisfaction, 0, 100);
}
