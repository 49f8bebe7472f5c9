// Every sample cook, read by the cook's own loader from the game folder
// (Big5): none may make the game say anything, each must cook at a sensible
// pace and grow, and every skill must name a menu category exactly, or the
// cook's level would never reach a dish.
#include "data/AppSettings.h"
#include "data/DataLine.h"
#include "data/WalkGrid.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "gfx/PatternRegistry.h"
#include "gfx/PatternStore.h"
#include "sim/Cook.h"
#include "sim/PersonHost.h"
#include "tests/content/ContentCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// The game's sheets by name, on a small floor; the clock stands still.
class CCookContentHost : public CPersonHost {
public:
    explicit CCookContentHost(const CAppSettings& settings)
        : m_registry([&settings](const CString& name) { return settings.FindImageFile(name); }) {
        m_grid.Allocate(4, 4);
    }
    std::uint32_t PersonMilliseconds() const override { return 0; }
    const CWalkGrid* PersonWalkGrid() const override { return &m_grid; }
    KanvoRect PersonCellRect(int col, int row) const override {
        return KanvoRect{100 + 31 * (col - row), 100 + 15 * (col + row), 164 + 31 * (col - row),
                         132 + 15 * (col + row)};
    }
    int PersonCellWidth() const override { return 64; }
    int PersonCellHeight() const override { return 32; }
    bool PersonSiteHasGame() const override { return true; }
    int PersonGetPattern(const CString& name, int* first) override {
        return m_registry.GetPattern(name, first);
    }

private:
    CPatternRegistry m_registry;
    CWalkGrid m_grid;
};

class CookLoad : public ::testing::Test {
protected:
    void SetUp() override {
        PatFreeFrom(0);
        m_game = fw::FromOsPath(content::GameDir().string());
        m_settings.SetProgramFolder(m_game);
        for (int i = 0; i < CAppSettings::kDirectoryListCount; ++i) {
            auto list = static_cast<CAppSettings::DirectoryList>(i);
            m_settings.SetDirectoryList(list,
                                        fw::JoinPath(m_game, CAppSettings::DirectoryDefaultFolder(list)));
        }
    }
    void TearDown() override { PatFreeFrom(0); }

    // The menu's categories: the first word of every line of two words or
    // more in the first class list of the menu folder.
    std::set<std::string> MenuCategories() const {
        std::vector<std::filesystem::path> lists;
        for (const auto& entry : std::filesystem::directory_iterator(content::GameDir() / "menu"))
            if (entry.is_regular_file() && content::Lower(entry.path().extension().string()) == ".mcl")
                lists.push_back(entry.path());
        std::sort(lists.begin(), lists.end());
        std::set<std::string> categories;
        if (lists.empty())
            return categories;
        CStdioFile file;
        EXPECT_TRUE(file.OpenOsPath(lists.front().string()));
        CString line;
        while (ReadDataLine(file, line)) {
            const CTokenArray words(line);
            if (words.GetSize() >= 2)
                categories.insert(std::string(words[0].view()));
        }
        return categories;
    }

    CRecordingMessageService m_messages;
    CScopedMessageService m_scope{&m_messages};
    CString m_game;
    CAppSettings m_settings;
};

TEST_F(CookLoad, EverySampleCookLoadsAndCanCookTheMenu) {
    CCookContentHost host(m_settings);
    const std::set<std::string> categories = MenuCategories();
    ASSERT_FALSE(categories.empty());
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content::GameDir() / "cook")) {
        if (!entry.is_regular_file() || content::Lower(entry.path().extension().string()) != ".psn")
            continue;
        ++files;
        const std::string shown = entry.path().filename().string();
        CCook cook(&host);
        ASSERT_EQ(cook.LoadFile(fw::FromOsPath(entry.path().string())), 1) << shown;
        EXPECT_EQ(m_messages.Count(), 0u) << shown;
        // Power shortens dishes down to nothing at 150; study below 150 keeps
        // both growth bounds above zero.
        EXPECT_GT(cook.m_power, 0) << shown;
        EXPECT_LE(cook.m_power, 150) << shown;
        EXPECT_GE(cook.m_study, 0) << shown;
        EXPECT_LT(cook.m_study, 150) << shown;
        EXPECT_GE(cook.m_tech, 0) << shown;
        EXPECT_LE(cook.m_tech, CCook::kMaxTech) << shown;
        EXPECT_FALSE(cook.m_tj.IsEmpty()) << shown;
        EXPECT_FALSE(cook.m_fj.IsEmpty()) << shown;
        EXPECT_EQ(cook.m_satisfaction, 50) << shown;
        ASSERT_FALSE(cook.m_skills.empty()) << shown;
        std::set<std::string> seen;
        for (const DishSkill& skill : cook.m_skills) {
            const std::string category(skill.category.view());
            EXPECT_EQ(categories.count(category), 1u) << shown << ": " << category;
            EXPECT_TRUE(seen.insert(category).second) << shown << ": " << category << " twice";
            EXPECT_GE(skill.level, 0) << shown;
            EXPECT_LE(skill.level, CCook::kMaxSkillLevel) << shown;
            EXPECT_EQ(skill.count, 0) << shown;
        }
    }
    // As many cooks in the game folder as there are sources.
    int sources = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content::ContentDir() / "cook"))
        if (entry.is_regular_file() && content::Lower(entry.path().extension().string()) == ".psn")
            ++sources;
    EXPECT_GT(files, 0);
    EXPECT_EQ(files, sources);
}

} // namespace
