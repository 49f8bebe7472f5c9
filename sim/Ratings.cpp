/*
 * Turns values gathered from floor, staff and site into four ratings, keeping no state between
 * calls. ComputeRatings gets its averages from the helpers and adds the other grades. It takes the
 * shop's dirt as an input, so that figure must be worked out beforehand. Divisions cut separately,
 * so regrouping terms changes results.
 */
#include "sim/Ratings.h"

#include "sim/SimMath.h"

FloorItemValues AverageFloorItemValues(const std::vector<FloorItemValues>& items) {
    FloorItemValues sum;
    for (const FloorItemValues& v : items) {
        sum.grade = WrapAdd(sum.grade, v.grade);
        sum.comfort = WrapAdd(sum.comfort, v.comfort);
        sum.cool = WrapAdd(sum.cool, v.cool);
    }
    const auto n = static_cast<std::int32_t>(items.size());
    return {DivOrZero(sum.grade, n), DivOrZero(sum.comfort, n), DivOrZero(sum.cool, n)};
}

std::int32_t AverageWaiterCool(const std::vector<double>& cool) {
    std::int32_t sum = 0;
    // Cutting at each step loses fractions: 1.5 and 2.5 give 1, then 3, and the average is 1, not
    // 2.
    for (double c : cool)
        sum = TruncToInt(static_cast<double>(sum) + c);
    return DivOrZero(sum, static_cast<std::int32_t>(cool.size()));
}

std::int32_t ComfortRating(std::int32_t shopDirt, std::int32_t averageComfort,
                           std::int32_t averageWaiterCool) {
    const double v = (100.0 - shopDirt) * 0.5 + averageComfort + averageWaiterCool;
    return ClampInt(TruncToInt(v), 0, 100);
}

std::int32_t ShopDirt(std::int32_t floorDirt, std::int32_t tablesNotClean, std::int32_t tables,
                      std::int32_t toiletDirt) {
    // Only a floor with every table taken or dirty counts as crowded.
    const std::int32_t q = DivOrZero(tablesNotClean, tables);
    // Floor dirt 12, toilet dirt 5 and 4 of 4 tables not clean give 57.4, cut to 57; with 3 of 4,
    // q is 0 and the result is 7.
    return TruncToInt(floorDirt * 0.2 + q * 50 + toiletDirt);
}

Ratings ComputeRatings(const RatingInputs& in) {
    std::int32_t fixtures = in.exteriorWallGrade + in.interiorWallGrade + in.floorGrade;
    if (in.hasToilet)
        fixtures = WrapAdd(fixtures, in.toiletGrade);
    if (in.hasKitchen)
        fixtures = WrapAdd(fixtures, in.kitchenGrade);
    if (in.hasRegister)
        fixtures = WrapAdd(fixtures, in.registerGrade);

    const FloorItemValues avg = AverageFloorItemValues(in.items);
    const std::int32_t siteCool = (in.siteCool[0] + in.siteCool[1] + in.siteCool[2] + in.siteCool[3]) / 4;

    Ratings r;
    r.cool = (in.uniformTrend[0] + in.uniformTrend[1]) / 2 + avg.cool + siteCool;
    r.site = TruncToInt((in.exteriorWallGrade + in.entranceGrade) * 0.5);
    r.comfort = ComfortRating(in.shopDirt, avg.comfort, AverageWaiterCool(in.waiterCool));
    // The divisor stays 6 without a toilet, kitchen or register, so a missing one lowers the
    // grade.
    r.grade = avg.grade + fixtures / 6 + (in.uniformGrade[0] + in.uniformGrade[1]) / 2;
    return r;
}
