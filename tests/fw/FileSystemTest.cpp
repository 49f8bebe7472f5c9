/*
 * Runs the path functions against real files in a throwaway folder, giving them paths in the
 * game's form (Big5 text, backslashes, case ignored) and expecting OS paths in UTF-8 with the case
 * found on disk. The fixture creates a fresh folder for each test, and its helpers build the same
 * location in either form. Scans return bare names in the game's form, which must be joined to
 * their folder before they are opened. The fixture tests need a file system that tells case apart,
 * since some place names differing only in case side by side.
 */
#include "fw/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Big5 for the names below: 功 and 許 both end in 0x5C, the game's separator.
const std::string kGong = "\xA5\x5C"; // 功
const std::string kXu = "\xB3\x5C";   // 許
const std::string kKe = "\xA5\x69";   // 可

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "korvel-fs-XXXXXX").string();
        // mkdtemp overwrites the X's in place with a unique suffix, so it needs a writable buffer,
        // and the finished name is read back from tmpl.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        m_root = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        // The overload taking an error code keeps a failed cleanup from throwing out of the
        // teardown.
        fs::remove_all(m_root, ec);
    }

    // rel is an OS path (UTF-8, '/') below the test folder.
    void File(const std::string& rel, const std::string& text = "x") {
        fs::path p = fs::path(m_root) / rel;
        // Missing parent folders are created first, because opening an output stream does not
        // create them.
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void Folder(const std::string& rel) { fs::create_directories(fs::path(m_root) / rel); }
    // Joined as plain text, so "." and ".." stay in the expected path just as the resolver is
    // expected to leave them.
    std::string Os(const std::string& rel) const { return m_root + "/" + rel; }
    // The test folder in the game's form joined with a game-form tail.
    CString Game(const std::string& tail) const { return FromRoot() + "\\" + CString(tail); }
    CString FromRoot() const { return fw::FromOsPath(m_root); }

    std::string m_root;
};

std::vector<std::string> Names(const std::vector<CString>& v) {
    std::vector<std::string> out;
    for (const CString& s : v)
        out.push_back(s.str());
    return out;
}

