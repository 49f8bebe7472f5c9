/*
 * Turns a guest's base values into a visit: whether it comes in, how its stress climbs and how it
 * rates the meal. ReadSections fills m_base, and RollAttributes must follow before the working
 * values mean anything. WantsToEnter, UpdateStress and RateDish then weigh those values against
 * figures asked from the host at that moment. m_state chooses the branch in walking and in stress,
 * but nothing here changes it after construction. Without a host the figures read 0 and the guest
 * never enters.
 */
#include "sim/Visitor.h"

#include "data/DataLine.h"
#include "data/GlobalInfo.h"
#include "data/TextFunctions.h"
#include "fw/StdioFile.h"
#include "fw/StringTable.h"
#include "sim/GameRecords.h"
#include "sim/SimMath.h"
#include "sim/VisitorHost.h"

#include <cmath>
#include <cstdint>

namespace {

// The names have consecutive string ids, so type number 1 loads 409 and 17 loads 425.
constexpr unsigned kFirstGuestTypeName = 409;

// The keys of "[setting]", in the order of CVisitor::BaseValue.
const char* const kBaseKeys[CVisitor::kBaseValueCount] = {
    "*quick", "*size",  "*hope",  "*taste", "*stay", "*money", "*hungry",
    "*grade", "*speed", "*fresh", "*clean", "*bear", "*deep",  "*trend",
};

// Sums of file values are taken in 64 bits, so a typo with too many digits
// in a character file lands at the top of the range instead of wrapping.
int Clamp100(std::int64_t v) {
    return v < 0 ? 0 : (v > 100 ? 100 : static_cast<int>(v));
}
// The fraction is dropped before the limits apply, so 99.9 gives 99 and -0.5 gives 0.
int Clamp100(double v) {
    return Clamp100(static_cast<std::int64_t>(TruncToInt(v)));
}

int TableValue(const int* table, int size, int index) {
    return index >= 0 && index < size ? table[index] : 0;
}

} // namespace

CVisitor::CVisitor(int state, CVisitorHost* host) : CPersonSprite(host), m_state(state), m_visitorHost(host) {
    m_direction = 0;
}

CVisitor::~CVisitor() = default;

// The guest and its person base each keep a host pointer; both must change together.
void CVisitor::SetHost(CVisitorHost* host) {
    m_visitorHost = host;
    CPersonSprite::SetHost(host);
}

// Reads to the end of the file. Each section reader takes its own lines from the same file, and
// lines outside the two known sections are skipped.
int CVisitor::ReadSections(CStdioFile& file) {
    CString line;
    while (ReadDataLine(file, line)) {
        if (line == "[image]")
            ReadImageSection(file);
        else if (line == "[setting]")
            ParseSetting(file);
    }
    return 1;
}

// Stops at the section's end line or the end of the file. Unknown keys and keys without a value
// are skipped, a repeated key keeps its last value, and a missing key leaves m_base as it was.
int CVisitor::ParseSetting(CStdioFile& file) {
    CString line;
    while (ReadDataLine(file, line) && !IsEndLine(line)) {
        if (!IsKeyLine(line))
            continue;
        const CTokenArray words(line);
        if (words.GetSize() < 2)
            continue;
        const CString key = LowerKey(words[0]);
        for (int i = 0; i < kBaseValueCount; ++i) {
            if (key == kBaseKeys[i]) {
                m_base[i] = ParseInt(words[1]);
                break;
            }
        }
    }
    return 1;
}

