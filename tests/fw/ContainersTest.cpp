/*
 * Exercises the array and the insertion-ordered map by making a few changes and then comparing the
 * whole contents in order. Items and Keys copy a container into plain standard strings, so one
 * comparison covers count, order and text together. The array cases pin down index checks and
 * shifting, and the map cases pin down that a key's position survives updates and the removal of
 * its neighbours.
 */
#include "fw/Containers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Items(const CStringArray& a) {
    std::vector<std::string> out;
    for (const CString& s : a)
        out.push_back(s.str());
    return out;
}

std::vector<std::string> Keys(const CMapStringToString& m) {
    std::vector<std::string> out;
    for (const auto& [key, value] : m)
        out.push_back(key.str());
    return out;
}

using Strings = std::vector<std::string>;

TEST(CStringArray, AddReturnsIndexAndRemoveShiftsDown) {
    CStringArray a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.Add("a"), 0);
    EXPECT_EQ(a.Add("b"), 1);
    EXPECT_EQ(a.Add("c"), 2);
    EXPECT_EQ(a.Add("d"), 3);
    a.RemoveAt(1);
    EXPECT_EQ(Items(a), (Strings{"a", "c", "d"}));
    // The second argument is a count, not an end index: two elements go, starting at 0.
    a.RemoveAt(0, 2);
    EXPECT_EQ(Items(a), (Strings{"d"}));
    EXPECT_EQ(a.GetSize(), 1);
    EXPECT_EQ(a.GetCount(), 1);
    EXPECT_EQ(a.GetUpperBound(), 0);
}

TEST(CStringArray, InsertSetAndElementAccess) {
    CStringArray a{"x", "z"};
    a.InsertAt(1, "y");
    // An index equal to the size is allowed and appends; here the array holds three elements. One
    // step further throws, as the test of bad indexes shows with index 3 on two elements.
    a.InsertAt(3, "end");
    a.InsertAt(0, "-", 2);
    EXPECT_EQ(Items(a), (Strings{"-", "-", "x", "y", "z", "end"}));
    a.SetAt(0, "first");
    a[1] = "second";
    a.ElementAt(2) += "!";
    EXPECT_EQ(a.GetAt(0), "first");
    EXPECT_EQ(a[1], "second");
    EXPECT_EQ(a[2], "x!");
}

TEST(CStringArray, BadIndexesThrowAndChangeNothing) {
    CStringArray a{"a", "b"};
    EXPECT_THROW(a.GetAt(2), std::out_of_range);
    EXPECT_THROW(a.GetAt(-1), std::out_of_range);
    EXPECT_THROW(a[2], std::out_of_range);
    EXPECT_THROW(a.SetAt(5, "x"), std::out_of_range);
    EXPECT_THROW(a.InsertAt(3, "x"), std::out_of_range);
    // Index 1 is valid, but a count of 2 would reach past the end. The call has to refuse the
    // whole range before erasing, because the array is compared unchanged at the end.
    EXPECT_THROW(a.RemoveAt(1, 2), std::out_of_range);
    EXPECT_THROW(a.RemoveAt(-1), std::out_of_range);
    EXPECT_THROW(a.SetSize(-1), std::out_of_range);
    EXPECT_EQ(Items(a), (Strings{"a", "b"}));
}

TEST(CStringArray, SetSizeAppendCopyRemoveAll) {
    CStringArray a{"a"};
    a.SetSize(3);
    EXPECT_EQ(Items(a), (Strings{"a", "", ""}));
    a.SetSize(1);
    CStringArray b{"b", "c"};
    // The result is the index of the first element added, which is the old size, 1.
    EXPECT_EQ(a.Append(b), 1);
    EXPECT_EQ(Items(a), (Strings{"a", "b", "c"}));
    // Source and target are the same object, so the append must take the original three elements
    // once and not chase its own growing end.
    a.Append(a);
    EXPECT_EQ(Items(a), (Strings{"a", "b", "c", "a", "b", "c"}));
    b.Copy(a);
    EXPECT_EQ(Items(b), Items(a));
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(b.GetSize(), 6);
}

TEST(CArray, HoldsValuesAndZeroesNewOnes) {
    CArray<int> a;
    a.SetSize(2);
    EXPECT_EQ(a[0], 0);
    a.Add(7);
    a.InsertAt(0, 5);
    // The contents go from {0, 0} to {0, 0, 7}, then {5, 0, 0, 7}, and removing index 1 leaves {5,
    // 0, 7}.
    a.RemoveAt(1);
    std::vector<int> seen(a.begin(), a.end());
    EXPECT_EQ(seen, (std::vector<int>{5, 0, 7}));
}

TEST(CMapStringToString, IteratesInInsertionOrder) {
    CMapStringToString m;
    m.SetAt("zeta", "1");
    m.SetAt("alpha", "2");
    m["mid"] = "3";
    m.SetAt("zeta", "changed"); // an existing key keeps its place
    EXPECT_EQ(Keys(m), (Strings{"zeta", "alpha", "mid"}));
    CString value;
    ASSERT_TRUE(m.Lookup("zeta", value));
    EXPECT_EQ(value, "changed");
    EXPECT_EQ(m.GetCount(), 3);
}

TEST(CMapStringToString, RemovalKeepsTheOrderOfTheRest) {
    CMapStringToString m;
    for (const char* k : {"a", "b", "c", "d", "e"})
        m.SetAt(k, CString(k) + "v");
    EXPECT_TRUE(m.RemoveKey("b"));
    EXPECT_FALSE(m.RemoveKey("b"));
    // One removal from the middle and one of the last key cover both the case where later entries
    // shift and the case where none do.
    EXPECT_TRUE(m.RemoveKey("e"));
    EXPECT_EQ(Keys(m), (Strings{"a", "c", "d"}));
    // Lookups still find every value after the shift.
    for (const char* k : {"a", "c", "d"}) {
        CString value;
        ASSERT_TRUE(m.Lookup(k, value)) << k;
        EXPECT_EQ(value, CString(k) + "v");
    }
    m.SetAt("b", "again"); // a key added anew goes to the end
    EXPECT_EQ(Keys(m), (Strings{"a", "c", "d", "b"}));
}

TEST(CMapStringToString, LookupMissesAndIndexCreates) {
    CMapStringToString m;
    CString value = "untouched";
    EXPECT_FALSE(m.Lookup("x", value));
    EXPECT_EQ(value, "untouched");
    EXPECT_TRUE(m.IsEmpty());
    // Merely reading through the index operator inserts the key with an empty value, which is why
    // the count is 1 afterwards; Lookup leaves the map alone.
    EXPECT_EQ(m["x"], "");
    EXPECT_EQ(m.GetCount(), 1);
    // Keys are compared byte for byte: case matters.
    EXPECT_FALSE(m.Lookup("X", value));
    m.RemoveAll();
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_FALSE(m.Lookup("x", value));
}

} // namespace
