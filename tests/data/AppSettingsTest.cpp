/*
 * Checks how the settings are read from an ini file, filled with defaults and written back, and
 * how game files are found through the folder lists. The settings tests write a store, let it go
 * out of scope, load a new CAppSettings and open the file again, so values pass through the disk
 * and not through a shared object. The search tests lay out small folder trees and compare the
 * path returned and the message recorded. Both fixtures work in a temporary folder with a recorder
 * in place of the message service, and their members depend on the order in which they are
 * declared.
 */
#include "data/AppSettings.h"
#include "fw/MessageService.h"
#include "fw/ProfileStore.h"
#include "tests/data/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using KeySet = std::set<std::pair<std::string, std::string>>;

// The section and key names the settings file holds, as written on disk.
KeySet KeysOnDisk(const std::filesystem::path& path) {
    // Parsed here by hand and not through CProfileStore, so the result shows what is really in the
    // file. Only names are kept, a repeated key counts once, and a file that cannot be opened
    // gives an empty set.
    KeySet keys;
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        // front and back are valid because empty lines were skipped above. For "[time]" the six
        // characters are cut to the four between the brackets.
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        // The first '=' ends the key, so a value may contain more of them.
        const auto eq = line.find('=');
        if (eq != std::string::npos)
            keys.insert({section, line.substr(0, eq)});
    }
    return keys;
}

class SettingsTest : public ::testing::Test {
protected:
    std::filesystem::path StorePath() const { return m_tmp.Os("config/Korvel.ini"); }
    // A store as a later run of the program would see it.
    CProfileStore FreshStore() const { return CProfileStore(StorePath().string()); }
    // The program folder has to be set before LoadSettings, since missing folder lists are filled
    // with paths below it. The local store is gone on return, so a test can reopen the file and
    // see what the load wrote.
    CAppSettings Load() {
        CProfileStore store(StorePath().string());
        CAppSettings s;
        s.SetProgramFolder(m_program);
        s.LoadSettings(store);
        return s;
    }

    CTempFolder m_tmp;
    // Made from m_tmp, so it has to be declared after it.
    CString m_program = m_tmp.Game("prog");
    CRecordingMessageService m_messages;
    CScopedMessageService m_scope{&m_messages};
};

TEST_F(SettingsTest, FirstStartWritesTheDefaultsAndNoTimeEntries) {
    const CAppSettings s = Load();
    EXPECT_EQ(s.m_winPosX, 0);
    EXPECT_EQ(s.m_winPosY, 0);
    EXPECT_EQ(s.m_speed, 2);
    EXPECT_EQ(s.m_soundEffects, 1);
    EXPECT_EQ(s.m_music, 1);
    EXPECT_EQ(s.m_volume, 3);
    // This default has no key in the expected set below: the load uses it but does not write it.
    EXPECT_EQ(s.m_daysPerMonth, 10);
    EXPECT_TRUE(s.GetClockPace().empty());

    KeySet expected = {{"Window", "WinPosX"}, {"Window", "WinPosY"}, {"Option", "Speed"},
                       {"Option", "SE"},      {"Option", "BGM"},     {"Option", "Volume"}};
    const char* folders[][2] = {
        {"TableItem", "TabItem"}, {"Image", "image"},     {"equitem", "equitem"}, {"wall1", "wall1"},
        {"entrance", "entrance"}, {"wall2", "wall2"},     {"floor", "floor"},     {"waiter", "waiter"},
        {"cook", "cook"},         {"visitor", "visitor"}, {"spot", "spot"},       {"menu", "menu"},
        {"bgm", "bgm"},           {"se", "se"},           {"clean", "clean"},     {"uniform", "uniform"},
        {"event", "event"},       {"movie", "movie"},
    };
    const CProfileStore store = FreshStore();
    for (int i = 0; i < CAppSettings::kDirectoryListCount; ++i) {
        const auto list = static_cast<CAppSettings::DirectoryList>(i);
        SCOPED_TRACE(folders[i][0]);
        EXPECT_STREQ(CAppSettings::DirectoryKey(list), folders[i][0]);
        // The folder name is not always the key: "TableItem" defaults to the folder "TabItem"
        // below the program folder.
        const CString value = m_program + "\\" + folders[i][1];
        EXPECT_EQ(s.GetDirectoryList(list), value);
        EXPECT_EQ(store.GetProfileString("Directory", folders[i][0]), value);
        expected.insert({"Directory", folders[i][0]});
    }
    // The sets must be equal, so any additional key fails too; this is what proves that no time
    // entry was written.
    EXPECT_EQ(KeysOnDisk(StorePath()), expected);
    // -7 is returned only if the key is missing, and it is no default of the settings, so a 2 here
    // was really stored.
    EXPECT_EQ(store.GetProfileInt("Option", "Speed", -7), 2);
    EXPECT_EQ(store.GetProfileInt("Option", "Volume", -7), 3);
    EXPECT_EQ(m_messages.Count(), 0u);
}

