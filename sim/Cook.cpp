/*
 * Runs a cook's order queue and the slow changes in skill and mood. Orders enter through
 * ReceiveOrder, started at once or left waiting, and MinuteTick counts the started ones down,
 * hands finished dishes to the host and then starts waiting ones. A dish's started flag tells
 * whether its cookingTime is still the recipe's time or already the minutes this cook has left.
 * The daily, yearly and pay updates all move the same satisfaction value.
 */
#include "sim/Cook.h"

#include "data/DataLine.h"
#include "fw/StdioFile.h"
#include "sim/CookHost.h"
#include "sim/SimMath.h"

#include <algorithm>

namespace {

// Takes 64 bits so that a sum beyond the int range is clamped before it is narrowed.
int Clamp100(std::int64_t v) {
    return v < 0 ? 0 : (v > 100 ? 100 : static_cast<int>(v));
}

} // namespace

// cookHost may be null: no sound plays, the kitchen counts as grade 0, DailyUpdate does nothing,
// and finished dishes leave the queue undelivered but still count as practice.
CCook::CCook(CPersonHost* host, CCookHost* cookHost) : CPersonSprite(host), m_cookHost(cookHost) {}

CCook::~CCook() = default;

// Reads up to the end line or the end of the file. Only the skills are cleared first; any other
// value whose key is absent keeps what it had.
int CCook::ParseSetting(CStdioFile& file) {
    m_skills.clear();
    CString line;
    while (ReadDataLine(file, line) && !IsEndLine(line)) {
        if (!IsKeyLine(line))
            continue;
        const CTokenArray words(line);
        if (words.GetSize() < 2)
            continue;
        const CString key = LowerKey(words[0]);
        if (key == "*power")
            m_power = ParseInt(words[1]);
        else if (key == "*pa")
            m_pa = ParseInt(words[1]);
        else if (key == "*love")
            m_love = ParseInt(words[1]);
        else if (key == "*bear")
            m_bear = ParseInt(words[1]);
        else if (key == "*study")
            m_study = ParseInt(words[1]);
        else if (key == "*quality")
            m_quality = ParseInt(words[1]);
        else if (key == "*tech")
            m_tech = ParseInt(words[1]);
        else if (key == "*tenacity")
            m_tenacity = ParseInt(words[1]);
        else if (key == "*tj")
            m_tj = words[1];
        else if (key == "*fj")
            m_fj = words[1];
        else if (key == "*jtec" || key == "*jtech") {
            // A skill line that names no level teaches nothing.
            if (words.GetSize() < 3)
                continue;
            DishSkill skill;
            skill.category = words[1];
            skill.level = ParseInt(words[2]);
            m_skills.push_back(skill);
        }
    }
    return 1;
}

// Power 50 keeps the recipe's time; at power 100 a 20-minute dish takes 10, at power 0 it takes
// 30.
int CCook::CookingMinutes(int minutes) const {
    return TruncToInt((150.0 - m_power) * minutes * 0.01);
}

// The queue is measured before the new order joins: at power 50 the limit is 11, so the eleventh
// order still starts and the twelfth waits with its recipe time unscaled.
void CCook::ReceiveOrder(const DishRecord& dish, const CString& table) {
    CookOrder order;
    order.dish = dish;
    order.table = table;
    // On arrival only the cook's own hands count; the kitchen's equipment
    // helps from the next minute on.
    if (static_cast<double>(m_orders.size()) < m_power * 0.2 + 1) {
        order.dish.started = 1;
        order.dish.cookingTime = CookingMinutes(dish.cookingTime);
        if (m_cookHost)
            m_cookHost->CookPlayWave(kCookingSound);
    } else {
        order.dish.started = 0;
    }
    m_orders.push_back(std::move(order));
}

