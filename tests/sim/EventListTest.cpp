// Event files, the day's plan and the events due at a minute: what a file
// says becomes the record, the day plans by conditions, pause and rate, a
// random minute lies in the business hours and on no other event's minute,
// and due events come out one by one in list order.
#include "sim/EventList.h"
#include "data/AppSettings.h"
#include "data/ShopSite.h"
#include "data/TextFunctions.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "fw/StringTable.h"
#include "sim/EventDialog.h"
#include "sim/EventMessageFormat.h"
#include "sim/Game.h"
#include "sim/RecordingGameUi.h"
#include "tests/data/TempFolder.h"
#include "tests/sim/RestaurantWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// SeedRandom takes its seed from the clock installed by SetRandomSeedClock. A constant makes each
// SeedRandom start the same sequence, so a test can seed, draw and know the number ScheduleDay is
// about to draw.
std::int64_t FixedSeedClock() {
    return 4242;
}

class EventListTest : public ::testing::Test {
protected:
    // The seed clock goes in before the game is built, so nothing the game does can seed from real
    // time. Hours are HHMMSS while event times are HHMM: 110000 / 100 = 1100 is the opening minute
    // and 2100 the last order's.
    EventListTest() {
        SetRandomSeedClock(FixedSeedClock);
        GameContext context;
        context.settings = &settings;
        context.ui = &ui;
        context.milliseconds = [] { return std::int64_t{1000}; };
        game = std::make_unique<CGame>(context);
        game->m_openingTime = 110000;
        game->m_lastOrderTime = 210000;
    }
    // The seed clock outlives the fixture, so it is put back here. That also covers the tests that
    // install a clock of their own.
    ~EventListTest() override { SetRandomSeedClock(nullptr); }

    // Reads one file's text (lines separated by CRLF) as the game reads an
    // event file.
    EventRecord Parse(const std::string& text) {
        // Each call overwrites the same file and reads it into a fresh list, so one case cannot
        // leak into the next.
        tmp.Write("one.evt", text);
        CEventList list;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to
        // return a record. For the same reason an empty list gives a default record below instead
        // of calling front() on nothing.
        EXPECT_EQ(list.LoadFile(tmp.Game("one.evt")), 1);
        EXPECT_EQ(list.m_events.size(), 1u);
        return list.m_events.empty() ? EventRecord() : list.m_events.front();
    }

    // An event planned by hand: a time and a rate, the rest default.
    static EventRecord Event(const char* name, int time, const char* rate = "100") {
        // A rate of 100 lets every draw from 0 to 100 pass, so such an event is always planned
        // unless a condition or a pause stops it. fireTime is left at its default: ScheduleDay
        // derives it from time.
        EventRecord e;
        e.name = name;
        e.time = time;
        e.rate = rate;
        return e;
    }

    // Copies out just the texts, so a test can compare the whole list and prove in one step that
    // nothing else was told.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const MessageRequest& r : messages.Requests())
            out.push_back(r.text);
        return out;
    }

    // The order of these members matters. The scope holds a pointer to messages, and the game
    // holds pointers to settings and ui, so the game comes last and is destroyed first.
    CTempFolder tmp;
    CRecordingMessageService messages;
    CScopedMessageService scope{&messages};
    CAppSettings settings;
    CRecordingGameUi ui;
    std::unique_ptr<CGame> game;
};

// Ends every line with CRLF, the last one too. An empty list gives an empty file, which is the
// "nothing" case.
std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

} // namespace

// ---- Reading ------------------------------------------------------------------

