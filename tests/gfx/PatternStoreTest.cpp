/*
 * Exercises the pattern store by packing archives in memory, loading them at a start index, then
 * drawing, locking, rewriting and freeing the patterns while checking records, file slots and
 * reported errors. Indexes run from 0 to 4095, and the high-water mark is one above the highest
 * index in use. Slot 0 counts patterns that live in their own memory; an archive takes a slot from
 * 1 up and gives it back when its last pattern leaves. Pixels are kept bottom row first as runs: a
 * skip and a count of 16 bits each, then the pixels padded to four bytes.
 */
#include "gfx/PatternStore.h"
#include "gfx/DarArchive.h"
#include "gfx/DrawRecord.h"
#include "tests/gfx/BlitTestFixtures.h"

#include "fw/FileSystem.h"
#include "fw/MessageService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace gfxtest;

namespace {

// Two pictures sharing an archive: a keyed one with holes and an opaque one.
std::vector<darpack::DarPicture> TwoPictures() {
    // The holes sit at the start, in the middle and at the end of rows, so drawing covers a
    // leading skip, a skip between pixels and a trailing run with no pixels. The -1 makes the
    // second picture opaque.
    return {Pic({"A_B_", "__CC", "DDD_"}, '_', 1, 2), Pic({"xyz", "uvw"}, -1, 0, 0)};
}

// With the defaults the 4 x 3 keyed picture lands at (1, 1) on a 6 x 5 canvas, which leaves a
// border of one pixel on every side. A row or column drawn too far would show up there.
std::vector<std::string> Render(int pattern, int w = 6, int h = 5, int x = 1, int y = 1) {
    Canvas c(w, h);
    KanvoDrawRecord r;
    r.pattern = pattern;
    r.x = x;
    r.y = y;
    PatDrawRaw(&c.desc, &r);
    return c.Rows();
}

class PatternStore : public StoreTest {};

TEST_F(PatternStore, VersionZeroAndShortHeadersHaveNoHotSpotAndShowAllRows) {
    // full says whether the header is long enough to hold the hot spot and the visible row count.
    // That takes 14 bytes; at 8 or 12 the hot spot reads as (0, 0) and all three stored rows are
    // visible.
    struct Case {
        int version, headerLength;
        bool full;
    } cases[] = {{0, 8, false}, {1, 8, false}, {1, 12, false}, {1, 14, true}, {1, 20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " L " << c.headerLength);
        // The store outlives one pass of the loop, so it is emptied first. Slot 1 and the
        // high-water mark of 6 then come from this load alone.
        PatFreeFrom(0);
        ASSERT_EQ(Load(5, 512, Pack({Pic({"ab", "cd", "ef"}, '_', 1, 2, 2)}, c.version, c.headerLength)), 1);
        const PatternRecord* p = PatGetRecord(5);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->width, 2);
        EXPECT_EQ(p->storedRows, 3);
        EXPECT_EQ(p->visibleRows, c.full ? 2 : 3);
        EXPECT_EQ(p->hotX, c.full ? 1 : 0);
        EXPECT_EQ(p->hotY, c.full ? 2 : 0);
        EXPECT_EQ(p->transparent, '_');
        EXPECT_EQ(p->fileSlot, 1);
        EXPECT_EQ(PatGetHighWater(), 6);
        // The pattern's colours are the archive's one table.
        EXPECT_EQ(DarReadU32(p->colorBlock), 4u);
        // A colour entry is four bytes, and the test palette holds the entry's own index in the
        // third one, so entry 200 reads 200 at byte 802.
        EXPECT_EQ(PatGetColorTable(5)[4 * 200 + 2], 200);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PatternStore, TheWorkedExampleArchiveHasItsExactBytesAndLoads) {
    std::vector<std::uint8_t> bytes =
        Pack({Pic({std::string("\x05\x00\x07", 3), std::string("\x00\x00\x09", 3)}, 0, 1, 2)});
    // 8 bytes of file header, 4 of palette offset and 1024 of palette put the first picture at
    // 1036. Its length word and 14-byte header take 16 bytes and two rows of stride 16 take 32,
    // which makes 1084.
    ASSERT_EQ(bytes.size(), 1084u);
    // The first 16 bytes are the length word 14, width 3, rows 2, stride 16, transparent 0, hot
    // spot (1, 2) and 2 visible rows. The bottom row follows as {2,1}[9], padded with zeros to the
    // stride. The top row is {0,1}[5] {1,1}[7], two runs of 8 bytes each, and so sets the stride.
    const std::vector<std::uint8_t> tail = {
        0x0e, 0x00, 0x03, 0x00, 0x02, 0x00, 0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00,
        0x02, 0x00, 0x01, 0x00, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x07, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 1036, bytes.end()), tail);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 12),
              (std::vector<std::uint8_t>{'D', 'A', 'R', ':', '8', 1, 1, 0, 4, 0, 0, 0}));
    EXPECT_EQ(Load(0, 1, bytes), 1);
    EXPECT_EQ(PatGetRecord(0)->stride, 16);
}