TEST_F(SettingsTest, StoredMinusOneCountsAsMissing) {
    {
        CProfileStore store = FreshStore();
        store.WriteProfileInt("Option", "Speed", -1);
        store.WriteProfileInt("Window", "WinPosY", -1);
        // Zero is a proper value meaning off, and must not be replaced by the default 1 the way -1
        // is replaced.
        store.WriteProfileInt("Option", "SE", 0);
        store.WriteProfileInt("Option", "Volume", 5);
    }
    const CAppSettings s = Load();
    EXPECT_EQ(s.m_speed, 2);
    EXPECT_EQ(s.m_winPosY, 0);
    EXPECT_EQ(s.m_soundEffects, 0);
    EXPECT_EQ(s.m_volume, 5);
    const CProfileStore store = FreshStore();
    // The default also replaces the -1 in the file, while the 0 and the 5 stay as they were
    // written.
    EXPECT_EQ(store.GetProfileInt("Option", "Speed", -7), 2);
    EXPECT_EQ(store.GetProfileInt("Window", "WinPosY", -7), 0);
    EXPECT_EQ(store.GetProfileInt("Option", "SE", -7), 0);
    EXPECT_EQ(store.GetProfileInt("Option", "Volume", -7), 5);
}

TEST_F(SettingsTest, WindowClampActsInMemoryOnly) {
    const struct {
        // Each axis is judged by itself, and a value out of range becomes 0 instead of moving to
        // the nearest limit: 700 gives 0, while 600 and 400 are still accepted. So 700, 100 loads
        // as 0, 100.
        int x, y, memX, memY;
    } cases[] = {{700, 100, 0, 100}, {600, 400, 600, 400}, {-5, 401, 0, 0}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        {
            CProfileStore store = FreshStore();
            store.WriteProfileInt("Window", "WinPosX", c.x);
            store.WriteProfileInt("Window", "WinPosY", c.y);
        }
        const CAppSettings s = Load();
        EXPECT_EQ(s.m_winPosX, c.memX);
        EXPECT_EQ(s.m_winPosY, c.memY);
        const CProfileStore store = FreshStore();
        // The stored position keeps its odd value; the correction must not be written back by the
        // load.
        EXPECT_EQ(store.GetProfileInt("Window", "WinPosX", -7), c.x);
        EXPECT_EQ(store.GetProfileInt("Window", "WinPosY", -7), c.y);
    }
}

TEST_F(SettingsTest, SaveWritesOnlyPositionAndOptions) {
    CAppSettings s;
    s.m_winPosX = 120;
    s.m_winPosY = 33;
    s.m_speed = 4;
    s.m_soundEffects = 0;
    s.m_music = 0;
    s.m_volume = 1;
    // Differs from the default 10 so that the reload at the end can show it was not saved.
    s.m_daysPerMonth = 28;
    {
        CProfileStore store = FreshStore();
        s.SaveSettings(store);
    }
    // Has to be read before the next Load, which would add the missing folder keys to the file.
    // Here it holds just what SaveSettings wrote.
    EXPECT_EQ(KeysOnDisk(StorePath()), (KeySet{{"Window", "WinPosX"},
                                               {"Window", "WinPosY"},
                                               {"Option", "Speed"},
                                               {"Option", "SE"},
                                               {"Option", "BGM"},
                                               {"Option", "Volume"}}));
    const CAppSettings back = Load();
    EXPECT_EQ(back.m_winPosX, 120);
    EXPECT_EQ(back.m_winPosY, 33);
    EXPECT_EQ(back.m_speed, 4);
    EXPECT_EQ(back.m_soundEffects, 0);
    EXPECT_EQ(back.m_music, 0);
    EXPECT_EQ(back.m_volume, 1);
    // Back at the default, since the 28 set above does not reach the file.
    EXPECT_EQ(back.m_daysPerMonth, 10);
}

