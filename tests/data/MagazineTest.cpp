/*
 * Checks CMagazine, which holds a title, a picture name and forty rivals with ten low and ten high
 * figures apiece. Most tests hand Parse an open file directly; the later ones call Load, which
 * first looks for the file through the folders in CAppSettings and then reads it. Numbered names
 * and figures make a misplaced value visible at once. The tests also fix which parts a second
 * reading resets, and what remains in the object when a file is missing, cannot be opened or
 * breaks off.
 */
#include "data/Magazine.h"

#include "data/AppSettings.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "fw/StringTable.h"
#include "tests/data/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Big5 bytes of a UTF-8 literal, for file contents and expected names.
std::string B5(const char* utf8) {
    return CString::FromUtf8(utf8).str();
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

// "low high" lines whose values tell where they were meant to go: line i
// (from 0) is low 1000 + i and high 2000 + i.
std::vector<std::string> ElementLines(int count) {
    // The header and end line are included, so the result is a complete section. Up to the 407
    // lines used here, the low and high values cannot be mistaken for each other: lows stay below
    // 2000.
    std::vector<std::string> lines{"[element]"};
    for (int i = 0; i < count; ++i)
        lines.push_back(std::to_string(1000 + i) + " " + std::to_string(2000 + i));
    lines.push_back("[end]");
    return lines;
}

// Joins whole sections. A bare braced list cannot be an operand, so callers name the vector type.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class MagazineTest : public ::testing::Test {
protected:
    // Gives the search two folders inside the temporary one, apart from the current folder. Only
    // the Load tests depend on them, since Parse receives a file that is already open.
    MagazineTest() {
        m_settings.SetProgramFolder(m_tmp.Game("prog"));
        m_settings.SetDirectoryList(CAppSettings::kSpot, m_tmp.Game("spot"));
    }

    // Writes the lines into a file of the current folder and parses it.
    bool Parse(CMagazine& mag, const std::vector<std::string>& lines) {
        m_tmp.Write("test.mag", Lines(lines));
        CStdioFile file;
        // The fatal ASSERT form cannot be used in a function that returns bool, so a failed open
        // is recorded and the test goes on.
        EXPECT_TRUE(file.Open(CString("test.mag")));
        return mag.Parse(file);
    }

    // Every figure of every rival, low and high, as one list.
    static std::vector<int> Figures(const CMagazine& mag) {
        // Ends up with 40 * 20 = 800 numbers, which suits the tests that expect zeros throughout
        // and need no positions.
        std::vector<int> all;
        for (const MagazineShop& s : mag.m_shops) {
            all.insert(all.end(), std::begin(s.low), std::end(s.low));
            all.insert(all.end(), std::begin(s.high), std::end(s.high));
        }
        return all;
    }

    CTempFolder m_tmp;
    CRecordingMessageService m_messages;
    // Holds the address of m_messages and therefore has to be declared after it.
    CScopedMessageService m_scope{&m_messages};
    CAppSettings m_settings;
};

// The forty entries exist before anything is read, so rivals can be indexed without a size check
// even if no file was ever loaded.
TEST_F(MagazineTest, ANewMagazineHasFortyEmptyRivals) {
    const CMagazine mag;
    ASSERT_EQ(mag.m_shops.size(), 40u);
    for (const MagazineShop& s : mag.m_shops)
        EXPECT_TRUE(s.name.IsEmpty());
    for (int v : Figures(mag))
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(mag.m_name.IsEmpty());
    EXPECT_TRUE(mag.m_image.IsEmpty());
}

