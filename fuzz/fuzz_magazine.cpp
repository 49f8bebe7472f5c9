// A magazine file from arbitrary bytes: whatever the sections hold, the
// magazine keeps exactly forty rivals, every figure lands inside them, and a
// read error only ends the reading.
#include "data/Magazine.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"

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
        std::string p = (std::filesystem::temp_directory_path() / "korvel-fuzz-magazine-XXXXXX").string();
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

    CMagazine mag;
    {
        CStdioFile file;
        Check(file.Open(fw::FromOsPath(TempPath())));
        const bool ok = mag.Parse(file);
        // Only a read error makes the reading fail, and it is always shown.
        Check(ok || g_messages.Count() == 1);
        Check(!ok || g_messages.Count() == 0);
    }
    std::remove(TempPath().c_str());

    Check(mag.m_shops.size() == static_cast<std::size_t>(CMagazine::kShops));
    Check(mag.m_shopPosition >= 0 && mag.m_shopPosition <= CMagazine::kShops);
    Check(mag.m_figurePosition >= 0 && mag.m_figurePosition < MagazineShop::kFigures);
    // Every name came from a line of the input.
    std::size_t bytes = static_cast<std::size_t>(mag.m_name.GetLength() + mag.m_image.GetLength());
    for (const MagazineShop& s : mag.m_shops)
        bytes += static_cast<std::size_t>(s.name.GetLength());
    Check(bytes <= size);
    return 0;
}
