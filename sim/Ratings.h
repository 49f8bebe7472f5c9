#pragma once
// The shop's ratings as plain arithmetic over what the floor, the staff and
// the site report. The game gathers the values from its objects; keeping the
// sums here lets the data sheet, the rankings and the tests agree on every
// truncation.
#include <cstdint>
#include <vector>

// The setting values of one table or interior item.
struct FloorItemValues {
    std::int32_t grade = 0;
    std::int32_t comfort = 0;
    std::int32_t cool = 0;
};

struct RatingInputs {
    // The site's layers.
    std::int32_t exteriorWallGrade = 0;
    std::int32_t interiorWallGrade = 0;
    std::int32_t floorGrade = 0;
    std::int32_t entranceGrade = 0;
    std::int32_t siteCool[4] = {0, 0, 0, 0};
    // The fixtures: a missing one adds nothing.
    bool hasToilet = false;
    bool hasKitchen = false;
    bool hasRegister = false;
    std::int32_t toiletGrade = 0;
    std::int32_t kitchenGrade = 0;
    std::int32_t registerGrade = 0;
    // Tables and interior items together.
    std::vector<FloorItemValues> items;
    // Each waiter's cool.
    std::vector<double> waiterCool;
    // The two uniforms (staff of sex 0, then sex 1).
    std::int32_t uniformGrade[2] = {0, 0};
    std::int32_t uniformTrend[2] = {0, 0};
    // The dirt figure of the whole shop.
    std::int32_t shopDirt = 0;
};

struct Ratings {
    std::int32_t grade = 0;
    std::int32_t cool = 0;
    std::int32_t site = 0;
    std::int32_t comfort = 0;
};

// Averages of the tables' and interior items' values; 0 with none.
FloorItemValues AverageFloorItemValues(const std::vector<FloorItemValues>& items);
// The waiters' cool summed one by one, cut after each addition, then averaged;
// 0 with no waiters.
std::int32_t AverageWaiterCool(const std::vector<double>& cool);
// (100 - shop dirt) / 2 + average comfort + average waiter cool, cut and kept
// within 0..100.
std::int32_t ComfortRating(std::int32_t shopDirt, std::int32_t averageComfort,
                           std::int32_t averageWaiterCool);
// Floor dirt / 5 + 50 when every table is taken or dirty + toilet dirt, cut.
std::int32_t ShopDirt(std::int32_t floorDirt, std::int32_t tablesNotClean, std::int32_t tables,
                      std::int32_t toiletDirt);
Ratings ComputeRatings(const RatingInputs& in);
