// The script commands on a running restaurant: each changes what it says,
// a command missing a word does nothing, and the commands that send people
// away or bring them in leave nothing behind that still names them.
#include "tests/sim/ScriptWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

// ---- Commands -------------------------------------------------------------------

TEST_F(ScriptWorldTest, ACommandMissingAWordDoesNothing) {
    WorldGame& g = *w.game;
    CVisitorGroup* party = Seat();
    // Values away from their defaults, so a command that falls back to zero or takes over the 3.0
    // passed to Run would show up in the comparison.
    g.m_menu[0].boost = 40;
    g.m_purchaseFactorDays = 2;
    g.m_purchaseFactor = 0.5;
    // Everything any of these commands could touch.
    auto state = [&] {
        std::vector<double> s = {double(g.m_weather),          double(g.m_cleaningOrdered),
                                 double(g.m_cleaningDaysLeft), double(g.m_purchaseFactorDays),
                                 g.m_purchaseFactor,           double(g.m_menu[0].boost),
                                 party->GetLeader()->m_stress, double(g.GetWaiterListSize()),
                                 double(g.GetCookCount()),     double(g.m_overlays.size()),
                                 double(w.ui.Movies().size())};
        // Mood and days absent share one number: the mood stays within 0 to 100, so a factor of
        // 1000 keeps the two from covering each other up.
        for (int i = 0; i < g.GetWaiterListSize(); ++i)
            s.push_back(g.GetWaiterAt(i)->m_satisfaction + 1000.0 * g.GetWaiterAt(i)->m_daysAbsent);
        for (int i = 0; i < g.GetCookCount(); ++i)
            s.push_back(g.GetCookAt(i)->m_satisfaction + 1000.0 * g.GetCookAt(i)->m_absentDays);
        return s;
    };
    // Taken once, before the first script, so each later comparison also covers what the scripts
    // before it did.
    const std::vector<double> before = state();
    // Most lines lack their last word: the picture has no display time, the menu command no
    // amount. "*giveup manager" is complete but names neither a cook nor a waiter.
    for (const char* script :
         {"*addvisstress ;", "*setweather ;", "*gclean ;", "*setstock ;", "*image guest.dar 1 2 ;",
          "*upmenu western ;", "*rest ;", "*giveup ;", "*giveup manager ;", "*movie ;"}) {
        Run(script, 3.0);
        EXPECT_EQ(state(), before) << script;
    }
    EXPECT_TRUE(w.messages.Requests().empty());
}

