#pragma once
// The three pieces every text data file of the game goes through: the next
// significant line of a file, the words of a line, and the folders of a
// ';'-separated folder list. On top of them all loaders share one convention:
// a line that equals a header ("[preview]") byte for byte starts its section,
// "[end]" or "[END]" closes it, a line starting with '*' is a key line whose
// first word is the key (lower-cased, ASCII only), and numbers are read the
// way atoi reads them.
//
// All text is Big5: every scan here steps whole characters, so the trail byte
// of a double-byte character is never taken for a blank, a quote, a
// delimiter or ';' (trail bytes can be '{', '}', '\' or a letter).
#include "fw/CString.h"
#include "fw/Containers.h"
#include "fw/StdioFile.h"

#include <string_view>

// The next significant line of a data file, trimmed of white space at both
// ends; empty lines and lines whose first character is ';' are skipped (a ';'
// anywhere else belongs to the line). False at the end of the file, or after
// a read error, which is shown to the player at once with the stop icon; the
// loader then finishes with what it has read. On false, line is untouched.
bool ReadDataLine(CStdioFile& file, CString& line);

// The words of one line. Blanks (' ' only; a tab belongs to its word)
// separate words, '"' switches quoting on and off and is dropped, and outside
// quotes each of ( ) ; { } is a word of its own. Words are never empty: two
// quotes with nothing between them give no word, and a quote that is never
// closed quotes the rest of the line.
//
// The look-ahead for a delimiter happens only after a character was appended,
// never after a quote: a delimiter right after a closing quote joins the
// quoted word and ends it, so a quoted ab followed by (x gives "ab(" and "x".
// Scripts written for the game rely on this, so it stays.
class CTokenArray : public CStringArray {
public:
    CTokenArray() = default;
    explicit CTokenArray(const CString& line);
};

// The entries of a ';'-separated folder list. Blanks before an entry are
// skipped, blanks after it stay part of it; empty entries are dropped. There
// is no quoting.
class CDirectoryList : public CStringArray {
public:
    CDirectoryList() = default;
    explicit CDirectoryList(const CString& text);
};

// "[end]" or "[END]" closes a section; any other spelling ("[End]") is data.
bool IsEndLine(const CString& line);
// A key line of a section starts with '*' (the line is already trimmed).
bool IsKeyLine(const CString& line);
// A key as the loaders compare it: ASCII letters lower-cased, the trail bytes
// of double-byte characters left alone. Values are never lower-cased.
CString LowerKey(const CString& word);

// A decimal integer as atoi reads it: leading white space, an optional sign,
// then digits up to the first non-digit; no digits give 0 ("abc", "0x10"
// gives 0, "12abc" gives 12). Never throws. A number beyond the 32-bit range
// saturates at INT_MAX or INT_MIN instead of wrapping, so a typo with too many
// digits cannot turn a large price into a negative one.
int ParseInt(std::string_view text);
inline int ParseInt(const CString& text) {
    return ParseInt(text.view());
}
inline int ParseInt(const char* text) {
    return ParseInt(std::string_view(text ? text : ""));
}

// A decimal fraction ("0.75", "-1.5e2") after leading white space and an
// optional '+'. Independent of the process locale (the toolkit sets it from
// the environment, and a ',' decimal point must not change what the data
// files mean). Text without a number, a number out of range, and "inf" or
// "nan" give 0.
double ParseDouble(std::string_view text);
inline double ParseDouble(const CString& text) {
    return ParseDouble(text.view());
}
inline double ParseDouble(const char* text) {
    return ParseDouble(std::string_view(text ? text : ""));
}