// Names 41 to 45 are dropped without a message, and the list does not grow beyond forty.
TEST_F(MagazineTest, FortyRivalsAreNamedInOrderAndTheRestIgnored) {
    std::vector<std::string> lines{"[shop]"};
    for (int i = 1; i <= 45; ++i)
        lines.push_back(B5("小林餐館") + std::to_string(i));
    lines.push_back("[end]");
    CMagazine mag;
    ASSERT_TRUE(Parse(mag, lines));
    ASSERT_EQ(mag.m_shops.size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(mag.m_shops[static_cast<std::size_t>(i)].name.str(),
                  B5("小林餐館") + std::to_string(i + 1));
    EXPECT_TRUE(m_messages.Requests().empty());
}

// Line k, counted from 0, belongs to rival k / 10 and figure k % 10. With 25 lines the last is k =
// 24: rival 2, figure 4, low 1024 and high 2024, while the rest of that rival stays 0. With 407
// lines the last seven find no place and must not overwrite anything.
TEST_F(MagazineTest, FiguresFillTenPerRivalInShopOrder) {
    struct Case {
        int lines;
        int filled; // figures set, counted through the rivals in order
    };
    for (const Case c : {Case{25, 25}, Case{0, 0}, Case{10, 10}, Case{400, 400}, Case{407, 400}}) {
        SCOPED_TRACE(c.lines);
        CMagazine mag;
        ASSERT_TRUE(Parse(mag, ElementLines(c.lines)));
        ASSERT_EQ(mag.m_shops.size(), 40u);
        for (int k = 0; k < 400; ++k) {
            const MagazineShop& s = mag.m_shops[static_cast<std::size_t>(k / 10)];
            EXPECT_EQ(s.low[k % 10], k < c.filled ? 1000 + k : 0)
                << "rival " << k / 10 << " figure " << k % 10;
            EXPECT_EQ(s.high[k % 10], k < c.filled ? 2000 + k : 0)
                << "rival " << k / 10 << " figure " << k % 10;
        }
    }
}

TEST_F(MagazineTest, ShortElementLinesTakeNoFigure) {
    CMagazine mag;
    // A line needs two words to count, and one that falls short does not use up a position, so "9
    // 10 11" fills figure 1. Quotes make "1 2" a single word, from which the low figure 1 is read;
    // the 3 becomes the high one.
    ASSERT_TRUE(Parse(mag, {"[element]", "5 6", "7", "\"\" 8", "9 10 11", "-3 12abc", "\"1 2\" 3", "[end]"}));
    const MagazineShop& s = mag.m_shops[0];
    // "7" and the quoted empty word make no figure; extra words are ignored,
    // numbers are read as atoi reads them.
    const int low[] = {5, 9, -3, 1, 0};
    const int high[] = {6, 10, 12, 3, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.low[i], low[i]) << i;
        EXPECT_EQ(s.high[i], high[i]) << i;
    }
}

// Title and picture hold a single value, so a further line in the section replaces the one before.
TEST_F(MagazineTest, TheLastTitleAndPictureWin) {
    CMagazine mag;
    ASSERT_TRUE(Parse(mag, {"[name]", B5("美食週刊"), B5("美食月刊"), "[end]", "[image]", "first.dar",
                            "mag_local.dar", "[END]"}));
    EXPECT_EQ(mag.m_name.str(), B5("美食月刊"));
    EXPECT_EQ(mag.m_image, "mag_local.dar");
}

TEST_F(MagazineTest, SectionsRunToTheirEndLineOnly) {
    CMagazine mag;
    // Inside a section a header is just a line; "[End]" does not close it;
    // text outside sections and unknown or misspelt headers are passed over;
    // the last section needs no end line.
    ASSERT_TRUE(
        Parse(mag, {"stray", "[Shop]", "nobody", "[end]", "[shop]", "first", "[element]", "[End]", "[end]",
                    "[title]", "x", "[end]", "[name]", "; a comment", "", "  padded  ", "[element]", "1 2"}));
    // Inside [shop] the lines "[element]" and "[End]" became rival names. "nobody" is absent
    // because the header [Shop] does not match in case.
    EXPECT_EQ(mag.m_shops[0].name, "first");
    EXPECT_EQ(mag.m_shops[1].name, "[element]");
    EXPECT_EQ(mag.m_shops[2].name, "[End]");
    EXPECT_TRUE(mag.m_shops[3].name.IsEmpty());
    // In the unclosed [name] section the title was first "padded", then "[element]" and finally "1
    // 2". That pair is no figure either, because no [element] section was ever open.
    EXPECT_EQ(mag.m_name, "1 2");
    for (int v : Figures(mag))
        EXPECT_EQ(v, 0);
}

TEST_F(MagazineTest, ASecondReadingStartsOverButKeepsThePicture) {
    CMagazine mag;
    ASSERT_TRUE(Parse(mag, std::vector<std::string>{"[name]", "Old", "[end]", "[image]", "old.dar", "[end]",
                                                    "[shop]", "A", "B", "[end]"} +
                               ElementLines(12)));
    ASSERT_EQ(mag.m_shops[1].low[1], 1011);
    // This file has only a [shop] section, so whatever else is empty afterwards was cleared by
    // Parse itself. The picture name is the one part that carries over.
    ASSERT_TRUE(Parse(mag, {"[shop]", "C", "[end]"}));
    EXPECT_TRUE(mag.m_name.IsEmpty());
    EXPECT_EQ(mag.m_image, "old.dar");
    ASSERT_EQ(mag.m_shops.size(), 40u);
    EXPECT_EQ(mag.m_shops[0].name, "C");
    EXPECT_TRUE(mag.m_shops[1].name.IsEmpty());
    for (int v : Figures(mag))
        EXPECT_EQ(v, 0);
}

