/*
 * Checks that picture archives land in the expected pattern slots, and that a frame timer sleeps
 * only for what a frame has left over. The slot tests write packed archives into a temporary
 * folder and give a finder over that folder to a slot list or a registry, then ask the shared
 * pattern store which slots are filled. Picture widths show which archive and picture a slot
 * holds, while a recording message service keeps the boxes for inspection. The timer tests run on
 * a fake clock that moves only when told.
 */
#include "GfxFixtures.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "fw/StringTable.h"
#include "gfx/DarSlotList.h"
#include "gfx/FrameTimer.h"
#include "gfx/PatternRegistry.h"
#include "tests/data/TempFolder.h"
#include "tools/darpack/DarWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// An archive of count small opaque pictures; picture i is (i + 1) wide.
std::string Archive(int count) {
    std::vector<darpack::DarPicture> pictures;
    for (int i = 0; i < count; ++i) {
        darpack::DarPicture p;
        // Widths repeat every seven pictures: picture 6 is 7 wide and picture 7 is 1 wide again.
        // That keeps a sheet of 512 small, but a width names one picture only in archives of up to
        // seven.
        p.width = (i % 7) + 1;
        p.height = 1;
        p.pixels.assign(static_cast<std::size_t>(p.width), static_cast<std::uint8_t>(i + 1));
        pictures.push_back(p);
    }
    darpack::DarPalette palette{};
    std::vector<std::uint8_t> bytes;
    std::string error;
    // EXPECT rather than ASSERT, because gtest's fatal checks work only in functions returning
    // void.
    EXPECT_TRUE(darpack::EncodeDar(pictures, palette, {}, &bytes, &error)) << error;
    return std::string(bytes.begin(), bytes.end());
}

class CatalogueTest : public GfxTest {
protected:
    // m_recorder is declared before m_messages, so it exists when its address is taken here and is
    // still there when the scoped service is destroyed.
    CatalogueTest() : m_messages(&m_recorder) {}

    // The image search: a name is a path under the temporary folder; a
    // missing one is told with message 500, as the game's search does.
    DarFileFinder Finder() {
        // The lambda holds this, so a list or registry using the finder must not outlive the
        // fixture. An empty string is the answer for a name that was not found.
        return [this](const CString& name) -> CString {
            // Counted before the lookup, so failed searches count too.
            ++m_searches[name.str()];
            const CString path = m_folder.Game(name.str());
            if (!fw::IsRegularFile(path)) {
                AfxMessageBox(500, MB_ICONSTOP, name);
                return CString();
            }
            return path;
        };
    }
    std::vector<MessageRequest> Boxes() const { return m_recorder.Requests(); }

    CTempFolder m_folder;
    std::map<std::string, int> m_searches;
    CRecordingMessageService m_recorder;

private:
    CScopedMessageService m_messages;
};

struct Entry {
    std::string name;
    int first, count;
    bool operator==(const Entry&) const = default;
};

// Copies the list into plain values, so name, first slot and count are compared together in one
// check.
std::vector<Entry> Entries(const CDarSlotList& list) {
    std::vector<Entry> e;
    for (int i = 0; i < list.GetSize(); ++i)
        e.push_back({list.GetAt(i).name.str(), list.GetAt(i).first, list.GetAt(i).count});
    return e;
}