void CCook::MinuteTick() {
    // Finished dishes leave from the back of the queue first, so two dishes
    // ready in the same minute reach the tray latest order first.
    for (std::size_t i = m_orders.size(); i-- > 0;) {
        DishRecord& dish = m_orders[i].dish;
        if (!dish.started)
            continue;
        dish.cookingTime = WrapSub(dish.cookingTime, 1);
        if (dish.cookingTime >= 1)
            continue;
        // Copied because the erase invalidates the dish reference; the order is already out of the
        // queue when the host is called.
        const CookOrder done = m_orders[i];
        m_orders.erase(m_orders.begin() + static_cast<std::ptrdiff_t>(i));
        if (m_cookHost)
            m_cookHost->DeliverFinishedDish(done.table, done.dish);
        ++m_dishesCooked;
        // At study 50 the limit is 140, so the 141st dish raises tech. The count restarts even
        // when tech is at its maximum.
        if (m_dishesCooked > (150 - m_study) * 1.4) {
            m_dishesCooked = 0;
            if (m_tech < kMaxTech)
                ++m_tech;
        }
    }
    // The room is worked out once for the whole queue: every waiting order
    // starts, or none does.
    const int grade = m_cookHost ? m_cookHost->CookKitchenGrade() : 0;
    // The queue size tested below includes the waiting orders. At power 50 twelve orders are too
    // many for grade 0 (11) but fit at grade 5 (12.5).
    const double capacity = grade * 0.3 + m_power * 0.2 + 1;
    for (CookOrder& order : m_orders) {
        if (order.dish.started)
            continue;
        if (static_cast<double>(m_orders.size()) < capacity) {
            order.dish.started = 1;
            order.dish.cookingTime = CookingMinutes(order.dish.cookingTime);
        }
    }
    ++m_minutesWorked;
}

// Drops only the earliest order for the table, started or not; false when it has none.
bool CCook::RemoveOrderFor(const CString& table) {
    const auto it = std::find_if(m_orders.begin(), m_orders.end(),
                                 [&table](const CookOrder& o) { return o.table == table; });
    if (it == m_orders.end())
        return false;
    m_orders.erase(it);
    return true;
}

int CCook::RemoveAllOrdersFor(const CString& table) {
    const auto before = m_orders.size();
    std::erase_if(m_orders, [&table](const CookOrder& o) { return o.table == table; });
    return static_cast<int>(before - m_orders.size());
}

int CCook::GetDishLevel(const CString& category) const {
    for (const DishSkill& skill : m_skills) {
        if (skill.category == category)
            return skill.level;
    }
    return 0;
}

// Practice counts only for a category the cook already has. At study 50 the 81st dish raises the
// level.
void CCook::AddDishExperience(const CString& category) {
    for (DishSkill& skill : m_skills) {
        if (skill.category != category)
            continue;
        ++skill.count;
        if (skill.count > (150 - m_study) * 0.8) {
            if (skill.level < kMaxSkillLevel)
                ++skill.level;
            skill.count = 0;
        }
        return;
    }
}

void CCook::DailyUpdate() {
    if (!m_cookHost)
        return;
    const int now = m_cookHost->CookDayEvaluation();
    const int before = m_cookHost->CookPreviousEvaluation();
    std::int64_t s = m_satisfaction;
    if (before < now)
        ++s;
    else if (now < before)
        --s;
    m_satisfaction = Clamp100(s);
}

void CCook::MonthlyUpdate() {
    ++m_monthsEmployed;
}

// The wage is measured against the already raised demand, in whole multiples: a demand of 1000
// becomes 1050, so a wage of 1050 adds 50 and one of 1049 adds nothing.
void CCook::YearlyUpdate() {
    m_desiredWage = TruncToInt(m_desiredWage * 1.05);
    ++m_yearsEmployed;
    if (m_desiredWage > 0) {
        const std::int64_t ratio = m_hourlyWage / m_desiredWage;
        const std::int64_t s = m_satisfaction + ratio * 50;
        m_satisfaction = static_cast<int>(std::min<std::int64_t>(s, 100));
    }
}

void CCook::OnPayChanged(const StaffRecord& record) {
    const int w = record.hourlyWage;
    // Without a wage so far there is nothing to compare a new one with.
    if (w == m_hourlyWage || m_hourlyWage == 0)
        return;
    // The ratio is whole: doubling the wage adds 50, a raise from 100 to 150 adds nothing, and a
    // cut to 80 gives ratio 0 and costs 52.
    std::int64_t d = (static_cast<std::int64_t>(DivOrZero(w, m_hourlyWage)) - 1) * 50;
    if (d < 0)
        d -= 2;
    m_satisfaction = Clamp100(static_cast<std::int64_t>(m_satisfaction) + d);
}

CookPose CCook::GetPose() const {
    return CookPose{m_pose, m_poseCol, m_poseRow, m_poseTimer};
}

void CCook::SetPose(const CookPose& pose) {
    m_pose = pose.pose;
    m_poseCol = pose.col;
    m_poseRow = pose.row;
    m_poseTimer = pose.timer;
}
