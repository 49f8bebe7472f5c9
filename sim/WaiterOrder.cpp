/*
 * Builds a party's order in two passes over one menu. The first pass gives every guest the
 * best-scoring dish it can afford and takes the unit from stock at once, so later guests choose
 * from what is left. If one guest gets nothing, all units go back and the result stays unplaced.
 * The second pass rolls for a drink beside each chosen dish, adds up the bill and writes the
 * status text. Both passes take stock through the same lookup by display name.
 */
#include "sim/WaiterOrder.h"

#include "data/TextFunctions.h"
#include "fw/StringTable.h"
#include "sim/SimMath.h"

namespace {

constexpr unsigned kTextOrdered = 523;
constexpr unsigned kTextNoSoftDrink = 562;
constexpr unsigned kTextNoDrink = 563;
constexpr unsigned kTextBeer = 564;
constexpr unsigned kTextRedWine = 565;
constexpr unsigned kTextWhiteWine = 566;

// Units are taken from (and given back to) the first dish on the menu that
// carries the same name on the bill, not the dish itself.
void MoveStock(std::vector<DishRecord>& menu, const CString& displayName, int delta) {
    // The search stops at the first match, so taking and giving back hit the same entry even when
    // two dishes share a name.
    for (DishRecord& d : menu) {
        if (d.displayName == displayName) {
            d.stock = WrapAdd(d.stock, delta);
            return;
        }
    }
}

} // namespace

// The sum is cut to a whole number after each step, so reordering the steps can change a score by
// a point and with it the dish chosen.
int DishScore(const OrderGuest& m, const DishRecord& d) {
    int s = TruncToInt(m.fresh * d.percentage * 0.01);
    s = TruncToInt(d.boost * m.trend * 0.02 + s);
    // Trend 50 is neutral: above it a positive taste[0] adds to the score, below it the same value
    // counts against the dish.
    s = TruncToInt((m.trend - 50) * d.taste[0] * 0.1 + s);
    s = TruncToInt((101 - m.trend) * d.standardPrice * 0.01 + s);
    s = s + (100 - m.deep) * 3 + d.taste[1] + d.taste[2] + d.taste[3];
    s = TruncToInt(2.0 * (50.0 - ((100 - m.hungry) * m.size * 0.01 - 45.0 * d.portion)) + s);
    // The cast makes the whole product a double, so grade times money squared cannot overflow an
    // int. With grade 1, money 100 and price 800 the step adds 100 + 250 - 8 = 342.
    s = TruncToInt(m.grade * static_cast<double>(m.money) * m.money * 0.01 + 250.0 - d.price * 0.01 + s);
    return s;
}