TEST_F(ScriptWorldTest, TheSimpleCommandsChangeWhatTheySay) {
    WorldGame& g = *w.game;
    // One row of the table: the script, an optional step that prepares the world after the common
    // reset, and the check that follows the run.
    struct Case {
        const char* script;
        std::function<void(WorldGame&)> before;
        std::function<void(WorldGame&)> check;
    };
    const std::vector<Case> cases = {
        {"*setweather 3 ;", nullptr,
         [](WorldGame& g) {
             // The weather is kept twice, in the game and in the street outside, and the command
             // has to set both.
             EXPECT_EQ(g.m_weather, 3);
             EXPECT_EQ(g.GetShopSite()->m_weather, 3);
         }},
        {"*setweather 4 ;", nullptr, [](WorldGame& g) { EXPECT_EQ(g.m_weather, 4); }},
        // The window and the street know five kinds of weather only.
        {"*setweather 5 ; *setweather -1 ;", [](WorldGame& g) { g.m_weather = 2; },
         [](WorldGame& g) { EXPECT_EQ(g.m_weather, 2); }},
        {"*gclean 3 ;", [](WorldGame& g) { g.m_cleaningActive = 1; },
         [](WorldGame& g) {
             // Ordering a cleaning ends one that is under way: active goes from 1 to 0 while the
             // new order is set for 3 days.
             EXPECT_EQ(g.m_cleaningOrdered, 1);
             EXPECT_EQ(g.m_cleaningActive, 0);
             EXPECT_EQ(g.m_cleaningDaysLeft, 3);
         }},
        {"*setstock 4 ;", nullptr,
         [](WorldGame& g) {
             // The 4 from the script is the number of days; the factor 1.4 is the value handed to
             // Run below.
             EXPECT_EQ(g.m_purchaseFactorDays, 4);
             EXPECT_DOUBLE_EQ(g.m_purchaseFactor, 1.4);
         }},
        // Numbers in commands are plain integers: no variables.
        {"*setstock funds ;", [](WorldGame& g) { g.m_purchaseFactorDays = 9; },
         [](WorldGame& g) { EXPECT_EQ(g.m_purchaseFactorDays, 0); }},
        {"*upmenu western 30 ;", [](WorldGame& g) { g.m_menu[0].boost = 80; },
         [](WorldGame& g) {
             // 80 + 30 would be 110, so the boost stops at 100. The next row goes the other way:
             // 20 - 30 stops at 0.
             EXPECT_EQ(g.m_menu[0].boost, 100);
             EXPECT_EQ(g.m_menu[1].boost, 0); // another category
         }},
        {"*upmenu western -30 ;", [](WorldGame& g) { g.m_menu[0].boost = 20; },
         [](WorldGame& g) { EXPECT_EQ(g.m_menu[0].boost, 0); }},
        {"*upmenu Western 30 ;", nullptr, [](WorldGame& g) { EXPECT_EQ(g.m_menu[0].boost, 0); }},
        {"*upmenu western -2147483648 ;", [](WorldGame& g) { g.m_menu[0].boost = 20; },
         [](WorldGame& g) { EXPECT_EQ(g.m_menu[0].boost, 0); }},
        {"*clearorder ;",
         [](WorldGame& g) {
             // Both cooks get an order, since the command has to empty the queue of each cook and
             // not just the first.
             g.GetCookAt(0)->ReceiveOrder(g.m_menu[0], "table000004");
             g.GetCookAt(1)->ReceiveOrder(g.m_menu[0], "table000004");
         },
         [](WorldGame& g) {
             EXPECT_EQ(g.GetCookOrderCount(0), 0);
             EXPECT_EQ(g.GetCookOrderCount(1), 0);
         }},
        {"*changetraffic ;", nullptr, [](WorldGame& g) { EXPECT_EQ(g.GetShopSite()->m_trafficSwitch, 1); }},
        {"*addvisstress 15 ; *addvisstress -5 ;", nullptr,
         [](WorldGame& g) {
             // The changes add up and may be negative: 0 + 15 - 5 leaves 10.
             EXPECT_DOUBLE_EQ(CGame::SeatedGroup(*g.m_tables[0])->GetLeader()->m_stress, 10.0);
         }},
    };
    // Must come before the loop: the reset below reaches through the seated party's leader for
    // each case, not only for the stress commands.
    Seat();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // All cases share one world, so the fields they read are put back first. Only then may a
        // case set its own starting value, or the reset would wipe it out.
        g.m_weather = 0;
        g.m_purchaseFactorDays = 0;
        g.m_menu[0].boost = 0;
        g.m_menu[1].boost = 0;
        g.GetShopSite()->m_trafficSwitch = 0;
        CGame::SeatedGroup(*g.m_tables[0])->GetLeader()->m_stress = 0.0;
        // A row with nullptr here holds an empty function; calling it would throw.
        if (c.before)
            c.before(g);
        // The second argument is what *setstock takes as its purchase factor, hence the 1.4
        // expected above.
        Run(c.script, 1.4);
        c.check(g);
    }
    EXPECT_TRUE(w.messages.Requests().empty());
}

TEST_F(ScriptWorldTest, AMovieAndAPictureAreAskedFor) {
    WorldGame& g = *w.game;
    // The missing picture comes last and adds no overlay, so exactly one is left from the two
    // picture commands.
    Run("*movie about.avi ; *image guest.dar 120 80 5000 ; *image nothing.dar 1 1 1 ;");
    EXPECT_EQ(w.ui.Movies(), (std::vector<CString>{"about.avi"}));
    ASSERT_EQ(g.m_overlays.size(), 1u);
    // The last number of the command is the display time in milliseconds, counted from the world's
    // clock at the moment the script runs.
    EXPECT_EQ(g.m_overlays[0]->expiry, w.ms + 5000);
    EXPECT_GE(g.m_overlays[0]->sprite.m_draw.pattern, CPatternRegistry::kFirstSlot);
    // The picture that is not there was told by the search.
    EXPECT_EQ(w.messages.Count(), 1u);
    // It leaves the screen once its time has passed.
    w.ms += 5001;
    g.Update(nullptr);
    EXPECT_TRUE(g.m_overlays.empty());
}

