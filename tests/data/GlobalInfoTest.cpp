/*
 * Checks LoadGlobalInfo, which reads a file of bracketed sections into the funds, number tables
 * and rank lists of a GlobalInfo. The tests build such files from lists of lines, load them into a
 * fresh object and look at single cells or at the sum of the numbers, which betrays a value stored
 * in the wrong place. Much of the effort goes into section borders: some tables stop reading when
 * full, others read on to their end line, and that decides what happens to a header among surplus
 * lines. The remaining tests fix what a reload, a missing file and a read error leave behind.
 */
#include "data/GlobalInfo.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "tests/data/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

// "[header]", then the values 1..count, one a line.
std::vector<std::string> Section(const std::string& header, int count) {
    // No end line is added, so a caller can append surplus lines or another header before closing
    // the section.
    std::vector<std::string> lines{header};
    for (int i = 1; i <= count; ++i)
        lines.push_back(std::to_string(i));
    return lines;
}

// Both operands must already be vectors, so callers spell out the type in front of a braced list.
// The left one is taken by value and returned with the right one appended.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Adds up funds and the seven number tables; the rank lists hold text and are left out. The test
// files use no negative numbers, so a stray value cannot be cancelled by another one.
long long Sum(const GlobalInfo& g) {
    long long s = g.funds;
    for (int v : g.hungry)
        s += v;
    for (int v : g.deep)
        s += v;
    for (int v : g.temp)
        s += v;
    for (int b = 0; b < GlobalInfo::kDayBlocks; ++b)
        for (int h = 0; h < GlobalInfo::kHours; ++h)
            s += g.grade[b][h] + g.quick[b][h];
    for (int b = 0; b < GlobalInfo::kGuestTypes; ++b)
        for (int h = 0; h < GlobalInfo::kHours; ++h)
            s += g.rest[b][h] + g.alcohol[b][h];
    return s;
}

class GlobalInfoTest : public ::testing::Test {
protected:
    // Writes global.kvt into the current folder and reads it by its bare name.
    std::unique_ptr<GlobalInfo> Load(const std::vector<std::string>& lines) {
        m_tmp.Write("global.kvt", Lines(lines));
        // A new object per call keeps values of an earlier Load out of the next check, while the
        // file itself is simply overwritten.
        auto info = std::make_unique<GlobalInfo>();
        // With no name given the loader opens global.kvt. The expectation also covers files with a
        // read error, for which the loader still returns true.
        EXPECT_TRUE(LoadGlobalInfo(*info));
        return info;
    }

    CTempFolder m_tmp;
    CRecordingMessageService m_messages;
    // Must follow m_messages, which it points to, so that it is destroyed first.
    CScopedMessageService m_scope{&m_messages};
};

TEST_F(GlobalInfoTest, OnlyFundsLeavesEveryTableAtZero) {
    auto g = Load({"[funds]", "1000000", "[end]"});
    EXPECT_EQ(g->funds, 1000000);
    EXPECT_EQ(Sum(*g), 1000000);
    for (const auto& r : g->rank)
        EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(m_messages.Count(), 0u);
}

// A further line in [funds] replaces the amount instead of adding to it, and only the leading
// number counts: "300 abc" gives 300.
TEST_F(GlobalInfoTest, FundsTakeTheLastLineAsAWholeNumber) {
    EXPECT_EQ(Load({"[funds]", "5000", "7000", "[end]"})->funds, 7000);
    EXPECT_EQ(Load({"[funds]", "300 abc", "[END]"})->funds, 300);
}

using Cell = std::function<int(const GlobalInfo&, int)>;

