// The saved game: what is stored comes back, in the same places, and loads
// into a game that runs on as if it had never been saved; a damaged file is
// refused with the archive exception and leaves the game reset.
#include "tests/sim/SavedGameCompare.h"
#include "tests/sim/SavedGameWorld.h"

#include "fw/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

namespace {

using Bytes = std::vector<std::uint8_t>;
using savedgame::CarryRunningState;
using savedgame::ForgetCookOfDishCopies;

// The offset of the first byte a change to the game moves in the file.
std::size_t OffsetOf(CGame& g, const std::function<void(CGame&)>& change) {
    // Finds where a value sits without knowing the file layout: it stores the game, applies the
    // change, stores again and compares. The change must really alter the value's first stored
    // byte; with the low byte first, 0 to 1 does, while 0 to 256 would give an offset one too
    // high. The change stays in the game afterwards.
    const Bytes before = SavedGameWorld::Store(g);
    change(g);
    const Bytes after = SavedGameWorld::Store(g);
    // The two files may differ in length when the change adds something, so the comparison stops
    // at the shorter one.
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i])
            return i;
    ADD_FAILURE() << "the change did not show in the file";
    return 0;
}

// Copies the four bytes as they lie in memory, because the offset need not be aligned. An offset
// too near the end fails the test before anything is written.
void PutInt(Bytes& bytes, std::size_t at, std::int32_t v) {
    ASSERT_LE(at + 4, bytes.size());
    std::memcpy(bytes.data() + at, &v, 4);
}

// The scene can have empty places, so its count alone does not tell how many members it has.
int SceneMembers(CGame& g) {
    int n = 0;
    for (int i = 0; i < g.m_scene.GetCount(); ++i)
        n += g.m_scene.GetItem(i) != nullptr;
    return n;
}

// A game left as a reset leaves it: nothing on the floor, nothing running.
void ExpectReset(WorldGame& g, std::int32_t funds) {
    EXPECT_TRUE(g.m_tables.empty());
    EXPECT_TRUE(g.m_waiters.empty());
    EXPECT_TRUE(g.m_cooks.empty());
    EXPECT_TRUE(g.m_menu.empty());
    EXPECT_TRUE(g.m_streetGroups.empty());
    EXPECT_EQ(g.GetDoorGroup(), nullptr);
    EXPECT_EQ(g.GetRegisterGroup(), nullptr);
    EXPECT_EQ(g.m_toilet, nullptr);
    EXPECT_EQ(g.m_kitchen, nullptr);
    EXPECT_EQ(g.m_register, nullptr);
    EXPECT_EQ(g.m_running, 0);
    EXPECT_EQ(g.Figure(FIG_FUNDS), funds);
    // An entry left behind here would point to an item that the reset has already destroyed.
    EXPECT_EQ(SceneMembers(g), 0);
}

} // namespace

// Stores a full restaurant and loads it back into the same game. The checks before the first Store
// make sure that each kind of content is really present, since an empty list would pass the
// comparison without proving anything.
TEST(SavedGame, ABusyDayStoresLoadsAndStoresTheSameBytes) {
    SavedGameWorld s({.traffic = 60});
    s.MakeBusy();
    WorldGame& g = *s.w.game;
    ASSERT_GT(g.GetStreetGroupCount(), 0);
    ASSERT_NE(g.GetDoorGroup(), nullptr);
    ASSERT_NE(g.GetRegisterGroup(), nullptr);
    ASSERT_EQ(g.GetQueueLength(), 1);
    ASSERT_FALSE(s.w.Waiter()->m_tasks.empty());
    ASSERT_GT(s.w.Cook()->GetOrderCount(), 0);
    ASSERT_FALSE(s.w.Table()->m_orderedDishes.empty());
    // A picture the player bought for the exterior wall.
    ASSERT_EQ(s.w.floor->m_layerPictures[CShopSite::kWall1].Replace("wall1b.dar", 0), 3);

    // Must come before the first Store. The copies come back without their cook, so the second
    // file would otherwise differ from the first.
    ForgetCookOfDishCopies(g);
    const int sceneBefore = SceneMembers(g);
    const std::size_t streetBefore = g.m_streetGroups.size();
    const Bytes first = s.Store();
    s.Load(first);
    // Equal bytes cover all stored values at once; the checks below add what the bytes do not
    // show, such as the scene.
    EXPECT_EQ(s.Store(), first);
    // Too many members would mean that old ones stayed in the scene, too few that loaded ones were
    // not added.
    EXPECT_EQ(SceneMembers(g), sceneBefore);
    EXPECT_EQ(g.m_streetGroups.size(), streetBefore);
    EXPECT_EQ(g.m_tables.size(), 3u);
    EXPECT_EQ(g.m_reservations.size(), 1u);
    EXPECT_EQ(g.m_reservedGroups.size(), 1u);
    // A reservation refers to its party by number, so the number must still lead to the party
    // after loading.
    EXPECT_EQ(g.m_reservations[0].group, g.m_reservedGroups[0]->m_id);
    EXPECT_EQ(s.w.floor->m_layerPictures[CShopSite::kWall1].GetAt(0).name, "wall1b.dar");
    EXPECT_EQ(g.m_restaurantName, "Korvel");
}

