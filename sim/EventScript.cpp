// The event script language: conditions over the game's figures, the
// statement runner with its one-level if blocks, assignments, and the
// variables through which scripts read and write the game, and the commands
// that act on the restaurant.
//
// A script is one line of words (the data-file splitter: blanks separate,
// quotes group, each of ( ) ; { } is a word of its own):
//   if ( condition ) { statement ; ... }   one level, no else
//   *command args ;                        first word lower-cased
//   name = a op b ;                        op one of + - * /
// Statements outside a block always run.
#include "sim/Game.h"

#include "data/AppSettings.h"
#include "data/DataLine.h"
#include "data/ShopSite.h"
#include "data/TextFunctions.h"
#include "fw/MessageService.h"
#include "gfx/PatternRegistry.h"
#include "sim/Cook.h"
#include "sim/GameUi.h"
#include "sim/SimMath.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"
#include "sim/Waiter.h"

#include <algorithm>

#include <cstdint>
#include <iterator>

namespace {

// Ids of the message texts that Tell shows. A faulty script is reported in a box while the game
// runs on.
constexpr unsigned kSyntaxError = 537;
constexpr unsigned kNoLeftOperand = 538;
constexpr unsigned kOperandForOperator = 539;
constexpr unsigned kBadOperator = 540;
constexpr unsigned kDivisionByZero = 542;

void Tell(unsigned id) {
    AfxMessageBox(id, MB_ICONEXCLAMATION);
}

// The codes start at 1, so that 0 can mean "not a relation" and EvalCondition can use the result
// as its test. The order of the list must match the cases of CompareValues: ">=" stands at index
// 3, gets code 4 and is compared in case 4.
int RelationCode(const CString& word) {
    static const char* const kRelations[] = {"==", "!=", ">", ">=", "<", "<="};
    for (int i = 0; i < 6; ++i)
        if (word == kRelations[i])
            return i + 1;
    return 0;
}

int AssignOperator(const CString& word) {
    if (word == "+")
        return CGame::kAssignAdd;
    if (word == "-")
        return CGame::kAssignSubtract;
    if (word == "*")
        return CGame::kAssignMultiply;
    if (word == "/")
        return CGame::kAssignDivide;
    return 0;
}

// ---- Computed variables -------------------------------------------------------

std::int32_t GuestsOfAllTime(const CGame& g) {
    std::int32_t sum = 0;
    for (std::int32_t n : g.m_guestsAllTime)
        sum = WrapAdd(sum, n);
    return sum;
}

// The average is a whole number. The divisor is 0 when the shop has no cook, which a script can
// bring about with "*giveup cook", hence DivOrZero.
std::int32_t CooksTechnique(const CGame& g) {
    std::int32_t sum = 0;
    for (const auto& cook : g.m_cooks)
        sum = WrapAdd(sum, cook->m_tech);
    return DivOrZero(sum, static_cast<std::int32_t>(g.m_cooks.size()));
}

std::int32_t WaitersPower(const CGame& g) {
    // Each waiter's power is cut to a whole number as it is added.
    std::int32_t sum = 0;
    // Two waiters with a power of 2.5 each make 2 and then, from 4.5, 4; the average is 2.
    for (const auto& waiter : g.m_waiters)
        sum = TruncToInt(static_cast<double>(sum) + waiter->m_power);
    return DivOrZero(sum, static_cast<std::int32_t>(g.m_waiters.size()));
}

std::int32_t WaitersMood(const CGame& g) {
    std::int32_t sum = 0;
    for (const auto& waiter : g.m_waiters)
        sum = WrapAdd(sum, waiter->m_satisfaction);
    return DivOrZero(sum, static_cast<std::int32_t>(g.m_waiters.size()));
}

// Guests of the parties sitting at tables; only at tables with their food
// on them when served is set.
std::int32_t SeatedGuests(const CGame& g, bool served) {
    std::int32_t sum = 0;
    for (const auto& table : g.m_tables) {
        const CTableParty* party = table->GetParty();
        if (party && (!served || table->m_state == CTableItem::kStateServed))
            sum = WrapAdd(sum, party->GetGuestCount());
    }
    return sum;
}

// ---- The variable table ---------------------------------------------------------

struct ScriptVariable {
    const char* name;
    // Each row fills one of the two pointers and leaves the other null. LookupVariable tests this
    // one and calls computed without a test when it is null, so a row with neither would crash.
    std::int32_t* (*stored)(CGame&);        // the game's member; null when computed
    std::int32_t (*computed)(const CGame&); // null when stored
};

// Makes a plain function for one figure, with the index fixed at compile time, so that the table
// can hold it as an ordinary function pointer.
template <GameFigure F> std::int32_t* FigureOf(CGame& g) {
    return &g.Figure(F);
}

// Looked up from the first entry; the order is part of the language.
const ScriptVariable kVariables[] = {
    {"button1", [](CGame& g) { return &g.m_button1; }, nullptr},
    {"button2", [](CGame& g) { return &g.m_button2; }, nullptr},
    {"bsclean", FigureOf<FIG_BSCLEAN>, nullptr},
    {"clean", FigureOf<FIG_CLEAN>, nullptr},
    {"sec1", [](CGame& g) { return &g.m_securityFlag[0]; }, nullptr},
    {"sec2", [](CGame& g) { return &g.m_securityFlag[1]; }, nullptr},
    {"sec3", [](CGame& g) { return &g.m_securityFlag[2]; }, nullptr},
    {"sec4", [](CGame& g) { return &g.m_securityFlag[3]; }, nullptr},
    {"funds", FigureOf<FIG_FUNDS>, nullptr},
    {"close", [](CGame& g) { return &g.m_closedDays; }, nullptr},
    {"bdate", [](CGame& g) { return &g.m_dayNumber; }, nullptr},
    {"ac", [](CGame& g) { return &g.m_ac; }, nullptr},
    {"acstatus", [](CGame& g) { return &g.m_acStatus; }, nullptr},
    {"month", nullptr, [](const CGame& g) { return static_cast<std::int32_t>(g.m_gameTime.GetMonth()); }},
    {"day", [](CGame& g) { return &g.m_weekday; }, nullptr},
    {"bsimpact", FigureOf<FIG_BSIMPACT>, nullptr},
    {"sales", FigureOf<FIG_SALES>, nullptr},
    {"rsteal", [](CGame& g) { return &g.m_rsteal; }, nullptr},
    {"steal", [](CGame& g) { return &g.m_steal; }, nullptr},
    {"presteal", [](CGame& g) { return &g.m_presteal; }, nullptr},
    {"presales", FigureOf<FIG_PRESALES>, nullptr},
    {"thief", FigureOf<FIG_THIEF>, nullptr},
    {"level", FigureOf<FIG_LEVEL>, nullptr},
    {"rival", FigureOf<FIG_RIVAL>, nullptr},
    {"jrank", FigureOf<FIG_JRANK>, nullptr},
    {"jmax", FigureOf<FIG_JMAX>, nullptr},
    {"lrank", FigureOf<FIG_LRANK>, nullptr},
    {"lmax", FigureOf<FIG_LMAX>, nullptr},
    {"tvimpact", FigureOf<FIG_TVIMPACT>, nullptr},
    {"magimpact", FigureOf<FIG_MAGIMPACT>, nullptr},
    {"rent", FigureOf<FIG_RENT>, nullptr},
    {"waitercount", nullptr, [](const CGame& g) { return static_cast<std::int32_t>(g.m_waiters.size()); }},
    {"msales", [](CGame& g) { return &g.m_periodSales; }, nullptr},
    {"mprofit", [](CGame& g) { return &g.m_profit; }, nullptr},
    {"acount", nullptr, GuestsOfAllTime},
    {"asales", [](CGame& g) { return &g.m_allTimeSales; }, nullptr},
    {"mcount", nullptr, [](const CGame& g) { return g.SumGuestsThisPeriod(); }},
    {"jeval", nullptr,
     [](const CGame& g) {
         // A whole-number average: a sum of 17 over 5 verdicts reads as 3. The test before the
         // division also turns a negative count into 0.
         const std::int32_t count = g.Figure(FIG_LOCAL_EVAL_COUNT);
         return count < 1 ? 0 : DivOrZero(g.Figure(FIG_LOCAL_EVAL_SUM), count);
     }},
    {"geval", nullptr,
     [](const CGame& g) {
         const std::int32_t count = g.Figure(FIG_OUTSIDE_EVAL_COUNT);
         return count < 1 ? 0 : DivOrZero(g.Figure(FIG_OUTSIDE_EVAL_SUM), count);
     }},
    {"techavg", nullptr, CooksTechnique},
    {"poweravg", nullptr, WaitersPower},
    {"satavg", nullptr, WaitersMood},
    {"balance", [](CGame& g) { return &g.m_loanBalance; }, nullptr},
    {"visitorcount", nullptr, [](const CGame& g) { return SeatedGuests(g, false); }},
    {"eatcount", nullptr, [](const CGame& g) { return SeatedGuests(g, true); }},
    {"sanctuary", FigureOf<FIG_SANCTUARY>, nullptr},
    {"isopen", [](CGame& g) { return &g.m_open; }, nullptr},
    {"income", [](CGame& g) { return &g.m_income; }, nullptr},
    {"magcount", FigureOf<FIG_MAGCOUNT>, nullptr},
    {"tvcount", FigureOf<FIG_TVCOUNT>, nullptr},
};
// A row lost or doubled by accident stops the build. Without the check a lost name would go
// unnoticed, because GetValue reads an unknown name as a number and Assign ignores it. Change the
// number along with the table.
static_assert(std::size(kVariables) == 50);

} // namespace

