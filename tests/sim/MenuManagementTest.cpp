// The menu sheet's side of the game: the menu handed out as a copy and
// taken back, each dish's cost price, cook and quality worked out again, and
// the two menu averages the ratings read.
#include "sim/Cook.h"
#include "sim/Game.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A game with no floor: the menu needs only the cooks.
class MenuGame {
public:
    // Context is static, so it can be called here before the object has been built.
    MenuGame() : game(Context()) {}

    // A cook of the given file whose skill in "western" is level + tech.
    CCook& AddCook(const char* file, int westernLevel, int tech) {
        // The game takes ownership of the cook, and the reference returned is to the one it holds.
        // The profile's file name matters: it is what a dish's cookInCharge is matched against and
        // filled with.
        auto cook = std::make_unique<CCook>();
        StaffRecord profile;
        profile.kind = "cook";
        profile.file = file;
        cook->SetProfile(profile);
        cook->m_skills.push_back(DishSkill{"western", westernLevel, 0});
        // Tech counts in each category, also where the cook has no skill entry; a "chinese" dish
        // is thus rated on tech alone.
        cook->m_tech = tech;
        return *game.AddCook(std::move(cook));
    }

    CGame game;

private:
    // A clock standing at 0 and a fixed year keep the results independent of the machine's time.
    static GameContext Context() {
        GameContext c;
        c.milliseconds = [] { return std::int64_t{0}; };
        c.currentYear = [] { return 2031; };
        return c;
    }
};

// The defaults make sums easy: with a skill of 25, the times 12 and 10 and grade 50 give a quality
// of exactly 25. Key and shown name start equal, so a test can change one and see which is used.
DishRecord Dish(const char* key, int grade = 50, int set = 12, int standard = 10) {
    DishRecord d;
    d.dishClass = "menu";
    d.keyName = key;
    d.displayName = key;
    d.category = "western";
    d.price = 800;
    d.ingredientGrade = grade;
    d.cookingTime = set;
    d.standardTime = standard;
    d.standardCost = 1000;
    d.portion = 1.0;
    d.purchaseQuantity = 10;
    return d;
}

} // namespace

// The expected values fit grade x grade x standard cost x 0.0004, cut toward zero, with grade 0
// counted as 1. Grade 7 at 2600 gives 49 x 1.04 = 50.96, so 50; grade 0 at 2600 gives 1.04, so 1,
// but at 1000 only 0.4, so 0.
TEST(MenuManagement, CostPriceGrowsWithTheSquareOfTheGrade) {
    struct Case {
        int grade;
        int standardCost;
        int costPrice;
    };
    const Case cases[] = {
        {0, 1000, 0},      {1, 1000, 0}, {3, 1000, 3}, {50, 1000, 1000}, {99, 1000, 3920},
        {100, 1000, 4000}, {0, 2600, 1}, {1, 2600, 1}, {7, 2600, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        MenuGame m;
        DishRecord d = Dish("steak", c.grade);
        d.standardCost = c.standardCost;
        d.costPrice = 12345; // what the sheet had is worked out again
        m.game.ApplyMenuList({d});
        ASSERT_EQ(m.game.m_menu.size(), 1u);
        EXPECT_EQ(m.game.m_menu[0].costPrice, c.costPrice);
    }
}

// Quality is set time / (standard time + 2) x skill x grade x 0.02, cut toward zero, where skill
// is level plus tech. A standard time of 0 gives 0 and does not go through the formula.
TEST(MenuManagement, QualityFollowsTheCookingTimesTheCooksSkillAndTheGrade) {
    struct Case {
        const char* what;
        int set, standard, level, tech, grade;
        const char* category;
        int quality;
    };
    // For "cut toward zero", 13 / 12 x 27 x 61 x 0.02 is about 35.7 and gives 35. For "the best",
    // 10 / 12 x 60 x 100 x 0.02 is 100.
    const Case cases[] = {
        {"as the standard", 12, 10, 5, 20, 50, "western", 25},
        {"a fraction of the standard", 5, 10, 5, 20, 50, "western", 10},
        {"the best", 10, 10, 40, 20, 100, "western", 100},
        {"cut toward zero", 13, 10, 7, 20, 61, "western", 35},
        {"no skill in the category, only tech", 12, 10, 5, 20, 50, "chinese", 20},
        {"no skill at all", 12, 10, 0, 0, 50, "western", 0},
        {"no standard time", 12, 0, 5, 20, 50, "western", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuGame m;
        m.AddCook("cook01.psn", c.level, c.tech);
        DishRecord d = Dish("steak", c.grade, c.set, c.standard);
        d.category = c.category;
        // A stale value that has to be overwritten, also where the new result is 0.
        d.quality = 999;
        m.game.ApplyMenuList({d});
        EXPECT_EQ(m.game.m_menu[0].quality, c.quality);
        EXPECT_EQ(m.game.m_menu[0].cookInCharge, "cook01.psn");
        // With a single dish on the menu both averages equal that dish's own values.
        EXPECT_EQ(m.game.Figure(FIG_MENU_QUALITY), c.quality);
        EXPECT_EQ(m.game.Figure(FIG_MENU_COOK_TIME), c.set);
    }
}

// A dish keeps the cook it names as long as that cook is employed. An empty name and the name of
// somebody who is gone both fall back to the first cook, and the quality is worked out with the
// cook finally chosen.
TEST(MenuManagement, EachDishGoesToItsOwnCookOrElseTheFirst) {
    MenuGame m;
    m.AddCook("cook01.psn", 5, 20);  // skill 25
    m.AddCook("cook02.psn", 15, 20); // skill 35
    DishRecord own = Dish("own", 50, 10, 10);
    own.cookInCharge = "cook02.psn";
    DishRecord none = Dish("none", 50, 10, 10);
    DishRecord gone = Dish("gone", 50, 10, 10);
    gone.cookInCharge = "dismissed.psn";
    m.game.ApplyMenuList({own, none, gone});
    const std::vector<DishRecord>& menu = m.game.m_menu;
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].cookInCharge, "cook02.psn");
    EXPECT_EQ(menu[0].quality, 29); // 10 / 12 x 35 x 50 x 0.02
    EXPECT_EQ(menu[1].cookInCharge, "cook01.psn");
    // The first cook's skill of 25 gives 10 / 12 x 25 x 50 x 0.02 = 20.8, cut to 20.
    EXPECT_EQ(menu[1].quality, 20);
    EXPECT_EQ(menu[2].cookInCharge, "cook01.psn");
    EXPECT_EQ(menu[2].quality, 20);

    // Without any cook every dish rates 0 and names nobody.
    MenuGame empty;
    // The first dish still names cook02.psn, so this also shows that a name without a cook is
    // cleared.
    empty.game.ApplyMenuList({own, none});
    for (const DishRecord& d : empty.game.m_menu) {
        EXPECT_EQ(d.quality, 0);
        EXPECT_TRUE(d.cookInCharge.IsEmpty());
    }
}