// Runs two worlds in step, one that was saved and one that loaded its file, and expects the same
// day from both.
TEST(SavedGame, ALoadedGameRunsOnLikeTheGameThatWasNeverSaved) {
    SavedGameWorld saved({.traffic = 60});
    saved.MakeBusy();
    WorldGame& a = *saved.w.game;
    // The copies lose their cook in the file; nothing reads it but the file.
    ForgetCookOfDishCopies(a);
    const Bytes file = saved.Store();

    // Built without the extra tables, so that they can come from nowhere but the file.
    SavedGameWorld loaded({.traffic = 60, .extraTables = false});
    WorldGame& b = *loaded.w.game;
    loaded.Load(file);
    // Evens out the values that a load starts afresh. It has to follow the load, which replaces
    // the people and fixtures it writes to.
    CarryRunningState(a, b);
    // Frame derives its seed from ms, so unequal clocks would give the two worlds different random
    // numbers.
    loaded.w.ms = saved.w.ms;
    // Both run on to the end of the day, frame by frame with the same clocks
    // and the same random numbers.
    for (int i = 0; i < 200000 && a.m_open; ++i) {
        // The worlds take turns frame by frame. Each sets the shared seconds and reseeds at the
        // start of its frame, so the draws of one do not disturb the other.
        saved.w.Frame();
        loaded.w.Frame();
        // An early comparison after 1001 frames shows a difference close to where it arises, long
        // before the day is over.
        if (i == 1000) {
            ASSERT_EQ(SavedGameWorld::Store(b), SavedGameWorld::Store(a));
        }
    }
    // Tells a day that has closed from a loop that merely ran out of its 200000 frames.
    ASSERT_EQ(a.m_open, 0);
    EXPECT_EQ(b.m_open, 0);
    EXPECT_EQ(b.m_figures, a.m_figures);
    EXPECT_EQ(b.SumGuestsToday(), a.SumGuestsToday());
    EXPECT_EQ(b.m_dishToday, a.m_dishToday);
    EXPECT_EQ(b.m_averageEvaluation[0], a.m_averageEvaluation[0]);
    EXPECT_EQ(b.m_averageEvaluation[1], a.m_averageEvaluation[1]);
    // Without guests the equal figures above would say little.
    EXPECT_GT(a.SumGuestsToday(), 0);
    EXPECT_EQ(SavedGameWorld::Store(b), SavedGameWorld::Store(a));
}

// Tries each length from 0 to one byte short of the whole file. After the first refusal the game
// is already reset, so the later cuts are loaded into an empty game.
TEST(SavedGame, EveryCutOfASavedGameIsRefusedAndLeavesTheGameReset) {
    SavedGameWorld s({.extraTables = false});
    const Bytes file = s.Store();
    WorldGame& g = *s.w.game;
    for (std::size_t size = 0; size < file.size(); ++size) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(s.Load(cut), CArchiveException) << size;
        // A quick check for each length; the full one follows once after the loop. The break keeps
        // a single fault from being reported for thousands of lengths.
        if (!g.m_tables.empty() || !g.m_menu.empty() || g.m_running) {
            ADD_FAILURE() << "not reset after a cut at " << size;
            break;
        }
    }
    ExpectReset(g, RestaurantWorld::kFunds);
    // The whole file still loads.
    s.Load(file);
    // A game that has been reset many times must still be able to take a good file.
    EXPECT_EQ(g.m_tables.size(), 1u);
    EXPECT_EQ(g.m_running, 1);
}