TEST_F(PatternStore, NotAnArchiveIsSilentAndAnUnknownVersionIsReported) {
    std::vector<std::uint8_t> good = Pack(TwoPictures());
    std::vector<std::uint8_t> magic = good;
    // Byte 4 belongs to the signature, so this data does not count as an archive at all and no
    // error is raised. Byte 5, changed below, is the version, and that one is reported.
    magic[4] = '7';
    EXPECT_EQ(Load(10, 512, magic), 0);
    EXPECT_TRUE(errors.empty());

    std::vector<std::uint8_t> v2 = good;
    v2[5] = 2;
    EXPECT_EQ(Load(10, 512, v2), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::make_pair(KANVO_ERR_DAR_VERSION, std::string("PatEntryDAR...")));
    EXPECT_EQ(PatGetHighWater(), 0);
    EXPECT_EQ(PatGetFileSlotCount(), 1);

    // The count is looked at before the version.
    std::vector<std::uint8_t> v2empty = Pack({});
    v2empty[5] = 2;
    EXPECT_EQ(Load(10, 512, v2empty), 0);
    // Still the one error from before: with no pictures to register, the load returns 0 without
    // complaining about version 2.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(PatternStore, MaximumCountLimitsAndEmptyArchivesRegisterNothing) {
    std::vector<darpack::DarPicture> thirty(30, Pic({"ab"}));
    // The second argument caps how many pictures are registered, so 100 to 109 are filled and the
    // other twenty are left out without an error. The slot's count follows the patterns
    // registered, not the pictures in the file.
    EXPECT_EQ(Load(100, 10, Pack(thirty)), 10);
    EXPECT_EQ(PatGetFileSlotRefCount(1), 10);
    EXPECT_TRUE(PatIsValid(109));
    EXPECT_FALSE(PatIsValid(110));
    EXPECT_EQ(Load(200, 512, Pack({})), 0);
    // Slot 0 and the archive of ten. The empty archive did not take a slot.
    EXPECT_EQ(PatGetFileSlotCount(), 2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PatternStore, LoadingNearTheTopReportsTooManyOnceAndFillsWhatFits) {
    auto dir = std::filesystem::path(testing::TempDir()) / "korvel_top";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "eight.dar").string();
    std::string error;
    ASSERT_TRUE(darpack::WriteFileBytes(path, Pack(std::vector<darpack::DarPicture>(8, Pic({"a"}))), &error));
    // Only 4090 to 4095 are left, so six of the eight pictures fit. The two that do not fit cause
    // one report between them, not one each.
    EXPECT_EQ(PatEntryDARFileOs(4090, 512, path), 6);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::make_pair(KANVO_ERR_TOO_MANY, std::string("PatEntryDARFile")));
    EXPECT_EQ(PatGetHighWater(), 4096);
    errors.clear();
    // Starting at 4096 leaves no room for even one picture, so nothing is registered and the same
    // single report is expected.
    EXPECT_EQ(PatEntryDARFileOs(4096, 1, path), 0);
    EXPECT_EQ(errors.size(), 1u);
    std::filesystem::remove_all(dir);
}

