// The seven-day settlement, and the toilet rota that sends the waiters
// cleaning.
#include "data/ShopSite.h"
#include "data/TextFunctions.h"
#include "sim/Game.h"
#include "sim/PeriodReportDialog.h"
#include "sim/SimMath.h"

namespace {

// Electricity and consumables each cost this part of the period's sales.
constexpr double kRunningCostShare = 0.05;
// Where the maintenance of the four bought layers (exterior wall, interior
// wall, entrance, floor) lies among the site's layer values.
constexpr int kMaintenanceValues = 12;
constexpr int kLayersWithMaintenance = 4;
// A loan left with less than this after a repayment is written off.
constexpr std::int32_t kLoanWriteOff = 2;
constexpr int kMinutesPerDay = 24 * 60;

CString Decimal(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

} // namespace

std::int32_t CGame::ComputeWages() const {
    // Cut after each person: a minute at a low wage earns nothing.
    std::int32_t w = 0;
    const StaffFigures staff = CollectStaffFigures();
    for (const WaiterFigures& p : staff.waiters)
        w = TruncToInt(p.minutesWorked * (1.0 / 60) * p.hourlyWage + w);
    for (const CookFigures& p : staff.cooks)
        w = TruncToInt(p.minutesWorked * (1.0 / 60) * p.hourlyWage + w);
    return w;
}

std::int32_t CGame::LayerMaintenance() const {
    std::int32_t sum = 0;
    if (!m_site)
        return sum;
    for (int k = 0; k < kLayersWithMaintenance; ++k)
        sum = WrapAdd(sum, m_site->m_layerValues[kMaintenanceValues + k]);
    return sum;
}

std::int32_t CGame::SecurityFees() const {
    std::int32_t sum = 0;
    for (int k = 0; k < 4; ++k)
        if (m_securityFlag[k])
            sum = WrapAdd(sum, kSecurityFees[k]);
    return sum;
}

void CGame::EndMonth() {
    const std::int32_t wages = ComputeWages();
    m_periodWages = wages;
    m_periodPurchaseFigure = m_periodPurchases;
    m_periodPurchases = 0;
    const std::int32_t purchases = m_periodPurchaseFigure;

    // The last instalment pays only what is left: a principal that does not
    // divide the loan would otherwise be charged in full once more.
    std::int32_t repayment = 0;
    if (m_loanBalance > 0)
        repayment = ClampInt(m_loanPrincipal, 0, m_loanBalance);
    m_loanBalance = WrapSub(m_loanBalance, repayment);

    const std::int32_t sales = m_periodSales;
    const std::int32_t rent = m_figures[FIG_RENT];
    const std::int32_t base = WrapAdd(WrapAdd(m_loanInterest, rent), WrapAdd(wages, repayment));
    // Electricity, then consumables, each cut on its own.
    std::int32_t running = TruncToInt(sales * kRunningCostShare + base);
    running = TruncToInt(sales * kRunningCostShare + running);
    const std::int32_t share = TruncToInt(sales * kRunningCostShare);

    const std::int32_t other = WrapAdd(WrapAdd(LayerMaintenance(), SecurityFees()), m_cleaningFeesDue);
    m_cleaningFeesDue = 0;
    const std::int32_t totalCosts = WrapAdd(running, other);

    // What the floor plan, the purchases and the renovations spent during
    // the period is replaced here by the period's other costs.
    m_otherCostsFigure = other;
    m_totalCostsFigure = totalCosts;
    const std::int32_t operating = WrapSub(sales, totalCosts);
    const std::int32_t profit = WrapSub(operating, purchases);
    m_profit = profit;
    m_figures[FIG_FUNDS] = WrapSub(m_figures[FIG_FUNDS], totalCosts);
    m_halfProfit = operating > 0 ? TruncToInt(operating * 0.5) : 0;

    const std::int32_t guests = SumGuestsThisPeriod();

    CPeriodReportDialog dialog;
    dialog.m_month = Decimal(m_periodCounters[PC_LAST_OPEN_MONTH]);
    dialog.m_sales = FormatMoney(sales);
    dialog.m_income = FormatMoney(m_income);
    dialog.m_purchases = FormatMoney(purchases);
    dialog.m_wages = FormatMoney(wages);
    dialog.m_rent = FormatMoney(rent);
    dialog.m_electricity = FormatMoney(share);
    dialog.m_consumables = FormatMoney(share);
    dialog.m_otherCosts = FormatMoney(other);
    dialog.m_loanRepayment = FormatMoney(repayment);
    dialog.m_otherExpenses = FormatMoney(m_otherCostsFigure);
    dialog.m_funds = FormatMoney(m_figures[FIG_FUNDS]);
    dialog.m_previousFunds = FormatMoney(m_periodCounters[PC_LAST_FUNDS]);
    dialog.m_operatingProfit = FormatMoney(operating);
    dialog.m_loanInterest = FormatMoney(m_loanInterest);
    dialog.m_profit = FormatMoney(profit);
    dialog.m_netProfit = FormatMoney(profit);
    dialog.m_guests = Decimal(guests);
    NameCount entry;
    for (int i = 0; i < CPeriodReportDialog::kDishRows && m_dishPeriod.GetAt(i, entry); ++i) {
        dialog.m_dishNames[i] = entry.name;
        dialog.m_dishCounts[i] = Decimal(entry.count);
    }
    PlayEffect("month.wav");
    RunTimedDialog(&dialog, kPeriodReportMs);

    RankShops();
    CheckPromotion();

    m_periodCounters[PC_LAST_MONTH] = m_periodCounters[PC_LAST_OPEN_MONTH];
    m_periodCounters[PC_LAST_SALES] = sales;
    m_periodCounters[PC_LAST_INCOME] = m_income;
    m_periodCounters[PC_LAST_PURCHASES] = purchases;
    m_periodCounters[PC_LAST_WAGES] = wages;
    m_periodCounters[PC_LAST_RENT] = rent;
    m_periodCounters[PC_LAST_OTHER_COSTS] = other;
    m_periodCounters[PC_LAST_OTHER_COSTS_FIGURE] = m_otherCostsFigure;
    m_periodCounters[PC_LAST_GUESTS] = guests;
    m_periodCounters[PC_LAST_PRINCIPAL] = repayment;
    m_periodCounters[PC_LAST_FUNDS_BEFORE] = m_periodCounters[PC_LAST_FUNDS];
    m_periodCounters[PC_LAST_FUNDS] = m_figures[FIG_FUNDS];
    m_periodCounters[PC_LAST_PROFIT] = profit;
    m_periodCounters[PC_LAST_INTEREST] = m_loanInterest;
    m_income = 0;

    // Guests, month history, dish rankings; the period's sums start again.
    FilePeriodStatistics();
    ClearStaffMinutesWorked();

    if (m_loanBalance < kLoanWriteOff) {
        m_loanBalance = 0;
        m_loanPrincipal = 0;
        m_loanInterest = 0;
    }
}

int CGame::AddHhmm(int hhmm, int span) {
    const int minutes = (hhmm / 100) * 60 + hhmm % 100 + (span / 100) * 60 + span % 100;
    const int wrapped = ((minutes % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
    return (wrapped / 60) * 100 + wrapped % 60;
}

void CGame::RotateToiletCleaning() {
    // A rota time that passes while somebody is already cleaning, or while
    // the shop is shut, sends nobody; the rota still moves on in time.
    if (m_open && !m_rota.empty() && !m_toiletCleaning) {
        const std::size_t count = m_rota.size();
        std::size_t taken = count;
        for (std::size_t i = 0; i < count; ++i) {
            if (m_rota[i].next) {
                taken = i;
                break;
            }
        }
        if (taken == count) {
            m_rota[0].next = 1;
        } else {
            const CString name = m_rota[taken].waiterName;
            m_rota[taken].next = 0;
            m_rota[(taken + 1) % count].next = 1;
            if (SendWaiterToCleanToilet(name))
                m_toiletCleaning = 1;
        }
    }
    m_nextRotaTime = AddHhmm(m_nextRotaTime, m_rotaInterval);
}