// Puts one value out of its range at a time. The offset is found by a harmless change to the same
// value, and the bad number is then written over it.
TEST(SavedGame, DamagedValuesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(CGame&)> change; // moves the value's first byte
        std::int32_t bad;
    };
    // Many of the bad numbers lie just past the end of the range: column 12 on a floor with
    // columns 0 to 11, or sub-step 3 in an animation of three steps, 0 to 2. The changes
    // themselves stay within the range.
    const std::vector<Case> cases = {
        {"path count 101", [](CGame& g) { g.m_waiters[0]->m_pathCount = 1; }, 101},
        {"path count -1", [](CGame& g) { g.m_waiters[0]->m_pathCount = 1; }, -1},
        {"direction 7", [](CGame& g) { g.m_waiters[0]->m_direction = 2; }, 7},
        {"a table state 3", [](CGame& g) { g.m_tables[0]->m_state = 1; }, 3},
        {"a mood level 8", [](CGame& g) { g.m_waiters[0]->m_moodLevel = 1; }, 8},
        {"a marker colour 9", [](CGame& g) { g.m_waiters[0]->m_markerColor = 2; }, 9},
        {"a standby cell off the floor", [](CGame& g) { g.m_waiters[0]->m_standbyCol = 4; }, 12},
        {"weekday 8", [](CGame& g) { g.m_weekday = 2; }, 8},
        {"weather 5", [](CGame& g) { g.GetShopSite()->m_weather = 2; }, 5},
        {"hour slot 24", [](CGame& g) { g.GetShopSite()->m_hourSlot = 2; }, 24},
        {"month 13", [](CGame& g) { g.m_historyThisYear.lastMonth = 2; }, 13},
        {"level 6", [](CGame& g) { g.Figure(FIG_LEVEL) = 1; }, 6},
        {"a sub-step past the animation", [](CGame& g) { g.m_waiters[0]->m_subStep = 1; }, 3},
        {"frames per direction past an archive", [](CGame& g) { g.m_waiters[0]->m_framesPerDirection = 4; },
         513},
        {"a seat side 5", [](CGame& g) { g.m_tables[0]->GetSeat(0)->m_side = 3; }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new world, because a refused load leaves no waiter or table to change.
        SavedGameWorld s({.extraTables = false});
        WorldGame& g = *s.w.game;
        // The change remains in the game, so the file stored next has the same layout and the
        // offset still fits.
        const std::size_t at = OffsetOf(g, c.change);
        Bytes file = s.Store();
        // Shows that the refusal below comes from the bad number and not from the change.
        s.Load(file); // the changed game itself is fine
        PutInt(file, at, c.bad);
        EXPECT_THROW(s.Load(file), CArchiveException);
        ExpectReset(g, RestaurantWorld::kFunds);
    }
}

TEST(SavedGame, APartyWithoutMembersIsRefused) {
    SavedGameWorld s({.extraTables = false});
    WorldGame& g = *s.w.game;
    // The party can enter just while the restaurant takes guests, so the world runs until it does.
    ASSERT_TRUE(s.w.RunUntil([&] { return g.m_accepting != 0; }));
    std::unique_ptr<CVisitorGroup> party = s.w.Party(1);
    ASSERT_EQ(g.TryEnter(party, 1), 1);
    // The door party's count is the first byte a second member moves.
    const std::size_t at = OffsetOf(g, [&s](CGame& game) {
        // A second member raises the stored count from 1 to 2, and the count comes ahead of the
        // members, so it is the first byte to differ. The new guest borrows the leader's sheet
        // name, because he was not loaded from a file.
        game.m_doorGroup->AddMember(std::make_unique<CVisitor>(CVisitor::kAtDoor, &game));
        game.m_doorGroup->m_members.back()->m_sheetName = s.w.game->m_doorGroup->GetLeader()->m_sheetName;
    });
    // Takes the extra guest out again, so that the stored file has one member and just its count
    // is falsified.
    g.m_doorGroup->m_members.pop_back();
    Bytes file = s.Store();
    PutInt(file, at, 0);
    EXPECT_THROW(s.Load(file), CArchiveException);
    ExpectReset(g, RestaurantWorld::kFunds);
}