// Each value is its base plus a random spread plus whatever modifiers apply, cut to 0..100.
// Without a host the modifiers are defaults, and tables and figures count as 0, so base and draw
// decide almost alone.
void CVisitor::RollAttributes() {
    const CVisitorHost* host = m_visitorHost;
    const GlobalInfo* tables = host ? host->GuestGlobalInfo() : nullptr;
    const VisitorSiteModifiers site = host ? host->GuestSiteModifiers() : VisitorSiteModifiers();
    auto figure = [host](GameFigure f) -> std::int64_t { return host ? host->GuestFigure(f) : 0; };
    const int weekday = host ? host->GuestWeekday() : 0;
    const int hour = host ? host->GuestHour() : 0;
    const int month = host ? host->GuestMonth() : 0;
    // The hour tables count Sunday as block 0, like the site's. A calendar
    // value outside the tables (a damaged saved game) reads 0.
    const int block = weekday == 7 ? 0 : weekday;
    const bool slotOk =
        block >= 0 && block < GlobalInfo::kDayBlocks && hour >= 0 && hour < GlobalInfo::kHours;
    const int quickTable = tables && slotOk ? tables->quick[block][hour] : 0;
    const int gradeTable = tables && slotOk ? tables->grade[block][hour] : 0;
    const int hungryTable = tables ? TableValue(tables->hungry, GlobalInfo::kHours, hour) : 0;
    const int deepTable = tables ? TableValue(tables->deep, GlobalInfo::kMonths, month) : 0;
    const std::int64_t level = figure(FIG_LEVEL);

    // The draws come in exactly this order; saved games and replays rely on it.
    std::int64_t r = Random(71);
    m_quick = Clamp100(m_base[kBaseQuick] + r + quickTable);
    r = Random(41);
    m_size = Clamp100(m_base[kBaseSize] + r - 20);
    r = Random(31);
    m_hope = Clamp100(m_base[kBaseHope] + r - 20 + 2 * level + site.hope);
    r = Random(31);
    m_taste = Clamp100(m_base[kBaseTaste] + r + level + 20);
    r = Random(81);
    m_stay = Clamp100(m_base[kBaseStay] + r + site.stay);
    r = Random(101);
    m_money = Clamp100(m_base[kBaseMoney] + r + site.money);
    r = Random(41);
    m_hungry = Clamp100(m_base[kBaseHungry] + r - 20 + hungryTable);
    r = Random(71);
    m_grade = Clamp100(m_base[kBaseGrade] + r + site.grade + gradeTable);
    r = Random(41);
    m_speed = Clamp100(m_base[kBaseSpeed] + r + 30);
    r = Random(101);
    m_fresh = Clamp100(m_base[kBaseFresh] + r);
    r = Random(51);
    m_clean = Clamp100(m_base[kBaseClean] + r + 20 + site.clean);
    // This draw sits between those for clean and bear and has to stay there to keep the sequence.
    m_local = Random(101) < site.localPercent ? 1 : 0;
    r = Random(101);
    m_bear = Clamp100(m_base[kBaseBear] + r);
    r = Random(101);
    m_deep = Clamp100(m_base[kBaseDeep] + r + deepTable);
    r = Random(51);
    m_trend = Clamp100(m_base[kBaseTrend] + r + site.trend);
    r = Random(101);
    m_rival = Clamp100(static_cast<double>(figure(FIG_RIVAL)) * 0.3 + static_cast<double>(r));

    // Now and then a guest has heard of the place: the chance grows with the
    // magazine ranks, the word of mouth and the restaurant's level.
    const std::int32_t lucky = TruncToInt(static_cast<double>(101 - figure(FIG_LRANK)) * 0.05 +
                                          static_cast<double>(101 - figure(FIG_JRANK)) * 0.05 +
                                          static_cast<double>(figure(FIG_BSIMPACT) + level));
    // A hit takes one more draw than a miss, so the stress draw below shifts by one place in the
    // random sequence.
    if (Random(101) == lucky) {
        r = Random(31);
        m_special = Clamp100(figure(FIG_BSIMPACT) + (r - 20) + figure(FIG_MAGIMPACT) + figure(FIG_TVIMPACT));
    } else {
        m_special = 0;
    }
    m_stress = static_cast<double>(Random(31));
}

// The street height and depth key are written after SetFootPosition so that they are the values
// that stand while the guest is outside.
void CVisitor::SetPosition(int x, int y) {
    SetFootPosition(x, y);
    if (m_state == kOnStreet) {
        m_z = kStreetHeight;
        m_depthKey = -1;
    }
}