// The first archive takes slots 5 to 7, so the second starts at 5 + 3 = 8 and the next free slot
// becomes 10.
TEST_F(CatalogueTest, ASlotListLoadsArchivesOneAfterAnother) {
    m_folder.Write("a.dar", Archive(3));
    m_folder.Write("b.dar", Archive(2));
    CDarSlotList list(Finder());
    list.SetNextSlot(5);
    EXPECT_EQ(list.Add("a.dar"), 3);
    EXPECT_EQ(list.AddCString(CString("b.dar")), 2);
    EXPECT_EQ(Entries(list), (std::vector<Entry>{{"a.dar", 5, 3}, {"b.dar", 8, 2}}));
    EXPECT_EQ(list.GetNextSlot(), 10);
    EXPECT_EQ(PatGetWidth(7), 3);
    EXPECT_EQ(PatGetWidth(8), 1) << "b's first picture";
    EXPECT_FALSE(PatIsValid(10));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CatalogueTest, AMissingOrDamagedFileLeavesTheListAsItWas) {
    m_folder.Write("a.dar", Archive(3));
    m_folder.Write("junk.dar", "not a picture archive");
    CDarSlotList list(Finder());
    list.SetNextSlot(2);
    list.Add("a.dar");
    EXPECT_EQ(list.Add("missing.dar"), 0);
    // The junk file is found, so the finder stays silent, and the list shows no box of its own.
    EXPECT_EQ(list.Add("junk.dar"), 0);
    EXPECT_EQ(Entries(list), (std::vector<Entry>{{"a.dar", 2, 3}}));
    EXPECT_EQ(list.GetNextSlot(), 5);
    // Fatal, because the next line reads the first box.
    ASSERT_EQ(Boxes().size(), 1u) << "only the search's own message";
    EXPECT_EQ(Boxes()[0].text, FormatMessage1(LoadStringId(500), "missing.dar").str());
    EXPECT_EQ(m_searches["missing.dar"], 1);
}

TEST_F(CatalogueTest, ReplacingReloadsInPlaceAndKeepsTheNextSlot) {
    m_folder.Write("a.dar", Archive(3));
    m_folder.Write("b.dar", Archive(2));
    m_folder.Write("one.dar", Archive(1));
    m_folder.Write("four.dar", Archive(4));
    CDarSlotList list(Finder());
    list.SetNextSlot(5);
    list.Add("a.dar");
    list.Add("b.dar");

    // The entry keeps its first slot, 5, and only its count drops from 3 to 1. The next slot is
    // not worked out again.
    EXPECT_EQ(list.Replace("one.dar", 0), 1);
    EXPECT_EQ(Entries(list), (std::vector<Entry>{{"one.dar", 5, 1}, {"b.dar", 8, 2}}));
    EXPECT_EQ(list.GetNextSlot(), 10);
    EXPECT_EQ(PatGetWidth(6), 2) << "a's second and third pictures stay";
    EXPECT_EQ(PatGetWidth(7), 3);

    // More pictures than the entry had run into the next entry's slots.
    EXPECT_EQ(list.Replace("four.dar", 0), 4);
    // Four pictures from slot 5 reach slot 8, yet the entry for b.dar still claims slots 8 and 9.
    EXPECT_EQ(Entries(list), (std::vector<Entry>{{"four.dar", 5, 4}, {"b.dar", 8, 2}}));
    EXPECT_EQ(PatGetWidth(8), 4) << "b's first picture is overwritten";

    // Index 2 is one past the last of two entries and is refused, whereas the empty list below
    // accepts index 3 and appends at its next slot, 25.
    EXPECT_EQ(list.Replace("one.dar", 2), 0);
    EXPECT_EQ(list.Replace("missing.dar", 1), 0);
    EXPECT_EQ(Entries(list), (std::vector<Entry>{{"four.dar", 5, 4}, {"b.dar", 8, 2}}));

    CDarSlotList empty(Finder());
    empty.SetNextSlot(25);
    EXPECT_EQ(empty.Replace("one.dar", 3), 1);
    EXPECT_EQ(Entries(empty), (std::vector<Entry>{{"one.dar", 25, 1}}));
}

TEST_F(CatalogueTest, RemoveAllUnloadsAndStartsFromSlotZero) {
    m_folder.Write("a.dar", Archive(3));
    CDarSlotList list(Finder());
    list.SetNextSlot(5);
    list.Add("a.dar");
    list.RemoveAll();
    EXPECT_EQ(list.GetSize(), 0);
    // Back to 0, not to the 5 set before loading.
    EXPECT_EQ(list.GetNextSlot(), 0);
    for (int i = 5; i < 8; ++i)
        EXPECT_FALSE(PatIsValid(i)) << i;
    EXPECT_EQ(PatGetFileSlotCount(), 1) << "the archive's memory went with its last picture";
}

