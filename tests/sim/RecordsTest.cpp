/*
 * Checks the starting values of the game's record types and the ordering, merging, reading and
 * copying of the name-and-count list. The list tests build their input with Loaded or with
 * repeated Increment calls, then mostly read it back through Entries, so that a whole ranking,
 * order included, is compared at once. The tests share no state; each makes its own records and
 * lists.
 */
#include "sim/GameRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Ranking = std::vector<std::pair<std::string, int>>;

// Reads from index 0 until GetAt returns 0, so it needs no count and gives an empty ranking for an
// empty list.
Ranking Entries(const CNameCountList& list) {
    Ranking out;
    NameCount e;
    for (int i = 0; list.GetAt(i, e); ++i)
        out.emplace_back(e.name.str(), e.count);
    return out;
}

// A list exactly as given, the way the saved game puts one back.
CNameCountList Loaded(const Ranking& entries) {
    // AddEntry takes a count in one go. Increment would raise it by one per call and move names
    // past their equals, so the order given would be lost.
    CNameCountList list;
    for (const auto& [name, count] : entries)
        list.AddEntry({CString(name), count});
    return list;
}

} // namespace

TEST(Records, DefaultsOfFreshRecords) {
    const ItemRecord item;
    const DishRecord dish;
    const StaffRecord staff;
    struct Case {
        const char* what;
        long long actual;
        long long expected;
    };
    // The long long columns let one table hold every integer default, and the label tells which
    // row failed. A fresh staff cell spans 0,0 to 1,1, one wide and one high, while an item's
    // right edge starts at 0.
    const Case cases[] = {
        {"item movable", item.movable, 1},
        {"item access side", item.accessSide, -1},
        {"item direction", item.direction, 0},
        {"item price", item.price, 0},
        {"item reserved", item.reserved, 0},
        {"item rotatable", item.rotatable, 0},
        {"item cells right", item.cells.right, 0},
        {"dish catalogue index", dish.catalogueIndex, -1},
        {"dish percentage", dish.percentage, 0},
        {"dish boost", dish.boost, 0},
        {"dish stock", dish.stock, 0},
        {"dish started", dish.started, 0},
        {"dish spare", dish.spare, 0},
        {"dish third taste", dish.taste[2], 0},
        {"staff cell left", staff.cell.left, 0},
        {"staff cell top", staff.cell.top, 0},
        {"staff cell right", staff.cell.right, 1},
        {"staff cell bottom", staff.cell.bottom, 1},
        {"staff catalogue index", staff.catalogueIndex, -1},
        {"staff satisfaction", staff.satisfaction, 100},
        {"staff marker colour", staff.markerColor, 0},
        {"staff hourly wage", staff.hourlyWage, 0},
        {"staff employed", staff.employed, 0},
        {"staff file read", staff.fileRead, 0},
        {"uniform grade", UniformRecord().grade, 0},
        {"rota next", RotaEntry().next, 0},
        {"arrival time", ArrivalRecord().time, 0},
        {"arrival group", ArrivalRecord().group, 0},
        {"arrival done", ArrivalRecord().done, 0},
        {"skill level", DishSkill().level, 0},
        {"history last month", MonthHistory().lastMonth, 0},
        {"history December guests", MonthHistory().months[11].guests, 0},
        {"overlay expiry", OverlayText().expiry, 0},
        {"ranking limit", CNameCountList().GetLimit(), 10},
        {"ranking count", CNameCountList().GetCount(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;

    EXPECT_EQ(item.kind, CString("????"));
    EXPECT_EQ(item.name, CString("????"));
    EXPECT_TRUE(item.file.IsEmpty());
    EXPECT_TRUE(item.personInCharge.IsEmpty());
    EXPECT_EQ(dish.portion, 0.0);
    EXPECT_TRUE(dish.cookInCharge.IsEmpty());
    EXPECT_TRUE(staff.kind.IsEmpty());
    EXPECT_TRUE(staff.person.IsEmpty());
    EXPECT_TRUE(CookOrder().table.IsEmpty());
    EXPECT_EQ(CookOrder().dish, DishRecord());
}

TEST(Records, ArraysGrowWithDefaultRecords) {
    // Lists of records (store room, menu, a cook's skills and queue) grow
    // with the same defaults as a single record.
    std::vector<ItemRecord> items;
    // The defaults that are not zero are the telling ones: records merely filled with zeros would
    // give 0 here, not -1 and 100.
    items.resize(2);
    EXPECT_EQ(items[1], ItemRecord());
    EXPECT_EQ(items[1].accessSide, -1);
    std::vector<StaffRecord> staff(3);
    EXPECT_EQ(staff[2].satisfaction, 100);
}

TEST(Records, CopyingADishCopiesTheCooksNameOnly) {
    DishRecord dish;
    dish.keyName = CString("soup");
    dish.taste = {1, 2, 3, 4};
    dish.portion = 1.5;
    dish.cookInCharge = CString("staff\\cook1.psn");
    CookOrder order;
    order.dish = dish;
    order.table = CString("table000003");
    const CookOrder copy = order;
    EXPECT_EQ(copy, order);
    EXPECT_EQ(copy.dish.cookInCharge, CString("staff\\cook1.psn"));
    // The dish has been copied twice by now, into the order and then into the copy, so changing
    // the first one must leave the copy's 3 alone.
    dish.taste[2] = 99;
    EXPECT_EQ(copy.dish.taste[2], 3);
}

TEST(NameCountList, IncrementPutsTheLatestAheadOfItsEquals) {
    CNameCountList list;
    list.Increment(CString("A"));
    EXPECT_EQ(Entries(list), (Ranking{{"A", 1}}));
    list.Increment(CString("A"));
    list.Increment(CString("B"));
    EXPECT_EQ(Entries(list), (Ranking{{"A", 2}, {"B", 1}}));
    // B rises from 1 to 2, ties with A and moves in front of it. C then starts at 1 with no equal
    // and stays last.
    list.Increment(CString("B"));
    EXPECT_EQ(Entries(list), (Ranking{{"B", 2}, {"A", 2}}));
    list.Increment(CString("C"));
    EXPECT_EQ(Entries(list), (Ranking{{"B", 2}, {"A", 2}, {"C", 1}}));
}

TEST(NameCountList, IncrementNeverCutsToTheLimit) {
    CNameCountList list;
    for (int i = 0; i < 12; ++i)
        list.Increment(CString(std::string(1, static_cast<char>('a' + i))));
    // Twelve different names, a to l, all stay although the limit is 10; Increment leaves the
    // limit itself unchanged too.
    EXPECT_EQ(list.GetCount(), 12);
    EXPECT_EQ(list.GetLimit(), 10);
}

TEST(NameCountList, MergeKeepsTheEarlierOfEqualCountsFirst) {
    struct Case {
        Ranking into, other, expected;
    };
    // In the first case B becomes 2 + 1 = 3, X stays 2 and the new A joins behind them with 3.
    // Ordering by count while keeping ties in place gives B, A, X. Increment differs: there the
    // latest name goes ahead of its equals.
    const Case cases[] = {
        {{{"B", 2}, {"X", 2}}, {{"A", 3}, {"B", 1}}, {{"B", 3}, {"A", 3}, {"X", 2}}},
        {{}, {{"A", 1}, {"B", 5}}, {{"B", 5}, {"A", 1}}},
        {{{"A", 4}}, {}, {{"A", 4}}},
        // Names compare byte for byte.
        {{{"a", 1}}, {{"A", 1}}, {{"a", 1}, {"A", 1}}},
        // Equal counts keep the working order: this list's entries, then the
        // other's new names.
        {{{"P", 1}, {"Q", 1}}, {{"R", 1}}, {{"P", 1}, {"Q", 1}, {"R", 1}}},
    };
    for (const Case& c : cases) {
        CNameCountList list = Loaded(c.into);
        list.Merge(Loaded(c.other));
        EXPECT_EQ(Entries(list), c.expected);
    }
}

TEST(NameCountList, MergeOfItself) {
    CNameCountList list = Loaded({{"A", 2}, {"B", 1}});
    // Here the list being read is also the one being changed; each count must double exactly once
    // and no name may appear twice.
    list.Merge(list);
    EXPECT_EQ(Entries(list), (Ranking{{"A", 4}, {"B", 2}}));
}

TEST(NameCountList, GetAtOutsideLeavesTheEntryAlone) {
    const CNameCountList list = Loaded({{"A", 2}, {"B", 1}});
    // With two entries, 2 is the first index past the end. The 0 returned there is what stops the
    // loop in Entries.
    for (int index : {-1, 2, 100}) {
        NameCount out{CString("untouched"), 77};
        EXPECT_EQ(list.GetAt(index, out), 0) << index;
        EXPECT_EQ(out.name, CString("untouched"));
        EXPECT_EQ(out.count, 77);
    }
    NameCount out;
    EXPECT_EQ(list.GetAt(1, out), 1);
    EXPECT_EQ(out, (NameCount{CString("B"), 1}));
}

TEST(NameCountList, CopyAndAssignTakeTheLimitAndEveryEntry) {
    CNameCountList source = Loaded({{"A", 3}, {"B", 3}, {"C", 1}});
    // A limit other than the default 10 shows that it really is carried over, and the Z entry
    // below shows that old contents are replaced.
    source.SetLimit(7);
    CNameCountList copied = Loaded({{"Z", 9}});
    copied.Copy(source);
    EXPECT_EQ(copied, source);
    CNameCountList assigned;
    assigned.Assign(source);
    EXPECT_EQ(assigned.GetLimit(), 7);
    EXPECT_EQ(Entries(assigned), (Ranking{{"A", 3}, {"B", 3}, {"C", 1}}));
    // Copying a list onto itself must keep its entries; clearing the target before reading the
    // source would lose them.
    assigned.Copy(assigned);
    EXPECT_EQ(assigned, source);
}