void CVisitor::WalkStep() {
    if (m_state != kOnStreet) {
        Step();
        return;
    }
    const std::uint32_t now = Now();
    // The signed difference keeps the timing right when the 32-bit clock wraps: with m_nextTime at
    // 0xFFFFFFF0 and now at 0x10 it is 32, so the step is due.
    if (static_cast<std::int32_t>(now - m_nextTime) < 0)
        return;
    // SubStepCount is at least 1, so a file without animation values walks
    // on its single standing picture.
    m_subStep = (m_subStep + 1) % SubStepCount();
    m_nextTime = now + static_cast<std::uint32_t>(m_stepDelay);
    static const int kStepX[kDirections] = {-kStreetStepX, kStreetStepX, kStreetStepX, -kStreetStepX};
    static const int kStepY[kDirections] = {-kStreetStepY, -kStreetStepY, kStreetStepY, kStreetStepY};
    // A direction outside the table walks as direction 0, which moves the feet by (-4, -3).
    const int d = m_direction >= 0 && m_direction < kDirections ? m_direction : 0;
    SetPosition(GetFootX() + kStepX[d], GetFootY() + kStepY[d]);
    SetPattern(SheetPicture(DirectionBlock(m_direction), AnimationOffset(m_subStep)));
}

int CVisitor::TypeHourValue(const int (&table)[kGuestTypes][24]) const {
    const int hour = m_visitorHost ? m_visitorHost->GuestHour() : 0;
    if (m_guestType < 0 || m_guestType >= kGuestTypes || hour < 0 || hour >= 24)
        return 0;
    return table[m_guestType][hour];
}

// Runs cheap refusals first, then adds up a score that must reach 70. The order of the tests also
// fixes which random draws are made, since an early return skips the later ones.
int CVisitor::WantsToEnter() {
    CVisitorHost* host = m_visitorHost;
    if (!host || !host->GuestShopOpen() || m_decided)
        return 0;
    // Set before any test, so a refusal is as final as a yes. A closed shop returns above this
    // line and leaves the question open.
    m_decided = 1;
    auto figure = [host](GameFigure f) -> double { return static_cast<double>(host->GuestFigure(f)); };
    const GlobalInfo* tables = host->GuestGlobalInfo();

    const double money = m_money;
    // The purse grows with the square of money: money 50 and grade 40 give 2500 * 40 * 0.01 + 1000
    // = 2000, and a higher average price turns the guest away.
    if (money * money * m_grade * 0.01 + 1000.0 < static_cast<double>(host->GuestAverageDishPrice()))
        return 0;
    // A high m_hungry means little appetite, as RateDish also takes it, so such a guest walks on.
    if (m_hungry >= 40)
        return 0;
    // Such a guest skips the score and the remaining draws, but has already passed the price and
    // appetite tests.
    if (m_special >= 90)
        return 1;
    const int rest = tables ? TypeHourValue(tables->rest) : 0;
    if (Random(101) <= rest)
        return 0;
    const std::int32_t rival = host->GuestFigure(FIG_RIVAL);
    if (rival >= 1 && Random(101) == rival)
        return 0;
    // The look of the place against the guest's taste: a shop far below the
    // guest's standard or style is passed by.
    const double d1 = figure(FIG_SITE_RATING) - m_grade;
    if (d1 > 20)
        return 0;
    const double d2 = figure(FIG_COOL) - m_trend;
    if (d2 > 20)
        return 0;

    // Both gaps are at most 20 here, so neither term is negative. With d2 = 10 and d1 = 5 this
    // gives 22 + 15 = 37; two gaps of 0 give 64, still short of 70.
    std::int64_t s = TruncToInt((20 - d2) * 2.2 + (20 - d1));
    // Each unit of queue length costs 2 points, while bear 50 wins back 10.
    s = TruncToInt(m_bear * 0.2 - 2.0 * host->GuestQueueLength() + static_cast<double>(s));
    s += TruncToInt(((101 - figure(FIG_LRANK)) * 0.5 + (101 - figure(FIG_JRANK)) * 0.5 +
                     figure(FIG_MAGIMPACT) + figure(FIG_TVIMPACT)) *
                    m_trend * 0.0025);
    s += m_special;
    if (host->GuestFigure(FIG_CLEAN) - static_cast<std::int64_t>(m_clean) >= 0)
        s += 20;
    else
        s -= 20;
    s += TruncToInt(figure(FIG_ATTRACTION) * m_fresh * 0.009);
    s += 4 * static_cast<std::int64_t>(host->GuestFigure(FIG_LEVEL));

    int meals = 0;
    bool drinks = false;
    // Any class other than "menu" and "soft" counts as a drink that can attract the guest.
    for (const DishRecord& dish : host->GuestMenu()) {
        if (dish.dishClass == "menu")
            ++meals;
        else if (!(dish.dishClass == "soft"))
            drinks = true;
    }
    if (drinks && Random(101) <= (tables ? TypeHourValue(tables->alcohol) : 0))
        s += 10;
    // A thin menu costs points: no meals take off 10, four take off 2, and from five on nothing is
    // lost.
    if (meals < 5)
        s += 2 * meals - 10;
    return s >= 70 ? 1 : 0;
}

