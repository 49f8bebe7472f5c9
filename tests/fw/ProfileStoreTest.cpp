/*
 * Drives an ini-file settings store against real files in a temporary folder made for each fixture
 * test. Tests seed the file with raw bytes through Put, read or write through the store, and
 * compare the whole file from Disk, so order, comments and spacing count as much as the values.
 * Where a second store is opened on the same path, it shows that the values came from disk and not
 * from the first store's memory. The default-path test uses no folder and works on environment
 * variables instead.
 */
#include "fw/ProfileStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "korvel-ini-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the string must be writable and holds
        // the real folder name only after this call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        m_root = tmpl;
        // The QMX folder is not made here: the first write has to create it, and one test puts a
        // plain file in its place.
        m_path = m_root + "/QMX/Korvel.ini";
    }
    void TearDown() override {
        std::error_code ec;
        // Owner rights come back first, since a test that stopped while the folder was read-only
        // would leave files that remove_all cannot delete. The error code keeps a folder that was
        // never made from throwing.
        fs::permissions(m_root + "/QMX", fs::perms::owner_all, ec);
        fs::remove_all(m_root, ec);
    }
    void Put(const std::string& text) {
        fs::create_directories(fs::path(m_path).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the test goes on. Binary mode keeps CR LF as typed.
        std::ofstream(m_path, std::ios::binary) << text;
    }
    // A file that cannot be opened gives an empty string, so this alone does not tell a missing
    // file from an empty one.
    std::string Disk() const {
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(fs::path(m_path).parent_path()))
            names.push_back(e.path().filename().string());
        return names;
    }

    std::string m_root;
    std::string m_path;
};

TEST_F(ProfileStoreTest, ValuesRoundTripThroughAFileThatDidNotExist) {
    // 功 (A5 5C) ends in the separator byte: it must stay one character.
    const CString folder = CString("\\opt\\") + CString("\xA5\x5C") + "\\image;.\\rel";
    {
        CProfileStore store(m_path);
        EXPECT_EQ(store.GetProfileInt("Window", "WinPosX", -1), -1);
        EXPECT_FALSE(store.HasKey("Window", "WinPosX"));
        EXPECT_FALSE(fs::exists(m_path)); // reading creates nothing
        EXPECT_TRUE(store.WriteProfileInt("Window", "WinPosX", 700));
        EXPECT_TRUE(store.WriteProfileInt("Window", "WinPosY", -40));
        EXPECT_TRUE(store.WriteProfileString("Directory", "Image", folder));
        EXPECT_TRUE(store.WriteProfileString("Directory", "empty", ""));
    }
    // On disk the text is UTF-8 with forward slashes. The bytes A5 5C become E5 8A 9F as one
    // character, while the real separators around them turn into '/'.
    EXPECT_EQ(Disk(), "[Window]\nWinPosX=700\nWinPosY=-40\n[Directory]\nImage=/opt/\xE5\x8A\x9F/image;./rel\n"
                      "empty=\n");
    CProfileStore again(m_path);
    EXPECT_EQ(again.GetProfileInt("Window", "WinPosX", 0), 700);
    EXPECT_EQ(again.GetProfileInt("Window", "WinPosY", 0), -40);
    EXPECT_EQ(again.GetProfileString("Directory", "Image"), folder);
    EXPECT_TRUE(again.HasKey("Directory", "empty"));
    // A key that is present with an empty value gives the empty text; the default is for a key
    // that is absent.
    EXPECT_EQ(again.GetProfileString("Directory", "empty", "default"), "");
    EXPECT_EQ(again.GetProfileString("Directory", "none", "default"), "default");
}

TEST_F(ProfileStoreTest, SectionsAndKeysIgnoreCase) {
    Put("[Window]\nWinPosX=5\n");
    CProfileStore store(m_path);
    EXPECT_EQ(store.GetProfileInt("WINDOW", "winposx", 0), 5);
    EXPECT_TRUE(store.WriteProfileInt("window", "WINPOSX", 9));
    // The write finds the existing line in spite of the different case and changes only its value,
    // so the file keeps its own spelling and gains no second key.
    EXPECT_EQ(Disk(), "[Window]\nWinPosX=9\n");
}

