// The sample world's furniture and equipment load as the game loads them
// when they are placed: every item file of the two item folders, with its
// picture sheet, on the floor of a sample site, without a single message.
#include "data/AppSettings.h"
#include "data/DataLine.h"
#include "data/ShopSite.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "gfx/KanvoError.h"
#include "gfx/PatternRegistry.h"
#include "gfx/PatternStore.h"
#include "sim/FloorItemFactory.h"
#include "sim/KitchenItem.h"
#include "sim/TableItem.h"
#include "tests/content/ContentCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the catalogue reads of an item file: its kind and its size in cells.
struct CatalogueEntry {
    // Kind and size stay empty or 0 when the file has no line for them, and the test's size checks
    // then stop on that item.
    CString kind;
    int width = 0;
    int height = 0;
};

// Reads the file by itself, apart from CFloorItem::LoadFile, so the test knows what to expect
// before the item loads. A line starting with '[' becomes the current section. The first line of
// [class] gives the kind, while a later *frame line in [preview] replaces an earlier one.
CatalogueEntry ReadCatalogueEntry(const CString& path) {
    CatalogueEntry entry;
    CStdioFile file;
    EXPECT_TRUE(file.Open(path));
    CString line;
    CString section;
    while (ReadDataLine(file, line)) {
        if (line[0] == '[') {
            section = line;
            continue;
        }
        if (section == "[class]" && entry.kind.IsEmpty())
            entry.kind = line;
        const CTokenArray words(line);
        if (section == "[preview]" && words.GetSize() >= 3 && LowerKey(words[0]) == "*frame") {
            entry.width = ParseInt(words[1]);
            entry.height = ParseInt(words[2]);
        }
    }
    return entry;
}

// Sorted because directory order is unspecified. A folder that cannot be opened gives an empty
// list instead of an exception, so it shows only in the count of loaded items at the end of the
// test.
std::vector<std::string> ItemFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(content::GameDir() / folder, ec))
        if (entry.is_regular_file() && content::Lower(entry.path().extension().string()) == ".itm")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ItemLoad : public ::testing::Test {
protected:
    ItemLoad()
        : m_sink([this](int code, const std::string& context) { m_reports.emplace_back(code, context); }) {
        PatFreeFrom(0);
        // The slots are emptied first, then the palette archive takes slot 0. Item sheets come
        // later, from CPatternRegistry::kFirstSlot on.
        EXPECT_EQ(PatEntryDARFileOs(0, 1, (content::GameDir() / "basepal.dar").string()), 1);
        const CString game = fw::FromOsPath(content::GameDir().string());
        m_settings.SetProgramFolder(game);
        for (int i = 0; i < CAppSettings::kDirectoryListCount; ++i) {
            const auto list = static_cast<CAppSettings::DirectoryList>(i);
            m_settings.SetDirectoryList(list, game + "\\" + CAppSettings::DirectoryDefaultFolder(list));
        }
        m_registry.SetFileFinder([this](const CString& name) { return m_settings.FindImageFile(name); });
    }
    ~ItemLoad() override { PatFreeFrom(0); }

    // Turns each collected message and each graphics report into a failure of its own. Text not
    // marked as UTF-8 is converted for the test output.
    void ExpectNoMessages() {
        for (const MessageRequest& r : m_messages.Requests())
            ADD_FAILURE() << (r.utf8 ? r.text : CString(r.text).ToUtf8());
        for (const auto& [code, context] : m_reports)
            ADD_FAILURE() << code << " " << context;
        // Emptied after reporting, so that one item's messages are not counted again for the next.
        m_messages.Clear();
        m_reports.clear();
    }

    CRecordingMessageService m_messages;
    CScopedMessageService m_scope{&m_messages};
    // Must stay declared before m_sink: the sink's callback writes here, and members are destroyed
    // in reverse order.
    std::vector<std::pair<int, std::string>> m_reports;
    CScopedKanvoErrorSink m_sink;
    CAppSettings m_settings;
    CPatternRegistry m_registry;
};

