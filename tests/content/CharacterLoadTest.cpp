// Every character file of the sample world, read by the people's own loader
// from the game folder (Big5): guests found the way their parties find them,
// waiter and cook candidates from their folders. None may make the game say
// anything, and each must walk with a sheet that has the pictures it uses.
#include "data/AppSettings.h"
#include "data/DataLine.h"
#include "data/WalkGrid.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "gfx/PatternRegistry.h"
#include "gfx/PatternStore.h"
#include "sim/PersonHost.h"
#include "sim/PersonSprite.h"
#include "tests/content/ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The game's sheets by name, on a small floor; the clock stands still.
class CContentPersonHost : public CPersonHost {
public:
    // The lookup keeps a reference to the settings, so they must outlive this host. In the tests
    // they belong to the fixture, while the host is a local of the test body.
    explicit CContentPersonHost(const CAppSettings& settings)
        : m_registry([&settings](const CString& name) { return settings.FindImageFile(name); }) {
        m_grid.Allocate(4, 4);
    }
    std::uint32_t PersonMilliseconds() const override { return 0; }
    const CWalkGrid* PersonWalkGrid() const override { return &m_grid; }
    // Cells lie in a slanted grid: a step in column goes right and down, a step in row left and
    // down. Cell (2, 1) gives left 131, top 145, right 195 and bottom 177, which is 64 by 32 like
    // the cell size reported below.
    KanvoRect PersonCellRect(int col, int row) const override {
        return KanvoRect{100 + 31 * (col - row), 100 + 15 * (col + row), 164 + 31 * (col - row),
                         132 + 15 * (col + row)};
    }
    int PersonCellWidth() const override { return 64; }
    int PersonCellHeight() const override { return 32; }
    bool PersonSiteHasGame() const override { return true; }
    // Passes the request on and notes how many pictures the sheet had, so that the check after
    // loading can compare this with what the person's animation needs.
    int PersonGetPattern(const CString& name, int* first) override {
        const int count = m_registry.GetPattern(name, first);
        m_counts[std::string(name.view())] = count;
        return count;
    }
    // A sheet that was never asked for counts as 0 pictures, which fails the check as soon as the
    // person needs any.
    int Count(const CString& sheet) const {
        const auto it = m_counts.find(std::string(sheet.view()));
        return it == m_counts.end() ? 0 : it->second;
    }

private:
    CPatternRegistry m_registry;
    CWalkGrid m_grid;
    std::map<std::string, int> m_counts;
};

// Any kind of person: the "[setting]" section is read through to its end,
// which is all the base loader needs to accept the file.
class CAnyPerson : public CPersonSprite {
public:
    using CPersonSprite::CPersonSprite;
    // The end line is consumed too, so the reader stands after the section when this returns. A
    // section without an end line is read to the end of the file and accepted as well.
    int ParseSetting(CStdioFile& file) override {
        CString line;
        while (ReadDataLine(file, line) && !IsEndLine(line)) {
        }
        return 1;
    }
};

class CharacterLoad : public ::testing::Test {
protected:
    // Patterns are freed before and after each test, so no test starts with sheets that an earlier
    // one loaded.
    void SetUp() override {
        PatFreeFrom(0);
        m_game = fw::FromOsPath(content::GameDir().string());
        m_settings.SetProgramFolder(m_game);
        // Each directory list is pointed at its default folder inside the generated game, so the
        // files are found there whatever the user's own settings say. The cast relies on the lists
        // being numbered from 0 without gaps.
        for (int i = 0; i < CAppSettings::kDirectoryListCount; ++i) {
            auto list = static_cast<CAppSettings::DirectoryList>(i);
            m_settings.SetDirectoryList(list,
                                        fw::JoinPath(m_game, CAppSettings::DirectoryDefaultFolder(list)));
        }
    }
    void TearDown() override { PatFreeFrom(0); }

