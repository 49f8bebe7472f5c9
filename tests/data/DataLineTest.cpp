/*
 * Checks the lowest layer of data file reading: ReadDataLine fetches the next useful line from an
 * open CStdioFile, and CTokenArray, CDirectoryList, ParseInt, ParseDouble and the key helpers take
 * a line apart. The split and number tests are tables of input and expected result, with no file
 * involved. The line reading tests go through a fixture that writes raw bytes into a temporary
 * folder and records messages instead of showing them. Several rows use Big5 text, because its
 * second bytes can look like delimiters, backslashes or letters.
 */
#include "data/DataLine.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "tests/data/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// Copies the words into standard strings, so that gtest compares them byte by byte and can print
// both lists when they differ.
Words WordsOf(const CStringArray& a) {
    Words w;
    for (int i = 0; i < a.GetSize(); ++i)
        w.push_back(a[i].str());
    return w;
}

// Big5 characters whose second byte is an ASCII character that means
// something to the scanners.
const std::string kTrailBrace = "\xA4\x7B";   // 廾, trail '{'
const std::string kTrailClose = "\xA4\x7D";   // 弓, trail '}'
const std::string kTrailBack = "\xA5\x5C";    // 功, trail '\'
const std::string kTrailLetterA = "\xA4\x41"; // 乙, trail 'A'
const std::string kTrailLetterZ = "\xA4\x5A"; // 凡, trail 'Z'

// One row of a split table, shared by the token and directory tests. The text in what serves only
// to name the row in a failure.
struct TokenCase {
    const char* what;
    std::string line;
    Words words;
};

// Outside quotes only the blank separates words, and ( ) { } ; are words of their own. Quote marks
// are dropped without ending the word, so x"y z"w gives xy zw. The character right after a closing
// quote is taken without the delimiter check: "ab"(x gives ab( and then x, while ab(x gives three
// words. A Big5 lead byte takes the following byte with it, even a blank.
TEST(TokenArray, SplitsLinesAsTheDataFilesExpect) {
    const TokenCase cases[] = {
        {"blanks separate", "a b", {"a", "b"}},
        {"runs of blanks", "   a    b   ", {"a", "b"}},
        {"empty line", "", {}},
        {"only blanks", "     ", {}},
        {"tab belongs to its word", "a\tb", {"a\tb"}},
        {"tab then blank", "a\t b", {"a\t", "b"}},
        {"delimiter inside a word", "a(b", {"a", "(", "b"}},
        {"every delimiter its own word", "f(x);", {"f", "(", "x", ")", ";"}},
        {"braces", "{a}", {"{", "a", "}"}},
        {"semicolon mid-line is data", "x;y", {"x", ";", "y"}},
        {"doubled delimiters", "a((b", {"a", "(", "(", "b"}},
        {"quoted blank", "\"a b\"", {"a b"}},
        {"quoted delimiters", "\"(x)\"", {"(x)"}},
        {"quotes join a word", "x\"y z\"w", {"xy zw"}},
        {"delimiter after closing quote joins it", "\"ab\"(x", {"ab(", "x"}},
        {"same without quotes", "ab(x", {"ab", "(", "x"}},
        {"two quotes give no word", "\"\"", {}},
        {"empty quotes then a word", "\"\" a", {"a"}},
        {"unclosed quote", "\"abc", {"abc"}},
        {"unclosed quote keeps blanks", "a \"b c", {"a", "b c"}},
        {"two quoted words", "\"a\" \"b\"", {"a", "b"}},
        {"key line", "*Name \"Big Shop\" 3", {"*Name", "Big Shop", "3"}},
        {"trail byte brace stays whole", kTrailBrace, {kTrailBrace}},
        {"trail brace inside a word", "x" + kTrailBrace + "y", {"x" + kTrailBrace + "y"}},
        {"trail close brace then delimiter", kTrailClose + "(", {kTrailClose, "("}},
        {"trail close brace between blanks", "a " + kTrailClose + " b", {"a", kTrailClose, "b"}},
        {"trail backslash", "a " + kTrailBack + " b", {"a", kTrailBack, "b"}},
        {"trail letters", kTrailLetterA + kTrailLetterZ, {kTrailLetterA + kTrailLetterZ}},
        {"double-byte inside quotes",
         "\"" + kTrailBrace + " " + kTrailClose + "\"",
         {kTrailBrace + " " + kTrailClose}},
        {"lead byte at the end", "ab\xA4", {"ab\xA4"}},
        {"lead byte alone after a delimiter", "( \xA4", {"(", "\xA4"}},
        {"lead byte at the end inside quotes", "\"\xA4", {"\xA4"}},
        {"a lead byte always takes the next byte", "\xA4 b", {"\xA4 b"}},
    };
    for (const TokenCase& c : cases) {
        // The rows share one EXPECT line, so without this trace a failure would not tell which row
        // it came from.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WordsOf(CTokenArray(CString(c.line))), c.words);
    }
    // An array built without a line holds no words, the same result as an empty line.
    EXPECT_EQ(CTokenArray().GetSize(), 0);
}