TEST_F(EventListTest, AFileBecomesOneRecord) {
    // expect changes a default record instead of listing all fields. A field that a case does not
    // mention must therefore still have its default after reading, which catches a key that lands
    // in the wrong place.
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::function<void(EventRecord&)> expect; // changes to a default record
    };
    const std::vector<Case> cases = {
        {"nothing", {}, [](EventRecord&) {}},
        {"every key",
         {"; a comment",
          "[event]",
          "*name \"Big day\"",
          "*rate funds",
          "*time 1230",
          "*period 3",
          "[end]",
          "[where]",
          "month >= 5",
          "funds > 0",
          "[end]",
          "[run]",
          "isopen == 1",
          "[end]",
          "[dialog]",
          "*image ev.dar",
          "*msg \"one%ntwo\"",
          "*button1 Yes",
          "*button2 No",
          "*sound ding.wav",
          "*delay 9000",
          "[END]",
          "[proc]",
          "*setweather 1 ;",
          "funds = funds + 1 ;",
          "[end]"},
         [](EventRecord& e) {
             e.name = "Big day";
             e.rate = "funds";
             e.time = 1230;
             e.period = 3;
             e.conditions = {"month >= 5", "funds > 0"};
             e.runCondition = "isopen == 1";
             e.image = "ev.dar";
             // %n turns into a line break while the file is read, not when the dialog is shown.
             e.message = "one\ntwo";
             e.button1 = "Yes";
             e.button2 = "No";
             e.sound = "ding.wav";
             e.delay = 9000;
             // Each [proc] line is added with one blank behind it, hence the blank at the end. A
             // line starting with a star is script text here, not a key.
             e.script = "*setweather 1 ; funds = funds + 1 ; ";
         }},
        {"open and close", {"[event]", "*time open", "[end]"}, [](EventRecord& e) { e.time = -1; }},
        {"close", {"[event]", "*time close", "[end]"}, [](EventRecord& e) { e.time = -2; }},
        // Values are compared as written: a capital makes it a number, 0.
        {"Open is no keyword", {"[event]", "*time Open", "[end]"}, [](EventRecord& e) { e.time = 0; }},
        {"event keys without case",
         {"[event]", "*NAME x", "*Period 2", "[end]"},
         [](EventRecord& e) {
             e.name = "x";
             e.period = 2;
         }},
        {"dialog keys with case",
         {"[dialog]", "*Image ev.dar", "*SOUND a.wav", "*sound b.wav", "[end]"},
         [](EventRecord& e) { e.sound = "b.wav"; }},
        {"only the second word",
         {"[event]", "*name one two", "*period 7days later", "[end]"},
         [](EventRecord& e) {
             e.name = "one";
             // The value is the second word, "7days", and the number is read from its leading
             // digits; "later" is a third word and is dropped.
             e.period = 7;
         }},
        {"a key without value",
         {"[event]", "*name", "*period", "[end]", "[dialog]", "*delay", "[end]"},
         [](EventRecord&) {}},
        {"the last run line counts",
         {"[run]", "day == 1", "day == 2", "[end]"},
         [](EventRecord& e) { e.runCondition = "day == 2"; }},
        {"sections repeat",
         {"[where]", "a == 1", "[end]", "[proc]", "x ;", "[end]", "[where]", "b == 2", "[end]", "[proc]",
          "y ;", "[end]"},
         [](EventRecord& e) {
             // A repeated section adds to what the earlier one gave. This differs from [run],
             // where a later line replaces the one before.
             e.conditions = {"a == 1", "b == 2"};
             e.script = "x ; y ; ";
         }},
        {"[End] is data",
         {"[proc]", "x ;", "[End]", "y ;", "[end]", "z ;"},
         [](EventRecord& e) { e.script = "x ; [End] y ; "; }},
        {"a section runs to the end of the file",
         {"[where]", "a == 1", "  b == 2  "},
         [](EventRecord& e) {
             // Blanks around a line are cut off, so the second condition is stored without its
             // indent.
             e.conditions = {"a == 1", "b == 2"};
         }},
        {"outside and unknown sections",
         {"*name stray", "[other]", "*name x", "[end]", "[EVENT]", "*name y", "[end]"},
         [](EventRecord&) {}},
        {"a header inside a section", {"[event]", "[dialog]", "*sound a.wav", "[end]"}, [](EventRecord&) {}},
        {"lines with no word", {"[where]", "\"\"", "[end]", "[proc]", "\"\"", "[end]"}, [](EventRecord&) {}},
        // Without the upper end there is nothing to draw from.
        {"a random factor needs both ends", {"[event]", "*random 12", "[end]"}, [](EventRecord&) {}},
        {"a %% stays for the dialog",
         {"[dialog]", "*msg 20%%_%.1f", "[end]"},
         [](EventRecord& e) { e.message = "20%_%.1f"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventRecord expected;
        c.expect(expected);
        EXPECT_EQ(Parse(Lines(c.lines)), expected);
    }
    // Checked once after all cases: unknown sections, stray keys and keys without a value are
    // passed over silently.
    EXPECT_TRUE(messages.Requests().empty());
}

// The test seeds, draws Random(4) itself, seeds again with the same number and then reads the
// file. The reader's draw is over 16 - 12 = 4, so both draws agree. A draw of 3 gives (12 + 3) *
// 0.1 = 1.5; the upper end, 1.6, is never reached.
TEST_F(EventListTest, TheRandomFactorIsDrawnOnceWhenTheFileIsRead) {
    const std::string text = Lines({"[event]", "*random 12 16", "[end]"});
    // A set of doubles works here because equal draws go through the same arithmetic and give
    // identical values.
    std::set<double> seen;
    for (std::uint32_t seed = 1; seed < 60; ++seed) {
        SeedRandomWith(seed);
        const int draw = Random(4);
        // The draw above moved the sequence on, so without seeding again the reader would get the
        // second number.
        SeedRandomWith(seed);
        const double factor = Parse(text).randomFactor;
        EXPECT_DOUBLE_EQ(factor, (12 + draw) * 0.1);
        seen.insert(factor);
    }
    EXPECT_EQ(seen.size(), 4u); // 1.2, 1.3, 1.4, 1.5
    // Ends given the wrong way round draw nothing: Random of a negative
    // span is 0.
    EXPECT_DOUBLE_EQ(Parse(Lines({"[event]", "*random 16 12", "[end]"})).randomFactor, 1.6);
    // The widest ends the numbers allow do not overflow.
    const double wide = Parse(Lines({"[event]", "*random -99999999999 99999999999", "[end]"})).randomFactor;
    // Only the sign is pinned, not the value drawn: an overflowing span could throw the factor far
    // to the positive side.
    EXPECT_LE(wide, 0.0);
}

// LoadFile appends to the list, so the event already in it shows that a failed open neither clears
// the list nor adds an empty record.
TEST_F(EventListTest, AFileThatCannotBeOpenedIsToldAndAddsNothing) {
    CEventList list;
    list.m_events.push_back(Event("kept", 900));
    EXPECT_EQ(list.LoadFile(tmp.Game("missing.evt")), 0);
    ASSERT_EQ(list.m_events.size(), 1u);
    EXPECT_EQ(list.m_events[0].name, "kept");
    ASSERT_EQ(messages.Count(), 1u);
    // The style also carries the button bits, so the icon is masked out before comparing.
    EXPECT_EQ(messages.Requests()[0].style & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_NE(messages.Requests()[0].text.find("missing.evt"), std::string::npos);
}

// The folders are listed as b, then a, so the result shows that folders keep the list's order
// while the files within one are sorted by name. The folder that does not exist is skipped without
// a message.
TEST_F(EventListTest, LoadAllReadsEveryFolderInListOrderAndEveryFileByName) {
    auto event = [](const char* name) { return Lines({"[event]", std::string("*name ") + name, "[end]"}); };
    tmp.Write("b/zeta.evt", event("b-zeta"));
    // The extension matches in either case.
    tmp.Write("b/Alpha.EVT", event("b-alpha"));
    tmp.Write("b/notes.txt", event("not an event"));
    // A folder whose name ends like an event file must be skipped, not opened.
    tmp.MakeFolder("b/folder.evt");
    tmp.Write("a/mid.evt", event("a-mid"));
    // The blank after the second semicolon is deliberate: folder names are trimmed, or the last
    // folder would not be found.
    settings.SetDirectoryList(CAppSettings::kEvent,
                              tmp.Game("b") + ";" + tmp.Game("nowhere") + "; " + tmp.Game("a"));
    CEventList list;
    // LoadAll replaces the list, unlike LoadFile, so this event must be gone afterwards.
    list.m_events.push_back(Event("old", 900));
    EXPECT_EQ(list.LoadAll(&settings), 1);
    std::vector<std::string> names;
    for (const EventRecord& e : list.m_events)
        names.push_back(e.name.c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"b-alpha", "b-zeta", "a-mid"}));
    EXPECT_TRUE(messages.Requests().empty());

    // A reset reads the files again in place of whatever the game had.
    game->m_events.m_events.push_back(Event("old", 900));
    // The game was built with these same settings, so it finds the same three events.
    game->ResetStats();
    EXPECT_EQ(game->m_events.m_events.size(), 3u);
    // No settings: nothing to read, and the list is empty.
    EXPECT_EQ(list.LoadAll(nullptr), 1);
    EXPECT_TRUE(list.m_events.empty());
}