TEST_F(CatalogueTest, TheRegistryLoadsEachFoundPathOnce) {
    m_folder.Write("people/waiter.dar", Archive(3));
    m_folder.Write("other/waiter.dar", Archive(2));
    CPatternRegistry registry(Finder());
    int first = -1;
    EXPECT_EQ(registry.GetPattern("people/waiter.dar", &first), 3);
    EXPECT_EQ(first, 100);
    const int slots = PatGetFileSlotCount();
    // Reset so that a value left from the first call cannot satisfy the check.
    first = -1;
    EXPECT_EQ(registry.GetPattern("people/waiter.dar", &first), 3);
    EXPECT_EQ(first, 100);
    EXPECT_EQ(PatGetFileSlotCount(), slots) << "not read again";
    EXPECT_EQ(registry.GetNextSlot(), 103);

    // The same file name in another folder is a separate entry, placed after the first: 100 + 3 =
    // 103.
    EXPECT_EQ(registry.GetPattern("other/waiter.dar", &first), 2);
    EXPECT_EQ(first, 103);
    EXPECT_EQ(registry.GetNextSlot(), 105);
    int count = 0;
    EXPECT_TRUE(registry.Find(m_folder.Game("people/waiter.dar"), &first, &count));
    EXPECT_EQ(first, 100);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(registry.Find(CString("people/waiter.dar"), &first, &count)) << "keyed by the found path";
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CatalogueTest, TheRegistryTellsOfAFileThatIsNoArchiveEveryTime) {
    m_folder.Write("junk.dar", "DAR:9 and then nothing useful");
    CPatternRegistry registry(Finder());
    int first = -1;
    EXPECT_EQ(registry.GetPattern("missing.dar", &first), 0);
    // Even a failed call writes the first slot, as the place where the archive would have gone.
    EXPECT_EQ(first, 100);
    ASSERT_EQ(Boxes().size(), 1u) << "the search told it; the registry adds nothing";

    m_recorder.Clear();
    EXPECT_EQ(registry.GetPattern("junk.dar", &first), 0);
    // Asked twice, because a failure must not be remembered as a loaded path: each call gives its
    // own box.
    EXPECT_EQ(registry.GetPattern("junk.dar", &first), 0);
    EXPECT_EQ(first, 100);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (const MessageRequest& box : boxes) {
        EXPECT_EQ(box.text, FormatMessage1(LoadStringId(502), m_folder.Game("junk.dar")).str());
        // The mask picks the icon bits out of the style, so the button bits do not matter.
        EXPECT_EQ(box.style & MB_ICONMASK, MB_ICONSTOP);
    }
    EXPECT_EQ(registry.GetSize(), 0);
    EXPECT_EQ(registry.GetNextSlot(), 100);
}

TEST_F(CatalogueTest, TheRegistryStopsBelowThePreviews) {
    // Seven full sheets reach 3684; the eighth fits only in part; then no more.
    const std::string sheet = Archive(512);
    for (int i = 0; i < 9; ++i)
        m_folder.Write("sheet" + std::to_string(i) + ".dar", sheet);
    KanvoSurfaceDesc d;
    ASSERT_EQ(PatAlloc2(&d, 4000, 3, 3, RampColors().data(), 7, -1), 4000); // a dialog's preview
    CPatternRegistry registry(Finder());
    int first = 0;
    for (int i = 0; i < 7; ++i)
        ASSERT_EQ(registry.GetPattern(CString("sheet" + std::to_string(i) + ".dar"), &first), 512);
    EXPECT_EQ(registry.GetNextSlot(), 3684);
    // Slots 3684 to 3999 leave room for 4000 - 3684 = 316 of the 512 pictures, and the shortened
    // load still counts as a success without a message.
    EXPECT_EQ(registry.GetPattern("sheet7.dar", &first), 316);
    EXPECT_EQ(first, 3684);
    EXPECT_EQ(registry.GetNextSlot(), 4000);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(m_reports.empty()) << "no load reaches past the last pattern";

    // With no slot left nothing is loaded, and the user is told with the same message as for a
    // damaged file.
    EXPECT_EQ(registry.GetPattern("sheet8.dar", &first), 0);
    EXPECT_EQ(first, 4000);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, FormatMessage1(LoadStringId(502), m_folder.Game("sheet8.dar")).str());
    EXPECT_EQ(PatGetWidth(4000), 3) << "the preview is untouched";
}

