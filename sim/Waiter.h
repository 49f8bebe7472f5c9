#pragma once
// A waiter on the floor. Waiters do all the work between the guests and the
// kitchen: they lead the party at the door to a table, take the orders, carry
// the finished dishes out, clear the tables, serve the party at the register
// and clean the toilet when the rota sends them. Every piece of work is a
// task in the waiter's own queue; the waiter walks to the task's place and
// carries it out when the walk ends. Services make the waiter grow; stress,
// strain and pay move its satisfaction.
//
// Character file: the staff file, whose "[setting]" holds
//   *power *watch *bear *cool *study
// The sheet holds the four walking blocks twice: plain from the sheet base,
// with a tray from sheet base + 4 x F.
#include "fw/CString.h"
#include "sim/GameRecords.h"
#include "sim/PersonSprite.h"
#include "sim/WaiterHost.h"

#include <vector>

// One piece of a waiter's work. Tables are named by their item name and
// parties by their id, never held by pointer.
struct WaiterTask {
    enum Kind {
        kTakeOrder = 0,
        kSeatDoorParty = 1,
        kCheckout = 2,
        kDeliver = 3,
        kClearTable = 4,
        kCleanToilet = 5,
        kFetchDish = 6,
    };
    int kind = kTakeOrder;
    CString table; // kinds 0, 3, 4 and 6
    int party = 0; // kinds 1 and 2
    int started = 0;

    bool SameWork(const WaiterTask& other) const {
        return kind == other.kind && table == other.table && party == other.party;
    }
    bool operator==(const WaiterTask&) const = default;
};

class CWaiter : public CPersonSprite {
public:
    // String-table texts of the unreachable places.
    static constexpr int kTextTableUnreachable = 577;
    static constexpr int kTextDoorUnreachable = 578;
    static constexpr int kTextToiletUnreachable = 579;
    static constexpr int kTextRegisterUnreachable = 580;
    static constexpr int kTextKitchenUnreachable = 581;
    static constexpr int kStatusMilliseconds = 2000;
    static constexpr int kIdleFrames = 15;
    static constexpr int kFacingHome = 3;

    explicit CWaiter(CPersonHost* host = nullptr, CWaiterHost* waiterHost = nullptr);
    ~CWaiter() override;

    void SetWaiterHost(CWaiterHost* host) { m_waiterHost = host; }
    CWaiterHost* GetWaiterHost() const { return m_waiterHost; }

    // The character file; on success the plain and tray sheets follow the
    // sheet base.
    int ReadSections(CStdioFile& file) override;
    int LoadFile(const CString& path) override;
    int ParseSetting(CStdioFile& file) override;
    // A uniform with a picture sheet replaces the sheet (not its name).
    void SetUniform(const UniformRecord& uniform);

    // ---- Looking for work, each frame -------------------------------------
    void CheckEntrance();
    void CheckTables();
    void CheckRegister();
    void DispatchTask();
    // Carries out the head task once its walk has ended.
    void OnArrive() override;

    // ---- The queue --------------------------------------------------------
    // Nothing when the same work is queued already, started or not.
    void AddTask(int kind, const CString& table, int party = 0);
    // Ahead of all waiting work, never ahead of the task under way.
    void AddTaskFirst(int kind, const CString& table, int party = 0);
    int PopTask(WaiterTask* out, int remove);
    void CancelDelivery(const CString& table);
    // Forgets every task and every table in charge that names the table (a
    // table that leaves the floor or is stored away).
    void ForgetTable(const CString& table);

    void ReturnToStandby(int facing);
    void PlaceAtStandby(int facing);

    // ---- Growth and moods -------------------------------------------------
    // After seating a party or taking its order; 0 for no party.
    void OnServed(int partyId);
    void AddStress();
    void AddWorkStress();
    void MinuteTick();
    void DailyUpdate();
    void MonthlyUpdate();
    void YearlyUpdate();
    void OnPayChanged(const StaffRecord& record);
    void UpdateWalkDelay();

    bool IsVisible() const { return m_visible != 0; }
    bool ShowsTray() const {
        return m_sheetBase == m_carryingSheetBase && m_carryingSheetBase != m_plainSheetBase;
    }

    // Saved with the waiter, in this order.
    int m_standbyCol = 0;
    int m_standbyRow = 0;
    std::vector<CString> m_tables; // tables in charge, by item name
    int m_entranceDuty = 0;
    int m_markerColor = 0;
    std::vector<DishRecord> m_tray; // the first one is delivered first
    int m_registerDuty = 0;
    int m_spare1 = 0;
    int m_spare2 = 0;
    int m_daysAbsent = 0; // not saved
    double m_stress = 0.0;
    int m_study = 0;
    double m_power = 0.0;
    int m_watch = 0;
    double m_cool = 0.0;
    int m_satisfaction = 50;
    int m_bear = 0;
    int m_yearsEmployed = 0;
    int m_hourlyWage = 0;
    int m_desiredWage = 0;
    int m_spare3 = 0;
    int m_sex = 0;
    int m_load = 0;
    double m_strain = 0.0;
    int m_holidays = 0;
    int m_serviceCount = 0;
    int m_monthsEmployed = 0;
    int m_yesterdayStress = 0;
    int m_inToilet = 0;
    int m_minutesWorked = 0;
    std::vector<WaiterTask> m_tasks; // head first
    int m_baseStepDelay = 0;
    int m_plainSheetBase = 0;
    int m_carryingSheetBase = 0;
    int m_toiletCountdown = 0;
    int m_idleCountdown = 5; // not saved

private:
    bool LooksForWork() const { return IsVisible() && !IsWalking(); }
    void SetSheetBases();
    // Walks to a fixture's access cell; false (and the text shown) when it
    // cannot be reached. A floor without the fixture drops the task.
    enum class Walk { Started, Blocked, Dropped };
    Walk WalkToFixture(WaiterFixture fixture, int text);
    Walk WalkToApproach(const WaiterApproach& approach, int text);

    CWaiterHost* m_waiterHost = nullptr; // the game that employs the waiter
};
