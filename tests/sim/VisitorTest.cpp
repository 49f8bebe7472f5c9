// Guests: the rolled attributes with their exact random draws, the stress of
// a waiting party and its mood levels, the decision to come in, the verdict
// at the register, street walking, loading a guest's character file and the
// guest-type names. Everything runs headless against a small fake game.
#include "sim/Visitor.h"
#include "data/GlobalInfo.h"
#include "data/TextFunctions.h"
#include "data/WalkGrid.h"
#include "fw/CString.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "sim/VisitorHost.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The fake host hands this out as the first picture of any sheet, so expected picture numbers are
// counted from 100.
constexpr int kSheetFirst = 100;

// The fake answers each question of the guest from a public field. A test sets the fields, calls
// the guest and looks at the guest's members. The guest asks again at each call, so a field may
// also change after the guest is made, as the clock does in the walking tests.
class FakeGuestHost : public CVisitorHost {
public:
    FakeGuestHost() {
        // Hour and month tables that differ from slot to slot, so a wrong
        // index shows in the working values.
        for (int h = 0; h < GlobalInfo::kHours; ++h) {
            // Runs from -12 upward through 0 at noon: hour 20 gives 8, hour 0 gives -12.
            tables.hungry[h] = h - 12;
            for (int b = 0; b < GlobalInfo::kDayBlocks; ++b) {
                // Both the day block and the hour change the value. Block 0 at hour 20 gives 0 +
                // 20 % 3 = 2 here and 0 - 20 % 4 = 0 for the grade.
                tables.quick[b][h] = 10 * b + h % 3;
                tables.grade[b][h] = 4 * b - h % 4;
            }
        }
        for (int m = 0; m < GlobalInfo::kMonths; ++m)
            tables.deep[m] = 3 * m;
        // Large enough to hold the cell at column 2, row 3 that the depth test uses.
        grid.Allocate(4, 4);
    }

    // The person's world.
    std::uint32_t PersonMilliseconds() const override { return ms; }
    const CWalkGrid* PersonWalkGrid() const override { return &grid; }
    // Column 2, row 3 gives left 164, top 98, right 196, bottom 114. Cells counted from 0 start at
    // 100, 50, so the street position 7, 9 of the load test lies outside them.
    KanvoRect PersonCellRect(int col, int row) const override {
        KanvoRect r;
        r.left = 100 + 32 * col;
        r.top = 50 + 16 * row;
        r.right = r.left + 32;
        r.bottom = r.top + 16;
        return r;
    }
    int PersonCellWidth() const override { return 32; }
    int PersonCellHeight() const override { return 16; }
    bool PersonSiteHasGame() const override { return false; }
    // The name is ignored, so a guest file may name a picture sheet that the test never creates.
    int PersonGetPattern(const CString&, int* first) override {
        *first = kSheetFirst;
        return 16;
    }

    // The guest's.
    VisitorSiteModifiers GuestSiteModifiers() const override { return site; }
    const GlobalInfo* GuestGlobalInfo() const override { return &tables; }
    int GuestWeekday() const override { return weekday; }
    int GuestHour() const override { return hour; }
    int GuestMonth() const override { return month; }
    std::int32_t GuestFigure(GameFigure f) const override { return figures[f]; }
    int GuestShopOpen() const override { return open; }
    VisitorClimate GuestClimate() const override { return climate; }
    int GuestAverageDishPrice() const override { return averagePrice; }
    const std::vector<DishRecord>& GuestMenu() const override { return menu; }
    int GuestQueueLength() const override { return queue; }
    // Names are kept in the order played, which lets a test check both which sound came and how
    // often.
    void GuestPlaySound(const CString& name) override { sounds.push_back(name.str()); }

    // Time stands still unless a test moves it, so step delays can be checked to the millisecond.
    std::uint32_t ms = 1000;
    CWalkGrid grid;
    GlobalInfo tables;
    int weekday = 1;
    int hour = 12;
    int month = 0;
    // The braces set every figure to 0, so a test needs to fill in only the ones it is about.
    std::array<std::int32_t, FIG_COUNT> figures{};
    int open = 1;
    VisitorClimate climate;
    int averagePrice = 0;
    std::vector<DishRecord> menu;
    int queue = 0;
    VisitorSiteModifiers site;
    std::vector<std::string> sounds;
};

// The value the generator gives after a number of draws from a seed: it
// tells how many numbers a step took.
int NextAfterDraws(std::uint32_t seed, int draws) {
    SeedRandomWith(seed);
    for (int i = 0; i < draws; ++i)
        Random(2);
    // This leaves the generator reseeded, so a caller must read its own next number before
    // calling.
    return Random(32768);
}

// ---- Rolling the working values ---------------------------------------------

struct RollCase {
    const char* name;
    // The order is that of the base value indices in CVisitor, because the test copies the row by
    // position.
    int base[CVisitor::kBaseValueCount]; // quick size hope taste stay money hungry grade speed fresh clean
                                         // bear deep trend
    int weekday, hour, month;
    struct {
        int level, rival, lrank, jrank, bsimpact, magimpact, tvimpact;
    } figures;
    struct {
        int money, grade, trend, clean, hope, stay, localPercent;
    } site;
    std::uint32_t seed;
    // quick size hope taste stay money hungry grade speed fresh clean local
    // bear deep trend rival special stress
    int expected[18];
};

// These stand for typed numbers far too large or too small; adding to them carelessly would
// overflow an int.
constexpr int kMax = INT_MAX;
constexpr int kMin = INT_MIN;

