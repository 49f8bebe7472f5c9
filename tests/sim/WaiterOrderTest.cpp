// What a party orders: which guest gets which dish, which dish goes with
// which guest's drink, what the stock and the bill do, and what the guests
// are told when the shop has nothing to drink.
#include "sim/WaiterOrder.h"

#include "data/TextFunctions.h"
#include "fw/StringTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fields not set here keep the record's own defaults, so a test that depends on the score sets
// standardPrice and the other values itself.
DishRecord Dish(const char* name, const char* dishClass, int price, int stock, const char* drink = "") {
    DishRecord d;
    d.keyName = name;
    d.displayName = name;
    d.dishClass = dishClass;
    d.price = price;
    d.stock = stock;
    d.matchingDrink = drink;
    return d;
}

// Every name is followed by a space, the last one too, so expected strings end in a space, as in
// "A C B ".
CString Names(const std::vector<DishRecord>& dishes) {
    CString out;
    for (const DishRecord& d : dishes) {
        out += d.displayName;
        out += " ";
    }
    return out;
}

// A state whose first draw of Random(n) is `value`.
void SeedFirstDraw(int n, int value) {
    // Tries seeds upwards from 0. The check itself uses up the draw, so the found seed is set
    // again before returning. A value outside the range of Random(n) would keep this loop running.
    for (std::uint32_t s = 0;; ++s) {
        SeedRandomWith(s);
        if (Random(n) == value) {
            SeedRandomWith(s);
            return;
        }
    }
}

// The helpers build new vectors on each call, because ChooseOrder changes the guests' stress and
// the menu's stock in place.
class WaiterOrderTest : public ::testing::Test {
protected:
    // The same seed before each test keeps its draws independent of which tests ran earlier.
    void SetUp() override { SeedRandomWith(1); }

    // Guests whose grades give price limits of 500, 600 and 700 with a
    // leader's money of 10; dearer dishes score higher.
    std::vector<OrderGuest> ThreeGuests() const {
        std::vector<OrderGuest> guests(3);
        for (int i = 0; i < 3; ++i) {
            guests[static_cast<std::size_t>(i)].money = 10;
            guests[static_cast<std::size_t>(i)].trend = 50;
        }
        guests[0].grade = 0;
        guests[1].grade = 100;
        guests[2].grade = 200;
        return guests;
    }
    std::vector<DishRecord> ThreeDishes() const {
        std::vector<DishRecord> menu = {Dish("A", "menu", 500, 5), Dish("B", "menu", 600, 5),
                                        Dish("C", "menu", 700, 5, "red")};
        // Standard prices of 10000, 20000 and 30000 make the score rise with the price, so a guest
        // prefers the dearest dish within the limit.
        for (int i = 0; i < 3; ++i)
            menu[static_cast<std::size_t>(i)].standardPrice = 10000 * (i + 1);
        return menu;
    }
};

TEST_F(WaiterOrderTest, TheLeaderChoosesFirstThenTheLastGuestBackwards) {
    std::vector<OrderGuest> guests = ThreeGuests();
    std::vector<DishRecord> menu = ThreeDishes();
    menu.push_back(Dish("white", "white", 100, 3));
    // With a wish to drink of 100, a draw of 1 to 100 can't exceed it, so wine is chosen whatever
    // the seed.
    OrderRequest request{&menu, nullptr, 100, 20};
    const OrderResult r = ChooseOrder(guests, request);
    ASSERT_TRUE(r.placed);
    // Guest 0 can pay 500, guest 2 700, guest 1 600.
    EXPECT_EQ(Names(r.chosen), CString("A C B "));
    // The second dish (guest 2's) is drunk to by guest 1: no red wine.
    EXPECT_EQ(guests[0].stress, 0.0);
    EXPECT_EQ(guests[1].stress, 10.0);
    EXPECT_EQ(guests[2].stress, 0.0);
    const CString note = FormatMessage1(LoadStringId(563), LoadStringId(565));
    // The missing wine's note comes first, then the dish names in the order of choosing, each with
    // a comma after it.
    EXPECT_EQ(r.status, note + FormatMessage1(LoadStringId(523), "A,C,B,"));
    // 500 + 700 + 600 = 1800. The white wine's 100 is not included, and its stock stays at 3.
    EXPECT_EQ(r.bill, 1800);
    EXPECT_EQ(menu[0].stock, 4);
    EXPECT_EQ(menu[2].stock, 4);
    EXPECT_EQ(menu[3].stock, 3);
}

