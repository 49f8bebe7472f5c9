// The game clock: real time into game time, and every step that falls due.
#include "sim/Game.h"

#include "data/AppSettings.h"
#include "data/GlobalInfo.h"
#include "data/ShopSite.h"
#include "data/TextFunctions.h"
#include "fw/MessageService.h"
#include "fw/StringTable.h"
#include "sim/SimMath.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"
#include "sim/Waiter.h"

#include <cstdlib>

namespace {

// Time of day as hhmmss.
int Hhmmss(const CTime& t) {
    // Example: 13:05:09 becomes 130509, so two times of day compare correctly as plain integers.
    return t.GetHour() * 10000 + t.GetMinute() * 100 + t.GetSecond();
}

// A time of 0 marks a game whose clock has not started yet.
bool IsUnset(const CTime& t) {
    return t.GetTime() == 0;
}

CTime AddSeconds(const CTime& t, int seconds) {
    return t + CTimeSpan(0, 0, 0, seconds);
}

// Lowers a figure by d, never below 0.
void Decay(std::int32_t& v, std::int32_t d) {
    // With d = 4, a figure of 10 becomes 6 and a figure of 3 becomes 0. A negative figure also
    // comes out as 0.
    v = v > d ? v - d : 0;
}

} // namespace

int CGame::DaysPerMonth() const {
    return m_context.settings ? m_context.settings->m_daysPerMonth : 10;
}

// Milliseconds to wait between two steps of an open shop. Without settings or a matching entry it
// is 0, and the clock then steps on every call.
int CGame::PaceDelay(int hhmmss) const {
    if (!m_context.settings)
        return 0;
    return m_context.settings->FindClockPaceDelay(hhmmss).value_or(0);
}

int CGame::TimeOfDay() const {
    return Hhmmss(m_gameTime);
}

int CGame::TimeOfDayHhmm() const {
    return m_gameTime.GetHour() * 100 + m_gameTime.GetMinute();
}

// The player's closed days, a running cleaning and the weekly holiday each rule out business.
// Opening hours are not looked at here.
bool CGame::IsBusinessDay() const {
    return !m_cleaningActive && m_closedDays < 1 && m_weekday != m_holidayWeekday;
}

int CGame::MonthTemperature(int month) const {
    if (!m_context.global || month < 1 || month > 12)
        return 0;
    return m_context.global->temp[month - 1];
}

