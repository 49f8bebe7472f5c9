#include "data/GlobalInfo.h"

#include "data/DataLine.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr unsigned kCannotOpenGlobalInfo = 509;

// What a section does once its table is full. The difference between Stop
// and ReadOn decides whether a header inside an overlong section is honoured:
// a stopped reader leaves it to the dispatcher, a reading-on one eats it.
enum class Policy {
    LastWins, // one value, taken from the whole line; every later line replaces it
    Stop,     // the reader ends at once; the dispatcher ignores lines up to the next header
    ReadOn,   // further lines up to [end] are read and ignored
    Append,   // every line is kept as text
};

struct Section {
    const char* header;
    Policy policy;
    int capacity;
    // Where value number i of the section goes (0 <= i < capacity); for a
    // block table the 24 hours of block 0 come first.
    void (*store)(GlobalInfo& info, int index, int value);
    int rankLevel; // 1..5 for Append
};

constexpr int H = GlobalInfo::kHours;

const Section kSections[] = {
    {"[funds]", Policy::LastWins, 1, [](GlobalInfo& g, int, int v) { g.funds = v; }, 0},
    {"[hungry]", Policy::Stop, H, [](GlobalInfo& g, int i, int v) { g.hungry[i] = v; }, 0},
    {"[deep]", Policy::Stop, GlobalInfo::kMonths, [](GlobalInfo& g, int i, int v) { g.deep[i] = v; }, 0},
    {"[temp]", Policy::ReadOn, GlobalInfo::kMonths, [](GlobalInfo& g, int i, int v) { g.temp[i] = v; }, 0},
    {"[grade]", Policy::Stop, GlobalInfo::kDayBlocks* H,
     [](GlobalInfo& g, int i, int v) { g.grade[i / H][i % H] = v; }, 0},
    {"[quick]", Policy::Stop, GlobalInfo::kDayBlocks* H,
     [](GlobalInfo& g, int i, int v) { g.quick[i / H][i % H] = v; }, 0},
    {"[rest]", Policy::Stop, GlobalInfo::kGuestTypes* H,
     [](GlobalInfo& g, int i, int v) { g.rest[i / H][i % H] = v; }, 0},
    {"[alcohol]", Policy::ReadOn, GlobalInfo::kGuestTypes* H,
     [](GlobalInfo& g, int i, int v) { g.alcohol[i / H][i % H] = v; }, 0},
    {"[rank1]", Policy::Append, 0, nullptr, 1},
    {"[rank2]", Policy::Append, 0, nullptr, 2},
    {"[rank3]", Policy::Append, 0, nullptr, 3},
    {"[rank4]", Policy::Append, 0, nullptr, 4},
    {"[rank5]", Policy::Append, 0, nullptr, 5},
};

const Section* FindSection(const CString& line) {
    for (const Section& s : kSections) {
        if (line == s.header)
            return &s;
    }
    return nullptr;
}

// Reads one section from the line after its header. A repeated section
// starts again at the beginning of its table.
void ReadSection(CStdioFile& file, const Section& section, GlobalInfo& info) {
    int count = 0;
    CString line;
    while (ReadDataLine(file, line)) {
        if (IsEndLine(line))
            return;
        switch (section.policy) {
        case Policy::LastWins:
            section.store(info, 0, ParseInt(line));
            break;
        case Policy::Append:
            info.rank[section.rankLevel - 1].Add(line);
            break;
        case Policy::Stop:
        case Policy::ReadOn: {
            const CTokenArray words(line);
            if (words.IsEmpty())
                break; // a line of just "" takes no place in the table
            if (count < section.capacity)
                section.store(info, count++, ParseInt(words[0]));
            if (count == section.capacity && section.policy == Policy::Stop)
                return;
            break;
        }
        }
    }
}

} // namespace

void GlobalInfo::ResetTables() {
    funds = 0;
    std::fill(std::begin(hungry), std::end(hungry), 0);
    std::fill(std::begin(deep), std::end(deep), 0);
    std::fill(std::begin(temp), std::end(temp), 0);
    for (auto& block : grade)
        std::fill(std::begin(block), std::end(block), 0);
    for (auto& block : quick)
        std::fill(std::begin(block), std::end(block), 0);
    for (auto& block : rest)
        std::fill(std::begin(block), std::end(block), 0);
    for (auto& block : alcohol)
        std::fill(std::begin(block), std::end(block), 0);
}

bool LoadGlobalInfo(GlobalInfo& info, const CString& path) {
    CStdioFile file;
    if (!file.Open(path)) {
        AfxMessageBox(kCannotOpenGlobalInfo, MB_ICONSTOP);
        return false;
    }
    info.ResetTables();
    CString line;
    while (ReadDataLine(file, line)) {
        // Lines outside a known section, unknown sections included, are passed over.
        if (const Section* section = FindSection(line))
            ReadSection(file, *section, info);
    }
    return true;
}
