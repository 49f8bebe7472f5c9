/*
 * Builds a small, complete restaurant out of a game folder and plays it frame by frame on a clock
 * of its own. Build loads pictures, settings and global tables, picks a site, makes the game, then
 * furnishes, hires, registers dishes and shares out duties, each step leaning on the ones before.
 * The site's walk grid and the list of kept-clear cells carry the placement rules from one item to
 * the next. The reasons for a failure are collected as texts, which Error joins. After a
 * successful Build, Frame or ClockFrame moves the time on by a fixed step and reseeds the random
 * numbers.
 */
#include "sampleworld/SampleRestaurant.h"

#include "data/DataLine.h"
#include "data/TextFunctions.h"
#include "fw/FileSystem.h"
#include "fw/ProfileStore.h"
#include "fw/StdioFile.h"
#include "gfx/PatternRegistry.h"
#include "gfx/PatternStore.h"
#include "sim/Cook.h"
#include "sim/GameUi.h"
#include "sim/VisitorGroup.h"
#include "sim/Waiter.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>

namespace sampleworld {

namespace fs = std::filesystem;

namespace {

// The seconds of the fake clock: what every reseeding reads in place of the
// wall clock, the frames' and the day's event plan alike.
std::int64_t g_fakeSeconds = 0;

// Handed to SetRandomSeedClock by the constructor. The variable behind it belongs to the process,
// not to one restaurant, so only one restaurant should be alive at a time.
std::int64_t FakeSeconds() {
    return g_fakeSeconds;
}

// A data file as its sections: header -> the significant lines up to the
// end marker, read with the game's line reader.
using Sections = std::map<std::string, std::vector<CString>>;

// Adds to whatever the map already holds, and a header met twice gathers both runs of lines under
// one key. False only when the file does not open; a section cut off by the end of the file keeps
// the lines read so far.
bool ReadSections(const CString& path, Sections* out) {
    CStdioFile file;
    if (!file.Open(path))
        return false;
    CString line;
    std::string section;
    bool inside = false;
    while (ReadDataLine(file, line)) {
        if (!inside) {
            // Outside a section everything but a header is skipped. The key keeps its brackets and
            // its case, so lookups must pass "[preview]" exactly. The entry is made at once, so a
            // section without lines still exists.
            if (line.view().size() > 2 && line.view().front() == '[') {
                section = std::string(line.view());
                inside = true;
                (*out)[section];
            }
            continue;
        }
        // Only the end marker closes a section. Until it comes, a line that starts with a bracket
        // is stored as data and opens nothing new.
        if (IsEndLine(line)) {
            inside = false;
            continue;
        }
        (*out)[section].push_back(line);
    }
    return true;
}

// The words of the first key line `key` in a section; empty when absent.
CTokenArray KeyLine(const Sections& s, const char* section, const char* key) {
    // The file's key is lowered before the comparison but the argument is not, so callers must
    // pass keys in lower case. When a key stands twice in the section, the first line wins.
    auto it = s.find(section);
    if (it != s.end())
        for (const CString& line : it->second) {
            CTokenArray words(line);
            if (IsKeyLine(line) && words.GetSize() > 0 && LowerKey(words[0]) == CString(key))
                return words;
        }
    return CTokenArray();
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The figures of a sample file's key lines.
int KeyNumber(const Sections& s, const char* section, const char* key, int word = 1) {
    // Word 0 is the key itself, so the figures count from 1: for "*frame 2 3", word 1 gives 2 and
    // word 2 gives 3. A missing section, key or word gives 0, which a caller cannot tell from a
    // written 0.
    const CTokenArray w = KeyLine(s, section, key);
    return w.GetSize() > word ? ParseInt(w[word]) : 0;
}
CString KeyText(const Sections& s, const char* section, const char* key) {
    const CTokenArray w = KeyLine(s, section, key);
    return w.GetSize() > 1 ? w[1] : CString();
}
// The first line of the section that is not a key line, or an empty text when there is none.
CString PlainLine(const Sections& s, const char* section) {
    const auto it = s.find(section);
    if (it != s.end())
        for (const CString& line : it->second)
            if (!IsKeyLine(line))
                return line;
    return CString();
}

} // namespace

// An item file read once, with its footprint in cells, so that it can be tried at many positions
// without being parsed again.
struct CSampleRestaurant::Catalogue {
    CString path;
    Sections sections;
    int width = 0;
    int height = 0;
};

CSampleRestaurant::CSampleRestaurant(fs::path gameDir, IGameUi& gameUi, const Options& options,
                                     GameFactory makeGame)
    : ui(gameUi), m_options(options), m_gameDir(std::move(gameDir)), m_makeGame(std::move(makeGame)) {
    // The clock must hold a value before it is installed, because reseeding may read it from then
    // on.
    g_fakeSeconds = ms / 1000;
    SetRandomSeedClock(FakeSeconds);
}

// The wall clock comes back first. The game goes before the site, since it was given a bare
// pointer to the site, and the pictures are freed after both.
CSampleRestaurant::~CSampleRestaurant() {
    SetRandomSeedClock(nullptr);
    game.reset();
    site.reset();
    PatFreeFrom(0);
    SetStatusMessage(CString(), 0);
}

void CSampleRestaurant::Fail(std::string what) {
    m_errors.push_back(std::move(what));
}

// Joins the texts in the order they were recorded, as in "first; second". An empty result means
// that nothing was recorded.
std::string CSampleRestaurant::Error() const {
    std::string all;
    for (const std::string& e : m_errors)
        all += (all.empty() ? "" : "; ") + e;
    return all;
}

// Starts by freeing every picture slot, so pictures left by an earlier restaurant cannot mix with
// this one. It stops at the first step that fails and leaves what was built so far to the
// destructor.
bool CSampleRestaurant::Build() {
    PatFreeFrom(0);
    if (!LoadStartupArt() || !LoadSettings())
        return false;
    if (!LoadGlobalInfo(global, fw::FromOsPath((m_gameDir / "global.kvt").string()))) {
        Fail("global.kvt does not load");
        return false;
    }
    m_patterns = std::make_unique<CPatternRegistry>(
        [this](const CString& name) { return settings.FindImageFile(name); });
    site = std::make_unique<CShopSite>(settings);
    // The settings must be loaded by now, because each site file is probed with them.
    sitePath = BusiestSite();
    if (sitePath.empty() || !site->Load(fw::FromOsPath(sitePath.string()))) {
        Fail("no site loads: " + sitePath.string());
        return false;
    }

    // Each seed shifts the start by 7919 ms, more than a whole second, so neighbouring seeds never
    // share a second. Seed 3 starts at 10000000 + 23757 = 10023757 ms, which is second 10023,
    // where seed 0 starts at second 10000.
    ms = 10000000 + static_cast<std::int64_t>(m_options.seed) * 7919;
    GameContext context;
    context.settings = &settings;
    context.global = &global;
    context.ui = &ui;
    context.patterns = m_patterns.get();
    // The game reads its time through this object, from the same counter that Frame moves, so the
    // object must stay where it is for as long as the game lives. The year is fixed too, which
    // keeps the machine's date out of the play.
    context.milliseconds = [this] { return ms; };
    context.currentYear = [] { return 2031; };
    game = m_makeGame ? m_makeGame(context) : std::make_unique<CGame>(context);
    // Site and game point at each other. Both links are set before the furnishing, where the items
    // are given the two as site and host.
    site->m_game = game.get();
    game->SetShopSite(site.get());
    game->ResetStats();
    // The restaurant plays without the scripted incidents, which move money,
    // staff and guests by rules of their own; the events have tests of
    // their own on the sample world.
    if (!m_options.events)
        game->m_events.m_events.clear();
    game->OpenSound();
    game->Figure(FIG_LEVEL) = m_options.level;
    game->Figure(FIG_RENT) = site->m_rent;

    // The order matters: hiring needs the standby cells that Furnish works out, and the menu needs
    // hired cooks to put in charge.
    if (!Furnish() || !Hire() || !RegisterMenu())
        return false;
    // Needs the tables, the register and the waiters, so it comes after all of them.
    AssignDuties();
    // Set last, because both frame methods leave the game's clock alone until this is 1.
    game->m_running = 1;
    return true;
}

// Time moves on even while the game is paused or stopped; only the game's own clock waits. The
// reseeding comes after the new time is set and before the game draws any random number, so a
// frame's numbers follow from its time.
void CSampleRestaurant::Frame(CDrawSurface* backBuffer) {
    ms += kFrameMs;
    g_fakeSeconds = ms / 1000;
    SeedRandom();
    // When AdvanceClock reports true, the status line is emptied, as if the player had read and
    // dismissed it. The value fetched just before is not used.
    if (game->m_running && !game->m_paused && game->AdvanceClock()) {
        int shown = 0;
        GetStatusMessage(shown);
        SetStatusMessage(CString(), 0);
    }
    game->Update(backBuffer);
}

// The same step of time as Frame but without the game's Update, so the clock runs while guests and
// staff stand still. The result of AdvanceClock is ignored and a status message stays up.
void CSampleRestaurant::ClockFrame() {
    ms += kFrameMs;
    g_fakeSeconds = ms / 1000;
    SeedRandom();
    if (game->m_running && !game->m_paused)
        game->AdvanceClock();
}

// Puts the fixtures back to their first day in use and in working order. The test for null lets it
// run when one of the three is missing.
void CSampleRestaurant::RenewFixtures() {
    for (CFloorItem* item : {game->GetToilet(), game->GetKitchen(), game->GetRegister()})
        if (item) {
            item->m_daysInUse = 0;
            item->m_inOrder = 1;
        }
}

// Cells stay in this list once added, and duplicates or cells off the floor do no harm, since the
// list is only compared against.
bool CSampleRestaurant::KeptClear(int col, int row) const {
    return std::any_of(m_keepClear.begin(), m_keepClear.end(),
                       [&](const std::pair<int, int>& c) { return c.first == col && c.second == row; });
}

// ---- The game folder -----------------------------------------------------

bool CSampleRestaurant::LoadStartupArt() {
    // The palette first; then the pictures the floor shows on its own:
    // balloons, plates and the cooks' poses.
    struct Art {
        // One picture archive, the first slot it fills and the number of pictures it must give.
        const char* file;
        int slot;
        int count;
    };
    // The slot ranges must not overlap: the first cook file fills 78 to 81 and the second 82 to
    // 91.
    static const Art kArt[] = {{"words.dar", 28, 8},
                               {"cooking.dar", 38, 1},
                               {"dish.dar", 39, 1},
                               {"cook1.dar", 78, 4},
                               {"cook2.dar", 82, 10}};
    if (PatEntryDARFileOs(0, 1, (m_gameDir / "basepal.dar").string()) != 1) {
        Fail("basepal.dar does not load");
        return false;
    }
    // An archive counts as loaded only when it gives exactly the number of pictures asked for;
    // fewer would leave slots of the range unfilled.
    for (const Art& a : kArt)
        if (PatEntryDARFileOs(a.slot, a.count, (m_gameDir / "image" / a.file).string()) != a.count) {
            Fail(std::string(a.file) + " does not load");
            return false;
        }
    return true;
}

bool CSampleRestaurant::LoadSettings() {
    // The clock runs every open hour at one pace; closed hours go a game
    // minute a frame. The store reads its file at once, so the file goes
    // again as soon as it is read.
    std::string ini = (fs::temp_directory_path() / "korvel-sample-XXXXXX").string();
    // mkstemp writes the real name over the X's in the string, so from here on ini names the new
    // file. It also opens the file, and that handle is closed before a stream writes to it by
    // name.
    const int fd = ::mkstemp(ini.data());
    if (fd < 0) {
        Fail("cannot make a settings file in " + fs::temp_directory_path().string());
        return false;
    }
    ::close(fd);
    {
        // The block ends the stream, which writes out its buffer, before the store opens the same
        // file. The one time line spans the whole day from 000000 to 235959, with the chosen pace
        // as its last value.
        std::ofstream out(ini, std::ios::binary | std::ios::trunc);
        out << "[time]\ntime1=000000 235959 " << m_options.openPaceMs << "\n";
    }
    {
        CProfileStore store(ini);
        settings.LoadSettings(store);
    }
    std::error_code ec;
    fs::remove(ini, ec);
    const CString folder = fw::FromOsPath(m_gameDir.string());
    settings.SetProgramFolder(folder);
    // Every folder list is pointed into the game folder at its default sub-folder, so the party
    // files searched for below come from there and not from the user's own settings.
    for (int i = 0; i < CAppSettings::kDirectoryListCount; ++i) {
        const auto list = static_cast<CAppSettings::DirectoryList>(i);
        settings.SetDirectoryList(list, fw::JoinPath(folder, CAppSettings::DirectoryDefaultFolder(list)));
    }
    m_maxPartySize = 0;
    m_partyFiles = 0;
    for (int t = 1; t <= CGame::kGuestTypes; ++t) {
        char visitors[8];
        // The folder names run VIS01, VIS02 and so on. The buffer of 8 takes the three letters, up
        // to four digits and the closing zero.
        std::snprintf(visitors, sizeof visitors, "VIS%02d", t);
        for (const CString& file : CVisitorGroup::ListGroupFiles(settings, CString(visitors))) {
            Sections s;
            if (!ReadSections(file, &s)) {
                Fail("cannot read " + file.ToUtf8());
                return false;
            }
            ++m_partyFiles;
            // A party has one line per guest in its group section, so the number of lines is its
            // size. A file without that section counts as a party of 0 and leaves the maximum
            // alone.
            m_maxPartySize = std::max(m_maxPartySize, static_cast<int>(s["[group]"].size()));
        }
    }
    if (m_partyFiles == 0)
        Fail("no party files in the visitor folders");
    return m_partyFiles > 0;
}

// The site file whose traffic table sums highest.
fs::path CSampleRestaurant::BusiestSite() {
    fs::path best;
    // Starting below zero lets a site without any traffic still be chosen. When no file loads at
    // all the path stays empty, and Build turns that into an error.
    long long bestSum = -1;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(m_gameDir / "spot", ec))
        if (entry.is_regular_file() && Lower(entry.path().extension().string()) == ".spt")
            files.push_back(entry.path());
    // The order in which a folder lists its files is not defined. Sorted files and the strict
    // comparison below make the first name win a tie, so the same site is picked on every machine.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        CShopSite probe(settings);
        if (!probe.Load(fw::FromOsPath(file.string())))
            continue;
        long long sum = 0;
        for (const auto& block : probe.m_hourSlots)
            for (const TrafficSlot& slot : block)
                sum += slot.traffic;
        if (sum > bestSum) {
            bestSum = sum;
            best = file;
        }
    }
    return best;
}