TEST_F(ItemLoad, EverySampleItemLoadsWithItsSheetWithoutAMessage) {
    // Any sample site will do for its floor.
    CShopSite site(m_settings);
    std::vector<std::string> sites;
    for (const auto& entry : fs::directory_iterator(content::GameDir() / "spot"))
        if (content::Lower(entry.path().extension().string()) == ".spt")
            sites.push_back(entry.path().filename().string());
    std::sort(sites.begin(), sites.end());
    ASSERT_FALSE(sites.empty());
    ASSERT_TRUE(site.Load(m_settings.GetDirectoryList(CAppSettings::kSpot) + "\\" + CString(sites[0])));
    // Called before the first item, so that trouble with the site is not blamed on an item.
    ExpectNoMessages();

    int loaded = 0;
    // The folder name is used to list the files, the settings' list to build the path that is
    // loaded; both must lead to the same folder.
    for (const auto& [folder, list] :
         {std::pair{"TabItem", CAppSettings::kTableItem}, std::pair{"equitem", CAppSettings::kEquItem}}) {
        for (const std::string& name : ItemFiles(folder)) {
            SCOPED_TRACE(name);
            const CString path = m_settings.GetDirectoryList(list) + "\\" + CString(name);
            const CatalogueEntry entry = ReadCatalogueEntry(path);
            std::unique_ptr<CFloorItem> item = MakeFloorItem(entry.kind);
            ASSERT_NE(item, nullptr) << entry.kind.ToUtf8();
            ASSERT_GT(entry.width, 0);
            ASSERT_GT(entry.height, 0);
            // The item starts at cell 1 and its right and bottom edges are exclusive. A width of 2
            // spans 1 to 3, covers columns 1 and 2, and needs at least 3 columns.
            ASSERT_LE(1 + entry.width, site.m_columns);
            ASSERT_LE(1 + entry.height, site.m_rows);
            // Drops the marks left by the previous item, so the taken cells found after loading
            // are this item's own.
            site.m_walkGrid.ClearTaken();

            // Site and registry go in before LoadFile, which marks the cells on the one and enters
            // the sheet in the other; both effects are checked below.
            item->SetSite(&site);
            item->SetPatternRegistry(&m_registry);
            ASSERT_EQ(item->LoadFile(path, 1, 1, 1 + entry.width, 1 + entry.height, 0), 1);
            ExpectNoMessages();

            int first = 0;
            int count = 0;
            ASSERT_TRUE(m_registry.Find(m_settings.FindImageFile(item->m_sheetName), &first, &count));
            EXPECT_EQ(item->m_sheetBase, first);
            EXPECT_GE(first, CPatternRegistry::kFirstSlot);
            const int pictures = entry.kind == "table" ? 6 : entry.kind == "kitchen" ? 8 : 4;
            EXPECT_EQ(count, pictures);
            // A sum of 0 means that neither the first cell nor the last one, diagonally opposite,
            // is still free.
            EXPECT_EQ(site.IsCellFree(1, 1) + site.IsCellFree(entry.width, entry.height), 0);

            // Every direction's picture stands on the item's cells and can
            // be hit somewhere.
            for (int direction = 0; direction < CFloorItem::kDirections; ++direction) {
                // Directions 1 and 3 swap the sides: an item 2 wide and 1 high is then placed from
                // (1, 1) to (2, 3).
                const bool across = direction % 2 == 1;
                const int w = across ? entry.height : entry.width;
                const int h = across ? entry.width : entry.height;
                // The cells of the direction before are released first, so each placing starts on
                // a clear floor.
                site.m_walkGrid.ClearTaken();
                item->Place(1, 1, 1 + w, 1 + h, direction);
                // Read again after each Place, since the picture drawn depends on the direction.
                const int pattern = item->m_draw.pattern;
                EXPECT_TRUE(PatIsValid(pattern)) << direction;
                bool hit = false;
                // Tries the picture point by point, offset by its drawing position, and stops at
                // the first hit. Only a picture that cannot be hit anywhere is scanned whole.
                for (int y = 0; y < PatGetHeight(pattern) && !hit; ++y)
                    for (int x = 0; x < PatGetWidth(pattern) && !hit; ++x)
                        hit = item->HitTest(item->m_draw.x + x, item->m_draw.y + y) != 0;
                EXPECT_TRUE(hit) << direction;
                // The cast gives null for anything but a table, which skips the seat checks. Seats
                // carry pictures of their own, so each is checked as well.
                if (auto* table = dynamic_cast<CTableItem*>(item.get())) {
                    EXPECT_GT(table->GetSeatCount(), 0);
                    EXPECT_LT(table->m_footprint.left, table->m_footprint.right);
                    for (int i = 0; i < table->GetSeatCount(); ++i)
                        EXPECT_TRUE(PatIsValid(table->GetSeat(i)->m_draw.pattern));
                }
                // A kitchen item has a second picture for each direction, a fixed distance after
                // the first, which is why its sheet holds 8 and not 4.
                if (entry.kind == "kitchen") {
                    EXPECT_TRUE(PatIsValid(pattern + CKitchenItem::kFrontPictures));
                }
            }
            ++loaded;
        }
    }
    // Keeps the test from passing on empty or missing folders, where the loop would check nothing.
    EXPECT_GE(loaded, 10);
}

} // namespace