TEST_F(CatalogueTest, TheRegistryUnloadsEverythingWhenItGoes) {
    m_folder.Write("a.dar", Archive(3));
    {
        CPatternRegistry registry(Finder());
        int first = 0;
        registry.GetPattern("a.dar", &first);
        EXPECT_TRUE(PatIsValid(102));
    }
    EXPECT_FALSE(PatIsValid(100));
    EXPECT_EQ(PatGetFileSlotCount(), 1);
    // And it copes with a store emptied before it.
    CPatternRegistry registry(Finder());
    int first = 0;
    registry.GetPattern("a.dar", &first);
    // Emptied while the registry still lists its archive, so its destructor at the end of the test
    // meets slots that are already free.
    PatFreeFrom(0);
}

// --- Frame pacing --------------------------------------------------------------

class FrameTimerTest : public ::testing::Test {
protected:
    // The fake sleep records its length and moves the clock by exactly that much, so a wait ends
    // at a known time.
    CFrameTimer Make() {
        return CFrameTimer([this] { return m_now; },
                           [this](std::int64_t ms) {
                               m_sleeps.push_back(ms);
                               m_now += ms;
                           });
    }
    std::int64_t m_now = 1000;
    std::vector<std::int64_t> m_sleeps;
};

TEST_F(FrameTimerTest, WaitSleepsWhatIsLeftOfTheBudget) {
    struct Case {
        std::int64_t frame;
        std::vector<std::int64_t> sleeps;
    } cases[] = {{12, {18}}, {40, {}}, {30, {}}, {0, {30}}, {29, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        m_sleeps.clear();
        CFrameTimer timer = Make();
        m_now += c.frame;
        timer.Wait(30);
        EXPECT_EQ(m_sleeps, c.sleeps);
        EXPECT_EQ(timer.GetMark(), m_now) << "the next frame counts from after the sleep";
    }
}

TEST_F(FrameTimerTest, ElapsedMovesTheMarkAndADisabledTimerNeverSleeps) {
    CFrameTimer timer = Make();
    m_now += 7;
    EXPECT_EQ(timer.Elapsed(), 7);
    EXPECT_EQ(timer.Elapsed(), 0);
    // Past the 32-bit millisecond wrap the count goes on.
    m_now += std::int64_t{1} << 33;
    // 2^33 ms does not fit in 32 bits, so a narrower difference would come out as 0.
    EXPECT_EQ(timer.Elapsed(), std::int64_t{1} << 33);
    timer.SetEnabled(false);
    timer.Wait(30);
    EXPECT_TRUE(m_sleeps.empty());
    EXPECT_EQ(timer.GetMark(), m_now);
}

TEST_F(FrameTimerTest, AnInterruptedTimerDoesNotSleep) {
    // Its own sleep, with a clock that never moves: only the interrupt can end it.
    CFrameTimer timer([this] { return m_now; });
    timer.Interrupt();
    timer.Wait(1000000);
    // The second wait shows that the first did not use up the interrupt.
    timer.Wait(1000000);
    EXPECT_EQ(timer.GetMark(), m_now);
}

} // namespace