// ---- The day's plan -----------------------------------------------------------

TEST_F(EventListTest, ConditionsPauseAndRateDecideTheDay) {
    // daysLeft is the pause before the day is planned and daysLeftAfter what remains after it. An
    // event is held back whenever the pause was above 0 beforehand, so 1 becomes 0 and the event
    // still does not run that day.
    struct Case {
        const char* what;
        std::vector<CString> conditions;
        const char* rate;
        int daysLeft;
        bool planned;
        int daysLeftAfter;
    };
    // One figure serves two purposes: the conditions compare against it, and the rate "funds"
    // reads as 50.
    game->Figure(FIG_FUNDS) = 50;
    const std::vector<Case> cases = {
        {"rate 100", {}, "100", 0, true, 0},
        {"rate -1 never", {}, "-1", 0, false, 0},
        {"the rate read from a variable", {}, "funds", 0, false, 0},
        {"a rate above 100", {}, "1e9", 0, true, 0},
        {"conditions hold", {"funds == 50", "funds > 10"}, "100", 0, true, 0},
        {"one condition fails", {"funds == 50", "funds > 60"}, "100", 0, false, 0},
        {"a pause still runs", {}, "100", 1, false, 0},
        {"a long pause counts down", {}, "100", 5, false, 4},
    };
    // The draw of the day for the rate, with the seed the plan takes.
    SeedRandom();
    // Random(101) gives 0 to 100. An event is planned when its draw is not above its rate, so 100
    // always passes and -1 never does.
    const int draw = Random(101);
    // With a draw of 50 or less the rate "funds" would pass and its case would fail for no fault
    // of the planner, so the premise is checked first.
    ASSERT_GT(draw, 50) << "pick another fixed seed clock";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEventList list;
        EventRecord e = Event("e", 1200, c.rate);
        e.conditions = c.conditions;
        e.daysLeft = c.daysLeft;
        // 1500 differs from both possible results, so a value left over from the day before cannot
        // pass as a new plan.
        e.fireTime = 1500; // yesterday's plan is always replaced
        list.m_events.push_back(e);
        list.ScheduleDay(*game);
        EXPECT_EQ(list.m_events[0].fireTime, c.planned ? 1200 : EventRecord::kNoTime);
        EXPECT_EQ(list.m_events[0].daysLeft, c.daysLeftAfter);
    }
}