// ---- Conditions -----------------------------------------------------------------

int CGame::EvalCondition(const CStringArray& words) {
    // 0 expects a left operand, 1 an operator, 2 a right operand; 3 has a
    // complete comparison.
    int state = 0;
    double left = 0.0;
    double right = 0.0;
    int op = 0;
    // Ends the evaluation at a misplaced word. If a comparison was already complete its result
    // still counts: "day == 1 > 2" shows one message and answers day == 1. Otherwise a second
    // message follows and the condition is false.
    auto fail = [&](unsigned id) {
        Tell(id);
        if (state == 3)
            return CompareValues(left, op, right);
        Tell(kSyntaxError);
        return 0;
    };
    // Comparisons are judged strictly from left to right, and "&&" does not bind tighter than
    // "||". In "day == 1 || month == 2 && level == 3" a day of 1 answers 1 at the "||", and the
    // level is not looked at.
    for (const CString& word : words) {
        if (word == "&&") {
            if (state != 3)
                return fail(kSyntaxError);
            if (!CompareValues(left, op, right))
                return 0;
            // The comparison on the left was true, so the answer now rests on what follows and
            // nothing of it has to be kept. After "||" the same holds for a false one.
            state = 0;
        } else if (word == "||") {
            if (state != 3)
                return fail(kSyntaxError);
            if (CompareValues(left, op, right))
                return 1;
            state = 0;
        } else if (const int code = RelationCode(word)) {
            if (state != 1)
                return fail(kNoLeftOperand);
            op = code;
            state = 2;
        } else if (state == 0) {
            // The value is copied at once. Both operands may be computed variables, which share
            // one scratch member, so a kept pointer would show the later value for both.
            left = GetValue(word);
            state = 1;
        } else if (state == 1) {
            return fail(kOperandForOperator);
        } else if (state == 2) {
            right = GetValue(word);
            state = 3;
        }
        // A word after a complete comparison is passed over.
    }
    // A condition that is empty or stops halfway, as "day == 1 &&" does, ends in another state and
    // is reported and taken as false.
    if (state == 3)
        return CompareValues(left, op, right);
    Tell(kSyntaxError);
    return 0;
}