TEST_F(PatternStore, UnreadableFilesReportTheFileError) {
    auto dir = std::filesystem::path(testing::TempDir()) / "korvel_missing";
    std::filesystem::create_directories(dir);
    std::string missing = (dir / "none.dar").string();
    EXPECT_EQ(PatEntryDARFileOs(0, 512, missing), 0);
    EXPECT_EQ(PatEntryDARFileOs(0, 512, dir.string()), 0); // a folder is not a file
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], std::make_pair(KANVO_ERR_FILE, missing + " -> 2"));
    EXPECT_EQ(errors[1].first, KANVO_ERR_FILE);
    // The game's own path form resolves through the file layer.
    std::string error;
    ASSERT_TRUE(darpack::WriteFileBytes((dir / "Logo.DAR").string(), Pack(TwoPictures()), &error));
    // The file was written as Logo.DAR and is asked for as logo.dar, so the lookup must find it
    // whatever the case of the letters.
    EXPECT_EQ(PatEntryDARFile(0, 512, fw::FromOsPath(dir.string() + "/logo.dar")), 2);
    std::filesystem::remove_all(dir);
}

// Follows the slot numbers as archives replace each other. A slot is released when the last
// pattern using it is replaced or freed, and the next load takes the free number again.
TEST_F(PatternStore, ALaterArchiveOverTheWholeRangeReleasesTheFirst) {
    ASSERT_EQ(Load(30, 512, Pack(TwoPictures())), 2);
    ASSERT_EQ(Load(40, 512, Pack(TwoPictures())), 2);
    EXPECT_EQ(PatGetFileSlotCount(), 3);
    ASSERT_EQ(Load(40, 512, Pack(TwoPictures())), 2); // slot 2 freed, then taken again
    EXPECT_EQ(PatGetFileSlotCount(), 3);
    EXPECT_EQ(PatGetRecord(40)->fileSlot, 2);
    PatFree(40);
    PatFree(41);
    EXPECT_EQ(PatGetFileSlotCount(), 2);
    // Patterns 30 and 31 are still there, so the mark falls back to 32. It follows the highest
    // index in use and does not stay at its old peak.
    EXPECT_EQ(PatGetHighWater(), 32);
    // Replaces pattern 30 only. Pattern 31 still points into the first archive, so slot 1 has to
    // stay alive with a count of 1 and the new archive goes to slot 2.
    ASSERT_EQ(Load(30, 1, Pack({Pic({"q"})})), 1);
    EXPECT_EQ(PatGetFileSlotRefCount(1), 1); // the first archive keeps its second picture
    EXPECT_EQ(PatGetFileSlotRefCount(2), 1);
    EXPECT_EQ(PatGetRecord(30)->fileSlot, 2);
}