// The last event's rate is set to exactly the day's first draw, which just passes. Had both events
// before it drawn too, it would get the third number, which is asserted to be higher, and would
// not be planned.
TEST_F(EventListTest, AnEventThatCannotHappenDrawsNoNumber) {
    // Failing conditions and a running pause leave the day's numbers to the
    // events after them: the last event gets the day's first draw.
    SeedRandom();
    const int first = Random(101);
    Random(101);
    const int third = Random(101);
    ASSERT_GT(third, first) << "pick another fixed seed clock";
    CEventList list;
    EventRecord blocked = Event("blocked", 1200);
    blocked.conditions = {"funds < 0"};
    EventRecord paused = Event("paused", 1200);
    paused.daysLeft = 2;
    list.m_events = {blocked, paused, Event("last", 1300, "funds")};
    game->Figure(FIG_FUNDS) = first;
    list.ScheduleDay(*game);
    EXPECT_EQ(list.m_events[0].fireTime, EventRecord::kNoTime);
    EXPECT_EQ(list.m_events[1].fireTime, EventRecord::kNoTime);
    EXPECT_EQ(list.m_events[2].fireTime, 1300);
}

TEST_F(EventListTest, ARandomMinuteLiesInTheBusinessHoursOnAFreeMinute) {
    // Random(c/100 - o/100) gives whole hours from the opening hour up to
    // the one before the last order's, so the last-order hour itself is
    // reached only when the minute is pushed there.
    for (std::int64_t seed = 1; seed <= 200; ++seed) {
        // A lambda without captures is needed where a plain function pointer is expected, and it
        // can only reach a static, so the seed is passed through one.
        static std::int64_t s_seed;
        s_seed = seed;
        SetRandomSeedClock([] { return s_seed; });
        CEventList list;
        // kNoTime has two meanings. As an event's time it asks for a random minute; as its
        // fireTime it says the event is not planned today.
        list.m_events = {Event("fixed", 1500), Event("r1", EventRecord::kNoTime),
                         Event("r2", EventRecord::kNoTime), Event("r3", EventRecord::kNoTime)};
        list.ScheduleDay(*game);
        std::set<int> taken;
        for (const EventRecord& e : list.m_events) {
            const int t = e.fireTime;
            // The hours run from 11 to 20, as Random(21 - 11) gives 0 to 9, and the minutes from 0
            // to 59, hence 2059 as the latest. The last check rejects numbers such as 1175 that
            // are no clock time.
            EXPECT_TRUE(t >= 1100 && t <= 2059 && t % 100 < 60) << t;
            // insert reports false for a value already in the set. The fixed 1500 goes in as well,
            // so no random event may land on it either.
            EXPECT_TRUE(taken.insert(t).second) << "two events at " << t;
        }
    }
}

// With 1100 to 1102 open and 1101 drawn, the search finds 1101 and 1102 taken, passes the last
// order's minute and goes on at 1100.
TEST_F(EventListTest, ATakenMinuteMovesOnAndWrapsToTheOpening) {
    // Business hours of three minutes, the last two taken: whatever minute
    // is drawn, the search ends on the opening minute.
    game->m_openingTime = 110000;
    game->m_lastOrderTime = 110200;
    for (std::int64_t seed = 1; seed <= 30; ++seed) {
        static std::int64_t s_seed;
        s_seed = seed;
        SetRandomSeedClock([] { return s_seed; });
        CEventList list;
        list.m_events = {Event("a", 1101), Event("b", 1102), Event("r", EventRecord::kNoTime)};
        list.ScheduleDay(*game);
        EXPECT_EQ(list.m_events[2].fireTime, 1100);
    }
}