// Equality is exact. Script variables are 32-bit integers, which a double holds without loss, so
// comparing one with a whole number is reliable; a fraction such as 0.5 can never equal one.
int CGame::CompareValues(double left, int op, double right) const {
    switch (op) {
    case 1:
        return left == right;
    case 2:
        return left != right;
    case 3:
        return left > right;
    case 4:
        return left >= right;
    case 5:
        return left < right;
    case 6:
        return left <= right;
    default:
        // EvalCondition does not get here: it reaches a complete comparison only after storing a
        // code from RelationCode.
        Tell(kBadOperator);
        return 0;
    }
}

// The variable table is asked first, and any word it does not know is read as a number, without a
// message. The event list reads an event's "*rate" through this too, so a rate may name a
// variable.
double CGame::GetValue(const CString& word) {
    std::int32_t* where = nullptr;
    if (LookupVariable(word, &where))
        return *where;
    return ParseDouble(word);
}

// For a stored variable the caller gets the address of the game's own member, so writing through
// it changes the game. For a computed one it gets the scratch member, which holds the value until
// the next computed lookup; writing there changes no figure of the game.
int CGame::LookupVariable(const CString& name, std::int32_t** where) {
    for (const ScriptVariable& v : kVariables) {
        if (!(name == v.name))
            continue;
        std::int32_t* target = &m_scratchVariable;
        if (v.stored)
            target = v.stored(*this);
        else
            m_scratchVariable = v.computed(*this);
        // A caller that only wants to know whether the name exists may pass null.
        if (where)
            *where = target;
        return 1;
    }
    return 0;
}

