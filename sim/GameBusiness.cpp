// The business settings that end in the game: the staff's uniforms, loans,
// renewing worn fixtures and the air conditioning, and moving to another
// site. What the player may afford and the questions asked belong to the
// pages; nothing here checks the funds.
#include "sim/Game.h"

#include "data/ShopSite.h"
#include "fw/MessageService.h"
#include "sim/Cook.h"
#include "sim/OtherCostsFigure.h"
#include "sim/SimMath.h"
#include "sim/Waiter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr int kLoanSanctuary = 10000000;
constexpr int kLoanEmergency = 1000000;
constexpr int kLoanPerLevel = 2000000;
constexpr int kLoanLossLimit = -1000000;
// The loan is paid back over 36 periods; each period's interest is one
// 240th of what is owed.
constexpr int kLoanPeriods = 36;
constexpr double kLoanInterestRate = 0.004166666666666667;
constexpr int kAirConditioningCost = 100000;
constexpr unsigned kWaitersMovedText = 603;

void Spend(CGame& game, std::int32_t cost) {
    game.Figure(FIG_FUNDS) = WrapSub(game.Figure(FIG_FUNDS), cost);
    game.m_otherCostsFigure = RaiseOtherCosts(game.m_otherCostsFigure, cost);
}

// A renewed fixture works again, counts as half as old, and costs a quarter
// of its price.
void RenewFixture(CGame& game, CFloorItem& fixture) {
    fixture.m_inOrder = 1;
    fixture.m_daysInUse /= 2;
    Spend(game, fixture.GetRecord().price / 4);
}

// The next free cell for a waiter who cannot stay where it stands. The scan
// position carries over from one waiter to the next: the columns run on to
// the right, and the row within a column starts where the last search left
// it, not at the top. Once a column is searched to its end, so is every
// column after it.
bool NextFreeCell(const CShopSite& site, int& col, int& row) {
    for (; col < site.m_columns; ++col)
        for (; row < site.m_rows; ++row)
            if (site.IsCellFree(col, row))
                return true;
    return false;
}

} // namespace

void CGame::SetUniforms(UniformRecord first, UniformRecord second) {
    m_uniforms[0] = std::move(first);
    m_uniforms[1] = std::move(second);
    for (auto& waiter : m_waiters)
        waiter->SetUniform(waiter->GetProfile().sex == 0 ? m_uniforms[0] : m_uniforms[1]);
}

int CGame::GetLoanLimit(int& emergency) const {
    if (m_figures[FIG_SANCTUARY] != 0)
        return kLoanSanctuary;
    if (m_figures[FIG_FUNDS] <= 0) {
        // One emergency loan per game.
        if (m_emergencyLoan)
            return 0;
        emergency = 1;
        return kLoanEmergency;
    }
    if (m_prevPeriodSales > 0) {
        const std::int32_t margin = WrapSub(m_prevPeriodSales, m_totalCostsFigure);
        if (margin < kLoanLossLimit)
            return 0;
        if (margin <= 0)
            return kLoanPerLevel;
    }
    // A level raised past the top by a script must not overflow the limit.
    const std::int64_t limit = static_cast<std::int64_t>(kLoanPerLevel) * m_figures[FIG_LEVEL];
    return static_cast<int>(std::clamp<std::int64_t>(limit, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

void CGame::TakeLoan(int amount, int emergency) {
    m_figures[FIG_FUNDS] = WrapAdd(m_figures[FIG_FUNDS], amount);
    m_loanBalance = WrapAdd(m_loanBalance, amount);
    m_loanPrincipal = WrapAdd(m_loanPrincipal, amount / kLoanPeriods);
    m_loanInterest = TruncToInt(m_loanBalance * kLoanInterestRate);
    // Once an emergency loan has been taken it stays on record.
    if (!m_emergencyLoan)
        m_emergencyLoan = emergency;
}

void CGame::Renovate(const int flags[4]) {
    CFloorItem* const fixtures[3] = {m_toilet.get(), m_kitchen.get(), m_register.get()};
    bool renewed = false;
    for (int i = 0; i < 3; ++i) {
        // The page offers only what stands on the floor; a flag for a
        // missing fixture renews nothing and costs nothing.
        if (!flags[i] || !fixtures[i])
            continue;
        RenewFixture(*this, *fixtures[i]);
        renewed = true;
    }
    if (flags[3]) {
        m_acStatus = 0;
        Spend(*this, kAirConditioningCost);
    }
    // The workmen keep the shop shut tomorrow; the air conditioning alone is
    // done without closing.
    if (renewed)
        m_renovated = 1;
}

void CGame::Relocate() {
    // The kitchen gives every cook a new pose at once.
    for (auto& cook : m_cooks) {
        cook->m_pose = 0;
        cook->m_poseTimer = 0;
    }
    for (auto& waiter : m_waiters) {
        waiter->m_tables.clear();
        waiter->m_entranceDuty = 0;
        waiter->m_registerDuty = 0;
    }
    // Nothing of the old floor comes along, and nothing is refunded here.
    DeleteTables();
    DeleteSimObjects();

    // Waiters standing where the new floor has no room for them are put on
    // the next free cell.
    bool moved = false;
    if (m_site) {
        int col = 0;
        int row = 0;
        for (auto& waiter : m_waiters) {
            if (m_site->IsCellFree(waiter->m_col, waiter->m_row))
                continue;
            moved = true;
            if (!NextFreeCell(*m_site, col, row))
                continue;
            StaffRecord profile = waiter->GetProfile();
            profile.cell = CellRect{col, row, col + 1, row + 1};
            waiter->SetProfile(profile);
            waiter->m_standbyCol = col;
            waiter->m_standbyRow = row;
            waiter->SetCell(col, row);
            m_site->SetCellFree(col, row, 1);
            ++col;
        }
    }
    if (moved)
        AfxMessageBox(kWaitersMovedText, MB_ICONEXCLAMATION);

    // The music belonged to the old premises.
    m_sound.m_bgmFile.Empty();
}