// Expected values worked out by hand from the generator's sequence for each seed.
const RollCase kRollCases[] = {
    {"wednesday noon",
     {10, 40, 30, 20, 15, 25, 10, 20, 10, 5, 10, 20, 5, 15},
     3,
     12,
     4,
     {2, 10, 50, 60, 0, 0, 0},
     {4, 2, 1, -3, 3, -5, 40},
     1u,
     {81, 37, 27, 68, 63, 98, 29, 69, 65, 27, 71, 0, 71, 78, 32, 90, 0, 7}},
    // Sunday reads day block 0 of the hour tables; December the last month.
    {"sunday evening in december",
     {10, 40, 30, 20, 15, 25, 10, 20, 10, 5, 10, 20, 5, 15},
     7,
     20,
     11,
     {2, 10, 50, 60, 0, 0, 0},
     {4, 2, 1, -3, 3, -5, 40},
     12345u,
     {70, 37, 20, 64, 87, 100, 5, 39, 43, 78, 43, 0, 61, 55, 64, 40, 0, 17}},
    // A site where every guest is local; January is the first month.
    {"saturday midnight in january",
     {10, 40, 30, 20, 15, 25, 10, 20, 10, 5, 10, 20, 5, 15},
     6,
     0,
     0,
     {0, 0, 101, 101, 0, 5, 7},
     {0, 0, 0, 0, 0, 0, 100},
     777u,
     {89, 49, 17, 56, 38, 100, 0, 85, 74, 80, 51, 1, 100, 9, 48, 72, 0, 4}},
    // The draw hits the lucky number 18 (word of mouth 17 + level 1), so the
    // guest is special and takes one more number for it.
    {"heard of the place",
     {10, 40, 30, 20, 15, 25, 10, 20, 10, 5, 10, 20, 5, 15},
     2,
     9,
     3,
     {1, 0, 101, 101, 17, 6, -3},
     {4, 2, 1, -3, 3, -5, 40},
     2u,
     {75, 44, 33, 42, 10, 85, 22, 48, 44, 40, 76, 1, 47, 14, 39, 53, 18, 24}},
    // Typos with too many digits land at the ends of the range, never wrap.
    {"values far out of range",
     {kMax, kMin, kMax, kMin, kMax, kMin, kMax, kMin, kMax, kMin, kMax, kMin, kMax, kMin},
     1,
     23,
     7,
     {2, 10, 50, 60, 0, 0, 0},
     {4, 2, 1, -3, 3, -5, 40},
     99u,
     {100, 0, 100, 0, 100, 0, 100, 0, 100, 0, 100, 0, 0, 100, 0, 78, 0, 29}},
};

// Each row sets up the whole game, seeds the generator, rolls once, then checks all values and the
// number of draws. A draw added, dropped or moved in RollAttributes shifts the values after it, so
// the order of draws is part of what is tested.
TEST(VisitorRoll, WorkingValuesFollowTheDrawsAndTables) {
    for (const RollCase& c : kRollCases) {
        SCOPED_TRACE(c.name);
        FakeGuestHost host;
        host.weekday = c.weekday;
        host.hour = c.hour;
        host.month = c.month;
        host.figures[FIG_LEVEL] = c.figures.level;
        host.figures[FIG_RIVAL] = c.figures.rival;
        host.figures[FIG_LRANK] = c.figures.lrank;
        host.figures[FIG_JRANK] = c.figures.jrank;
        host.figures[FIG_BSIMPACT] = c.figures.bsimpact;
        host.figures[FIG_MAGIMPACT] = c.figures.magimpact;
        host.figures[FIG_TVIMPACT] = c.figures.tvimpact;
        // Filled by position: money, grade, trend, clean, hope, stay, then the percentage of
        // locals.
        host.site = {c.site.money, c.site.grade, c.site.trend,       c.site.clean,
                     c.site.hope,  c.site.stay,  c.site.localPercent};
        // The host is declared before the guest, so it outlives the guest that asks it.
        CVisitor guest(0, &host);
        for (int i = 0; i < CVisitor::kBaseValueCount; ++i)
            guest.m_base[i] = c.base[i];
        // Seeding comes right before the roll, so that nothing else can take a number in between.
        SeedRandomWith(c.seed);
        guest.RollAttributes();
        // The order matches the expected array. Stress is a double and is cut to an int only to
        // fit the table.
        const int got[18] = {guest.m_quick,  guest.m_size,    guest.m_hope,
                             guest.m_taste,  guest.m_stay,    guest.m_money,
                             guest.m_hungry, guest.m_grade,   guest.m_speed,
                             guest.m_fresh,  guest.m_clean,   guest.m_local,
                             guest.m_bear,   guest.m_deep,    guest.m_trend,
                             guest.m_rival,  guest.m_special, static_cast<int>(guest.m_stress)};
        for (int i = 0; i < 18; ++i)
            EXPECT_EQ(got[i], c.expected[i]) << "value " << i;
        // The cast above would hide a fraction, so this checks that the rolled stress is a whole
        // number.
        EXPECT_EQ(guest.m_stress, static_cast<double>(c.expected[17]));
        // 18 draws, one more for a special guest, and not one besides.
        const int draws = c.expected[16] != 0 ? 19 : 18;
        // Read into a variable first: NextAfterDraws reseeds, and the order in which macro
        // arguments are evaluated is not fixed.
        const int next = Random(32768);
        EXPECT_EQ(next, NextAfterDraws(c.seed, draws));
    }
}

