/*
 * Packs small pictures in memory, or builds single rows by hand, and checks that the archive
 * reader gives back what went in and refuses input that is cut short or inconsistent. A scan
 * describes patterns up to a requested count, while a separate check measures one encoded row
 * against a width. The packing side is covered too, through the encoder's refusals, the listing of
 * an archive and a PNG round trip on disk.
 */
#include "gfx/DarArchive.h"
#include "tests/gfx/BlitTestFixtures.h"
#include "tools/darpack/DarWriter.h"
#include "tools/darpack/IndexedPng.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace gfxtest;

namespace {

TEST(DarArchive, ScanDescribesWhatTheWriterWrote) {
    std::vector<std::uint8_t> bytes = Pack({Pic({"ab_", "_cd"}, '_', -3, 7, 1), Pic({"zz"}, -1)});
    std::vector<DarPatternInfo> info;
    ASSERT_EQ(DarScan(bytes.data(), bytes.size(), 512, &info), DarScanResult::Ok);
    ASSERT_EQ(info.size(), 2u);
    EXPECT_EQ(info[0].width, 3);
    EXPECT_EQ(info[0].storedRows, 2);
    EXPECT_EQ(info[0].visibleRows, 1);
    EXPECT_EQ(info[0].hotX, -3);
    EXPECT_EQ(info[0].hotY, 7);
    EXPECT_EQ(info[0].transparent, '_');
    EXPECT_EQ(info[0].runsOffset, 1036u + 2 + 14);
    EXPECT_EQ(info[1].transparent, -1);
    EXPECT_EQ(info[1].stride, 8);
    // The limit of 512 found the two patterns present; a limit of 1 leaves one entry in the same
    // vector, so a scan replaces earlier results.
    EXPECT_EQ(DarScan(bytes.data(), bytes.size(), 1, &info), DarScanResult::Ok);
    EXPECT_EQ(info.size(), 1u);
    // Only the patterns asked for are looked at: a damaged second one does
    // not spoil a load of the first.
    bytes.resize(bytes.size() - 1);
    EXPECT_EQ(DarScan(bytes.data(), bytes.size(), 1, &info), DarScanResult::Ok);
    EXPECT_EQ(DarScan(bytes.data(), bytes.size(), 2, &info), DarScanResult::Damaged);
    EXPECT_EQ(DarScan(bytes.data(), 3, 2, &info), DarScanResult::NotArchive);
    EXPECT_EQ(DarScan(bytes.data(), 7, 2, &info), DarScanResult::NotArchive);
}

TEST(DarArchive, RowsMustCoverTheWidthExactly) {
    // Builds one encoded row: a run header stored low byte first, then its pixels padded to a
    // multiple of four. A run of 5 takes 4 + 8 = 12 bytes, and pad adds zero bytes at the end.
    auto row = [](std::vector<std::uint32_t> runs, int pad) {
        std::vector<std::uint8_t> b;
        for (std::uint32_t h : runs) {
            for (int i = 0; i < 4; ++i)
                b.push_back(static_cast<std::uint8_t>(h >> (8 * i)));
            b.resize(b.size() + static_cast<std::size_t>(DarRoundUp4(DarRunCount(h))), 'p');
        }
        b.resize(b.size() + static_cast<std::size_t>(pad), 0);
        return b;
    };
    // Skipped and stored pixels must add up to the width: 1 + 2 + 2 + 0 = 5 passes, while 1 + 2 =
    // 3 and 1 + 5 = 6 fail. An opaque row is stricter: 2 + 3 = 5 in two runs is refused.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int width;
        bool opaque, ok;
    } cases[] = {
        {"one run", row({DarRunHeader(0, 5)}, 0), 5, false, true},
        {"one run, opaque", row({DarRunHeader(0, 5)}, 0), 5, true, true},
        {"two runs, opaque", row({DarRunHeader(0, 2), DarRunHeader(0, 3)}, 0), 5, true, false},
        {"trailing holes", row({DarRunHeader(1, 2), DarRunHeader(2, 0)}, 4), 5, false, true},
        {"empty runs then the rest", row({DarRunHeader(0, 0), DarRunHeader(0, 0), DarRunHeader(5, 0)}, 0), 5,
         false, true},
        {"short", row({DarRunHeader(1, 2)}, 8), 5, false, false},
        {"long", row({DarRunHeader(1, 5)}, 0), 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DarRowIsWellFormed(c.bytes.data(), static_cast<int>(c.bytes.size()), c.width, c.opaque),
                  c.ok);
    }
    // The byte withheld is mere padding, as 5 pixels fill 8 bytes, yet the row is still refused.
    std::vector<std::uint8_t> cut = row({DarRunHeader(0, 5)}, 0);
    EXPECT_FALSE(DarRowIsWellFormed(cut.data(), static_cast<int>(cut.size()) - 1, 5, false));
}