TEST_F(ScriptWorldTest, ClearVisitorSendsEveryGuestAwayUnpaid) {
    WorldGame& g = *w.game;
    Seat();
    // Orders and deliveries name the table and not the party, so they have to be found by this
    // name when the guests go.
    const CString table = w.Table()->GetRecord().name;
    w.Cook()->ReceiveOrder(g.m_menu[0], table);
    w.Cook()->ReceiveOrder(g.m_menu[0], table);
    // With the only table taken nobody else gets in by the door: put them
    // there.
    g.m_doorGroup = w.Party(2);
    // Guests are now in all three places the command has to empty: at a table, at the door and in
    // the line.
    g.m_queue.push_back(w.Party(2));
    w.Waiter()->AddTask(WaiterTask::kDeliver, table);
    const std::int32_t funds = g.Figure(FIG_FUNDS);
    Run("*clearvisitor ;");
    EXPECT_EQ(w.Table()->GetParty(), nullptr);
    EXPECT_EQ(g.GetDoorGroup(), nullptr);
    EXPECT_EQ(g.GetQueueLength(), 0);
    EXPECT_TRUE(w.Waiter()->m_tasks.empty());
    // Only the first order per cook goes with the party.
    EXPECT_EQ(w.Cook()->GetOrderCount(), 1);
    EXPECT_EQ(g.Figure(FIG_FUNDS), funds);
    // Only the guests leave. The shop stays open and goes on letting people in, unlike after
    // *close.
    EXPECT_EQ(g.m_accepting, 1);
    EXPECT_EQ(g.m_open, 1);
}

TEST(ScriptClose, CloseEndsTheDayOnceNobodyIsLeft) {
    struct Case {
        const char* what;
        int lastOpenWeekday;
        int closedDaysAfter;
    };
    // Closing counts in m_closedDays only if the shop opened today: with weekday 3, a last open
    // weekday of 3 gives 1 and a last open weekday of 2 gives 0. Each case builds its own world,
    // since closing ends the day.
    for (const Case& c : std::vector<Case>{{"opened today", 3, 1}, {"not opened today", 2, 0}}) {
        SCOPED_TRACE(c.what);
        RestaurantWorld world;
        WorldGame& g = *world.game;
        g.m_gameTime = CTime(2031, 3, 5, 12, 0, 0);
        g.m_weekday = 3;
        g.m_lastOpenWeekday = c.lastOpenWeekday;
        g.m_accepting = 1;
        g.m_open = 1;
        std::unique_ptr<CVisitorGroup> p = world.Party(2);
        ASSERT_EQ(g.TryEnter(p, 1), 1);
        ASSERT_EQ(g.SeatDoorGroup(world.Table()), 1);
        // The table is in the middle of a meal, so the checks below show that closing also resets
        // it to clean and does not leave it served or dirty.
        world.Table()->m_state = CTableItem::kStateServed;
        EventRecord event;
        event.script = "*close ;";
        g.RunScript(event, 1, 0);
        EXPECT_EQ(world.Table()->GetParty(), nullptr);
        EXPECT_EQ(world.Table()->m_state, CTableItem::kStateClean);
        EXPECT_EQ(g.m_accepting, 0);
        EXPECT_EQ(g.m_open, 0); // the minute closed the shop at once
        EXPECT_EQ(g.m_closedDays, c.closedDaysAfter);
        // Other dialogs may run as the day ends, so the whole list is searched for the report
        // instead of counting on its place.
        bool dayReport = false;
        for (const auto& run : world.ui.Dialogs())
            dayReport = dayReport || run.dialog->GetKind() == "dayreport";
        EXPECT_TRUE(dayReport);
    }
}

TEST_F(ScriptWorldTest, EscapeTakesOneSeatedPartyWhileOpen) {
    WorldGame& g = *w.game;
    // Closed, or nobody seated: nothing happens.
    g.m_open = 0;
    // A party is seated while the shop is closed, so the first *escape has someone to take and
    // only m_open holds it back.
    Seat();
    Run("*escape ;");
    ASSERT_NE(w.Table()->GetParty(), nullptr);
    g.m_open = 1;
    const CString table = w.Table()->GetRecord().name;
    w.Cook()->ReceiveOrder(g.m_menu[0], table);
    w.Cook()->ReceiveOrder(g.m_menu[0], table);
    g.m_tables[0]->m_waiterInCharge = w.WaiterPath();
    // A job for another table, queued ahead of the delivery. It must survive: only jobs naming the
    // escaped party's table are dropped.
    w.Waiter()->AddTask(WaiterTask::kClearTable, "table000077");
    w.Waiter()->AddTask(WaiterTask::kDeliver, table);
    const std::int32_t funds = g.Figure(FIG_FUNDS);
    Run("*escape ;");
    EXPECT_EQ(w.Table()->GetParty(), nullptr);
    // As with *clearvisitor, one order of the two leaves the cook's queue.
    EXPECT_EQ(w.Cook()->GetOrderCount(), 1);
    ASSERT_EQ(w.Waiter()->m_tasks.size(), 1u);
    EXPECT_EQ(w.Waiter()->m_tasks[0].kind, WaiterTask::kClearTable);
    // The party goes without paying, so the funds stay as they were.
    EXPECT_EQ(g.Figure(FIG_FUNDS), funds);
    // The shop is open but the only party has gone: the command finds nobody and must end quietly.
    Run("*escape ;");
    EXPECT_TRUE(w.messages.Requests().empty());
}

