#pragma once
// A modal dialog of the game. The dialog owns its window (a QDialog made when
// first needed); the game's dialog classes derive from CDialog, build their
// controls (CreateControls or OnInitDialog) and register them by id, move
// values in and out through DoDataExchange, and end the run with EndDialog.
#include "fw/MessageService.h" // IDOK, IDCANCEL
#include "fw/qt/Wnd.h"

#include <QDialog>

class CDataExchange;

class CDialog : public CWnd {
public:
    CDialog(int templateId, QWidget* parent = nullptr);
    ~CDialog() override;

    int GetTemplateId() const { return m_templateId; }

    // Runs the dialog application-modal and returns the code it ended with
    // (IDOK, IDCANCEL, or what EndDialog was given). A dialog already open
    // answers IDCANCEL at once.
    virtual int DoModal();
    // Ends the run with the given code (also when called from OnInitDialog,
    // before the dialog is even shown).
    void EndDialog(int result);
    bool IsRunning() const { return m_running; }

    // Called each time DoModal opens the dialog (a page: on its first show),
    // after CreateControls, before it shows. The default moves the members
    // into the controls (UpdateData(false)). Build controls in
    // CreateControls, which runs once, not here.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    // save = true: controls to members, with validation; false on a failed
    // validation (the player has been told, and the control has the focus).
    bool UpdateData(bool save = true);

    // IDOK: validate, then end with IDOK. IDCANCEL: end with IDCANCEL.
    virtual void OnOK();
    virtual void OnCancel();
    // IDOK and IDCANCEL go to OnOK and OnCancel; the rest to the mapped
    // handlers.
    bool OnCommand(int id) override;

    // The window, made on first use (controls are its children).
    QWidget* GetWindow();
    QDialog* GetDialog() { return qobject_cast<QDialog*>(GetWindow()); }
    QWidget* GetParentWidget() const { return m_parent; }

protected:
    // The place to build the controls: called once when the window is made.
    virtual void CreateControls() {}
    // The window to make; a dialog makes a QDialog, a page a plain widget.
    virtual QWidget* MakeWindow(QWidget* parent);
    // Makes the window and runs CreateControls and OnInitDialog once.
    void EnsureInitialised();
    bool IsInitialised() const { return m_initialised; }

private:
    int m_templateId;
    QPointer<QWidget> m_parent;
    bool m_initialised = false;
    bool m_running = false;
    bool m_endRequested = false;
    int m_result = IDCANCEL;
};