// Damaged archives change nothing: the pictures already at the range stay.
TEST_F(PatternStore, DamagedArchivesRegisterNothingAndLoseNothing) {
    const std::vector<std::uint8_t> good = Pack(TwoPictures());
    const std::size_t p0 = 1036; // first pattern: L, then header
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. Each one damages
        // its own copy of the good archive. Offsets from p0 are 0 length, 2 width, 6 stride, 8
        // transparent, 14 visible rows, 16 and 18 the first run's skip and count. That run belongs
        // to the bottom row "DDD_", stored as {0,3}[DDD] {1,0}. A count of 2 there adds up to 0 +
        // 2 + 1 = 3 of 4 pixels, and a skip of 9 passes the width at once.
        void (*spoil)(std::vector<std::uint8_t>&);
    } cases[] = {
        {"too short for the palette", [](std::vector<std::uint8_t>& b) { b.resize(1000); }},
        {"palette offset not 4", [](std::vector<std::uint8_t>& b) { b[8] = 5; }},
        {"cut inside a header", [](std::vector<std::uint8_t>& b) { b.resize(1036 + 9); }},
        {"cut inside the rows", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 1); }},
        {"header length below 8", [](std::vector<std::uint8_t>& b) { b[p0] = 7; }},
        {"width 0", [](std::vector<std::uint8_t>& b) { b[p0 + 2] = 0; }},
        {"visible above stored", [](std::vector<std::uint8_t>& b) { b[p0 + 14] = 4; }},
        {"transparent 300", [](std::vector<std::uint8_t>& b) { b[p0 + 8] = 0x2C, b[p0 + 9] = 1; }},
        {"stride below 4", [](std::vector<std::uint8_t>& b) { b[p0 + 6] = 3; }},
        {"runs short of the width", [](std::vector<std::uint8_t>& b) { b[p0 + 18] = 2; }},
        {"runs past the width", [](std::vector<std::uint8_t>& b) { b[p0 + 16] = 9; }},
        {"count bigger than the archive", [](std::vector<std::uint8_t>& b) { b[6] = 3; }},
    };
    ASSERT_EQ(Load(50, 512, good), 2);
    const std::vector<std::string> before = Render(50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bad = good;
        c.spoil(bad);
        // The load aims at the range that already holds the good pictures. An archive therefore
        // has to be checked completely before any old pattern is released, otherwise the drawing
        // or the slot counts below would change.
        EXPECT_EQ(Load(50, 512, bad), 0);
        EXPECT_EQ(Render(50), before);
        EXPECT_EQ(PatGetFileSlotRefCount(1), 2);
        EXPECT_EQ(PatGetFileSlotCount(), 2);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PatternStore, AnOpaqueArchivePictureMustBeOneRunARow) {
    std::vector<std::uint8_t> bytes = Pack({Pic({"ab"}, -1)});
    ASSERT_EQ(Load(0, 1, bytes), 1);
    // {0, 2} becomes {1, 1}: well formed for a keyed picture, not for an opaque one.
    bytes[1036 + 16] = 1;
    bytes[1036 + 18] = 1;
    EXPECT_EQ(Load(1, 1, bytes), 0);
}

TEST_F(PatternStore, AllocTakesTheHighWaterMarkAndRejectsBadSizes) {
    ASSERT_EQ(Load(7, 512, Pack(TwoPictures())), 2);
    KanvoSurfaceDesc d;
    // Index -1 asks for the first index above all patterns in use. The archive filled 7 and 8, so
    // the answer is 9.
    EXPECT_EQ(PatAlloc2(&d, -1, 5, 3, nullptr, 'k', -1), 9);
    EXPECT_EQ(PatGetFileSlotRefCount(0), 1);
    // An index past the end fails silently, while the zero width below is reported as a lack of
    // memory with the size in the text.
    EXPECT_EQ(PatAlloc2(&d, 4096, 5, 3, nullptr, -1, -1), -1);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(PatAlloc2(&d, 20, 0, 5, nullptr, -1, -1), -1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::make_pair(KANVO_ERR_NO_MEMORY, std::string("PatAlloc2 0x5")));
    EXPECT_FALSE(PatIsValid(20));
    EXPECT_EQ(PatGetHighWater(), 10);
}

// An opaque pattern has exactly one run in a row, so its shape is known from the size alone and
// the caller can write straight into the stored form. Nothing needs rebuilding on unlock.
TEST_F(PatternStore, AnOpaqueAllocIsPaintedInItsRunFormDirectly) {
    KanvoSurfaceDesc d;
    ASSERT_EQ(PatAlloc2(&d, 3, 5, 2, nullptr, 'k', -1), 3);
    const PatternRecord* p = PatGetRecord(3);
    // 4 bytes of run header plus 5 pixels padded to 8.
    EXPECT_EQ(p->stride, 12);
    EXPECT_EQ(d.base, p->runs);
    // Rows are stored bottom first, so the top row of two begins one stride in, and its pixels
    // begin 4 bytes later, after the run header. Stepping down one row on screen means going back
    // a stride, hence the negative pitch.
    EXPECT_EQ(d.topOffset, 12 + 4);
    EXPECT_EQ(d.pitch, -12);
    EXPECT_EQ(d.clip.right, 5);
    EXPECT_EQ(d.clip.bottom, 2);
    *d.Pixel(4, 0) = 'Z';
    *d.Pixel(0, 1) = 'Y';
    EXPECT_EQ(PatUnlock(&d, 3), 1);
    EXPECT_EQ(Render(3, 7, 4), (std::vector<std::string>{".......", ".kkkkZ.", ".Ykkkk.", "......."}));
}