TEST(VisitorRoll, WithoutAGameOnlyTheBaseValuesAndDrawsCount) {
    CVisitor guest;
    guest.m_base[CVisitor::kBaseSpeed] = 10;
    SeedRandomWith(1);
    guest.RollAttributes();
    // speed = 10 + draw + 30; the ninth draw of seed 1 out of 41.
    SeedRandomWith(1);
    for (int i = 0; i < 8; ++i)
        Random(2);
    // Random(41) gives 0 to 40, so with a base of 10 the speed lies between 40 and 80. The eight
    // throwaway draws stand for the values rolled before speed.
    EXPECT_EQ(guest.m_speed, 10 + Random(41) + 30);
    // Without a host there is no percentage of locals, and the guest counts as not local.
    EXPECT_EQ(guest.m_local, 0);
}

// ---- Stress and mood ------------------------------------------------------------

struct StressCase {
    const char* name;
    // The state picks the rule for the increase. In the table, states 2, 6 and 7 leave stress
    // alone, while the others raise it under their own conditions.
    int state;
    int quick, bear, hungry;
    // In order: air conditioning present, out of order, its offset, temperature. The seated row at
    // 30 degrees and the waiting row at 18 both give 1.06, as each is 6 away from 24.
    VisitorClimate climate;
    int comfort;
    // Used while an ordered dish is awaited. The counter must pass the cooking time: 30 of 30 adds
    // nothing, 31 of 30 adds 2.42.
    int stepCounter, cookTime;
    // Stress before and after one minute. On the street, quick 0, bear 100 and hungry 0 give 0 -
    // 100 - 0 + 100 = 0, yet stress still rises by 1, from 10 to 11.
    double before, after;
};

const StressCase kStressCases[] = {
    {"street: (60 - 20 - 10 + 100) x 0.008", 0, 60, 20, 10, {1, 0, 0, 24}, 0, 0, 0, 10.0, 11.04},
    {"street: nothing to add still adds one", 0, 0, 100, 0, {1, 0, 0, 24}, 0, 0, 0, 10.0, 11.0},
    {"door, a warm room with working air conditioning", 1, 60, 20, 10, {1, 0, 9, 30}, 10, 0, 0, 10.0, 10.788},
    {"door, air conditioning out of order uses its offset",
     1,
     60,
     20,
     10,
     {1, 1, 5, 20},
     10,
     0,
     0,
     10.0,
     10.812},
    {"door, no air conditioning uses its offset", 1, 60, 20, 10, {0, 0, 5, 20}, 10, 0, 0, 10.0, 10.812},
    {"door, comfort outweighs the wait", 1, 60, 20, 10, {1, 0, 0, 30}, 40, 0, 0, 10.0, 11.0},
    {"seated", 3, 60, 20, 10, {1, 0, 0, 30}, 10, 0, 0, 10.0, 11.06},
    {"waiting for the order", 4, 60, 20, 10, {1, 0, 0, 18}, 10, 0, 0, 10.0, 11.06},
    {"state 2 does not move", 2, 60, 20, 10, {1, 0, 0, 30}, 10, 0, 0, 10.0, 10.0},
    {"eating does not move", 6, 60, 20, 10, {1, 0, 0, 30}, 10, 0, 0, 10.0, 10.0},
    {"finished does not move", 7, 60, 20, 10, {1, 0, 0, 30}, 10, 0, 0, 10.0, 10.0},
    {"ordered, within the cooking time", 5, 60, 20, 10, {1, 0, 0, 30}, 10, 30, 30, 10.0, 10.0},
    {"ordered, past the cooking time", 5, 60, 20, 10, {1, 0, 0, 30}, 10, 31, 30, 10.0, 12.42},
    {"going to pay, in a hurry", 8, 60, 20, 10, {1, 0, 0, 30}, 10, 0, 0, 10.0, 19.7},
    {"going to pay, patient", 8, 20, 20, 10, {1, 0, 0, 30}, 10, 0, 0, 10.0, 10.0},
    {"going to pay, barely in a hurry", 8, 21, 20, 10, {1, 0, 0, 30}, 10, 0, 0, 10.0, 11.0},
    {"stress stops at 100", 3, 60, 20, 10, {1, 0, 0, 30}, 10, 0, 0, 99.5, 100.0},
};

// Each row builds a guest directly in its state and gives it a single MinuteTick. The working
// values are set by hand instead of rolled, so no seed is needed.
TEST(VisitorStress, PerMinuteIncreaseByState) {
    for (const StressCase& c : kStressCases) {
        SCOPED_TRACE(c.name);
        FakeGuestHost host;
        host.climate = c.climate;
        host.figures[FIG_COMFORT] = c.comfort;
        host.figures[FIG_MENU_COOK_TIME] = c.cookTime;
        CVisitor guest(c.state, &host);
        guest.m_quick = c.quick;
        guest.m_bear = c.bear;
        guest.m_hungry = c.hungry;
        guest.m_stepCounter = c.stepCounter;
        guest.m_stress = c.before;
        guest.MinuteTick();
        // Steps such as 0.008 have no exact binary form, so a small tolerance is allowed.
        EXPECT_NEAR(guest.m_stress, c.after, 1e-9);
    }
}

