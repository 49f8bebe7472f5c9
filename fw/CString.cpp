/*
 * Implements the text class by handling lengths and positions as ints and leaving character-aware
 * work to the Big5 helpers. Slicing counts bytes and clamps its arguments instead of failing, so a
 * cut can fall inside a two-byte character. Formatting and message expansion build their result
 * apart from the source text.
 */
#include "fw/CString.h"

#include "fw/Big5.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

CString CString::FromUtf8(std::string_view utf8) { return CString(fw::Utf8ToBig5(utf8)); }
std::string CString::ToUtf8() const { return fw::Big5ToUtf8(m_s); }

// Orders by the lower-cased copies, so '_' sorts before letters of either case.
int CString::CompareNoCase(const CString& o) const {
    return fw::Big5ToLowerAscii(m_s).compare(fw::Big5ToLowerAscii(o.m_s));
}

CString CString::Left(int n) const {
    // On a text of 5 bytes, Left(-3) is empty and Left(99) is the whole text.
    n = std::clamp(n, 0, GetLength());
    return CString(m_s.substr(0, static_cast<std::size_t>(n)));
}

CString CString::Right(int n) const {
    n = std::clamp(n, 0, GetLength());
    return CString(m_s.substr(m_s.size() - static_cast<std::size_t>(n)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int n) const {
    // first is settled before n, as the room left for n depends on it. On 5 bytes, Mid(3, 10)
    // becomes first 3 and n 2. Subtracting also avoids the overflow that first + n could cause.
    first = std::clamp(first, 0, GetLength());
    n = std::clamp(n, 0, GetLength() - first);
    return CString(m_s.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(n)));
}

static int ToIndex(std::size_t p) { return p == std::string_view::npos ? -1 : static_cast<int>(p); }

int CString::Find(char ch, int start) const {
    // A negative start is raised to 0 before the cast, which would otherwise turn it into a huge
    // position.
    return ToIndex(fw::Big5Find(m_s, ch, static_cast<std::size_t>(std::max(start, 0))));
}
int CString::Find(const CString& sub, int start) const {
    return ToIndex(fw::Big5FindSub(m_s, sub.m_s, static_cast<std::size_t>(std::max(start, 0))));
}
int CString::ReverseFind(char ch) const { return ToIndex(fw::Big5ReverseFind(m_s, ch)); }
int CString::FindOneOf(const CString& set) const { return ToIndex(fw::Big5FindOneOf(m_s, set.m_s)); }

CString& CString::MakeLower() {
    m_s = fw::Big5ToLowerAscii(m_s);
    return *this;
}
CString& CString::MakeUpper() {
    m_s = fw::Big5ToUpperAscii(m_s);
    return *this;
}

static bool IsTrimSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// White space is ASCII, and no Big5 trail byte is in the ASCII white-space
// range, so trimming byte by byte from either end is safe.
CString& CString::TrimLeft() {
    std::size_t i = 0;
    while (i < m_s.size() && IsTrimSpace(m_s[i]))
        ++i;
    m_s.erase(0, i);
    return *this;
}
CString& CString::TrimRight() {
    std::size_t n = m_s.size();
    while (n > 0 && IsTrimSpace(m_s[n - 1]))
        --n;
    m_s.resize(n);
    return *this;
}

void CString::Format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    // The first vsnprintf only measures and uses up ap, so the second pass needs its own copy.
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    if (n < 0) {
        va_end(ap2);
        m_s.clear();
        return;
    }
    // One byte more than n for the terminator, which the assign below leaves out. As m_s changes
    // only after the second pass, an argument may point into this very text.
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, ap2);
    va_end(ap2);
    m_s.assign(buf.data(), static_cast<std::size_t>(n));
}

// Works in one pass and never rescans what it inserted, so a "%n" inside arg stays as it is. With
// arg "x", "a%1%%" gives "ax%".
CString FormatMessage1(const CString& text, const CString& arg) {
    std::string out;
    std::string_view s = text.view();
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = fw::Big5CharLen(s, i);
        if (n == 1 && s[i] == '%' && i + 1 < s.size()) {
            char next = s[i + 1];
            if (next == '1') {
                out += arg.str();
                i += 2;
                continue;
            }
            if (next == 'n') {
                out += '\n';
                i += 2;
                continue;
            }
            if (next == '%') {
                out += '%';
                i += 2;
                continue;
            }
        }
        // A '%' before any other character, or at the very end, is copied alone; in "%2" the '2'
        // follows in the next round.
        out.append(s.substr(i, n));
        i += n;
    }
    return CString(std::move(out));
}