// Adds one minute's stress according to the state. In states without a case, such as eating, v
// stays empty and the stress does not move.
void CVisitor::UpdateStress() {
    const double before = m_stress;
    const CVisitorHost* host = m_visitorHost;
    const VisitorClimate climate = host ? host->GuestClimate() : VisitorClimate();
    // With the air conditioning installed and working the room is judged
    // against its comfortable 24 degrees alone.
    const double b = climate.ac != 0 && climate.acStatus == 0 ? 0.0 : static_cast<double>(climate.acOffset);
    const double t = b - climate.roomTemp + 24.0;
    // Haste and a room away from 24 degrees, too warm or too cold alike, raise k; bear and
    // m_hungry lower it. Quick 50, bear 30, hungry 20 and a gap of 4 give 104.
    const double k = static_cast<double>(m_quick) + std::fabs(t) - m_bear - m_hungry + 100.0;
    const double c = host ? static_cast<double>(host->GuestFigure(FIG_COMFORT)) : 0.0;

    std::optional<double> v;
    switch (m_state) {
    case kOnStreet:
        v = (static_cast<double>(m_quick) - m_bear - m_hungry + 100.0) * 0.008;
        break;
    case kAtDoor:
        v = k * 0.008 - c * 0.03;
        break;
    case kSeated:
    case kWaitingOrder:
        v = k * 0.01 - c * 0.03;
        break;
    case kOrdered: {
        const std::int32_t cookTime = host ? host->GuestFigure(FIG_MENU_COOK_TIME) : 0;
        // Waiting for the dish costs nothing until the table's step count has passed the menu's
        // cooking time.
        if (m_stepCounter > cookTime)
            v = k * 0.02 - c * 0.03;
        break;
    }
    case kGoingToPay: {
        const int d = m_quick - m_bear;
        if (d >= 1)
            v = d * 0.25 - c * 0.03;
        break;
    }
    default:
        break;
    }
    // A computed growth of 0 or less counts as 1.0, so comfort can slow the rise but never turn it
    // into a fall.
    if (v)
        m_stress += *v > 0 ? *v : 1.0;
    UpdateStressLevel();
    // Sounds only on the minute that carries the stress across 90. A guest already lifted past it
    // by a waiter call stays silent here.
    if (before < kStressAlarm && m_stress >= kStressAlarm && m_visitorHost)
        m_visitorHost->GuestPlaySound(CString("max.wav"));
}

void CVisitor::UpdateStressLevel() {
    // Written as a negated test so that a NaN also ends up as 0.
    if (!(m_stress >= 0.0))
        m_stress = 0.0;
    if (m_stress > 100.0)
        m_stress = 100.0;
    static const double kFrom[] = {30.0, 50.0, 60.0, 70.0, 80.0, 85.0, 90.0};
    // Counts the thresholds reached, giving 0..7: a stress of 65 has passed 30, 50 and 60, so the
    // level is 3.
    int level = 0;
    for (double from : kFrom)
        if (m_stress >= from)
            ++level;
    m_moodLevel = level;
}

