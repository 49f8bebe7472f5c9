// A saved game of the sample restaurant in the middle of a busy lunch:
// parties in the street and in the line, every kind of table, a party paying,
// the kitchen and the waiters behind. Stored, loaded into a second restaurant
// of the same game folder and stored again it gives the same bytes; and both
// games, run on frame by frame with the same clock, book the same rest of
// the day, the same next day and end in the same saved game.
#include "fw/Archive.h"
#include "gfx/PatternRegistry.h"
#include "sampleworld/SampleRestaurant.h"
#include "sampleworld/SilentUi.h"
#include "sim/Cook.h"
#include "sim/Game.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"
#include "sim/Waiter.h"
#include "tests/content/ContentCheck.h"
#include "tests/data/TempFolder.h"
#include "tests/sim/SavedGameCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using sampleworld::CSampleRestaurant;
using Bytes = std::vector<std::uint8_t>;
using savedgame::CarryRunningState;
using savedgame::ForgetCookOfDishCopies;
using savedgame::ReservedParties;

Bytes Store(CGame& game) {
    CArchive ar;
    game.Serialize(ar);
    return ar.GetBuffer();
}

void Load(CGame& game, const Bytes& bytes) {
    CArchive ar(bytes);
    game.Serialize(ar);
}

// Where two files part, with the bytes around it; empty when they agree.
std::string FirstDifferentByte(const Bytes& a, const Bytes& b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t at = 0;
    while (at < n && a[at] == b[at])
        ++at;
    if (at == n && a.size() == b.size())
        return {};
    std::ostringstream out;
    out << "the files part at byte " << at << " of " << a.size() << " / " << b.size() << ":";
    for (const Bytes* f : {&a, &b}) {
        out << "\n ";
        for (std::size_t i = at >= 8 ? at - 8 : 0; i < std::min(f->size(), at + 24); ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x", (*f)[i]);
            out << (i == at ? "[" : " ") << hex;
        }
    }
    return out.str();
}

// The sheets the registry hands out after the restaurant is built, in the
// order they were first asked for. Picture numbers belong to the run, and a
// saved game still writes them (they are looked up again by name on
// loading): a second run that asks for the same sheets in the same order
// before loading gets the same numbers, so both files can agree byte for
// byte and both runs see the same pictures in the same places. The picture
// table is the program's one: building the second restaurant empties it, and
// the replay also puts every sheet of the first game back where it was.
class CSheetOrder {
public:
    void Watch(CSampleRestaurant& world) {
        CAppSettings* settings = &world.settings;
        world.game->Context().patterns->SetFileFinder([this, settings](const CString& name) {
            if (m_seen.insert(std::string(name.view())).second)
                m_names.push_back(name);
            return settings->FindImageFile(name);
        });
    }
    void Replay(CSampleRestaurant& world) const {
        CPatternRegistry& registry = *world.game->Context().patterns;
        for (const CString& name : m_names) {
            int first = 0;
            registry.GetPattern(name, &first);
        }
    }

private:
    std::vector<CString> m_names;
    std::set<std::string> m_seen;
};

// ---- The first field in which two games differ ------------------------------

// Names are put together only for the field found, so that the games can be
// compared after every frame.
class CDiff {
public:
    // The object the next fields belong to: a kind of place or person, its
    // number (or name) and the number of the guest in its party.
    void At(const char* kind, int index = -1, int member = -1, const CString* name = nullptr) {
        m_kind = kind;
        m_index = index;
        m_member = member;
        m_name = name;
    }
    void Member(int member) { m_member = member; }
    template <class T> void Field(const char* what, const T& a, const T& b, int index = -1) {
        if (m_found.empty() && !(a == b)) {
            std::ostringstream out;
            if (*m_kind)
                out << m_kind << " ";
            if (m_name)
                out << m_name->ToUtf8() << " ";
            else if (m_index >= 0)
                out << m_index << " ";
            if (m_member >= 0)
                out << "guest " << m_member << " ";
            out << what;
            if (index >= 0)
                out << " " << index;
            out << ": " << Show(a) << " / " << Show(b);
            m_found = out.str();
        }
    }
    bool Done() const { return !m_found.empty(); }
    const std::string& Found() const { return m_found; }

private:
    template <class T> static std::string Show(const T& v) {
        if constexpr (std::is_arithmetic_v<T>) {
            return std::to_string(v);
        } else if constexpr (std::is_same_v<T, CString>) {
            return "\"" + v.ToUtf8() + "\"";
        } else {
            return "(differs)";
        }
    }
    const char* m_kind = "";
    int m_index = -1;
    int m_member = -1;
    const CString* m_name = nullptr;
    std::string m_found;
};

