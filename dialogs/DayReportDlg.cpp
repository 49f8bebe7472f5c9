/*
 * Shows a finished day report in a window. SetReport copies the texts into members, CreateControls
 * builds the widgets under numeric ids, and DoDataExchange ties each id to its member. An id has
 * to be the same in both places, so the two methods change together. SetReport has to run before
 * the exchange that fills the controls.
 */
#include "dialogs/DayReportDlg.h"

#include "dialogs/ReportForm.h"
#include "fw/qt/DataExchange.h"
#include "sim/DayReportDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace reportform;

CDayReportDlg::CDayReportDlg(QWidget* parent) : CDialog(kTemplateId, parent) {}

void CDayReportDlg::SetReport(const CDayReportDialog& report) {
    m_guests = report.m_guests;
    m_sales = report.m_sales;
    m_purchases = report.m_purchases;
    m_grossProfit = report.m_grossProfit;
    m_average = report.m_average;
    m_dishes = report.m_dishNames;
    m_counts = report.m_dishCounts;
    m_notes = report.m_notes;
}

void CDayReportDlg::CreateControls() {
    QWidget* w = GetWindow();
    w->setWindowTitle(QString::fromUtf8("打烊"));
    auto* top = new QVBoxLayout(w);

    auto* head = new QHBoxLayout;
    auto* picture = new QLabel(w);
    picture->setPixmap(Picture(kTemplateId));
    head->addWidget(picture);
    auto* right = new QVBoxLayout;
    right->addWidget(Label(w, "辛苦您了。今天營業結束。"));
    auto* grid = new QGridLayout;
    Row(*this, grid, 0, "本日顧客總數", 1292, "名");
    Row(*this, grid, 1, "本日營業額", 1293, "圓");
    Row(*this, grid, 2, "本日進貨值", 1294, "圓");
    Row(*this, grid, 3, "本日毛利", 1295, "圓");
    Row(*this, grid, 4, "本日平均每客單價", 1296, "圓");
    right->addLayout(grid);
    head->addLayout(right);
    top->addLayout(head);

    auto* best = new QGroupBox(QString::fromUtf8("本日最受歡迎菜色BEST 5"), w);
    auto* rows = new QGridLayout(best);
    for (int i = 0; i < kDishes; ++i) {
        // The temporary byte array lives until the end of this statement, so its pointer stays
        // valid throughout the call to Label.
        rows->addWidget(Label(best, QString::number(i + 1).toUtf8().constData()), i, 0);
        rows->addWidget(Field(*this, best, kDishIds[i], false), i, 1);
        rows->addWidget(Field(*this, best, kCountIds[i]), i, 2);
    }
    top->addWidget(best);

    auto* notesBox = new QGroupBox(QString::fromUtf8("特別事項"), w);
    auto* notesLayout = new QVBoxLayout(notesBox);
    auto* notes = new QPlainTextEdit(notesBox);
    notes->setReadOnly(true);
    notes->setFixedHeight(72);
    // This box is built here and not by Row or Field, so it is registered by hand, under the id
    // DoDataExchange uses for the notes.
    AddControl(1095, notes);
    notesLayout->addWidget(notes);
    top->addWidget(notesBox);

    auto* buttons = new QDialogButtonBox(w);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    AddControl(IDOK, ok);
    top->addWidget(buttons);
}

void CDayReportDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, 1292, m_guests);
    DDX_Text(pDX, 1293, m_sales);
    DDX_Text(pDX, 1294, m_purchases);
    DDX_Text(pDX, 1295, m_grossProfit);
    DDX_Text(pDX, 1296, m_average);
    for (int i = 0; i < kDishes; ++i) {
        // One index picks the name, the count and both ids: i = 0 ties ids 1165 and 1297 to the
        // first dish, the row shown with rank 1.
        DDX_Text(pDX, kDishIds[i], m_dishes[static_cast<std::size_t>(i)]);
        DDX_Text(pDX, kCountIds[i], m_counts[static_cast<std::size_t>(i)]);
    }
    DDX_Text(pDX, 1095, m_notes);
}
