// A month of business in the sample world. The busiest sample site, a real
// game's furniture, staff and menu, the street open to every party file:
// the restaurant runs by itself for four game weeks with several seeds, and
// the whole time every party is in exactly one place and moves only the way
// guests move, the seats, tables, tasks and cook orders agree with each
// other, the stock and the funds move only as the rules move them, and the
// shop opens and closes every business day.
//
// The soak runs KORVEL_SOAK_DAYS game days (28 unless set; fewer in the
// sanitizer build, where every frame costs many times as much).
#include "fw/StringTable.h"
#include "sampleworld/SampleRestaurant.h"
#include "sampleworld/SilentUi.h"
#include "sim/Cook.h"
#include "sim/Game.h"
#include "sim/SeatedParty.h"
#include "sim/TimedDialog.h"
#include "sim/TimedMessageDialog.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"
#include "sim/Waiter.h"
#include "tests/content/ContentCheck.h"
#include "tests/data/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using sampleworld::CSampleRestaurant;

// The silent interface, counting what the game showed: dialogs by kind,
// notices by text, sounds by file name, and every message box.
class CCountingUi : public sampleworld::CSilentUi {
public:
    int RunModalDialog(CTimedDialog& dialog, int) override {
        ++m_dialogs[dialog.GetKind()];
        if (const auto* message = dynamic_cast<const CTimedMessageDialog*>(&dialog))
            ++m_notices[std::string(message->GetText().view())];
        return 2;
    }
    int ShowMessageBox(const CString& text, unsigned) override {
        m_boxes.push_back(text);
        return 1;
    }
    bool LoadWave(int, const CString& path) override {
        const std::string p(path.view());
        ++m_sounds[p.substr(p.find_last_of('\\') + 1)];
        return true;
    }

    int Dialogs(const std::string& kind) const {
        const auto it = m_dialogs.find(kind);
        return it == m_dialogs.end() ? 0 : it->second;
    }
    int Notices(const CString& text) const {
        const auto it = m_notices.find(std::string(text.view()));
        return it == m_notices.end() ? 0 : it->second;
    }
    int Sounds(const std::string& name) const {
        const auto it = m_sounds.find(name);
        return it == m_sounds.end() ? 0 : it->second;
    }
    const std::vector<CString>& Boxes() const { return m_boxes; }

private:
    std::map<std::string, int> m_dialogs;
    std::map<std::string, int> m_notices;
    std::map<std::string, int> m_sounds;
    std::vector<CString> m_boxes;
};

// Every move of the funds, with what the rules say it should have been.
struct MoneyMove {
    enum Kind { kOpening, kClosing, kSettlement, kRenewal };
    Kind kind = kOpening;
    int day = 0;
    std::int32_t before = 0;
    std::int32_t after = 0;
    std::int32_t expected = 0; // the change the rules give
};

// The game with its steps of the shop day watched: each opening, closing
// and settlement is journalled with the funds before and after.
class CSoakGame : public CGame {
public:
    explicit CSoakGame(GameContext context) : CGame(std::move(context)) {}
    using CGame::CollectFloorFigures;
    using CGame::FloorFigures;
    using CGame::IsBusinessDay;

