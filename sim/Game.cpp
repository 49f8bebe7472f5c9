/*
 * Resets and tears down a game, runs its frame step, and answers questions about floor cells,
 * placed items and fixtures for the ratings and for the people on the floor. The lists and slots
 * own their objects through unique_ptr while m_scene holds bare pointers to the same sprites, so a
 * sprite has to leave the scene before its owner lets it go. The site, the fixtures and parts of
 * the context may be null; the lookups then answer with zero, null or empty values. Because
 * FloorColumns and FloorRows fall to 0 without a site, the cell searches end without touching it.
 */
#include "sim/Game.h"

#include "data/GlobalInfo.h"
#include "data/ShopSite.h"
#include "data/TextFunctions.h"
#include "gfx/DrawSurface.h"
#include "gfx/PatternRegistry.h"
#include "sim/Cook.h"
#include "sim/SimMath.h"
#include "sim/VisitorGroup.h"
#include "sim/Waiter.h"

#include <utility>

// The dialog host and the sound are built from m_context, not from the parameter, which has been
// moved from by then. This relies on m_context being declared before both of them in the class.
CGame::CGame(GameContext context)
    : m_context(std::move(context)), m_dialogHost(m_context.ui, m_context.milliseconds),
      m_sound(m_context.ui, m_context.settings) {}

// The teardown runs in the body, while the scene and the lists still exist; the members themselves
// are destroyed only afterwards.
CGame::~CGame() {
    DeleteContents();
}

void CGame::ResetStats() {
    // The blanket fills come first, because the funds and the attraction are then written over the
    // zeros.
    m_figures.fill(0);
    m_periodCounters.fill(0);
    m_figures[FIG_FUNDS] = m_context.global ? m_context.global->funds : 0;
    m_figures[FIG_ATTRACTION] = 100;

    m_open = 0;
    m_closedDays = 0;
    m_lastOpenWeekday = 0;
    m_renovated = 0;

    m_costsToday = 0;
    m_income = 0;
    for (int k = 0; k < 4; ++k) {
        m_securityChoice[k] = 0;
        m_securityFlag[k] = 0;
    }
    m_cleaningFee = 0;
    m_cleaningFeesDue = 0;
    m_cleaningOrdered = 0;
    m_cleaningActive = 0;
    m_cleaningDaysLeft = 0;
    m_cleaningEndDay = 0;
    m_cleaningFirm.Empty();
    m_loanBalance = 0;
    m_loanPrincipal = 0;
    m_loanInterest = 0;
    m_emergencyLoan = 0;
    m_purchaseFactorDays = 0;
    m_purchaseFactor = 0.0;

    m_steal = 0;
    m_rsteal = 0;
    m_presteal = 0;

    m_ac = 1;
    m_acOffset = 0;
    m_acStatus = 0;
    m_roomTemp = 0;

    for (auto& row : m_guestsToday)
        for (auto& v : row)
            v = 0;
    for (int t = 0; t < kGuestTypes; ++t) {
        for (int d = 0; d < kWeekdays; ++d) {
            m_guestsPeriod[t][d] = 0;
            m_guestsLastPeriod[t][d] = 0;
        }
        m_guestsAllTime[t] = 0;
    }
    // Assigning a fresh list drops both the names and their counts.
    m_dishToday = CNameCountList();
    m_dishPeriod = CNameCountList();
    m_dishLastPeriod = CNameCountList();
    m_dishAllTime = CNameCountList();
    m_periodSales = 0;
    m_periodPurchases = 0;
    m_prevPeriodSales = 0;
    m_totalCostsFigure = 0;
    m_profit = 0;
    m_halfProfit = 0;
    m_otherCostsFigure = 0;
    m_periodWages = 0;
    m_periodPurchaseFigure = 0;
    m_allTimeSales = 0;
    m_averageEvaluation[0] = 0;
    m_averageEvaluation[1] = 0;
    m_historyThisYear = MonthHistory();
    m_historyLastYear = MonthHistory();

    m_button1 = 0;
    m_button2 = 0;
    m_scratchVariable = 0;

    m_rota.clear();
    m_rotaInterval = 0;
    // The value for no rota time is -1 because 0 is a valid hhmm time, midnight.
    m_nextRotaTime = -1;
    m_toiletCleaning = 0;

    m_lastTemperatureWarning = 0;
    m_lastToiletWarning = 0;
    m_lastKitchenWarning = 0;
    m_lastWaiterWarning = 0;

    m_sound.m_bgmFile.Empty();
    m_storeRoom.clear();

    // What lives for the whole program starts again with each game: a
    // message of the old game must not reach the new one's status line, and
    // the new one's street and names begin from scratch. A load reads the
    // serial back over this.
    SetStatusMessage(CString(), 0);
    // The first item placed after this gets a name ending in 000001.
    m_itemSerial = 1;
    m_chosenTable.Empty();
    m_passerbyTimer = 0;
    // The events are read again from the event files.
    m_events.LoadAll(m_context.settings);
}