// A file of the game folder's sub-folder, names compared without regard to
// ASCII case as the game's search does; empty when missing.
fs::path CSampleRestaurant::FindGameFile(const std::string& folder, const std::string& name) const {
    // With the error code given, a folder that does not exist yields no entries instead of
    // throwing, and the search ends with an empty path.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(m_gameDir / folder, ec))
        if (entry.is_regular_file() && Lower(entry.path().filename().string()) == Lower(name))
            return entry.path();
    return {};
}

// ---- The floor -----------------------------------------------------------

CSampleRestaurant::Catalogue CSampleRestaurant::Item(const std::string& folder, const std::string& name) {
    Catalogue c;
    c.path = fw::FromOsPath(FindGameFile(folder, name).string());
    if (!ReadSections(c.path, &c.sections))
        Fail("cannot read " + folder + "/" + name);
    // Both figures stand on one line, width first, counted in floor cells.
    c.width = KeyNumber(c.sections, "[preview]", "*frame", 1);
    c.height = KeyNumber(c.sections, "[preview]", "*frame", 2);
    return c;
}

// Gathers what the game keeps about a placed item: a name from the game, the catalogue's figures
// and the cells covered. The right and bottom edges of the cells lie one past the last cell
// covered.
ItemRecord CSampleRestaurant::Record(const Catalogue& c, const char* kind, const CellRect& cells) {
    ItemRecord r;
    r.kind = kind;
    r.name = game->MakeItemName(CString(kind));
    r.file = c.path;
    r.displayName = KeyText(c.sections, "[preview]", "*name");
    r.price = KeyNumber(c.sections, "[preview]", "*price");
    r.maintenance = KeyNumber(c.sections, "[preview]", "*mainte");
    r.grade = KeyNumber(c.sections, "[setting]", "*grade");
    r.clean = KeyNumber(c.sections, "[setting]", "*clean");
    r.cool = KeyNumber(c.sections, "[setting]", "*cool");
    r.cells = cells;
    return r;
}