    std::vector<MoneyMove> m_moves;
    // Sales booked at the register since the last closing, told by the
    // soak's own count of paying parties.
    std::int64_t m_checkedOutSales = 0;
    std::function<void()> m_onClosing; // runs before the closing books the day
    std::function<void()> m_onOpening; // runs after the opening

protected:
    void OpenShop() override {
        // What the player's menu costs at the market, funds permitting.
        std::int32_t expected = 0;
        for (const DishRecord& d : m_menu)
            expected -= static_cast<std::int32_t>(static_cast<double>(d.costPrice) * d.purchaseQuantity);
        MoneyMove move{MoneyMove::kOpening, m_dayNumber, Figure(FIG_FUNDS), 0, expected};
        CGame::OpenShop();
        move.after = Figure(FIG_FUNDS);
        m_moves.push_back(move);
        if (m_onOpening)
            m_onOpening();
    }
    void CloseShop() override {
        if (m_onClosing)
            m_onClosing();
        const std::size_t at = m_moves.size();
        MoneyMove move{MoneyMove::kClosing, m_dayNumber, Figure(FIG_FUNDS), 0,
                       static_cast<std::int32_t>(m_checkedOutSales)};
        m_checkedOutSales = 0;
        CGame::CloseShop();
        move.after = Figure(FIG_FUNDS);
        // A settlement inside the closing (a period's last day that ran
        // past midnight) has been journalled on its own.
        for (std::size_t i = at; i < m_moves.size(); ++i)
            move.expected += m_moves[i].after - m_moves[i].before;
        m_moves.insert(m_moves.begin() + static_cast<std::ptrdiff_t>(at), move);
    }
    void EndMonth() override {
        MoneyMove move{MoneyMove::kSettlement, m_dayNumber, Figure(FIG_FUNDS), 0, 0};
        CGame::EndMonth();
        move.after = Figure(FIG_FUNDS);
        move.expected = -m_totalCostsFigure;
        m_moves.push_back(move);
    }
};

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultDays = 7;
#else
constexpr int kDefaultDays = 28;
#endif

int SoakDays() {
    if (const char* text = std::getenv("KORVEL_SOAK_DAYS")) {
        const int days = std::atoi(text);
        if (days > 0)
            return days;
    }
    return kDefaultDays;
}

// Where a party is. The order is the way in: a party only ever moves to a
// later place, or leaves.
enum Place { kStreet, kQueue, kDoor, kTable, kRegister, kReserved };
const char* const kPlaceNames[] = {"street", "queue", "door", "table", "register", "reservation"};

struct Sighting {
    int id = 0;
    Place place = kStreet;
    const CVisitorGroup* group = nullptr;
    const CTableItem* table = nullptr;
    int leaderState = 0;
    int bill = 0;
};

// What one seed's month showed.
struct Figures {
    int days = 0;
    int businessDays = 0;
    int openings = 0;
    int closings = 0;
    std::vector<int> guestsPerDay;
    std::vector<std::int64_t> salesPerDay;
    int passersBy = 0;
    int walkedOn = 0;
    int admitted = 0;
    int paid = 0;
    int angryAtTable = 0;
    int angryByState[CVisitor::kGoingToPay + 1] = {};
    int angryWaiting = 0;
    int sentHomeAtLastOrder = 0;
    int reserved = 0;
    int reservationsSeated = 0;
    int renewals = 0;
    int longestQueue = 0;
    int longestWaitMinutes = 0;     // queue and door, from coming in to a table
    int longestTableMinutes = 0;    // seated to getting up
    int longestRegisterMinutes = 0; // at the register
    int latestClosingAfterLastOrder = 0;
    std::size_t fullestTray = 0;
    std::int32_t fundsStart = 0;
    std::int32_t fundsEnd = 0;
};

class CSoak {
public:
    // The leader of a party waits this long at most, anywhere, before the
    // rules have it seated, sent home or gone: more is a party stuck.
    static constexpr int kWaitBound = 300;
    static constexpr int kTableBound = 360;
    static constexpr int kRegisterBound = 120;
    // After the last order the floor empties within this many minutes.
    static constexpr int kClosingBound = 180;
    static constexpr int kFailuresShown = 25;

    CSoak(CSampleRestaurant& world, CSoakGame& game, const CCountingUi& ui)
        : m_w(world), m_g(game), m_ui(ui) {
        m_figures.fundsStart = m_g.Figure(FIG_FUNDS);
        m_g.m_onOpening = [this] { OnOpening(); };
        m_g.m_onClosing = [this] { OnClosing(); };
        m_noTableText = LoadStringId(560);
    }
    ~CSoak() {
        m_g.m_onOpening = nullptr;
        m_g.m_onClosing = nullptr;
    }

