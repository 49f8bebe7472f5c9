#pragma once
// The whole state of one game: clock and calendar, business hours, money, the
// figures and ratings, the statistics, and the lists of the floor. There is
// one per view; a new or loaded game reuses it. The clock (AdvanceClock) and
// the frame step (Update) drive it; everything else reads and writes its
// members under the view's game lock.
#include "data/ShopSiteHost.h"
#include "fw/CString.h"
#include "fw/GameTime.h"
#include "gfx/SpriteGroup.h"
#include "sim/CookHost.h"
#include "sim/EventList.h"
#include "sim/FloorHost.h"
#include "sim/GameContext.h"
#include "sim/GameFigures.h"
#include "sim/GameRecords.h"
#include "sim/GameSound.h"
#include "sim/InteriorItem.h"
#include "sim/KitchenItem.h"
#include "sim/Ratings.h"
#include "sim/RegisterItem.h"
#include "sim/TableItem.h"
#include "sim/TimedDialogHost.h"
#include "sim/ToiletItem.h"
#include "sim/VisitorHost.h"
#include "sim/WaiterHost.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CArchive;
class CStringArray;
class CCook;
class CDrawSurface;
class CPersonSprite;
class CShopSite;
class CVisitor;
class CVisitorGroup;
class CWaiter;

