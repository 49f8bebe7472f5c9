// The people of the saved game: guests and their parties, waiters with their
// tasks, cooks with their orders and skills.
#include "gfx/PatternRegistry.h"
#include "sim/Cook.h"
#include "sim/Game.h"
#include "sim/PersonSprite.h"
#include "sim/SavedGameBlocks.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"
#include "sim/Waiter.h"

#include <climits>

namespace {

// Least bytes of one element in the file, so a count can be checked against
// what is left before anything is made.
constexpr std::size_t kPersonBytes = 560;
// At least 560 + 150 = 710 bytes per guest, so a count of 10 needs 7100 bytes left in the file.
constexpr std::size_t kGuestBytes = kPersonBytes + 150;
constexpr std::size_t kDishBytes = 90;
// Four bytes each for kind and started, and one for an empty table name.
constexpr std::size_t kTaskBytes = 9;
constexpr std::size_t kOrderBytes = kDishBytes + 1;
constexpr std::size_t kSkillBytes = 9;

// Pictures per direction: an archive holds at most this many pictures, and
// the sums of picture numbers must stay in range.
constexpr std::int32_t kMaxFramesPerDirection = CPatternRegistry::kMaxPerArchive;

// The task kinds whose target is a table. VisitWaiterTask asks this in both directions, so a kind
// added here is both stored with its table name and looked up again on loading.
bool TaskNamesTable(int kind) {
    return kind == WaiterTask::kTakeOrder || kind == WaiterTask::kDeliver ||
           kind == WaiterTask::kClearTable || kind == WaiterTask::kFetchDish;
}

} // namespace

template <class Io> void VisitPerson(Io& io, CPersonSprite& p) {
    // The foot position goes through locals because it is read through getters and, on loading,
    // can be set only after the sheet has been found at the end of the block.
    std::int32_t footX = 0;
    std::int32_t footY = 0;
    if constexpr (!Io::kLoading) {
        footX = p.GetFootX();
        footY = p.GetFootY();
    }
    io.Int(footX);
    io.Int(footY);
    io.Int(p.m_z);
    std::int32_t depthKey = p.m_depthKey;
    io.Int(depthKey);
    io.Str(p.m_name);
    io.Int(p.m_col);
    io.Int(p.m_row);
    io.CheckCell(p.m_col, p.m_row);
    // The whole array is visited, not just the first m_pathCount codes, so this part has the same
    // length for every person.
    for (int& code : p.m_path)
        io.Int(code);
    io.Int(p.m_pathCount, 0, CPersonSprite::kMaxPath);
    io.Int(p.m_moving);
    io.Int(p.m_direction, 0, CPersonSprite::kDirections - 1);
    io.Int(p.m_framesPerDirection, 0, kMaxFramesPerDirection);
    io.Int(p.m_subStep);
    VisitList(io, p.m_animation, 4, [&io](int& offset) { io.Int(offset); });
    // This check waits until the frames per direction and the animation have been visited, since
    // its upper bound is asked of the person and not of the file.
    CSavedGameIo::CheckRange(p.m_subStep, 0, p.SubStepCount() - 1);
    // The number keeps its place in the file, but loading drops it and takes the base from the
    // sheet name.
    std::int32_t sheetBase = p.m_sheetBase;
    io.Int(sheetBase);
    io.Restarted(p.m_nextTime);
    io.Int(p.m_stepDelay);
    io.Int(p.m_walking);
    io.Int(p.m_pendingFacing, -1, CPersonSprite::kDirections - 1);
    VisitStaffProfile(io, p.m_profile);
    io.Int(p.m_balloonShown);
    io.Int(p.m_balloonIcon);
    io.Str(p.m_balloonText);
    io.Int(p.m_moodLevel, 0, CPersonSprite::kTopMoodLevel);
    io.Str(p.m_sheetName);
    if constexpr (Io::kLoading) {
        // Picture numbers belong to the run that wrote the file; a person
        // without a sheet shows nothing of the old numbers either.
        const int first = p.m_sheetName.IsEmpty() ? 0 : io.FindSheet(p.m_sheetName);
        p.m_sheetBase = first;
        p.SetPattern(first);
        p.SetFootPosition(footX, footY);
        // Put back last, so the saved key stands whatever setting the pattern and the foot
        // position did to it.
        p.m_depthKey = depthKey;
    }
}