    void Run(int days) {
        m_days = days;
        m_w.Frame(); // the first step sets the clock
        Snapshot(m_previous);
        m_lastMinute = GameMinute();
        while (m_g.m_dayNumber <= days && m_failures < kFailuresShown * 4) {
            const bool wasAccepting = m_g.m_accepting != 0;
            m_w.Frame();
            std::vector<Sighting> now;
            Snapshot(now);
            Compare(m_previous, now, wasAccepting);
            m_previous = std::move(now);
            if (m_g.GetQueueLength() > CGame::kMaxQueue)
                Fail("the queue holds " + std::to_string(m_g.GetQueueLength()));
            m_figures.longestQueue = std::max(m_figures.longestQueue, m_g.GetQueueLength());
            const long minute = GameMinute();
            if (minute != m_lastMinute) {
                m_lastMinute = minute;
                MinuteChecks();
            }
        }
        m_figures.days = days;
        m_figures.fundsEnd = m_g.Figure(FIG_FUNDS);
        EXPECT_LT(m_failures, kFailuresShown * 4) << "stopped early";
    }

    void FinalChecks() {
        // Every business day had its opening and its closing, and no other
        // day had either.
        for (int day = 1; day <= m_figures.days; ++day) {
            SCOPED_TRACE("day " + std::to_string(day));
            const bool business = m_businessDays.count(day) > 0;
            EXPECT_EQ(m_openedOn.count(day), business ? 1u : 0u);
            EXPECT_EQ(m_closedAfterOpeningOn.count(day), business ? 1u : 0u);
        }
        EXPECT_EQ(m_figures.openings, m_figures.businessDays);
        EXPECT_EQ(m_figures.closings, m_figures.openings);
        // Funds moved only by the day's openings and closings, the
        // settlements and the player's renewals.
        for (const MoneyMove& m : m_g.m_moves) {
            SCOPED_TRACE("day " + std::to_string(m.day) + " move " + std::to_string(m.kind));
            EXPECT_EQ(m.after - m.before, m.expected);
        }
        EXPECT_EQ(m_w.messages.Count(), 0u) << (m_w.messages.Count() ? Text(m_w.messages.Requests()[0]) : "");
        EXPECT_TRUE(m_ui.Boxes().empty());
        EXPECT_TRUE(m_w.kanvoErrors.empty()) << (m_w.kanvoErrors.empty() ? "" : m_w.kanvoErrors[0]);
    }

    const Figures& Result() const { return m_figures; }

private:
    static std::string Text(const MessageRequest& r) { return r.utf8 ? r.text : CString(r.text).ToUtf8(); }

    void Fail(const std::string& what) {
        ++m_failures;
        if (m_failures <= kFailuresShown)
            ADD_FAILURE() << "day " << m_g.m_dayNumber << " " << m_g.TimeOfDay() << ": " << what;
    }

    long GameMinute() const {
        return static_cast<long>(m_g.m_dayNumber) * 1440 + m_g.m_gameTime.GetHour() * 60 +
               m_g.m_gameTime.GetMinute();
    }

    // ---- Where everybody is, every frame -----------------------------------
    void Snapshot(std::vector<Sighting>& out) const {
        out.clear();
        auto add = [&out](const CVisitorGroup* g, Place p, const CTableItem* table = nullptr) {
            if (!g)
                return;
            const CVisitor* leader = g->GetLeader();
            out.push_back({g->m_id, p, g, table, leader ? leader->m_state : -1, g->m_bill});
        };
        for (int i = 0; i < m_g.GetStreetGroupCount(); ++i)
            add(m_g.GetStreetGroup(i), kStreet);
        for (int i = 0; i < m_g.GetQueueLength(); ++i)
            add(m_g.GetQueuedGroup(i), kQueue);
        add(m_g.GetDoorGroup(), kDoor);
        for (const auto& table : m_g.m_tables)
            add(CGame::SeatedGroup(*table), kTable, table.get());
        add(m_g.GetRegisterGroup(), kRegister);
        for (const auto& group : m_g.m_reservedGroups)
            add(group.get(), kReserved);
        std::sort(out.begin(), out.end(), [](const Sighting& a, const Sighting& b) { return a.id < b.id; });
    }