// Cells some item covers, as the floor now stands.
bool CSampleRestaurant::Taken(int col, int row) const {
    // Answers from the walk grid, so the grid must be rebuilt after each placement before this is
    // asked again. Callers test Inside first.
    return !site->m_walkGrid.IsFree(col, row);
}

bool CSampleRestaurant::Inside(int col, int row) const {
    return col >= 0 && row >= 0 && col < site->m_columns && row < site->m_rows;
}

// A rectangle that stands on free cells, covers nothing kept clear and, with
// margin, leaves a free aisle all round it.
bool CSampleRestaurant::Fits(const CellRect& r, int margin) const {
    for (int c = r.left - margin; c < r.right + margin; ++c)
        for (int w = r.top - margin; w < r.bottom + margin; ++w) {
            // Cells of the rectangle itself must be on the floor, free and not kept clear. Margin
            // cells need only be free, and those beyond the floor's edge are ignored, so a table
            // may stand against a wall. A 2 by 2 table at (3, 4) with margin 1 looks at columns 2
            // to 5 and rows 3 to 6: 4 cells of its own and 12 around them.
            const bool in = c >= r.left && c < r.right && w >= r.top && w < r.bottom;
            if (in && (!Inside(c, w) || Taken(c, w) || KeptClear(c, w)))
                return false;
            if (!in && Inside(c, w) && Taken(c, w))
                return false;
        }
    return true;
}