// With a transparent colour the run lengths depend on what gets painted, so the caller writes raw
// pixels and unlock encodes them. The stride is that of the longest row: "ab_c" takes 8 + 8 = 16
// bytes while the empty row takes only 4, and "a_b_c" takes 3 x 8 = 24.
TEST_F(PatternStore, AKeyedAllocBuildsItsRunsOnUnlock) {
    struct Case {
        std::vector<std::string> rows;
        int stride;
    } cases[] = {
        {{"ab_c", "____"}, 16},   // rows bottom-up: {4,0} | {0,2}[ab] {1,1}[c]
        {{"abcd", "efgh"}, 8},    // no hole anywhere: one run a row
        {{"a_b_c", "_____"}, 24}, // three runs a row
    };
    for (const Case& c : cases) {
        PatFreeFrom(0);
        KanvoSurfaceDesc d;
        int w = static_cast<int>(c.rows[0].size());
        ASSERT_EQ(PatAlloc2(&d, 0, w, 2, nullptr, '_', '_'), 0);
        // Until the first unlock there are no runs to draw from.
        EXPECT_EQ(PatGetRecord(0)->runs, nullptr);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < w; ++x)
                *d.Pixel(x, y) = static_cast<std::uint8_t>(
                    c.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
        ASSERT_EQ(PatUnlock(&d, 0), 1);
        EXPECT_EQ(PatGetRecord(0)->stride, c.stride);
        std::vector<std::string> shown = c.rows;
        for (std::string& r : shown)
            std::replace(r.begin(), r.end(), '_', '.');
        EXPECT_EQ(Render(0, w, 2, 0, 0), shown);
    }
}

// Archive data is shared by sibling pictures, so a picture that has been locked moves to its own
// memory on unlock. It leaves slot 1 for slot 0, and both it and its neighbour must still draw as
// before.
TEST_F(PatternStore, LockingAnArchivePictureGivesARawCopyAndUnlockingMovesItOut) {
    ASSERT_EQ(Load(60, 512, Pack(TwoPictures())), 2);
    const std::vector<std::string> before = Render(60);
    const std::vector<std::string> sibling = Render(61);
    KanvoSurfaceDesc d;
    ASSERT_EQ(PatLock(&d, 60), 1);
    EXPECT_EQ(d.width, 4);
    EXPECT_EQ(d.height, 3);
    EXPECT_EQ(*d.Pixel(1, 0), '_'); // a hole reads as the transparent colour
    EXPECT_EQ(*d.Pixel(0, 0), 'A');
    EXPECT_EQ(*d.Pixel(2, 2), 'D');
    EXPECT_EQ(PatUnlock(&d, 60), 1);
    EXPECT_EQ(Render(60), before);
    EXPECT_EQ(Render(61), sibling);
    EXPECT_EQ(PatGetRecord(60)->fileSlot, 0);
    EXPECT_EQ(PatGetFileSlotRefCount(1), 1);
    EXPECT_EQ(PatGetFileSlotRefCount(0), 1);
    // The last picture of the archive leaves it too: the archive goes, the
    // picture stays.
    ASSERT_EQ(PatLock(&d, 61), 1);
    EXPECT_EQ(d.base, PatGetRecord(61)->runs + 0); // opaque: written in place
    *d.Pixel(0, 0) = 'Q';
    EXPECT_EQ(PatUnlock(&d, 61), 1);
    EXPECT_NE(Render(61), sibling);
    // Unlock needs the descriptor that belongs to the pattern. One with a different base is
    // refused, and so is an index where nothing is registered.
    KanvoSurfaceDesc stranger = d;
    stranger.base = nullptr;
    EXPECT_EQ(PatUnlock(&stranger, 61), 0);
    EXPECT_EQ(PatUnlock(&d, 99), 0);
}