void CGame::ResetShopConditionFigures() {
    // The funds are not in this list, so the money survives a change of layout.
    static constexpr GameFigure kCleared[] = {
        FIG_TOILET_DIRT, FIG_RESERVED_7,  FIG_RESERVED_29, FIG_BSCLEAN, FIG_WAITER_LOAD,
        FIG_RIVAL,       FIG_SITE_RATING, FIG_COMFORT,     FIG_GRADE,   FIG_KITCHEN_LOAD,
        FIG_CLEAN,       FIG_JRANK,       FIG_JMAX,
    };
    for (GameFigure f : kCleared)
        m_figures[f] = 0;
    // Attraction restarts at 100 as in ResetStats, not at 0 like the figures in the list.
    m_figures[FIG_ATTRACTION] = 100;
}

namespace {

// A missing fixture is accepted, so callers need not check. The scene must forget the sprite
// before reset destroys it, or it would keep a dangling pointer.
template <class Item> void RemoveFixture(std::unique_ptr<Item>& item, CSpriteGroup& scene) {
    if (!item)
        return;
    scene.Remove(item.get());
    item.reset();
}

} // namespace

void CGame::DeleteContents() {
    DeleteTables();
    DeleteWaiters();
    DeleteStreetGroups();
    DeleteCooks();
    RemoveToilet();
    RemoveRegister();
    RemoveKitchen();
    ClearWaitingQueue();
    DiscardGroup(m_registerGroup);
    m_reservedGroups.clear();
    m_reservations.clear();
    // The scene needs no clean-up here: Update takes each overlay out of it again before it
    // returns.
    m_overlays.clear();
    m_menu.clear();
    // With the tables gone no first click is pending, and nothing the old
    // game said is left to show.
    m_chosenTable.Empty();
    SetStatusMessage(CString(), 0);
}

void CGame::DeleteSimObjects() {
    RemoveRegister();
    RemoveToilet();
    RemoveKitchen();
    // All items leave the scene first; the clear after the loop then destroys them.
    for (auto& item : m_interiorItems)
        m_scene.Remove(item.get());
    m_interiorItems.clear();
}

void CGame::RemoveToilet() {
    RemoveFixture(m_toilet, m_scene);
}

void CGame::RemoveRegister() {
    RemoveFixture(m_register, m_scene);
}

void CGame::RemoveKitchen() {
    RemoveFixture(m_kitchen, m_scene);
}

CString CGame::MakeItemName(const CString& kind) {
    CString name;
    // Six digits are a minimum, not a limit: serial 42 gives "table000042", while serial 1000000
    // gives "table1000000".
    name.Format("%s%06d", kind.c_str(), static_cast<int>(m_itemSerial));
    m_itemSerial = WrapAdd(m_itemSerial, 1);
    return name;
}