    void Compare(const std::vector<Sighting>& before, const std::vector<Sighting>& now, bool wasAccepting) {
        for (std::size_t i = 1; i < now.size(); ++i)
            if (now[i].id == now[i - 1].id)
                Fail("party " + std::to_string(now[i].id) + " is at the " + kPlaceNames[now[i].place] +
                     " and at the " + kPlaceNames[now[i - 1].place]);
        std::size_t a = 0;
        std::size_t b = 0;
        while (a < before.size() || b < now.size()) {
            if (b == now.size() || (a < before.size() && before[a].id < now[b].id)) {
                Left(before[a++], wasAccepting);
            } else if (a == before.size() || now[b].id < before[a].id) {
                Arrived(now[b++]);
            } else {
                Moved(before[a++], now[b++]);
            }
        }
    }

    void Arrived(const Sighting& s) {
        if (s.id < m_highestId)
            Fail("party " + std::to_string(s.id) + " came back at the " + kPlaceNames[s.place]);
        m_highestId = std::max(m_highestId, s.id + 1);
        m_since[s.id] = GameMinute();
        if (s.place == kStreet) {
            ++m_figures.passersBy;
        } else if (s.place == kReserved) {
            ++m_figures.reserved;
        } else {
            Fail("party " + std::to_string(s.id) + " appeared at the " + kPlaceNames[s.place]);
        }
    }

    void Moved(const Sighting& from, const Sighting& to) {
        if (from.place == to.place) {
            if (from.place == kTable && from.table != to.table)
                Fail("party " + std::to_string(to.id) + " changed tables");
            return;
        }
        const bool forward =
            from.place == kReserved ? to.place == kTable : to.place > from.place && to.place != kReserved;
        if (!forward) {
            Fail("party " + std::to_string(to.id) + " went from the " + kPlaceNames[from.place] + " to the " +
                 kPlaceNames[to.place]);
            return;
        }
        const long now = GameMinute();
        const long stayed = now - m_since[to.id];
        if (from.place == kStreet) {
            ++m_figures.admitted;
            m_entered[to.id] = now;
        }
        if (to.place == kTable) {
            const int persons = to.group->GetCount();
            m_seatedToday += persons;
            if (from.place == kReserved) {
                ++m_figures.reservationsSeated;
            } else {
                m_figures.longestWaitMinutes =
                    std::max(m_figures.longestWaitMinutes, static_cast<int>(now - m_entered[to.id]));
            }
        }
        if (to.place == kDoor)
            m_wasAtDoor.insert(to.id);
        if (to.place == kRegister)
            ++m_toRegister;
        if (from.place == kTable)
            m_figures.longestTableMinutes = std::max(m_figures.longestTableMinutes, static_cast<int>(stayed));
        m_since[to.id] = now;
    }

    void Left(const Sighting& s, bool wasAccepting) {
        const long stayed = GameMinute() - m_since[s.id];
        m_since.erase(s.id);
        switch (s.place) {
        case kStreet:
            ++m_figures.walkedOn;
            break;
        case kQueue:
        case kDoor:
            if (wasAccepting && !m_g.m_accepting) {
                ++m_figures.sentHomeAtLastOrder;
            } else {
                ++m_figures.angryWaiting;
                ++m_angry;
            }
            break;
        case kTable:
            m_figures.longestTableMinutes = std::max(m_figures.longestTableMinutes, static_cast<int>(stayed));
            if (s.leaderState == CVisitor::kFinished) {
                // Up, to the register and paid in one frame: the cashier
                // was standing at the till.
                ++m_toRegister;
                Paid(s, 0);
                break;
            }
            // Eating, finished and paying guests stay whatever their mood.
            if (s.leaderState > CVisitor::kOrdered)
                Fail("party " + std::to_string(s.id) + " left its table in state " +
                     std::to_string(s.leaderState));
            ++m_figures.angryAtTable;
            if (s.leaderState >= 0 && s.leaderState <= CVisitor::kGoingToPay)
                ++m_figures.angryByState[s.leaderState];
            ++m_angry;
            break;
        case kRegister:
            Paid(s, stayed);
            break;
        case kReserved:
            break;
        }
        m_entered.erase(s.id);
    }