    // Loads one file and checks what walking will ask of it.
    void CheckCharacter(CContentPersonHost& host, const CString& path) {
        const std::string shown(path.view());
        CAnyPerson person(&host);
        // A failed ASSERT leaves only this function, not the calling test. The file is then not
        // counted as loaded, and the caller goes on to the next one.
        ASSERT_EQ(person.LoadFile(path), 1) << shown;
        // The count is never cleared between files, so one message makes this check fail for every
        // later file of the same test too; the first file reported is the one to look at.
        EXPECT_EQ(m_messages.Count(), 0u) << shown;
        ASSERT_FALSE(person.m_sheetName.IsEmpty()) << shown;
        EXPECT_GE(person.m_sheetBase, CPatternRegistry::kFirstSlot) << shown;
        ASSERT_FALSE(person.m_animation.empty()) << shown;
        // The last sub-step of a cell shows offset 0: the standing picture.
        EXPECT_EQ(person.m_animation[0], 0) << shown;
        EXPECT_GT(person.m_framesPerDirection, 0) << shown;
        EXPECT_GT(person.m_stepDelay, 0) << shown;
        for (int offset : person.m_animation) {
            EXPECT_GE(offset, 0) << shown;
            // Offsets count within one direction, so they must stay below the number of pictures
            // per direction.
            EXPECT_LT(offset, person.m_framesPerDirection) << shown;
        }
        // The sheet needs a full set of pictures for each of four directions: with 6 per direction
        // it must hold at least 24, the last one used being 3 * 6 + 5 = 23 counted from 0.
        EXPECT_GE(host.Count(person.m_sheetName), 4 * person.m_framesPerDirection) << shown;
        ++m_loaded;
    }

    // The bare names of every party file's members.
    std::set<std::string> PartyMembers() const {
        // A set, because a guest may belong to several parties and needs to be loaded only once.
        std::set<std::string> names;
        const auto visitor = content::GameDir() / "visitor";
        for (const auto& dir : std::filesystem::directory_iterator(visitor)) {
            if (!dir.is_directory())
                continue;
            for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
                // The ending is compared in lower case, so the case used in the file's name does
                // not matter.
                if (content::Lower(file.path().extension().string()) != ".grp")
                    continue;
                CStdioFile party;
                EXPECT_TRUE(party.OpenOsPath(file.path().string())) << file.path();
                CString line;
                // Only lines between "[group]" and the next end line are names. Lines of other
                // sections are passed over, and a file may hold more than one group.
                bool inGroup = false;
                while (ReadDataLine(party, line)) {
                    if (line == "[group]")
                        inGroup = true;
                    else if (IsEndLine(line))
                        inGroup = false;
                    else if (inGroup)
                        names.insert(std::string(line.view()));
                }
            }
        }
        return names;
    }

    // Declared before the object that puts it in service, so it exists first and is destroyed
    // last.
    CRecordingMessageService m_messages;
    CScopedMessageService m_scope{&m_messages};
    CString m_game;
    CAppSettings m_settings;
    int m_loaded = 0;
};

TEST_F(CharacterLoad, EveryGuestOfEveryPartyLoadsWithoutAWord) {
    CContentPersonHost host(m_settings);
    const std::set<std::string> members = PartyMembers();
    // With no names the loop below would check nothing and the test would pass.
    ASSERT_FALSE(members.empty());
    for (const std::string& name : members) {
        const CString path = m_settings.FindVisitorFile(CString(name.c_str()));
        ASSERT_FALSE(path.IsEmpty()) << name;
        CheckCharacter(host, path);
    }
    // Each test gets a fresh fixture, so the count starts at 0 and equals the number of names only
    // if no file was given up halfway.
    EXPECT_EQ(m_loaded, static_cast<int>(members.size()));
}

TEST_F(CharacterLoad, EveryGuestFileInTheVisitorFolderLoads) {
    CContentPersonHost host(m_settings);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content::GameDir() / "visitor")) {
        // The sub-folders hold the party files, which are not characters; everything lying
        // directly in the folder is taken as one, whatever its ending.
        if (!entry.is_regular_file())
            continue;
        ++files;
        CheckCharacter(host, fw::FromOsPath(entry.path().string()));
    }
    EXPECT_GT(files, 0);
    EXPECT_EQ(m_loaded, files);
}

TEST_F(CharacterLoad, EveryWaiterAndCookCandidateLoads) {
    CContentPersonHost host(m_settings);
    for (const char* folder : {"waiter", "cook"}) {
        // Counted for each folder separately, so that an empty cook folder is not hidden by the
        // waiters found before it.
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(content::GameDir() / folder)) {
            if (!entry.is_regular_file() || content::Lower(entry.path().extension().string()) != ".psn")
                continue;
            ++files;
            CheckCharacter(host, fw::FromOsPath(entry.path().string()));
        }
        EXPECT_GT(files, 0) << folder;
    }
}

} // namespace