struct PaceCase {
    const char* what;
    std::map<std::string, std::string> keys;
    // Each inner list is one expected entry as from, to and delay, in the order of the table.
    std::vector<std::vector<int>> entries;
};

TEST_F(SettingsTest, PaceTableStopsAtTheFirstMissingEntryAndSkipsMalformedOnes) {
    std::map<std::string, std::string> eleven;
    std::vector<std::vector<int>> ten;
    // Builds eleven valid keys but only ten expected entries, so time11 with "11 111 5" must be
    // left out.
    for (int n = 1; n <= 11; ++n) {
        eleven["time" + std::to_string(n)] = std::to_string(n) + " " + std::to_string(n + 100) + " 5";
        if (n <= 10)
            ten.push_back({n, n + 100, 5});
    }
    // A missing or empty key ends the table, while a value without exactly three words is passed
    // over and reading goes on. In "words as numbers" the quotes are dropped, extra blanks are
    // ignored and "abc" reads as 0.
    const PaceCase cases[] = {
        {"one entry", {{"time1", "110000 140000 300"}}, {{110000, 140000, 300}}},
        {"first missing", {{"time2", "110000 140000 300"}}, {}},
        {"four words skipped", {{"time1", "1 2 3 4"}, {"time2", "5 6 7"}}, {{5, 6, 7}}},
        {"two words skipped", {{"time1", "1 2"}, {"time2", "5 6 7"}}, {{5, 6, 7}}},
        {"empty value stops", {{"time1", "1 2 3"}, {"time2", ""}, {"time3", "7 8 9"}}, {{1, 2, 3}}},
        {"words as numbers", {{"time1", "  \"110000\"  140000 abc "}}, {{110000, 140000, 0}}},
        {"ten at most", eleven, ten},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, keys of the case before would stay in the file. The time2 left by "two
        // words skipped", for instance, would be there for any later case that does not write its
        // own.
        std::filesystem::remove(StorePath());
        {
            CProfileStore store = FreshStore();
            for (const auto& [key, value] : c.keys)
                store.WriteProfileString("time", CString(key), CString(value));
        }
        const CAppSettings s = Load();
        std::vector<std::vector<int>> got;
        for (const ClockPaceEntry& e : s.GetClockPace())
            got.push_back({e.from, e.to, e.delay});
        EXPECT_EQ(got, c.entries);
        // Nothing in the time section is written back ("date" included).
        for (const auto& [section, key] : KeysOnDisk(StorePath())) {
            // Folder and option keys are added by the load and are expected; in this section, a
            // key the case did not write would mean the load had added one.
            if (section == "time") {
                EXPECT_EQ(c.keys.count(key), 1u) << key;
            }
        }
    }
}

TEST_F(SettingsTest, PaceLookupTakesTheFirstRangeHoldingTheTime) {
    {
        CProfileStore store = FreshStore();
        store.WriteProfileString("time", "time1", "110000 140000 300");
        // Overlaps the first range from 130000 to 140000, so 135000 shows that the lower entry
        // wins. Both ends belong to a range: 140000 still gives 300, and 140001 falls through to
        // 100.
        store.WriteProfileString("time", "time2", "130000 180000 100");
        // Shares the section with the ranges but sets the days per month, and is not taken for a
        // range.
        store.WriteProfileInt("time", "date", 30);
    }
    const CAppSettings s = Load();
    EXPECT_EQ(s.m_daysPerMonth, 30);
    // Outside every range the result is nullopt, not a delay of 0, so a caller can tell that no
    // entry applies.
    EXPECT_EQ(s.FindClockPaceDelay(105959), std::nullopt);
    EXPECT_EQ(s.FindClockPaceDelay(110000), 300);
    EXPECT_EQ(s.FindClockPaceDelay(135000), 300);
    EXPECT_EQ(s.FindClockPaceDelay(140000), 300);
    EXPECT_EQ(s.FindClockPaceDelay(140001), 100);
    EXPECT_EQ(s.FindClockPaceDelay(180000), 100);
    EXPECT_EQ(s.FindClockPaceDelay(180001), std::nullopt);
}