// Moves the game time by at most one step per call and returns 1 if it did, 0 if the pace delay
// has not passed. Day, month and year work comes first, then the new time is stored, and events,
// opening hours and minute work run on that new time.
int CGame::AdvanceClock() {
    m_holidayToday = 0;
    const std::int64_t now = MultimediaMs();

    if (IsUnset(m_gameTime)) {
        // A new game always starts on a Monday, January 1st of this year.
        m_years = 1;
        m_weekday = 1;
        m_dayNumber = 1;
        const int year = m_context.currentYear ? m_context.currentYear() : 2000;
        m_gameTime = CTime(year, 1, 1, 6, 0, 0);
        m_lastTick = now;
        m_weather = Random(300) / 100;
        SelectHourSlot();
        UpdateWindowView(m_weather);
        m_outdoorTemp = MonthTemperature(1) + Random(11) - 5;
        m_roomTemp = m_acOffset + m_outdoorTemp;
        // SelectHourSlot has already passed the weather to the site, but before the temperature
        // was known. This second call hands over the temperature.
        SyncSiteWeather();
        return 1;
    }

    if (m_open) {
        const int delay = PaceDelay(TimeOfDay());
        if (now < m_lastTick + delay)
            return 0;
    }

    // Open, the clock runs in ten-second steps; closed, from minute to minute.
    const int step = m_open ? 10 : 60 - m_gameTime.GetSecond();
    // Open, 10:14:50 becomes 10:15:00; closed, 10:14:20 gets 40 seconds and also lands on
    // 10:15:00. Both kinds of step must hit second 0, since the minute work below runs only there.
    CTime next = AddSeconds(m_gameTime, step);

    // The day and month steps run while the game time still reads the old
    // day: the first day of a month takes the previous month's temperature.
    if (next.GetDay() != m_gameTime.GetDay()) {
        ++m_dayNumber;
        // The weekday moves on before OnNewDay, which tests it for the end of a period and looks
        // back from it to yesterday.
        m_weekday = m_weekday >= 7 ? 1 : m_weekday + 1;
        OnNewDay();
        m_weather = Random(300) / 100;
        m_outdoorTemp = MonthTemperature(m_gameTime.GetMonth()) + Random(11) - 5;
        m_roomTemp = m_acOffset + m_outdoorTemp;
        SyncSiteWeather();
        ScheduleTodaysEvents();
        // The day an ordered cleaning starts only books the fee. The countdown and the drop in
        // dirt begin with the next day.
        if (m_cleaningOrdered) {
            m_cleaningOrdered = 0;
            m_cleaningActive = 1;
            m_cleaningFeesDue = WrapAdd(m_cleaningFeesDue, m_cleaningFee);
        } else if (m_cleaningActive) {
            --m_cleaningDaysLeft;
            std::int32_t& dirt = m_figures[FIG_BSCLEAN];
            // Each cleaning day removes a thousandth of the fee: with a fee of 5500, dirt of 40
            // falls to 34.5 and is cut to 34.
            dirt = TruncToInt(dirt - m_cleaningFee * 0.001);
            if (dirt < 0)
                dirt = 0;
            if (m_cleaningDaysLeft <= 0) {
                m_cleaningActive = 0;
                // m_dayNumber already counts the new day, so the cleaning is recorded as having
                // ended yesterday.
                m_cleaningEndDay = m_dayNumber - 1;
            }
        }
    }

    // A game month has "date" days. When that is at least the real month's
    // length the real calendar turns the month first; that month still gets
    // its month step, and January its year step.
    bool newMonth = false;
    // With 10 days per month, a step that reaches January 11th becomes February 1st at 00:00:00,
    // and one that reaches December 11th becomes January 1st of the next year.
    if (next.GetDay() > DaysPerMonth()) {
        const bool december = next.GetMonth() == 12;
        next = CTime(december ? next.GetYear() + 1 : next.GetYear(), december ? 1 : next.GetMonth() + 1, 1, 0,
                     0, 0);
        newMonth = true;
    } else if (next.GetMonth() != m_gameTime.GetMonth()) {
        newMonth = true;
    }
    if (newMonth) {
        if (next.GetMonth() == 1)
            ++m_years;
        OnNewMonth();
        if (next.GetMonth() == 1)
            OnNewYear();
    }

    m_gameTime = next;
    // The stamp is the current time, not the moment the step fell due, so a late call is not
    // followed by a burst of catching-up steps.
    m_lastTick = now;

    RunDueEvents(TimeOfDayHhmm());

    if (!m_cleaningActive && m_closedDays < 1) {
        if (m_weekday == m_holidayWeekday) {
            m_holidayToday = 1;
            m_accepting = 0;
        } else {
            const int t = TimeOfDayHhmm() * 100;
            // The time is the minute with its seconds as 00. With a last order time of 213000,
            // guests are still accepted at 21:30, and the queue is cleared at 21:31.
            if (t < m_openingTime || t > m_lastOrderTime) {
                if (m_accepting)
                    ClearWaitingQueue();
                m_accepting = 0;
            } else if (m_weekday != m_lastOpenWeekday && !m_accepting) {
                // m_lastOpenWeekday keeps a shop that has already opened on this weekday from
                // opening again.
                OpenShop();
                m_accepting = 1;
            }
        }
    }

    const int s = m_gameTime.GetSecond();
    const int m = m_gameTime.GetMinute();
    const int h = m_gameTime.GetHour();
    if (s % 2 == 0)
        AnimateStaff();
    // OnMinute comes first because it can open or close the shop, and the toilet and reservation
    // steps after it depend on m_open.
    if (s == 0) {
        OnMinute();
        if (m % 10 == 0)
            UpdateToiletDirt();
        if (m % 15 == 0)
            OnQuarterHour();
        if (m == 0) {
            SelectHourSlot();
            ArriveReservations();
        }
    }
    // A value of -1 means no change is planned. This test stands outside the whole-minute block,
    // so an open shop reaches it on each ten-second step of the matching minute.
    if (m_nextRotaTime != -1 && m_nextRotaTime == h * 100 + m)
        RotateToiletCleaning();

    // Done last because m_accepting, which may have changed above, decides between the two late
    // pictures.
    UpdateWindowView(m_weather);
    return 1;
}

