#include "app/StartupArt.h"

#include "AppFixtures.h"
#include "fw/MessageService.h"
#include "fw/StringTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The archives as the sample world has them: the palette in the program
// folder, the rest under image\, each with the pictures its slots need.
const std::map<std::string, int> kFullWorld = {
    {"words.dar", 8}, {"cooking.dar", 1}, {"dish.dar", 1},   {"pclass.dar", 2},
    {"face.dar", 5},  {"fine.dar", 6},    {"cloud.dar", 6},  {"rain.dar", 6},
    {"snow.dar", 6},  {"cook1.dar", 4},   {"cook2.dar", 10}, {"star.dar", 2},
};

struct ArtCase {
    const char* name;
    std::map<std::string, int> changes; // archive -> pictures (-1: missing)
    bool paletteMissing;
    bool ok;
    const char* missingName;  // the search's message names it first (or null)
    const char* finalMessage; // UTF-8, or null when start-up goes on
};

class StartupArtTest : public ::testing::TestWithParam<ArtCase> {};

TEST_P(StartupArtTest, LoadsInOrderAndStopsAtTheFirstShortArchive) {
    const ArtCase& c = GetParam();
    CTempFolder folder;
    if (!c.paletteMissing)
        WriteArchive(folder, "basepal.dar", 1);
    for (const auto& [name, count] : kFullWorld) {
        const auto change = c.changes.find(name);
        const int pictures = change == c.changes.end() ? count : change->second;
        if (pictures >= 0)
            WriteArchive(folder, "image/" + name, pictures);
    }
    CAppSettings settings;
    PointSettingsAt(folder, settings);

    CRecordingMessageService messages;
    CScopedMessageService scoped(&messages);
    EXPECT_EQ(c.ok, LoadStartupArt(settings));

    const auto requests = messages.Requests();
    if (!c.finalMessage) {
        EXPECT_TRUE(requests.empty());
        return;
    }
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(CString::FromUtf8(c.finalMessage).str(), requests.back().text);
    EXPECT_EQ(MB_ICONSTOP, requests.back().style & MB_ICONMASK);
    if (c.missingName) {
        ASSERT_EQ(2u, requests.size());
        EXPECT_EQ(FormatMessage1(LoadStringId(500), c.missingName).str(), requests.front().text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Archives, StartupArtTest,
    ::testing::Values(
        ArtCase{"everything", {}, false, true, nullptr, nullptr},
        // More pictures than the slots hold: only the slots' share is read.
        ArtCase{"extraStars", {{"star.dar", 3}}, false, true, nullptr, nullptr},
        ArtCase{"noWords", {{"words.dar", -1}}, false, false, "words.dar", "台詞圖無法讀取。"},
        ArtCase{"nineBusyCooks", {{"cook2.dar", 9}}, false, false, nullptr, "忙碌廚師圖檔無法讀取。"},
        ArtCase{"shortWeather", {{"snow.dar", 5}}, false, false, nullptr, "天氣圖檔無法讀取。"},
        ArtCase{"noStars", {{"star.dar", -1}}, false, false, "star.dar", "星星圖檔無法讀取。"},
        ArtCase{"noPalette", {}, true, false, nullptr, "基本色盤無法讀取。"}),
    [](const ::testing::TestParamInfo<ArtCase>& info) { return std::string(info.param.name); });

} // namespace