TEST_F(ProfileStoreTest, HandEditedFolderListsReadBackExactly) {
    Put("; written by hand\r\n"
        "[Directory]\r\n"
        "Image=/opt/k/image; C:\\x ;;./rel;#no comment\r\n"
        "  se = ./se \r\n"
        "visitor=a=b\r\n"
        "spot=/home/Jos\xC3\xA9/game/spot\r\n");
    CProfileStore store(m_path);
    EXPECT_EQ(store.GetProfileString("Directory", "Image"), "\\opt\\k\\image; C:\\x ;;.\\rel;#no comment");
    // Blanks around the key are dropped, but those around the value belong to it. Only the CR of
    // the line end goes.
    EXPECT_EQ(store.GetProfileString("Directory", "se"), " .\\se ");
    EXPECT_EQ(store.GetProfileString("Directory", "visitor"), "a=b");
    // A home folder Big5 cannot hold survives the trip into the game and back.
    CString spot = store.GetProfileString("Directory", "spot");
    // The accented letter has no Big5 code, and a lossy conversion would show up here as a
    // question mark.
    EXPECT_EQ(spot.Find('?'), -1);
    EXPECT_TRUE(store.WriteProfileString("Directory", "movie", spot));
    // A write puts the whole file out again with LF line ends, so the CR of each typed line is
    // gone even though its text is the same.
    EXPECT_EQ(Disk(), "; written by hand\n"
                      "[Directory]\n"
                      "Image=/opt/k/image; C:\\x ;;./rel;#no comment\n" // untouched lines stay as typed
                      "  se = ./se \n"
                      "visitor=a=b\n"
                      "spot=/home/Jos\xC3\xA9/game/spot\n"
                      "movie=/home/Jos\xC3\xA9/game/spot\n");
}

TEST_F(ProfileStoreTest, OnlyWholeDecimalIntegersCount) {
    struct Case {
        std::string text;
        int value; // 77 is the default
    };
    // Blanks or tabs around the number and a single sign are accepted. Anything left over rejects
    // the whole value, so 12abc gives 77 and not 12. 2147483648 is one above INT_MAX and gives 77
    // too, instead of wrapping or stopping at the limit.
    const Case cases[] = {
        {"5", 5},
        {" -7 ", -7},
        {"+3", 3},
        {"\t12\t", 12},
        {"-2147483648", INT_MIN},
        {"2147483647", INT_MAX},
        {"2147483648", 77},
        {"12abc", 77},
        {"abc", 77},
        {"", 77},
        {"0x10", 77},
        {"-", 77},
        {"+-1", 77},
        {"1 2", 77},
        {"1.5", 77},
    };
    std::string text = "[n]\n";
    for (std::size_t i = 0; i < std::size(cases); ++i)
        text += "k" + std::to_string(i) + "=" + cases[i].text + "\n";
    Put(text);
    CProfileStore store(m_path);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(store.GetProfileInt("n", CString("k" + std::to_string(i)), 77), cases[i].value);
    }
}

TEST_F(ProfileStoreTest, OrderCommentsAndBlankLinesAreKept) {
    Put("[B]\nk2=2\nk1=1\n\n[A]\n# note\nx=1\n\n");
    CProfileStore store(m_path);
    EXPECT_TRUE(store.WriteProfileInt("B", "k1", 10));
    EXPECT_TRUE(store.WriteProfileInt("b", "k3", 3));
    EXPECT_TRUE(store.WriteProfileInt("C", "c", 4));
    EXPECT_TRUE(store.WriteProfileInt("A", "y", 5));
    // A new key goes after the last line of its section that is not blank, so k3 follows k1 and y
    // follows x, with the blank lines still below them. The new section C goes to the end of the
    // file.
    EXPECT_EQ(Disk(), "[B]\nk2=2\nk1=10\nk3=3\n\n[A]\n# note\nx=1\ny=5\n\n[C]\nc=4\n");
}

TEST_F(ProfileStoreTest, WritesLeaveNoTemporaryFileBehind) {
    CProfileStore store(m_path);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(store.WriteProfileInt("Option", "Speed", i));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Korvel.ini"});
}