// The archive held the colours as well as the pixels, so both must have moved to the pattern's own
// memory before the slot is released.
TEST_F(PatternStore, RebuildingTheLastArchivePictureFreesTheArchive) {
    ASSERT_EQ(Load(0, 512, Pack({Pic({"a_", "_b"}, '_', 0, 0)})), 1);
    const std::vector<std::string> before = Render(0);
    KanvoSurfaceDesc d;
    ASSERT_EQ(PatLock(&d, 0), 1);
    ASSERT_EQ(PatUnlock(&d, 0), 1);
    EXPECT_EQ(PatGetFileSlotCount(), 1);
    EXPECT_EQ(PatGetFileSlotRefCount(1), 0);
    EXPECT_EQ(Render(0), before);
    EXPECT_EQ(PatGetColorTable(0)[4 * 9 + 2], 9); // the colours came along
}

TEST_F(PatternStore, AllocWithoutColoursCopiesThemBeforeFreeingItsOwnIndex) {
    // The highest pattern in use is the one being replaced, and it is the last
    // picture of its archive: its colours must be read before it goes.
    ASSERT_EQ(Load(99, 1, Pack({Pic({"ab"})})), 1);
    KanvoSurfaceDesc d;
    // Passing null for the colours borrows them from the highest pattern in use.
    ASSERT_EQ(PatAlloc2(&d, 99, 3, 3, nullptr, 'z', 'z'), 99);
    EXPECT_EQ(PatGetFileSlotCount(), 1);
    std::uint8_t colors[PAT_COLOR_TABLE_SIZE];
    ASSERT_TRUE(PatCopyColorTable(99, colors));
    EXPECT_EQ(std::memcmp(colors, TestPalette().data(), PAT_COLOR_TABLE_SIZE), 0);
    // Again, now from its own memory.
    ASSERT_EQ(PatAlloc2(&d, 99, 2, 2, nullptr, 'z', -1), 99);
    ASSERT_TRUE(PatCopyColorTable(99, colors));
    EXPECT_EQ(std::memcmp(colors, TestPalette().data(), PAT_COLOR_TABLE_SIZE), 0);
}