TEST_F(FileSystemTest, PartsResolveWithoutRegardToCaseAndMissingPartsStayAsGiven) {
    File("image/logo.dar");
    File("data/Mixed.kvt");
    struct Case {
        std::string game; // below the test folder, game form
        std::string os;   // expected, below the test folder
    };
    const Case cases[] = {
        {"Image\\Logo.DAR", "image/logo.dar"},
        {"IMAGE/logo.dar", "image/logo.dar"}, // '/' from a settings value separates too
        {"image\\\\LOGO.dar", "image/logo.dar"},
        {"Image\\..\\DATA\\mixed.KVT", "image/../data/Mixed.kvt"},
        {"Image\\.\\Logo.dar", "image/./logo.dar"},
        {"Image\\Missing\\Logo.DAR", "image/Missing/Logo.DAR"}, // nothing below a missing part is looked up
        {"Nothing\\Image", "Nothing/Image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        // A doubled separator gives a single "/" in the result, while "." and ".." are carried
        // over as parts and not folded away.
        EXPECT_EQ(fw::ResolveOsPath(Game(c.game)), Os(c.os));
    }
    EXPECT_TRUE(fw::IsRegularFile(Game("Image\\Logo.DAR")));
    // The literal form changes the separators but never consults the disk, so "Image/Logo.DAR"
    // keeps the case it was given.
    EXPECT_EQ(fw::ToOsPathLiteral(Game("Image\\Logo.DAR")), Os("Image/Logo.DAR"));
}

TEST_F(FileSystemTest, AnExactNameWinsOverItsCaseVariantsAndTiesTakeTheFirstInSortedOrder) {
    File("Data/a.txt");
    File("data/b.txt");
    File("dATA/c.txt");
    EXPECT_EQ(fw::ResolveOsPath(Game("data\\B.TXT")), Os("data/b.txt"));
    // This name exists exactly as written, so it wins although "Data" sorts before it. With
    // first-in-order matching alone, the file would be sought in the wrong folder.
    EXPECT_EQ(fw::ResolveOsPath(Game("dATA\\c.txt")), Os("dATA/c.txt"));
    // "DATA" matches all three; "Data" comes first by byte.
    EXPECT_EQ(fw::ResolveOsPath(Game("DATA\\A.txt")), Os("Data/a.txt"));
}

TEST_F(FileSystemTest, RelativePathsStartInTheCurrentFolder) {
    File("image/logo.dar");
    std::string before = fs::current_path().string();
    // The current folder belongs to the whole process. Results are therefore collected first and
    // compared only after the old folder is restored, so a mismatch cannot leave later tests in a
    // folder that is about to be deleted.
    ASSERT_EQ(chdir(m_root.c_str()), 0);
    std::string resolved = fw::ResolveOsPath(".\\Image\\LOGO.dar");
    bool exists = fw::PathExists("Image\\Logo.DAR");
    std::vector<CString> found = fw::FindFiles("*.DAR");
    std::vector<CString> inImage = fw::FindFiles("IMAGE\\*.DAR");
    ASSERT_EQ(chdir(before.c_str()), 0);
    EXPECT_EQ(resolved, "./image/logo.dar");
    EXPECT_TRUE(exists);
    // The only .dar file lies one level down in image, so an empty result shows that a scan does
    // not descend.
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(Names(inImage), std::vector<std::string>{"logo.dar"});
}

TEST_F(FileSystemTest, Big5NamesWhoseSecondByteIsABackslashResolveAndScan) {
    // On disk: 功/許可.DAR in UTF-8.
    File("\xE5\x8A\x9F/\xE8\xA8\xB1\xE5\x8F\xAF.DAR");
    CString gameFolder = Game(kGong);
    // The folder's last byte is 0x5C, but it is the second half of 功. A join that looked at that
    // byte alone would take it for a separator and leave the real one out.
    CString gameFile = fw::JoinPath(gameFolder, CString(kXu + kKe + ".dar"));
    EXPECT_EQ(fw::ResolveOsPath(gameFile), Os("\xE5\x8A\x9F/\xE8\xA8\xB1\xE5\x8F\xAF.DAR"));
    EXPECT_TRUE(fw::IsRegularFile(gameFile));
    EXPECT_TRUE(fw::IsDirectory(gameFolder));
    EXPECT_EQ(Names(fw::FindFiles(gameFolder + "\\*.dar")), std::vector<std::string>{kXu + kKe + ".DAR"});
    // '?' takes the whole double-byte character, trail byte '\' and all.
    EXPECT_EQ(fw::FindFiles(gameFolder + "\\?" + kKe + ".dar").size(), 1u);
    // Two question marks need two characters before 可, and the name has just one, 許, although it
    // is two bytes long.
    EXPECT_TRUE(fw::FindFiles(gameFolder + "\\??" + kKe + ".dar").empty());
    EXPECT_EQ(fw::FromOsPath(Os("\xE5\x8A\x9F")), gameFolder);
}

TEST_F(FileSystemTest, NamesBig5CannotHoldAreEscapedAndStillOpen) {
    // é is C3 A9: C3 - 0x80 = 67 gives 0x81 0xA5, A9 - 0x80 = 41 gives 0x81 0x69.
    EXPECT_EQ(fw::FromOsText("Jos\xC3\xA9").str(), "Jos\x81\xA5\x81\x69");
    const std::string names[] = {
        "Jos\xC3\xA9",              // é
        "\xF0\x9F\x98\x80",         // an emoji, four bytes
        "caf\xC3\xA9 \xE5\x8A\x9F", // escaped and ordinary Big5 side by side
        "raw\xFF\x80",              // not UTF-8 at all
        "cut\xC3",                  // a sequence cut short
    };
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        // Conversion both ways must give back the same bytes, even for input that is not valid
        // UTF-8; otherwise a scanned name could not be opened again.
        EXPECT_EQ(fw::ToOsText(fw::FromOsText(n)), n);
    }

    File("Jos\xC3\xA9/game/Logo.dar", "pic");
    CString program = fw::FromOsPath(Os("Jos\xC3\xA9/game"));
    // A question mark here would mean a character was replaced, and the folder could no longer be
    // found from the converted path.
    EXPECT_EQ(program.Find('?'), -1);
    EXPECT_EQ(fw::ToOsPathLiteral(program), Os("Jos\xC3\xA9/game"));
    CString logo = fw::JoinPath(program, "LOGO.DAR");
    EXPECT_TRUE(fw::IsRegularFile(logo));
    std::ifstream in(fw::ResolveOsPath(logo), std::ios::binary);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "pic");

    // A file whose own name needs the escape comes back from a scan in a form
    // that opens again.
    File("Jos\xC3\xA9/game/\xC3\xA9t\xC3\xA9.dar");
    // The mask has to find the plain "t" between two escaped characters, ignoring case. Logo.dar
    // has no "t", so exactly one name is left.
    std::vector<CString> found = fw::FindFiles(program + "\\*T*.DAR");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(fw::IsRegularFile(fw::JoinPath(program, found[0])));
}