TEST_F(ProfileStoreTest, AFailedWriteKeepsTheOldFileAndTheOldValues) {
    const std::string old = "[Option]\nSpeed=2\n";
    Put(old);
    CProfileStore store(m_path);

    // A full disk, as far as this process can tell.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the file size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error that the store can report.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = saved;
    // Eight bytes are fewer than the 17 already in the file, so no full copy can be written. Only
    // the soft limit drops, so the process may raise it again.
    tiny.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    bool written = store.WriteProfileString("Option", "Long", "a value longer than the limit");
    // Limit and signal are put back before the checks, because they hold for the whole process and
    // would also affect files the test runner writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(written);
    EXPECT_EQ(Disk(), old);
    // The refused value must not stay in memory either, or the store would answer with something
    // the file does not hold.
    EXPECT_FALSE(store.HasKey("Option", "Long"));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Korvel.ini"});

    if (geteuid() != 0) { // a read-only folder stops everyone but root
        fs::permissions(m_root + "/QMX", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(store.WriteProfileInt("Option", "Speed", 3));
        fs::permissions(m_root + "/QMX", fs::perms::owner_all);
        EXPECT_EQ(Disk(), old);
        EXPECT_EQ(store.GetProfileInt("Option", "Speed", 0), 2);
    }
}

TEST_F(ProfileStoreTest, WritesThatCannotBeStoredAreRefused) {
    // A folder in the way of the settings folder.
    std::ofstream(m_root + "/QMX") << "not a folder";
    CProfileStore blocked(m_path);
    EXPECT_FALSE(blocked.WriteProfileInt("Option", "SE", 1));

    // A settings "file" that cannot be read must not be written over.
    fs::path dirAsFile = fs::path(m_root) / "dir.ini";
    fs::create_directories(dirAsFile / "keep");
    CProfileStore unreadable(dirAsFile.string());
    // The path exists but cannot be read as a file. Taking that for an empty store would let the
    // write replace what is there.
    EXPECT_FALSE(unreadable.WriteProfileInt("Option", "SE", 1));
    EXPECT_TRUE(fs::is_directory(dirAsFile / "keep"));

    // Texts that would read back as something else.
    CProfileStore store(m_root + "/ok.ini");
    // The line break would cut the value short, a=b would read back as key a with value b=1, and
    // the bracket would end the section name at Op.
    EXPECT_FALSE(store.WriteProfileString("Option", "k", "two\nlines"));
    EXPECT_FALSE(store.WriteProfileInt("Option", "a=b", 1));
    EXPECT_FALSE(store.WriteProfileInt("Option", "", 1));
    EXPECT_FALSE(store.WriteProfileInt("Op]tion", "k", 1));
    EXPECT_FALSE(fs::exists(m_root + "/ok.ini"));
}

TEST_F(ProfileStoreTest, ReloadPicksUpHandEdits) {
    CProfileStore store(m_path);
    ASSERT_TRUE(store.WriteProfileInt("Option", "SE", 1));
    Put("[Option]\nSE=0\n");
    // The store answers from what it has in memory, so the edited file shows only after Reload.
    EXPECT_EQ(store.GetProfileInt("Option", "SE", -1), 1);
    store.Reload();
    EXPECT_EQ(store.GetProfileInt("Option", "SE", -1), 0);
}

TEST_F(ProfileStoreTest, WritersOnSeveralThreadsLoseNothing) {
    CProfileStore store(m_path);
    std::vector<std::thread> threads;
    // Four threads share one store and write 20 different keys. Every write puts out the whole
    // file, so two that overlapped without a lock could drop each other's keys.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&store, t] {
            for (int i = 0; i < 5; ++i)
                store.WriteProfileInt(CString("T" + std::to_string(t)), CString("k" + std::to_string(i)), i);
        });
    for (auto& th : threads)
        th.join();
    CProfileStore again(m_path);
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(
                again.GetProfileInt(CString("T" + std::to_string(t)), CString("k" + std::to_string(i)), -1),
                i);
}

TEST(ProfileStoreDefaultPath, FollowsTheConfigFolderConvention) {
    struct Env {
        const char* name;
        std::string saved;
        // Tells a variable that was unset from one that was set but empty, so that it can be
        // restored as it was.
        bool had;
    };
    Env env[] = {{"XDG_CONFIG_HOME", "", false}, {"HOME", "", false}};
    for (Env& e : env)
        if (const char* v = std::getenv(e.name)) {
            // The value is copied because the later setenv calls may invalidate the pointer from
            // getenv.
            e.saved = v;
            e.had = true;
        }
    setenv("HOME", "/nonexistent/home", 1);
    setenv("XDG_CONFIG_HOME", "/nonexistent/cfg", 1);
    std::string xdg = CProfileStore::DefaultPath("QMX", "Korvel");
    setenv("XDG_CONFIG_HOME", "relative/cfg", 1); // not absolute: ignored
    std::string relative = CProfileStore::DefaultPath("QMX", "Korvel");
    unsetenv("XDG_CONFIG_HOME");
    std::string unset = CProfileStore::DefaultPath("QMX", "Korvel");
    for (Env& e : env)
        e.had ? setenv(e.name, e.saved.c_str(), 1) : unsetenv(e.name);

    EXPECT_EQ(xdg, "/nonexistent/cfg/QMX/Korvel.ini");
    EXPECT_EQ(relative, "/nonexistent/home/.config/QMX/Korvel.ini");
    EXPECT_EQ(unset, "/nonexistent/home/.config/QMX/Korvel.ini");
}

} // namespace