// Every free cell can still be walked to from the door.
bool CSampleRestaurant::FloorConnected() const {
    // Floods the floor from the door in steps to the four neighbours and compares the cells
    // reached with all free cells. Cells touching only at a corner do not count as joined.
    const int cols = site->m_columns;
    const int rows = site->m_rows;
    std::vector<char> seen(static_cast<std::size_t>(cols * rows), 0);
    std::deque<std::pair<int, int>> open{{site->m_doorCol, site->m_doorRow}};
    // Cells are numbered column by column: with 4 rows, cell (2, 1) has number 2 * 4 + 1 = 9. The
    // door is counted without a test, which holds because Furnish keeps it clear before it places
    // anything.
    seen[static_cast<std::size_t>(site->m_doorCol * rows + site->m_doorRow)] = 1;
    int reached = 1;
    while (!open.empty()) {
        const auto [c, r] = open.front();
        open.pop_front();
        static const int kStep[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : kStep) {
            const int nc = c + s[0];
            const int nr = r + s[1];
            if (!Inside(nc, nr) || Taken(nc, nr) || seen[static_cast<std::size_t>(nc * rows + nr)])
                continue;
            // Marked when queued, not when taken out, so a cell with several reached neighbours is
            // queued and counted once.
            seen[static_cast<std::size_t>(nc * rows + nr)] = 1;
            ++reached;
            open.emplace_back(nc, nr);
        }
    }
    int free = 0;
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r)
            free += !Taken(c, r);
    return reached == free;
}

