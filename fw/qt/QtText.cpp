/*
 * Converts text between the game's Big5 and Qt's UTF-16, going through UTF-8 in both directions
 * with explicit lengths.
 */
#include "fw/qt/QtText.h"

#include "fw/Big5.h"

QString ToQString(const CString& big5) {
    const std::string utf8 = fw::Big5ToUtf8(big5.view());
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

CString FromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return CString(fw::Utf8ToBig5(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
}