// ---- Statements -----------------------------------------------------------------

void CGame::RunScript(const EventRecord& event, int button1, int button2) {
    const CTokenArray words(event.script);
    // Set before the first word is run, so that conditions can ask which answer was given. Any
    // nonzero argument becomes 1, so scripts can compare with 1.
    m_button1 = button1 != 0;
    m_button2 = button2 != 0;

    // The flags follow "if ( condition ) { ... }": inIf holds from "if" to "}", inCondition
    // between the parentheses, conditionDone from "{" to "}". active says whether statements run;
    // it is true outside a block and takes the condition's result inside one.
    bool inIf = false;
    bool inCondition = false;
    bool conditionDone = false; // the block of the if has begun
    bool active = true;
    CStringArray condition;

    const int count = words.GetSize();
    for (int i = 0; i < count; ++i) {
        const CString& word = words[i];
        // Words out of place end the script: there is no telling what the
        // author meant by the rest.
        if (word == "if") {
            // There is no stack of blocks, just one set of flags, so a second "if" before the
            // closing brace cannot be followed and ends the script. What ran before it stays done.
            if (inIf) {
                Tell(kSyntaxError);
                return;
            }
            inIf = true;
            // Off until the "{" decides, so that stray words between "if" and the block are
            // skipped and not run as a statement.
            active = false;
            condition.RemoveAll();
        } else if (word == "else") {
            Tell(kSyntaxError);
            return;
        } else if (word == "(") {
            if (!inIf || inCondition) {
                Tell(kSyntaxError);
                return;
            }
            inCondition = true;
        } else if (word == ")") {
            if (!inIf || !inCondition) {
                Tell(kSyntaxError);
                return;
            }
            inCondition = false;
        } else if (word == "{") {
            if (!inIf || inCondition || conditionDone) {
                Tell(kSyntaxError);
                return;
            }
            conditionDone = true;
            // The condition is evaluated here and not while it is collected, so it sees what
            // earlier statements of the same script assigned. With no words collected it is
            // reported and counts as false.
            active = EvalCondition(condition) != 0;
        } else if (word == "}") {
            if (!inIf || !conditionDone) {
                Tell(kSyntaxError);
                return;
            }
            // Statements run again after the block, whether its condition held or not.
            active = true;
            inIf = false;
            conditionDone = false;
        } else if (inCondition) {
            condition.Add(word);
        } else if (active) {
            // A statement runs to the next ';' whatever words it meets.
            CString text;
            // The search looks for nothing but ";", so the last statement of a block needs one
            // too: in "{ *close }" the brace would be taken in as a word of the command and the
            // block would stay open.
            int j = i;
            for (; j < count && !(words[j] == ";"); ++j) {
                if (j > i)
                    text += ' ';
                text += words[j];
            }
            // Leaves i on the ";", and the loop's own step moves past it. If the ";" is missing, i
            // equals count and the script ends after this statement.
            i = j;
            CTokenArray statement(text);
            if (!text.IsEmpty() && text[0] == '*') {
                // Only the command word is lowered. The arguments keep their case, so "*GiveUp
                // waiter" works while "*giveup Waiter" lets nobody go.
                statement[0] = LowerKey(statement[0]);
                ExecCommand(event, statement);
            } else if (statement.GetSize() == 5) {
                // An assignment has exactly five words. A plain value therefore needs an operator
                // too: "level = 3 + 0" is accepted, "level = 3" is reported. Unlike a misplaced
                // brace, a bad statement is reported and the script goes on with the next.
                if (statement[1] == "=")
                    Assign(statement[0], GetValue(statement[2]), AssignOperator(statement[3]),
                           GetValue(statement[4]));
                else
                    Tell(kSyntaxError);
            } else {
                // Reached by any other number of words, also by a lone ";" with no statement
                // before it.
                Tell(kSyntaxError);
            }
        }
        // Inside a block whose condition failed the word is passed over.
    }
}