TEST(VisitorStress, AlarmSoundsOnceWhenCrossingNinety) {
    FakeGuestHost host;
    CVisitor guest(3, &host);
    // k = 0 + |24 - 24| - 30 - 0 + 100 = 70, so 0.7 a minute.
    host.climate = {1, 0, 0, 24};
    guest.m_bear = 30;
    guest.m_stress = 89.5;
    // This first step goes from 89.5 to 90.2, from below 90 to above it, which is what sets off
    // the alarm.
    guest.UpdateStress();
    EXPECT_NEAR(guest.m_stress, 90.2, 1e-9);
    EXPECT_EQ(host.sounds, std::vector<std::string>{"max.wav"});
    EXPECT_EQ(guest.m_moodLevel, 7);
    // Stress is already above 90 here, so the second step must stay silent.
    guest.UpdateStress();
    EXPECT_NEAR(guest.m_stress, 90.9, 1e-9);
    EXPECT_EQ(host.sounds.size(), 1u);

    // Starting at 90 exactly is not a crossing.
    CVisitor calm(3, &host);
    // The second guest shares the host, so the sound count stays at the one alarm of the first
    // guest.
    calm.m_bear = 30;
    calm.m_stress = 90.0;
    calm.UpdateStress();
    EXPECT_EQ(host.sounds.size(), 1u);
}

// The levels begin at 30, 50, 60, 70, 80, 85 and 90, and each limit belongs to the level above it:
// 29.99 is level 0, 30.0 is level 1.
TEST(VisitorStress, MoodLevelThresholds) {
    const struct {
        double stress;
        int level;
        // UpdateStressLevel also holds stress within 0 to 100, so -3 becomes 0 and 150 becomes
        // 100.
        double kept;
    } cases[] = {
        {-3.0, 0, 0.0},    {0.0, 0, 0.0},     {29.99, 0, 29.99}, {30.0, 1, 30.0},   {49.99, 1, 49.99},
        {50.0, 2, 50.0},   {59.9, 2, 59.9},   {60.0, 3, 60.0},   {70.0, 4, 70.0},   {79.99, 4, 79.99},
        {80.0, 5, 80.0},   {84.99, 5, 84.99}, {85.0, 6, 85.0},   {89.99, 6, 89.99}, {90.0, 7, 90.0},
        {100.0, 7, 100.0}, {150.0, 7, 100.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stress);
        CVisitor guest;
        guest.m_stress = c.stress;
        guest.UpdateStressLevel();
        EXPECT_EQ(guest.m_moodLevel, c.level);
        // An exact comparison works because the value is either left untouched or set to one of
        // the two ends.
        EXPECT_EQ(guest.m_stress, c.kept);
    }
}

// Each step adds hope minus the waiter's cool to stress. The steps build on one another, so their
// order matters.
TEST(VisitorStress, WaiterServiceMovesByHopeAgainstCool) {
    CVisitor guest;
    guest.m_hope = 40;
    guest.m_stress = 50.0;
    // Seating: the seat itself, then the service; the level follows the
    // service only.
    guest.OnSeated(10.5);
    // 50 + (40 - 10.5) = 79.5.
    EXPECT_DOUBLE_EQ(guest.m_stress, 79.5);
    // By the thresholds 79.5 would be level 4. It is still 0 because OnSeated does not refresh the
    // level; the service call that follows does.
    EXPECT_EQ(guest.m_moodLevel, 0);
    guest.OnWaiterService(10.5);
    // 79.5 + 29.5 would be 109, which is held at 100.
    EXPECT_DOUBLE_EQ(guest.m_stress, 100.0);
    EXPECT_EQ(guest.m_moodLevel, 7);
    // A cool waiter calms the party, down to 0 at most.
    guest.OnOrderTaken(200.0);
    // 100 + (40 - 200) is -60, which is held at 0.
    EXPECT_DOUBLE_EQ(guest.m_stress, 0.0);
    guest.m_stress = 45.0;
    guest.OnWaiterService(55.0);
    // 45 + (40 - 55) = 30, exactly the lower limit of level 1.
    EXPECT_DOUBLE_EQ(guest.m_stress, 30.0);
    EXPECT_EQ(guest.m_moodLevel, 1);
}

// Eating takes 0.3 minutes for each point of speed below 100, cut to whole minutes: speed 70 gives
// 9. Lingering is half the sum of a tenth of stay and the amount by which stay exceeds quick, and
// 0 when nothing is left over.
TEST(VisitorMeal, EatingAndLingeringMinutes) {
    const struct {
        int speed, stay, quick, eating, lingering;
    } cases[] = {
        {0, 50, 20, 30, 17}, // (5 + 30) / 2 = 17.5
        {65, 50, 49, 10, 3}, // 35 x 0.3 = 10.5; (5 + 1) / 2 = 3
        {100, 50, 50, 0, 0}, // no spare time at all
        {99, 10, 90, 0, 0},  // in more of a hurry than it likes to stay
        {70, 100, 0, 9, 55}, // (10 + 100) / 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        CVisitor guest;
        guest.m_speed = c.speed;
        guest.m_stay = c.stay;
        guest.m_quick = c.quick;
        EXPECT_EQ(guest.EatingMinutes(), c.eating);
        EXPECT_EQ(guest.LingeringMinutes(), c.lingering);
    }
}

TEST(VisitorStress, StepCounterCountsClockSteps) {
    CVisitor guest(5);
    for (int i = 0; i < 3; ++i)
        guest.TickAtTable();
    // This counter is what the ordered state compares with the cooking time in the stress table.
    EXPECT_EQ(guest.m_stepCounter, 3);
}

// ---- The decision to come in ---------------------------------------------------------

struct EnterInputs {
    int open = 1, decided = 0;
    int money = 50, grade = 50, hungry = 10, special = 0, trend = 40, bear = 0, clean = 30, fresh = 0;
    int guestType = 4;
    // With rest at -1 no draw is low enough to refuse, so the base case does not hinge on its
    // seed.
    int averagePrice = 800, rest = -1, alcohol = 0;
    int rival = 0, siteRating = 40, cool = 30, shopClean = 10, attraction = 0, level = 0;
    // A rank of 101 adds nothing to the score, whereas rank 1 in both lists adds 10 in the cases
    // below.
    int lrank = 101, jrank = 101, magimpact = 0, tvimpact = 0, queue = 0;
    int meals = 5;
    const char* drinkClass = nullptr; // one more dish of this class
    std::uint32_t seed = 1;
};