void CGame::OnNewDay() {
    // A period ends at the turn to weekday 1; a shop still open at midnight
    // ends it at its closing instead.
    if (!m_open && m_weekday == 1)
        EndMonth();
    AgeFixtures();
    // After a holiday the staff update is skipped and the averages keep their old values, as there
    // was no working day to judge.
    if (WeekdayBefore(m_weekday) != m_holidayWeekday) {
        StaffDailyUpdate();
        m_averageEvaluation[0] =
            DivOrZero(m_figures[FIG_OUTSIDE_EVAL_SUM], m_figures[FIG_OUTSIDE_EVAL_COUNT]);
        m_averageEvaluation[1] = DivOrZero(m_figures[FIG_LOCAL_EVAL_SUM], m_figures[FIG_LOCAL_EVAL_COUNT]);
    }
    StaffAbsenceCountdown();

    Decay(m_figures[FIG_TVIMPACT], 4);
    Decay(m_figures[FIG_RESERVED_DECAY], 1);
    Decay(m_figures[FIG_ATTRACTION], 3);
    Decay(m_figures[FIG_MAGIMPACT], 2);
    // Counted down at midnight, so a value of 1 lets the shop do business again on the day now
    // starting.
    if (m_closedDays > 0)
        --m_closedDays;
    m_rsteal = 0;
    // Yesterday's figure must be saved before m_steal is cleared for the new day.
    m_presteal = m_steal;
    m_steal = 0;
    Decay(m_purchaseFactorDays, 1);
    std::int32_t& dirt = m_figures[FIG_BSCLEAN];
    // Dirt grows by 2 a day and stops at 100: 97 becomes 99, 98 becomes 100.
    dirt = dirt >= 98 ? 100 : dirt + 2;

    PlanReservations();
    // A shop open past midnight clears the day at its closing.
    if (!m_open)
        ClearTodayStatistics();
}

void CGame::OnNewMonth() {
    StaffMonthlyUpdate();
}

void CGame::OnNewYear() {
    StaffYearlyUpdate();
    // A balance of 24000 gives an interest of 100. With no loan left, m_loanInterest is not
    // touched here.
    if (m_loanBalance > 0)
        m_loanInterest = TruncToInt(m_loanBalance / 240.0);
}

// m_accepting says whether new guests may come, m_open whether the shop is still running. When
// m_accepting drops, m_open stays set until the last guest has gone, and only then is the day
// closed.
void CGame::OnMinute() {
    // A shop still open past midnight keeps running even if the new day is not a business day.
    if (!m_open && !IsBusinessDay())
        return;
    if (!m_accepting) {
        if (m_open && CollectFloorFigures().emptyOfGuests) {
            // The last guest has gone: the day is over.
            EndStaffDay();
            m_open = 0;
            CloseShop();
            return;
        }
    } else if (!m_open) {
        PutStaffOnFloor();
        m_open = 1;
    }
    GuestsMinute();
    if (m_open)
        StaffMinute();
    UpdateAverages();
    if (m_open)
        CheckWarnings();
}

