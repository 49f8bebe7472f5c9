// Every waiter candidate of the sample world, read by the waiter's own
// loader from the game folder (Big5): none may make the game say anything,
// each has the attributes hiring relies on, and each sheet holds the plain
// and the tray pictures.
#include "data/AppSettings.h"
#include "data/WalkGrid.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "gfx/PatternRegistry.h"
#include "gfx/PatternStore.h"
#include "sim/PersonHost.h"
#include "sim/Waiter.h"
#include "tests/content/ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

// Stands in for the game around a waiter: the clock stays at 0 and the floor is a bare 4 x 4 grid,
// but picture sheets are really loaded through a registry, and the count each one gave is kept for
// the test.
class CWaiterContentHost : public CPersonHost {
public:
    // The lambda holds settings by reference, so they must outlive this host.
    explicit CWaiterContentHost(const CAppSettings& settings)
        : m_registry([&settings](const CString& name) { return settings.FindImageFile(name); }) {
        m_grid.Allocate(4, 4);
    }
    std::uint32_t PersonMilliseconds() const override { return 0; }
    const CWalkGrid* PersonWalkGrid() const override { return &m_grid; }
    // Cell (0, 0) spans 100, 100 to 164, 132, the 64 x 32 reported below. A step in col moves it
    // 31 right and 15 down, a step in row 31 left and 15 down.
    KanvoRect PersonCellRect(int col, int row) const override {
        return KanvoRect{100 + 31 * (col - row), 100 + 15 * (col + row), 164 + 31 * (col - row),
                         132 + 15 * (col + row)};
    }
    int PersonCellWidth() const override { return 64; }
    int PersonCellHeight() const override { return 32; }
    bool PersonSiteHasGame() const override { return true; }
    int PersonGetPattern(const CString& name, int* first) override {
        const int count = m_registry.GetPattern(name, first);
        m_counts[std::string(name.view())] = count;
        return count;
    }
    // A sheet that was not asked for counts as 0, so the check on the number of pictures fails
    // instead of passing unseen.
    int Count(const CString& sheet) const {
        const auto it = m_counts.find(std::string(sheet.view()));
        return it == m_counts.end() ? 0 : it->second;
    }

private:
    CPatternRegistry m_registry;
    CWalkGrid m_grid;
    std::map<std::string, int> m_counts;
};

class WaiterLoad : public ::testing::Test {
protected:
    void SetUp() override {
        PatFreeFrom(0);
        m_game = fw::FromOsPath(content::GameDir().string());
        m_settings.SetProgramFolder(m_game);
        // Every list points at its default folder below the game folder, so the host's image
        // search finds the built sheets.
        for (int i = 0; i < CAppSettings::kDirectoryListCount; ++i) {
            auto list = static_cast<CAppSettings::DirectoryList>(i);
            m_settings.SetDirectoryList(list,
                                        fw::JoinPath(m_game, CAppSettings::DirectoryDefaultFolder(list)));
        }
    }
    void TearDown() override { PatFreeFrom(0); }

    CRecordingMessageService m_messages;
    CScopedMessageService m_scope{&m_messages};
    CString m_game;
    CAppSettings m_settings;
};

TEST_F(WaiterLoad, EveryWaiterCandidateLoadsWithoutAWord) {
    CWaiterContentHost host(m_settings);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content::GameDir() / "waiter")) {
        if (!entry.is_regular_file() || content::Lower(entry.path().extension().string()) != ".psn")
            continue;
        ++files;
        const std::string shown = entry.path().string();
        CWaiter waiter(&host);
        ASSERT_EQ(waiter.LoadFile(fw::FromOsPath(shown)), 1) << shown;
        // The recorder is not cleared between files, so after one message all later files fail
        // too; the first path reported is the one to look at.
        EXPECT_EQ(m_messages.Count(), 0u) << shown;
        // A waiter with no power never walks faster than half its pace and
        // never grows; every candidate has the attributes set.
        EXPECT_GT(waiter.m_power, 0.0) << shown;
        EXPECT_LE(waiter.m_power, 100.0) << shown;
        EXPECT_GT(waiter.m_cool, 0.0) << shown;
        EXPECT_GT(waiter.m_watch, 0) << shown;
        EXPECT_GT(waiter.m_bear, 0) << shown;
        EXPECT_GT(waiter.m_study, 0) << shown;
        EXPECT_GE(waiter.m_sheetBase, CPatternRegistry::kFirstSlot) << shown;
        EXPECT_EQ(waiter.m_plainSheetBase, waiter.m_sheetBase) << shown;
        // Four directions of plain pictures come first, then four with the tray. With 3 frames per
        // direction the tray block starts 12 slots after the base, and the sheet needs at least 24
        // pictures.
        EXPECT_EQ(waiter.m_carryingSheetBase, waiter.m_sheetBase + 4 * waiter.m_framesPerDirection) << shown;
        // The plain blocks and the tray blocks.
        EXPECT_GE(host.Count(waiter.m_sheetName), 8 * waiter.m_framesPerDirection) << shown;
    }
    EXPECT_GT(files, 0);
}

} // namespace