TEST_F(SettingsTest, HandEditedFolderListReadsBackExactly) {
    // ';' and '\' and a second '=' are all part of the value, as is a
    // double-byte character whose trail byte is '\'.
    m_tmp.Write("config/Korvel.ini", "[Directory]\r\n"
                                     "Image=C:\\pics;;.\\image ; D:\\a=b\\功\r\n"
                                     "; a comment\r\n");
    // The value is compared whole: the empty entry between the two semicolons and the blanks
    // around the third must come back unchanged. The last character is converted from UTF-8
    // because the strings hold Big5.
    const CString expected = CString("C:\\pics;;.\\image ; D:\\a=b\\") + CString::FromUtf8("功");
    // This load also rewrites the file with the missing keys, so the second load below reads the
    // edited line after the store has written it.
    const CAppSettings s = Load();
    EXPECT_EQ(s.GetDirectoryList(CAppSettings::kImage), expected);
    // Writing back the missing keys keeps the edited one intact.
    const CAppSettings again = Load();
    EXPECT_EQ(again.GetDirectoryList(CAppSettings::kImage), expected);
    EXPECT_EQ(FreshStore().GetProfileString("Directory", "Image"), expected);
}

// The searches, in a current folder of their own with the program folder
// below it.
class SearchTest : public ::testing::Test {
protected:
    SearchTest() { m_settings.SetProgramFolder(m_program); }
    // at throws when fewer messages were recorded, so a missing message fails the test instead of
    // reading past the end.
    std::string Text(unsigned index) const { return m_messages.Requests().at(index).text; }

    CTempFolder m_tmp;
    CString m_program = m_tmp.Game("prog");
    CAppSettings m_settings;
    CRecordingMessageService m_messages;
    CScopedMessageService m_scope{&m_messages};
};