// A dish new to the menu is taken over from the list; one already there gets selected fields
// copied into it. Stock, boost and started belong to the running game and would be lost if the
// whole record were replaced.
TEST(MenuManagement, ADishOnTheMenuTakesOnlyTheSheetsFieldsAndKeepsItsStock) {
    MenuGame m;
    m.AddCook("cook01.psn", 5, 20);
    DishRecord steak = Dish("steak");
    m.game.ApplyMenuList({steak});
    // Good only until the next ApplyMenuList, which may rebuild the vector; the checks below
    // therefore fetch the dish again.
    DishRecord& onMenu = m.game.m_menu[0];
    onMenu.stock = 7;
    onMenu.boost = 3;
    onMenu.started = 1;

    DishRecord edited = steak;
    edited.price = 950;
    edited.ingredientGrade = 100;
    edited.cookingTime = 24;
    // Of the four taste values just the third is taken over; the others stay at the menu's 0.
    edited.taste = {9, 9, 70, 9};
    edited.portion = 1.5;
    edited.purchaseQuantity = 4;
    // Fields the sheet does not own stay as the menu has them.
    edited.displayName = "renamed";
    // Used for the sum but not stored: 100 x 100 x 2000 x 0.0004 = 8000, whereas the menu's own
    // 1000 would give 4000.
    edited.standardCost = 2000;
    edited.stock = 0;
    edited.boost = 0;
    edited.started = 0;
    edited.spare = 5;
    m.game.ApplyMenuList({edited});

    ASSERT_EQ(m.game.m_menu.size(), 1u);
    const DishRecord& d = m.game.m_menu[0];
    EXPECT_EQ(d.price, 950);
    EXPECT_EQ(d.ingredientGrade, 100);
    EXPECT_EQ(d.cookingTime, 24);
    EXPECT_EQ(d.taste, (std::array<std::int32_t, 4>{0, 0, 70, 0}));
    EXPECT_EQ(d.portion, 1.5);
    EXPECT_EQ(d.purchaseQuantity, 4);
    EXPECT_EQ(d.costPrice, 8000); // from the sheet's standard cost
    EXPECT_EQ(d.quality, 100);    // 24 / 12 x 25 x 100 x 0.02
    EXPECT_EQ(d.cookInCharge, "cook01.psn");
    EXPECT_EQ(d.displayName, "steak");
    EXPECT_EQ(d.standardCost, 1000);
    EXPECT_EQ(d.stock, 7);
    EXPECT_EQ(d.boost, 3);
    EXPECT_EQ(d.started, 1);
    EXPECT_EQ(d.spare, 0);
}