// Each value section is filled to its capacity with 1, 2, 3, ... and then
// followed, before its [end], by a [funds] header and the line 77. A reader
// that stops leaves that header to start [funds]; one that reads on eats it.
TEST_F(GlobalInfoTest, FullTablesStopOrReadOnToTheirEnd) {
    const struct {
        const char* header;
        int capacity;
        bool stops;
        Cell cell;
    } cases[] = {
        {"[hungry]", 24, true, [](const GlobalInfo& g, int i) { return g.hungry[i]; }},
        {"[deep]", 12, true, [](const GlobalInfo& g, int i) { return g.deep[i]; }},
        {"[temp]", 12, false, [](const GlobalInfo& g, int i) { return g.temp[i]; }},
        {"[grade]", 168, true, [](const GlobalInfo& g, int i) { return g.grade[i / 24][i % 24]; }},
        {"[quick]", 168, true, [](const GlobalInfo& g, int i) { return g.quick[i / 24][i % 24]; }},
        {"[rest]", 408, true, [](const GlobalInfo& g, int i) { return g.rest[i / 24][i % 24]; }},
        {"[alcohol]", 408, false, [](const GlobalInfo& g, int i) { return g.alcohol[i / 24][i % 24]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        // For [deep] the values run from 1 to 15: 12 are stored, 13 to 15 are passed over as lines
        // outside a section, and [funds] then reads 77. [temp] is still open at that point and
        // swallows both the header and the 77.
        auto g = Load(Section(c.header, c.capacity + 3) + std::vector<std::string>{"[funds]", "77", "[end]"});
        // Day block 0 (Sunday) and guest type 1 take the first 24 lines.
        for (int i = 0; i < c.capacity; ++i)
            ASSERT_EQ(c.cell(*g, i), i + 1) << i;
        EXPECT_EQ(g->funds, c.stops ? 77 : 0);
        // The three extra values went nowhere.
        const long long tableSum = static_cast<long long>(c.capacity) * (c.capacity + 1) / 2;
        // For 12 cells the sum must be 12 * 13 / 2 = 78; storing 13, 14 and 15 anywhere in the
        // tables would raise it to 120.
        EXPECT_EQ(Sum(*g) - g->funds, tableSum);
    }
}

// [hungry] is full after 24 lines, so 25 is passed over and [deep] starts normally. [temp] reads
// on after its twelfth value, so there the [deep] header and the 5 are lost to it and deep[0]
// stays 0.
TEST_F(GlobalInfoTest, HeaderAmongTheExtraLinesOfAStoppedReaderStartsItsSection) {
    auto g = Load(Section("[hungry]", 24) + std::vector<std::string>{"25", "[deep]", "100", "101", "[end]"});
    EXPECT_EQ(g->hungry[23], 24);
    EXPECT_EQ(g->deep[0], 100);
    EXPECT_EQ(g->deep[1], 101);

    auto t = Load(Section("[temp]", 12) + std::vector<std::string>{"[deep]", "5", "[end]"});
    EXPECT_EQ(t->temp[11], 12);
    EXPECT_EQ(t->deep[0], 0);
}

// A repeated table section starts again at its first cell and touches only the cells it has lines
// for, hence 9, 2, 3. Rank lines are stored whole and unsplit, quotes included, and a second
// [rank1] adds to the list. The number in the header counts from 1, the array from 0.
TEST_F(GlobalInfoTest, RepeatedSectionsOverwriteButRankListsAppend) {
    auto g = Load({"[grade]", "1", "2", "3", "[end]", "[rank1]", "msales >= 100000", "\"\"", "[End]", "[end]",
                   "[rank3]", "x", "[end]", "[grade]", "9", "[end]", "[rank1]", "b", "[END]"});
    EXPECT_EQ(g->grade[0][0], 9);
    EXPECT_EQ(g->grade[0][1], 2);
    EXPECT_EQ(g->grade[0][2], 3);
    EXPECT_EQ(g->rank[0], (CStringArray{"msales >= 100000", "\"\"", "[End]", "b"}));
    EXPECT_TRUE(g->rank[1].IsEmpty());
    EXPECT_EQ(g->rank[2], (CStringArray{"x"}));
}

// A line without words does not advance the position, so the 6 lands directly behind the 5. Of the
// other lines only the first word is used, and its number ends at the first letter.
TEST_F(GlobalInfoTest, EmptyQuotesTakeNoPlaceAndExtraWordsAreIgnored) {
    auto g = Load({"[hungry]", "5", "\"\"", "6 7 8", "\"12\"abc", "[end]"});
    EXPECT_EQ(g->hungry[0], 5);
    EXPECT_EQ(g->hungry[1], 6);
    EXPECT_EQ(g->hungry[2], 12);
    EXPECT_EQ(g->hungry[3], 0);
}

// Headers must match in case, so [HUNGRY] opens nothing. The sum of 8 shows that 5, 6 and the
// trailing 9 were stored nowhere.
TEST_F(GlobalInfoTest, UnknownLinesAndSectionsArePassedOver) {
    auto g =
        Load({"junk", "[unknown]", "5", "[end]", "[HUNGRY]", "6", "[end]", "[funds]", "8", "[end]", "9"});
    EXPECT_EQ(g->funds, 8);
    EXPECT_EQ(Sum(*g), 8);
}

TEST_F(GlobalInfoTest, MissingFileIsToldAndChangesNothing) {
    GlobalInfo g;
    g.funds = 42;
    EXPECT_FALSE(LoadGlobalInfo(g));
    EXPECT_EQ(g.funds, 42);
    ASSERT_EQ(m_messages.Count(), 1u);
    const MessageRequest r = m_messages.Requests()[0];
    EXPECT_EQ(r.text, CString::FromUtf8("無法打開全體情報檔。").str());
    EXPECT_EQ(r.style & MB_ICONMASK, MB_ICONSTOP);
    // A folder of that name is not a file either.
    m_tmp.MakeFolder("global.kvt");
    // The recorder was not cleared, so the expected count of 2 includes the message for the
    // missing file.
    EXPECT_FALSE(LoadGlobalInfo(g));
    EXPECT_EQ(m_messages.Count(), 2u);
}

// Once the file is open, numbers from an earlier load are cleared, even in sections the new file
// lacks. The rank lists survive, so loading twice into one object appends to them. The name uses a
// backslash although the file was written with a slash.
TEST_F(GlobalInfoTest, ResetComesAfterTheOpenAndKeepsTheRankLists) {
    m_tmp.Write("tables/other.kvt", Lines({"[deep]", "1", "[end]"}));
    GlobalInfo g;
    g.funds = 42;
    g.hungry[3] = 9;
    g.rank[0].Add("old");
    EXPECT_TRUE(LoadGlobalInfo(g, "tables\\other.kvt"));
    EXPECT_EQ(g.funds, 0);
    EXPECT_EQ(g.hungry[3], 0);
    EXPECT_EQ(g.deep[0], 1);
    EXPECT_EQ(g.rank[0], (CStringArray{"old"}));
}

// Reading ends at the overlong line: its digits do not replace the 5, and the 6 behind it is not
// reached. The message is the only sign of trouble, since the return value is still true.
TEST_F(GlobalInfoTest, ReadErrorKeepsWhatWasReadAndSucceeds) {
    auto g = Load({"[funds]", "5", std::string(CStdioFile::kMaxLine + 10, '1'), "6", "[end]"});
    EXPECT_EQ(g->funds, 5);
    ASSERT_EQ(m_messages.Count(), 1u);
    EXPECT_EQ(m_messages.Requests()[0].style & MB_ICONMASK, MB_ICONSTOP);
}

} // namespace
