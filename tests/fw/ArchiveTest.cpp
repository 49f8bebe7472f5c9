/*
 * Checks the byte format of CArchive and how it refuses bad data. An archive made without
 * arguments stores into a buffer, one made from bytes loads from them, and the values must be read
 * in the order they were written. The tests compare stored bytes with fixed ones, read them back,
 * then feed in cut or false data and look at the cause of the exception. The file tests do the
 * same through real files in a temporary folder of their own.
 */
#include "fw/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Hands a storing archive to the callback and returns the bytes it gathered.
Bytes Stored(const std::function<void(CArchive&)>& write) {
    CArchive ar;
    write(ar);
    return ar.GetBuffer();
}

// Gives none when nothing was thrown, so an unexpected success fails the comparison. Exceptions of
// other types pass through and fail the test.
CArchiveException::Cause CauseOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

// The sizes add up to 1+2+2+4+4+8+4+4 = 29 bytes, so any padding would show. The low byte comes
// first: 0x1234 is stored as 34 12 and -2 as FE FF.
TEST(Archive, PrimitivesAreLittleEndianWithoutGaps) {
    const Bytes bytes = Stored([](CArchive& ar) {
        ar << std::uint8_t{0xAB} << std::uint16_t{0x1234} << std::int16_t{-2} << std::uint32_t{0xDEADBEEF}
           << std::int32_t{-1} << 1.0 << 1.0f << 7;
    });
    const Bytes expected = {0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE, 0xFF,
                            0xFF, 0xFF, 0xFF, 0,    0,    0,    0,    0,    0,    0xF0,
                            0x3F, 0,    0,    0x80, 0x3F, 7,    0,    0,    0};
    EXPECT_EQ(bytes, expected);
}

TEST(Archive, PrimitivesRoundTrip) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Bytes bytes = Stored([&](CArchive& ar) {
        ar << std::uint8_t{255} << std::uint16_t{65535} << std::int16_t{-32768} << std::uint32_t{4294967295u}
           << std::numeric_limits<std::int32_t>::min() << -0.1 << nan << 3.25f
           << CTime(2100, 12, 31, 23, 59, 59);
        // The count is followed by real elements because ReadCount compares it with the bytes that
        // are left.
        ar.WriteCount(3);
        ar << std::uint8_t{1} << std::uint8_t{2} << std::uint8_t{3};
    });
    CArchive in(bytes);
    EXPECT_TRUE(in.IsLoading());
    std::uint8_t b = 0;
    std::uint16_t w = 0;
    std::int16_t s = 0;
    std::uint32_t dw = 0;
    std::int32_t l = 0;
    double d = 0, n = 0;
    float f = 0;
    CTime t;
    in >> b >> w >> s >> dw >> l >> d >> n >> f >> t;
    EXPECT_EQ(b, 255);
    EXPECT_EQ(w, 65535);
    EXPECT_EQ(s, -32768);
    EXPECT_EQ(dw, 4294967295u);
    EXPECT_EQ(l, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(d, -0.1);
    // NaN is not equal to itself, so EXPECT_EQ cannot be used here.
    EXPECT_TRUE(std::isnan(n));
    EXPECT_EQ(f, 3.25f);
    EXPECT_EQ(t, CTime(2100, 12, 31, 23, 59, 59));
    EXPECT_EQ(in.ReadCount(), 3);
    // Reading the count leaves the three elements unread.
    EXPECT_EQ(in.GetBytesLeft(), 3u);
}

// Lengths up to 254 take one byte. From 255 on, FF is followed by 16 bits, and from 65534 on, FF
// FF FF by 32 bits. So 70000, which is 0x11170, ends in 70 11 01 00. The cases sit on both sides
// of each step.
TEST(Archive, StringLengthPrefixes) {
    const struct {
        std::size_t length;
        Bytes prefix;
    } cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        std::string text(c.length, 'a');
        // The running alphabet makes text that is read from a shifted position differ, which a row
        // of equal letters would not.
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char>('a' + i % 26);
        const Bytes bytes = Stored([&](CArchive& ar) { ar << CString(text) << 42; });
        // The 4 is the int 42 behind the string. This must be an ASSERT, since the range below
        // would run past the end of a shorter buffer.
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length + 4) << c.length;
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())),
                  c.prefix)
            << c.length;
        CArchive in(bytes);
        CString back;
        int after = 0;
        in >> back >> after;
        EXPECT_EQ(back.str(), text) << c.length;
        // The value after the string is right only if exactly the prefix and the text were
        // consumed.
        EXPECT_EQ(after, 42);
        EXPECT_TRUE(in.IsAtEnd());
    }
}