template <class Io> void VisitGuest(Io& io, CVisitor& g) {
    VisitPerson(io, g);
    // The range check relies on kOnStreet being the lowest and kGoingToPay the highest state; a
    // state added outside them would be refused in both directions.
    io.Int(g.m_state, CVisitor::kOnStreet, CVisitor::kGoingToPay);
    io.Int(g.m_stepCounter);
    io.Int(g.m_guestType, 0, CVisitor::kGuestTypes - 1);
    // The order of these pointers is the order in the file. Moving or inserting one shifts every
    // later value of saved games already written.
    for (int* v : {&g.m_hungry, &g.m_size, &g.m_deep, &g.m_grade, &g.m_fresh, &g.m_rival, &g.m_trend,
                   &g.m_bear, &g.m_special})
        io.Int(*v);
    io.Double(g.m_stress);
    for (int* v : {&g.m_quick, &g.m_clean, &g.m_taste, &g.m_hope, &g.m_stay, &g.m_speed, &g.m_local,
                   &g.m_money, &g.m_rating, &g.m_countdown})
        io.Int(*v);
    for (int& v : g.m_base)
        io.Int(v);
}

template <class Io> void VisitGroup(Io& io, CVisitorGroup& group) {
    const int count = io.Count(group.m_members.size(), kGuestBytes);
    // Every party has a leader: the street, the door, the tables and the
    // register all speak to it.
    CSavedGameIo::CheckRange(count, 1, INT_MAX);
    if constexpr (Io::kLoading) {
        group.m_members.clear();
        for (int i = 0; i < count; ++i) {
            // The starting state is only a placeholder, as VisitGuest overwrites it. The guest
            // joins the party after its block is complete, so AddMember gets a guest with its
            // loaded values.
            auto guest = std::make_unique<CVisitor>(CVisitor::kOnStreet, &io.Game());
            VisitGuest(io, *guest);
            group.AddMember(std::move(guest));
        }
    } else {
        for (const auto& member : group.m_members)
            VisitGuest(io, *member);
    }
    // Read after the last member has been added, so the saved bill is what remains.
    io.Int(group.m_bill);
}

template <class Io> void VisitOptionalGroup(Io& io, std::unique_ptr<CVisitorGroup>& group) {
    std::int32_t present = group ? 1 : 0;
    io.Int(present, 0, 1);
    // A flag of 0 also drops any party the caller passed in. After this line the pointer agrees
    // with the flag in both directions, and the test below serves both.
    if constexpr (Io::kLoading)
        group = present ? io.Game().NewGroup() : nullptr;
    if (group)
        VisitGroup(io, *group);
}

template <class Io> void VisitWaiterTask(Io& io, WaiterTask& task) {
    io.Int(task.kind);
    CString target;
    if constexpr (!Io::kLoading)
        target = TaskNamesTable(task.kind) ? task.table : CString();
    // Written for every kind, empty when the task has no table, so all tasks have the same layout.
    io.Str(target);
    io.Int(task.started);
    if constexpr (Io::kLoading) {
        // Party ids are not in the file. A task for the door or the register takes the id of the
        // party standing there now, or 0 when there is none, so both parties and the tables must
        // be in the game before the waiters are read.
        task.table.Empty();
        task.party = 0;
        if (TaskNamesTable(task.kind)) {
            if (io.Names().FindTableByName(target))
                task.table = target;
        } else if (task.kind == WaiterTask::kSeatDoorParty) {
            const CVisitorGroup* door = io.Names().DoorGroup();
            task.party = door ? door->m_id : 0;
        } else if (task.kind == WaiterTask::kCheckout) {
            const CVisitorGroup* paying = io.Names().RegisterGroup();
            task.party = paying ? paying->m_id : 0;
        }
    }
}