struct EnterCase {
    const char* name;
    // Changes a fresh copy of the defaults, so cases cannot affect one another.
    std::function<void(EnterInputs&)> change;
    int expected;
    int decided;
    // Shows how far the decision got. "too poor" and "just rich enough" both end in a refusal, but
    // the first stops before any draw and the second takes the rest draw and is turned away later.
    // Without this count the two could not be told apart.
    int draws;
};

// The base case scores (20 + 10) x 2.2 + (20 + 10) = 96, then the dirt
// against the guest's tolerance takes 20: 76 with five meals on the menu.
const EnterCase kEnterCases[] = {
    {"base score 76 comes in", [](EnterInputs&) {}, 1, 1, 1},
    {"shop closed", [](EnterInputs& in) { in.open = 0; }, 0, 0, 0},
    {"already decided", [](EnterInputs& in) { in.decided = 1; }, 0, 1, 0},
    {"too poor for the menu", [](EnterInputs& in) { in.money = 0, in.grade = 0, in.averagePrice = 1001; }, 0,
     1, 0},
    {"just rich enough", [](EnterInputs& in) { in.money = 0, in.grade = 0, in.averagePrice = 1000; }, 0, 1,
     1},
    {"hungry 40 never comes", [](EnterInputs& in) { in.hungry = 40; }, 0, 1, 0},
    {"hungry 39 may come", [](EnterInputs& in) { in.hungry = 39; }, 1, 1, 1},
    {"special 90 always comes", [](EnterInputs& in) { in.special = 90, in.rest = 100; }, 1, 1, 0},
    {"rest 100 always refuses", [](EnterInputs& in) { in.rest = 100; }, 0, 1, 1},
    {"a draw equal to rest refuses", [](EnterInputs& in) { in.rest = 50, in.seed = 220; }, 0, 1, 1},
    {"a draw above rest passes", [](EnterInputs& in) { in.rest = 50, in.seed = 4; }, 1, 1, 1},
    {"the rival's draw takes the guest", [](EnterInputs& in) { in.rival = 5, in.seed = 48; }, 0, 1, 2},
    {"the rival's draw misses", [](EnterInputs& in) { in.rival = 5, in.seed = 1; }, 1, 1, 2},
    {"grade gap 21", [](EnterInputs& in) { in.siteRating = 71; }, 0, 1, 1},
    {"grade gap 20 scores 46", [](EnterInputs& in) { in.siteRating = 70; }, 0, 1, 1},
    {"style gap 21", [](EnterInputs& in) { in.cool = 61; }, 0, 1, 1},
    {"queue of three lands on 70", [](EnterInputs& in) { in.queue = 3; }, 1, 1, 1},
    {"queue of four lands on 68", [](EnterInputs& in) { in.queue = 4; }, 0, 1, 1},
    {"dirt at the guest's tolerance adds 20", [](EnterInputs& in) { in.queue = 23, in.shopClean = 30; }, 1, 1,
     1},
    {"dirt below the guest's tolerance takes 20", [](EnterInputs& in) { in.queue = 23, in.shopClean = 29; },
     0, 1, 1},
    {"two meals lower by six", [](EnterInputs& in) { in.meals = 2; }, 1, 1, 1},
    {"one meal lowers by eight", [](EnterInputs& in) { in.meals = 1; }, 0, 1, 1},
    {"an empty menu lowers by ten", [](EnterInputs& in) { in.meals = 0; }, 0, 1, 1},
    {"drinks with alcohol 100 add ten",
     [](EnterInputs& in) { in.meals = 1, in.drinkClass = "beer", in.alcohol = 100; }, 1, 1, 2},
    {"soft drinks never draw",
     [](EnterInputs& in) { in.meals = 1, in.drinkClass = "soft", in.alcohol = 100; }, 0, 1, 1},
    // 96 - 68 + 10 (ranks x trend) - 20 + 44 (attraction x fresh, 44.1) + 8 (level 2) = 70.
    {"ranks, attraction and level land on 70",
     [](EnterInputs& in) {
         // The queue costs 2 points a place, so 34 places take 68. A score of 70 is just enough to
         // come in.
         in.queue = 34, in.lrank = 1, in.jrank = 1, in.attraction = 100, in.fresh = 49, in.level = 2;
     },
     1, 1, 1},
    {"ranks, attraction and level land on 68",
     [](EnterInputs& in) {
         // One more place in the queue takes the score from 70 to 68, which is refused.
         in.queue = 35, in.lrank = 1, in.jrank = 1, in.attraction = 100, in.fresh = 49, in.level = 2;
     },
     0, 1, 1},
    // A type outside the tables (the critic's random type can be -1) reads
    // rest 0: only a draw of 0 refuses.
    {"a type outside the tables reads rest 0", [](EnterInputs& in) { in.guestType = -1; }, 1, 1, 1},
};