void CGame::Assign(const CString& name, double left, int op, double right) {
    std::int32_t* where = nullptr;
    // An unknown name is passed over without a message, before the operator is even looked at. A
    // computed name such as "month" is accepted, but its result lands in the scratch member and is
    // lost.
    if (!LookupVariable(name, &where))
        return;
    double result = 0.0;
    switch (op) {
    case kAssignAdd:
        result = left + right;
        break;
    case kAssignSubtract:
        result = left - right;
        break;
    case kAssignMultiply:
        result = left * right;
        break;
    case kAssignDivide:
        // The target keeps its old value, and the script goes on.
        if (right == 0.0) {
            Tell(kDivisionByZero);
            return;
        }
        result = left / right;
        break;
    default:
        Tell(kSyntaxError);
        return;
    }
    // The result is computed as a double and cut to a whole number at the end: 7 / 2 stores 3. The
    // range checks below look at this cut value, so "level = 11 / 2" passes as 5.
    const std::int32_t value = TruncToInt(result);
    // The weekday and the level pick rows of the game's tables.
    if (where == &m_weekday && (value < 1 || value > kWeekdays))
        return;
    // Out-of-range values leave the old one standing and are not pulled to the nearest limit. The
    // check compares addresses, so it applies whichever name led to the member.
    if (where == &m_figures[FIG_LEVEL] && (value < 0 || value > 5))
        return;
    *where = value;
}

// ---- Commands -------------------------------------------------------------------

namespace {

// A number of a command: an integer as atoi reads it; variables are not
// looked up here.
int Argument(const CStringArray& words, int index) {
    // The index is not checked here; the branches of ExecCommand test the word count before they
    // come to this.
    return ParseInt(words[index]);
}

// The sum is made in 64 bits so that a huge change from a script cannot overflow before it is
// limited: 95 with a change of 10 in the range 0 to 100 gives 100.
std::int32_t ClampedSum(std::int32_t value, std::int64_t change, std::int32_t lo, std::int32_t hi) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + change;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, lo, hi));
}

} // namespace

// Runs one command, chosen by its first word, which RunScript has already lowered. A command that
// matches no branch does nothing and shows no message. The event is passed along for its random
// factor.
void CGame::ExecCommand(const EventRecord& event, const CStringArray& words) {
    const int count = words.GetSize();
    if (count < 1)
        return;
    const CString& command = words[0];
    // A command without the words it needs does nothing.
    if (command == "*addvisstress") {
        if (count < 2)
            return;
        const int stress = Argument(words, 1);
        // Only the leader of a seated party is changed. Tables without such a party, or whose
        // party has no leader, are passed over, and a negative number lowers the stress.
        for (const auto& table : m_tables)
            if (CVisitorGroup* party = SeatedGroup(*table))
                if (CVisitor* leader = party->GetLeader())
                    leader->m_stress += stress;
    } else if (command == "*clearvisitor") {
        ScriptClearVisitors();
    } else if (command == "*close") {
        ScriptClose();
    } else if (command == "*clearorder") {
        // Empties the cooks' queues and nothing else: the guests stay seated and the waiters keep
        // their tasks.
        for (const auto& cook : m_cooks)
            cook->m_orders.clear();
    } else if (command == "*setweather") {
        if (count < 2)
            return;
        // The weather picks the window's pictures and the street's filters:
        // only the five kinds there are.
        const int weather = Argument(words, 1);
        if (weather < 0 || weather > 4)
            return;
        // The weather is stored first because the call after it takes no argument.
        m_weather = weather;
        SyncSiteWeather();
    } else if (command == "*gclean") {
        if (count < 2)
            return;
        m_cleaningOrdered = 1;
        m_cleaningActive = 0;
        m_cleaningDaysLeft = Argument(words, 1);
    } else if (command == "*escape") {
        ScriptEscape();
    } else if (command == "*clearinterior") {
        ScriptClearInterior();
    } else if (command == "*setstock") {
        if (count < 2)
            return;
        // The days come from the command, but the factor comes from the event's "*random" line. It
        // was drawn when the file was read, so each firing uses the same one: a low end of 12 and
        // a draw of 3 give 1.5. An event without that line sets 0.0.
        m_purchaseFactorDays = Argument(words, 1);
        m_purchaseFactor = event.randomFactor;
    } else if (command == "*specialvis") {
        ScriptSpecialVisitor();
    } else if (command == "*image") {
        if (count < 5)
            return;
        ScriptShowImage(words);
    } else if (command == "*upmenu") {
        if (count < 3)
            return;
        // The category is compared exactly as written, and a negative change lowers the boost,
        // down to 0.
        const int change = Argument(words, 2);
        for (DishRecord& dish : m_menu)
            if (dish.category == words[1])
                dish.boost = ClampedSum(dish.boost, change, 0, 100);
    } else if (command == "*rest") {
        if (count < 2)
            return;
        ScriptRest(Argument(words, 1));
    } else if (command == "*giveup") {
        if (count < 2)
            return;
        if (words[1] == "waiter")
            ScriptGiveUpWaiter();
        else if (words[1] == "cook")
            ScriptGiveUpCook();
    } else if (command == "*changetraffic") {
        if (m_site)
            m_site->m_trafficSwitch = 1;
    } else if (command == "*movie") {
        if (count < 2)
            return;
        // The request is posted; it carries its own copy of the name.
        if (m_context.ui)
            m_context.ui->PlayMovie(CString(words[1]));
    }
}

