// The sample world's sites load as the game loads them: site file, layout,
// magazines and every picture, without a single message, and what they build
// fits together.
#include "data/AppSettings.h"
#include "data/ShopSite.h"
#include "fw/FileSystem.h"
#include "fw/GameTime.h"
#include "fw/MessageService.h"
#include "gfx/KanvoError.h"
#include "gfx/PatternStore.h"
#include "tests/content/ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The site files the site catalogue lists: R<grade>name.spt in the spot folder.
std::vector<std::string> SiteFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(content::GameDir() / "spot", ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() > 5 && (name[0] == 'R' || name[0] == 'r') &&
            content::Lower(entry.path().extension().string()) == ".spt")
            names.push_back(name);
    }
    return names;
}

class SiteLoad : public ::testing::Test {
protected:
    SiteLoad()
        : m_sink([this](int code, const std::string& context) { m_reports.emplace_back(code, context); }) {
        PatFreeFrom(0);
        // The base colours every surface is made in, as the start-up loads them.
        EXPECT_EQ(PatEntryDARFileOs(0, 1, (content::GameDir() / "basepal.dar").string()), 1);
        const CString game = fw::FromOsPath(content::GameDir().string());
        m_settings.SetProgramFolder(game);
        for (int i = 0; i < CAppSettings::kDirectoryListCount; ++i) {
            const auto list = static_cast<CAppSettings::DirectoryList>(i);
            m_settings.SetDirectoryList(list, game + "\\" + CAppSettings::DirectoryDefaultFolder(list));
        }
    }
    ~SiteLoad() override { PatFreeFrom(0); }

    CRecordingMessageService m_messages;
    CScopedMessageService m_scope{&m_messages};
    std::vector<std::pair<int, std::string>> m_reports;
    CScopedKanvoErrorSink m_sink;
    CAppSettings m_settings;
};

TEST_F(SiteLoad, EverySampleSiteLoadsWithoutAMessage) {
    const std::vector<std::string> sites = SiteFiles();
    ASSERT_FALSE(sites.empty()) << "no site files in " << (content::GameDir() / "spot");
    CShopSite site(m_settings);
    EXPECT_FALSE(site.m_defaultMagazine.m_shops[0].name.IsEmpty());
    for (const std::string& name : sites) {
        SCOPED_TRACE(name);
        site.Clear();
        ASSERT_TRUE(site.Load(m_settings.GetDirectoryList(CAppSettings::kSpot) + "\\" + CString(name)));
        for (const MessageRequest& r : m_messages.Requests())
            ADD_FAILURE() << (r.utf8 ? r.text : CString(r.text).ToUtf8());
        for (const auto& [code, context] : m_reports)
            ADD_FAILURE() << code << " " << context;
        m_messages.Clear();
        m_reports.clear();

        EXPECT_EQ(site.m_backgroundPresent, 1);
        EXPECT_FALSE(site.m_name.IsEmpty());
        EXPECT_GT(site.m_rent, 0);
        EXPECT_FALSE(site.m_siteMagazine.m_shops[39].name.IsEmpty());
        // A floor with a door cell inside it that people can reach.
        ASSERT_GT(site.m_columns, 0);
        ASSERT_GT(site.m_rows, 0);
        EXPECT_EQ(site.m_walkGrid.IsBuilt(), 1);
        EXPECT_EQ(site.IsCellFree(site.m_doorCol, site.m_doorRow), 1);
        EXPECT_NE(site.m_walkGrid.NodeOfCell(site.m_doorCol, site.m_doorRow), CPathGraph::kNoNode);
        // Every layer sprite shows a picture of its own layer.
        for (int layer = 0; layer < CShopSite::kLayerCount; ++layer) {
            const CDarSlotList& pictures = site.m_layerPictures[layer];
            ASSERT_EQ(pictures.GetSize(), 1) << "layer " << layer;
            const int first = CShopSite::kLayerFirstSlot[layer];
            EXPECT_FALSE(site.m_layerSprites[layer].empty()) << "layer " << layer;
            for (const auto& sprite : site.m_layerSprites[layer]) {
                EXPECT_GE(sprite->m_draw.pattern, first) << "layer " << layer;
                EXPECT_LT(sprite->m_draw.pattern, pictures.GetNextSlot()) << "layer " << layer;
            }
        }
        // Some traffic at noon on a fine weekday, and the guest mix is there.
        site.m_weather = 0;
        site.SelectHourSlot(CTime(2024, 3, 4, 12, 0), 1);
        EXPECT_GT(site.GetTrafficPercent(), 0);
        CUIntArray mix;
        site.GetVisitorMix(mix);
        unsigned total = 0;
        for (unsigned w : mix)
            total += w;
        EXPECT_GT(total, 0u);
    }
}

} // namespace
