#include "fw/qt/Dialog.h"

#include "fw/qt/DataExchange.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

// The window of a CDialog: the keys and the close box that stand for the
// dialog's buttons come back to the dialog as commands.
class CDialogWindow : public QDialog {
public:
    CDialogWindow(CDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}

    // Escape and the close box.
    void reject() override { m_owner->OnCommand(IDCANCEL); }
    void accept() override { m_owner->OnCommand(IDOK); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && event->modifiers() == Qt::NoModifier && !HasDefaultButton()) {
            m_owner->OnCommand(IDOK);
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    bool HasDefaultButton() const {
        for (QPushButton* b : findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled() && (b->isDefault() || (b->autoDefault() && b->hasFocus())))
                return true;
        return false;
    }

    CDialog* m_owner;
};

} // namespace

CDialog::CDialog(int templateId, QWidget* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog() {
    DestroyWindow();
}

QWidget* CDialog::MakeWindow(QWidget* parent) {
    return new CDialogWindow(this, parent);
}

QWidget* CDialog::GetWindow() {
    if (!GetWidget())
        AttachWidget(MakeWindow(m_parent));
    return GetWidget();
}

void CDialog::EnsureInitialised() {
    GetWindow();
    if (m_initialised)
        return;
    m_initialised = true;
    CreateControls();
}

int CDialog::DoModal() {
    if (m_running)
        return IDCANCEL; // already open: a second loop on it could never end cleanly
    m_endRequested = false;
    m_result = IDCANCEL;
    EnsureInitialised();
    QDialog* dialog = GetDialog();
    if (!dialog)
        return IDCANCEL;
    // The members reach the controls each time the dialog opens.
    // (A dialog shows with the focus on its first control either way.)
    OnInitDialog();
    if (m_endRequested)
        return m_result;
    dialog->setWindowModality(Qt::ApplicationModal);
    m_running = true;
    dialog->exec();
    m_running = false;
    return m_result;
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_endRequested = true;
    if (m_running) {
        if (QDialog* dialog = GetDialog())
            dialog->done(result);
    }
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::UpdateData(bool save) {
    CDataExchange dx(this, save);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return false;
    }
    return true;
}

void CDialog::OnOK() {
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

bool CDialog::OnCommand(int id) {
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return CWnd::OnCommand(id);
}
