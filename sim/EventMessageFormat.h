#pragma once
// The text an event dialog shows. An event's message may show the event's
// random factor through one number conversion written the way C formats a
// double ("%.1f", "%5.2e", "%g"); "%%" shows a single '%'. Everything else,
// a second conversion included, is shown exactly as written, so a message
// from a data file can never make the formatting read or write anything but
// that one number. The result holds at most maxBytes bytes, cut before a
// double-byte character that would not fit whole.
#include "fw/CString.h"

inline constexpr int kEventMessageBytes = 2047;

CString FormatEventMessage(const CString& text, double factor, int maxBytes = kEventMessageBytes);