TEST_F(WaiterOrderTest, TheWishToDrinkDecidesBetweenWineAndSoftDrinks) {
    struct Case {
        int draw; // Random(100), before 1 is added
        bool softNote;
    };
    // The two draws lie on either side of the limit of 60: 59 + 1 = 60 still means wine, 60 + 1 =
    // 61 means a soft drink.
    for (const Case c : {Case{59, false}, Case{60, true}}) {
        std::vector<OrderGuest> guests(1);
        guests[0].money = 100;
        std::vector<DishRecord> menu = {Dish("A", "menu", 500, 5)};
        // This needs the drink draw to be the first random number ChooseOrder takes.
        SeedFirstDraw(100, c.draw);
        const OrderResult r = ChooseOrder(guests, OrderRequest{&menu, nullptr, 60, 20});
        ASSERT_TRUE(r.placed);
        const CString ordered = FormatMessage1(LoadStringId(523), "A,");
        // The menu has no soft drink, so that choice puts note 562 before the order and adds 10
        // stress.
        EXPECT_EQ(r.status, c.softNote ? LoadStringId(562) + ordered : ordered) << c.draw;
        EXPECT_EQ(guests[0].stress, c.softNote ? 10.0 : 0.0) << c.draw;
    }
}

TEST_F(WaiterOrderTest, SoftDrinksOnAHotDayAreBilledAndTheLastUnitGoesTwice) {
    std::vector<OrderGuest> guests(2);
    for (OrderGuest& g : guests)
        g.money = 100;
    std::vector<DishRecord> menu = {Dish("A", "menu", 500, 5), Dish("tea", "soft", 80, 1)};
    // A wish to drink of 0 is below even the lowest draw of 1, so both guests take soft drinks.
    const OrderResult r = ChooseOrder(guests, OrderRequest{&menu, nullptr, 0, 100});
    ASSERT_TRUE(r.placed);
    EXPECT_EQ(Names(r.ordered), CString("A tea A tea "));
    // Each guest pays for a dish and a tea: 2 x (500 + 80) = 1160.
    EXPECT_EQ(r.bill, 1160);
    EXPECT_EQ(menu[0].stock, 3);
    EXPECT_EQ(menu[1].stock, -1);
}

TEST_F(WaiterOrderTest, NothingIsOrderedWhenOneGuestFindsNoDish) {
    struct Case {
        int stock;
        bool cookThere;
    };
    // In the first case two guests share a single portion; in the second there is stock enough,
    // but the cook check refuses every dish.
    for (const Case c : {Case{1, true}, Case{5, false}}) {
        std::vector<OrderGuest> guests(2);
        std::vector<DishRecord> menu = {Dish("A", "menu", 500, c.stock), Dish("tea", "soft", 80, 4)};
        OrderRequest request{&menu, [&c](const DishRecord&) { return c.cookThere; }, 0, 20};
        const OrderResult r = ChooseOrder(guests, request);
        EXPECT_FALSE(r.placed);
        EXPECT_TRUE(r.chosen.empty());
        EXPECT_TRUE(r.ordered.empty());
        EXPECT_TRUE(r.status.IsEmpty());
        // A failed order must leave the stock as it was, even if one guest could have been served.
        EXPECT_EQ(menu[0].stock, c.stock);
        EXPECT_EQ(menu[1].stock, 4);
    }
}

TEST_F(WaiterOrderTest, AGuestWhoCannotAffordAnythingGetsAnyDish) {
    std::vector<OrderGuest> guests(1); // money 0: a limit of 500
    std::vector<DishRecord> menu = {Dish("A", "menu", 900, 5), Dish("B", "menu", 800, 5)};
    // Both dishes cost more than the limit of 500, so the choice falls back to the whole menu.
    const OrderResult r = ChooseOrder(guests, OrderRequest{&menu, nullptr, 0, -100});
    ASSERT_TRUE(r.placed);
    ASSERT_EQ(r.chosen.size(), 1u);
    // Either dish may be picked, so the test checks the sum: 5 + 5 - 1 = 9.
    EXPECT_EQ(menu[0].stock + menu[1].stock, 9);
}

// The fraction is dropped, not rounded: 517 + 1.47 + 250 - 12.5 = 755.97 gives 755, where rounding
// would give 756.
TEST_F(WaiterOrderTest, TheScoreCutsEveryStep) {
    OrderGuest m;
    m.fresh = 33;
    m.trend = 70;
    m.deep = 40;
    m.hungry = 25;
    m.size = 50;
    m.grade = 3;
    m.money = 7;
    DishRecord d = Dish("A", "menu", 1250, 1);
    d.percentage = 101;
    d.boost = 15;
    d.taste = {7, 1, 2, 3};
    d.standardPrice = 333;
    d.portion = 1.5;
    // 33; +21 = 54; +14 = 68; +103 = 171; +186 = 357;
    // 2 x (50 - (37.5 - 67.5)) = 160 -> 517; 1.47 + 250 - 12.5 -> 755.
    EXPECT_EQ(DishScore(m, d), 755);
}

} // namespace