// Neither value is equal to or ordered like a normal number, or stays finite in a sum, so both
// must be stopped at the file in either direction.
TEST(SavedGame, NotANumberIsRefused) {
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        SavedGameWorld s({.extraTables = false});
        WorldGame& g = *s.w.game;
        // A change in the lowest byte of the waiter's stress.
        const std::size_t at = OffsetOf(g, [](CGame& game) {
            // The next representable number towards 1.0 differs in the lowest byte, which is
            // stored first, so the offset is the start of the eight-byte value. The stress must
            // not already be 1.0, or nothing would change.
            game.m_waiters[0]->m_stress = std::nextafter(game.m_waiters[0]->m_stress, 1.0);
        });
        Bytes file = s.Store();
        ASSERT_LE(at + 8, file.size());
        // Replaces all eight bytes, as a part of them would merely give another ordinary number.
        std::memcpy(file.data() + at, &bad, 8);
        EXPECT_THROW(s.Load(file), CArchiveException);
        ExpectReset(g, RestaurantWorld::kFunds);
        // Nor is one stored.
        SavedGameWorld t({.extraTables = false});
        // A second world is needed, because the first one has been reset and has no waiter any
        // more.
        t.w.game->m_waiters[0]->m_stress = bad;
        EXPECT_THROW(t.Store(), CArchiveException);
    }
}

TEST(SavedGame, TheSignatureAndTextLengthsGuardTheFile) {
    SavedGameWorld s({.extraTables = false});
    WorldGame& g = *s.w.game;
    const Bytes file = s.Store();
    const std::string signature = LoadStringId(601).str();
    ASSERT_EQ(signature, "%KORVEL100%");
    // The file starts with the length of the signature: 0x0B is 11, the number of characters in
    // it. The signature fills bytes 1 to 11, and the restaurant's name begins at byte 12.
    ASSERT_EQ(file[0], 0x0B);
    ASSERT_EQ(std::string(file.begin() + 1, file.begin() + 12), signature);

    // The expected cause is part of each case, because a wrong signature and a text that is too
    // long are refused for different reasons.
    struct Case {
        const char* what;
        std::function<Bytes()> make;
        CArchiveException::Cause cause;
    };
    const std::vector<Case> cases = {
        {"another text",
         [&] {
             Bytes b = file;
             b[3] = 'X';
             return b;
         },
         CArchiveException::badIndex},
        {"a longer prefix",
         [&] {
             Bytes b = file;
             // A length of 12 draws the first byte of the name into the signature, so the text no
             // longer matches.
             b[0] = 0x0C;
             return b;
         },
         CArchiveException::badIndex},
        {"no file at all", [] { return Bytes{}; }, CArchiveException::badIndex},
        {"a name that runs past the end",
         [&] {
             // Keeps the signature and puts a seven-byte length before the name: one 0xFF, two
             // more, then 0x7FFFFFFF with the low byte first. That asks for 2147483647 characters,
             // far more than the file has.
             Bytes b(file.begin(), file.begin() + 12);
             for (std::uint8_t x : {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})
                 b.push_back(x);
             // Goes on at byte 13, which skips the old length of the name; that length is a single
             // byte because the name is short.
             b.insert(b.end(), file.begin() + 13, file.end());
             return b;
         },
         CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // EXPECT_THROW would check the type alone, and here the cause inside the exception matters
        // as well.
        try {
            s.Load(c.make());
            ADD_FAILURE() << "loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
        // Even a file refused at its first bytes leaves the game reset and not as it was.
        ExpectReset(g, RestaurantWorld::kFunds);
    }
}

// Checks both sides of the borders where the length changes its form. Up to 254 it is one byte;
// 255 needs 0xFF and two bytes; from 65534 on it is three 0xFF and four bytes. 65533 is 0xFFFD and
// so gives FF FD FF, low byte first.
TEST(SavedGame, TextsOfEveryLengthPrefixComeBack) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    const std::vector<Case> cases = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    SavedGameWorld s({.extraTables = false});
    WorldGame& g = *s.w.game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const CString name(std::string(c.length, 'k'));
        g.m_restaurantName = name;
        const Bytes file = s.Store();
        // The name follows the 12 bytes of the signature, so its length is found at a fixed place.
        EXPECT_EQ(Bytes(file.begin() + 12, file.begin() + 12 + static_cast<std::ptrdiff_t>(c.prefix.size())),
                  c.prefix);
        s.Load(file);
        EXPECT_EQ(g.m_restaurantName, name);
    }
}