    void Paid(const Sighting& s, long stayed) {
        ++m_figures.paid;
        m_g.m_checkedOutSales += s.bill;
        m_figures.longestRegisterMinutes =
            std::max(m_figures.longestRegisterMinutes, static_cast<int>(stayed));
    }

    // ---- Every game minute -------------------------------------------------
    void MinuteChecks() {
        const int hhmm = m_g.TimeOfDayHhmm();
        if (hhmm < 1000 && m_g.m_dayNumber != m_morningOf && m_g.m_dayNumber <= m_days) {
            Morning();
        }
        std::set<const CVisitor*> people;
        for (const Sighting& s : m_previous) {
            const CVisitorGroup& g = *s.group;
            if (g.GetCount() == 0) {
                Fail("party " + std::to_string(s.id) + " has nobody in it");
                continue;
            }
            for (int i = 0; i < g.GetCount(); ++i)
                if (!people.insert(g.GetMember(i)).second)
                    Fail("a guest of party " + std::to_string(s.id) + " is in two parties");
            CheckState(s);
            const long stayed = GameMinute() - m_since[s.id];
            if ((s.place == kQueue || s.place == kDoor) && GameMinute() - m_entered[s.id] > kWaitBound)
                Fail("party " + std::to_string(s.id) + " has waited to be seated since minute " +
                     std::to_string(m_entered[s.id]));
            if (s.place == kTable && stayed > kTableBound)
                Fail("party " + std::to_string(s.id) + " has sat at its table for " + std::to_string(stayed) +
                     " minutes, state " + std::to_string(s.leaderState));
            if (s.place == kRegister && stayed > kRegisterBound)
                Fail("party " + std::to_string(s.id) + " has stood at the register for " +
                     std::to_string(stayed));
        }
        CheckTables();
        CheckStaff();
        CheckStock();
        CheckMoney();
        CheckEvaluations();
        if (!m_g.m_accepting && (m_g.GetDoorGroup() || m_g.GetQueueLength() > 0))
            Fail("guests wait at the door after the last order");
        if (m_g.m_open && !m_g.m_accepting && m_lastOrderMinute > 0 &&
            GameMinute() - m_lastOrderMinute > kClosingBound) {
            std::ostringstream who;
            for (const Sighting& s : m_previous)
                if (s.place == kTable || s.place == kRegister)
                    who << " " << s.id << "@" << kPlaceNames[s.place] << "/" << s.leaderState;
            Fail("the shop is still open " + std::to_string(GameMinute() - m_lastOrderMinute) +
                 " minutes after the last order:" + who.str());
        }
        if (m_g.m_accepting)
            m_lastOrderMinute = 0;
        else if (m_g.m_open && m_lastOrderMinute == 0)
            m_lastOrderMinute = GameMinute();
    }

    void Morning() {
        m_morningOf = m_g.m_dayNumber;
        // The player renews a fixture the day report called worn, paying
        // its price, before the shop opens.
        for (CFloorItem* item : {m_g.GetToilet(), m_g.GetKitchen(), m_g.GetRegister()}) {
            if (!item || item->m_inOrder)
                continue;
            MoneyMove move{MoneyMove::kRenewal, m_g.m_dayNumber, m_g.Figure(FIG_FUNDS), 0,
                           -item->m_record.price};
            m_g.Figure(FIG_FUNDS) -= item->m_record.price;
            move.after = m_g.Figure(FIG_FUNDS);
            m_g.m_moves.push_back(move);
            item->m_daysInUse = 0;
            item->m_inOrder = 1;
            ++m_figures.renewals;
        }
        if (m_g.IsBusinessDay()) {
            m_businessDays.insert(m_g.m_dayNumber);
            ++m_figures.businessDays;
        }
    }

