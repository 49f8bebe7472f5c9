/*
 * Builds the window that opens the day and fills it with ready-made texts. SetReport copies the
 * texts in, CreateControls makes the widgets and registers them by control id, and DoDataExchange
 * ties the field ids to the copied members. OnInitDialog then greys the labels of empty
 * reservation rows. SetReport has to run before the window is initialised, because OnInitDialog
 * reads the times it copied.
 */
#include "dialogs/OpenShopDlg.h"

#include "dialogs/ReportForm.h"
#include "fw/qt/DataExchange.h"
#include "sim/OpenShopDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace reportform;

COpenShopDlg::COpenShopDlg(QWidget* parent) : CDialog(kTemplateId, parent) {}

void COpenShopDlg::SetReport(const COpenShopDialog& report) {
    m_month = report.m_month;
    m_day = report.m_day;
    m_weekday = report.m_weekday;
    m_weather = report.m_weather;
    m_temperature = report.m_temperature;
    m_purchases = report.m_purchases;
    m_times = report.m_reservationTimes;
    m_persons = report.m_reservationPersons;
}

// A field id added here needs a matching line in DoDataExchange, or nothing there fills the field.
void COpenShopDlg::CreateControls() {
    QWidget* w = GetWindow();
    w->setWindowTitle(QString::fromUtf8("開店"));
    auto* top = new QVBoxLayout(w);

    auto* head = new QHBoxLayout;
    auto* picture = new QLabel(w);
    picture->setPixmap(Picture(kTemplateId));
    head->addWidget(picture);
    auto* right = new QVBoxLayout;
    right->addWidget(Label(w, "早安。開店時間到了。"));

    auto* date = new QHBoxLayout;
    date->addWidget(Field(*this, w, 1281));
    date->addWidget(Label(w, "月"));
    date->addWidget(Field(*this, w, 1097));
    date->addWidget(Label(w, "日"));
    date->addWidget(Field(*this, w, 1283, false));
    right->addLayout(date);

    auto* grid = new QGridLayout;
    // Row puts its field one column right of its label, so column 1 lines the weather up with the
    // temperature and purchases below.
    grid->addWidget(Field(*this, w, 1285, false), 0, 1);
    Row(*this, grid, 1, "室外氣溫：", 1257, "度");
    Row(*this, grid, 2, "進貨：", 1107, "圓");
    right->addLayout(grid);
    head->addLayout(right);
    top->addLayout(head);

    auto* box = new QGroupBox(QString::fromUtf8("本日預約"), w);
    auto* rows = new QGridLayout(box);
    for (int i = 0; i < kRows; ++i) {
        rows->addWidget(Field(*this, box, kTimeIds[i], false), i, 0);
        rows->addWidget(Field(*this, box, kPersonIds[i]), i, 1);
        // Registered by id, unlike the fixed labels above, because OnInitDialog has to find it
        // again to grey it.
        rows->addWidget(IdLabel(*this, box, kPersonLabelIds[i], "位客人"), i, 2);
    }
    top->addWidget(box);

    auto* buttons = new QDialogButtonBox(w);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    AddControl(IDOK, ok);
    top->addWidget(buttons);
}

void COpenShopDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, 1281, m_month);
    DDX_Text(pDX, 1097, m_day);
    DDX_Text(pDX, 1283, m_weekday);
    DDX_Text(pDX, 1285, m_weather);
    DDX_Text(pDX, 1257, m_temperature);
    DDX_Text(pDX, 1107, m_purchases);
    // Both arrays share the row index: row 2 ties m_times[2] to 1289 and m_persons[2] to 1294.
    for (int i = 0; i < kRows; ++i) {
        DDX_Text(pDX, kTimeIds[i], m_times[static_cast<std::size_t>(i)]);
        DDX_Text(pDX, kPersonIds[i], m_persons[static_cast<std::size_t>(i)]);
    }
}

bool COpenShopDlg::OnInitDialog() {
    const bool focus = CDialog::OnInitDialog();
    // Rows without a reservation keep their label greyed, so only the real
    // reservations read normally.
    for (int i = 0; i < kRows; ++i)
        EnableDlgItem(kPersonLabelIds[i], !m_times[static_cast<std::size_t>(i)].IsEmpty());
    return focus;
}