// Where an item of this file would put its service cells, worked out by the
// item itself on no floor.
template <class Fixture> static std::unique_ptr<Fixture> DryRun(const CString& path, const CellRect& r) {
    // The item gets no site, host or pictures; it is read only to learn where its service cells
    // fall, and is then thrown away.
    auto item = std::make_unique<Fixture>();
    item->LoadFile(path, r.left, r.top, r.right, r.bottom, 0);
    return item;
}

// The first position, in the order given, where the item stands on free
// cells, its service cells stay free and the floor stays connected.
template <class Fixture>
bool CSampleRestaurant::PlaceFixture(std::unique_ptr<Fixture>& slot, const Catalogue& c, const char* kind,
                                     const std::function<bool(const Fixture&)>& extra,
                                     const std::vector<std::pair<int, int>>& order) {
    // Cheap tests come first: the footprint, then the service cells of a dry run. Only a position
    // that passes both gets a real item, because that changes the floor and must be undone if it
    // cuts the floor apart.
    for (const auto& [col, row] : order) {
        const CellRect r{col, row, col + c.width, row + c.height};
        if (!Fits(r, 0))
            continue;
        std::unique_ptr<Fixture> dry = DryRun<Fixture>(c.path, r);
        if (!Inside(dry->m_accessCol, dry->m_accessRow) || Taken(dry->m_accessCol, dry->m_accessRow) ||
            (extra && !extra(*dry)))
            continue;
        slot = std::make_unique<Fixture>();
        slot->SetSite(site.get());
        slot->SetHost(game.get());
        slot->SetPatternRegistry(m_patterns.get());
        slot->SetRecord(Record(c, kind, r));
        // The record is kept aside while the file loads and then put back, so the name and figures
        // made by Record stand whatever loading leaves there. The figures that the item holds as
        // fields of its own are set from it as well.
        const ItemRecord record = slot->GetRecord();
        slot->LoadFile(c.path, r.left, r.top, r.right, r.bottom, 0);
        slot->m_record = record;
        slot->m_grade = record.grade;
        slot->m_clean = record.clean;
        slot->m_cool = record.cool;
        site->m_walkGrid.Rebuild();
        // A rejected item must leave no trace: its cells are marked free, the grid is rebuilt and
        // the item destroyed, so the next position is judged on the floor as it was before.
        if (!FloorConnected()) {
            slot->m_cells = r;
            for (int x = r.left; x < r.right; ++x)
                for (int y = r.top; y < r.bottom; ++y)
                    site->SetCellFree(x, y, 1);
            site->m_walkGrid.Rebuild();
            slot.reset();
            continue;
        }
        // Only an item that stays reserves its service cell, which keeps later items and standing
        // waiters off it. The scene gets a bare pointer; the game's slot owns the item.
        m_keepClear.emplace_back(slot->m_accessCol, slot->m_accessRow);
        game->m_scene.Add(slot.get());
        return true;
    }
    Fail(std::string("no room for the ") + kind);
    return false;
}

// Lists every cell row by row from the top. From the right, the columns are mirrored: with 10
// columns, the first cell of a row is column 9.
std::vector<std::pair<int, int>> CSampleRestaurant::Positions(bool fromRight, bool byDoor) const {
    std::vector<std::pair<int, int>> all;
    for (int r = 0; r < site->m_rows; ++r)
        for (int c = 0; c < site->m_columns; ++c)
            all.emplace_back(fromRight ? site->m_columns - 1 - c : c, r);
    // Orders by steps across plus steps down to the door. The sort is stable, so cells equally far
    // keep their row order and the result repeats exactly.
    if (byDoor)
        std::stable_sort(all.begin(), all.end(), [this](const auto& a, const auto& b) {
            auto d = [this](const std::pair<int, int>& p) {
                return std::abs(p.first - site->m_doorCol) + std::abs(p.second - site->m_doorRow);
            };
            return d(a) < d(b);
        });
    return all;
}