    void CheckState(const Sighting& s) {
        const int state = s.leaderState;
        bool ok = true;
        switch (s.place) {
        case kStreet:
        case kQueue:
        case kReserved:
            ok = state == CVisitor::kOnStreet;
            break;
        case kDoor:
            // Let in from the street, the whole party waits at the door;
            // stepping up from the queue, only the leader does.
            ok = state == CVisitor::kAtDoor;
            break;
        case kTable:
            ok = state >= CVisitor::kSeated && state <= CVisitor::kFinished;
            break;
        case kRegister:
            ok = state == CVisitor::kGoingToPay;
            break;
        }
        if (!ok)
            Fail("party " + std::to_string(s.id) + " at the " + kPlaceNames[s.place] + " is in state " +
                 std::to_string(state));
    }

    void CheckTables() {
        for (const auto& t : m_g.m_tables) {
            const CTableItem& table = *t;
            const std::string name(table.GetRecord().name.view());
            const CTableParty* seated = table.GetParty();
            const CVisitorGroup* group = CGame::SeatedGroup(table);
            const int occupied = table.CountOccupiedSeats();
            if (!seated) {
                if (occupied != 0)
                    Fail(name + ": " + std::to_string(occupied) + " seats taken by nobody");
                if (table.m_state == CTableItem::kStateServed)
                    Fail(name + ": food served to nobody");
                continue;
            }
            if (!group) {
                Fail(name + ": a party that is no party of the game");
                continue;
            }
            if (occupied != seated->GetGuestCount() || occupied != group->GetCount())
                Fail(name + ": " + std::to_string(occupied) + " seats taken by a party of " +
                     std::to_string(group->GetCount()));
            const int state = group->GetLeader()->m_state;
            const int expected = state == CVisitor::kEating     ? CTableItem::kStateServed
                                 : state == CVisitor::kFinished ? CTableItem::kStateDirty
                                                                : CTableItem::kStateClean;
            if (table.m_state != expected)
                Fail(name + ": table state " + std::to_string(table.m_state) + " under a party in state " +
                     std::to_string(state));
        }
    }

    void CheckStaff() {
        const int door = m_g.GetDoorGroup() ? m_g.GetDoorGroup()->m_id : 0;
        const int reg = m_g.GetRegisterGroup() ? m_g.GetRegisterGroup()->m_id : 0;
        for (int i = 0; i < m_g.GetWaiterListSize(); ++i) {
            const CWaiter& w = *m_g.GetWaiterAt(i);
            const std::string who(w.m_name.ToUtf8());
            m_figures.fullestTray = std::max(m_figures.fullestTray, w.m_tray.size());
            for (const CString& table : w.m_tables)
                if (!m_g.FindTableByName(table))
                    Fail(who + " is in charge of a table that is gone");
            for (const WaiterTask& task : w.m_tasks) {
                switch (task.kind) {
                case WaiterTask::kTakeOrder:
                case WaiterTask::kDeliver:
                case WaiterTask::kClearTable:
                case WaiterTask::kFetchDish:
                    if (!m_g.FindTableByName(task.table))
                        Fail(who + ": task " + std::to_string(task.kind) + " for a table that is gone");
                    break;
                case WaiterTask::kSeatDoorParty:
                    // The door party may have gone home, or have been seated
                    // by an earlier walk to the door, in the meantime: the
                    // waiter then seats whoever stands there.
                    if (task.party != door && !m_wasAtDoor.count(task.party))
                        Fail(who + ": seating party " + std::to_string(task.party) +
                             ", which never was at the door");
                    break;
                case WaiterTask::kCheckout:
                    if (task.party != reg)
                        Fail(who + ": checkout for party " + std::to_string(task.party) +
                             ", not the one at the register");
                    break;
                case WaiterTask::kCleanToilet:
                    break;
                default:
                    Fail(who + ": a task of kind " + std::to_string(task.kind));
                }
            }
        }
        for (int i = 0; i < m_g.GetCookCount(); ++i) {
            const CCook& cook = *m_g.GetCookAt(i);
            for (const CookOrder& order : cook.m_orders) {
                const CTableItem* table = m_g.FindTableByName(order.table);
                const CVisitorGroup* group = table ? CGame::SeatedGroup(*table) : nullptr;
                if (!table)
                    Fail("a cook order for a table that is gone");
                else if (!group || group->GetLeader()->m_state != CVisitor::kOrdered)
                    Fail("a cook order for " + std::string(order.table.view()) +
                         ", where nobody waits for food");
            }
        }
    }