void CGame::Update(CDrawSurface* backBuffer) {
    if (m_running && !m_paused) {
        // Without a back buffer, or with one that reports no size, the street still runs across a
        // 640 x 480 screen, so the simulation does not depend on drawing.
        const int width = backBuffer && backBuffer->width > 0 ? backBuffer->width : kScreenWidth;
        const int height = backBuffer && backBuffer->height > 0 ? backBuffer->height : kScreenHeight;
        SpawnPasserby();
        StepStreet(width, height);
        StepStaff();
    }

    // Wipes the previous frame's sprites; it has to come before the scene is drawn.
    if (backBuffer)
        backBuffer->RestoreFromBackground();
    for (const auto& overlay : m_overlays) {
        // Overlays join the scene for this one draw only. Their depth key is set again each frame,
        // so they stay in front whatever it held before.
        overlay->sprite.m_depthKey = kOverlayDepth;
        m_scene.Add(&overlay->sprite);
    }
    if (backBuffer)
        m_scene.Draw(backBuffer);
    const std::int64_t now = MultimediaMs();
    // Counting down lets an erase shift only entries already visited. The sprite leaves the scene
    // before the erase destroys it. The test is strict: an overlay with expiry 5000 is still kept
    // at 5000 and goes at 5001. As this follows the draw, an expired overlay is still in that
    // frame's picture.
    for (std::size_t i = m_overlays.size(); i-- > 0;) {
        m_scene.Remove(&m_overlays[i]->sprite);
        if (m_overlays[i]->expiry < now)
            m_overlays.erase(m_overlays.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

int CGame::RunTimedDialog(CTimedDialog* dialog, int milliseconds) {
    return m_dialogHost.RunTimedDialog(dialog, milliseconds);
}

int CGame::ShowTimedMessage(const CString& text, unsigned icon, int milliseconds) {
    return m_dialogHost.ShowTimedMessage(text, icon, milliseconds);
}

void CGame::AddOverlay(std::unique_ptr<OverlayText> overlay) {
    // Dropping null here lets Update use the entries without checking them.
    if (overlay)
        m_overlays.push_back(std::move(overlay));
}

int CGame::FloorColumns() const {
    return m_site ? m_site->m_columns : 0;
}

int CGame::FloorRows() const {
    return m_site ? m_site->m_rows : 0;
}

int CGame::IsCellFree(int column, int row) const {
    // Without a walk grid every cell lies outside the floor.
    if (column < 0 || row < 0 || column >= FloorColumns() || row >= FloorRows())
        return 0;
    // m_site can be used here because a null site gives a floor of 0 columns, which the range test
    // above has already turned away.
    if (!m_site->m_walkGrid.IsWalkable(column, row))
        return 0;
    // A standby cell stays reserved even while its waiter is somewhere else.
    for (const auto& waiter : m_waiters)
        if (waiter->m_standbyCol == column && waiter->m_standbyRow == row)
            return 0;
    // Right and bottom are exclusive: an item with left 2 and right 4 covers columns 2 and 3. A
    // null item covers nothing, so absent fixtures can be passed in. Decorations are not tested
    // below; one blocks a cell only through the walk grid.
    auto inside = [column, row](const CFloorItem* item) {
        return item && column >= item->m_cells.left && column < item->m_cells.right &&
               row >= item->m_cells.top && row < item->m_cells.bottom;
    };
    for (const auto& table : m_tables)
        if (inside(table.get()))
            return 0;
    if (inside(m_kitchen.get()) || inside(m_register.get()) || inside(m_toilet.get()))
        return 0;
    return 1;
}

// Each side skips the corner the side before it visited, so no cell is visited twice. On a 3 x 3
// floor the order is (0,0) (1,0) (2,0) (2,1) (2,2) (1,2) (0,2) (0,1), then the bounds close in to
// 1..1 and (1,1) ends the walk. With no columns or no rows the loop never starts.
bool CGame::WalkRings(int columns, int rows, const std::function<bool(int, int)>& visit) {
    int left = 0;
    int top = 0;
    int right = columns - 1;
    int bottom = rows - 1;
    while (left <= right && top <= bottom) {
        for (int x = left; x <= right; ++x)
            if (visit(x, top))
                return true;
        for (int y = top + 1; y <= bottom; ++y)
            if (visit(right, y))
                return true;
        // A ring of one row or one column has no way back.
        if (bottom > top)
            for (int x = right - 1; x >= left; --x)
                if (visit(x, bottom))
                    return true;
        // In a single column the right side has already covered these cells. Stopping above top
        // leaves out the ring's starting cell.
        if (right > left)
            for (int y = bottom - 1; y > top; --y)
                if (visit(left, y))
                    return true;
        ++left;
        ++top;
        --right;
        --bottom;
    }
    return false;
}

void CGame::FindFreeCellNear(int& column, int& row) const {
    // The values passed in do not steer the search. The walk's answer is dropped, so a caller that
    // must notice a full floor has to preset the outputs and compare them afterwards.
    WalkRings(FloorColumns(), FloorRows(), [&](int x, int y) {
        if (!IsCellFree(x, y))
            return false;
        column = x;
        row = y;
        return true;
    });
}

// The index is a position in m_tables and goes stale when a table before it is removed; keep the
// name for longer use.
int CGame::FindTableIndex(const ItemRecord& record) const {
    if (!(record.kind == "table"))
        return -1;
    for (std::size_t i = 0; i < m_tables.size(); ++i)
        if (m_tables[i]->m_record.name == record.name)
            return static_cast<int>(i);
    return -1;
}

// Tables are searched first, then decorations, then the fixtures, and the first match wins. The
// game keeps ownership, so the pointer is good only while the item stands.
CFloorItem* CGame::FindItemByName(const CString& name) const {
    for (const auto& table : m_tables)
        if (table->m_record.name == name)
            return table.get();
    for (const auto& item : m_interiorItems)
        if (item->m_record.name == name)
            return item.get();
    CFloorItem* const fixtures[] = {m_toilet.get(), m_kitchen.get(), m_register.get()};
    for (CFloorItem* fixture : fixtures)
        if (fixture && fixture->m_record.name == name)
            return fixture;
    return nullptr;
}

CTableItem* CGame::GetTable(int index) {
    // The range test comes before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (index < 0 || index >= GetTableCount())
        return nullptr;
    return m_tables[static_cast<std::size_t>(index)].get();
}

CFloorItem* CGame::GetDecoration(int index) {
    if (index < 0 || index >= GetDecorationCount())
        return nullptr;
    return m_interiorItems[static_cast<std::size_t>(index)].get();
}

CString CGame::PickGroupFile(const CString& folder) const {
    if (!m_context.settings)
        return CString();
    return CVisitorGroup::PickGroupFile(*m_context.settings, folder);
}

const CWalkGrid* CGame::PersonWalkGrid() const {
    // The pointer leads into the site itself and must not be kept beyond it.
    return m_site ? &m_site->m_walkGrid : nullptr;
}

KanvoRect CGame::PersonCellRect(int col, int row) const {
    return m_site ? m_site->GetCellRect(col, row) : KanvoRect{};
}

int CGame::PersonCellWidth() const {
    return m_site ? m_site->m_cellWidth : 0;
}

int CGame::PersonCellHeight() const {
    return m_site ? m_site->m_cellHeight : 0;
}

bool CGame::PersonSiteHasGame() const {
    return m_site && m_site->m_game;
}

int CGame::PersonGetPattern(const CString& name, int* first) {
    if (!m_context.patterns) {
        // The output is set even without a registry, so the caller does not read an unset number;
        // first itself may be null.
        if (first)
            *first = 0;
        return 0;
    }
    return m_context.patterns->GetPattern(name, first);
}

VisitorSiteModifiers CGame::GuestSiteModifiers() const {
    VisitorSiteModifiers m;
    // Without a site the guests get the default modifiers of the struct.
    if (!m_site)
        return m;
    m.money = m_site->m_guestMoney;
    m.grade = m_site->m_guestGrade;
    m.trend = m_site->m_guestTrend;
    m.clean = m_site->m_guestClean;
    m.hope = m_site->m_guestHope;
    m.stay = m_site->m_guestStay;
    m.localPercent = m_site->GetJimoCount();
    return m;
}

// Null means that the fixture is not on the floor; the wear methods below rely on this to skip it.
CFloorItem* CGame::FixtureItem(Fixture fixture) const {
    switch (fixture) {
    case Fixture::Toilet:
        return m_toilet.get();
    case Fixture::Kitchen:
        return m_kitchen.get();
    case Fixture::Register:
        return m_register.get();
    }
    return nullptr;
}

CGame::FixtureWear CGame::CollectFixtureWear(Fixture fixture) const {
    FixtureWear wear;
    // An absent fixture leaves present false and the numbers 0, so test present before reading the
    // price or the days.
    if (const CFloorItem* item = FixtureItem(fixture)) {
        wear.present = true;
        wear.price = item->m_record.price;
        wear.daysInUse = item->m_daysInUse;
    }
    return wear;
}

void CGame::SetFixtureInOrder(Fixture fixture, int inOrder) {
    if (CFloorItem* item = FixtureItem(fixture))
        item->m_inOrder = inOrder;
}

// Fixtures out of order age as well: m_inOrder is not looked at.
void CGame::AgeFixtures() {
    for (Fixture f : {Fixture::Toilet, Fixture::Kitchen, Fixture::Register})
        if (CFloorItem* item = FixtureItem(f))
            item->m_daysInUse = WrapAdd(item->m_daysInUse, 1);
}

// Gathers everything anew from the objects on each call. A missing fixture leaves its flag and
// values at their defaults, so a grade of 0 means something only together with the flag.
CGame::FloorFigures CGame::CollectFloorFigures() const {
    FloorFigures f;
    f.ratings.uniformGrade[0] = m_uniforms[0].grade;
    f.ratings.uniformGrade[1] = m_uniforms[1].grade;
    f.ratings.uniformTrend[0] = m_uniforms[0].trend;
    f.ratings.uniformTrend[1] = m_uniforms[1].trend;
    if (m_toilet) {
        f.ratings.hasToilet = true;
        f.ratings.toiletGrade = m_toilet->m_grade;
        f.toiletClean = m_toilet->m_clean;
    }
    if (m_kitchen) {
        f.ratings.hasKitchen = true;
        f.ratings.kitchenGrade = m_kitchen->m_grade;
    }
    if (m_register) {
        f.ratings.hasRegister = true;
        f.ratings.registerGrade = m_register->m_grade;
    }
    // Tables first, then the decorations, as the ratings average them.
    for (const auto& table : m_tables)
        f.ratings.items.push_back({table->m_grade, table->m_comf, table->m_cool});
    for (const auto& item : m_interiorItems)
        f.ratings.items.push_back({item->m_grade, item->m_comf, item->m_cool});
    f.tables = static_cast<std::int32_t>(m_tables.size());
    // Only the door and the register are checked here; parties in the waiting line or on the
    // street do not keep the floor from counting as empty.
    if (m_doorGroup || m_registerGroup)
        f.emptyOfGuests = false;
    for (const auto& table : m_tables) {
        // Counted whether or not a party sits there. With a party of 3 at one table that is not
        // clean and a second, unoccupied one that is not clean either, the result is
        // tablesNotClean 2 and seatedPersons 3.
        if (table->m_state != CTableItem::kStateClean)
            ++f.tablesNotClean;
        if (const CTableParty* party = table->GetParty()) {
            f.seatedPersons = WrapAdd(f.seatedPersons, party->GetGuestCount());
            f.emptyOfGuests = false;
        } else if (table->m_state != CTableItem::kStateClean) {
            // A table still to be cleared also keeps the floor from counting as empty, even with
            // nobody seated at it.
            f.emptyOfGuests = false;
        }
    }
    return f;
}