TEST_F(SearchTest, CurrentFolderThenProgramFolderThenTheList) {
    // The blank at the end is part of the folder's name; the list entry "l2 " finds it only if the
    // search does not trim entries.
    m_tmp.MakeFolder("l2 ");
    m_settings.SetDirectoryList(CAppSettings::kImage, m_tmp.Game("l1") + ";l2 ;");
    // Each name is present in its winning place and in those searched later: all.dar lies in the
    // current folder, the program folder and l1, while l2.dar lies in the last entry alone. Taking
    // the places in another order would return a different path.
    for (const char* f : {"all.dar", "prog/all.dar", "l1/all.dar", "prog/pl.dar", "l1/pl.dar", "l1/l1.dar",
                          "l2 /l1.dar", "l2 /l2.dar"})
        m_tmp.Write(f, "x");
    const struct {
        const char* name;
        CString path;
    } cases[] = {
        {"all.dar", ".\\all.dar"},
        {"pl.dar", m_program + "\\pl.dar"},
        {"l1.dar", m_tmp.Game("l1") + "\\l1.dar"},
        // A relative entry gives a relative path, its trailing blank kept.
        {"l2.dar", "l2 \\l2.dar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_settings.FindImageFile(c.name), c.path);
    }
    EXPECT_EQ(m_messages.Count(), 0u);
}

TEST_F(SearchTest, VisitorFilesLieOneFolderDown) {
    m_settings.SetDirectoryList(CAppSettings::kVisitor, m_tmp.Game("guests"));
    m_tmp.Write("visitor/c.chr", "x");
    m_tmp.Write("prog/visitor/p.chr", "x");
    m_tmp.Write("guests/visitor/g.chr", "x");
    // Lies directly in the listed folder, without the visitor folder between, so the search must
    // miss it.
    m_tmp.Write("guests/flat.chr", "x");
    EXPECT_EQ(m_settings.FindVisitorFile("c.chr"), ".\\visitor\\c.chr");
    EXPECT_EQ(m_settings.FindVisitorFile("p.chr"), m_program + "\\visitor\\p.chr");
    EXPECT_EQ(m_settings.FindVisitorFile("g.chr"), m_tmp.Game("guests") + "\\visitor\\g.chr");
    EXPECT_EQ(m_settings.FindVisitorFile("flat.chr"), "");
    // Exactly one message means the three successful searches said nothing.
    ASSERT_EQ(m_messages.Count(), 1u);
    EXPECT_EQ(Text(0), CString::FromUtf8("flat.chr : 找不到Visitor。檔案").str());
}

TEST_F(SearchTest, NamesResolveWithoutRegardToCaseAndStayAsGiven) {
    m_tmp.Write("image/logo.dar", "x");
    // The file on disk is image/logo.dar, yet the path returned keeps the caller's spelling;
    // comparing it with the name on disk would need the same disregard for case.
    EXPECT_EQ(m_settings.FindImageFile("Image\\Logo.DAR"), ".\\Image\\Logo.DAR");
    const CString big5Name = CString::FromUtf8("功夫.wav");
    m_tmp.Write("prog/se/功夫.wav", "x");
    m_settings.SetDirectoryList(CAppSettings::kSe, m_program + "\\se");
    EXPECT_EQ(m_settings.FindSoundFile(big5Name), m_program + "\\se\\" + big5Name);
    EXPECT_EQ(m_messages.Count(), 0u);
}

TEST_F(SearchTest, AFolderOfThatNameCountsAsFound) {
    m_tmp.MakeFolder("prog/stage.scr");
    // The search asks only whether the name exists, so a caller may get back a path that cannot be
    // opened as a file.
    EXPECT_EQ(m_settings.FindScreenFile("stage.scr"), m_program + "\\stage.scr");
}

TEST_F(SearchTest, EachSearchUsesItsOwnListAndMessage) {
    using Find = CString (CAppSettings::*)(const CString&) const;
    // Pairs each search, held as a member pointer, with the one list it should use and the text it
    // reports, so one loop covers all five.
    const struct {
        const char* what;
        Find find;
        CAppSettings::DirectoryList list;
        const char* message;
    } cases[] = {
        {"image", &CAppSettings::FindImageFile, CAppSettings::kImage, "missing.x : 找不到Dar檔案。"},
        {"sound", &CAppSettings::FindSoundFile, CAppSettings::kSe, "missing.x : 找不到效果音檔案。"},
        {"visitor", &CAppSettings::FindVisitorFile, CAppSettings::kVisitor,
         "missing.x : 找不到Visitor。檔案"},
        {"screen", &CAppSettings::FindScreenFile, CAppSettings::kSpot, "missing.x : 找不到畫面定義檔。"},
        {"movie", &CAppSettings::FindMovieFile, CAppSettings::kMovie, "missing.x : 找不到動畫檔"},
    };
    m_tmp.Write("only/only.x", "x");
    // The visitor search looks one folder further down, so it needs its own copy for the same loop
    // to work.
    m_tmp.Write("only/visitor/only.x", "x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.Clear();
        // Reversed on purpose: the list under test names a folder that does not exist and all
        // others name the right one. A search using the wrong list would find the file and fail
        // the check.
        for (int i = 0; i < CAppSettings::kDirectoryListCount; ++i)
            m_settings.SetDirectoryList(static_cast<CAppSettings::DirectoryList>(i),
                                        i == c.list ? CString("other") : CString("only"));
        // Every other list names the folder, this one does not.
        EXPECT_EQ((m_settings.*c.find)("only.x"), "");
        m_settings.SetDirectoryList(c.list, "only");
        const CString expected = c.list == CAppSettings::kVisitor ? "only\\visitor\\only.x" : "only\\only.x";
        EXPECT_EQ((m_settings.*c.find)("only.x"), expected);
        EXPECT_EQ((m_settings.*c.find)("missing.x"), "");
        // One message from the miss with the wrong folder and one from missing.x; the hit between
        // them adds none.
        ASSERT_EQ(m_messages.Count(), 2u);
        // The first nine characters are "missing.x", replaced to give the text expected for the
        // first miss.
        EXPECT_EQ(Text(0), CString::FromUtf8(std::string(c.message).replace(0, 9, "only.x")).str());
        EXPECT_EQ(Text(1), CString::FromUtf8(c.message).str());
        // The mask leaves only the icon bits, so the choice of buttons in the style does not
        // matter here.
        EXPECT_EQ(m_messages.Requests()[1].style & MB_ICONMASK, MB_ICONSTOP);
    }
}

} // namespace
