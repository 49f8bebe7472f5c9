/*
 * Lays out one month's figures in a window, with income, costs, profit and totals on the left and
 * the ranking of dishes on the right. The report arrives as text through SetReport and waits in
 * members; DoDataExchange then connects each member to the control that CreateControls made under
 * the same id. No amount is calculated or formatted here, so the texts have to be ready before
 * SetReport is called.
 */
#include "dialogs/MonthlyReportDlg.h"

#include "dialogs/ReportForm.h"
#include "fw/qt/DataExchange.h"
#include "sim/PeriodReportDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace reportform;

CMonthlyReportDlg::CMonthlyReportDlg(QWidget* parent) : CDialog(kTemplateId, parent) {}

// Each text that DoDataExchange uses is replaced here, so a second report given to the same dialog
// leaves nothing of the first.
void CMonthlyReportDlg::SetReport(const CPeriodReportDialog& report) {
    m_month = report.m_month;
    m_sales = report.m_sales;
    m_income = report.m_income;
    m_purchases = report.m_purchases;
    m_wages = report.m_wages;
    m_rent = report.m_rent;
    m_electricity = report.m_electricity;
    m_consumables = report.m_consumables;
    m_otherCosts = report.m_otherCosts;
    m_loanRepayment = report.m_loanRepayment;
    m_operatingProfit = report.m_operatingProfit;
    m_loanInterest = report.m_loanInterest;
    m_profit = report.m_profit;
    m_netProfit = report.m_netProfit;
    m_fundsIncrease = report.m_previousFunds;
    m_otherExpenses = report.m_otherExpenses;
    m_funds = report.m_funds;
    m_guests = report.m_guests;
    m_dishes = report.m_dishNames;
    m_counts = report.m_dishCounts;
}

void CMonthlyReportDlg::CreateControls() {
    QWidget* w = GetWindow();
    w->setWindowTitle(QString::fromUtf8("月次報告"));
    auto* top = new QVBoxLayout(w);

    auto* heading = new QHBoxLayout;
    // The month's field stands before the fixed words so that the two read as one heading; the
    // stretch takes the spare width and keeps them at the left.
    heading->addWidget(Field(*this, w, 1281));
    heading->addWidget(Label(w, "月收支"));
    heading->addStretch();
    top->addLayout(heading);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;

    auto* income = new QGroupBox(w);
    auto* incomeGrid = new QGridLayout(income);
    Row(*this, incomeGrid, 0, "營業額", 1110, "圓");
    Row(*this, incomeGrid, 1, "其他", 1111, "圓");
    left->addWidget(income);

    auto* costs = new QGroupBox(w);
    auto* costGrid = new QGridLayout(costs);
    Row(*this, costGrid, 0, "原料費用", 1217, "圓");
    Row(*this, costGrid, 1, "人事費用", 1220, "圓");
    Row(*this, costGrid, 2, "租金", 1223, "圓");
    Row(*this, costGrid, 3, "電費", 1226, "圓");
    Row(*this, costGrid, 4, "消耗品", 1230, "圓");
    Row(*this, costGrid, 5, "其他", 1232, "圓");
    Row(*this, costGrid, 6, "賠償費", 1234, "圓");
    left->addWidget(costs);

    auto* profit = new QGroupBox(w);
    auto* profitGrid = new QGridLayout(profit);
    Row(*this, profitGrid, 0, "營業利益", 1236, "圓");
    Row(*this, profitGrid, 1, "融資利息", 1238, "圓");
    // This row has no caption; its id, 1240, is what links it to m_profit.
    Row(*this, profitGrid, 2, nullptr, 1240, "圓");
    left->addWidget(profit);

    auto* totals = new QGridLayout;
    // The ids do not run in order here. Rows are placed by row number and tied to members by id,
    // so moving a row needs no change in DoDataExchange.
    Row(*this, totals, 0, "純利益", 1326, "圓");
    Row(*this, totals, 1, "本月增加資金", 1324, "圓");
    Row(*this, totals, 2, "其他支出", 1235, "圓");
    Row(*this, totals, 3, "總資金", 1323, "圓");
    Row(*this, totals, 4, "來店人數", 1109, "人");
    left->addLayout(totals);
    columns->addLayout(left);

    auto* best = new QGroupBox(QString::fromUtf8("最受歡迎菜色 BEST10"), w);
    auto* rows = new QGridLayout(best);
    for (int i = 0; i < kDishes; ++i) {
        // The rank counts from 1 and i from 0, so the row showing 1 holds the controls for
        // m_dishes[0] and m_counts[0].
        rows->addWidget(Label(best, QString::number(i + 1).toUtf8().constData()), i, 0);
        rows->addWidget(Field(*this, best, kDishIds[i], false), i, 1);
        rows->addWidget(Field(*this, best, kCountIds[i]), i, 2);
    }
    // Aligned to the top, the box keeps its own height instead of stretching to that of the left
    // column.
    columns->addWidget(best, 0, Qt::AlignTop);
    top->addLayout(columns);

    auto* buttons = new QDialogButtonBox(w);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    AddControl(IDOK, ok);
    top->addWidget(buttons);
}

void CMonthlyReportDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, 1281, m_month);
    DDX_Text(pDX, 1110, m_sales);
    DDX_Text(pDX, 1111, m_income);
    DDX_Text(pDX, 1217, m_purchases);
    DDX_Text(pDX, 1220, m_wages);
    DDX_Text(pDX, 1223, m_rent);
    DDX_Text(pDX, 1226, m_electricity);
    DDX_Text(pDX, 1230, m_consumables);
    DDX_Text(pDX, 1232, m_otherCosts);
    DDX_Text(pDX, 1234, m_loanRepayment);
    DDX_Text(pDX, 1236, m_operatingProfit);
    DDX_Text(pDX, 1238, m_loanInterest);
    DDX_Text(pDX, 1240, m_profit);
    DDX_Text(pDX, 1326, m_netProfit);
    DDX_Text(pDX, 1324, m_fundsIncrease);
    DDX_Text(pDX, 1235, m_otherExpenses);
    DDX_Text(pDX, 1323, m_funds);
    DDX_Text(pDX, 1109, m_guests);
    // The id arrays and the text arrays are walked with one index, so they must keep the same
    // order and hold at least kDishes entries.
    for (int i = 0; i < kDishes; ++i) {
        DDX_Text(pDX, kDishIds[i], m_dishes[static_cast<std::size_t>(i)]);
        DDX_Text(pDX, kCountIds[i], m_counts[static_cast<std::size_t>(i)]);
    }
}
