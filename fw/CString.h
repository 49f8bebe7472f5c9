#pragma once
// The game's text: a counted string of Big5 bytes with value semantics.
// Lengths count bytes and comparisons are byte by byte, as the data files and
// saved games hold them. Searches and case changes are Big5-aware.
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* s) : m_s(s ? s : "") {}
    CString(const char* s, std::size_t n) : m_s(s, n) {}
    CString(std::string s) : m_s(std::move(s)) {}
    CString(std::string_view s) : m_s(s) {}
    CString(char ch, std::size_t count) : m_s(count, ch) {}

    // Text from UTF-8 (a literal in code, a widget, the OS) and back.
    static CString FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    char GetAt(int i) const { return m_s[static_cast<std::size_t>(i)]; }
    void SetAt(int i, char c) { m_s[static_cast<std::size_t>(i)] = c; }
    char operator[](int i) const { return GetAt(i); }

    const char* c_str() const { return m_s.c_str(); }
    operator const char*() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    std::string& str() { return m_s; }
    std::string_view view() const { return m_s; }

    CString& operator+=(const CString& o) { m_s += o.m_s; return *this; }
    CString& operator+=(const char* o) { m_s += (o ? o : ""); return *this; }
    CString& operator+=(char c) { m_s += c; return *this; }
    friend CString operator+(CString a, const CString& b) { a += b; return a; }
    friend CString operator+(CString a, const char* b) { a += b; return a; }
    friend CString operator+(const char* a, const CString& b) { return CString(a) += b; }
    friend CString operator+(CString a, char b) { a += b; return a; }

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_s <=> b.m_s; }
    // Byte comparison: negative, 0 or positive.
    int Compare(const CString& o) const { return m_s.compare(o.m_s); }
    // ASCII letters compared without case; other bytes exactly.
    int CompareNoCase(const CString& o) const;

    CString Left(int n) const;
    CString Right(int n) const;
    CString Mid(int first) const;
    CString Mid(int first, int n) const;

    // Positions of single-byte characters, never trail bytes; -1 when absent.
    int Find(char ch, int start = 0) const;
    int Find(const CString& sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const CString& set) const;

    CString& MakeLower();
    CString& MakeUpper();
    // White space: blank, tab, line feed, vertical tab, form feed, carriage return.
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim() { TrimRight(); return TrimLeft(); }

    // printf-style formatting for formats written in code ("%s%06d"). Texts
    // from data files are never passed as the format.
    void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

private:
    std::string m_s;
};

template <> struct std::hash<CString> {
    std::size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};

// Message texts of the string table: "%1" is replaced with the argument, "%n"
// becomes a line break and "%%" a single '%'. Anything else stays as it is.
CString FormatMessage1(const CString& text, const CString& arg = CString());
