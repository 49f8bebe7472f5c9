#pragma once
// A cook in the kitchen. Each order a waiter takes goes to one cook, who
// keeps the orders in arrival order and cooks several at once: how many
// depends on the cook's power and, once the shop is running, on the
// kitchen's grade. Power also shortens every dish. A finished dish goes to
// the waiter in charge of its table. Cooking raises the cook's tech, and
// cooking a category raises the cook's level in it, which the menu's dish
// quality reads. Cooks never walk and are not in the scene: the kitchen
// draws them in poses.
//
// The "[setting]" section of a cook's character file:
//   *power *pa *love *bear *study *quality *tech *tenacity   numbers
//   *tj word  *fj word                                       texts
//   *jtec category level  (or *jtech)                        one skill each
#include "fw/CString.h"
#include "sim/FloorHost.h"
#include "sim/GameRecords.h"
#include "sim/PersonSprite.h"

#include <cstdint>
#include <vector>

class CCookHost;

class CCook : public CPersonSprite {
public:
    // Growth stops here; a file may give more.
    static constexpr int kMaxSkillLevel = 20;
    static constexpr int kMaxTech = 100;
    static constexpr const char* kCookingSound = "juu01.wav";

    explicit CCook(CPersonHost* host = nullptr, CCookHost* cookHost = nullptr);
    ~CCook() override;

    void SetCookHost(CCookHost* host) { m_cookHost = host; }
    CCookHost* GetCookHost() const { return m_cookHost; }

    // Empties the skills, then reads the keys above. Always 1.
    int ParseSetting(CStdioFile& file) override;

    // A new order for a table. It goes on the stove at once while the queue
    // is shorter than what the cook alone can handle; otherwise it waits.
    void ReceiveOrder(const DishRecord& dish, const CString& table);
    // One open minute in the kitchen: dishes on the stove cook on, finished
    // ones are handed over, and waiting ones start when there is room.
    void MinuteTick();
    // Takes out the first order for a table (its party has left); false when
    // there is none.
    bool RemoveOrderFor(const CString& table);
    // Takes out every order for a table that is leaving the floor.
    int RemoveAllOrdersFor(const CString& table);
    int GetOrderCount() const { return static_cast<int>(m_orders.size()); }

    // The level of the first skill of exactly this category; 0 for none.
    int GetDishLevel(const CString& category) const;
    // One dish of a category cooked for a party.
    void AddDishExperience(const CString& category);

    // The mood follows the guests' verdicts from day to day.
    void DailyUpdate();
    void MonthlyUpdate();
    // A year on the job: a higher wish for pay, and content with what is paid.
    void YearlyUpdate();
    // The pay in a record is about to replace the cook's own; the caller takes
    // the new wage over afterwards.
    void OnPayChanged(const StaffRecord& record);

    // The pose the kitchen draws, read and written as a whole.
    CookPose GetPose() const;
    void SetPose(const CookPose& pose);

    // Saved with the cook, in this order (the absence and the pose are not:
    // a loaded cook is present and takes up a pose afresh).
    std::vector<CookOrder> m_orders; // in order of arrival
    int m_absentDays = 0;
    int m_pose = 0;
    int m_poseCol = 0;
    int m_poseRow = 0;
    std::uint32_t m_poseTimer = 0; // multimedia ms of the next pose change
    int m_study = 0;
    int m_tech = 0;
    int m_quality = 0;
    int m_pa = 0;
    int m_power = 0;
    int m_tenacity = 0;
    int m_satisfaction = 50; // 0..100
    int m_bear = 0;
    int m_yearsEmployed = 0;
    int m_hourlyWage = 0;
    int m_holidays = 0;
    int m_desiredWage = 0;
    int m_spare1 = 0;
    int m_sex = 0;
    int m_love = 0;
    int m_monthsEmployed = 0;
    int m_dishesCooked = 0; // finished since tech last rose
    CString m_tj;
    int m_spare2 = 0;
    CString m_fj;
    int m_spare3 = 0;
    std::vector<DishSkill> m_skills;
    int m_minutesWorked = 0; // open minutes, for the wages

private:
    // Minutes on the stove for a dish of so many set minutes.
    int CookingMinutes(int minutes) const;

    CCookHost* m_cookHost = nullptr; // the game that employs the cook
};
