#include "fw/StdioFile.h"
#include "fw/FileSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A private folder for the files one test writes; removed afterwards.
class StdioFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korvel-stdio-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (m_root / name).string();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        EXPECT_TRUE(out.good());
        return path;
    }
    static std::vector<std::string> ReadAll(CStdioFile& file) {
        std::vector<std::string> lines;
        CString line;
        while (file.ReadString(line))
            lines.push_back(line.str());
        // The end stays the end.
        EXPECT_FALSE(file.ReadString(line));
        EXPECT_TRUE(line.IsEmpty());
        return lines;
    }
    std::vector<std::string> Lines(const std::string& bytes) {
        CStdioFile file;
        CFileException error;
        EXPECT_TRUE(file.OpenOsPath(Write("t.txt", bytes), &error)) << error.GetErrorMessage().ToUtf8();
        return ReadAll(file);
    }

    fs::path m_root;
};

using Lines_ = std::vector<std::string>;

TEST_F(StdioFileTest, LineEnds) {
    const struct {
        std::string bytes;
        Lines_ lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},       // no line end after the last line
        {"a\r\nb\r", {"a", "b"}},   // nor a LF after its CR
        {"a\r\r\n", {"a\r"}},       // one CR belongs to the line end
        {"a\rb\n", {"a\rb"}},       // a CR inside the line is data
        {"\n\r\n\n", {"", "", ""}}, // empty lines are lines
        {" x \t\n", {" x \t"}},     // nothing else is trimmed
        {"\xA5\x5C\n\xA4\x7B", {"\xA5\x5C", "\xA4\x7B"}},
        {"a\nb\x1A"
         "c\nd\n",
         {"a", "b"}}, // Ctrl-Z ends the text mid-line
        {"a\n\x1A"
         "b\n",
         {"a"}}, // and at the start of a line
        {"\x1A", {}},
        {"x\r\x1A", {"x"}},
        {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

TEST_F(StdioFileTest, LinesAcrossManyBuffers) {
    std::string bytes;
    Lines_ expected;
    for (int i = 0; i < 30000; ++i) {
        expected.push_back("line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 37), '#'));
        bytes += expected.back() + (i % 2 ? "\r\n" : "\n");
    }
    EXPECT_EQ(Lines(bytes), expected);
}

TEST_F(StdioFileTest, LongestLineIsAllowedOneMoreByteIsAnError) {
    const std::string longest(CStdioFile::kMaxLine, 'x');
    // Exactly the limit, with either line end, and as the unterminated last line.
    EXPECT_EQ(Lines(longest + "\r\n" + longest + "\nz\n" + longest),
              (Lines_{longest, longest, "z", longest}));

    for (const std::string& tail : {std::string("\n"), std::string("\r\n"), std::string()}) {
        CStdioFile file;
        ASSERT_TRUE(file.OpenOsPath(Write("long.txt", "first\n" + longest + "y" + tail + "after\n")));
        CString line;
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line, "first");
        try {
            file.ReadString(line);
            ADD_FAILURE() << "an overlong line was delivered";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::lineTooLong);
            EXPECT_NE(e.GetErrorMessage().str().find("long.txt"), std::string::npos);
        }
        // After the error the text is over: the rest of the line is not data.
        EXPECT_FALSE(file.ReadString(line));
    }
}

TEST_F(StdioFileTest, OnlyRegularFilesOpen) {
    const std::string fifo = (m_root / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/zero"), m_root.string(), fifo}) {
        CStdioFile file;
        CFileException error;
        EXPECT_FALSE(file.OpenOsPath(path, &error)) << path;
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(error.m_cause, CFileException::notRegularFile) << path;
    }
    // Named the way a data file names it, too.
    CStdioFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(fw::FromOsPath("/dev/zero"), &error));
    EXPECT_EQ(error.m_cause, CFileException::notRegularFile);
}

TEST_F(StdioFileTest, MissingFileGivesItsNameAndReason) {
    // A Big5 name whose trail byte is '\' must come through whole.
    const CString name = CString::FromUtf8("功能表.txt");
    const CString path = fw::JoinPath(fw::FromOsPath(m_root.string()), name);
    CStdioFile file;
    CFileException error;
    ASSERT_FALSE(file.Open(path, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_lOsError, ENOENT);
    EXPECT_EQ(error.m_strFileName, path);
    const CString message = error.GetErrorMessage();
    EXPECT_NE(message.str().find(name.str()), std::string::npos);
    EXPECT_EQ(message.str().find('?'), std::string::npos) << "every word of the text is Big5";

    CFileException notRegular(CFileException::notRegularFile, 0, name);
    EXPECT_NE(notRegular.GetErrorMessage(), message) << "the reason is part of the text";
}

TEST_F(StdioFileTest, GamePathResolvesWithoutRegardToCase) {
    Write("Global.KVT", "[funds]\r\n");
    CStdioFile file;
    ASSERT_TRUE(file.Open(fw::JoinPath(fw::FromOsPath(m_root.string()), "global.kvt")));
    EXPECT_EQ(ReadAll(file), (Lines_{"[funds]"}));
}

TEST_F(StdioFileTest, ReadErrorIsReported) {
    // The process's own memory reads as a regular file whose first page
    // cannot be read.
    CStdioFile file;
    if (!file.OpenOsPath("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem here";
    CString line;
    try {
        file.ReadString(line);
        ADD_FAILURE() << "no error";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::readError);
        EXPECT_EQ(e.m_lOsError, EIO);
    }
    EXPECT_FALSE(file.ReadString(line));
}

TEST_F(StdioFileTest, ReopenStartsAfresh) {
    CStdioFile file;
    ASSERT_TRUE(file.OpenOsPath(Write("a.txt", "a1\x1A")));
    EXPECT_EQ(ReadAll(file), (Lines_{"a1"}));
    ASSERT_TRUE(file.OpenOsPath(Write("b.txt", "b1\nb2\n")));
    EXPECT_EQ(ReadAll(file), (Lines_{"b1", "b2"}));
    file.Close();
    CString line;
    EXPECT_FALSE(file.ReadString(line));
}

} // namespace