void DiffPerson(CDiff& d, const CPersonSprite& a, const CPersonSprite& b) {
    d.Field("foot x", a.GetFootX(), b.GetFootX());
    d.Field("foot y", a.GetFootY(), b.GetFootY());
    d.Field("cell column", a.m_col, b.m_col);
    d.Field("cell row", a.m_row, b.m_row);
    d.Field("path length", a.m_pathCount, b.m_pathCount);
    d.Field("moving", a.m_moving, b.m_moving);
    d.Field("direction", a.m_direction, b.m_direction);
    d.Field("sub-step", a.m_subStep, b.m_subStep);
    d.Field("sheet", a.m_sheetName, b.m_sheetName);
    d.Field("sheet base", a.m_sheetBase, b.m_sheetBase);
    d.Field("next step at", a.m_nextTime, b.m_nextTime);
    d.Field("mood", a.m_moodLevel, b.m_moodLevel);
    d.Field("balloon", a.m_balloonShown, b.m_balloonShown);
    d.Field("depth", a.m_z, b.m_z);
}

// The party at a place d.At named.
void DiffParty(CDiff& d, const CVisitorGroup* a, const CVisitorGroup* b) {
    d.Field("party present", a != nullptr, b != nullptr);
    if (!a || !b || d.Done())
        return;
    d.Field("party size", a->m_members.size(), b->m_members.size());
    d.Field("bill", a->m_bill, b->m_bill);
    for (std::size_t i = 0; i < std::min(a->m_members.size(), b->m_members.size()) && !d.Done(); ++i) {
        const CVisitor& x = *a->m_members[i];
        const CVisitor& y = *b->m_members[i];
        d.Member(static_cast<int>(i));
        d.Field("state", x.m_state, y.m_state);
        d.Field("stress", x.m_stress, y.m_stress);
        d.Field("countdown", x.m_countdown, y.m_countdown);
        d.Field("rating", x.m_rating, y.m_rating);
        d.Field("step counter", x.m_stepCounter, y.m_stepCounter);
        d.Field("decided", x.m_decided, y.m_decided);
        DiffPerson(d, x, y);
    }
}

void DiffParties(CDiff& d, const char* where, const std::vector<std::unique_ptr<CVisitorGroup>>& a,
                 const std::vector<std::unique_ptr<CVisitorGroup>>& b) {
    d.At(where);
    d.Field("parties", a.size(), b.size());
    for (std::size_t i = 0; i < std::min(a.size(), b.size()) && !d.Done(); ++i) {
        d.At(where, static_cast<int>(i));
        DiffParty(d, a[i].get(), b[i].get());
    }
}