// Blanks before an entry are dropped and those after it are kept, so " C:\a ;;D:\b;" gives "C:\a "
// with its blank, then "D:\b". Empty or blank entries vanish, here the one between the two
// semicolons and the one after the last. Quotes have no meaning here, unlike in CTokenArray, and a
// semicolon inside them still splits.
TEST(DirectoryList, SplitsOnSemicolonsKeepingInnerAndTrailingBlanks) {
    const TokenCase cases[] = {
        {"blanks before skipped, after kept", " C:\\a ;;D:\\b;", {"C:\\a ", "D:\\b"}},
        {"empty text", "", {}},
        {"only separators", ";;", {}},
        {"entries of blanks", "   ;  ;", {}},
        {"inner blanks", "a b ; c", {"a b ", "c"}},
        {"no quoting", "\"a;b\"", {"\"a", "b\""}},
        {"trail backslash", kTrailBack + ";x", {kTrailBack, "x"}},
        {"lead byte at the end", "x\xA4", {"x\xA4"}},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WordsOf(CDirectoryList(CString(c.line))), c.words);
    }
}

class ReadDataLineTest : public ::testing::Test {
protected:
    // Writes the bytes unchanged, so a test spells out its own line ends. The loop stops alike at
    // the end of the text and at a read error; a test tells them apart through m_messages.
    Words ReadAll(const std::string& bytes) {
        m_tmp.Write("data.txt", bytes);
        CStdioFile file;
        // EXPECT and not ASSERT, because the fatal gtest macros return without a value and so need
        // a void function.
        EXPECT_TRUE(file.Open(CString("data.txt")));
        Words lines;
        CString line;
        while (ReadDataLine(file, line))
            lines.push_back(line.str());
        return lines;
    }
    CTempFolder m_tmp;
    CRecordingMessageService m_messages;
    // Declared after m_messages, whose address it takes: members are built in this order and
    // destroyed in reverse, so the recorder outlives the scope that refers to it.
    CScopedMessageService m_scope{&m_messages};
};

// A semicolon makes a comment only as the first character after leading white space, so " a ; b "
// is data and loses just its outer blanks. Tabs, \v and \f count as white space here. The final
// "last" has no line end and is still returned.
TEST_F(ReadDataLineTest, SkipsBlankAndCommentLinesAndTrims) {
    EXPECT_EQ(ReadAll("\n  \t \r\n   ; note\r\n a ; b \r\n;x\n\tvalue\t\r\n[End]\n\v\f\nlast"),
              (Words{"a ; b", "value", "[End]", "last"}));
    EXPECT_EQ(m_messages.Count(), 0u);
}

// The byte 1A ends the text even though more bytes follow, so "three" is not delivered.
TEST_F(ReadDataLineTest, CtrlZEndsTheText) {
    EXPECT_EQ(ReadAll("one\r\ntwo\r\n\x1A\r\nthree\r\n"), (Words{"one", "two"}));
}