// Spreads the inputs over the host and the guest, asks once, then checks the answer, the decided
// mark and the number of draws. The base score comes from trend 40 against cool 30, weighted by
// 2.2, and from grade 50 against site rating 40.
TEST(VisitorEnter, DecisionBranches) {
    for (const EnterCase& c : kEnterCases) {
        SCOPED_TRACE(c.name);
        EnterInputs in;
        c.change(in);
        FakeGuestHost host;
        host.open = in.open;
        host.averagePrice = in.averagePrice;
        // Only the row of guest type 4, the default, is filled. The case with type -1 must not
        // reach it.
        host.tables.rest[4][host.hour] = in.rest;
        host.tables.alcohol[4][host.hour] = in.alcohol;
        host.figures[FIG_RIVAL] = in.rival;
        host.figures[FIG_SITE_RATING] = in.siteRating;
        host.figures[FIG_COOL] = in.cool;
        host.figures[FIG_CLEAN] = in.shopClean;
        host.figures[FIG_ATTRACTION] = in.attraction;
        host.figures[FIG_LEVEL] = in.level;
        host.figures[FIG_LRANK] = in.lrank;
        host.figures[FIG_JRANK] = in.jrank;
        host.figures[FIG_MAGIMPACT] = in.magimpact;
        host.figures[FIG_TVIMPACT] = in.tvimpact;
        host.queue = in.queue;
        for (int i = 0; i < in.meals; ++i) {
            DishRecord dish;
            // Dishes of class "menu" count as meals: two lower the score by 6, one by 8 and none
            // by 10.
            dish.dishClass = "menu";
            host.menu.push_back(dish);
        }
        // Null means no drink is added. A beer takes a second draw against the alcohol table, a
        // soft drink does not.
        if (in.drinkClass) {
            DishRecord drink;
            drink.dishClass = in.drinkClass;
            host.menu.push_back(drink);
        }
        CVisitor guest(0, &host);
        guest.m_guestType = in.guestType;
        guest.m_decided = in.decided;
        guest.m_money = in.money;
        guest.m_grade = in.grade;
        guest.m_hungry = in.hungry;
        guest.m_special = in.special;
        guest.m_trend = in.trend;
        guest.m_bear = in.bear;
        guest.m_clean = in.clean;
        guest.m_fresh = in.fresh;
        SeedRandomWith(in.seed);
        EXPECT_EQ(guest.WantsToEnter(), c.expected);
        // Turning a guest away counts as deciding too, whereas a closed shop leaves the question
        // open.
        EXPECT_EQ(guest.m_decided, c.decided);
        const int next = Random(32768);
        EXPECT_EQ(next, NextAfterDraws(in.seed, c.draws));
    }
}

TEST(VisitorEnter, AskedOnlyOnce) {
    FakeGuestHost host;
    for (int i = 0; i < 5; ++i) {
        DishRecord dish;
        dish.dishClass = "menu";
        host.menu.push_back(dish);
    }
    CVisitor guest(0, &host);
    guest.m_money = 50;
    guest.m_grade = 50;
    guest.m_trend = 40;
    guest.m_clean = 30;
    host.figures[FIG_SITE_RATING] = 40;
    host.figures[FIG_COOL] = 30;
    // No seed is set in this test, so rest must be below any draw or the answer could depend on
    // chance.
    host.tables.rest[0][host.hour] = -1;
    // The first question sets m_decided, and from then on the answer is no.
    EXPECT_EQ(guest.WantsToEnter(), 1);
    // The yes is not kept: a guest that found no table walks on for good.
    EXPECT_EQ(guest.WantsToEnter(), 0);
}

// ---- Rating the visit ------------------------------------------------------------------

struct RateCase {
    const char* name;
    struct {
        int hungry, size;
        double stress;
        int trend, grade, deep, hope, taste, money;
    } guest;
    struct {
        int grade, clean, comfort, cool;
    } shop;
    struct {
        // The price rows find the limit for money 10: at 420 the rating is 202, at 421 it drops to
        // 201, and at 5000 to 156.
        int price, ingredientGrade;
        std::array<int, 4> taste;
        double portion;
        int quality;
    } dish;
    // Empty when no waiter is in charge. In otherwise equal rows that lowers the rating from 199
    // to 187.
    std::optional<double> waiterCool;
    // The rating has no floor at zero: poor quality combined with unwelcome tastes reaches -150.
    int expected;
};

const RateCase kRateCases[] = {
    {"a fair meal",
     {20, 50, 10.5, 30, 40, 20, 25, 35, 30},
     {60, 15, 45, 35},
     {800, 70, {50, 60, 40, 70}, 1.0, 55},
     12.5,
     199},
    {"no waiter in charge counts as cool 0",
     {20, 50, 10.5, 30, 40, 20, 25, 35, 30},
     {60, 15, 45, 35},
     {800, 70, {50, 60, 40, 70}, 1.0, 55},
     std::nullopt,
     187},
    {"priced far above what the guest will pay",
     {20, 50, 10.5, 30, 40, 20, 25, 35, 10},
     {60, 15, 45, 35},
     {5000, 70, {50, 60, 40, 70}, 1.0, 55},
     12.5,
     156},
    {"priced at the limit",
     {20, 50, 10.5, 30, 40, 20, 25, 35, 10},
     {60, 15, 45, 35},
     {420, 70, {50, 60, 40, 70}, 1.0, 55},
     12.5,
     202},
    {"one unit above the limit",
     {20, 50, 10.5, 30, 40, 20, 25, 35, 10},
     {60, 15, 45, 35},
     {421, 70, {50, 60, 40, 70}, 1.0, 55},
     12.5,
     201},
    {"an angry guest and a small portion",
     {80, 90, 95.25, 30, 40, 20, 25, 35, 30},
     {60, 15, 45, 35},
     {800, 70, {50, 60, 40, 70}, 0.5, 55},
     3.75,
     168},
    {"quality below the guest's taste",
     {20, 50, 10.5, 30, 40, 20, 25, 35, 30},
     {60, 15, 45, 35},
     {800, 70, {90, 10, 5, 0}, 1.0, 10},
     40.0,
     -150},
    // The taste sum is -100 here: -100 / 11 is -9, cut toward zero.
    {"a bitter end",
     {0, 100, 100.0, 100, 100, 100, 25, 35, 30},
     {0, 100, 0, 0},
     {800, 0, {0, 0, 0, 0}, 0.0, 0},
     0.0,
     -94},
};