OrderResult ChooseOrder(std::vector<OrderGuest>& guests, const OrderRequest& request) {
    OrderResult result;
    if (!request.menu || guests.empty())
        return result;
    std::vector<DishRecord>& menu = *request.menu;
    auto available = [&request](const DishRecord& d) {
        // An empty hasCook counts every dish in stock as cookable.
        return d.stock > 0 && (!request.hasCook || request.hasCook(d));
    };
    const OrderGuest& leader = guests[0];
    const int n = static_cast<int>(guests.size());

    // Dishes: the leader first, then the last guest backwards.
    bool everyone = true;
    for (int k = 0; k < n; ++k) {
        // With four guests the order of asking is 0, 3, 2, 1.
        const OrderGuest& m = guests[k == 0 ? 0 : n - k];
        // The limit joins the guest's own grade with the leader's money: grade 2 and money 100
        // give 200 + 500 = 700.
        const int limit =
            TruncToInt(m.grade * static_cast<double>(leader.money) * leader.money * 0.01 + 500.0);
        int best = -1;
        int bestScore = 0;
        for (int i = 0; i < static_cast<int>(menu.size()); ++i) {
            const DishRecord& d = menu[static_cast<std::size_t>(i)];
            if (d.dishClass != "menu" || !available(d) || d.price > limit)
                continue;
            const int score = DishScore(m, d);
            // The test on best lets the first affordable dish in even when its score is negative.
            if (best < 0 || score > bestScore) {
                best = i;
                bestScore = score;
            }
        }
        if (best < 0) {
            // Nothing affordable was found, so the price limit is dropped and any available dish
            // may come up. A random number is drawn only when there is one.
            std::vector<int> any;
            for (int i = 0; i < static_cast<int>(menu.size()); ++i) {
                if (menu[static_cast<std::size_t>(i)].dishClass == "menu" &&
                    available(menu[static_cast<std::size_t>(i)]))
                    any.push_back(i);
            }
            if (!any.empty())
                best = any[static_cast<std::size_t>(Random(static_cast<int>(any.size())))];
        }
        if (best < 0) {
            // The remaining guests are still asked, which keeps their random draws in the
            // sequence.
            everyone = false;
            continue;
        }
        // Copied before the unit is taken, so the copy keeps the stock figure from before this
        // order.
        const DishRecord chosen = menu[static_cast<std::size_t>(best)];
        result.chosen.push_back(chosen);
        MoveStock(menu, chosen.displayName, -1);
    }
    if (!everyone) {
        for (const DishRecord& d : result.chosen)
            MoveStock(menu, d.displayName, +1);
        result.chosen.clear();
        return result;
    }
    result.placed = true;

    // The drink lists are made once: several guests may take the last unit.
    std::vector<DishRecord> soft;
    // Holds every class except "menu" and "soft"; a dish's matchingDrink picks from it by class
    // name.
    std::vector<DishRecord> other;
    for (const DishRecord& d : menu) {
        if (d.stock <= 0)
            continue;
        if (d.dishClass == "soft")
            soft.push_back(d);
        else if (d.dishClass != "menu")
            other.push_back(d);
    }

    CString text;
    CString alcoholNote;
    CString softNote;
    int bill = 0;
    for (std::size_t i = 0; i < result.chosen.size(); ++i) {
        const DishRecord& d = result.chosen[i];
        OrderGuest& m = guests[i];
        bill = WrapAdd(bill, d.price);
        result.ordered.push_back(d);
        text += d.displayName;
        text += ",";

        const DishRecord* drink = nullptr;
        // The roll runs from 1 to 100, so a wish of 0 never passes and 100 always does. A dish
        // without a matching drink then gets none, not even a soft one.
        if (Random(100) + 1 <= request.alcohol) {
            if (!d.matchingDrink.IsEmpty()) {
                std::vector<const DishRecord*> a;
                for (const DishRecord& o : other) {
                    if (o.dishClass == d.matchingDrink)
                        a.push_back(&o);
                }
                if (a.empty()) {
                    const unsigned kindText = d.matchingDrink == "beer"  ? kTextBeer
                                              : d.matchingDrink == "red" ? kTextRedWine
                                                                         : kTextWhiteWine;
                    // Assigned, not appended: several disappointed guests leave one note, though
                    // each adds its own stress.
                    alcoholNote = FormatMessage1(LoadStringId(kTextNoDrink), LoadStringId(kindText));
                    m.stress += 10.0;
                } else {
                    std::vector<const DishRecord*> b;
                    for (const DishRecord* o : a) {
                        // Each candidate has its own draw from 0 to 100, so a boost of 100 always
                        // stays in.
                        if (Random(101) <= o->boost)
                            b.push_back(o);
                    }
                    if (b.empty()) {
                        for (const DishRecord* o : a) {
                            // When no candidate passed its draw, price decides: money 50 and grade
                            // 3 admit drinks below 424. If that fails too, the guest goes without,
                            // with no note and no stress.
                            if (o->price < (m.money + m.grade) * 8)
                                b.push_back(o);
                        }
                    }
                    if (!b.empty())
                        drink = b[static_cast<std::size_t>(Random(static_cast<int>(b.size())))];
                }
            }
        } else if (soft.empty()) {
            softNote = LoadStringId(kTextNoSoftDrink);
            m.stress += 10.0;
        } else if (Random(101) <= request.outdoorTemp + 10) {
            // At 25 degrees a draw of 0 to 35 passes, 36 chances in 101; below -10 degrees none
            // does.
            drink = &soft[static_cast<std::size_t>(Random(static_cast<int>(soft.size())))];
        }
        if (drink) {
            const DishRecord taken = *drink;
            bill = WrapAdd(bill, taken.price);
            MoveStock(menu, taken.displayName, -1);
            result.ordered.push_back(taken);
            text += taken.displayName;
            text += ",";
        }
    }
    // Summed here and handed over once: an order taken twice does not add up.
    result.bill = bill;
    result.status = alcoholNote;
    result.status += softNote;
    result.status += FormatMessage1(LoadStringId(kTextOrdered), text);
    return result;
}