TEST(Archive, Big5TextIsStoredAsItsBytes) {
    const CString text = CString::FromUtf8("功夫麵館");
    const Bytes bytes = Stored([&](CArchive& ar) { ar << text; });
    // Four characters of two bytes each and one length byte; the prefix counts bytes, not
    // characters.
    ASSERT_EQ(bytes.size(), 9u);
    EXPECT_EQ(bytes[0], 8);
    CArchive in(bytes);
    CString back;
    in >> back;
    EXPECT_EQ(back, text);
}

// A small stream with one of everything; every cut of it must be refused
// with endOfFile at the value that no longer fits.
Bytes SmallStream() {
    return Stored([](CArchive& ar) {
        // The string of 300 characters needs the three-byte prefix, so some cuts also fall inside
        // a longer prefix.
        ar << std::uint8_t{1} << std::uint16_t{2} << std::int16_t{3} << std::uint32_t{4} << 5 << 6.5 << 7.5f
           << CString("short") << CString(std::string(300, 'm')) << CTime(2024, 2, 29);
        ar.WriteCount(2);
        ar << CString("x") << CString("");
        const int point[2] = {10, 20};
        ar.Write(point, sizeof point);
    });
}

// Must read the same types in the same order as SmallStream writes them; a value added there has
// to be added here too.
void ReadSmallStream(CArchive& in) {
    std::uint8_t b;
    std::uint16_t w;
    std::int16_t s;
    std::uint32_t dw;
    int i;
    double d;
    float f;
    CString a, m;
    CTime t;
    in >> b >> w >> s >> dw >> i >> d >> f >> a >> m >> t;
    const int count = in.ReadCount();
    for (int k = 0; k < count; ++k)
        in >> a;
    int point[2];
    in.Read(point, sizeof point);
}

TEST(Archive, EveryTruncationEndsWithEndOfFile) {
    const Bytes full = SmallStream();
    {
        // The whole stream must read without an error first, otherwise the failures below would
        // prove nothing about the cuts.
        CArchive in(full);
        ReadSmallStream(in);
        EXPECT_TRUE(in.IsAtEnd());
    }
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        // An exactly sized heap copy, so a read past its end is caught by the
        // address checker in the sanitizer build.
        CArchive in(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_EQ(CauseOf([&] { ReadSmallStream(in); }), CArchiveException::endOfFile) << "cut at " << cut;
        // A refused read must not leave the position beyond the data.
        EXPECT_LE(in.GetPosition(), cut);
    }
}

// A length or count is data from outside and is compared with the bytes left before it is used.
// Two ints need 8 bytes, so 7 are refused. A negative count is a different error, badIndex, since
// no amount of data could satisfy it.
TEST(Archive, LengthsAndCountsAreCheckedAgainstTheBytesLeft) {
    const struct {
        const char* what;
        Bytes bytes;
        std::size_t minElement;
        CArchiveException::Cause cause;
    } cases[] = {
        {"string longer than the rest", {5, 'a', 'b'}, 0, CArchiveException::endOfFile},
        {"16-bit length past the end", {0xFF, 0x00, 0x01, 'a'}, 0, CArchiveException::endOfFile},
        {"32-bit length past the end",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         0,
         CArchiveException::endOfFile},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}, 1, CArchiveException::badIndex},
        {"count beyond the bytes left", {3, 0, 0, 0, 1, 1}, 1, CArchiveException::endOfFile},
        {"count of ints beyond the bytes left",
         {2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7},
         4,
         CArchiveException::endOfFile},
        {"huge count", {0xFF, 0xFF, 0xFF, 0x7F}, 1, CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        CArchive in(c.bytes);
        const auto cause = CauseOf([&] {
            // A minElement of 0 marks the string cases; the others give the smallest size of one
            // element to ReadCount.
            if (c.minElement == 0) {
                CString s;
                in >> s;
            } else {
                in.ReadCount(c.minElement);
            }
        });
        EXPECT_EQ(cause, c.cause) << c.what;
    }
    // Counts that fit pass.
    CArchive fits(Bytes{2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8});
    // Exactly 8 bytes are left for two elements of 4, so the limit itself is allowed.
    EXPECT_EQ(fits.ReadCount(4), 2);
}

TEST(Archive, DirectionIsEnforced) {
    CArchive out;
    int i = 0;
    EXPECT_EQ(CauseOf([&] { out >> i; }), CArchiveException::writeOnly);
    CArchive in(Bytes{1, 0, 0, 0});
    EXPECT_EQ(CauseOf([&] { in << 1; }), CArchiveException::readOnly);
    // The direction is checked before the path matters: a failure to open the file would be a
    // CFileException, which CauseOf does not catch.
    EXPECT_EQ(CauseOf([&] { in.WriteToOsFile("/nonexistent/x"); }), CArchiveException::readOnly);
    // Times are stored as unsigned 32-bit seconds since 1970. This date lies before the start and
    // the next one just after the end, which falls on 7 February 2106.
    EXPECT_EQ(CauseOf([&] { out << CTime(1969, 12, 31); }), CArchiveException::generic);
    EXPECT_EQ(CauseOf([&] { out << CTime(2106, 2, 8); }), CArchiveException::generic);
    EXPECT_TRUE(out.GetBuffer().empty()) << "a refused value leaves nothing behind";
}

