// Cooks in the kitchen: taking orders by their own power, cooking several at
// once within the kitchen's room, handing finished dishes over, growing in
// tech and skills, and moods that follow the guests and the pay.
#include "sim/Cook.h"

#include "fw/MessageService.h"
#include "sim/CookHost.h"
#include "tests/data/TempFolder.h"
#include "tests/sim/FakePersonHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every sound and hand-over; the kitchen grade and the guests'
// verdicts are set by the test.
class CFakeCookHost : public CCookHost {
public:
    struct Delivery {
        std::string table;
        DishRecord dish;
    };
    int CookKitchenGrade() const override { return grade; }
    void CookPlayWave(const CString& name) override { sounds.emplace_back(name.c_str()); }
    void DeliverFinishedDish(const CString& table, const DishRecord& dish) override {
        delivered.push_back({table.c_str(), dish});
    }
    int CookDayEvaluation() const override { return today; }
    int CookPreviousEvaluation() const override { return before; }

    int grade = 0;
    int today = 0;
    int before = 0;
    std::vector<std::string> sounds;
    std::vector<Delivery> delivered;
};

DishRecord Dish(const char* key, int minutes, const char* category = "western") {
    DishRecord d;
    d.keyName = key;
    d.category = category;
    d.cookingTime = minutes;
    return d;
}

class CookTest : public ::testing::Test {
protected:
    CookTest() : m_person(4, 4), m_cook(&m_person, &m_host) {}

    // Fills the queue with long dishes, each taken while there was room.
    void Queue(int count, int minutes = 100) {
        for (int i = 0; i < count; ++i)
            m_cook.ReceiveOrder(Dish("stew", minutes), CString("T") + CString(std::to_string(i).c_str()));
    }
    // Runs minutes until the queue is empty, at most limit; how many ran.
    int CookOut(int limit) {
        int minutes = 0;
        while (m_cook.GetOrderCount() > 0 && minutes < limit) {
            m_cook.MinuteTick();
            ++minutes;
        }
        return minutes;
    }

    CFakePersonHost m_person;
    CFakeCookHost m_host;
    CCook m_cook;
};

TEST_F(CookTest, StartsFreshWithMidSatisfaction) {
    const CCook cook;
    EXPECT_EQ(cook.m_satisfaction, 50);
    EXPECT_EQ(cook.m_power, 0);
    EXPECT_EQ(cook.m_poseTimer, 0u);
    EXPECT_EQ(cook.GetOrderCount(), 0);
    EXPECT_TRUE(cook.m_skills.empty());
}

// Whether a new order goes on the stove at once counts only the cook's power
// and every order already queued, started or not.
TEST_F(CookTest, ReceivedOrderStartsWhileTheCookHasRoom) {
    struct Case {
        int power;
        int queued;
        int set;
        int started;
        int minutes;
    };
    const Case cases[] = {
        {50, 5, 10, 1, 10}, {100, 5, 10, 1, 5}, {50, 10, 10, 1, 10}, {50, 11, 10, 0, 10},
        {0, 0, 10, 1, 15},  {0, 1, 10, 0, 10},  {150, 0, 10, 1, 0},  {80, 0, 7, 1, 4},
    };
    for (const Case& c : cases) {
        CFakeCookHost host;
        CCook cook(nullptr, &host);
        cook.m_power = c.power;
        for (int i = 0; i < c.queued; ++i)
            cook.m_orders.push_back(CookOrder{Dish("old", 100), CString("X")});
        cook.ReceiveOrder(Dish("soup", c.set), CString("T1"));
        ASSERT_EQ(cook.GetOrderCount(), c.queued + 1);
        const CookOrder& order = cook.m_orders.back();
        EXPECT_EQ(order.dish.started, c.started) << c.power << " " << c.queued;
        EXPECT_EQ(order.dish.cookingTime, c.minutes) << c.power << " " << c.queued;
        EXPECT_EQ(order.table, CString("T1"));
        EXPECT_EQ(host.sounds,
                  c.started ? std::vector<std::string>{"juu01.wav"} : std::vector<std::string>{});
    }
}

