/*
 * Checks that the report dialogs show the figures they are given. Each test fills a plain report
 * object with strings, hands it over with SetReport and only then runs the dialog. RunAndLook
 * reads the controls back by their ids while the dialog is up, then ends it, so DoModal returns to
 * the test. The values are chosen so that a text in the wrong control is noticed.
 */
#include "dialogs/DayReportDlg.h"
#include "dialogs/MonthlyReportDlg.h"
#include "dialogs/OpenShopDlg.h"

#include "sim/DayReportDialog.h"
#include "sim/OpenShopDialog.h"
#include "sim/PeriodReportDialog.h"

#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the dialog and looks at it while it is up; the look ends the run
// with the given code (as the OK button or the watchdog would).
int RunAndLook(CDialog& dialog, const std::function<void()>& look, int end = IDOK) {
    // DoModal blocks, so the look has to be queued before it; the timer fires once the dialog's
    // event loop runs. The window serves as the timer's context, so the call is dropped if the
    // window is gone. Capturing by reference works because this function does not return before
    // DoModal does.
    QTimer::singleShot(0, dialog.GetWindow(), [&] {
        look();
        // A failed ASSERT in the look only returns from the look, so this line is still reached
        // and the run does not hang.
        dialog.EndDialog(end);
    });
    return dialog.DoModal();
}

struct ReservationCase {
    int reservations;
};

class OpenShopDlgTest : public ::testing::TestWithParam<ReservationCase> {};

// Rows are filled from the top: with 2 reservations rows 0 and 1 must have an enabled label, a
// time and a number of persons, and the rows from 2 on a disabled label and empty texts.
TEST_P(OpenShopDlgTest, OnlyRowsWithAReservationReadNormally) {
    COpenShopDialog report;
    report.m_month = "4";
    report.m_day = "12";
    report.m_weekday = CString::FromUtf8("（五）");
    report.m_purchases = "12,000";
    // The count must not exceed the size of the report's reservation arrays, as nothing here
    // checks it.
    for (int i = 0; i < GetParam().reservations; ++i) {
        report.m_reservationTimes[static_cast<std::size_t>(i)] = "12:30";
        report.m_reservationPersons[static_cast<std::size_t>(i)] = "4";
    }
    COpenShopDlg dialog;
    dialog.SetReport(report);
    const int result = RunAndLook(dialog, [&] {
        for (int i = 0; i < COpenShopDlg::kRows; ++i) {
            const bool booked = i < GetParam().reservations;
            QWidget* label = dialog.GetDlgItem(COpenShopDlg::kPersonLabelIds[i]);
            // Stops the look at a missing label, because the next line dereferences the pointer.
            ASSERT_NE(nullptr, label);
            EXPECT_EQ(booked, label->isEnabled()) << "row " << i;
            EXPECT_EQ(booked, !dialog.GetDlgItemText(COpenShopDlg::kTimeIds[i]).IsEmpty());
            EXPECT_EQ(booked, !dialog.GetDlgItemText(COpenShopDlg::kPersonIds[i]).IsEmpty());
        }
        EXPECT_EQ(CString("4"), dialog.GetDlgItemText(1281));
        EXPECT_EQ(CString("12"), dialog.GetDlgItemText(1097));
        EXPECT_EQ(CString::FromUtf8("（五）"), dialog.GetDlgItemText(1283));
        EXPECT_EQ(CString("12,000"), dialog.GetDlgItemText(1107));
    });
    EXPECT_EQ(IDOK, result);
}

INSTANTIATE_TEST_SUITE_P(Reservations, OpenShopDlgTest,
                         ::testing::Values(ReservationCase{0}, ReservationCase{2}, ReservationCase{5}),
                         [](const ::testing::TestParamInfo<ReservationCase>& info) {
                             // The suffix becomes part of the test name, so it must be unique and
                             // made of letters and digits, as in booked2.
                             return "booked" + std::to_string(info.param.reservations);
                         });

