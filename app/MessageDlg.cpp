/*
 * Builds a notice in two stages around the text and icon value kept by the constructor.
 * CreateControls lays out blank labels and the OK button and registers each under its id.
 * OnInitDialog then looks the labels up by those ids to fill them, so the controls must exist by
 * that time.
 */
#include "app/MessageDlg.h"

#include "fw/MessageService.h"
#include "fw/qt/QtText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CMessageDlg::CMessageDlg(const CString& text, QWidget* parent, unsigned icon)
    : CDialog(kTemplateId, parent), m_text(text), m_icon(icon) {}

// The value is compared whole: 48 gives the warning picture, while 49 matches no case, returns
// false and leaves *which untouched.
bool CMessageDlg::IconFor(unsigned icon, QStyle::StandardPixmap* which) {
    switch (icon) {
    case MB_ICONSTOP:
        *which = QStyle::SP_MessageBoxCritical;
        return true;
    case MB_ICONQUESTION:
        *which = QStyle::SP_MessageBoxQuestion;
        return true;
    case MB_ICONEXCLAMATION:
        *which = QStyle::SP_MessageBoxWarning;
        return true;
    case MB_ICONINFORMATION:
        *which = QStyle::SP_MessageBoxInformation;
        return true;
    default:
        return false;
    }
}

void CMessageDlg::CreateControls() {
    QWidget* w = GetWindow();
    w->setWindowTitle(QStringLiteral("Korvel"));
    auto* top = new QVBoxLayout(w);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(w);
    // Leaves room for the 32 x 32 picture and keeps its place when there is no icon, so the text
    // doesn't shift.
    icon->setFixedSize(40, 40);
    AddControl(kIconId, icon);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new QLabel(w);
    text->setWordWrap(true);
    // 149 x 57 dialog units.
    text->setMinimumSize(224, 93);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddControl(kTextId, text);
    // The stretch of 1 gives spare width to the text, not the icon.
    row->addWidget(text, 1);
    top->addLayout(row);
    auto* buttons = new QDialogButtonBox(w);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    AddControl(IDOK, ok);
    top->addWidget(buttons);
}

bool CMessageDlg::OnInitDialog() {
    const bool focus = CDialog::OnInitDialog();
    QStyle::StandardPixmap which{};
    if (IconFor(m_icon, &which)) {
        if (auto* icon = GetDlgItemAs<QLabel>(kIconId))
            icon->setPixmap(QApplication::style()->standardIcon(which).pixmap(32, 32));
    }
    SetDlgItemText(kTextId, m_text);
    return focus;
}
