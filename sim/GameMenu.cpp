// The menu as the menu sheet edits it: handed out as a copy, taken back and
// made equal to the edited list. Every dish's cost price, cook and quality
// are worked out again from its ingredient grade, its cooking times and the
// cook's skill, and the menu's two averages, which the ratings read, follow.
#include "sim/Game.h"

#include "sim/Cook.h"
#include "sim/SimMath.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Better ingredients cost more, by the square of the grade; grade 0 costs
// what grade 1 does.
std::int32_t CostPrice(const DishRecord& dish) {
    if (dish.ingredientGrade == 0)
        return TruncToInt(dish.standardCost * 0.0004);
    const double g = dish.ingredientGrade;
    return TruncToInt((g * g * 0.0004) * dish.standardCost);
}

// Cooking longer than the standard time, a skilled cook and good
// ingredients all make a better dish. A dish without a standard time has
// nothing to measure against and rates 0.
std::int32_t Quality(const DishRecord& dish, std::int32_t skill) {
    if (dish.standardTime == 0)
        return 0;
    return TruncToInt(dish.cookingTime / (dish.standardTime * 1.2) * skill * dish.ingredientGrade * 0.02);
}

std::int32_t Average(std::int64_t sum, std::size_t count) {
    const std::int64_t average = sum / static_cast<std::int64_t>(count);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        average, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void CGame::GetMenuList(std::vector<DishRecord>& list) const {
    list.insert(list.end(), m_menu.begin(), m_menu.end());
}

int CGame::FindDish(const DishRecord& record) const {
    for (std::size_t i = 0; i < m_menu.size(); ++i)
        if (m_menu[i].keyName == record.keyName)
            return static_cast<int>(i);
    return -1;
}

void CGame::ApplyMenuList(const std::vector<DishRecord>& list) {
    std::int64_t timeSum = 0;
    std::int64_t qualitySum = 0;
    for (const DishRecord& record : list) {
        DishRecord dish = record;
        dish.costPrice = CostPrice(dish);
        // A dish whose cook has left (or never was) goes to the first cook;
        // without cooks it names nobody.
        const CCook* cook = FindCookByFile(dish.cookInCharge);
        if (!cook && !m_cooks.empty())
            cook = m_cooks.front().get();
        dish.cookInCharge = cook ? cook->GetProfile().file : CString();
        const std::int32_t skill = cook ? WrapAdd(cook->GetDishLevel(dish.category), cook->m_tech) : 0;
        dish.quality = Quality(dish, skill);

        const int index = FindDish(dish);
        if (index < 0) {
            m_menu.push_back(dish);
        } else {
            // What the kitchen has bought and the script's boost stay with
            // the dish on the menu.
            DishRecord& kept = m_menu[static_cast<std::size_t>(index)];
            kept.price = dish.price;
            kept.ingredientGrade = dish.ingredientGrade;
            kept.quality = dish.quality;
            kept.cookingTime = dish.cookingTime;
            kept.taste[2] = dish.taste[2];
            kept.portion = dish.portion;
            kept.costPrice = dish.costPrice;
            kept.purchaseQuantity = dish.purchaseQuantity;
            kept.cookInCharge = dish.cookInCharge;
        }
        timeSum += dish.cookingTime;
        qualitySum += dish.quality;
    }
    for (std::size_t i = m_menu.size(); i-- > 0;) {
        const CString& key = m_menu[i].keyName;
        const bool listed =
            std::any_of(list.begin(), list.end(), [&key](const DishRecord& d) { return d.keyName == key; });
        if (!listed)
            m_menu.erase(m_menu.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (m_menu.empty())
        return;
    m_figures[FIG_MENU_COOK_TIME] = Average(timeSum, m_menu.size());
    m_figures[FIG_MENU_QUALITY] = Average(qualitySum, m_menu.size());
}