template <class Io> void VisitWaiter(Io& io, CWaiter& w) {
    VisitPerson(io, w);
    VisitPoint(io, w.m_standbyCol, w.m_standbyRow);
    io.CheckCell(w.m_standbyCol, w.m_standbyRow);
    // A copy, so that loading can filter the names: from A, B and C with no table B, the waiter
    // keeps A and C in that order.
    std::vector<CString> tables = w.m_tables;
    VisitList(io, tables, 1, [&io](CString& name) { io.Str(name); });
    if constexpr (Io::kLoading) {
        w.m_tables.clear();
        for (const CString& name : tables)
            if (io.Names().FindTableByName(name))
                w.m_tables.push_back(name);
    }
    io.Int(w.m_entranceDuty);
    io.Int(w.m_markerColor, 0, 8);
    VisitList(io, w.m_tray, kDishBytes, [&io](DishRecord& d) { VisitDishRecord(io, d); });
    io.Int(w.m_registerDuty);
    io.Int(w.m_spare1);
    io.Int(w.m_spare2);
    io.Double(w.m_stress);
    io.Int(w.m_study);
    io.Double(w.m_power);
    io.Int(w.m_watch);
    io.Double(w.m_cool);
    for (int* v : {&w.m_satisfaction, &w.m_bear, &w.m_yearsEmployed, &w.m_hourlyWage, &w.m_desiredWage,
                   &w.m_spare3, &w.m_sex, &w.m_load})
        io.Int(*v);
    io.Double(w.m_strain);
    for (int* v :
         {&w.m_holidays, &w.m_serviceCount, &w.m_monthsEmployed, &w.m_yesterdayStress, &w.m_inToilet})
        io.Int(*v);
    VisitList(io, w.m_tasks, kTaskBytes, [&io](WaiterTask& t) { VisitWaiterTask(io, t); });
    io.Int(w.m_baseStepDelay);
    if constexpr (Io::kLoading) {
        // The plain pictures, then the same with a tray.
        w.m_plainSheetBase = w.m_sheetBase;
        // The tray pictures follow one full set of plain ones: with base 100 and 6 frames per
        // direction they start at 100 + 6 * kDirections. Both values must already be loaded by
        // VisitPerson.
        w.m_carryingSheetBase = w.m_sheetBase + CPersonSprite::kDirections * w.m_framesPerDirection;
    }
    io.Int(w.m_toiletCountdown);
    io.Int(w.m_minutesWorked);
}

// An order whose table is not found keeps its dish and only loses the table name, so the number of
// orders stays as saved.
template <class Io> void VisitCookOrder(Io& io, CookOrder& order) {
    VisitDishRecord(io, order.dish);
    io.Str(order.table);
    if constexpr (Io::kLoading)
        if (!io.Names().FindTableByName(order.table))
            order.table.Empty();
}

template <class Io> void VisitDishSkill(Io& io, DishSkill& skill) {
    io.Str(skill.category);
    io.Int(skill.level);
    io.Int(skill.count);
}

// The person comes first, then the orders, the plain values and the skills. Tables must be loaded
// before cooks, or every order would lose its table.
template <class Io> void VisitCook(Io& io, CCook& c) {
    VisitPerson(io, c);
    VisitList(io, c.m_orders, kOrderBytes, [&io](CookOrder& o) { VisitCookOrder(io, o); });
    for (int* v : {&c.m_study, &c.m_tech, &c.m_quality, &c.m_pa, &c.m_power, &c.m_tenacity, &c.m_satisfaction,
                   &c.m_bear, &c.m_yearsEmployed, &c.m_hourlyWage, &c.m_holidays, &c.m_desiredWage,
                   &c.m_spare1, &c.m_sex, &c.m_love, &c.m_monthsEmployed, &c.m_dishesCooked})
        io.Int(*v);
    io.Str(c.m_tj);
    io.Int(c.m_spare2);
    io.Str(c.m_fj);
    io.Int(c.m_spare3);
    VisitList(io, c.m_skills, kSkillBytes, [&io](DishSkill& s) { VisitDishSkill(io, s); });
    io.Int(c.m_minutesWorked);
}

// The template bodies are visible only in this source file, so a block used elsewhere needs its
// line here; without it the program does not link.
KORVEL_SAVED_BLOCK(VisitPerson, CPersonSprite)
KORVEL_SAVED_BLOCK(VisitGuest, CVisitor)
KORVEL_SAVED_BLOCK(VisitGroup, CVisitorGroup)
KORVEL_SAVED_BLOCK(VisitOptionalGroup, std::unique_ptr<CVisitorGroup>)
KORVEL_SAVED_BLOCK(VisitWaiterTask, WaiterTask)
KORVEL_SAVED_BLOCK(VisitWaiter, CWaiter)
KORVEL_SAVED_BLOCK(VisitCookOrder, CookOrder)
KORVEL_SAVED_BLOCK(VisitDishSkill, DishSkill)
KORVEL_SAVED_BLOCK(VisitCook, CCook)