bool CSampleRestaurant::Furnish() {
    const int door[2] = {site->m_doorCol, site->m_doorRow};
    // The door cell and the cells a waiter comes to it from.
    m_keepClear.emplace_back(door[0], door[1]);
    // A door at the edge gives a neighbour outside the floor. That is harmless, as such a cell
    // never matches one on the floor.
    m_keepClear.emplace_back(door[0] - 1, door[1]);
    m_keepClear.emplace_back(door[0] + 1, door[1]);
    m_keepClear.emplace_back(door[0], door[1] - 1);
    m_keepClear.emplace_back(door[0], door[1] + 1);
    if (!PlaceFixture<CKitchenItem>(game->m_kitchen, Item("equitem", "R0kitchen.itm"), "kitchen", nullptr,
                                    Positions(false, false)) ||
        !PlaceFixture<CToiletItem>(game->m_toilet, Item("equitem", "R0toilet.itm"), "toilet", nullptr,
                                   Positions(true, false)))
        return false;
    // The register by the door, its guests' side free.
    const std::function<bool(const CRegisterItem&)> customerFree = [this](const CRegisterItem& r) {
        return Inside(r.m_customerCol, r.m_customerRow) && !Taken(r.m_customerCol, r.m_customerRow) &&
               !KeptClear(r.m_customerCol, r.m_customerRow);
    };
    if (!PlaceFixture<CRegisterItem>(game->m_register, Item("equitem", "R0register.itm"), "register",
                                     customerFree, Positions(false, true)))
        return false;
    // Reserved only now, when the register's final place is known. The standby cells and the
    // tables chosen below then stay off the spot where guests pay.
    m_keepClear.emplace_back(game->m_register->m_customerCol, game->m_register->m_customerRow);
    // The waiters stand by: one by the door, one by the kitchen's counter,
    // one behind the register.
    m_standby = {NearestFreeCell(door[0], door[1] - 2),
                 NearestFreeCell(game->m_kitchen->m_accessCol, game->m_kitchen->m_accessRow + 1),
                 NearestFreeCell(game->m_register->m_accessCol - 1, game->m_register->m_accessRow)};
    // Reserved before the tables are placed; otherwise a table could cover the cell where a waiter
    // is to stand.
    for (const auto& s : m_standby)
        m_keepClear.push_back(s);

    // Two- and four-seat tables, alternately, wherever an aisle is left.
    const Catalogue tables[2] = {Item("TabItem", "R0table4.itm"), Item("TabItem", "R0table2.itm")};
    constexpr int kTables = 9;
    constexpr int kFewestTables = 6;
    int placed = 0;
    for (const auto& [col, row] : Positions(false, false)) {
        if (placed >= kTables)
            break;
        // The size changes only after a table has been placed, not with each position tried: the
        // first is the file with 4 in its name, the second the one with 2, and so on. A size that
        // does not fit here is tried again at the next cell.
        const Catalogue& c = tables[placed % 2];
        const CellRect r{col, row, col + c.width, row + c.height};
        if (!Fits(r, 1))
            continue;
        auto table = std::make_unique<CTableItem>();
        table->SetSite(site.get());
        table->SetHost(game.get());
        table->SetPatternRegistry(m_patterns.get());
        table->SetRecord(Record(c, "table", r));
        const ItemRecord record = table->GetRecord();
        table->LoadFile(c.path, r.left, r.top, r.right, r.bottom, 0);
        table->m_record = record;
        table->m_grade = record.grade;
        table->m_cool = record.cool;
        table->m_comf = KeyNumber(c.sections, "[setting]", "*comf");
        table->m_clean = record.clean;
        // The next position's test must already see this table, or two tables could overlap.
        site->m_walkGrid.Rebuild();
        table->AddToScene(game->m_scene);
        game->m_tables.push_back(std::move(table));
        ++placed;
    }
    site->m_walkGrid.Rebuild();
    // Unlike the fixtures, tables are not taken back one by one. The floor is tested once at the
    // end, and a floor cut apart fails the whole build.
    if (!FloorConnected()) {
        Fail("the tables wall part of the floor in");
        return false;
    }
    if (placed < kFewestTables) {
        Fail("room for " + std::to_string(placed) + " tables only");
        return false;
    }
    return true;
}