TEST(Archive, Signature) {
    const CString signature("%KORVEL100%");
    const Bytes good = Stored([&](CArchive& ar) {
        // The same call writes the signature when storing and checks it when loading.
        ar.SerializeSignature(signature);
        ar << 9;
    });
    EXPECT_EQ(good, Stored([&](CArchive& ar) { ar << signature << 9; })) << "stored as an ordinary string";
    {
        CArchive in(good);
        in.SerializeSignature(signature);
        int nine = 0;
        in >> nine;
        EXPECT_EQ(nine, 9);
    }
    // Empty, cut off, one character changed, one character short, and a huge length. Each is
    // reported as badIndex, even where a plain string read would give endOfFile.
    const Bytes others[] = {
        {},
        {11, '%', 'K', 'O'},
        Stored([](CArchive& ar) { ar << CString("%KORVEL101%"); }),
        Stored([](CArchive& ar) { ar << CString("%KORVEL100"); }),
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    };
    for (const Bytes& other : others) {
        CArchive in(other);
        EXPECT_EQ(CauseOf([&] { in.SerializeSignature(signature); }), CArchiveException::badIndex);
        // The position is back at the start after a mismatch, so the caller can still read the
        // data in another way.
        EXPECT_EQ(in.GetPosition(), 0u);
    }
}

class ArchiveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korvel-archive-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so m_root can only be set
        // afterwards. If it fails, the ASSERT keeps the test body from running.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override {
        // With an error code remove_all does not throw for a file system error, so a failed
        // cleanup does not fail the test.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    fs::path m_root;
};

TEST_F(ArchiveFileTest, SavesAndLoadsWholeFiles) {
    const std::string path = (m_root / "game.kvl").string();
    CArchive out;
    out << CString("old") << 1;
    out.WriteToOsFile(path);
    CArchive newer;
    newer << CString("new") << 2;
    // Saving to an existing path replaces the file as a whole; the checks below would find "old"
    // or left-over bytes otherwise.
    newer.WriteToOsFile(path);

    CArchive in = CArchive::LoadOsFile(path);
    CString text;
    int n = 0;
    in >> text >> n;
    EXPECT_EQ(text, "new");
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(in.IsAtEnd());
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root), fs::directory_iterator()), 1);
}

TEST_F(ArchiveFileTest, RefusesWhatIsNoSavedGame) {
    const std::string big = (m_root / "big.kvl").string();
    // The stream is a temporary, so it is closed at the end of this statement and the 100 bytes
    // are in the file before it is loaded.
    std::ofstream(big, std::ios::binary) << std::string(100, 'x');
    // /dev/zero never ends, so it has to be refused for its kind and not by reading it. The last
    // case is one byte over its limit: 100 bytes against 99.
    const struct {
        std::string path;
        std::size_t maxSize;
        CFileException::Cause cause;
    } cases[] = {
        {"/dev/zero", CArchive::kMaxFileSize, CFileException::notRegularFile},
        {m_root.string(), CArchive::kMaxFileSize, CFileException::notRegularFile},
        {(m_root / "missing.kvl").string(), CArchive::kMaxFileSize, CFileException::fileNotFound},
        {big, 99, CFileException::generic},
    };
    for (const auto& c : cases) {
        try {
            CArchive::LoadOsFile(c.path, c.maxSize);
            ADD_FAILURE() << c.path << " was loaded";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.path;
        }
    }
    // A file of exactly the maximum size is still accepted.
    EXPECT_EQ(CArchive::LoadOsFile(big, 100).GetBytesLeft(), 100u);
}

TEST_F(ArchiveFileTest, FailedSaveKeepsTheOldFile) {
    const std::string path = (m_root / "game.kvl").string();
    CArchive out;
    out << CString("kept");
    out.WriteToOsFile(path);
    // A folder cannot be replaced by a file: the rename fails.
    const std::string folder = (m_root / "folder").string();
    fs::create_directory(folder);
    // The entry inside makes sure that the folder cannot be replaced as an empty one could be.
    fs::create_directory(m_root / "folder" / "inside");
    CArchive other;
    other << 1;
    EXPECT_THROW(other.WriteToOsFile(folder), CFileException);
    EXPECT_TRUE(fs::is_directory(folder));
    // Here the parent folder is missing, and saving does not create it.
    EXPECT_THROW(other.WriteToOsFile((m_root / "no" / "such" / "x.kvl").string()), CFileException);

    CString text;
    CArchive::LoadOsFile(path) >> text;
    EXPECT_EQ(text, "kept");
    // Only game.kvl and the folder are there, so the failed saves left no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root), fs::directory_iterator()), 2);
}

} // namespace