// The first event gets 1100. For the others the search comes round without a free minute, and it
// has to stop there and set kNoTime instead of going on for ever.
TEST_F(EventListTest, WhenEveryMinuteIsTakenTheEventWaitsForAnotherDay) {
    // One minute of business for three events.
    game->m_openingTime = 110000;
    game->m_lastOrderTime = 110000;
    CEventList list;
    list.m_events.assign(3, Event("r", EventRecord::kNoTime));
    list.ScheduleDay(*game);
    EXPECT_EQ(list.m_events[0].fireTime, 1100);
    EXPECT_EQ(list.m_events[1].fireTime, EventRecord::kNoTime);
    EXPECT_EQ(list.m_events[2].fireTime, EventRecord::kNoTime);

    // An opening after the last order (a damaged saved game): no draw
    // succeeds and the last one stays, but the plan still ends with every
    // event on a minute of its own or off for the day.
    game->m_openingTime = 210000;
    game->m_lastOrderTime = 110000;
    list.m_events.assign(6, Event("r", EventRecord::kNoTime));
    // This event holds the opening minute itself, so the random ones cannot simply settle there.
    list.m_events[0].time = 2100;
    list.ScheduleDay(*game);
    std::set<int> taken;
    for (const EventRecord& e : list.m_events) {
        // kTimeToDraw marks an event still waiting for its minute during planning and must not
        // survive ScheduleDay.
        EXPECT_NE(e.fireTime, EventRecord::kTimeToDraw);
        // Several events may be off for the day, so kNoTime is left out of the check for
        // duplicates.
        if (e.fireTime != EventRecord::kNoTime) {
            EXPECT_TRUE(taken.insert(e.fireTime).second) << e.fireTime;
        }
    }
}

TEST_F(EventListTest, HasTimeKnowsThePlannedMinutesOnly) {
    CEventList list;
    list.m_events = {Event("a", 1230), Event("open", EventRecord::kAtOpening)};
    // fireTime is set by hand so that HasTime is tested without ScheduleDay. It looks at the
    // planned minute, not at time.
    list.m_events[0].fireTime = 1230;
    list.m_events[1].fireTime = EventRecord::kAtOpening;
    EXPECT_TRUE(list.HasTime(1230));
    EXPECT_FALSE(list.HasTime(1231));
    // The opening's event does not hold the opening minute.
    EXPECT_FALSE(list.HasTime(1100));
}

// The list holds one event, so 0 is the only valid index. Both neighbours, 1 and -1, must answer
// false without touching the list.
TEST_F(EventListTest, CheckConditionsNeedsEveryConditionAndAnIndexInTheList) {
    CEventList list;
    EventRecord e = Event("e", 1200);
    e.conditions = {"funds == 7", "day == 3"};
    list.m_events.push_back(e);
    game->Figure(FIG_FUNDS) = 7;
    // The variable "day" in a condition reads the weekday.
    game->m_weekday = 3;
    EXPECT_TRUE(list.CheckConditions(0, *game));
    game->m_weekday = 4;
    EXPECT_FALSE(list.CheckConditions(0, *game));
    EXPECT_FALSE(list.CheckConditions(1, *game));
    EXPECT_FALSE(list.CheckConditions(-1, *game));
    // A condition that cannot be read is told and counts as false.
    list.m_events[0].conditions = {"funds =="};
    // The right side of the comparison is absent. Comparing the whole message list afterwards also
    // shows that the earlier false answers, bad indexes included, told nothing.
    EXPECT_FALSE(list.CheckConditions(0, *game));
    EXPECT_EQ(Messages(), (std::vector<std::string>{LoadStringId(537).c_str()}));
}

// ---- Firing -------------------------------------------------------------------

TEST_F(EventListTest, DueEventsComeOutOneByOneInListOrder) {
    CEventList list;
    list.m_events = {Event("late", 1500), Event("open1", EventRecord::kAtOpening),
                     Event("open2", EventRecord::kAtOpening), Event("last", EventRecord::kAtLastOrder)};
    list.m_events[1].period = 3;
    list.ScheduleDay(*game);
    EventRecord out;
    EXPECT_EQ(list.Trigger(1059, *game, out), 0);
    ASSERT_EQ(list.Trigger(1100, *game, out), 1);
    EXPECT_EQ(out.name, "open1");
    // The pause is stored as period + 1, here 3 + 1, because planning takes one off on each day it
    // holds the event back. A period of 0 starts no pause and leaves 0, as open2 shows.
    EXPECT_EQ(out.daysLeft, 4); // the pause starts: not planned on the next 4 days
    EXPECT_EQ(out.fireTime, EventRecord::kNoTime);
    ASSERT_EQ(list.Trigger(1100, *game, out), 1);
    EXPECT_EQ(out.name, "open2");
    EXPECT_EQ(out.daysLeft, 0);
    EXPECT_EQ(list.Trigger(1100, *game, out), 0);
    ASSERT_EQ(list.Trigger(2100, *game, out), 1);
    EXPECT_EQ(out.name, "last");
    // The minute must match exactly. The call for 2100 did not bring out the event at 1500,
    // although it was still waiting, and the order of the calls does not matter.
    ASSERT_EQ(list.Trigger(1500, *game, out), 1);
    EXPECT_EQ(out.name, "late");
    EXPECT_EQ(list.Trigger(1500, *game, out), 0);
}

