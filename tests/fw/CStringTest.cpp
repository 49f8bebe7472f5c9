/*
 * Checks the string class and the Big5 helpers mostly through byte strings in which a double-byte
 * character's second byte equals an ASCII character. Searching, case changes and mark replacement
 * have to walk character by character, since a plain byte scan would stop inside a pair. The later
 * tests cover slices that clamp out-of-range arguments, trimming, comparison and formatting.
 */
#include "fw/Big5.h"
#include "fw/CString.h"

#include <gtest/gtest.h>

namespace {

// Big5 characters whose trail byte looks like ASCII punctuation or a letter.
const std::string kGong = "\xA5\x5C";  // 功, trail '\'
const std::string kXu = "\xB3\x5C";    // 許, trail '\'
const std::string kGong2 = "\xA4\x7B"; // trail '{'
const std::string kA = "\xA4\x41";     // trail 'A'

TEST(Big5, ScansNeverStopOnTrailBytes) {
    CString path(kGong + "\\" + kXu + "\\x");
    // Offsets count bytes: 功 fills 0 and 1, so the first real backslash is at 2; 許 fills 3 and 4,
    // so the last is at 5.
    EXPECT_EQ(path.Find('\\'), 2);
    EXPECT_EQ(path.ReverseFind('\\'), 5);
    EXPECT_EQ(CString(kGong + kXu).Find('\\'), -1);
    EXPECT_EQ(CString(kGong2 + "{").FindOneOf("{}"), 2);
    // The trail byte of 功 followed by "b" spells the needle at offset 2, but that match would
    // begin inside a character.
    EXPECT_EQ(CString("a" + kGong + "b").Find(CString("\\b")), -1);
    EXPECT_EQ(CString("a" + kGong + "\\b").Find(CString("\\b")), 3);
}

TEST(Big5, LowerCasingLeavesTrailBytesAlone) {
    CString s("ABC" + kA + "D");
    s.MakeLower();
    EXPECT_EQ(s.str(), "abc" + kA + "d");
    CString u("abc" + kA);
    u.MakeUpper();
    EXPECT_EQ(u.str(), "ABC" + kA);
}

TEST(Big5, LeadByteAtTheEndIsOneCharacter) {
    std::string s = "ab\xA5";
    // A lead byte with nothing after it counts as one byte, so a scan neither reads past the end
    // nor stalls.
    EXPECT_EQ(fw::Big5CharLen(s, 2), 1u);
    EXPECT_EQ(fw::Big5Find(s, 'x'), std::string_view::npos);
    EXPECT_EQ(fw::Big5ToLowerAscii("A\xA5"), "a\xA5");
}

TEST(Big5, RoundTripThroughUtf8) {
    CString gong = CString::FromUtf8("功許{}");
    EXPECT_EQ(gong.str(), kGong + kXu + "{}");
    EXPECT_EQ(gong.ToUtf8(), "功許{}");
    std::string out;
    EXPECT_FALSE(fw::Utf8ToBig5Strict("José", out));
    // The lenient conversion puts one "?" for the two UTF-8 bytes of é, where the strict one
    // reports failure.
    EXPECT_EQ(fw::Utf8ToBig5("é"), "?");
}

TEST(CString, SlicesClampToTheText) {
    CString s("hello");
    EXPECT_EQ(s.Left(2), "he");
    EXPECT_EQ(s.Left(9), "hello");
    EXPECT_EQ(s.Right(3), "llo");
    EXPECT_EQ(s.Mid(1, 3), "ell");
    EXPECT_EQ(s.Mid(4, 9), "o");
    EXPECT_EQ(s.Mid(9), "");
    EXPECT_EQ(s.Left(-1), "");
}

TEST(CString, TrimAndCompare) {
    CString s(" \t\r\nx y\v\f ");
    s.Trim();
    EXPECT_EQ(s, "x y");
    EXPECT_LT(CString("a").Compare("b"), 0);
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    EXPECT_TRUE(CString("\xA4\x41") != CString("\xA4\x61"));
    CString f;
    f.Format("%s%06d", "table", 42);
    EXPECT_EQ(f, "table000042");
}

TEST(FormatMessage1, ReplacesOnlyItsThreeMarks) {
    struct Case {
        const char* text;
        const char* arg;
        const char* expected;
    } cases[] = {
        {"%1 : missing", "logo.dar", "logo.dar : missing"},
        {"a%nb", "", "a\nb"},
        {"100%%", "", "100%"},
        {"%2 %s %d", "x", "%2 %s %d"},
        {"%1%1", "ab", "abab"},
        {"end%", "", "end%"},
        {"%1", "%n", "%n"}, // the argument is never formatted again
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMessage1(c.text, c.arg), c.expected) << c.text;
    // A mark right after a double-byte character is still a mark.
    EXPECT_EQ(FormatMessage1(CString(kGong + "%1"), "x").str(), kGong + "x");
}

} // namespace