namespace {

// Every occurrence of a text in the file replaced by one of the same length.
Bytes Replaced(Bytes bytes, const std::string& from, const std::string& to) {
    // The lengths must agree, or the stored text length and everything behind it would no longer
    // fit.
    EXPECT_EQ(from.size(), to.size());
    int found = 0;
    for (std::size_t i = 0; i + from.size() <= bytes.size(); ++i)
        if (std::memcmp(bytes.data() + i, from.data(), from.size()) == 0) {
            std::memcpy(bytes.data() + i, to.data(), to.size());
            ++found;
        }
    // If the text never occurred, the file would be unchanged and the test using it would prove
    // nothing.
    EXPECT_GT(found, 0) << from;
    return bytes;
}

// Kind and party must match in the same task; two tasks that share one each do not count.
bool HasTask(const CWaiter& w, int kind, int party) {
    return std::any_of(w.m_tasks.begin(), w.m_tasks.end(),
                       [&](const WaiterTask& t) { return t.kind == kind && t.party == party; });
}

} // namespace

// The file refers to people and tables by name, so a reference can be resolved when its target has
// been read earlier. The checks before the load show that the names were there to be lost.
TEST(SavedGame, NamesFindOnlyWhatWasReadBeforeThem) {
    SavedGameWorld s({});
    s.MakeBusy();
    WorldGame& g = *s.w.game;
    ASSERT_TRUE(HasTask(*s.w.Waiter(), WaiterTask::kSeatDoorParty, g.GetDoorGroup()->m_id));
    ASSERT_EQ(s.w.Table()->m_orderedDishes.at(0).cookInCharge, s.w.CookPath());
    ASSERT_EQ(s.w.Cook()->m_orders.at(0).dish.cookInCharge, s.w.CookPath());
    // This name belongs to no table. After the load it must be gone from the waiter's list, while
    // the three real ones stay.
    s.w.Waiter()->m_tables.push_back("table999999");

    s.Load(s.Store());
    // Fetched after the load, since loading makes new waiters and an older reference would point
    // to a destroyed one.
    CWaiter& waiter = *s.w.Waiter();
    // The cook is read after the tables and the waiters, and appended after
    // its own queue; the menu comes last and finds it.
    EXPECT_EQ(s.w.Table()->m_orderedDishes.at(0).cookInCharge, "");
    EXPECT_EQ(s.w.Cook()->m_orders.at(0).dish.cookInCharge, "");
    // The order keeps its table, because the tables are read before the cooks.
    EXPECT_EQ(s.w.Cook()->m_orders.at(0).table, s.w.Table()->GetRecord().name);
    EXPECT_EQ(g.m_menu.at(0).cookInCharge, s.w.CookPath());
    // Tables by their names, the door party as it stands now, the cashier
    // by the waiter's name.
    EXPECT_EQ(waiter.m_tables, (std::vector<CString>{"table000004", "table000005", "table000006"}));
    EXPECT_EQ(s.w.Table()->m_waiterInCharge, s.w.WaiterPath());
    EXPECT_TRUE(HasTask(waiter, WaiterTask::kSeatDoorParty, g.GetDoorGroup()->m_id));
    EXPECT_EQ(g.m_register->m_cashier, s.w.WaiterPath());

    // Without a party at the door the task has nobody to seat.
    g.m_scene.Remove(g.GetDoorGroup()->GetLeader());
    // The leader has been taken out of the scene first, so the scene is not left pointing to a
    // destroyed guest.
    g.m_doorGroup.reset();
    s.Load(s.Store());
    // The task itself survives, with 0 in place of the party's number.
    EXPECT_TRUE(HasTask(*s.w.Waiter(), WaiterTask::kSeatDoorParty, 0));
}

