#pragma once
// The game's Big5 text at the edge of the toolkit: widgets take and give
// QString (UTF-16); the game keeps Big5 bytes.
#include "fw/CString.h"

#include <QString>

QString ToQString(const CString& big5);
// Characters Big5 cannot hold become '?'.
CString FromQString(const QString& text);