// A waiter cooler than the guest hoped calms it: hope 60 against cool 80 takes 20 off the stress.
void CVisitor::OnWaiterService(double waiterCool) {
    m_stress += m_hope - waiterCool;
    UpdateStressLevel();
}

// Shifts and limits the stress as OnWaiterService does, but leaves m_moodLevel alone until
// UpdateStressLevel next runs.
void CVisitor::OnSeated(double waiterCool) {
    m_stress += m_hope - waiterCool;
    if (!(m_stress >= 0.0))
        m_stress = 0.0;
    if (m_stress > 100.0)
        m_stress = 100.0;
}

void CVisitor::OnOrderTaken(double waiterCool) {
    OnSeated(waiterCool);
}

// Speed 50 gives 15 minutes, and speed 100 gives 0.
int CVisitor::EatingMinutes() const {
    return TruncToInt((100.0 - m_speed) * 0.3);
}

int CVisitor::LingeringMinutes() const {
    const std::int64_t spare = static_cast<std::int64_t>(m_stay) - m_quick;
    if (spare <= 0)
        return 0;
    // Stay 60 and quick 20 leave 40 to spare: (6 + 40) * 0.5 = 23 minutes.
    return TruncToInt((m_stay * 0.1 + static_cast<double>(spare)) * 0.5);
}

// Builds the verdict in stages, each cut to a whole number before the next, so merging the
// expressions would change ratings. The result is not limited to 0..100 and may be negative.
int CVisitor::RateDish(const DishRecord* firstDish, std::optional<double> waiterCool) {
    const DishRecord none;
    const DishRecord& dish = firstDish ? *firstDish : none;
    const CVisitorHost* host = m_visitorHost;
    auto figure = [host](GameFigure f) -> double {
        return host ? static_cast<double>(host->GuestFigure(f)) : 0.0;
    };
    const double tau0 = dish.taste[0];
    const double tau1 = dish.taste[1];
    const double tau3 = dish.taste[3];
    const double deep = m_deep;

    const double a = (100.0 - m_hungry) * m_size * 0.01;
    // Compares appetite with portion: hungry 20 and size 50 give a = 40, so portion 1 yields 90
    // and portion 2 yields 160.
    const double b = 2.0 * (50.0 - (a - 35.0 * dish.portion));
    const std::int32_t r1 =
        TruncToInt(3.0 * (100.0 - m_stress) + (figure(FIG_GRADE) - figure(FIG_CLEAN) - m_trend +
                                               figure(FIG_COMFORT) + figure(FIG_COOL) - m_grade + 300.0));
    const std::int32_t r2 = TruncToInt(b + r1);
    // The division by 11 covers everything gathered so far, including stress, surroundings and
    // portion; the waiter, ingredients and quality added below count outside it.
    const std::int64_t r3 = (static_cast<std::int64_t>(
                                 TruncToInt(0.5 * (tau1 - deep + 100.0) + 0.5 * (tau3 - deep + 100.0) + r2)) -
                             m_deep + static_cast<std::int64_t>(dish.taste[2]) + 100) /
                            11;
    const std::int32_t r4 = TruncToInt(waiterCool.value_or(0.0) - m_hope + static_cast<double>(r3));
    const std::int64_t r5 = static_cast<std::int64_t>(TruncToInt(
                                (static_cast<double>(dish.ingredientGrade) - m_grade) * 0.25 + r4)) -
                            m_taste + dish.quality;
    std::int32_t r6 =
        TruncToInt((static_cast<double>(dish.quality) - m_taste) * tau0 * 0.1 + static_cast<double>(r5));
    const double money = m_money;
    // Money 50 and grade 40 accept a price up to 500 + 400 = 900; a dish at 1900 then costs 10
    // points.
    const double limit = money * money * m_grade * 0.005 + 400.0;
    if (dish.price > limit)
        r6 = TruncToInt(r6 - (dish.price - limit) * 0.01);
    m_rating = r6;
    return m_rating;
}

CString GetGuestTypeName(int n) {
    if (n < 1 || n > CVisitor::kGuestTypes)
        return CString();
    return LoadStringId(kFirstGuestTypeName + static_cast<unsigned>(n - 1));
}
