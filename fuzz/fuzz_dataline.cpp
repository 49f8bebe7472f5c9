// Data-file lines from arbitrary bytes: the line reader, the word splitter,
// the folder-list splitter, key lower-casing and the number readers must
// never read past their text, and their results must keep their promises.
#include "data/DataLine.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A name of our own for the input file; the file lives only while it is read.
const std::string& TempPath() {
    static const std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() / "korvel-fuzz-dataline-XXXXXX").string();
        const int fd = ::mkstemp(p.data());
        Check(fd >= 0);
        ::close(fd);
        return p;
    }();
    return path;
}

void CheckWords(const CStringArray& words, const CString& text) {
    std::size_t bytes = 0;
    for (const CString& w : words) {
        Check(!w.IsEmpty());
        bytes += static_cast<std::size_t>(w.GetLength());
    }
    Check(bytes <= static_cast<std::size_t>(text.GetLength()));
}

void CheckLine(const CString& line) {
    CheckWords(CTokenArray(line), line);
    CheckWords(CDirectoryList(line), line);
    Check(LowerKey(line).GetLength() == line.GetLength());
    (void)ParseInt(line);
    Check(std::isfinite(ParseDouble(line)));
}

CRecordingMessageService g_messages;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CScopedMessageService scope(&g_messages);
    g_messages.Clear();

    // The bytes as one line, lead bytes at the very end included.
    CheckLine(CString(reinterpret_cast<const char*>(data), size));

    std::FILE* f = std::fopen(TempPath().c_str(), "wb");
    Check(f != nullptr);
    if (size > 0)
        Check(std::fwrite(data, 1, size, f) == size);
    std::fclose(f);

    CStdioFile file;
    Check(file.OpenOsPath(TempPath()));
    std::remove(TempPath().c_str());
    CString line;
    while (ReadDataLine(file, line)) {
        Check(!line.IsEmpty() && line[0] != ';');
        Check(!IsWhiteSpace(line[0]) && !IsWhiteSpace(line[line.GetLength() - 1]));
        CheckLine(line);
    }
    return 0;
}