// Eleven orders fill a cook of power 50; with a grade-40 kitchen the room is
// 23, so at the next minute every waiting order goes on the stove at once.
TEST_F(CookTest, WaitingOrdersStartTogetherWhenTheKitchenGivesRoom) {
    m_cook.m_power = 50;
    Queue(11);
    m_cook.ReceiveOrder(Dish("salad", 10), CString("A"));
    m_cook.ReceiveOrder(Dish("salad", 20), CString("B"));
    EXPECT_EQ(m_cook.m_orders[11].dish.started, 0);
    EXPECT_EQ(m_host.sounds.size(), 11u);

    // Without a kitchen there is only the cook's own room: nothing starts.
    m_host.grade = 0;
    m_cook.MinuteTick();
    EXPECT_EQ(m_cook.m_orders[11].dish.started, 0);
    EXPECT_EQ(m_cook.m_orders[11].dish.cookingTime, 10);

    m_host.grade = 40;
    m_cook.MinuteTick();
    EXPECT_EQ(m_cook.m_orders[11].dish.started, 1);
    EXPECT_EQ(m_cook.m_orders[11].dish.cookingTime, 10);
    EXPECT_EQ(m_cook.m_orders[12].dish.started, 1);
    EXPECT_EQ(m_cook.m_orders[12].dish.cookingTime, 20);
    // The long dishes cooked on meanwhile; no sound for a late start.
    EXPECT_EQ(m_cook.m_orders[0].dish.cookingTime, 98);
    EXPECT_EQ(m_host.sounds.size(), 11u);
    EXPECT_EQ(m_cook.m_minutesWorked, 2);
}

// The room in the minute counts the queue after the finished dishes left:
// one dish done makes room for the waiting one in the same minute.
TEST_F(CookTest, FinishedDishesMakeRoomInTheSameMinute) {
    m_cook.m_power = 0; // room for one on arrival
    m_host.grade = 3;   // room for 1.9 in the minute: one more than the queue of two had
    m_cook.ReceiveOrder(Dish("tea", 1), CString("A"));
    m_cook.ReceiveOrder(Dish("cake", 10), CString("B"));
    ASSERT_EQ(m_cook.m_orders[1].dish.started, 0);
    m_cook.MinuteTick();
    ASSERT_EQ(m_host.delivered.size(), 1u);
    ASSERT_EQ(m_cook.GetOrderCount(), 1);
    EXPECT_EQ(m_cook.m_orders[0].dish.started, 1);
    EXPECT_EQ(m_cook.m_orders[0].dish.cookingTime, 15);
}

TEST_F(CookTest, DishIsReadyAfterItsMinutesOnTheStove) {
    struct Case {
        int power;
        int set;
        int minutes; // steps until handed over
    };
    const Case cases[] = {{50, 10, 10}, {100, 10, 5}, {50, 1, 1}, {50, 0, 1}, {150, 30, 1}, {140, 10, 1}};
    for (const Case& c : cases) {
        CFakeCookHost host;
        CCook cook(nullptr, &host);
        cook.m_power = c.power;
        cook.ReceiveOrder(Dish("soup", c.set), CString("T1"));
        int minutes = 0;
        while (host.delivered.empty() && minutes < 100) {
            cook.MinuteTick();
            ++minutes;
        }
        EXPECT_EQ(minutes, c.minutes) << c.power << " " << c.set;
        ASSERT_EQ(host.delivered.size(), 1u);
        EXPECT_EQ(host.delivered[0].table, "T1");
        EXPECT_EQ(host.delivered[0].dish.keyName, CString("soup"));
        EXPECT_EQ(cook.GetOrderCount(), 0);
    }
}

// Several dishes cook side by side; those ready in the same minute are handed
// over from the back of the queue.
TEST_F(CookTest, SeveralDishesAtOnceFinishInTimeThenLatestFirst) {
    m_cook.m_power = 100; // half the set time, room for 21
    m_cook.ReceiveOrder(Dish("a", 6), CString("T1"));
    m_cook.ReceiveOrder(Dish("b", 2), CString("T2"));
    m_cook.ReceiveOrder(Dish("c", 6), CString("T3"));
    m_cook.ReceiveOrder(Dish("d", 4), CString("T4"));
    EXPECT_EQ(CookOut(10), 3);
    std::vector<std::string> order;
    for (const auto& d : m_host.delivered)
        order.push_back(d.table + ":" + d.dish.keyName.c_str());
    EXPECT_EQ(order, (std::vector<std::string>{"T2:b", "T4:d", "T3:c", "T1:a"}));
    EXPECT_EQ(m_cook.m_dishesCooked, 4);
}