void CGame::ScriptClearVisitors() {
    for (const auto& table : m_tables) {
        if (!table->GetParty())
            continue;
        // The table's orders are withdrawn while its party is still there, so that no cook goes on
        // working for guests who have left.
        RemoveOrdersFor(table.get());
        table->ReleaseGroup(m_scene);
    }
    // Every task goes, of whatever kind, since the floor has just been emptied of parties.
    for (const auto& waiter : m_waiters)
        waiter->m_tasks.clear();
    ClearWaitingQueue();
}

void CGame::ScriptClose() {
    ScriptClearVisitors();
    // Applies to all tables, including those where nobody sat, so that no plates or guests are
    // left to hold up the closing.
    for (const auto& table : m_tables)
        table->m_state = CTableItem::kStateClean;
    m_accepting = 0;
    // With nobody left the minute closes the shop at once.
    OnMinute();
    // This comes after the closing minute has run. A number of days that a script put into "close"
    // beforehand and that still stands is kept; the single day is a default.
    if (m_lastOpenWeekday == m_weekday && m_closedDays == 0)
        m_closedDays = 1;
}

void CGame::ScriptEscape() {
    if (!m_open)
        return;
    // Collecting the occupied tables first gives each the same chance and avoids drawing an empty
    // one. The pointers stay good because m_tables is not changed here.
    std::vector<CTableItem*> seated;
    for (const auto& table : m_tables)
        if (table->GetParty())
            seated.push_back(table.get());
    if (seated.empty())
        return;
    CTableItem* table = seated[static_cast<std::size_t>(Random(static_cast<int>(seated.size())))];
    // Orders and delivery are called off before the party is released. The waiter is known by file
    // name, not by pointer, and may no longer be employed, so the search can come back empty.
    RemoveOrdersFor(table);
    if (CWaiter* waiter = FindWaiterByFile(table->m_waiterInCharge))
        waiter->CancelDelivery(table->GetRecord().name);
    table->ReleaseGroup(m_scene);
}

void CGame::ScriptClearInterior() {
    if (m_interiorItems.empty())
        return;
    const auto index = static_cast<std::size_t>(Random(static_cast<int>(m_interiorItems.size())));
    // The price is read before the item is destroyed. It adds up in the figure that scripts read
    // as "thief".
    m_figures[FIG_THIEF] = WrapAdd(m_figures[FIG_THIEF], m_interiorItems[index]->GetRecord().price);
    // The scene is given a plain pointer while the vector owns the item, so the item must leave
    // the scene before the erase destroys it.
    m_scene.Remove(m_interiorItems[index].get());
    m_interiorItems.erase(m_interiorItems.begin() + static_cast<std::ptrdiff_t>(index));
}

void CGame::ScriptSpecialVisitor() {
    if (!m_context.settings)
        return;
    const CString path = PickGroupFile("VIS99");
    if (path.IsEmpty())
        return;
    std::unique_ptr<CVisitorGroup> party = NewGroup();
    // A party that fails here has not entered the scene yet, so letting the pointer go is enough.
    // Once the leader is added below, a refused party has to go through DiscardGroup.
    if (!party->LoadFile(path, *m_context.settings) || !party->GetLeader())
        return;
    // Any of the guest types the statistics keep.
    party->GetLeader()->m_guestType = Random(kGuestTypes);
    m_scene.Add(party->GetLeader());
    // Turned away (closed, a full line, no table for so many): the guests
    // do not stay on the screen.
    if (!TryEnter(party, 1))
        DiscardGroup(party);
}

