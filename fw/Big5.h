#pragma once
// Big5 (code page 950) byte helpers. Every text inside the game is Big5: a
// byte 0x81..0xFE starts a two-byte character whose second byte lies in
// 0x40..0x7E or 0xA1..0xFE, so a trail byte can be '\', '{', '}', '@' or a
// letter. Scans must step whole characters and never look at trail bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace fw {

inline bool IsBig5Lead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
inline bool IsBig5Trail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFE); }

// Length in bytes of the character starting at s[i]: 2 for a lead byte that
// has a byte after it, else 1. A lead byte at the very end counts as one byte
// so that no scan ever reads past the text.
inline std::size_t Big5CharLen(std::string_view s, std::size_t i) {
    return (IsBig5Lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

// ASCII-only lower-casing; trail bytes of double-byte characters are left alone.
std::string Big5ToLowerAscii(std::string_view s);
std::string Big5ToUpperAscii(std::string_view s);

// First single-byte occurrence of ch at or after start (never a trail byte),
// or npos.
std::size_t Big5Find(std::string_view s, char ch, std::size_t start = 0);
// Last single-byte occurrence of ch, or npos.
std::size_t Big5ReverseFind(std::string_view s, char ch);
// First single-byte character at or after start that is one of set, or npos.
std::size_t Big5FindOneOf(std::string_view s, std::string_view set, std::size_t start = 0);
// Byte substring search that only matches at character boundaries.
std::size_t Big5FindSub(std::string_view s, std::string_view sub, std::size_t start = 0);

// Conversions at the edges of the game (widgets, the OS, the settings file).
// Characters that do not convert become '?'.
std::string Big5ToUtf8(std::string_view big5);
std::string Utf8ToBig5(std::string_view utf8);
// Strict forms: false when any character has no counterpart.
bool Big5ToUtf8Strict(std::string_view big5, std::string& out);
bool Utf8ToBig5Strict(std::string_view utf8, std::string& out);

} // namespace fw