// Gives the unsaved values settings that differ from those expected after the load, so a value
// that was kept would show.
TEST(SavedGame, WhatOnlyTheRunningGameKnowsStartsAgain) {
    for (int open : {0, 1}) {
        SCOPED_TRACE(open);
        SavedGameWorld s({.extraTables = false});
        WorldGame& g = *s.w.game;
        g.m_open = open;
        g.m_paused = 1;
        g.m_lastTick = 123456;
        g.m_lastToiletWarning = 99;
        g.m_kitchen->m_daysInUse = 40;
        g.m_kitchen->m_inOrder = 0;
        // The opposite of what is expected: after the load a waiter is visible when the restaurant
        // is open and hidden when it is closed, whatever he was before.
        s.w.Waiter()->m_visible = 1 - open;
        s.Load(s.Store());
        EXPECT_EQ(g.m_paused, 0);
        EXPECT_EQ(g.m_lastTick, 0);
        EXPECT_EQ(g.m_lastToiletWarning, 0);
        EXPECT_EQ(g.m_kitchen->m_daysInUse, 0);
        EXPECT_EQ(g.m_kitchen->m_inOrder, 1);
        EXPECT_EQ(s.w.Waiter()->m_visible, open);
        EXPECT_EQ(s.w.Waiter()->m_idleCountdown, 5);
        // A waiter cleaning the toilet stays out of sight.
        s.w.Waiter()->m_inToilet = 1;
        // In the open round this shows that being in the toilet outweighs the rule that a waiter
        // of an open restaurant is visible.
        s.w.Waiter()->m_toiletCountdown = 3;
        s.Load(s.Store());
        EXPECT_EQ(s.w.Waiter()->m_visible, 0);
        EXPECT_EQ(s.w.Waiter()->m_inToilet, 1);
        // Pictures are the ones this run's registry hands out.
        int first = 0;
        ASSERT_GT(g.Context().patterns->GetPattern("waiter.dar", &first), 0);
        EXPECT_EQ(s.w.Waiter()->m_plainSheetBase, first);
        // The tray pictures follow the plain ones, which take up one run of frames for each of the
        // four directions.
        EXPECT_EQ(s.w.Waiter()->m_carryingSheetBase, first + 4 * s.w.Waiter()->m_framesPerDirection);
    }
}