    void CheckStock() {
        // A meal is taken only while some is left, and the out-of-stock
        // notice marks an empty one -1. Drinks are listed once per order,
        // so every guest of a party may take the last glass.
        for (const DishRecord& d : m_g.m_menu) {
            const int lowest = d.dishClass == "menu" ? -1 : 1 - m_w.MaxPartySize();
            if (d.stock < lowest || d.stock > d.purchaseQuantity)
                Fail(std::string(d.displayName.ToUtf8()) + ": stock " + std::to_string(d.stock));
        }
    }

    void CheckMoney() {
        std::int64_t moved = m_figures.fundsStart;
        for (const MoneyMove& m : m_g.m_moves)
            moved += m.after - m.before;
        if (m_g.Figure(FIG_FUNDS) != moved)
            Fail("the funds are " + std::to_string(m_g.Figure(FIG_FUNDS)) + ", the day's books say " +
                 std::to_string(moved));
        if ((m_g.m_open || m_g.m_accepting) && m_g.Figure(FIG_SALES) != m_g.m_checkedOutSales)
            Fail("sales today " + std::to_string(m_g.Figure(FIG_SALES)) + ", paid at the register " +
                 std::to_string(m_g.m_checkedOutSales));
    }

    void CheckEvaluations() {
        // Every party that got up to pay rated the visit; every party that
        // left angry and every reservation without a table counted as a 0.
        const int count = m_g.Figure(FIG_OUTSIDE_EVAL_COUNT) + m_g.Figure(FIG_LOCAL_EVAL_COUNT);
        const int expected = m_toRegister + m_angry + m_ui.Notices(m_noTableText);
        if (count != expected)
            Fail("evaluations " + std::to_string(count) + ", visits ended " + std::to_string(expected));
    }

    // ---- The shop day ------------------------------------------------------
    void OnOpening() {
        ++m_figures.openings;
        if (!m_openedOn.insert(m_g.m_dayNumber).second)
            Fail("a second opening today");
        if (m_g.Figure(FIG_SALES) != 0 || m_g.m_checkedOutSales != 0)
            Fail("the day opens with sales");
        for (const DishRecord& d : m_g.m_menu)
            if (d.stock != d.purchaseQuantity)
                Fail(std::string(d.displayName.ToUtf8()) + " opens with " + std::to_string(d.stock));
        m_openDay = m_g.m_dayNumber;
        m_seatedToday = 0;
    }

    void OnClosing() {
        ++m_figures.closings;
        m_closedAfterOpeningOn.insert(m_openDay);
        // Nobody left inside: the rules close only an empty shop.
        for (const Sighting& s : m_previous)
            if (s.place != kStreet && s.place != kReserved)
                Fail("closing with party " + std::to_string(s.id) + " at the " + kPlaceNames[s.place]);
        if (m_g.SumGuestsToday() != m_seatedToday)
            Fail("the day counted " + std::to_string(m_g.SumGuestsToday()) + " guests, " +
                 std::to_string(m_seatedToday) + " sat down");
        m_figures.guestsPerDay.push_back(m_seatedToday);
        m_figures.salesPerDay.push_back(m_g.Figure(FIG_SALES));
        if (m_lastOrderMinute > 0)
            m_figures.latestClosingAfterLastOrder = std::max(
                m_figures.latestClosingAfterLastOrder, static_cast<int>(GameMinute() - m_lastOrderMinute));
        m_lastOrderMinute = 0;
    }