// The leader carries the stress, state and countdown for the whole party, so only that guest is
// ticked here.
void CGame::GuestsMinute() {
    for (auto& table : m_tables) {
        CTableParty* party = table->GetParty();
        CVisitor* leader = party ? dynamic_cast<CVisitor*>(party->GetGuestSprite(0)) : nullptr;
        if (!leader)
            continue;
        leader->MinuteTick();
        if (leader->m_stress >= 100.0 && CheckLeaveAngry(leader, table.get())) {
            // The party has left the table, so neither it nor its leader may be used again in this
            // pass.
            table->ReleaseGroup(m_scene);
            continue;
        }
        if (leader->m_state == CVisitor::kEating) {
            --leader->m_countdown;
            if (leader->m_countdown <= 0) {
                table->m_state = CTableItem::kStateDirty;
                leader->m_state = CVisitor::kFinished;
                // The same countdown now measures how long the party lingers. It is first lowered
                // in the next minute, so a value of 3 ends the visit three minutes from now.
                leader->m_countdown = leader->LingeringMinutes();
            }
        } else if (leader->m_state == CVisitor::kFinished) {
            if (leader->m_countdown > 0)
                --leader->m_countdown;
            if (leader->m_countdown <= 0)
                FinishVisit(*table, *leader);
        }
    }
    WaitingGuestsMinute();
}

// Only does the bookkeeping and returns 1 when the party leaves; the caller must then release it.
// The table is null for guests who have none. The range test relies on the order of the state
// values.
int CGame::CheckLeaveAngry(CVisitor* leader, CTableItem* table) {
    // Eating, finished or paying guests stay whatever their mood.
    if (!leader || leader->m_state < CVisitor::kOnStreet || leader->m_state > CVisitor::kOrdered)
        return 0;
    if (table) {
        RemoveOrdersFor(table);
        if (CWaiter* waiter = FindWaiterByFile(table->m_waiterInCharge))
            waiter->CancelDelivery(table->GetRecord().name);
    }
    ShowNotice(543, CString(), 3000);
    CountAngryDeparture(leader->m_local != 0);
    return 1;
}

void CGame::CheckWarnings() {
    const std::int64_t now = MultimediaMs();

    // With the air conditioning off or broken the room follows the street.
    const int base = (m_ac == 0 || m_acStatus != 0) ? m_acOffset : 0;
    // The distance from 24 degrees, positive when too cold. With working air conditioning, a room
    // at 18 gives 6 and notice 544, one at 30 gives -6 and notice 545.
    const int d = base - m_roomTemp + 24;
    if (std::abs(d) >= 6 && now - m_lastTemperatureWarning >= kTemperatureWarningMs) {
        ShowStatus(d > 0 ? 544 : 545, 2000);
        m_lastTemperatureWarning = now;
    }
    if (m_figures[FIG_TOILET_DIRT] >= 80 && now - m_lastToiletWarning >= kToiletWarningMs) {
        ShowStatus(546, 5000);
        m_lastToiletWarning = now;
    }
    if (m_figures[FIG_KITCHEN_LOAD] >= 20 && now - m_lastKitchenWarning >= kKitchenWarningMs) {
        ShowStatus(547, 5000);
        m_lastKitchenWarning = now;
    }
    // One busy waiter is named per interval.
    for (const WaiterFigures& w : CollectStaffFigures().waiters) {
        if (w.load >= 20 && now - m_lastWaiterWarning >= kWaiterWarningMs) {
            ShowStatus(548, w.name, 5000);
            m_lastWaiterWarning = now;
        }
    }
    // Out of stock is told once; -1 remembers that until the next restock.
    for (DishRecord& dish : m_menu) {
        if (dish.stock == 0) {
            ShowNotice(561, dish.displayName, 5000);
            dish.stock = -1;
        }
    }
}

void CGame::UpdateToiletDirt() {
    if (!m_open || m_toiletCleaning)
        return;
    const FloorFigures floor = CollectFloorFigures();
    if (!floor.ratings.hasToilet)
        return;
    const std::int32_t persons = floor.seatedPersons;
    const std::int32_t c = floor.toiletClean;
    std::int32_t& dirt = m_figures[FIG_TOILET_DIRT];
    // Below the toilet's own figure, dirt rises by 1. From there on it rises by 2 plus a share for
    // the extra guests: with c = 10, 20 persons and dirt 30, it adds 40 * 10 * 0.05 + 2 = 22,
    // giving 52.
    if (persons < c)
        dirt = WrapAdd(dirt, 1);
    else
        dirt = TruncToInt((50.0 - c) * (static_cast<double>(persons) - c) * 0.05 + 2.0 + dirt);
    if (dirt > 100)
        dirt = 100;
}