// Dishes missing from the list leave the menu, new ones join, and the order is the list's.
// Repeating the call must change neither the dishes nor the averages.
TEST(MenuManagement, TheMenuBecomesTheListAndApplyingTwiceChangesNothing) {
    MenuGame m;
    m.AddCook("cook01.psn", 5, 20);
    m.game.ApplyMenuList({Dish("soup"), Dish("steak"), Dish("tea")});
    // The steak stands second here and first in the next list, so its stock can follow only by key
    // and not by position.
    m.game.m_menu[1].stock = 4;

    const std::vector<DishRecord> list = {Dish("steak", 50, 24), Dish("cake", 50, 6)};
    m.game.ApplyMenuList(list);
    std::vector<CString> keys;
    for (const DishRecord& d : m.game.m_menu)
        keys.push_back(d.keyName);
    EXPECT_EQ(keys, (std::vector<CString>{"steak", "cake"}));
    EXPECT_EQ(m.game.m_menu[0].stock, 4);
    EXPECT_EQ(m.game.Figure(FIG_MENU_COOK_TIME), 15); // (24 + 6) / 2
    // The cake's 6 / 12 x 25 = 12.5 is cut to 12 before the average is taken.
    EXPECT_EQ(m.game.Figure(FIG_MENU_QUALITY), 31);   // (50 + 12) / 2

    const std::vector<DishRecord> once = m.game.m_menu;
    m.game.ApplyMenuList(list);
    EXPECT_EQ(m.game.m_menu, once);
    EXPECT_EQ(m.game.Figure(FIG_MENU_COOK_TIME), 15);
    EXPECT_EQ(m.game.Figure(FIG_MENU_QUALITY), 31);

    // The sheet's copy is the menu as it stands.
    std::vector<DishRecord> copy = {Dish("kept")};
    // The dishes are added behind what the vector already holds, hence 1 + 2 = 3 entries with the
    // old one still in front.
    m.game.GetMenuList(copy);
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy[1], once[0]);
    EXPECT_EQ(copy[2], once[1]);
}

// The second entry for a key overwrites the first, so the menu holds one steak. The sums run over
// the three listed entries but are divided by the two dishes on the menu.
TEST(MenuManagement, ADishListedTwiceIsUpdatedTwiceAndCountsTwice) {
    MenuGame m;
    m.AddCook("cook01.psn", 5, 20);
    // Set times 12, 24 and 6 give the qualities 25, 50 and 12.
    m.game.ApplyMenuList({Dish("steak", 50, 12), Dish("steak", 50, 24), Dish("cake", 50, 6)});
    ASSERT_EQ(m.game.m_menu.size(), 2u);
    EXPECT_EQ(m.game.m_menu[0].cookingTime, 24);
    EXPECT_EQ(m.game.m_menu[0].quality, 50);
    EXPECT_EQ(m.game.Figure(FIG_MENU_COOK_TIME), 21); // (12 + 24 + 6) / 2
    // 87 / 2 = 43.5, cut to 43.
    EXPECT_EQ(m.game.Figure(FIG_MENU_QUALITY), 43);   // (25 + 50 + 12) / 2
}

// An empty menu has no dish count to divide by, so the averages stay as they were.
TEST(MenuManagement, AnEmptyListEmptiesTheMenuAndKeepsTheAverages) {
    MenuGame m;
    m.game.Figure(FIG_MENU_COOK_TIME) = 17;
    m.game.Figure(FIG_MENU_QUALITY) = 33;
    // Put in place directly, because going through ApplyMenuList would replace the 17 and 33 set
    // above.
    m.game.m_menu = {Dish("steak")};
    m.game.ApplyMenuList({});
    EXPECT_TRUE(m.game.m_menu.empty());
    EXPECT_EQ(m.game.Figure(FIG_MENU_COOK_TIME), 17);
    EXPECT_EQ(m.game.Figure(FIG_MENU_QUALITY), 33);
}

// Gives the index of the first dish with the same key, here 1 for the doubled "tea", or -1. Upper
// and lower case count as different.
TEST(MenuManagement, FindDishMatchesTheKeyNameExactly) {
    MenuGame m;
    m.game.m_menu = {Dish("steak"), Dish("tea"), Dish("tea")};
    EXPECT_EQ(m.game.FindDish(Dish("steak")), 0);
    EXPECT_EQ(m.game.FindDish(Dish("tea")), 1);
    EXPECT_EQ(m.game.FindDish(Dish("Tea")), -1);
    EXPECT_EQ(m.game.FindDish(Dish("")), -1);
}
