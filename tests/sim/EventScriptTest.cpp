// The script language: conditions read strictly left to right, statements
// and if blocks run as the runner splits them, assignments store whole
// numbers, and every variable reaches its own figure of the game.
#include "tests/sim/ScriptWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The texts of the message boxes shown, in order, and the texts of a list
// of string ids (539 and 540 read the same).
std::vector<std::string> Shown(const CRecordingMessageService& messages) {
    std::vector<std::string> texts;
    for (const MessageRequest& r : messages.Requests())
        texts.push_back(r.text);
    return texts;
}
// Expected boxes are given by id and turned into text here, so the tests compare what is read on
// screen. Ids that load the same text therefore cannot be told apart.
std::vector<std::string> Texts(const std::vector<unsigned>& ids) {
    std::vector<std::string> texts;
    for (unsigned id : ids)
        texts.push_back(LoadStringId(id).str());
    return texts;
}

// A game with no floor: enough for conditions, values and assignments.
class ScriptTest : public ::testing::Test {
protected:
    // The members already exist when this body runs, so the context can point at ui. The clock
    // stands still at 1000 ms, so nothing in these tests depends on real time.
    ScriptTest() {
        GameContext context;
        context.ui = &ui;
        context.milliseconds = [] { return std::int64_t{1000}; };
        game = std::make_unique<CGame>(context);
        game->m_gameTime = CTime(2031, 6, 9, 12, 0, 0);
        // The weekday is a member of its own and is not worked out from m_gameTime here. Tests may
        // change it without touching the date.
        game->m_weekday = 3;
    }

    // The text is split by ScriptWords first, so operands, relations and brackets in a test
    // condition must be separated by blanks as in a script.
    int Condition(const char* text) { return game->EvalCondition(ScriptWords(text)); }
    // Without arguments the script runs with button1 set and button2 clear. Only tests about the
    // buttons need to pass them.
    void Run(const char* script, int button1 = 1, int button2 = 0) {
        EventRecord event;
        event.script = script;
        event.randomFactor = 1.3;
        game->RunScript(event, button1, button2);
    }
    // Returns a reference, so the same call puts the funds in place before a script and reads them
    // afterwards.
    std::int32_t& Funds() { return game->Figure(FIG_FUNDS); }

    // The order of these members matters. The scope points at messages and the game at ui, and
    // members are destroyed from last to first, so the game goes while the things it points at are
    // still there.
    CRecordingMessageService messages;
    CScopedMessageService scope{&messages};
    CRecordingGameUi ui;
    std::unique_ptr<CGame> game;
};

} // namespace

// ---- Conditions -----------------------------------------------------------------

TEST_F(ScriptTest, EveryRelationComparesItsTwoOperands) {
    struct Case {
        const char* condition;
        int expected;
    };
    // A number is read as far as it makes sense: "12abc" gives 12 and "0x10" stops at the x and
    // gives 0. "inf", "nan" and the overflowing "1e999" count as 0. Plain words after a complete
    // comparison change nothing and are not reported.
    const std::vector<Case> cases = {
        {"3 == 3", 1},
        {"3 == 4", 0},
        {"3 != 4", 1},
        {"3 != 3", 0},
        {"4 > 3", 1},
        {"3 > 3", 0},
        {"3 >= 3", 1},
        {"2 >= 3", 0},
        {"2 < 3", 1},
        {"3 < 3", 0},
        {"3 <= 3", 1},
        {"4 <= 3", 0},
        {"-2.5 < -2", 1},
        {"1e3 == 1000", 1},
        {"+4 == 4", 1},
        {"0.5 == .5", 1},
        {"12abc == 12", 1},
        {"0x10 == 0", 1},
        {"inf == 0", 1},
        {"nan == 0", 1},
        {"1e999 == 0", 1},
        {"fund == 0", 1}, // a misspelt variable reads 0
        {"funds == 700", 1},
        {"700 == funds", 1},
        {"Funds == 0", 1}, // names keep their case
        {"funds == 700 extra words", 1},
    };
    // A figure other than 0 is needed: an unknown name reads 0, so with empty funds "funds" and
    // "Funds" would look the same.
    Funds() = 700;
    for (const Case& c : cases)
        EXPECT_EQ(Condition(c.condition), c.expected) << c.condition;
    // Misspelt names and unreadable numbers stay silent too; no case above may raise a box.
    EXPECT_TRUE(messages.Requests().empty());
}