TEST_F(ScriptWorldTest, AThiefTakesOneDecoration) {
    WorldGame& g = *w.game;
    Run("*clearinterior ;"); // nothing to take
    EXPECT_EQ(g.Figure(FIG_THIEF), 0);
    AddDecoration("interior000101", 3000);
    AddDecoration("interior000102", 5000);
    // Counted after both decorations are in the scene, so the theft must bring it down by exactly
    // one.
    const int sprites = SceneMembers(g.m_scene);
    // Makes the next draw out of two come out as 1, which picks the second decoration, the one
    // worth 5000.
    RestaurantWorld::SeedForDraw(2, 1);
    Run("*clearinterior ;");
    ASSERT_EQ(g.m_interiorItems.size(), 1u);
    EXPECT_EQ(g.m_interiorItems[0]->GetRecord().name, "interior000101");
    EXPECT_EQ(g.Figure(FIG_THIEF), 5000);
    EXPECT_EQ(SceneMembers(g.m_scene), sprites - 1);
    // One decoration is left for two commands. The first takes it and the loss grows from 5000 to
    // 8000; the second finds nothing and adds nothing.
    Run("*clearinterior ; *clearinterior ;");
    EXPECT_TRUE(g.m_interiorItems.empty());
    EXPECT_EQ(g.Figure(FIG_THIEF), 8000);
}

TEST_F(ScriptWorldTest, RestSendsOneCookOrWaiterOffOrLowersItsMood) {
    WorldGame& g = *w.game;
    // One row: the script, which side the draw picks, and the days absent and mood expected for
    // the first cook and the first waiter.
    struct Case {
        const char* script;
        int side; // the draw of Random(2): 0 a cook, 1 a waiter
        int cookAbsent, waiterAbsent, cookMood, waiterMood;
    };
    // An amount of 0 means time off, 1 day for a cook and 2 for a waiter. Any other amount is
    // taken from the mood, held within 0 to 100: 50 - 30 is 20, 50 - 80 stops at 0, and 50 + 80
    // stops at 100. In the last row 50 + 2147483648 does not fit a 32-bit int, so the sum must not
    // wrap round to a negative mood.
    const std::vector<Case> cases = {
        {"*rest 0 ;", 0, 1, 0, 50, 50},
        {"*rest 0 ;", 1, 0, 2, 50, 50},
        {"*rest 30 ;", 0, 0, 0, 20, 50},
        {"*rest 30 ;", 1, 0, 0, 50, 20},
        {"*rest 80 ;", 1, 0, 0, 50, 0},
        {"*rest -80 ;", 0, 0, 0, 100, 50},
        {"*rest -2147483648 ;", 0, 0, 0, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " side " + std::to_string(c.side));
        for (int i = 0; i < 2; ++i) {
            g.GetCookAt(i)->m_absentDays = 0;
            g.GetCookAt(i)->m_satisfaction = 50;
            g.GetWaiterAt(i)->m_daysAbsent = 0;
            g.GetWaiterAt(i)->m_satisfaction = 50;
        }
        // The side, then which of the two: the first.
        std::uint32_t seed = 1;
        // Looks for a seed whose first two draws are the wanted side and then 0. This relies on
        // the command drawing in that order: first the side, then the person.
        for (;; ++seed) {
            SeedRandomWith(seed);
            if (Random(2) == c.side && Random(2) == 0)
                break;
        }
        // The search has used up the draws, so the generator is set back to the start of the seed
        // it found.
        SeedRandomWith(seed);
        Run(c.script);
        EXPECT_EQ(g.GetCookAt(0)->m_absentDays, c.cookAbsent);
        EXPECT_EQ(g.GetWaiterAt(0)->m_daysAbsent, c.waiterAbsent);
        EXPECT_EQ(g.GetCookAt(0)->m_satisfaction, c.cookMood);
        EXPECT_EQ(g.GetWaiterAt(0)->m_satisfaction, c.waiterMood);
        // The second cook and the second waiter keep 50 each, which makes 100.
        EXPECT_EQ(g.GetCookAt(1)->m_satisfaction + g.GetWaiterAt(1)->m_satisfaction, 100);
    }
}