void CGame::OnQuarterHour() {
    std::int32_t& floorDirt = m_figures[FIG_BSCLEAN];
    if (!m_open && m_figures[FIG_CLEAN] > 74 && floorDirt < 100)
        ++floorDirt;
    // Only the hour of a reservation counts: at 10:30, one for 1100 and one for 1145 are both
    // announced.
    if (m_gameTime.GetMinute() == 30) {
        const int nextHour = m_gameTime.GetHour() + 1;
        for (const ArrivalRecord& r : m_reservations) {
            if (!r.done && r.time / 100 == nextHour) {
                CString persons;
                persons.Format("%d", r.persons);
                ShowNotice(557, persons, 10000);
            }
        }
    }
}

// Runs on the full hour and brings in every open reservation of that hour, so one for 1145 arrives
// at 11:00.
void CGame::ArriveReservations() {
    const int hour = m_gameTime.GetHour();
    for (std::size_t i = 0; i < m_reservations.size(); ++i) {
        if (m_reservations[i].done || m_reservations[i].time / 100 != hour)
            continue;
        std::unique_ptr<CVisitorGroup> party;
        for (std::size_t k = 0; k < m_reservedGroups.size(); ++k) {
            if (m_reservedGroups[k]->m_id == m_reservations[i].group) {
                party = std::move(m_reservedGroups[k]);
                // The party has been moved out, so its empty slot goes at once. The search must
                // stop here, as the later indexes have shifted.
                m_reservedGroups.erase(m_reservedGroups.begin() + static_cast<std::ptrdiff_t>(k));
                break;
            }
        }
        m_reservations[i].group = 0;
        // Marked as done even if no party was found or the shop is closed, so a reservation is
        // handled once.
        m_reservations[i].done = 1;
        if (!party)
            continue;
        if (m_open)
            SeatReservation(std::move(party));
        else
            ShowNotice(576, CString(), 5000);
    }
    if (m_open)
        StaffHourlyStress();
}

void CGame::AnimateStaff() {
    if (IsBusinessDay())
        TickSeatedGuests();
}

// Each weather owns a block of six pictures, one per part of the day. Weather 1 at 10 o'clock
// gives 60 + 1 = 61; weather 9 falls back to the block at 72.
int CGame::WindowViewPattern(int weather, int hour, bool accepting) {
    static const int kBase[5] = {48, 60, 54, 66, 72};
    // A script may set any weather; what the window cannot show counts as
    // "other".
    const int base = kBase[(weather >= 0 && weather <= 4) ? weather : 4];
    int band;
    if (hour >= 6 && hour <= 8)
        band = 0;
    else if (hour >= 9 && hour <= 15)
        band = 1;
    else if (hour >= 16 && hour <= 17)
        band = 2;
    else if (hour == 18)
        band = 3;
    else
        band = accepting ? 4 : 5;
    return base + band;
}

void CGame::SelectHourSlot() {
    // The site gets the current weather before it selects its slot for the hour.
    SyncSiteWeather();
    if (m_site)
        m_site->SelectHourSlot(m_gameTime, m_weekday);
}

void CGame::SyncSiteWeather() {
    if (!m_site)
        return;
    m_site->m_weather = m_weather;
    m_site->m_outdoorTemperature = m_outdoorTemp;
}

void CGame::UpdateWindowView(int weather) {
    // The picture is drawn into the window-view surface at (0, 0) and the
    // rectangle takes its size once the drawing surface is in the game.
    m_windowViewPattern = WindowViewPattern(weather, m_gameTime.GetHour(), m_accepting != 0);
}

void CGame::ShowNotice(unsigned stringId, const CString& arg, int milliseconds) {
    ShowTimedMessage(FormatMessage1(LoadStringId(stringId), arg), MB_ICONEXCLAMATION, milliseconds);
}

void CGame::ShowStatus(unsigned stringId, int milliseconds) {
    SetStatusMessageId(stringId, milliseconds);
}

void CGame::ShowStatus(unsigned stringId, const CString& arg, int milliseconds) {
    SetStatusMessage(FormatMessage1(LoadStringId(stringId), arg), milliseconds);
}