// A false comparison ends the condition at "&&" and a true one ends it at "||"; otherwise reading
// goes on and the latest comparison replaces the earlier result.
TEST_F(ScriptTest, AndAndOrEndAConditionEarlyButHaveNoPrecedence) {
    struct Case {
        const char* condition;
        int weekday;
        int expected;
    };
    // The fourth case shows the difference from C++. On day 7, "day == 2 && funds > 0 || day == 7"
    // would be true with the usual precedence, but here day == 2 is false at "&&" and the answer
    // is 0 at once. In the last case day == 2 fails at "||", funds > 0 holds at "&&", and day == 7
    // gives the 1.
    const std::vector<Case> cases = {
        {"day == 1 || day == 7", 1, 1},
        {"day == 1 || day == 7", 7, 1},
        {"day == 1 || day == 7", 3, 0},
        // The first comparison fails at "&&": false whatever follows.
        {"day == 2 && funds > 0 || day == 7", 7, 0},
        {"day == 7 && funds > 0 || day == 7", 7, 1},
        // Without an early end the last comparison decides.
        {"day == 7 && funds > 0 && day == 1", 7, 0},
        {"day == 3 || funds > 0 && day == 1", 3, 1},
        {"day == 2 || funds > 0 && day == 7", 7, 1},
    };
    // Keeps "funds > 0" true throughout, so the weekday alone decides each case.
    Funds() = 5;
    for (const Case& c : cases) {
        game->m_weekday = c.weekday;
        EXPECT_EQ(Condition(c.condition), c.expected) << c.condition << " on " << c.weekday;
    }
}

TEST_F(ScriptTest, AConditionThatCannotBeReadIsToldAndCountsAsFalse) {
    struct Case {
        const char* condition;
        int expected;
        std::vector<unsigned> shown;
    };
    // The two cases with a second relation show which comparison answers. Funds are 1, so "funds
    // == 2 == 2" stays 0 from its first comparison, although 2 == 2 would be true. One fault can
    // raise two boxes: "> 5" reports the misplaced relation and then the incomplete condition.
    const std::vector<Case> cases = {
        {"", 0, {537}},
        {"funds >", 0, {537}},
        {"funds", 0, {537}},
        {"> 5", 0, {538, 537}},
        {"funds 5", 0, {539, 537}},
        {"&& funds == 1", 0, {537, 537}},
        {"funds == 2 ||", 0, {537}},
        {"funds == 1 ||", 1, {}}, // a true comparison ends it at "||"
        // A complete comparison still answers after the error.
        {"funds == 1 == 2", 1, {538}},
        {"funds == 2 == 2", 0, {538}},
        // Brackets are no grouping in a condition: "(" is an operand.
        {"( funds == 1 )", 0, {539, 537}},
    };
    Funds() = 1;
    for (const Case& c : cases) {
        // Requests pile up in the recorder, so without this each case would also see the boxes of
        // the cases before it.
        messages.Clear();
        EXPECT_EQ(Condition(c.condition), c.expected) << c.condition;
        EXPECT_EQ(Shown(messages), Texts(c.shown)) << c.condition;
        // The style also holds button bits; the mask leaves just the icon for the comparison.
        for (const MessageRequest& r : messages.Requests())
            EXPECT_EQ(r.style & MB_ICONMASK, MB_ICONEXCLAMATION);
    }
    messages.Clear();
    // The middle argument picks the relation, and neither 7 nor 0 is one. Both outer values are 1,
    // and the answer is still 0 with a box for each call.
    EXPECT_EQ(game->CompareValues(1, 7, 1), 0);
    EXPECT_EQ(game->CompareValues(1, 0, 1), 0);
    EXPECT_EQ(Shown(messages), Texts({540, 540}));
}

// ---- Statements -----------------------------------------------------------------