// The saved game names its pictures and site file instead of containing them. Each case stores a
// good file and then takes away or renames one thing it relies on.
TEST(SavedGame, FilesItNeedsMustStillBeThere) {
    struct Case {
        const char* what;
        // Gets both the world and the bytes, because a case may damage the folder on disk or the
        // saved file itself.
        std::function<Bytes(SavedGameWorld&, const Bytes&)> damage;
    };
    const std::vector<Case> cases = {
        {"the site file is gone",
         [](SavedGameWorld& s, const Bytes& file) {
             s.Files().Remove("spot/site.spt");
             return file;
         }},
        {"a person's sheet is gone",
         [](SavedGameWorld&, const Bytes& file) { return Replaced(file, "waiter.dar", "waitez.dar"); }},
        {"an item's sheet is gone",
         [](SavedGameWorld&, const Bytes& file) { return Replaced(file, "table.dar", "tablz.dar"); }},
        // A picture with more pictures than its layer has room for would
        // overwrite the next layer's.
        {"a layer picture too big for its layer",
         [](SavedGameWorld&, const Bytes& file) { return Replaced(file, "wall1b.dar", "wall1c.dar"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedGameWorld s({.extraTables = false});
        // The picture must be in the layer before storing, so that its name is in the file for the
        // last case to replace.
        ASSERT_EQ(s.w.floor->m_layerPictures[CShopSite::kWall1].Replace("wall1b.dar", 0), 3);
        const Bytes file = s.Store();
        const int nextLayer = CShopSite::kLayerFirstSlot[CShopSite::kWall2];
        // Noted before the load, so that a picture spilling over into the next layer would show in
        // the width afterwards.
        const int nextWidth = PatGetWidth(nextLayer);
        EXPECT_THROW(s.Load(c.damage(s, file)), CArchiveException);
        ExpectReset(*s.w.game, RestaurantWorld::kFunds);
        EXPECT_EQ(PatGetWidth(nextLayer), nextWidth);
    }
}

// Follows one file on disk through a good save, two failed saves and a failed load, and compares
// its bytes or the game after each.
TEST(SavedGame, SavingGoesThroughANewFileAndLoadingReadsAWholeOne) {
    SavedGameWorld s({.extraTables = false});
    WorldGame& g = *s.w.game;
    const CString path = s.Files().Game("shop.kvl");
    SaveGameFile(g, path);
    CArchive written = CArchive::LoadFile(path);
    // The file must have content before it is compared; the expected bytes come from a separate
    // store in memory.
    const Bytes good = written.GetBuffer().empty() ? Bytes{} : s.Store();
    // Opens the file anew at each call, so it sees what is on disk at that moment. Binary mode
    // keeps the bytes unchanged.
    auto onDisk = [&] {
        std::ifstream in(s.Files().Os("shop.kvl"), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    ASSERT_EQ(onDisk(), good);

    // A game that cannot be stored leaves the old file as it was.
    std::unique_ptr<CToiletItem> toilet = std::move(g.m_toilet);
    g.m_scene.Remove(toilet.get());
    // A game without a toilet cannot be stored, which makes the save fail on purpose.
    EXPECT_THROW(SaveGameFile(g, path), CArchiveException);
    EXPECT_EQ(onDisk(), good);
    // Put back both in the game and in the scene, so that the saves and loads below deal with a
    // whole game again.
    g.m_toilet = std::move(toilet);
    g.m_scene.Add(g.m_toilet.get());
    // So does a folder that cannot be written to.
    EXPECT_THROW(SaveGameFile(g, s.Files().Game("none\\shop.kvl")), CFileException);

    // A folder is no saved game: nothing of the game is touched.
    s.Files().MakeFolder("folder.kvl");
    EXPECT_THROW(LoadGameFile(g, s.Files().Game("folder.kvl")), CFileException);
    // The failure comes before the game is reset, so the table is still there, unlike after a
    // damaged file.
    EXPECT_EQ(g.m_tables.size(), 1u);
    LoadGameFile(g, path);
    EXPECT_EQ(s.Store(), good);
}

// The saved-game fuzzer's seeds, written by hand into the folder named by
// KORVEL_SAVEDGAME_SEEDS: a quiet morning and a busy day.
TEST(SavedGame, DISABLED_WriteFuzzSeeds) {
    // The prefix DISABLED_ keeps this out of normal runs; it needs the test framework's switch for
    // disabled tests as well as the variable.
    const char* folder = std::getenv("KORVEL_SAVEDGAME_SEEDS");
    if (!folder)
        GTEST_SKIP() << "KORVEL_SAVEDGAME_SEEDS names no folder";
    // An existing file of the same name is replaced. A failed write leaves just this helper, so
    // the next seed is still attempted.
    auto write = [folder](const char* name, const Bytes& bytes) {
        std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << name;
    };
    {
        SavedGameWorld s({.extraTables = false});
        write("quiet.kvl", s.Store());
    }
    {
        SavedGameWorld s({});
        // Fills the world with people, orders and tasks, and the wall picture below adds a layer
        // change, so that this seed reaches parts of the format that the quiet one leaves empty.
        s.MakeBusy();
        ASSERT_EQ(s.w.floor->m_layerPictures[CShopSite::kWall1].Replace("wall1b.dar", 0), 3);
        write("busy.kvl", s.Store());
    }
}