void CGame::ScriptShowImage(const CStringArray& words) {
    if (!m_context.patterns)
        return;
    int first = 0;
    // The name must be a registered pattern; on an unknown one the command ends before an overlay
    // is made.
    if (m_context.patterns->GetPattern(words[1], &first) <= 0)
        return;
    auto overlay = std::make_unique<OverlayText>();
    overlay->sprite.SetPattern(first);
    overlay->sprite.SetPos(Argument(words, 2), Argument(words, 3));
    // An absolute time on the multimedia clock: a fourth argument of 3000 takes the picture away
    // three seconds from now.
    overlay->expiry = MultimediaMs() + Argument(words, 4);
    AddOverlay(std::move(overlay));
}

void CGame::ScriptRest(int amount) {
    // The choice between cook and waiter is made before looking at who is employed. If it falls on
    // a group with nobody in it, nothing happens and the other group is not tried.
    const bool cook = Random(2) == 0;
    // A day off is one day for a cook and two for a waiter.
    if (cook) {
        if (m_cooks.empty())
            return;
        CCook& c = *m_cooks[static_cast<std::size_t>(Random(static_cast<int>(m_cooks.size())))];
        // An amount of 0 means a day off; any other amount is taken from the mood, so 15 brings a
        // satisfaction of 10 down to 0. The amount is widened before the minus sign because the
        // smallest int has no positive counterpart.
        if (amount == 0)
            c.m_absentDays = 1;
        else
            c.m_satisfaction = ClampedSum(c.m_satisfaction, -static_cast<std::int64_t>(amount), 0, 100);
    } else {
        if (m_waiters.empty())
            return;
        CWaiter& w = *m_waiters[static_cast<std::size_t>(Random(static_cast<int>(m_waiters.size())))];
        if (amount == 0)
            w.m_daysAbsent = 2;
        else
            w.m_satisfaction = ClampedSum(w.m_satisfaction, -static_cast<std::int64_t>(amount), 0, 100);
    }
}

void CGame::ScriptGiveUpWaiter() {
    if (m_waiters.empty())
        return;
    const auto index = static_cast<std::size_t>(Random(static_cast<int>(m_waiters.size())));
    CWaiter& waiter = *m_waiters[index];
    // Tables and register know a waiter by this file name, the rota by the waiter's own name, so
    // both have to be cleared separately.
    const CString file = waiter.GetProfile().file;
    for (const auto& table : m_tables)
        if (table->m_waiterInCharge == file)
            table->m_waiterInCharge.Empty();
    for (std::size_t i = 0; i < m_rota.size(); ++i) {
        if (!(m_rota[i].waiterName == waiter.m_name))
            continue;
        const bool wasNext = m_rota[i].next != 0;
        m_rota.erase(m_rota.begin() + static_cast<std::ptrdiff_t>(i));
        // The turn passes to the entry that slid into the gap, or to the first when the last one
        // was removed. Of three entries, removing a marked index 1 marks the former third;
        // removing index 2 marks index 0.
        if (wasNext && !m_rota.empty())
            m_rota[i < m_rota.size() ? i : 0].next = 1;
        break;
    }
    if (m_register && (waiter.m_registerDuty || m_register->m_cashier == file))
        m_register->m_cashier.Empty();
    // These two steps come last: the erase destroys the waiter, and the reference is used until
    // then.
    m_scene.Remove(&waiter);
    m_waiters.erase(m_waiters.begin() + static_cast<std::ptrdiff_t>(index));
}

void CGame::ScriptGiveUpCook() {
    if (m_cooks.empty())
        return;
    const auto index = static_cast<std::size_t>(Random(static_cast<int>(m_cooks.size())));
    // A copy, because the cook is already destroyed when ForgetCook needs the name.
    const CString file = m_cooks[index]->GetProfile().file;
    m_scene.Remove(m_cooks[index].get());
    m_cooks.erase(m_cooks.begin() + static_cast<std::ptrdiff_t>(index));
    // The dishes go to the first cook left, as when the player lets a cook go.
    ForgetCook(file);
    // Without any cook left the dishes stay unassigned.
    if (m_cooks.empty())
        return;
    // This also gives a cook to dishes that had none before; dishes assigned to other cooks keep
    // theirs.
    const CString first = m_cooks.front()->GetProfile().file;
    for (DishRecord& dish : m_menu)
        if (dish.cookInCharge.IsEmpty())
            dish.cookInCharge = first;
}