    CSampleRestaurant& m_w;
    CSoakGame& m_g;
    const CCountingUi& m_ui;
    Figures m_figures;
    std::vector<Sighting> m_previous;
    std::map<int, long> m_since;   // party id -> minute it came to its place
    std::map<int, long> m_entered; // party id -> minute it came in from the street
    std::set<int> m_wasAtDoor;
    std::set<int> m_businessDays;
    std::set<int> m_openedOn;
    std::set<int> m_closedAfterOpeningOn;
    CString m_noTableText;
    long m_lastMinute = 0;
    long m_lastOrderMinute = 0;
    int m_highestId = 0;
    int m_angry = 0;
    int m_toRegister = 0;
    int m_seatedToday = 0;
    int m_openDay = 0;
    int m_morningOf = 0;
    int m_days = 0;
    int m_failures = 0;
};

struct SoakCase {
    std::uint32_t seed;
    int level;
};

class RestaurantSoak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(RestaurantSoak, AMonthOfBusinessKeepsEveryRule) {
    // The game looks in the current folder first: an empty one, for the
    // whole life of the restaurant.
    CTempFolder temp;
    CCountingUi ui;
    CSampleRestaurant::Options options;
    options.seed = GetParam().seed;
    options.level = GetParam().level;
    CSoakGame* game = nullptr;
    CSampleRestaurant world(content::GameDir(), ui, options, [&game](const GameContext& context) {
        auto made = std::make_unique<CSoakGame>(context);
        game = made.get();
        return std::unique_ptr<CGame>(std::move(made));
    });
    const bool built = world.Build();
    for (const std::string& error : world.Errors())
        ADD_FAILURE() << error;
    ASSERT_TRUE(built);
    ASSERT_NE(game, nullptr);

    CSoak soak(world, *game, ui);
    const int days = SoakDays();
    soak.Run(days);
    soak.FinalChecks();

    const Figures& f = soak.Result();
    ASSERT_FALSE(f.guestsPerDay.empty());
    long guests = 0;
    std::int64_t sales = 0;
    for (int g : f.guestsPerDay)
        guests += g;
    for (std::int64_t s : f.salesPerDay)
        sales += s;
    const auto [fewest, most] = std::minmax_element(f.guestsPerDay.begin(), f.guestsPerDay.end());
    // A restaurant, not an empty room: guests every day, most of them paying.
    EXPECT_GT(*fewest, 0);
    EXPECT_GT(f.paid, f.angryAtTable + f.angryWaiting);
    std::printf(
        "[soak] seed %u level %d, %d days (%d business): guests/day %ld (%d..%d), sales/day %lld, "
        "passers-by %d, came in %d, paid %d, angry at table %d (seated %d, waiting for the waiter %d, "
        "for the food %d), angry waiting %d, sent home at last order %d, reservations %d (seated %d), "
        "longest queue %d, longest wait %d min, longest at "
        "table %d min, longest at register %d min, latest closing %d min after last order, fullest "
        "tray %zu, renewals %d, funds %d -> %d\n",
        GetParam().seed, GetParam().level, f.days, f.businessDays,
        guests / static_cast<long>(f.guestsPerDay.size()), *fewest, *most,
        static_cast<long long>(sales / static_cast<std::int64_t>(f.salesPerDay.size())), f.passersBy,
        f.admitted, f.paid, f.angryAtTable, f.angryByState[CVisitor::kSeated],
        f.angryByState[CVisitor::kWaitingOrder], f.angryByState[CVisitor::kOrdered], f.angryWaiting,
        f.sentHomeAtLastOrder, f.reserved, f.reservationsSeated, f.longestQueue, f.longestWaitMinutes,
        f.longestTableMinutes, f.longestRegisterMinutes, f.latestClosingAfterLastOrder, f.fullestTray,
        f.renewals, f.fundsStart, f.fundsEnd);
}

// The seed sets where the multimedia clock starts, so every frame reseeds
// differently; the level lets reservations come.
INSTANTIATE_TEST_SUITE_P(Seeds, RestaurantSoak,
                         ::testing::Values(SoakCase{1, 0}, SoakCase{2026, 2}, SoakCase{77777, 4}),
                         [](const ::testing::TestParamInfo<SoakCase>& info) {
                             return "seed" + std::to_string(info.param.seed) + "_level" +
                                    std::to_string(info.param.level);
                         });

} // namespace
