/*
 * Turns the raw lines of a data file into words, folder names and numbers. A loader calls
 * ReadDataLine until it returns false, splits a line with CTokenArray and passes the words to
 * ParseInt or ParseDouble. The reading position lives in the caller's CStdioFile, so a section
 * reader and the loop that called it can take turns on one file.
 */
#include "data/DataLine.h"

#include "fw/Big5.h"
#include "fw/FileException.h"
#include "fw/MessageService.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

bool IsDelimiter(char c) {
    return c == '(' || c == ')' || c == ';' || c == '{' || c == '}';
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool ReadDataLine(CStdioFile& file, CString& line) {
    try {
        // A separate buffer keeps skipped lines and a failed read out of the caller's line.
        CString text;
        while (file.ReadString(text)) {
            text.Trim();
            if (text.IsEmpty() || text[0] == ';')
                continue;
            line = text;
            return true;
        }
    } catch (const CFileException& e) {
        // The loader sees the end of its file and keeps what it has read; the
        // player learns why the rest is missing.
        AfxMessageBox(e.GetErrorMessage(), MB_ICONSTOP);
    }
    return false;
}

CTokenArray::CTokenArray(const CString& line) {
    const std::string_view s = line.view();
    const std::size_t n = s.size();
    std::size_t i = 0;
    bool quoting = false; // carries over from one word to the next
    while (true) {
        while (i < n && s[i] == ' ')
            ++i;
        if (i >= n)
            break;
        std::string word;
        while (i < n) {
            const char c = s[i];
            if (c == ' ' && !quoting) {
                ++i;
                break;
            }
            if (c == '"') {
                quoting = !quoting;
                ++i;
                continue;
            }
            const std::size_t len = fw::Big5CharLen(s, i);
            word.append(s.substr(i, len));
            i += len;
            if (!quoting) {
                // i stands on a character boundary, so a delimiter found here
                // is a character of its own, never a trail byte.
                if (i < n && IsDelimiter(s[i]))
                    break;
                // Ends the word that is the delimiter itself: ab(x gives "ab" through the
                // look-ahead above, "(" here, then "x".
                if (len == 1 && IsDelimiter(c))
                    break;
            }
        }
        if (!word.empty())
            Add(CString(std::move(word)));
    }
}

CDirectoryList::CDirectoryList(const CString& text) {
    const std::string_view s = text.view();
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        while (i < n && s[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < n && s[i] != ';')
            i += fw::Big5CharLen(s, i);
        const std::size_t stop = i;
        if (i < n)
            ++i; // the ';'
        // For " a b ; ;c" this adds "a b " and "c"; the blank middle entry has start equal to
        // stop.
        if (stop > start)
            Add(CString(s.substr(start, stop - start)));
    }
}

// Compares the whole line, so it counts on ReadDataLine having trimmed it.
bool IsEndLine(const CString& line) {
    return line == "[end]" || line == "[END]";
}

bool IsKeyLine(const CString& line) {
    return !line.IsEmpty() && line[0] == '*';
}

CString LowerKey(const CString& word) {
    return CString(fw::Big5ToLowerAscii(word.view()));
}

int ParseInt(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsWhiteSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate the magnitude with room for INT_MIN, then stop growing.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
    std::int64_t value = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The clamp below holds value to at most 2147483648, so this product fits 64 bits however
        // many digits follow; 3000000000 ends as 2147483647.
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            value = limit;
    }
    // Negated while still 64 bits wide, since the magnitude of INT_MIN does not fit an int.
    return static_cast<int>(negative ? -value : value);
}

double ParseDouble(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i]))
        ++i;
    // from_chars takes a '-' but no '+'. The '+' of "+-5" is left in place so that the text fails
    // and gives 0, not -5.
    if (i < text.size() && text[i] == '+' && !(i + 1 < text.size() && text[i + 1] == '-'))
        ++i;
    double value = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    (void)ptr;
    // from_chars reads "inf" and "nan" without an error, hence the second test. Text after the
    // number is ignored.
    if (ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}
