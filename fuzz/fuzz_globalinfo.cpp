// The global tables file from arbitrary bytes: every table index stays in
// range whatever the sections hold, and a read error only ends the reading.
#include "data/GlobalInfo.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"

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

// A name of our own for the input file; the file lives only while it is read.
const std::string& TempPath() {
    static const std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() / "korvel-fuzz-global-XXXXXX").string();
        const int fd = ::mkstemp(p.data());
        Check(fd >= 0);
        ::close(fd);
        return p;
    }();
    return path;
}

CRecordingMessageService g_messages;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CScopedMessageService scope(&g_messages);
    g_messages.Clear();

    std::FILE* f = std::fopen(TempPath().c_str(), "wb");
    Check(f != nullptr);
    if (size > 0)
        Check(std::fwrite(data, 1, size, f) == size);
    std::fclose(f);

    GlobalInfo info;
    Check(LoadGlobalInfo(info, fw::FromOsPath(TempPath())));
    std::remove(TempPath().c_str());
    // Every rank line came from a line of its own.
    std::size_t lines = 0;
    for (const auto& list : info.rank) {
        for (const CString& l : list)
            Check(!l.IsEmpty());
        lines += static_cast<std::size_t>(list.GetSize());
    }
    Check(lines <= size);
    return 0;
}