class CGame : public CShopSiteHost,
              public CFloorHost,
              public CVisitorHost,
              public CWaiterHost,
              public CCookHost {
public:
    static constexpr int kGuestTypes = 17;
    static constexpr int kHours = 24;
    static constexpr int kWeekdays = 7;
    static constexpr int kWindowViewSize = 100;
    // The waiting line inside holds this many parties; more walk on.
    static constexpr int kMaxQueue = 10;
    // The screen the street runs across, for a game drawn nowhere.
    static constexpr int kScreenWidth = 640;
    static constexpr int kScreenHeight = 480;
    // The balloon icon of a party that has just been seated.
    static constexpr int kSeatedIcon = 38;
    static constexpr int kApproachUnreachable = 100;
    // The script's pictures stand in front of the floor.
    static constexpr int kOverlayDepth = 400000;
    static constexpr std::int64_t kTemperatureWarningMs = 600000;
    static constexpr std::int64_t kToiletWarningMs = 900000;
    static constexpr std::int64_t kKitchenWarningMs = 600000;
    static constexpr std::int64_t kWaiterWarningMs = 600000;
    // How long the reports stay up before they close by themselves.
    static constexpr int kOpenReportMs = 30000;
    static constexpr int kDayReportMs = 60000;
    static constexpr int kPeriodReportMs = 180000;
    // Security options cost this much per period, each while its flag is set.
    static constexpr std::int32_t kSecurityFees[4] = {5000, 5000, 10000, 15000};

    explicit CGame(GameContext context);
    ~CGame() override;
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    const GameContext& Context() const { return m_context; }

    // ---- The premises -----------------------------------------------------
    // The view's site; the game reads its layer maintenance at every period
    // end. The view owns it and hands it over once, at its first update.
    void SetShopSite(CShopSite* site) { m_site = site; }
    CShopSite* GetShopSite() const { return m_site; }
    // A new layout means new premises: dirt, cleanliness, the rival and
    // ranking figures and the loads start again.
    void ResetShopConditionFigures() override;

    // ---- Dialogs --------------------------------------------------------
    // The simulation's dialogs run modally with a time limit, one at a time.
    int RunTimedDialog(CTimedDialog* dialog, int milliseconds);
    int ShowTimedMessage(const CString& text, unsigned icon, int milliseconds);
    CTimedDialogHost& DialogHost() { return m_dialogHost; }

    // ---- Music and effects ------------------------------------------------
    // The view opens the sound system once, at its first update. The music
    // plays looping until stopped, paused or replaced by another file.
    void OpenSound() { m_sound.OpenSound(); }
    void PlayBgm() { m_sound.PlayBgm(); }
    void PauseBgm(int pause) { m_sound.PauseBgm(pause); }
    void StopBgm() { m_sound.StopBgm(); }
    void SetBgmFile(const CString& path) { m_sound.SetBgmFile(path); }
    void PlayWave(const CString& path) { m_sound.PlayWave(path); }
    CGameSound& Sound() { return m_sound; }
    const CGameSound& Sound() const { return m_sound; }

    // ---- Lifetime -------------------------------------------------------
    // A new game and the start of every load: funds from the global tables,
    // every counter, rating and statistic cleared, store room and rota
    // emptied. The floor, the menu and the business hours stay.
    void ResetStats();
    // Everything on the floor, in the street and on the menu goes.
    void DeleteContents();
    // The fixtures and the interior items go (moving to a new site); tables,
    // staff and guests stay.
    void DeleteSimObjects();
    void RemoveToilet();
    void RemoveRegister();
    void RemoveKitchen();
    void SetClickMode(int mode) { m_clickMode = mode; }
    // A placed item's unique name: its kind and the next serial in six
    // digits ("table000042"). The serial moves on with every call, also when
    // the placing then fails, so a name is never given twice in a game.
    CString MakeItemName(const CString& kind);
    // The frame: the world moves while a game runs and is not paused; the
    // scene is drawn into the back buffer (when there is one) and the
    // script's pictures past their time leave the screen, also while paused.
    void Update(CDrawSurface* backBuffer);
    // A script's picture in front of everything until the multimedia clock
    // passes the expiry.
    void AddOverlay(std::unique_ptr<OverlayText> overlay);

    // ---- Floor cells ------------------------------------------------------
    // 1 when the cell is walkable and nobody's standby cell or part of a
    // table or fixture.
    virtual int IsCellFree(int column, int row) const;
    // The first free cell, walking rings from the floor's outer edge inward,
    // each clockwise from its top-left cell. Leaves the outputs alone when
    // the floor has no free cell.
    void FindFreeCellNear(int& column, int& row) const;
    // The walkable size of the floor and the cells taken by the furniture.
    // The site and the floor objects report them; until the floor has any,
    // the floor is empty.
    virtual int FloorColumns() const;
    virtual int FloorRows() const;
    // The ring walk itself: calls visit for each cell in order until it
    // answers true; false when no cell did.
    static bool WalkRings(int columns, int rows, const std::function<bool(int, int)>& visit);
    int FindTableIndex(const ItemRecord& record) const;
    // The placed item whose record carries that unique name; null for none.
    CFloorItem* FindItemByName(const CString& name) const;

    // ---- Guests ---------------------------------------------------------
    // A party file drawn evenly among the guest type folder's party files in
    // every visitor folder; empty when there is none or no settings.
    CString PickGroupFile(const CString& folder) const;

    // ---- What the floor items ask of the game ---------------------------
    CFloorItem* GetToilet() override { return m_toilet.get(); }
    CFloorItem* GetRegister() override { return m_register.get(); }
    CFloorItem* GetKitchen() override { return m_kitchen.get(); }
    int GetTableCount() const override { return static_cast<int>(m_tables.size()); }
    CTableItem* GetTable(int index) override;
    int GetDecorationCount() const override { return static_cast<int>(m_interiorItems.size()); }
    CFloorItem* GetDecoration(int index) override;
    int GetWaiterCount() const override { return static_cast<int>(m_waiters.size()); }
    FloorPerson GetWaiter(int index) override;
    FloorPerson GetDoorGuest() override;
    FloorPerson GetRegisterGuest() override;
    int GetCookCount() const override { return static_cast<int>(m_cooks.size()); }
    int GetCookOrderCount(int index) const override;
    CookPose GetCookPose(int index) const override;
    void SetCookPose(int index, const CookPose& pose) override;
    bool IsShopOpen() const override { return m_open != 0; }
    std::uint32_t NowMs() const override { return static_cast<std::uint32_t>(MultimediaMs()); }

    // ---- What the people on the floor ask of the game -------------------
    std::uint32_t PersonMilliseconds() const override { return NowMs(); }
    const CWalkGrid* PersonWalkGrid() const override;
    KanvoRect PersonCellRect(int col, int row) const override;
    int PersonCellWidth() const override;
    int PersonCellHeight() const override;
    bool PersonSiteHasGame() const override;
    int PersonGetPattern(const CString& name, int* first) override;

    // ---- What the guests ask of the game --------------------------------
    VisitorSiteModifiers GuestSiteModifiers() const override;
    const GlobalInfo* GuestGlobalInfo() const override { return m_context.global; }
    int GuestWeekday() const override { return m_weekday; }
    int GuestHour() const override { return m_gameTime.GetHour(); }
    int GuestMonth() const override { return m_gameTime.GetMonth() - 1; }
    std::int32_t GuestFigure(GameFigure figure) const override { return m_figures[figure]; }
    int GuestShopOpen() const override { return m_open; }
    VisitorClimate GuestClimate() const override { return {m_ac, m_acStatus, m_acOffset, m_roomTemp}; }
    int GuestAverageDishPrice() const override { return GetAverageDishPrice(); }
    const std::vector<DishRecord>& GuestMenu() const override { return m_menu; }
    int GuestQueueLength() const override { return static_cast<int>(m_queue.size()); }
    void GuestPlaySound(const CString& name) override { PlayEffect(name.c_str()); }

    // ---- The street, the door, the queue and the register -------------------
    // At most one new party of passers-by per frame, at the pace of the
    // hour's traffic.
    void SpawnPasserby();
    // Every street party walks a step; a leader in the door area may bring
    // its party in. Then those that left the screen go.
    void StepStreet(int screenWidth, int screenHeight);
    void RemoveOffscreenGroups(int screenWidth, int screenHeight);
    // Lets the party in: to the door, or to the end of the waiting line.
    // 1 with the party taken over (the pointer is then empty); 0 leaves it
    // with the caller. Forced skips only the party's own wish to come in.
    int TryEnter(std::unique_ptr<CVisitorGroup>& party, int forced);
    // Seats the party at the door at the table, counts it and moves the
    // line up; 0 when the table refused it (it stays at the door).
    int SeatDoorGroup(CTableItem* table);
    // The head of the line steps up to the door when the door is free; the
    // line is placed again either way.
    int AdvanceQueue();
    // The table's finished party gets its bill and walks to the register:
    // 1 when it went, 0 when the register is taken or missing or nobody sits.
    int SendToRegister(CTableItem* table);
    // The party at the register pays and leaves.
    void CheckoutAtRegister();
    // The first table, in table order, free for a party of that size.
    CTableItem* FindFreeTable(int persons) const;
    // Where a person stands to serve a rectangle of cells: of the free cells
    // just outside its sides, the nearest by walking; returns the distance,
    // 100 when none can be reached, -1 for a table not in the game.
    int FindApproachCell(const CellRect& cells, const CPersonSprite& person, int* col, int* row,
                         int* side) const;
    int FindTableApproachCell(const CTableItem* table, const CPersonSprite& person, int* col, int* row,
                              int* side) const;
    int FindCellApproachCell(int cellCol, int cellRow, const CPersonSprite& person, int* col, int* row,
                             int* side) const;
    CVisitorGroup* GetDoorGroup() const { return m_doorGroup.get(); }
    CVisitorGroup* GetRegisterGroup() const { return m_registerGroup.get(); }
    int GetQueueLength() const { return static_cast<int>(m_queue.size()); }
    CVisitorGroup* GetQueuedGroup(int index) const;
    int GetStreetGroupCount() const { return static_cast<int>(m_streetGroups.size()); }
    CVisitorGroup* GetStreetGroup(int index) const;
    // The party seated at a table; null for none.
    static CVisitorGroup* SeatedGroup(const CTableItem& table);
    CTableItem* FindTableByName(const CString& name) const;
    // A party of this game by its id, wherever it is; null when it has gone.
    CVisitorGroup* FindGroup(int id) const;
    // A new party of the game: it gets the game as its host and an id.
    std::unique_ptr<CVisitorGroup> NewGroup();
    // Takes the party, loaded from its file, for a passer-by or a
    // reservation of the type (0..16); null when there is no file or
    // nobody in it.
    std::unique_ptr<CVisitorGroup> LoadGroupOfType(int guestType);

    // ---- Staff ----------------------------------------------------------
    // A waiter or cook joins the game: the game becomes its host; a waiter
    // stands in the scene, shown while the shop is open.
    CWaiter* AddWaiter(std::unique_ptr<CWaiter> waiter);
    CCook* AddCook(std::unique_ptr<CCook> cook);
    int GetWaiterListSize() const { return static_cast<int>(m_waiters.size()); }
    CWaiter* GetWaiterAt(int index) const;
    CCook* GetCookAt(int index) const;
    // The cook (by its character file) when it is on the payroll.
    CCook* FindCookByFile(const CString& file) const;
    CWaiter* FindWaiterByFile(const CString& file) const;
    // Every table, the door and the register go to the first waiter.
    void ResetWaiterAssignment();
    // A table that leaves the floor takes every task and cook order for it
    // along: nothing keeps its name afterwards.
    void ForgetTable(const CString& tableName);
    // A cook who leaves is forgotten by every dish that names it.
    void ForgetCook(const CString& cookFile);
    // A waiter takes a seated party's order at the table.
    void TakeOrder(CTableItem& table, CVisitorGroup& party, CWaiter& waiter);
    void DeleteTables();
    void DeleteWaiters();
    void DeleteCooks();
    void DeleteStreetGroups();

    // ---- Events and scripts (begin) ------------------------------------------
    // (This block belongs to the events and the script language.)
    // Operators of an assignment "name = a op b"; any other word is 0.
    static constexpr int kAssignAdd = 1;
    static constexpr int kAssignSubtract = 2;
    static constexpr int kAssignMultiply = 3;
    static constexpr int kAssignDivide = 4;
    // Shows one fired event and runs its script with the player's answer.
    // Without its sound the event does nothing at all.
    void RunEvent(const EventRecord& event);
    // The script language. A condition is read strictly left to right: at
    // "&&" a false comparison ends it as false, at "||" a true one as true,
    // otherwise the last comparison decides. Syntax errors are told in
    // message boxes; a condition that cannot be read counts as false.
    int EvalCondition(const CStringArray& words);
    // Relations 1 "==", 2 "!=", 3 ">", 4 ">=", 5 "<", 6 "<=".
    int CompareValues(double left, int op, double right) const;
    // A variable's value, else the word read as a number (0 for none).
    double GetValue(const CString& word);
    // The integer behind a variable of that exact name: the game's own
    // member, or for a computed variable the scratch integer with the value
    // just worked out (so writing to it changes nothing). 0 for no variable.
    int LookupVariable(const CString& name, std::int32_t** where);
    void RunScript(const EventRecord& event, int button1, int button2);
    // Stores left op right (cut toward zero, saturated) into the variable;
    // an unknown name does nothing, a division by 0 and an unknown operator
    // are told and store nothing. The weekday stays 1..7 and the level 0..5:
    // a value outside leaves them as they were.
    void Assign(const CString& name, double left, int op, double right);
    // One command statement, its first word lower-cased.
    void ExecCommand(const EventRecord& event, const CStringArray& words);

private:
    // The commands that act on the people and the floor.
    void ScriptClearVisitors();
    void ScriptClose();
    void ScriptEscape();
    void ScriptClearInterior();
    void ScriptSpecialVisitor();
    void ScriptShowImage(const CStringArray& words);
    void ScriptRest(int amount);
    void ScriptGiveUpWaiter();
    void ScriptGiveUpCook();

public:
    // ---- Events and scripts (end) --------------------------------------------

    // ---- Clicks on the restaurant -----------------------------------------------
    // The player's click at a point of the view: the two-click protocol of
    // choosing a party, a table or the register, then a waiter or a table.
    void OnLButtonDown(int x, int y);
    // 1 when the point is on an opaque pixel of the site's scenery in front
    // of the floor.
    int IsOverForeground(int x, int y) const;
    // The guest status of an occupied table; the player may send the party
    // away from it.
    void ShowGuestStatus(CTableItem& table);

    // ---- The saved game ----------------------------------------------------
    // Stores or loads the whole game. Loading starts from a reset game and
    // raises CArchiveException on anything it cannot take; what it built is
    // then gone again and the game is left reset.
    void Serialize(CArchive& ar);

    // ---- Menu management ----------------------------------------------------
    // The menu sheet edits a copy; applying makes the menu equal to it and
    // works out each dish's cost price, cook and quality again.
    void GetMenuList(std::vector<DishRecord>& list) const;
    void ApplyMenuList(const std::vector<DishRecord>& list);
    // The first menu dish with the record's key name; -1 for none.
    int FindDish(const DishRecord& record) const;

    // ---- Staff management -----------------------------------------------------
    void GetWaiterList(std::vector<StaffRecord>& list) const;
    void GetCookList(std::vector<StaffRecord>& list) const;
    // A new waiter or cook from the record's character file; the record
    // takes the standby cell chosen for a waiter. False when the file could
    // not be read (the player was told).
    bool HireStaff(StaffRecord& record);
    void ApplyWaiterList(std::vector<StaffRecord>& list);
    void ApplyCookList(std::vector<StaffRecord>& list);
    // The floor plan's tables, entrance and register duties.
    void ApplyWaiterAssignment(const std::vector<ItemRecord>& items, const std::vector<StaffRecord>& staff);
    // Every waiter's tables in charge name it as their waiter again.
    void RelinkTables();
    void GetRota(std::vector<RotaEntry>& list) const;
    // A new toilet rota; the next rota time follows from the interval (hhmm),
    // and text gets it as "hh:mm" (empty for none).
    void SetRota(int interval, CString& text, const std::vector<RotaEntry>& list);
    void OrderCleaning(int ordered, int days, int fee, const CString& firm);
    int FindWaiterIndex(const StaffRecord& record) const;
    int FindCookIndex(const StaffRecord& record) const;

    // ---- Floor layout -----------------------------------------------------------
    // The placed items (tables, toilet, kitchen, register, decorations) and
    // the store room, as records.
    void GetLayout(std::vector<ItemRecord>& placed, std::vector<ItemRecord>& store) const;
    void ApplyLayout(const std::vector<ItemRecord>& list);
    void AddLayoutItem(const ItemRecord& record);
    void SetStoreRoom(const std::vector<ItemRecord>& list);

    // ---- Business operations --------------------------------------------------
    void SetUniforms(UniformRecord first, UniformRecord second);
    // The largest loan on offer now; emergency becomes 1 for an emergency
    // loan and is left alone otherwise.
    int GetLoanLimit(int& emergency) const;
    void TakeLoan(int amount, int emergency);
    // Renews the toilet, kitchen, register and air conditioning whose flag
    // is set, in that order.
    void Renovate(const int flags[4]);
    // The restaurant moves to the site the view has just loaded.
    void Relocate();

    // ---- Reservations -----------------------------------------------------
    // An arriving reserved party: a reserved table first, then any free
    // table; without one it goes home angry.
    void SeatReservation(std::unique_ptr<CVisitorGroup> party);
    // The full hours, hhmm, a reservation can be planned at.
    std::vector<int> ReservationHours() const;
    CVisitorGroup* GetReservedGroup(int id) const;

    // ---- What the waiters ask of the game ---------------------------------
    int WaiterDoorParty() const override;
    int WaiterRegisterParty() const override;
    bool WaiterHasFreeTableFor(int partyId) const override;
    WaiterTableView WaiterTable(const CString& table) const override;
    void WaiterCallForOrder(const CString& table) override;
    WaiterApproach WaiterApproachTable(const CString& table, const CWaiter& waiter) override;
    WaiterApproach WaiterApproachDoor(const CWaiter& waiter) override;
    bool WaiterFixtureAccess(WaiterFixture fixture, int* col, int* row, int* side) const override;
    void WaiterStatusMessageId(int id, int milliseconds) override;
    void WaiterPlaySound(const CString& name) override;
    void WaiterTakeOrderAt(const CString& table, int partyId, CWaiter& waiter) override;
    double WaiterPartyLeaderStress(int partyId) const override;
    int WaiterSeatDoorParty(CWaiter& waiter) override;
    void WaiterCheckout() override;
    bool WaiterServeDish(const CString& table, const DishRecord& dish, CWaiter& waiter) override;
    void WaiterClearTable(const CString& table) override;
    void WaiterToiletCleaned() override;
    bool WaiterShopOpen() const override { return m_open != 0; }

    // ---- What the cooks ask of the game -----------------------------------
    int CookKitchenGrade() const override { return m_kitchen ? m_kitchen->m_grade : 0; }
    void CookPlayWave(const CString& name) override { PlayEffect(name.c_str()); }
    void DeliverFinishedDish(const CString& table, const DishRecord& dish) override;
    int CookDayEvaluation() const override;
    int CookPreviousEvaluation() const override { return m_averageEvaluation[0] + m_averageEvaluation[1]; }

    // ---- Clock ----------------------------------------------------------
    // One frame's chance to move the clock: 1 when it stepped, 0 when the
    // pace says it is not yet time.
    int AdvanceClock();
    // The start-up picture shown through the window for a weather and hour.
    static int WindowViewPattern(int weather, int hour, bool accepting);
    // The delay of the pace table for a time of day hhmmss (0 without entry).
    int PaceDelay(int hhmmss) const;
    // The game time as hhmmss and hhmm.
    int TimeOfDay() const;
    int TimeOfDayHhmm() const;
    static int WeekdayBefore(int weekday) { return weekday <= 1 ? 7 : weekday - 1; }

    // ---- Statistics and ratings -----------------------------------------
    void RecalcRatings();
    void UpdateAverages();
    // A party has been seated: its size counts for its leader's type in
    // today's hour and all time. Types outside 0..16 are not counted.
    void CountSeatedParty(int guestType, int persons);
    // A dish has been ordered.
    void CountOrder(const CString& dishName);
    // A finished party's leader rated the meal (or left angry with 0 and
    // counted only).
    void CountEvaluation(bool localGuest, int evaluation);
    void CountAngryDeparture(bool localGuest);
    // The closing files the day into the period: each type's day total goes
    // to the weekday of the last opening, today's dishes merge into the
    // period's.
    void FileDayStatistics();
    // Today's guests, sales, costs and dish ranking start again.
    void ClearTodayStatistics();
    // The period end files the period into the month history and makes this
    // period's guests and dishes the last period's.
    void FilePeriodStatistics();
    // The month history for one period: this year's entry of the month; a
    // December period rolls the year over.
    void FileMonthHistory(int month, std::int32_t sales, std::int32_t costs, std::int32_t guests);
    int GetAverageDishPrice() const;
    // Data-sheet accessors.
    void GetHourCounts(int hour, std::vector<int>& out) const;
    void GetWeekdayCounts(int weekdayIndex, std::vector<int>& out) const;
    void GetTodayTotals(int& guests, int& sales) const;
    void GetMonthTotals(int& guests, int& sales) const;
    void GetAllTimeTotals(int& guests, int& sales) const;
    void GetTodayDishRanking(int& count, std::vector<NameCount>& out) const;
    void GetMonthDishRanking(int& count, std::vector<NameCount>& out) const;
    void GetTotalDishRanking(int& count, std::vector<NameCount>& out) const;
    void GetReservationTexts(int& count, std::vector<CString>& times, std::vector<CString>& persons,
                             std::vector<int>& done) const;
    std::int32_t SumGuestsToday() const;
    std::int32_t SumGuestsThisPeriod() const;

    // Figures by name of the block.
    std::int32_t& Figure(GameFigure f) { return m_figures[f]; }
    std::int32_t Figure(GameFigure f) const { return m_figures[f]; }
    std::int32_t& Counter(PeriodCounter c) { return m_periodCounters[c]; }
    std::int32_t Counter(PeriodCounter c) const { return m_periodCounters[c]; }

    // ---- State ----------------------------------------------------------
    // The restaurant's name, as the player gave it.
    CString m_restaurantName;

    // Run state.
    int m_running = 0;
    int m_paused = 0;
    int m_open = 0;         // "isopen": open for business
    int m_accepting = 0;    // guests are admitted today
    int m_holidayToday = 0; // today is the weekly holiday
    int m_closedDays = 0;   // "close": coming days the shop stays shut
    int m_renovated = 0;
    int m_lastOpenWeekday = 0;
    int m_clickMode = -1;

    // Clock and calendar. A zero game time means the game has not started.
    CTime m_gameTime;
    int m_years = 0;
    int m_dayNumber = 0; // "bdate"
    int m_weekday = 0;   // "day": 1..7, a period starts on 1
    std::int64_t m_lastTick = 0;

    // Business hours, hhmmss, and the holiday weekday (0 none).
    int m_openingTime = 110000;
    int m_lastOrderTime = 210000;
    int m_holidayWeekday = 0;

    // Weather and outdoor temperature of the day. They belong to the site
    // the game stands on; the game keeps them until the site takes them over.
    int m_weather = 0;
    int m_outdoorTemp = 0;

    // Money and accounts.
    int m_costsToday = 0;
    int m_income = 0; // "income"
    int m_securityChoice[4] = {0, 0, 0, 0};
    int m_securityFlag[4] = {0, 0, 0, 0}; // "sec1".."sec4"
    int m_cleaningFee = 0;
    int m_cleaningFeesDue = 0;
    int m_cleaningOrdered = 0;
    int m_cleaningActive = 0;
    int m_cleaningDaysLeft = 0;
    int m_cleaningEndDay = 0;
    CString m_cleaningFirm;
    int m_loanBalance = 0; // "balance"
    int m_loanPrincipal = 0;
    int m_loanInterest = 0;
    int m_emergencyLoan = 0;
    int m_purchaseFactorDays = 0;
    double m_purchaseFactor = 0.0;

    // The block of 39 figures and the 17 period counters, in saved order.
    std::array<std::int32_t, FIG_COUNT> m_figures{};
    std::array<std::int32_t, PC_COUNT> m_periodCounters{};

    // Figures outside the block.
    int m_steal = 0;
    int m_rsteal = 0;
    int m_presteal = 0;

    // Climate.
    int m_ac = 1; // "ac": air conditioning installed
    int m_acOffset = 0;
    int m_acStatus = 0; // "acstatus"
    int m_roomTemp = 0;

    // The uniforms of staff of sex 0 and of sex 1.
    UniformRecord m_uniforms[2];

    // Statistics.
    std::int32_t m_guestsToday[kGuestTypes][kHours] = {};
    std::int32_t m_guestsPeriod[kGuestTypes][kWeekdays] = {};
    std::int32_t m_guestsLastPeriod[kGuestTypes][kWeekdays] = {};
    std::int32_t m_guestsAllTime[kGuestTypes] = {};
    CNameCountList m_dishToday;
    CNameCountList m_dishPeriod;
    CNameCountList m_dishLastPeriod;
    CNameCountList m_dishAllTime;
    int m_periodSales = 0;     // "msales"
    int m_periodPurchases = 0; // purchases of the running period
    int m_prevPeriodSales = 0; // sales of the last period
    int m_totalCostsFigure = 0;
    int m_profit = 0; // "mprofit"
    int m_halfProfit = 0;
    int m_otherCostsFigure = 0;
    int m_periodWages = 0;
    int m_periodPurchaseFigure = 0;
    int m_allTimeSales = 0;              // "asales"
    int m_averageEvaluation[2] = {0, 0}; // guests from outside, then local guests
    MonthHistory m_historyThisYear;
    MonthHistory m_historyLastYear;

    // Events.
    CEventList m_events;
    int m_button1 = 0;
    int m_button2 = 0;
    int m_scratchVariable = 0;

    // Toilet rota.
    std::vector<RotaEntry> m_rota;
    int m_rotaInterval = 0;
    int m_nextRotaTime = -1; // hhmm, -1 none
    int m_toiletCleaning = 0;

    // Multimedia times of the last warnings.
    std::int64_t m_lastTemperatureWarning = 0;
    std::int64_t m_lastToiletWarning = 0;
    std::int64_t m_lastKitchenWarning = 0;
    std::int64_t m_lastWaiterWarning = 0;

    // The serial of the next placed item's name; the saved game keeps it.
    std::int32_t m_itemSerial = 1;
    // The table the player's first click chose (a seated party to serve or a
    // dirty table to clear), by its item name; empty for none. A name, so a
    // table sold or deleted in between leaves nothing dangling.
    CString m_chosenTable;
    // Multimedia time at which the next passer-by is due; 0 until first set.
    // Not saved: a loaded game starts the street afresh.
    std::int64_t m_passerbyTimer = 0;

    // The people. Waiters stand in the scene; cooks are drawn by the
    // kitchen. A party belongs to whichever list or slot holds it.
    std::vector<std::unique_ptr<CWaiter>> m_waiters;
    std::vector<std::unique_ptr<CCook>> m_cooks;
    std::vector<std::unique_ptr<CVisitorGroup>> m_streetGroups;
    std::unique_ptr<CVisitorGroup> m_doorGroup;
    std::vector<std::unique_ptr<CVisitorGroup>> m_queue; // in order of arrival
    std::unique_ptr<CVisitorGroup> m_registerGroup;
    // The parties of today's reservations until they arrive, named by the
    // reservation records.
    std::vector<std::unique_ptr<CVisitorGroup>> m_reservedGroups;
    // The id of the next party; ids are never reused within a game.
    int m_nextGroupId = 1;

    // Lists that are plain records.
    std::vector<ItemRecord> m_storeRoom;
    std::vector<ArrivalRecord> m_reservations;
    std::vector<DishRecord> m_menu;

    // Every drawable of the restaurant in depth order (members not owned).
    CSpriteGroup m_scene;

    // The floor's furniture, each in the scene while it stands. A seated
    // party belongs to its table.
    std::vector<std::unique_ptr<CTableItem>> m_tables;
    std::vector<std::unique_ptr<CInteriorItem>> m_interiorItems;
    std::unique_ptr<CToiletItem> m_toilet;
    std::unique_ptr<CKitchenItem> m_kitchen;
    std::unique_ptr<CRegisterItem> m_register;
    // The script's pictures; each keeps its place in memory while the scene
    // points at it.
    std::vector<std::unique_ptr<OverlayText>> m_overlays;

    // The street picture through the window: its start-up picture and the
    // rectangle it fills in the 100 x 100 view.
    int m_windowViewPattern = 0;
    int m_windowViewRect[4] = {0, 0, 0, 0};

protected:
    // ---- What the staff and the floor report -------------------------
    // The game's ratings and warnings read these, gathered fresh each time
    // from the waiters, cooks, tables and fixtures.
    struct WaiterFigures {
        CString name;
        std::int32_t load = 0;
        double cool = 0.0;
        std::int32_t mood = 100;        // satisfaction, 0..100
        std::int32_t minutesWorked = 0; // in this period
        std::int32_t hourlyWage = 0;
    };
    struct CookFigures {
        CString name;
        std::int32_t minutesWorked = 0; // in this period
        std::int32_t hourlyWage = 0;
    };
    struct StaffFigures {
        std::vector<WaiterFigures> waiters;
        std::int32_t ordersWaiting = 0; // orders in the cooks' queues not started
        std::vector<CookFigures> cooks;
    };
    struct FloorFigures {
        RatingInputs ratings; // site, fixtures and furniture values
        std::int32_t tables = 0;
        std::int32_t tablesNotClean = 0;
        std::int32_t seatedPersons = 0;
        std::int32_t toiletClean = 0; // the toilet's clean value
        bool emptyOfGuests = true;    // no party at the door, the register or a table
    };
    virtual StaffFigures CollectStaffFigures() const;
    virtual FloorFigures CollectFloorFigures() const;

    // The three fixtures wear out by the days they have been in use; the
    // price of the item bought sets how long that takes.
    enum class Fixture { Toilet, Kitchen, Register };
    struct FixtureWear {
        bool present = false;
        std::int32_t price = 0;
        std::int32_t daysInUse = 0;
    };
    virtual FixtureWear CollectFixtureWear(Fixture fixture) const;
    // A worn fixture is marked out of order until it is renewed.
    virtual void SetFixtureInOrder(Fixture fixture, int inOrder);
    CFloorItem* FixtureItem(Fixture fixture) const;

    // ---- Steps of the clock ---------------------------------------------
    void OnNewDay();
    virtual void OnNewMonth();
    virtual void OnNewYear();
    void OnMinute();
    void UpdateToiletDirt();
    void OnQuarterHour();
    void ArriveReservations();
    void AnimateStaff();
    void UpdateWindowView(int weather);
    void ClearWaitingQueue();
    void CheckWarnings();
    // A party out of patience leaves unless it is eating, finished or on its
    // way to pay: 1 when it goes (the table, if any, still has to let it go).
    int CheckLeaveAngry(CVisitor* leader, CTableItem* table);
    // The table's orders leave the cooks' queues, one per cook.
    void RemoveOrdersFor(CTableItem* table);
    // The minute of the door party, the register party and the line.
    void WaitingGuestsMinute();
    // A finished party's lingering is over: to the register, and its verdict.
    void FinishVisit(CTableItem& table, CVisitor& leader);
    // Places the waiting line from the waiting point back along the street.
    void PlaceQueue();
    // A party steps up to the door: every member waits there, the leader on
    // the door cell facing in.
    void PutAtDoor(std::unique_ptr<CVisitorGroup> party, bool everyMember);
    // A party leaves the scene and is gone.
    void DiscardGroup(std::unique_ptr<CVisitorGroup>& party);
    // The weather and outdoor temperature of the day go to the site.
    void SyncSiteWeather();

    // ---- The shop day, the settlement, events and reservations ---------
    // The opening buys the day's ingredients and shows the opening report;
    // the closing books the day and shows the day report.
    virtual void OpenShop();
    virtual void CloseShop();
    // The seven-day settlement: wages, costs, the period report, rankings,
    // then the period's statistics are filed.
    virtual void EndMonth();
    // The magazines rank the shop, then the level may rise; both read the
    // period's figures before they are filed.
    virtual void RankShops();
    virtual void CheckPromotion();
    // Today's events are chosen at each new day; the due ones of a minute run.
    virtual void ScheduleTodaysEvents();
    virtual void RunDueEvents(int hhmm);
    // The next waiter on the toilet rota goes cleaning, and the next rota
    // time moves on by the interval.
    virtual void RotateToiletCleaning();
    // The first waiter of that exact name takes the toilet cleaning as its
    // last task; false when no waiter has the name.
    virtual bool SendWaiterToCleanToilet(const CString& waiterName);
    // Today's reservations are planned at each new day.
    virtual void PlanReservations();
    // The site chooses the traffic of the hour for the time and weekday.
    virtual void SelectHourSlot();

    // ---- People and floor objects (each runs over its own objects) -----
    void AgeFixtures();           // toilet, kitchen and register one day older
    void StaffDailyUpdate();      // waiters' and cooks' day
    void StaffAbsenceCountdown(); // days of absence one less
    void StaffMonthlyUpdate();
    void StaffYearlyUpdate();
    // Every waiter's and cook's minutes worked start again with the period.
    virtual void ClearStaffMinutesWorked();
    void EndStaffDay();       // waiters off the floor, tasks dropped
    void PutStaffOnFloor();   // present waiters to their standby cells
    void GuestsMinute();      // seated, door, register and queued parties
    void StaffMinute();       // waiters' and cooks' minute
    void StaffHourlyStress(); // waiters' stress of the hour
    void TickSeatedGuests();  // guests at tables count one more tick
    // Each frame: every waiter looks for work, then every waiter steps.
    void StepStaff();

    // A notice that needs the player: the timed message box with the
    // exclamation icon.
    void ShowNotice(unsigned stringId, const CString& arg, int milliseconds);
    // Posts a short text for the status line, "%1" replaced with arg. It
    // waits as the pending status message until the view takes it over at
    // the next clock step that moves; a newer one replaces it.
    void ShowStatus(unsigned stringId, int milliseconds);
    void ShowStatus(unsigned stringId, const CString& arg, int milliseconds);
    // The global tables' temperature of a calendar month (1..12).
    int MonthTemperature(int month) const;
    // True while no cleaning contract, closed day or holiday keeps the shop
    // from doing business today.
    bool IsBusinessDay() const;
    std::int64_t MultimediaMs() const { return m_context.milliseconds ? m_context.milliseconds() : 0; }
    int DaysPerMonth() const;
    // Plays a sound effect found along the sound folders; a missing file is
    // told by the search and nothing plays.
    void PlayEffect(const char* name);
    // A time of day hhmm plus a span hhmm, minutes carried, past midnight
    // starting again from 0000.
    static int AddHhmm(int hhmm, int span);

private:
    // Steps of the opening, closing and settlement.
    std::int32_t RestockMenu();
    void ShowOpeningReport(std::int32_t purchases);
    void CheckFixtureWear(CString& notes);
    void CloseNextDay();
    void ShowDayReport(std::int32_t guests, const CString& notes);
    std::int32_t ComputeWages() const;
    std::int32_t LayerMaintenance() const;
    std::int32_t SecurityFees() const;

    GameContext m_context;
    CShopSite* m_site = nullptr; // not owned
    CTimedDialogHost m_dialogHost;
    CGameSound m_sound;
};
