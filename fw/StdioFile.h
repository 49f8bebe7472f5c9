#pragma once
// A text file read line by line, as every data file of the game is read.
// Only regular files are opened (a name such as /dev/zero cannot hang the
// game), a line arrives without its line end (LF, with a CR before it
// stripped), a Ctrl-Z byte ends the text as it did for old DOS editors, and
// a line longer than 64 KiB is a read error.
#include "fw/CString.h"
#include "fw/FileException.h"

#include <cstdio>
#include <memory>
#include <string>

class CStdioFile {
public:
    static constexpr std::size_t kMaxLine = 64 * 1024;

    CStdioFile() = default;
    ~CStdioFile();
    CStdioFile(const CStdioFile&) = delete;
    CStdioFile& operator=(const CStdioFile&) = delete;

    // Opens a file for reading. The path is in the game's form (Big5, '\'
    // separators, resolved without regard to case; see fw/FileSystem.h).
    // False when it cannot be opened; the reason goes into error when given.
    bool Open(const CString& path, CFileException* error = nullptr);
    // Opens a path that is already in the OS form (UTF-8, '/').
    bool OpenOsPath(const std::string& osPath, CFileException* error = nullptr);
    bool IsOpen() const { return m_file != nullptr; }
    void Close();

    // The next line without its line end. False at the end of the text.
    // Throws CFileException on a read error or an overlong line; the text is
    // over after that (further calls return false), so a caller that reports
    // the error and reads on stops cleanly.
    bool ReadString(CString& line);

    const CString& GetFilePath() const { return m_path; }

private:
    bool OpenDescriptor(const std::string& osPath, const CString& name, CFileException* error);
    // Refills the buffer; false at the end of the file. Throws on a read error.
    bool Fill();
    [[noreturn]] void Fail(CFileException::Cause cause, int osError);

    std::FILE* m_file = nullptr;
    CString m_path;
    bool m_eof = false;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
};
