#include "fw/qt/FileDialog.h"

#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "fw/qt/QtText.h"

#include <QFileDialog>
#include <QStringList>

#include <algorithm>

CFileDialog::CFileDialog(bool openFileDialog, const CString& defaultExtension, const CString& fileName,
                         const CString& filter, QWidget* parent)
    : m_open(openFileDialog), m_defaultExtension(defaultExtension), m_fileName(fileName), m_filter(filter),
      m_parent(parent) {}

QString CFileDialog::ToQtFilter(const CString& filter) {
    // "name|patterns|name|patterns||": patterns are separated by ';'.
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts[i];
        const QString patterns =
            parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        if (patterns.isEmpty())
            continue; // nothing to match
        // The toolkit reads the patterns from the parentheses at the end of
        // the name; a name that already shows them stays as it is.
        const qsizetype open = name.lastIndexOf(QLatin1Char('('));
        const bool shown = name.endsWith(QLatin1Char(')')) && open >= 0 &&
                           name.mid(open + 1, name.size() - open - 2)
                                   .replace(QLatin1Char(';'), QLatin1Char(' '))
                                   .simplified() == patterns;
        filters << (shown ? name : name + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

CString CFileDialog::WithDefaultExtension(const CString& path, const CString& extension) {
    if (extension.IsEmpty() || path.IsEmpty())
        return path;
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    const int dot = path.ReverseFind('.');
    if (dot > slash)
        return path;
    return extension[0] == '.' ? path + extension : path + "." + extension;
}

int CFileDialog::DoModal() {
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(m_open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setWindowModality(Qt::ApplicationModal);
    const QString filter = ToQtFilter(m_filter);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    if (!m_defaultExtension.IsEmpty())
        dialog.setDefaultSuffix(ToQString(m_defaultExtension));
    if (!m_fileName.IsEmpty())
        dialog.selectFile(QString::fromStdString(fw::ToOsPathLiteral(m_fileName)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    const QByteArray osPath = dialog.selectedFiles().front().toUtf8();
    m_path = WithDefaultExtension(fw::FromOsPath(osPath.toStdString()), m_defaultExtension);
    return IDOK;
}