TEST_F(MagazineTest, LoadFindsTheFileAlongTheScreenFileSearch) {
    struct Case {
        const char* where;
        const char* title;
    };
    // The current folder comes before the program folder, which comes before
    // the site folders.
    for (const Case c :
         {Case{"spot/local.mag", "spot"}, Case{"prog/local.mag", "prog"}, Case{"local.mag", "here"}}) {
        SCOPED_TRACE(c.where);
        // Files from earlier passes stay in place, and the folders are visited from the last
        // searched to the first. Each new file thus has to win over those already there; in the
        // opposite order the first one would keep winning.
        m_tmp.Write(c.where, Lines({"[name]", c.title, "[end]", "[shop]", "A", "[end]"}));
        CMagazine mag;
        ASSERT_TRUE(mag.Load(CString("local.mag"), m_settings));
        EXPECT_EQ(mag.m_name, c.title);
        EXPECT_EQ(mag.m_shops[0].name, "A");
    }
    EXPECT_TRUE(m_messages.Requests().empty());
}

TEST_F(MagazineTest, AMissingFileIsReportedTwiceAndChangesNothing) {
    m_tmp.Write("spot/old.mag", Lines({"[name]", "Old", "[end]", "[shop]", "A", "[end]"}));
    CMagazine mag;
    ASSERT_TRUE(mag.Load(CString("old.mag"), m_settings));
    // Starts the record afresh, so that the count below covers the failing load alone.
    m_messages.Clear();

    // The failure comes before anything is reset, so the magazine loaded earlier remains complete.
    // Two messages appear: one with the stop icon that names the file, then a general one with the
    // exclamation icon.
    EXPECT_FALSE(mag.Load(CString("station.mag"), m_settings));
    const auto requests = m_messages.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].text, B5("station.mag : 找不到畫面定義檔。"));
    EXPECT_EQ(requests[0].style & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_EQ(requests[1].text, B5("找不到雜誌檔案。"));
    // Ties the literal above to entry 582 of the string table, so a change to either one alone
    // shows up here.
    EXPECT_EQ(requests[1].text, LoadStringId(582).str());
    EXPECT_EQ(requests[1].style & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(mag.m_name, "Old");
    EXPECT_EQ(mag.m_shops[0].name, "A");
    EXPECT_EQ(mag.m_shops.size(), 40u);
}

TEST_F(MagazineTest, AFolderOfThatNameCannotBeOpened) {
    m_tmp.MakeFolder("spot/station.mag");
    CMagazine mag;
    // A folder under the wanted name gives one message with the stop icon, not the pair shown for
    // a missing file. The text must contain the file name, but its full wording is left open.
    EXPECT_FALSE(mag.Load(CString("station.mag"), m_settings));
    const auto requests = m_messages.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].style & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_NE(requests[0].text.find("station.mag"), std::string::npos);
    EXPECT_EQ(mag.m_shops.size(), 40u);
}

TEST_F(MagazineTest, AReadErrorEndsTheLoadAndKeepsWhatWasRead) {
    // Longer than CStdioFile accepts, so reading breaks off in the middle of the [shop] section.
    const std::string overlong(CStdioFile::kMaxLine + 10, 'x');
    m_tmp.Write("spot/broken.mag",
                Lines({"[name]", "Broken", "[end]", "[shop]", "A", "B", overlong, "C", "[end]"}));
    CMagazine mag;
    // Load reports the broken file as a failure, unlike LoadGlobalInfo, but does not undo what was
    // read. A caller that gets false may therefore hold either the former magazine or part of the
    // new one.
    EXPECT_FALSE(mag.Load(CString("broken.mag"), m_settings));
    const auto requests = m_messages.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].style & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_EQ(mag.m_name, "Broken");
    EXPECT_EQ(mag.m_shops[0].name, "A");
    EXPECT_EQ(mag.m_shops[1].name, "B");
    // Neither the overlong line nor the "C" behind it became the third rival.
    EXPECT_TRUE(mag.m_shops[2].name.IsEmpty());
}

} // namespace