// The run condition is tested when the event is due, not when the day is planned. One call drops
// the first event and goes straight on to the next one due at that minute.
TEST_F(EventListTest, AFailingRunConditionDropsTheEventForTheDay) {
    CEventList list;
    list.m_events = {Event("shut", 1200), Event("next", 1200)};
    list.m_events[0].runCondition = "isopen == 1";
    // A period above 0 makes a pause started by mistake visible in daysLeft at the end.
    list.m_events[0].period = 5;
    list.ScheduleDay(*game);
    game->m_open = 0;
    EventRecord out;
    ASSERT_EQ(list.Trigger(1200, *game, out), 1);
    EXPECT_EQ(out.name, "next");
    // The condition would hold now, but the failed test has already taken the event out of the
    // day.
    game->m_open = 1;
    EXPECT_EQ(list.Trigger(1200, *game, out), 0);
    // Its pause never started.
    EXPECT_EQ(list.m_events[0].daysLeft, 0);
}

// Period 3 traced: firing on day 1 sets daysLeft to 4, planning on days 2 to 5 counts it down to 0
// without planning the event, and day 6 plans it. It fires again that day, so day 7 is off.
TEST_F(EventListTest, APausedEventComesBackOnTheDayAfterThePause) {
    struct Case {
        int period;
        std::vector<bool> plannedOnDays2To7;
    };
    const std::vector<Case> cases = {
        {3, {false, false, false, false, true, false}},
        {0, {true, true, true, true, true, true}},
        {1, {false, false, true, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        CEventList list;
        list.m_events = {Event("e", 1200)};
        list.m_events[0].period = c.period;
        list.ScheduleDay(*game); // day 1
        std::vector<bool> planned;
        for (int day = 2; day <= 7; ++day) {
            EventRecord out;
            // The result is ignored on purpose: on a paused day nothing is due and the call
            // changes nothing.
            list.Trigger(1200, *game, out);
            list.ScheduleDay(*game);
            planned.push_back(list.m_events[0].fireTime == 1200);
        }
        EXPECT_EQ(planned, c.plannedOnDays2To7);
    }
}

// ---- Showing --------------------------------------------------------------------

TEST(EventMessage, OneNumberConversionAtMostAndEverythingElseAsWritten) {
    struct Case {
        const char* text;
        double factor;
        const char* shown;
    };
    // The first conversion for a floating-point number takes the factor; all other text is copied.
    // In "50% off" the sign is followed by a blank and an o, which printf would take for an octal
    // number, so it has to stay as written. 1.25 and 2.5 are exact ties and round to the even
    // digit, 1.2 and 2.
    const std::vector<Case> cases = {
        {"no percent sign at all", 1.5, "no percent sign at all"},
        {"prices x%.1f", 1.25, "prices x1.2"},
        {"%5.2f|", 1.5, " 1.50|"},
        {"%-6.1f|", 1.5, "1.5   |"},
        {"%+.0f", 1.5, "+2"},
        {"%e", 1.5, "1.500000e+00"},
        {"%G", 0.00001, "1E-05"},
        {"%lf", 2.0, "2.000000"},
        {"%.f", 2.5, "2"},
        {"50%% off", 1.0, "50% off"},
        {"50% off", 1.0, "50% off"},
        {"%.1f and %.1f", 1.3, "1.3 and %.1f"}, // one conversion only
        {"%s %d %n %x %p %*f %Lf %", 1.0, "%s %d %n %x %p %*f %Lf %"},
        {"%%.1f", 1.3, "%.1f"},
        {"%99999999999f", 1.0, nullptr}, // a field wider than the dialog is cut
    };
    for (const Case& c : cases) {
        const CString shown = FormatEventMessage(c.text, c.factor);
        if (c.shown)
            EXPECT_EQ(std::string(shown.c_str()), c.shown) << c.text;
        else
            EXPECT_EQ(shown.GetLength(), kEventMessageBytes) << c.text;
    }
}

// The limit counts bytes, but the cut must not split a two-byte character. The text is two bytes
// over the limit, so exactly the second character goes and the first ends on the last allowed
// byte.
TEST(EventMessage, ALongMessageIsCutBeforeACharacterThatDoesNotFit) {
    // 功 is A5 5C: its trail byte is a backslash.
    const std::string gong = "\xA5\x5C";
    const std::string text = std::string(kEventMessageBytes - 2, 'a') + gong + gong;
    const CString shown = FormatEventMessage(CString(text), 0.0);
    EXPECT_EQ(shown.GetLength(), kEventMessageBytes);
    EXPECT_EQ(shown.Right(2).str(), gong);
    // One byte more in front: the second character no longer fits whole.
    const CString withFactor = FormatEventMessage(CString("%.0f" + text), 7.0);
    // The factor prints as "7", which with the limit - 2 letters makes limit - 1 bytes. A two-byte
    // character would end one past the limit, so both are dropped and the last letter ends the
    // text.
    EXPECT_EQ(withFactor.GetLength(), kEventMessageBytes - 1);
    EXPECT_EQ(withFactor.Left(1).str(), "7");
    EXPECT_EQ(withFactor.Right(1).str(), "a");
    // A limit of 3 has room for one two-byte character and leaves the third byte unused.
    EXPECT_EQ(FormatEventMessage(CString(gong + gong), 0.0, 3).str(), gong);
}

namespace {

// A game whose sound folder holds one sound, with the sound system open.
class RunEventTest : public EventListTest {
protected:
    // The folders are set before the sound system is opened and the site is built, as both work
    // from the settings. The sound file needs no real content: the tests look only at the recorded
    // load call.
    RunEventTest() {
        tmp.Write("se/ding.wav", "RIFF");
        settings.SetDirectoryList(CAppSettings::kSe, tmp.Game("se"));
        settings.SetProgramFolder(tmp.Game("prog"));
        game->OpenSound();
        site = std::make_unique<CShopSite>(settings);
        site->m_comment = "The harbour";
        game->SetShopSite(site.get());
        // The site looked for its magazine; that is not the events' business.
        messages.Clear();
    }
    // The site belongs to this derived class and is destroyed before the game in the base class,
    // so the game must let go of its pointer first.
    ~RunEventTest() override { game->SetShopSite(nullptr); }

    // The script counts the first answer in tvcount and the second in magcount, so the two figures
    // tell which answer it ran with. Both staying 0 means it did not run.
    EventRecord Shown(const char* sound, const char* message = "hello") {
        EventRecord e = Event("e", 1200);
        e.sound = sound;
        e.message = message;
        e.image = "ev.dar";
        e.button1 = "Sure";
        e.button2 = "No way";
        e.delay = 7000;
        e.randomFactor = 1.4;
        e.script = "if ( button1 == 1 ) { tvcount = tvcount + 1 ; } if ( button2 == 1 ) { magcount = "
                   "magcount + 1 ; }";
        return e;
    }
    // The returned pointers are taken from the copy kept in m_runs, so they are good until the
    // next call of this method. The kind is checked before the cast because other dialogs are
    // recorded in the same list.
    std::vector<const CEventDialog*> EventDialogs() {
        m_runs = ui.Dialogs();
        std::vector<const CEventDialog*> out;
        for (const auto& run : m_runs)
            if (run.dialog->GetKind() == CEventDialog::kKind)
                out.push_back(static_cast<const CEventDialog*>(run.dialog.get()));
        return out;
    }

    // The time limit the last dialog ran with.
    int LastMilliseconds() const { return m_runs.empty() ? -1 : m_runs.back().milliseconds; }

    std::unique_ptr<CShopSite> site;

private:
    std::vector<CRecordingGameUi::DialogRun> m_runs;
};

} // namespace

TEST_F(RunEventTest, WithoutItsSoundAnEventShowsNothingAndRunsNothing) {
    for (const char* sound : {"", "missing.wav"}) {
        SCOPED_TRACE(sound);
        // Each round expects exactly one message, so the one from the round before has to go.
        messages.Clear();
        game->RunEvent(Shown(sound));
        EXPECT_TRUE(EventDialogs().empty());
        EXPECT_EQ(game->Figure(FIG_TVCOUNT) + game->Figure(FIG_MAGCOUNT), 0);
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Requests()[0].style & MB_ICONMASK, MB_ICONSTOP);
        EXPECT_EQ(messages.Requests()[0].text, FormatMessage1(LoadStringId(541), sound).str());
    }
}

// Only IDOK counts as the first button. The second button, the close box and the time running out
// all give the script button2 == 1.
TEST_F(RunEventTest, AFiredEventSoundsShowsItsDialogAndRunsWithTheAnswer) {
    struct Case {
        const char* what;
        int result;
        std::int32_t tvcount, magcount;
    };
    const std::vector<Case> cases = {
        {"the first button", IDOK, 1, 0},
        {"the second button", CEventDialog::kSecondButton, 0, 1},
        {"the close box or the time", IDCANCEL, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Clear();
        game->Figure(FIG_TVCOUNT) = 0;
        game->Figure(FIG_MAGCOUNT) = 0;
        // The answer has to be waiting before RunEvent, which shows the dialog and runs the script
        // in the same call.
        ui.QueueDialogResult(c.result);
        // This message never went through the file reader, so its %n is still two characters and
        // the formatter copies it as it is.
        game->RunEvent(Shown("ding.wav", "%.1f times%nthe price"));
        const std::vector<const CEventDialog*> dialogs = EventDialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(LastMilliseconds(), 7000);
        EXPECT_EQ(dialogs[0]->m_message, "1.4 times%nthe price");
        EXPECT_EQ(dialogs[0]->m_image, "ev.dar");
        EXPECT_EQ(dialogs[0]->m_button1, "Sure");
        EXPECT_TRUE(dialogs[0]->ShowsSecondButton());
        EXPECT_EQ(dialogs[0]->GetEvent().name, "e");
        EXPECT_EQ(game->Figure(FIG_TVCOUNT), c.tvcount);
        EXPECT_EQ(game->Figure(FIG_MAGCOUNT), c.magcount);
        bool played = false;
        // Looks for one matching load among all recorded sound calls, so other sounds do not
        // disturb the test.
        for (const CRecordingGameUi::SoundCall& call : ui.SoundCalls())
            played = played || (call.op == "load" && call.path == tmp.Game("se") + "\\ding.wav");
        EXPECT_TRUE(played);
    }
    EXPECT_EQ(Messages(), std::vector<std::string>());
}

// The word is replaced only when it is the entire message; one more character and it is shown as
// written.
TEST_F(RunEventTest, TheSiteCommentStandsInForAWholeMessageOnly) {
    game->RunEvent(Shown("ding.wav", "$sscomment"));
    game->RunEvent(Shown("ding.wav", "$sscomment!"));
    EventRecord plain = Shown("ding.wav");
    // An event without a second button can still end with the second answer, so its script counts
    // in magcount like the other two.
    plain.button2.Empty();
    plain.delay = 0; // closes at once: the second answer
    game->RunEvent(plain);
    const std::vector<const CEventDialog*> dialogs = EventDialogs();
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[0]->m_message, "The harbour");
    // The event held by the dialog has the replaced text too, not just the dialog's own message.
    EXPECT_EQ(dialogs[0]->GetEvent().message, "The harbour");
    EXPECT_EQ(dialogs[1]->m_message, "$sscomment!");
    EXPECT_FALSE(dialogs[2]->ShowsSecondButton());
    EXPECT_EQ(game->Figure(FIG_MAGCOUNT), 3);
}

// Runs the whole game clock instead of calling Trigger by hand, which covers the plan at the new
// day, the repeated firing at one minute and the order of events and opening.
TEST(EventClock, EventsFireAtTheirMinuteOnceEachAndOpeningEventsBeforeTheOpening) {
    RestaurantWorld w;
    WorldGame& g = *w.game;
    auto event = [](const char* name, int time, const char* sound = "open.wav") {
        EventRecord e;
        e.name = name;
        e.rate = "100";
        e.time = time;
        e.sound = sound;
        e.delay = 1000;
        e.script = "tvcount = tvcount + 1 ;";
        return e;
    };
    g.m_events.m_events = {event("noon", 1200), event("open1", EventRecord::kAtOpening),
                           event("open2", EventRecord::kAtOpening), event("last", EventRecord::kAtLastOrder),
                           event("silent", 1300, "none.wav")};
    // A period of 1 gives a pause of 2 after firing on day 2, so planning skips days 3 and 4.
    g.m_events.m_events[1].period = 1;
    // The first step starts the game on day 1 at 6:00; the plan is made at
    // every new day, so day 2 is the first with events.
    ASSERT_TRUE(w.RunUntilTime(3, 60000));
    std::vector<std::string> shown;
    for (const auto& run : w.ui.Dialogs()) {
        // The shop's opening dialog is noted in the same list, so a single comparison shows what
        // came before what.
        if (run.dialog->GetKind() == CEventDialog::kKind)
            shown.push_back(static_cast<const CEventDialog&>(*run.dialog).GetEvent().name.c_str());
        else if (run.dialog->GetKind() == "openshop")
            shown.push_back("(opening)");
    }
    // Day 1 opens without events; day 2's opening events come before its
    // opening.
    EXPECT_EQ(shown, (std::vector<std::string>{"(opening)", "open1", "open2", "(opening)", "noon", "last"}));
    // Two opening events, noon and the last order's ran their scripts. The one without its sound
    // file ran none.
    EXPECT_EQ(g.Figure(FIG_TVCOUNT), 4);
    EXPECT_EQ(w.messages.Count(), 1u); // the silent one's sound, told once
    // Days 3 and 4 are not for the paused one.
    w.ui.Clear();
    // Stops at 6:00 on day 5, before that day's opening, when the paused event could appear again.
    ASSERT_TRUE(w.RunUntilTime(5, 60000));
    int opened = 0;
    for (const auto& run : w.ui.Dialogs())
        if (run.dialog->GetKind() == CEventDialog::kKind)
            opened += static_cast<const CEventDialog&>(*run.dialog).GetEvent().name == "open1";
    EXPECT_EQ(opened, 0);
}