TEST_F(FileSystemTest, WildcardScansMatchWithoutCaseSkipFoldersAndSort) {
    for (const char* n : {"b.DAR", "a.dar", "C.dar", "ab.dar", "Ab.dar", "a.dar.bak", "readme"})
        File(std::string("set/") + n);
    Folder("set/dir.dar");
    fs::create_symlink("a.dar", Os("set/link.dar"));
    fs::create_symlink("nowhere", Os("set/dead.dar"));
    // Of the three links, only the one leading to a regular file may show up in a scan; the dead
    // one and the one leading to a folder are left out.
    fs::create_symlink("dir.dar", Os("set/dirlink.dar"));
    struct Case {
        std::string mask;
        std::vector<std::string> names;
    };
    // Names sort without regard to case, and ties are broken by byte: "a.dar" precedes "Ab.dar"
    // because "." sorts before "b", and "Ab.dar" precedes "ab.dar" because "A" is 0x41 and "a" is
    // 0x61. The mask "*.*" needs a real dot, so readme is missing there.
    const Case cases[] = {
        {"*.dar", {"a.dar", "Ab.dar", "ab.dar", "b.DAR", "C.dar", "link.dar"}},
        {"?.DAR", {"a.dar", "b.DAR", "C.dar"}},
        {"A*", {"a.dar", "a.dar.bak", "Ab.dar", "ab.dar"}},
        {"*bak", {"a.dar.bak"}}, // '*' runs across '.'
        {"*.*", {"a.dar", "a.dar.bak", "Ab.dar", "ab.dar", "b.DAR", "C.dar", "link.dar"}},
        {"README", {"readme"}},
        {"x*", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(Names(fw::FindFiles(Game("SET\\" + c.mask))), c.names);
    }
    EXPECT_TRUE(fw::FindFiles(Game("missing\\*.dar")).empty());
    EXPECT_TRUE(fw::FindFiles(Game("set\\a.dar\\*")).empty()); // a file is no folder
}

TEST_F(FileSystemTest, AFolderNameWithATrailingBlankIsItsOwnFolder) {
    // Both folders exist at once, so a function that trimmed the blank would find the wrong file
    // instead of merely failing.
    File("x /a.dar");
    File("x/b.dar");
    EXPECT_EQ(fw::ResolveOsPath(Game("X \\A.DAR")), Os("x /a.dar"));
    EXPECT_EQ(Names(fw::FindFiles(Game("x \\*.dar"))), std::vector<std::string>{"a.dar"});
    EXPECT_EQ(Names(fw::FindFiles(Game("x\\*.dar"))), std::vector<std::string>{"b.dar"});
    // Joining never tidies: the searches compare the paths they build.
    EXPECT_EQ(fw::JoinPath("C:\\x ", "n.dar"), "C:\\x \\n.dar");
    EXPECT_EQ(fw::JoinPath(".", "n.dar"), ".\\n.dar");
}

TEST_F(FileSystemTest, KindOfPathFollowsLinks) {
    File("f.txt");
    Folder("d");
    fs::create_symlink("f.txt", Os("lf"));
    fs::create_symlink("d", Os("ld"));
    fs::create_symlink("nowhere", Os("dead"));
    struct Case {
        std::string name;
        bool exists, file, folder;
    };
    // A link takes the kind of its target, so the dead link counts as not existing even though the
    // link itself is on the disk.
    const Case cases[] = {
        {"F.TXT", true, true, false}, {"D", true, false, true},      {"LF", true, true, false},
        {"ld", true, false, true},    {"dead", false, false, false}, {"none", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fw::PathExists(Game(c.name)), c.exists);
        EXPECT_EQ(fw::IsRegularFile(Game(c.name)), c.file);
        EXPECT_EQ(fw::IsDirectory(Game(c.name)), c.folder);
    }
    EXPECT_FALSE(fw::PathExists(""));
}

TEST(FileSystem, ProgramFolderHoldsTheRunningProgram) {
    CString folder = fw::GetProgramFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder[0], '\\');
    // The folder comes without a closing separator, and JoinPath supplies it below.
    EXPECT_NE(folder[folder.GetLength() - 1], '\\');
    // On Linux this link names the running executable, which gives an independent answer to
    // compare with.
    std::string exe = fs::read_symlink("/proc/self/exe").filename().string();
    EXPECT_TRUE(fw::IsRegularFile(fw::JoinPath(folder, fw::FromOsText(exe))));
}

TEST(FileSystem, OsPathsComeInWithBackslashes) {
    EXPECT_EQ(fw::FromOsPath("/opt/korvel/image"), "\\opt\\korvel\\image");
    // The root is nothing but a separator, so it must survive both directions instead of being
    // stripped to an empty path.
    EXPECT_EQ(fw::FromOsPath("/"), "\\");
    EXPECT_EQ(fw::FromOsPath("rel/a"), "rel\\a");
    EXPECT_EQ(fw::ToOsPathLiteral("\\opt\\korvel"), "/opt/korvel");
    EXPECT_EQ(fw::ToOsPathLiteral("\\"), "/");
}

} // namespace
