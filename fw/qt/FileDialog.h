#pragma once
// The open and save dialogs, with the game's filter strings
// ("name (*.ext)|*.ext||": pairs of a shown name and its patterns).
#include "fw/CString.h"

#include <QString>

class QWidget;

class CFileDialog {
public:
    CFileDialog(bool openFileDialog, const CString& defaultExtension = CString(),
                const CString& fileName = CString(), const CString& filter = CString(),
                QWidget* parent = nullptr);

    // The file must exist (open) / asks before replacing a file (save).
    int DoModal();
    // The chosen path in the game's form.
    CString GetPathName() const { return m_path; }

    // The dialog's filter for a game filter string (tested on its own).
    static QString ToQtFilter(const CString& filter);
    // path with the default extension added when it has none.
    static CString WithDefaultExtension(const CString& path, const CString& extension);

private:
    bool m_open;
    CString m_defaultExtension;
    CString m_fileName;
    CString m_filter;
    QWidget* m_parent;
    CString m_path;
};
