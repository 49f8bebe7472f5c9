// A character file from arbitrary bytes, then a walk with whatever pace and
// animation it gave: the load never fails for a readable file, everything
// kept came from the input, and the person walks, turns and arrives on the
// floor without reading outside its animation list or its path.
#include "data/DataLine.h"
#include "data/WalkGrid.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "sim/PersonHost.h"
#include "sim/PersonSprite.h"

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
        std::string p = (std::filesystem::temp_directory_path() / "korvel-fuzz-character-XXXXXX").string();
        const int fd = ::mkstemp(p.data());
        Check(fd >= 0);
        ::close(fd);
        return p;
    }();
    return path;
}

// A 4 x 4 floor with a post in the middle; sheets get a fixed slot without
// any file being read.
class CFuzzHost : public CPersonHost {
public:
    CFuzzHost() {
        grid.Allocate(4, 4);
        grid.SetFree(1, 1, 0);
        grid.Rebuild();
    }
    std::uint32_t PersonMilliseconds() const override { return now; }
    const CWalkGrid* PersonWalkGrid() const override { return &grid; }
    KanvoRect PersonCellRect(int col, int row) const override {
        return KanvoRect{100 + 15 * (col - row), 100 + 7 * (col + row), 132 + 15 * (col - row),
                         116 + 7 * (col + row)};
    }
    int PersonCellWidth() const override { return 32; }
    int PersonCellHeight() const override { return 16; }
    bool PersonSiteHasGame() const override { return true; }
    int PersonGetPattern(const CString&, int* first) override {
        *first = 100;
        return 12;
    }

    std::uint32_t now = 0xFFFFFF00u; // the walk crosses the clock's wrap
    CWalkGrid grid;
};

// Reads "[setting]" through to its end, as every kind of person does.
class CFuzzPerson : public CPersonSprite {
public:
    using CPersonSprite::CPersonSprite;
    int ParseSetting(CStdioFile& file) override {
        CString line;
        while (ReadDataLine(file, line) && !IsEndLine(line)) {
        }
        return 1;
    }
    void OnArrive() override { ++arrivals; }
    int arrivals = 0;
};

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

    CFuzzHost host;
    CFuzzPerson person(&host);
    const int loaded = person.LoadFile(fw::FromOsPath(TempPath()));
    std::remove(TempPath().c_str());

    // A readable file always loads; only a read error (an overlong line) is
    // told, once.
    Check(loaded == 1);
    Check(g_messages.Count() <= 1);
    // Every value is at least one byte of the input ("{" is a word of its own).
    Check(person.m_animation.size() <= size);
    Check(static_cast<std::size_t>(person.m_sheetName.GetLength()) <= size);
    Check(person.m_sheetName.IsEmpty() || person.m_sheetBase == 100);

    // Walk round the post and back, whatever the file said about the pace.
    const int targets[][2] = {{3, 3}, {0, 0}, {2, 0}};
    for (const auto& target : targets) {
        person.WalkTo(target[0], target[1]);
        for (int frame = 0; frame < 2000 && person.IsWalking(); ++frame) {
            host.now += 1000;
            person.Step();
            Check(person.m_col >= 0 && person.m_col < 4 && person.m_row >= 0 && person.m_row < 4);
            Check(person.m_pathCount >= 0 && person.m_pathCount <= CPersonSprite::kMaxPath);
            Check(person.m_subStep >= 0 && person.m_subStep < person.SubStepCount());
            Check(!(person.m_col == 1 && person.m_row == 1));
        }
    }
    Check(person.arrivals <= 3);
    person.HitTest(110, 100);
    person.HitTestBalloon(110, 90);
    return 0;
}