TEST(DarArchive, WriterRefusesWhatTheFormatCannotHold) {
    std::vector<std::uint8_t> out;
    std::string error;
    darpack::DarWriteOptions o;
    darpack::DarPicture bad = Pic({"ab"});
    bad.pixels.pop_back();
    EXPECT_FALSE(darpack::EncodeDar({bad}, TestPalette(), o, &out, &error));
    EXPECT_FALSE(error.empty());
    darpack::DarPicture tooHigh = Pic({"ab"}, '_', 0, 0, 2);
    EXPECT_FALSE(darpack::EncodeDar({tooHigh}, TestPalette(), o, &out, &error));
    o.version = 2;
    EXPECT_FALSE(darpack::EncodeDar({Pic({"ab"})}, TestPalette(), o, &out, &error));
    // The version goes back to a valid 1 first, so that the header length alone can cause the last
    // refusal.
    o.version = 1;
    o.headerLength = 7;
    EXPECT_FALSE(darpack::EncodeDar({Pic({"ab"})}, TestPalette(), o, &out, &error));
}

TEST(DarArchive, ListingReadsBackEveryHeader) {
    for (int version : {0, 1}) {
        std::vector<std::uint8_t> bytes =
            Pack({Pic({"ab_", "_cd"}, '_', 2, 1, 1), Pic({"zz"}, -1)}, version, 20);
        darpack::DarListing l;
        std::string error;
        ASSERT_TRUE(darpack::ListDar(bytes, &l, &error)) << error;
        EXPECT_EQ(l.version, version);
        ASSERT_EQ(l.patterns.size(), 2u);
        // Version 0 yields a hot spot of 0 and shows both stored rows; version 1 keeps the values
        // given to the picture.
        EXPECT_EQ(l.patterns[0].hotX, version ? 2 : 0);
        EXPECT_EQ(l.patterns[0].visibleRows, version ? 1 : 2);
        EXPECT_EQ(l.patterns[1].transparent, -1);
        EXPECT_EQ(l.palette, TestPalette());
        bytes.resize(bytes.size() - 2);
        EXPECT_FALSE(darpack::ListDar(bytes, &l, &error));
    }
}

TEST(DarArchive, IndexedPicturesKeepTheirIndicesThroughPng) {
    auto dir = std::filesystem::path(testing::TempDir()) / "korvel_png";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "p.png").string();
    darpack::IndexedPng png;
    png.width = 3;
    png.height = 2;
    png.pixels = {0, 7, 255, 200, 1, 2};
    png.palette = TestPalette();
    std::string error;
    ASSERT_TRUE(darpack::WriteIndexedPng(path, png, 7, &error)) << error;
    darpack::IndexedPng back;
    ASSERT_TRUE(darpack::ReadIndexedPng(path, &back, &error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    // Compares indices, not colours: a round trip through RGB could look the same and still
    // renumber the pixels.
    EXPECT_EQ(back.pixels, png.pixels);
    EXPECT_EQ(back.palette, png.palette);
    EXPECT_EQ(back.firstClearIndex, 7);
    // Not a picture at all.
    std::string junk = (dir / "junk.png").string();
    ASSERT_TRUE(darpack::WriteFileBytes(junk, {1, 2, 3, 4, 5, 6, 7, 8, 9}, &error));
    EXPECT_FALSE(darpack::ReadIndexedPng(junk, &back, &error));
    EXPECT_NE(error.find("junk.png"), std::string::npos);
    EXPECT_FALSE(darpack::ReadIndexedPng((dir / "none.png").string(), &back, &error));
    std::filesystem::remove_all(dir);
}

} // namespace