TEST_F(CookTest, RemovingATablesOrders) {
    m_cook.m_power = 100;
    m_cook.ReceiveOrder(Dish("a", 6), CString("T1"));
    m_cook.ReceiveOrder(Dish("b", 6), CString("T2"));
    m_cook.ReceiveOrder(Dish("c", 6), CString("T1"));
    m_cook.ReceiveOrder(Dish("d", 6), CString("T1"));
    EXPECT_TRUE(m_cook.RemoveOrderFor(CString("T1")));
    ASSERT_EQ(m_cook.GetOrderCount(), 3);
    EXPECT_EQ(m_cook.m_orders[0].dish.keyName, CString("b"));
    EXPECT_EQ(m_cook.m_orders[1].dish.keyName, CString("c"));
    EXPECT_FALSE(m_cook.RemoveOrderFor(CString("T9")));
    EXPECT_EQ(m_cook.RemoveAllOrdersFor(CString("T1")), 2);
    ASSERT_EQ(m_cook.GetOrderCount(), 1);
    EXPECT_EQ(m_cook.m_orders[0].table, CString("T2"));
}

// Study 100: tech rises with the 71st dish finished, and only to 100.
TEST_F(CookTest, TechGrowsWithDishesCooked) {
    m_cook.m_study = 100;
    m_cook.m_power = 150; // every dish done in one minute
    m_cook.m_tech = 40;
    for (int i = 0; i < 70; ++i) {
        m_cook.ReceiveOrder(Dish("x", 1), CString("T"));
        m_cook.MinuteTick();
    }
    EXPECT_EQ(m_cook.m_tech, 40);
    EXPECT_EQ(m_cook.m_dishesCooked, 70);
    m_cook.ReceiveOrder(Dish("x", 1), CString("T"));
    m_cook.MinuteTick();
    EXPECT_EQ(m_cook.m_tech, 41);
    EXPECT_EQ(m_cook.m_dishesCooked, 0);

    m_cook.m_tech = 100;
    m_cook.m_dishesCooked = 70;
    m_cook.ReceiveOrder(Dish("x", 1), CString("T"));
    m_cook.MinuteTick();
    EXPECT_EQ(m_cook.m_tech, 100);
    EXPECT_EQ(m_cook.m_dishesCooked, 0);
}

// Study 100: a level rises with the 41st dish of its category; level 20 stays
// and its count starts again.
TEST_F(CookTest, SkillLevelGrowsPerCategoryUpToTwenty) {
    m_cook.m_study = 100;
    m_cook.m_skills = {{CString("western"), 5, 0}, {CString("chinese"), 20, 0}, {CString("western"), 9, 0}};
    for (int i = 0; i < 40; ++i)
        m_cook.AddDishExperience(CString("western"));
    EXPECT_EQ(m_cook.m_skills[0].level, 5);
    EXPECT_EQ(m_cook.m_skills[0].count, 40);
    m_cook.AddDishExperience(CString("western"));
    EXPECT_EQ(m_cook.m_skills[0].level, 6);
    EXPECT_EQ(m_cook.m_skills[0].count, 0);
    EXPECT_EQ(m_cook.m_skills[2], (DishSkill{CString("western"), 9, 0}));

    for (int i = 0; i < 41; ++i)
        m_cook.AddDishExperience(CString("chinese"));
    EXPECT_EQ(m_cook.m_skills[1].level, 20);
    EXPECT_EQ(m_cook.m_skills[1].count, 0);

    const auto before = m_cook.m_skills;
    m_cook.AddDishExperience(CString("Western")); // categories match exactly
    EXPECT_EQ(m_cook.m_skills, before);

    EXPECT_EQ(m_cook.GetDishLevel(CString("western")), 6);
    EXPECT_EQ(m_cook.GetDishLevel(CString("chinese")), 20);
    EXPECT_EQ(m_cook.GetDishLevel(CString("thai")), 0);
}

TEST_F(CookTest, DailyMoodFollowsTheGuests) {
    struct Case {
        int satisfaction;
        int today;
        int before;
        int expected;
    };
    const Case cases[] = {
        {50, 120, 100, 51}, {50, 80, 100, 49}, {50, 100, 100, 50}, {100, 1, 0, 100}, {0, 0, 1, 0}};
    for (const Case& c : cases) {
        m_cook.m_satisfaction = c.satisfaction;
        m_host.today = c.today;
        m_host.before = c.before;
        m_cook.DailyUpdate();
        EXPECT_EQ(m_cook.m_satisfaction, c.expected) << c.today << " " << c.before;
    }
}