TEST(DayReportDlgTest, FewerDishesThanRowsLeaveTheRestEmpty) {
    CDayReportDialog report;
    report.m_guests = "31";
    report.m_sales = "45,600";
    report.m_dishNames[0] = "curry";
    report.m_dishCounts[0] = "12";
    report.m_dishNames[1] = "soup";
    report.m_dishCounts[1] = "3";
    report.m_notes = CString("first\r\nsecond");
    CDayReportDlg dialog;
    dialog.SetReport(report);
    RunAndLook(dialog, [&] {
        EXPECT_EQ(CString("31"), dialog.GetDlgItemText(1292));
        EXPECT_EQ(CString("45,600"), dialog.GetDlgItemText(1293));
        EXPECT_EQ(CString("curry"), dialog.GetDlgItemText(1165));
        // This is the count of the second dish, so both a first and a later row are checked.
        EXPECT_EQ(CString("3"), dialog.GetDlgItemText(1298));
        for (int i = 2; i < CDayReportDlg::kDishes; ++i) {
            EXPECT_TRUE(dialog.GetDlgItemText(CDayReportDlg::kDishIds[i]).IsEmpty()) << i;
            EXPECT_TRUE(dialog.GetDlgItemText(CDayReportDlg::kCountIds[i]).IsEmpty()) << i;
        }
        // Find gives -1 when the text is missing. Looking only for the second line shows that the
        // notes go on past the line break, whatever form the control gives that break.
        EXPECT_NE(-1, dialog.GetDlgItemText(1095).Find(CString("second")));
    });
}

TEST(MonthlyReportDlgTest, EveryFigureLandsInItsControl) {
    CPeriodReportDialog report;
    struct Field {
        // A pointer to member lets one table drive both the filling and the check, so a new figure
        // needs only one new entry.
        CString CPeriodReportDialog::*member;
        int id;
    };
    const Field fields[] = {
        {&CPeriodReportDialog::m_month, 1281},           {&CPeriodReportDialog::m_sales, 1110},
        {&CPeriodReportDialog::m_income, 1111},          {&CPeriodReportDialog::m_purchases, 1217},
        {&CPeriodReportDialog::m_wages, 1220},           {&CPeriodReportDialog::m_rent, 1223},
        {&CPeriodReportDialog::m_electricity, 1226},     {&CPeriodReportDialog::m_consumables, 1230},
        {&CPeriodReportDialog::m_otherCosts, 1232},      {&CPeriodReportDialog::m_loanRepayment, 1234},
        {&CPeriodReportDialog::m_operatingProfit, 1236}, {&CPeriodReportDialog::m_loanInterest, 1238},
        {&CPeriodReportDialog::m_profit, 1240},          {&CPeriodReportDialog::m_netProfit, 1326},
        {&CPeriodReportDialog::m_previousFunds, 1324},   {&CPeriodReportDialog::m_otherExpenses, 1235},
        {&CPeriodReportDialog::m_funds, 1323},           {&CPeriodReportDialog::m_guests, 1109},
    };
    int n = 0;
    // Every figure gets its own number in table order, from 1000 for m_month to 1017 for m_guests,
    // so two swapped controls cannot pass.
    for (const Field& f : fields)
        report.*f.member = CString(std::to_string(1000 + n++));
    for (int i = 0; i < CPeriodReportDialog::kDishRows; ++i) {
        report.m_dishNames[static_cast<std::size_t>(i)] = CString("dish" + std::to_string(i));
        // Counts fall from 50 while the names count up from dish0, so a row shifted by one shows
        // in both columns.
        report.m_dishCounts[static_cast<std::size_t>(i)] = CString(std::to_string(50 - i));
    }
    CMonthlyReportDlg dialog;
    dialog.SetReport(report);
    const int result = RunAndLook(
        dialog,
        [&] {
            // Starts the numbering again, so that each field is compared with the number it was
            // given above; the table order must be the same in both loops.
            n = 0;
            for (const Field& f : fields)
                EXPECT_EQ(CString(std::to_string(1000 + n++)), dialog.GetDlgItemText(f.id)) << f.id;
            // This loop runs over the dialog's rows and the filling over the report's, so the
            // dialog must not have more rows than the report.
            for (int i = 0; i < CMonthlyReportDlg::kDishes; ++i) {
                EXPECT_EQ(CString("dish" + std::to_string(i)),
                          dialog.GetDlgItemText(CMonthlyReportDlg::kDishIds[i]));
                EXPECT_EQ(CString(std::to_string(50 - i)),
                          dialog.GetDlgItemText(CMonthlyReportDlg::kCountIds[i]));
            }
        },
        IDCANCEL);
    // Closed from outside, as the watchdog closes it.
    EXPECT_EQ(IDCANCEL, result);
}

} // namespace