// Rates one dish per row. The guest's values are set by hand, so only the rating itself is under
// test, with no draws involved.
TEST(VisitorRating, VerdictAtTheRegister) {
    for (const RateCase& c : kRateCases) {
        SCOPED_TRACE(c.name);
        FakeGuestHost host;
        host.figures[FIG_GRADE] = c.shop.grade;
        host.figures[FIG_CLEAN] = c.shop.clean;
        host.figures[FIG_COMFORT] = c.shop.comfort;
        host.figures[FIG_COOL] = c.shop.cool;
        CVisitor guest(8, &host);
        guest.m_hungry = c.guest.hungry;
        guest.m_size = c.guest.size;
        guest.m_stress = c.guest.stress;
        guest.m_trend = c.guest.trend;
        guest.m_grade = c.guest.grade;
        guest.m_deep = c.guest.deep;
        guest.m_hope = c.guest.hope;
        guest.m_taste = c.guest.taste;
        guest.m_money = c.guest.money;
        DishRecord dish;
        dish.price = c.dish.price;
        dish.ingredientGrade = c.dish.ingredientGrade;
        dish.taste = c.dish.taste;
        dish.portion = c.dish.portion;
        dish.quality = c.dish.quality;
        EXPECT_EQ(guest.RateDish(&dish, c.waiterCool), c.expected);
        // The rating is also kept in the guest, not only returned.
        EXPECT_EQ(guest.m_rating, c.expected);
    }
}

// A null dish must be rated like a default DishRecord. Comparing the two calls avoids fixing a
// number that would change with the record's defaults.
TEST(VisitorRating, NothingServedIsAnEmptyDish) {
    FakeGuestHost host;
    CVisitor guest(8, &host);
    guest.m_size = 40;
    guest.m_money = 20;
    const DishRecord empty;
    const int onEmpty = guest.RateDish(&empty, 5.0);
    // The same guest is rated twice, so the test also relies on the first rating not influencing
    // the second.
    EXPECT_EQ(guest.RateDish(nullptr, 5.0), onEmpty);
}

// ---- Street, placing and loading -----------------------------------------------------------

TEST(VisitorStreet, DiagonalStepsOnTheStepDelay) {
    FakeGuestHost host;
    CVisitor guest(0, &host);
    // Offsets within a direction's block of pictures. The picture shown is sheet base + block x
    // frames per direction + offset.
    guest.m_animation = {0, 1, 2};
    guest.m_sheetBase = kSheetFirst;
    guest.m_framesPerDirection = 3;
    guest.m_direction = 2;
    guest.SetPosition(10, 400);
    // In state 0 the guest is on the street, so it gets the street height and a depth key of -1
    // instead of one taken from a cell.
    EXPECT_EQ(guest.m_z, CVisitor::kStreetHeight);
    EXPECT_EQ(guest.m_depthKey, -1);

    // Exactly the default step delay of 50, which is already enough for a step.
    host.ms += 50;
    guest.WalkStep();
    EXPECT_EQ(guest.GetFootX(), 14);
    EXPECT_EQ(guest.GetFootY(), 403);
    EXPECT_EQ(guest.m_subStep, 1);
    // Direction 2 walks with block 0: base + 0 x 3 + offset 1.
    EXPECT_EQ(guest.m_draw.pattern, kSheetFirst + 1);
    // Not yet time: nothing moves.
    host.ms += 49;
    guest.WalkStep();
    // 49 milliseconds after the last step is one too few, so the foot stays where it was.
    EXPECT_EQ(guest.GetFootX(), 14);

    const struct {
        int direction, dx, dy, block;
    } moves[] = {{0, -4, -3, 2}, {1, 4, -3, 3}, {2, 4, 3, 0}, {3, -4, 3, 1}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.direction);
        guest.m_direction = m.direction;
        guest.m_subStep = 2; // wraps to 0, the standing picture
        // Positions carry over from one direction to the next, so each move is measured from where
        // the last one ended.
        const int x = guest.GetFootX();
        const int y = guest.GetFootY();
        host.ms += 50;
        guest.WalkStep();
        EXPECT_EQ(guest.GetFootX(), x + m.dx);
        EXPECT_EQ(guest.GetFootY(), y + m.dy);
        EXPECT_EQ(guest.m_subStep, 0);
        EXPECT_EQ(guest.m_draw.pattern, kSheetFirst + m.block * 3);
    }
}

// With an empty animation list the guest still moves. Three steps in direction 0 lead from 200,
// 300 to 188, 291.
TEST(VisitorStreet, NoAnimationWalksOnOnePicture) {
    FakeGuestHost host;
    CVisitor guest(0, &host);
    guest.m_sheetBase = kSheetFirst;
    guest.m_direction = 0;
    guest.SetPosition(200, 300);
    for (int i = 0; i < 3; ++i) {
        host.ms += 50;
        guest.WalkStep();
    }
    EXPECT_EQ(guest.GetFootX(), 188);
    EXPECT_EQ(guest.GetFootY(), 291);
    // There is no frame to move on to, so the sub-step stays 0 and the picture stays the first of
    // block 2, 100 + 2 x 3 = 106.
    EXPECT_EQ(guest.m_subStep, 0);
    EXPECT_EQ(guest.m_draw.pattern, kSheetFirst + 2 * 3);
}