// The second call reads and skips the comment line before it meets the end, yet the caller's
// string still holds "only". Skipped lines must therefore not pass through that string.
TEST_F(ReadDataLineTest, LineIsLeftAloneAtTheEnd) {
    m_tmp.Write("data.txt", "only\n;\n");
    CStdioFile file;
    ASSERT_TRUE(file.Open(CString("data.txt")));
    CString line;
    ASSERT_TRUE(ReadDataLine(file, line));
    EXPECT_EQ(line, "only");
    EXPECT_FALSE(ReadDataLine(file, line));
    EXPECT_EQ(line, "only");
}

TEST_F(ReadDataLineTest, ReadErrorIsShownAndEndsTheFile) {
    // Ten characters over the limit make the read fail. The line "never" behind it shows that
    // reading does not resume after an error.
    const std::string overlong(CStdioFile::kMaxLine + 10, 'x');
    EXPECT_EQ(ReadAll("first\n" + overlong + "\nnever\n"), (Words{"first"}));
    ASSERT_EQ(m_messages.Count(), 1u);
    const MessageRequest r = m_messages.Requests()[0];
    EXPECT_FALSE(r.text.empty());
    EXPECT_EQ(r.style & MB_ICONMASK, MB_ICONSTOP);
}

// An end line is the whole line in all small or all capital letters; "[End]" is ordinary data, and
// the section tests of the loaders build on that. A key line has its asterisk as the very first
// character.
TEST(SectionConvention, EndLinesAndKeys) {
    EXPECT_TRUE(IsEndLine("[end]"));
    EXPECT_TRUE(IsEndLine("[END]"));
    EXPECT_FALSE(IsEndLine("[End]"));
    EXPECT_FALSE(IsEndLine("end"));
    EXPECT_FALSE(IsEndLine("[end]x"));

    EXPECT_TRUE(IsKeyLine("*name x"));
    EXPECT_FALSE(IsKeyLine("name *x"));
    EXPECT_FALSE(IsKeyLine(""));

    // Lowering byte by byte without regard to lead bytes would turn A4 41 into A4 61, which is a
    // different character.
    EXPECT_EQ(LowerKey("*NaMe"), "*name");
    // Only ASCII letters change; the trail bytes 'A' and 'Z' stay.
    EXPECT_EQ(LowerKey(CString("*" + kTrailLetterA + "B" + kTrailLetterZ)),
              CString("*" + kTrailLetterA + "b" + kTrailLetterZ));
}

// Leading white space and one sign are accepted, then digits up to the first other character, so
// "0x10" stops at the x and gives 0. Values out of range stick at the nearest limit: 2147483648 is
// one above INT_MAX and gives INT_MAX.
TEST(Numbers, IntegersReadLikeAtoiAndSaturate) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"12abc", 12},
        {"abc", 0},
        {"0x10", 0},
        {"", 0},
        {"  -42", -42},
        {"\t+7", 7},
        {"\n\v\f\r 3", 3},
        {"- 5", 0},
        {"+-5", 0},
        {"007", 7},
        {"1 2", 1},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInt(c.text), c.value);
    }
    EXPECT_EQ(ParseInt(CString("300 abc")), 300);
}

// The number ends at the first character that does not fit, so "2.5x" gives 2.5 and "0,5" gives 0.
// Text for infinity or not-a-number, and a value too large such as "1e999", give 0, so callers get
// a finite number.
TEST(Numbers, FractionsAreLocaleFreeAndFinite) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0.75", 0.75}, {" -1.5", -1.5}, {"+2.5", 2.5}, {"1e2", 100.0}, {"3", 3.0},
        {"2.5x", 2.5},  {"abc", 0.0},    {"", 0.0},     {"+-1", 0.0},   {"inf", 0.0},
        {"nan", 0.0},   {"1e999", 0.0},  {"0,5", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Exact comparison works because the fractions in the table, such as 0.75 and 2.5, have
        // exact binary forms.
        EXPECT_EQ(ParseDouble(c.text), c.value);
    }
}

} // namespace