// The target itself may lie off the floor, as it serves only to measure distance. Ties go to the
// lowest column, then the lowest row. For a door at (4, 1) the target is (4, -1); cell (4, 0) is
// kept clear, so (3, 0) wins at distance 2 if it is free. With no free cell left the result is
// (-1, -1).
std::pair<int, int> CSampleRestaurant::NearestFreeCell(int col, int row) const {
    std::pair<int, int> best{-1, -1};
    int bestDistance = 1 << 30;
    for (int c = 0; c < site->m_columns; ++c)
        for (int r = 0; r < site->m_rows; ++r) {
            const int d = std::abs(c - col) + std::abs(r - row);
            if (!Taken(c, r) && !KeptClear(c, r) && d < bestDistance) {
                bestDistance = d;
                best = {c, r};
            }
        }
    return best;
}

// ---- The staff -----------------------------------------------------------

StaffRecord CSampleRestaurant::Profile(const char* kind, const CString& path) {
    // Turns a person's file into a staff record that counts as employed, at exactly the wage the
    // person asks for.
    Sections s;
    if (!ReadSections(path, &s))
        Fail("cannot read " + path.ToUtf8());
    StaffRecord p;
    p.kind = kind;
    p.file = path;
    p.displayName = KeyText(s, "[preview]", "*name");
    p.age = KeyNumber(s, "[preview]", "*age");
    p.experience = KeyNumber(s, "[preview]", "*nensu");
    p.desiredWage = KeyNumber(s, "[preview]", "*supply");
    p.hourlyWage = p.desiredWage;
    p.sex = KeyNumber(s, "[preview]", "*sex");
    p.employed = 1;
    p.fileRead = 1;
    return p;
}

std::vector<CString> CSampleRestaurant::CharacterFiles(const char* folder) const {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(m_gameDir / folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The special candidate is for the player who knows the key.
        if (entry.is_regular_file() && Lower(entry.path().extension().string()) == ".psn" &&
            name.rfind("qmx", 0) != 0)
            files.push_back(entry.path());
    }
    // Sorted because Hire takes people from the front of the list; the same folder then always
    // gives the same staff.
    std::sort(files.begin(), files.end());
    std::vector<CString> out;
    for (const fs::path& f : files)
        out.push_back(fw::FromOsPath(f.string()));
    return out;
}

bool CSampleRestaurant::Hire() {
    const std::vector<CString> waiters = CharacterFiles("waiter");
    const std::vector<CString> cooks = CharacterFiles("cook");
    // Both lists are checked before anyone is hired, so a shortage of cooks does not leave a game
    // with waiters only.
    if (static_cast<int>(waiters.size()) < m_options.waiters ||
        static_cast<int>(cooks.size()) < m_options.cooks) {
        Fail("too few candidates: " + std::to_string(waiters.size()) + " waiters, " +
             std::to_string(cooks.size()) + " cooks");
        return false;
    }
    for (int i = 0; i < m_options.waiters; ++i) {
        const CString& file = waiters[static_cast<std::size_t>(i)];
        auto waiter = std::make_unique<CWaiter>(game.get(), game.get());
        if (waiter->LoadFile(file) != 1) {
            Fail("the waiter " + file.ToUtf8() + " does not load");
            return false;
        }
        const StaffRecord p = Profile("waiter", file);
        waiter->SetProfile(p);
        waiter->m_sex = p.sex;
        waiter->m_hourlyWage = p.hourlyWage;
        waiter->m_desiredWage = p.desiredWage;
        // There are three standby cells, so a fourth waiter, with i = 3, shares the first one's.
        const auto [col, row] = m_standby[static_cast<std::size_t>(i) % m_standby.size()];
        waiter->m_standbyCol = col;
        waiter->m_standbyRow = row;
        waiter->SetCell(col, row);
        waiter->UpdateWalkDelay();
        game->AddWaiter(std::move(waiter));
    }
    for (int i = 0; i < m_options.cooks; ++i) {
        const CString& file = cooks[static_cast<std::size_t>(i)];
        auto cook = std::make_unique<CCook>(game.get(), game.get());
        if (cook->LoadFile(file) != 1) {
            Fail("the cook " + file.ToUtf8() + " does not load");
            return false;
        }
        // The profile goes to the cook as a whole, and sex and wages are set once more in the
        // cook's own fields, as for the waiters. Cooks get no cell here.
        const StaffRecord p = Profile("cook", file);
        cook->SetProfile(p);
        cook->m_sex = p.sex;
        cook->m_hourlyWage = p.hourlyWage;
        cook->m_desiredWage = p.desiredWage;
        game->AddCook(std::move(cook));
    }
    return true;
}