TEST_F(ScriptTest, StatementsAndBlocksRunAsTheRunnerSplitsThem) {
    struct Case {
        const char* what;
        const char* script;
        std::int32_t funds;   // before
        int weather;          // after
        std::int32_t tvcount; // after
        std::vector<unsigned> shown;
    };
    // An assignment takes exactly five words, which is why the scripts write "1 + 0" instead of
    // "1". Two kinds of error differ: a malformed statement or condition is reported and the
    // script goes on, while a misplaced bracket, a nested if or an else ends it. A true block runs
    // up to each ";", so in "*setweather 1 } *setweather 2 ;" all the words form one command and
    // the weather stays 1. A false block looks for "}" alone, so there the second command runs.
    const std::vector<Case> cases = {
        {"a true block, then the statement after it",
         "if ( funds > 100000 ) { tvcount = 1 + 0 ; } *setweather 3 ;",
         200000,
         3,
         1,
         {}},
        {"a false block is passed over",
         "if ( funds > 100000 ) { tvcount = 1 + 0 ; } *setweather 3 ;",
         5,
         3,
         0,
         {}},
        {"statements outside blocks always run",
         "*setweather 1 ; if ( 1 == 2 ) { *setweather 2 ; } tvcount = 4 + 0 ;",
         0,
         1,
         4,
         {}},
        {"there is no else: the script ends there",
         "if ( 1 == 1 ) { tvcount = 1 + 0 ; } else { tvcount = 2 + 0 ; } *setweather 3 ;",
         0,
         0,
         1,
         {537}},
        {"blocks do not nest",
         "if ( 1 == 1 ) { if ( 1 == 1 ) { *setweather 2 ; } } *setweather 3 ;",
         0,
         0,
         0,
         {537}},
        {"an if in a false block ends it too",
         "if ( 1 == 2 ) { if ( 1 == 1 ) { } } *setweather 3 ;",
         0,
         0,
         0,
         {537}},
        {"a missing ';' across two lines joins the statements",
         "*setweather 1 *setweather 2 ; ",
         0,
         1,
         0,
         {}},
        {"a missing ';' swallows the '}' of a true block",
         "if ( 1 == 1 ) { *setweather 1 } *setweather 2 ;",
         0,
         1,
         0,
         {}},
        {"a false block still sees its '}'", "if ( 1 == 2 ) { *setweather 1 } *setweather 2 ;", 0, 2, 0, {}},
        {"three words are no assignment", "tvcount = 5 ; *setweather 2 ;", 0, 2, 0, {537}},
        {"five words need '='", "tvcount + 1 + 1 ; *setweather 2 ;", 0, 2, 0, {537}},
        {"an empty statement", "*setweather 2 ; ; tvcount = 1 + 0 ;", 0, 2, 1, {537}},
        {"a statement to the end of the script", "tvcount = 3 + 4", 0, 0, 7, {}},
        {"command words in any case", "*SetWeather 4 ;", 0, 4, 0, {}},
        {"an unknown command is passed over", "*dance 3 ; tvcount = 1 + 1 ;", 0, 0, 2, {}},
        {"'(' outside an if", "( *setweather 1 ; ) ;", 0, 0, 0, {537}},
        {"')' outside a condition", "*setweather 1 ; ) *setweather 2 ;", 0, 1, 0, {537}},
        {"'{' without an if", "{ *setweather 1 ; }", 0, 0, 0, {537}},
        {"'}' without a block", "*setweather 1 ; } *setweather 2 ;", 0, 1, 0, {537}},
        {"a second '('", "if ( ( funds > 1 ) ) { *setweather 1 ; }", 0, 0, 0, {537}},
        {"words between ')' and '{' are passed over", "if ( 1 == 1 ) then { *setweather 2 ; }", 0, 2, 0, {}},
        {"a bad condition keeps the block shut",
         "if ( funds > ) { *setweather 2 ; } *setweather 1 ;",
         0,
         1,
         0,
         {537}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.Clear();
        Funds() = c.funds;
        // Weather and tvcount start from 0 in each case, so a 0 afterwards means that no statement
        // reached them.
        game->m_weather = 0;
        game->Figure(FIG_TVCOUNT) = 0;
        Run(c.script);
        EXPECT_EQ(game->m_weather, c.weather);
        EXPECT_EQ(game->Figure(FIG_TVCOUNT), c.tvcount);
        EXPECT_EQ(Shown(messages), Texts(c.shown));
    }
}

TEST_F(ScriptTest, AssignmentsStoreWholeNumbers) {
    struct Case {
        const char* script;
        std::int32_t before;
        std::int32_t after;
        std::vector<unsigned> shown;
    };
    // The sum is done in floating point, cut towards zero and then held within 32 bits: 7 / 2 is
    // 3.5 and stores 3, -7 / 2 is -3.5 and stores -3, and 1e300 * 1e300 stores INT_MAX. A division
    // by zero or an unknown operator leaves the old value and raises a box. With an unknown target
    // even 1 / 0 raises none.
    const std::vector<Case> cases = {
        {"funds = funds + 5000 ;", 100, 5100, {}},
        {"funds = funds - 5000 ;", 100, -4900, {}},
        {"funds = funds * 3 ;", 100, 300, {}},
        {"funds = funds / 0 ;", 100, 100, {542}},
        {"funds = 7 / 2 ;", 100, 3, {}},
        {"funds = funds / 2 ;", -7, -3, {}},
        {"funds = 2.9 * 1 ;", 0, 2, {}},
        {"funds = 1 % 2 ;", 100, 100, {537}},
        {"funds = 2147483647 + 10 ;", 0, INT_MAX, {}},
        {"funds = 0 - 1e300 ;", 0, INT_MIN, {}},
        {"funds = 1e300 * 1e300 ;", 0, INT_MAX, {}},
        {"funds = 1e999 + 1 ;", 0, 1, {}}, // a number out of range reads 0
        {"funds = tvcount + 8 ;", 0, 8, {}},
        {"Funds = 1 + 1 ;", 100, 100, {}},   // names keep their case
        {"nothing = 1 + 1 ;", 100, 100, {}}, // nobody is told
        {"nothing = 1 / 0 ;", 100, 100, {}},
    };
    for (const Case& c : cases) {
        messages.Clear();
        Funds() = c.before;
        Run(c.script);
        EXPECT_EQ(Funds(), c.after) << c.script;
        EXPECT_EQ(Shown(messages), Texts(c.shown)) << c.script;
    }
}

TEST_F(ScriptTest, TheWeekdayAndTheLevelStayInTheirRange) {
    struct Case {
        const char* script;
        int weekday;
        std::int32_t level;
    };
    // A value out of range is dropped, not moved to the nearest limit: day takes 1 to 7, so 8
    // leaves the 3, and level takes 0 to 5, so 6 leaves the 2.
    const std::vector<Case> cases = {
        {"day = 7 + 0 ;", 7, 2},   {"day = 1 + 0 ;", 1, 2},   {"day = 8 + 0 ;", 3, 2},
        {"day = 0 * 1 ;", 3, 2},   {"day = 0 - 9 ;", 3, 2},   {"level = 5 + 0 ;", 3, 5},
        {"level = 0 * 0 ;", 3, 0}, {"level = 6 + 0 ;", 3, 2}, {"level = 0 - 1 ;", 3, 2},
    };
    for (const Case& c : cases) {
        // The starting values 3 and 2 differ from every value the cases store, so a refused write
        // can be told from an accepted one.
        game->m_weekday = 3;
        game->Figure(FIG_LEVEL) = 2;
        Run(c.script);
        EXPECT_EQ(game->m_weekday, c.weekday) << c.script;
        EXPECT_EQ(game->Figure(FIG_LEVEL), c.level) << c.script;
    }
    // Refused values are dropped without a box.
    EXPECT_TRUE(messages.Requests().empty());
}

TEST_F(ScriptTest, TheButtonsAreSetBeforeTheScriptRuns) {
    struct Case {
        int button1, button2;
        std::int32_t tvcount;
    };
    // Button1 adds 10 and button2 adds 1, so the total shows which blocks ran. The pair 5 and 7
    // gives 11: both conditions ask for exactly 1, so a nonzero button must have been stored as 1.
    for (const Case& c : std::vector<Case>{{1, 0, 10}, {0, 1, 1}, {0, 0, 0}, {5, 7, 11}}) {
        game->Figure(FIG_TVCOUNT) = 0;
        Run("if ( button1 == 1 ) { tvcount = tvcount + 10 ; } if ( button2 == 1 ) { tvcount = tvcount + 1 ; "
            "}",
            c.button1, c.button2);
        EXPECT_EQ(game->Figure(FIG_TVCOUNT), c.tvcount) << c.button1 << " " << c.button2;
    }
}

// ---- The variables --------------------------------------------------------------

namespace {

// Each variable's name with where its value comes from in a running game.
struct VariableCase {
    const char* name;
    // Puts v where the variable reads it (a stored variable: its member).
    std::function<void(WorldGame&, int v)> set;
    // A stored variable's member; none for the computed ones, which a script
    // cannot change.
    std::function<std::int32_t(WorldGame&)> member;
    int value;
};

// The figure is a template argument, so both lambdas know it without capturing anything.
template <GameFigure F> VariableCase FigureVariable(const char* name, int value) {
    return {name, [](WorldGame& g, int v) { g.Figure(F) = v; }, [](WorldGame& g) { return g.Figure(F); },
            value};
}

// A macro, because the member may be an array element such as m_securityFlag[0], which a pointer
// to member cannot name. The cast brings members of different types to one return type.
#define MEMBER_VARIABLE(name, member, value)                                                                 \
    VariableCase {                                                                                           \
        name, [](WorldGame& g, int v) { g.member = v; },                                                     \
            [](WorldGame& g) { return std::int32_t(g.member); }, value                                       \
    }

std::vector<VariableCase> Variables() {
    // The null member leaves an empty std::function, which tests as false; that is how the test
    // recognises a computed variable.
    auto computed = [](const char* name, std::function<void(WorldGame&, int)> set, int value) {
        return VariableCase{name, std::move(set), nullptr, value};
    };
    // Most values differ from one another, so a name tied to the wrong member reads a wrong
    // number. Day and level get small values inside their allowed ranges. The entries share one
    // game and are set in this order, so each one must put in place everything its own figure
    // depends on.
    return {
        MEMBER_VARIABLE("button1", m_button1, 11),
        MEMBER_VARIABLE("button2", m_button2, 12),
        FigureVariable<FIG_BSCLEAN>("bsclean", 13),
        FigureVariable<FIG_CLEAN>("clean", 14),
        MEMBER_VARIABLE("sec1", m_securityFlag[0], 15),
        MEMBER_VARIABLE("sec2", m_securityFlag[1], 16),
        MEMBER_VARIABLE("sec3", m_securityFlag[2], 17),
        MEMBER_VARIABLE("sec4", m_securityFlag[3], 18),
        FigureVariable<FIG_FUNDS>("funds", 19),
        MEMBER_VARIABLE("close", m_closedDays, 20),
        MEMBER_VARIABLE("bdate", m_dayNumber, 21),
        MEMBER_VARIABLE("ac", m_ac, 22),
        MEMBER_VARIABLE("acstatus", m_acStatus, 23),
        computed(
            "month", [](WorldGame& g, int v) { g.m_gameTime = CTime(2031, v, 3, 12, 0, 0); }, 11),
        MEMBER_VARIABLE("day", m_weekday, 6),
        FigureVariable<FIG_BSIMPACT>("bsimpact", 24),
        FigureVariable<FIG_SALES>("sales", 25),
        MEMBER_VARIABLE("rsteal", m_rsteal, 26),
        MEMBER_VARIABLE("steal", m_steal, 27),
        MEMBER_VARIABLE("presteal", m_presteal, 28),
        FigureVariable<FIG_PRESALES>("presales", 29),
        FigureVariable<FIG_THIEF>("thief", 30),
        FigureVariable<FIG_LEVEL>("level", 4),
        FigureVariable<FIG_RIVAL>("rival", 31),
        FigureVariable<FIG_JRANK>("jrank", 32),
        FigureVariable<FIG_JMAX>("jmax", 33),
        FigureVariable<FIG_LRANK>("lrank", 34),
        FigureVariable<FIG_LMAX>("lmax", 35),
        FigureVariable<FIG_TVIMPACT>("tvimpact", 36),
        FigureVariable<FIG_MAGIMPACT>("magimpact", 37),
        FigureVariable<FIG_RENT>("rent", 38),
        computed(
            "waitercount", [](WorldGame&, int) {}, 2),
        MEMBER_VARIABLE("msales", m_periodSales, 39),
        MEMBER_VARIABLE("mprofit", m_profit, 40),
        computed(
            "acount",
            [](WorldGame& g, int) {
                // Two entries far apart show that the whole array is summed: 40 + 1 = 41.
                g.m_guestsAllTime[0] = 40;
                g.m_guestsAllTime[16] = 1;
            },
            41),
        MEMBER_VARIABLE("asales", m_allTimeSales, 42),
        computed(
            "mcount",
            [](WorldGame& g, int) {
                // The entries differ in both indices, so the sum has to run over both dimensions:
                // 40 + 3 = 43.
                g.m_guestsPeriod[3][0] = 40;
                g.m_guestsPeriod[16][6] = 3;
            },
            43),
        computed(
            "jeval",
            [](WorldGame& g, int) {
                // 179 / 4 is 44.75, which is cut to 44. The outside figures hold a large sum with
                // a count of 0, so mixing them in would spoil the result.
                g.Figure(FIG_LOCAL_EVAL_SUM) = 179;
                g.Figure(FIG_LOCAL_EVAL_COUNT) = 4;
                g.Figure(FIG_OUTSIDE_EVAL_SUM) = 1000;
                g.Figure(FIG_OUTSIDE_EVAL_COUNT) = 0;
            },
            44),
        computed(
            "geval",
            [](WorldGame& g, int) {
                // 180 / 4 = 45. Now the local figures are the decoy, with a sum of 1000 and a
                // negative count.
                g.Figure(FIG_OUTSIDE_EVAL_SUM) = 180;
                g.Figure(FIG_OUTSIDE_EVAL_COUNT) = 4;
                g.Figure(FIG_LOCAL_EVAL_SUM) = 1000;
                g.Figure(FIG_LOCAL_EVAL_COUNT) = -3;
            },
            45),
        computed(
            "techavg",
            [](WorldGame& g, int) {
                // (40 + 53) / 2 is 46.5, cut to 46; rounding would give 47.
                g.GetCookAt(0)->m_tech = 40;
                g.GetCookAt(1)->m_tech = 53;
            },
            46),
        // Each power is cut as it is added: 10 + 10 over two waiters.
        computed(
            "poweravg",
            [](WorldGame& g, int) {
                g.GetWaiterAt(0)->m_power = 10.6;
                g.GetWaiterAt(1)->m_power = 10.6;
            },
            10),
        computed(
            "satavg",
            [](WorldGame& g, int) {
                // (40 + 55) / 2 is 47.5, cut to 47.
                g.GetWaiterAt(0)->m_satisfaction = 40;
                g.GetWaiterAt(1)->m_satisfaction = 55;
            },
            47),
        MEMBER_VARIABLE("balance", m_loanBalance, 48),
        computed(
            "visitorcount", [](WorldGame&, int) {}, 2),
        computed(
            "eatcount", [](WorldGame& g, int) { g.m_tables[0]->m_state = CTableItem::kStateServed; }, 2),
        FigureVariable<FIG_SANCTUARY>("sanctuary", 49),
        MEMBER_VARIABLE("isopen", m_open, 1),
        MEMBER_VARIABLE("income", m_income, 50),
        FigureVariable<FIG_MAGCOUNT>("magcount", 51),
        FigureVariable<FIG_TVCOUNT>("tvcount", 52),
    };
}
#undef MEMBER_VARIABLE

} // namespace

TEST_F(ScriptWorldTest, EveryVariableReadsItsOwnFigureAndOnlyStoredOnesCanBeWritten) {
    WorldGame& g = *w.game;
    // Must come before the loop: visitorcount and eatcount expect two guests, and their table
    // entries seat nobody themselves.
    Seat();
    const std::vector<VariableCase> variables = Variables();
    // Guards the list itself: an entry added or lost has to be matched here.
    ASSERT_EQ(variables.size(), 50u);
    for (const VariableCase& v : variables) {
        SCOPED_TRACE(v.name);
        v.set(g, v.value);
        const std::string name = v.name;
        // The value is read both through a condition and through GetValue, so the two ways have to
        // agree.
        EXPECT_EQ(g.EvalCondition(ScriptWords((name + " == " + std::to_string(v.value)).c_str())), 1);
        EXPECT_EQ(g.GetValue(v.name), v.value);
        std::int32_t* where = nullptr;
        // Computed variables are found as well and return 1; the result tells whether the name is
        // known, not whether it can be written.
        ASSERT_EQ(g.LookupVariable(v.name, &where), 1);
        // A write goes to the member, or for a computed variable nowhere.
        const int written = v.name == std::string("day") ? 2 : (v.name == std::string("level") ? 1 : 3);
        // The written number is allowed for day and level and differs from the value set above, so
        // a lost write to a member and a stray write to a computed variable both show.
        Run((name + " = " + std::to_string(written) + " + 0 ;").c_str());
        if (v.member)
            EXPECT_EQ(v.member(g), written);
        else
            EXPECT_EQ(g.GetValue(v.name), v.value);
    }
    // Writing to a computed variable is ignored without a box.
    EXPECT_TRUE(w.messages.Requests().empty());
    // Names must match as a whole: "tvcounts" begins with a known name and is still unknown.
    EXPECT_EQ(g.LookupVariable("tvcounts", nullptr), 0);
}

// With nobody to count, an average would divide by zero. A NaN is not equal to 0.0, so the
// comparison would catch it.
TEST(ScriptVariables, ComputedAveragesOfNobodyAreZero) {
    RestaurantWorld w(RestaurantWorld::Options{false, false, false});
    for (const char* name : {"waitercount", "techavg", "poweravg", "satavg", "visitorcount", "eatcount",
                             "jeval", "geval", "acount", "mcount"})
        EXPECT_EQ(w.game->GetValue(name), 0.0) << name;
}