// A row's size is 4 bytes for each run plus its pixels padded to four. "a_b_" gives 8 + 8 + 4 =
// 20, the last run being a skip with no pixels. A row without holes still has its single run
// written, but returns 0 so that the caller can tell it needs no keyed form.
TEST_F(PatternStore, EncodeRunsCases) {
    struct Case {
        const char* row;
        std::vector<std::uint32_t> runs;
        int size; // the row's bytes; 0 when nothing is transparent
    } cases[] = {
        {"____", {DarRunHeader(4, 0)}, 4},
        {"abcde", {DarRunHeader(0, 5)}, 0},
        {"a_b_", {DarRunHeader(0, 1), DarRunHeader(1, 1), DarRunHeader(1, 0)}, 20},
        {"_a_b_c", {DarRunHeader(1, 1), DarRunHeader(1, 1), DarRunHeader(1, 1)}, 24},
        {"abc__", {DarRunHeader(0, 3), DarRunHeader(2, 0)}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        int w = static_cast<int>(std::strlen(c.row));
        // The filler value makes a run that was not written stand out in the comparison.
        std::vector<std::uint32_t> work(static_cast<std::size_t>(PatRunsPerRowLimit(w)), 0xDEADBEEF);
        EXPECT_EQ(PatEncodeRuns(reinterpret_cast<const std::uint8_t*>(c.row), w, w, 1, '_', work.data()),
                  c.size);
        EXPECT_EQ(std::vector<std::uint32_t>(work.begin(), work.begin() + static_cast<long>(c.runs.size())),
                  c.runs);
    }
}

TEST_F(PatternStore, FreeFromZeroEmptiesEverything) {
    ASSERT_EQ(Load(1, 512, Pack(TwoPictures())), 2);
    ASSERT_EQ(Load(10, 512, Pack(TwoPictures())), 2);
    KanvoSurfaceDesc d;
    ASSERT_EQ(PatAlloc2(&d, -1, 4, 4, nullptr, 0, 0), 12);
    // A negative start counts as 0. Slot 0 remains in the slot count even with no pattern in it,
    // so the count ends at 1.
    PatFreeFrom(-3);
    EXPECT_EQ(PatGetHighWater(), 0);
    EXPECT_EQ(PatGetFileSlotCount(), 1);
    EXPECT_EQ(PatGetFileSlotRefCount(0), 0);
    EXPECT_EQ(PatHighestInUse(), -1);
    PatFree(5); // empty: ignored
    PatFree(-1);
    PatFree(5000);
}

// Reports raised while the store is locked are queued and delivered in order when the outermost
// lock is released. Letting go of the inner one must not deliver them yet.
TEST_F(PatternStore, ReportsUnderTheLockWaitUntilItIsLetGo) {
    {
        CPatStoreLock outer;
        EXPECT_EQ(PatAlloc2(nullptr, 1, 0, 0, nullptr, -1, -1), -1);
        {
            CPatStoreLock inner;
            KanvoReportError(KANVO_ERR_BAD_HANDLE, "second");
        }
        EXPECT_TRUE(errors.empty());
    }
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], std::make_pair(KANVO_ERR_BAD_HANDLE, std::string("second")));
    // And when the report is shown, another thread can use the store.
    errors.clear();
    bool otherThreadGotIn = false;
    CScopedKanvoErrorSink sink([&](int, const std::string&) {
        // The sink waits for a second thread that reads the store. If the report were delivered
        // with the lock still held, join would never return.
        std::thread t([&] { otherThreadGotIn = PatGetHighWater() >= 0; });
        t.join();
    });
    PatAlloc2(nullptr, 1, 0, 0, nullptr, -1, -1);
    EXPECT_TRUE(otherThreadGotIn);
}

TEST(KanvoError, TheBoxCarriesCaptionStopIconAndTheCodesText) {
    CRecordingMessageService rec;
    CScopedMessageService scope(&rec);
    KanvoReportError(KANVO_ERR_DAR_VERSION, "PatEntryDAR...");
    KanvoReportError(KANVO_ERR_FILE, "a.dar -> 2");
    // Code 0 means no error and shows no box, so the four calls leave three requests and "other"
    // is at position 2.
    KanvoReportError(0, "nothing");
    KanvoReportError(-5, "other");
    ASSERT_EQ(rec.Count(), 3u);
    auto r = rec.Requests();
    EXPECT_EQ(r[0].caption, "Kanvo Error");
    EXPECT_TRUE(r[0].utf8);
    EXPECT_EQ(r[0].style & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_EQ(r[0].text, "PatEntryDAR...: DARが未知のバージョンです。新しいKanvoを入手してください\n"
                         "(上記をアプリケーションの作者に正確にお伝えください)");
    EXPECT_EQ(r[1].text, "a.dar -> 2: ファイルのオープンに失敗しました");
    // -5 has no text of its own and falls back to "error". The extra line for the application's
    // author comes with this and the version error, but not with the file or memory errors.
    EXPECT_EQ(r[2].text, "other: error\n(上記をアプリケーションの作者に正確にお伝えください)");
    const std::pair<int, const char*> texts[] = {
        {-1, "ﾘｿｰｽが見つかりません"},
        {-2, "登録パターンが多すぎます"},
        {-3, "メモリ不足です"},
        {-6, "ハンドルが無効です"},
        {-8, "KanvoInitされていないKANVO構造体が渡されました"},
    };
    for (auto [code, text] : texts)
        EXPECT_STREQ(KanvoErrorText(code), text);
    EXPECT_EQ(KanvoErrorMessage(-3, "PatAlloc2:1x1"), "PatAlloc2:1x1: メモリ不足です");
}

} // namespace