TEST(VisitorStreet, InsideTheGuestTakesTheCellDepth) {
    FakeGuestHost host;
    CVisitor guest(1, &host);
    guest.m_col = 2;
    guest.m_row = 3;
    guest.SetPosition(50, 60);
    // Column 2 and row 3 give key 203. Only the depth comes from the cell; the foot stays at the
    // position that was passed in.
    EXPECT_EQ(guest.m_depthKey, 203);
    EXPECT_EQ(guest.m_z, 0);
    EXPECT_EQ(guest.GetFootX(), 50);
}

// Gives each test its own temporary folder and records messages instead of showing them. Loading
// needs real files, unlike the tests above.
class VisitorFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the name must sit in a writable string, which
        // afterwards holds the folder's real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-visitor-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override {
        // With an error code the removal reports failure without throwing, so cleaning up cannot
        // bring down the test run.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    CString Write(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is returned. Binary mode keeps the line ends as written.
        std::ofstream(m_root / name, std::ios::binary) << text;
        return CString((m_root / name).string());
    }
    std::filesystem::path m_root;
    CRecordingMessageService m_messages;
    CScopedMessageService m_scope{&m_messages};
};

TEST_F(VisitorFile, ReadsImageAndSettingWithoutTakingACell) {
    FakeGuestHost host;
    // The text holds the odd spellings a reader must cope with: an upper-case key, a key without a
    // number, text after a number, an unknown key and a stray line.
    const CString path =
        Write("guest.vis", "; a guest\n"
                           "[image]\n*animation 0 1 2\n@ 4 80\nguest01.dar\n[end]\n"
                           "[setting]\n"
                           "*QUICK 20\n*size\n*hope 30 extra words\n*taste 4x\n*unknown 7\nstray line\n"
                           "*stay -5\n*money 60\n*hungry 0\n*grade 100\n*speed 50\n*fresh 40\n*clean 30\n"
                           "*bear 60\n*deep 30\n*trend 99\n[END]\n*bear 1\n");
    CVisitor guest(0, &host);
    // Set before loading, so that a load which placed the guest on a cell would be noticed.
    guest.SetPosition(7, 9);
    EXPECT_EQ(guest.LoadFile(path), 1);
    // A key without a number gives 0, "4x" gives 4, and -5 is kept as it stands, since holding
    // values within range is left to the roll. Bear stays 60 because the later line comes after
    // the end of the section.
    const int expected[CVisitor::kBaseValueCount] = {20, 0, 30, 4, -5, 60, 0, 100, 50, 40, 30, 60, 30, 99};
    for (int i = 0; i < CVisitor::kBaseValueCount; ++i)
        EXPECT_EQ(guest.m_base[i], expected[i]) << "value " << i;
    EXPECT_EQ(guest.m_animation, (std::vector<int>{0, 1, 2}));
    // The line "@ 4 80" sets 4 frames per direction and a delay of 80, replacing the defaults of 3
    // and 50.
    EXPECT_EQ(guest.m_framesPerDirection, 4);
    EXPECT_EQ(guest.m_stepDelay, 80);
    EXPECT_EQ(guest.m_sheetBase, kSheetFirst);
    // A guest starts on the street: loading does not put it on a cell.
    EXPECT_EQ(guest.GetFootX(), 7);
    EXPECT_EQ(guest.GetFootY(), 9);
    EXPECT_EQ(m_messages.Count(), 0u);
}

TEST_F(VisitorFile, MissingFileIsToldAndKeepsZeroValues) {
    CVisitor guest;
    // The result is 0 when the file cannot be opened, and the player gets a single message.
    EXPECT_EQ(guest.LoadFile(CString((m_root / "nobody.vis").string())), 0);
    EXPECT_EQ(m_messages.Count(), 1u);
    for (int v : guest.m_base)
        EXPECT_EQ(v, 0);
}

// Other tests build on these defaults: a guest made without arguments is on the street, and the
// walking tests never set the delay of 50 themselves.
TEST(VisitorConstruct, Defaults) {
    CVisitor guest;
    EXPECT_EQ(guest.m_state, 0);
    EXPECT_EQ(guest.m_direction, 0);
    EXPECT_EQ(guest.m_framesPerDirection, 3);
    EXPECT_EQ(guest.m_stepDelay, 50);
    EXPECT_EQ(guest.m_sheetBase, 0);
    EXPECT_EQ(guest.m_decided, 0);
    EXPECT_EQ(guest.m_stress, 0.0);
    CVisitor seated(3);
    EXPECT_EQ(seated.m_state, 3);
}

// Names exist for types 1 to 17. The numbers just outside, 0 and 18, and the negative -1 give an
// empty name.
TEST(GuestTypeNames, FromTheStringTable) {
    EXPECT_EQ(GetGuestTypeName(0), CString());
    // The expected names are written in UTF-8 and converted first, so that both sides are compared
    // in the form CString holds.
    EXPECT_EQ(GetGuestTypeName(1), CString::FromUtf8("老人"));
    EXPECT_EQ(GetGuestTypeName(6), CString::FromUtf8("全家福"));
    EXPECT_EQ(GetGuestTypeName(17), CString::FromUtf8("其他"));
    EXPECT_EQ(GetGuestTypeName(18), CString());
    EXPECT_EQ(GetGuestTypeName(-1), CString());
}

} // namespace