// The game's own figures first, then the floor, the staff and the people.
std::string FirstDifference(const CGame& a, const CGame& b) {
    CDiff d;
    d.Field("day", a.m_dayNumber, b.m_dayNumber);
    d.Field("time of day", a.TimeOfDay(), b.TimeOfDay());
    d.Field("open", a.m_open, b.m_open);
    d.Field("accepting", a.m_accepting, b.m_accepting);
    for (std::size_t f = 0; f < FIG_COUNT; ++f)
        d.Field("figure", a.m_figures[f], b.m_figures[f], static_cast<int>(f));
    for (std::size_t c = 0; c < PC_COUNT; ++c)
        d.Field("period counter", a.m_periodCounters[c], b.m_periodCounters[c], static_cast<int>(c));
    for (int t = 0; t < CGame::kGuestTypes; ++t) {
        d.Field("guests all time of type", a.m_guestsAllTime[t], b.m_guestsAllTime[t], t);
        for (int h = 0; h < CGame::kHours; ++h)
            d.Field("guests today by type and hour", a.m_guestsToday[t][h], b.m_guestsToday[t][h],
                    t * 100 + h);
    }
    d.Field("all-time sales", a.m_allTimeSales, b.m_allTimeSales);
    d.Field("dishes today", a.m_dishToday, b.m_dishToday);
    d.Field("dishes this period", a.m_dishPeriod, b.m_dishPeriod);
    d.Field("dishes all time", a.m_dishAllTime, b.m_dishAllTime);
    d.Field("average evaluation from outside", a.m_averageEvaluation[0], b.m_averageEvaluation[0]);
    d.Field("average evaluation of locals", a.m_averageEvaluation[1], b.m_averageEvaluation[1]);
    d.Field("weather", a.m_weather, b.m_weather);
    d.Field("outdoor temperature", a.m_outdoorTemp, b.m_outdoorTemp);
    d.Field("last tick", a.m_lastTick, b.m_lastTick);
    d.Field("last passer-by", a.m_passerbyTimer, b.m_passerbyTimer);
    d.Field("menu dishes", a.m_menu.size(), b.m_menu.size());
    for (std::size_t i = 0; i < std::min(a.m_menu.size(), b.m_menu.size()); ++i)
        d.Field("stock of dish", a.m_menu[i].stock, b.m_menu[i].stock, static_cast<int>(i));
    d.Field("tables", a.m_tables.size(), b.m_tables.size());
    for (std::size_t i = 0; i < std::min(a.m_tables.size(), b.m_tables.size()) && !d.Done(); ++i) {
        const CTableItem& x = *a.m_tables[i];
        const CTableItem& y = *b.m_tables[i];
        d.At("table", static_cast<int>(i), -1, &x.m_record.name);
        d.Field("state", x.m_state, y.m_state);
        d.Field("dishes ordered", x.m_orderedDishes.size(), y.m_orderedDishes.size());
        d.Field("dishes served", x.m_servedDishes.size(), y.m_servedDishes.size());
        d.Field("seats taken", x.CountOccupiedSeats(), y.CountOccupiedSeats());
        DiffParty(d, CGame::SeatedGroup(x), CGame::SeatedGroup(y));
    }
    d.At("door");
    DiffParty(d, a.GetDoorGroup(), b.GetDoorGroup());
    d.At("register");
    DiffParty(d, a.GetRegisterGroup(), b.GetRegisterGroup());
    DiffParties(d, "queue", a.m_queue, b.m_queue);
    DiffParties(d, "street", a.m_streetGroups, b.m_streetGroups);
    d.At("");
    d.Field("reservations", a.m_reservations.size(), b.m_reservations.size());
    for (std::size_t i = 0; i < std::min(a.m_reservations.size(), b.m_reservations.size()); ++i) {
        d.Field("reservation time", a.m_reservations[i].time, b.m_reservations[i].time, static_cast<int>(i));
        d.Field("reservation persons", a.m_reservations[i].persons, b.m_reservations[i].persons,
                static_cast<int>(i));
        d.Field("reservation handled", a.m_reservations[i].done, b.m_reservations[i].done,
                static_cast<int>(i));
    }
    const std::vector<const CVisitorGroup*> ra = ReservedParties(a);
    const std::vector<const CVisitorGroup*> rb = ReservedParties(b);
    d.Field("reserved parties", ra.size(), rb.size());
    for (std::size_t i = 0; i < std::min(ra.size(), rb.size()) && !d.Done(); ++i) {
        d.At("reserved party", static_cast<int>(i));
        DiffParty(d, ra[i], rb[i]);
    }
    d.At("");
    d.Field("waiters", a.m_waiters.size(), b.m_waiters.size());
    for (std::size_t i = 0; i < std::min(a.m_waiters.size(), b.m_waiters.size()) && !d.Done(); ++i) {
        const CWaiter& x = *a.m_waiters[i];
        const CWaiter& y = *b.m_waiters[i];
        d.At("waiter", static_cast<int>(i));
        d.Field("tasks", x.m_tasks.size(), y.m_tasks.size());
        for (std::size_t k = 0; k < std::min(x.m_tasks.size(), y.m_tasks.size()); ++k) {
            d.Field("kind of task", x.m_tasks[k].kind, y.m_tasks[k].kind, static_cast<int>(k));
            d.Field("table of task", x.m_tasks[k].table, y.m_tasks[k].table, static_cast<int>(k));
            d.Field("start of task", x.m_tasks[k].started, y.m_tasks[k].started, static_cast<int>(k));
        }
        d.Field("tray", x.m_tray.size(), y.m_tray.size());
        d.Field("stress", x.m_stress, y.m_stress);
        d.Field("strain", x.m_strain, y.m_strain);
        d.Field("idle countdown", x.m_idleCountdown, y.m_idleCountdown);
        d.Field("toilet countdown", x.m_toiletCountdown, y.m_toiletCountdown);
        d.Field("in the toilet", x.m_inToilet, y.m_inToilet);
        d.Field("visible", x.m_visible, y.m_visible);
        DiffPerson(d, x, y);
    }
    d.At("");
    d.Field("cooks", a.m_cooks.size(), b.m_cooks.size());
    for (std::size_t i = 0; i < std::min(a.m_cooks.size(), b.m_cooks.size()) && !d.Done(); ++i) {
        const CCook& x = *a.m_cooks[i];
        const CCook& y = *b.m_cooks[i];
        d.At("cook", static_cast<int>(i));
        d.Field("orders", x.m_orders.size(), y.m_orders.size());
        d.Field("dishes cooked", x.m_dishesCooked, y.m_dishesCooked);
        d.Field("pose", x.m_pose, y.m_pose);
        d.Field("pose cell column", x.m_poseCol, y.m_poseCol);
        d.Field("pose cell row", x.m_poseRow, y.m_poseRow);
        d.Field("next pose at", x.m_poseTimer, y.m_poseTimer);
        DiffPerson(d, x, y);
    }
    const CFloorItem* fa[] = {a.m_toilet.get(), a.m_kitchen.get(), a.m_register.get()};
    const CFloorItem* fb[] = {b.m_toilet.get(), b.m_kitchen.get(), b.m_register.get()};
    const char* names[] = {"toilet", "kitchen", "register"};
    for (int i = 0; i < 3; ++i) {
        d.At(names[i]);
        d.Field("days in use", fa[i]->m_daysInUse, fb[i]->m_daysInUse);
        d.Field("in order", fa[i]->m_inOrder, fb[i]->m_inOrder);
    }
    return d.Found();
}