TEST(ScriptRest, NobodyOnTheChosenSideMeansNothingHappens) {
    RestaurantWorld w(RestaurantWorld::Options{true, true, false}); // a waiter, no cook
    w.game->GetWaiterAt(0)->m_satisfaction = 50;
    // The draw picks the cooks' side, where nobody works. The command must not turn to the waiter
    // instead, whose mood stays at 50.
    RestaurantWorld::SeedForDraw(2, 0);
    EventRecord event;
    event.script = "*rest 30 ;";
    w.game->RunScript(event, 1, 0);
    EXPECT_EQ(w.game->GetWaiterAt(0)->m_satisfaction, 50);
}

TEST(ScriptGiveUp, AWaiterWhoGivesUpLeavesNothingNamingIt) {
    // The number in a rota entry marks whose turn is next. If the leaving waiter holds the mark,
    // it passes to the entry after it, or from the last entry to the first; otherwise the mark
    // stays where it is.
    struct Case {
        const char* what;
        int leaving; // the draw: which waiter
        std::vector<RotaEntry> rota, rotaAfter;
    };
    const std::vector<Case> cases = {
        {"the next passes on", 0, {{"Amy", 1}, {"Bo", 0}}, {{"Bo", 1}}},
        {"the last passes to the first", 1, {{"Amy", 0}, {"Bo", 1}}, {{"Amy", 1}}},
        {"not the next", 1, {{"Amy", 1}, {"Bo", 0}, {"Cy", 0}}, {{"Amy", 1}, {"Cy", 0}}},
        {"the middle passes to the next", 1, {{"Amy", 0}, {"Bo", 1}, {"Cy", 0}}, {{"Amy", 0}, {"Cy", 1}}},
        {"the only entry", 0, {{"Amy", 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestaurantWorld world;
        WorldGame& game = *world.game;
        world.AddWaiter(4, 6);
        CWaiter& second = *game.GetWaiterAt(1);
        // The profile is read, changed and set back. The file name must differ from the first
        // waiter's, because the table and the register tell by it who serves them.
        StaffRecord profile = second.GetProfile();
        profile.file = "second.psn";
        second.SetProfile(profile);
        // The rota knows waiters by name, not by file, so both names have to match the entries in
        // the table of cases.
        second.m_name = "Bo";
        game.GetWaiterAt(0)->m_name = "Amy";
        // The leaving waiter serves the table and the register.
        const CString file = game.GetWaiterAt(c.leaving)->GetProfile().file;
        world.Table()->m_waiterInCharge = file;
        game.GetWaiterAt(c.leaving)->m_registerDuty = 1;
        game.m_register->m_cashier = file;
        game.m_rota = c.rota;
        const int sprites = SceneMembers(game.m_scene);
        // The draw out of two is the index of the waiter who goes, so it agrees with the file name
        // taken above.
        RestaurantWorld::SeedForDraw(2, c.leaving);
        EventRecord event;
        event.script = "*giveup waiter ;";
        game.RunScript(event, 1, 0);
        ASSERT_EQ(game.GetWaiterListSize(), 1);
        // The one who stayed must be the other waiter; the count alone would not show that the
        // right one left.
        EXPECT_NE(game.GetWaiterAt(0)->GetProfile().file, file);
        EXPECT_TRUE(world.Table()->m_waiterInCharge.IsEmpty());
        EXPECT_TRUE(game.m_register->m_cashier.IsEmpty());
        EXPECT_EQ(game.m_rota, c.rotaAfter);
        EXPECT_EQ(SceneMembers(game.m_scene), sprites - 1);
    }
}

TEST(ScriptGiveUp, TheLastWaiterMayGoAndTheShopStillRuns) {
    RestaurantWorld w;
    EventRecord event;
    // This world starts with a single waiter, so the second command runs with nobody left to go.
    event.script = "*giveup waiter ; *giveup waiter ;";
    w.game->RunScript(event, 1, 0);
    EXPECT_EQ(w.game->GetWaiterListSize(), 0);
    EXPECT_TRUE(w.Table()->m_waiterInCharge.IsEmpty());
    // An open hour without waiters: ratings, averages and warnings divide
    // by no one.
    ASSERT_TRUE(w.RunUntilTime(1, 120000));
    // An average over nobody has to come out as 0.0; a plain division of 0 by 0 would give NaN,
    // which compares equal to nothing.
    EXPECT_EQ(w.game->GetValue("poweravg"), 0.0);
}

TEST_F(ScriptWorldTest, ACookWhoGivesUpHandsTheDishesToTheFirstCookLeft) {
    WorldGame& g = *w.game;
    const CString first = g.GetCookAt(0)->GetProfile().file;
    const CString second = g.GetCookAt(1)->GetProfile().file;
    // The leaving cook is in charge of the first dish and nobody of the second. Both should end up
    // with the cook who stays, so a dish that had no cook is given one too.
    g.m_menu[0].cookInCharge = second;
    g.m_menu[1].cookInCharge.Empty();
    g.GetCookAt(1)->ReceiveOrder(g.m_menu[0], "table000004");
    // The draw of 1 sends the second cook away, the one holding both the dish and an order in the
    // queue.
    RestaurantWorld::SeedForDraw(2, 1);
    Run("*giveup cook ;");
    ASSERT_EQ(g.GetCookCount(), 1);
    EXPECT_EQ(g.GetCookAt(0)->GetProfile().file, first);
    EXPECT_EQ(g.m_menu[0].cookInCharge, first);
    EXPECT_EQ(g.m_menu[1].cookInCharge, first);
    // The last cook leaves the dishes without one.
    Run("*giveup cook ;");
    EXPECT_EQ(g.GetCookCount(), 0);
    EXPECT_TRUE(g.m_menu[0].cookInCharge.IsEmpty());
    // With no cook left, a further command has nobody to choose and must pass without a message.
    Run("*giveup cook ;");
    EXPECT_TRUE(w.messages.Requests().empty());
}

TEST(ScriptSpecialVisitor, APartyFromTheSpecialFolderComesInUnasked) {
    RestaurantWorld w;
    WorldGame& g = *w.game;
    CTempFolder special;
    // Two member lines in the group file make the party of two expected below.
    special.Write("VIS99/critic.grp", "[group]\r\nguest.psn\r\nguest.psn\r\n[end]\r\n");
    const CString world = w.settings.GetDirectoryList(CAppSettings::kVisitor);
    EventRecord event;
    event.script = "*specialvis ;";
    // No special folder: nothing.
    g.m_accepting = 1;
    g.RunScript(event, 1, 0);
    EXPECT_EQ(g.GetDoorGroup(), nullptr);

    // The special folder is added behind the usual one, parted by a semicolon, so ordinary guests
    // can still be found.
    w.settings.SetDirectoryList(CAppSettings::kVisitor, world + ";" + special.Game());
    const int sprites = SceneMembers(g.m_scene);
    // Closed for guests: the party does not stay.
    g.m_accepting = 0;
    g.RunScript(event, 1, 0);
    EXPECT_EQ(g.GetDoorGroup(), nullptr);
    // The refused party must not leave its sprite in the scene either.
    EXPECT_EQ(SceneMembers(g.m_scene), sprites);

    g.m_accepting = 1;
    g.RunScript(event, 1, 0);
    CVisitorGroup* party = g.GetDoorGroup();
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->GetCount(), 2);
    // One sprite more for a party of two: at the door the party does not add one for each member.
    EXPECT_EQ(SceneMembers(g.m_scene), sprites + 1);
    // The guest type is one the statistics keep.
    std::set<int> types;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        // Also frees the door. Otherwise the party of the round before would still stand there,
        // the new one would join the line, and the same guest type would be read again.
        g.ClearWaitingQueue();
        SeedRandomWith(seed);
        g.RunScript(event, 1, 0);
        ASSERT_NE(g.GetDoorGroup(), nullptr);
        const int type = g.GetDoorGroup()->GetLeader()->m_guestType;
        // The type has to lie from 0 up to but not including kGuestTypes.
        EXPECT_TRUE(type >= 0 && type < CGame::kGuestTypes) << type;
        types.insert(type);
    }
    // Shows that the type is drawn afresh for each party: 60 seeds must bring at least ten
    // different ones.
    EXPECT_GE(types.size(), 10u);
    // A second one waits in the line.
    g.RunScript(event, 1, 0);
    // The party from the last round of the loop still holds the door, so this one is the first in
    // the line.
    EXPECT_EQ(g.GetQueueLength(), 1);
    EXPECT_TRUE(w.messages.Requests().empty());
}