// The floor plan's duties: the tables shared round the waiters, the first at
// the door, the last at the register; all of them on the toilet rota every
// three hours from noon.
void CSampleRestaurant::AssignDuties() {
    game->ResetWaiterAssignment();
    const int n = game->GetWaiterListSize();
    for (int i = 0; i < n; ++i)
        game->GetWaiterAt(i)->m_tables.clear();
    // Deals the tables out in turn: with 9 tables and 3 waiters, the first gets tables 0, 3 and 6.
    // The remainder needs at least one waiter. The link is kept on both sides, the table naming
    // the waiter's file and the waiter the table's name, so a change must touch both.
    for (int t = 0; t < game->GetTableCount(); ++t) {
        CWaiter* w = game->GetWaiterAt(t % n);
        CTableItem* table = game->GetTable(t);
        table->m_waiterInCharge = w->GetProfile().file;
        w->m_tables.push_back(table->GetRecord().name);
    }
    for (int i = 0; i < n; ++i) {
        // A lone waiter is first and last at once and so takes both the door and the register.
        game->GetWaiterAt(i)->m_entranceDuty = i == 0;
        game->GetWaiterAt(i)->m_registerDuty = i == n - 1;
        game->m_rota.push_back(RotaEntry{game->GetWaiterAt(i)->m_name, i == 0});
    }
    game->m_register->m_cashier = game->GetWaiterAt(n - 1)->GetProfile().file;
    game->m_rotaInterval = 300;
    game->m_nextRotaTime = 1200;
}

// ---- The menu ------------------------------------------------------------

// Every first-grade dish of every category, as the menu sheet registers it:
// the catalogue's starting figures, then the player's purchase quantity and a
// cook in charge, the mains shared between the cooks.
bool CSampleRestaurant::RegisterMenu() {
    CStdioFile list;
    const fs::path mcl = FindGameFile("menu", "classes.mcl");
    if (mcl.empty() || !list.OpenOsPath(mcl.string())) {
        Fail("classes.mcl does not open");
        return false;
    }
    std::vector<std::pair<CString, std::string>> categories;
    CString line;
    while (ReadDataLine(list, line)) {
        const CTokenArray words(line);
        // Each line gives a category and the sub-folder of its dishes. Lines with fewer than two
        // words are passed over.
        if (words.GetSize() >= 2)
            categories.emplace_back(words[0], std::string(words[1].view()));
    }
    // Counts on across all categories, so the catalogue numbers run from 1 without a gap and the
    // cooks' turns do not start afresh with each category.
    int dish = 0;
    std::vector<DishRecord> menu;
    for (const auto& [category, folder] : categories) {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(m_gameDir / "menu" / folder, ec)) {
            // Takes only names that begin with R or r and then 0 and carry the dish extension in
            // any case of letters. A file name is never empty, so its first character can be read
            // before the length is tested.
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && (name[0] == 'R' || name[0] == 'r') && name.size() > 1 &&
                name[1] == '0' && Lower(entry.path().extension().string()) == ".men")
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            Sections s;
            const CString path = fw::FromOsPath(file.string());
            if (!ReadSections(path, &s)) {
                Fail("cannot read " + file.string());
                return false;
            }
            DishRecord d;
            d.dishClass = PlainLine(s, "[class]");
            d.catalogueIndex = dish + 1;
            d.keyName = path;
            d.category = category;
            d.displayName = KeyText(s, "[preview]", "*name");
            d.standardPrice = KeyNumber(s, "[setting]", "*stand");
            d.standardCost = KeyNumber(s, "[setting]", "*stcost");
            d.standardTime = KeyNumber(s, "[setting]", "*time");
            for (int k = 0; k < 4; ++k)
                d.taste[static_cast<std::size_t>(k)] = KeyNumber(s, "[setting]", "*taste", k + 1);
            d.matchingDrink = KeyText(s, "[setting]", "*match");
            d.percentage = 100;
            // Five times the cost, cut down to a multiple of 10 by the whole-number division: a
            // cost of 123 gives 615, then 61, then 610.
            d.price = static_cast<int>(d.standardCost * 5.0) / 10 * 10;
            d.portion = 0.8;
            d.cookingTime = d.standardTime;
            d.ingredientGrade = 50;
            d.costPrice = d.standardCost;
            d.purchaseQuantity = m_options.purchaseQuantity;
            // Cooks take the dishes in turn, so with two cooks the first gets dishes 0, 2 and 4.
            // There must be at least one cook, or the remainder is undefined.
            d.cookInCharge = game->GetCookAt(dish % game->GetCookCount())->GetProfile().file;
            menu.push_back(d);
            ++dish;
        }
    }
    // As the menu sheet applies it: cost prices, qualities and the menu's
    // averages worked out by the game.
    game->ApplyMenuList(menu);
    // Looks at the menu the game holds after applying the list, not at the list itself. At least
    // one dish must be of class "menu"; side dishes or drinks alone fail the build.
    const bool meals = std::any_of(game->m_menu.begin(), game->m_menu.end(),
                                   [](const DishRecord& d) { return d.dishClass == "menu"; });
    if (!meals)
        Fail("no meal on the menu");
    return meals;
}

} // namespace sampleworld