// Lunch in full swing on a day after the first: a party in every place a
// party can be (the street, the line, the door, the tables, the register, a
// booking for later), the tables in every state, the kitchen and the waiters
// with work queued, dishes on a tray and a waiter in the toilet.
bool BusyLunch(const CGame& g) {
    const int hhmm = g.TimeOfDayHhmm();
    if (g.m_dayNumber < 2 || !g.m_accepting || hhmm < 1130 || hhmm > 1400)
        return false;
    if (g.GetStreetGroupCount() == 0 || g.GetQueueLength() == 0 || !g.GetDoorGroup() || !g.GetRegisterGroup())
        return false;
    bool clean = false;
    bool served = false;
    bool dirty = false;
    bool ordered = false;
    for (const auto& t : g.m_tables) {
        const CVisitorGroup* party = CGame::SeatedGroup(*t);
        if (!party)
            continue;
        clean |= t->m_state == CTableItem::kStateClean;
        served |= t->m_state == CTableItem::kStateServed;
        dirty |= t->m_state == CTableItem::kStateDirty;
        ordered |= party->GetLeader()->m_state == CVisitor::kOrdered;
    }
    const bool cooking =
        std::any_of(g.m_cooks.begin(), g.m_cooks.end(), [](const auto& c) { return c->GetOrderCount() > 0; });
    const bool tasks = std::any_of(g.m_waiters.begin(), g.m_waiters.end(),
                                   [](const auto& w) { return !w->m_tasks.empty(); });
    const bool booked = std::any_of(g.m_reservations.begin(), g.m_reservations.end(),
                                    [hhmm](const ArrivalRecord& r) { return !r.done && r.time > hhmm; });
    const bool carrying =
        std::any_of(g.m_waiters.begin(), g.m_waiters.end(), [](const auto& w) { return !w->m_tray.empty(); });
    const bool toilet =
        std::any_of(g.m_waiters.begin(), g.m_waiters.end(), [](const auto& w) { return w->m_inToilet != 0; });
    return clean && served && dirty && ordered && cooking && tasks && booked && carrying && toilet;
}

// The figures a day is judged by.
void ExpectSameFigures(const CGame& a, const CGame& b) {
    EXPECT_EQ(b.Figure(FIG_FUNDS), a.Figure(FIG_FUNDS));
    EXPECT_EQ(b.Figure(FIG_SALES), a.Figure(FIG_SALES));
    EXPECT_EQ(b.Figure(FIG_PRESALES), a.Figure(FIG_PRESALES));
    EXPECT_EQ(b.SumGuestsToday(), a.SumGuestsToday());
    for (int t = 0; t < CGame::kGuestTypes; ++t)
        EXPECT_EQ(b.m_guestsAllTime[t], a.m_guestsAllTime[t]) << "guest type " << t;
    EXPECT_EQ(b.m_allTimeSales, a.m_allTimeSales);
    EXPECT_EQ(b.m_dishToday, a.m_dishToday);
    EXPECT_EQ(b.m_dishPeriod, a.m_dishPeriod);
    EXPECT_EQ(b.m_dishAllTime, a.m_dishAllTime);
    EXPECT_EQ(b.Figure(FIG_OUTSIDE_EVAL_SUM), a.Figure(FIG_OUTSIDE_EVAL_SUM));
    EXPECT_EQ(b.Figure(FIG_OUTSIDE_EVAL_COUNT), a.Figure(FIG_OUTSIDE_EVAL_COUNT));
    EXPECT_EQ(b.Figure(FIG_LOCAL_EVAL_SUM), a.Figure(FIG_LOCAL_EVAL_SUM));
    EXPECT_EQ(b.Figure(FIG_LOCAL_EVAL_COUNT), a.Figure(FIG_LOCAL_EVAL_COUNT));
    EXPECT_EQ(b.m_averageEvaluation[0], a.m_averageEvaluation[0]);
    EXPECT_EQ(b.m_averageEvaluation[1], a.m_averageEvaluation[1]);
    EXPECT_EQ(b.m_figures, a.m_figures);
}