TEST_F(CookTest, PayChangesMoveTheMood) {
    struct Case {
        int wage;
        int newWage;
        int satisfaction;
        int expected;
    };
    const Case cases[] = {
        {1000, 1500, 50, 50}, {1000, 2000, 50, 100}, {1000, 2000, 30, 80}, {1000, 900, 60, 8},
        {1000, 900, 40, 0},   {1000, 1000, 40, 40},  {0, 900, 40, 40},
    };
    for (const Case& c : cases) {
        m_cook.m_hourlyWage = c.wage;
        m_cook.m_satisfaction = c.satisfaction;
        StaffRecord record;
        record.hourlyWage = c.newWage;
        m_cook.OnPayChanged(record);
        EXPECT_EQ(m_cook.m_satisfaction, c.expected) << c.wage << " -> " << c.newWage;
    }
}

TEST_F(CookTest, YearRaisesTheWishedPayAndTheMood) {
    m_cook.m_hourlyWage = 1000;
    m_cook.m_desiredWage = 1000;
    m_cook.m_satisfaction = 60;
    m_cook.YearlyUpdate();
    EXPECT_EQ(m_cook.m_desiredWage, 1050);
    EXPECT_EQ(m_cook.m_yearsEmployed, 1);
    EXPECT_EQ(m_cook.m_satisfaction, 60); // 1000 / 1050 is 0

    m_cook.m_hourlyWage = 2200;
    m_cook.YearlyUpdate();
    EXPECT_EQ(m_cook.m_desiredWage, 1102);
    EXPECT_EQ(m_cook.m_satisfaction, 100);

    m_cook.m_desiredWage = 0;
    m_cook.m_satisfaction = 10;
    m_cook.YearlyUpdate();
    EXPECT_EQ(m_cook.m_satisfaction, 10);
    m_cook.MonthlyUpdate();
    EXPECT_EQ(m_cook.m_monthsEmployed, 1);
}

TEST_F(CookTest, PoseRoundTrips) {
    const CookPose pose{83, 2, 3, 4500u};
    m_cook.SetPose(pose);
    EXPECT_EQ(m_cook.GetPose(), pose);
    EXPECT_EQ(m_cook.m_pose, 83);
}

class CookFileTest : public ::testing::Test {
protected:
    CookFileTest() : m_person(4, 4), m_cook(&m_person) { m_person.sheets["cook.dar"] = 200; }
    int Load(const std::string& setting) {
        m_folder.Write("cook.psn", "[class]\ncook\n[end]\n[image]\n*animation 0 1\n@ 3 60\ncook.dar\n[end]\n"
                                   "[setting]\n" +
                                       setting + "[end]\n");
        return m_cook.LoadFile(m_folder.Game("cook.psn"));
    }

    CTempFolder m_folder;
    CRecordingMessageService m_messages;
    CScopedMessageService m_scoped{&m_messages};
    CFakePersonHost m_person;
    CCook m_cook;
};

TEST_F(CookFileTest, ReadsTheSetting) {
    ASSERT_EQ(Load("*power 80\n*PA 51\n*love 52\n*bear 53\n*study 70\n*quality 54\n*tech 40\n"
                   "*tenacity 71\n*tj quick\n*fj fry\n*jtec western 5\n*JTECH chinese 25\n"
                   "*jtec soup\n*wage 9\n*power\n"),
              1);
    EXPECT_EQ(m_messages.Count(), 0u);
    EXPECT_EQ(m_cook.m_power, 80);
    EXPECT_EQ(m_cook.m_pa, 51);
    EXPECT_EQ(m_cook.m_love, 52);
    EXPECT_EQ(m_cook.m_bear, 53);
    EXPECT_EQ(m_cook.m_study, 70);
    EXPECT_EQ(m_cook.m_quality, 54);
    EXPECT_EQ(m_cook.m_tech, 40);
    EXPECT_EQ(m_cook.m_tenacity, 71);
    EXPECT_EQ(m_cook.m_tj, CString("quick"));
    EXPECT_EQ(m_cook.m_fj, CString("fry"));
    EXPECT_EQ(m_cook.m_sheetName, CString("cook.dar"));
    // A level from the file stands as written; a line without one is skipped.
    EXPECT_EQ(m_cook.m_skills,
              (std::vector<DishSkill>{{CString("western"), 5, 0}, {CString("chinese"), 25, 0}}));
    EXPECT_EQ(m_cook.m_satisfaction, 50);
}

TEST_F(CookFileTest, ReadingAgainReplacesTheSkills) {
    m_cook.m_skills = {{CString("old"), 3, 7}};
    ASSERT_EQ(Load("*jtec western 5\n"), 1);
    ASSERT_EQ(Load("*jtec chinese 2\n"), 1);
    EXPECT_EQ(m_cook.m_skills, (std::vector<DishSkill>{{CString("chinese"), 2, 0}}));
}

} // namespace