constexpr int kMaxFrames = 200000;
// How often the running games are stored and compared byte for byte.
constexpr int kStoreEvery = 500;

} // namespace

TEST(SavedSampleGame, ABusyLunchStoresLoadsAndRunsOnAsIfNeverSaved) {
    // The game looks in the current folder first: an empty one, for the
    // whole life of both restaurants.
    CTempFolder temp;
    sampleworld::CSilentUi ui;
    CSampleRestaurant::Options options;
    // With this seed one of the first lunches has all of it, a waiter
    // cleaning the toilet too; the top level books parties for later.
    options.seed = 2;
    options.level = 5;

    CSheetOrder sheets; // outlives the registries that ask it
    CSampleRestaurant saved(content::GameDir(), ui, options);
    ASSERT_TRUE(saved.Build()) << saved.Error();
    sheets.Watch(saved);
    CGame& a = *saved.game;
    int frames = 0;
    while (frames < kMaxFrames && !BusyLunch(a)) {
        saved.Frame();
        ++frames;
    }
    ASSERT_TRUE(BusyLunch(a)) << "no busy lunch after " << frames << " frames";
    const int day = a.m_dayNumber;
    std::size_t trays = 0;
    for (const auto& w : a.m_waiters)
        trays += w->m_tray.size();
    std::printf("[saved game] busy on day %d at %06d after %d frames: %d on the street, %d in the line, %zu "
                "reservations, %zu on trays\n",
                day, a.TimeOfDay(), frames, a.GetStreetGroupCount(), a.GetQueueLength(),
                a.m_reservations.size(), trays);

    ForgetCookOfDishCopies(a);
    const Bytes file = Store(a);

    // A fresh game on a fresh site of the same game folder.
    CSampleRestaurant loaded(content::GameDir(), ui, options);
    ASSERT_TRUE(loaded.Build()) << loaded.Error();
    sheets.Replay(loaded);
    CGame& b = *loaded.game;
    Load(b, file);
    CarryRunningState(a, b);
    loaded.ms = saved.ms;
    {
        const Bytes again = Store(b);
        ASSERT_TRUE(again == file) << FirstDifferentByte(file, again) << "\n" << FirstDifference(a, b);
    }
    ASSERT_EQ(FirstDifference(a, b), "");

    // Both run on, frame by frame, through the closing and one more day.
    int closings = 0;
    for (int i = 0; i < kMaxFrames && closings < 2; ++i) {
        const int wasOpen = a.m_open;
        saved.Frame();
        loaded.Frame();
        const std::string diff = FirstDifference(a, b);
        ASSERT_EQ(diff, "") << "frame " << i << " after loading, day " << a.m_dayNumber << " "
                            << a.TimeOfDay();
        if (i % kStoreEvery == 0) {
            const Bytes x = Store(a);
            const Bytes y = Store(b);
            ASSERT_TRUE(x == y) << "frame " << i << ": " << FirstDifferentByte(x, y);
        }
        if (wasOpen && !a.m_open) {
            ++closings;
            SCOPED_TRACE("closing " + std::to_string(closings));
            EXPECT_GT(a.SumGuestsToday(), 0);
            ExpectSameFigures(a, b);
        }
    }
    ASSERT_EQ(closings, 2);
    EXPECT_EQ(a.m_dayNumber, day + 1);
    ExpectSameFigures(a, b);
    const Bytes x = Store(a);
    const Bytes y = Store(b);
    EXPECT_TRUE(x == y) << FirstDifferentByte(x, y);
    EXPECT_EQ(saved.messages.Count(), 0u);
    EXPECT_EQ(loaded.messages.Count(), 0u);
    EXPECT_TRUE(saved.kanvoErrors.empty());
    EXPECT_TRUE(loaded.kanvoErrors.empty());
}
