// Saved games from arbitrary bytes, loaded into a game on a small site of its
// own (the floor, pictures and sheets the project's test restaurant uses, so
// the seed files load whole). Whatever the bytes hold, loading either fails
// with the archive exception and leaves the game reset, or gives a game that
// stores again, loads its own file again to the same bytes, and runs on.
#include "data/AppSettings.h"
#include "data/GlobalInfo.h"
#include "data/ShopSite.h"
#include "fw/Archive.h"
#include "fw/FileException.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "gfx/KanvoError.h"
#include "gfx/PatternRegistry.h"
#include "gfx/PatternStore.h"
#include "sim/Game.h"
#include "sim/RecordingGameUi.h"
#include "tools/darpack/DarWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

// Creates missing parent folders itself, so callers can write into "image" and "spot" without
// preparing them.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    Check(f != nullptr);
    if (!bytes.empty())
        Check(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    std::fclose(f);
}

// Every pixel is 3 while the transparent index is 0, so the pictures are solid throughout.
void WriteArchive(const std::filesystem::path& path, int count) {
    std::vector<darpack::DarPicture> pictures(static_cast<std::size_t>(count));
    for (auto& p : pictures) {
        p.width = 12;
        p.height = 24;
        p.pixels.assign(12 * 24, 3);
        p.transparent = 0;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    Check(darpack::EncodeDar(pictures, darpack::DarPalette{}, {}, &bytes, &error));
    // The string serves only as a byte container; building it from iterators keeps zero bytes,
    // which a C string would cut at.
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

// Our own folder, made the current one: the seeds name their site file
// relative to it ("spot\site.spt").
const std::filesystem::path& Root() {
    // Runs once, on the first call. It also changes the working directory of the whole process, so
    // it has to happen before any saved game is loaded; building the World sees to that.
    static const std::filesystem::path root = [] {
        std::string p = (std::filesystem::temp_directory_path() / "korvel-fuzz-savedgame-XXXXXX").string();
        Check(::mkdtemp(p.data()) != nullptr);
        const std::filesystem::path dir(p);
        const std::pair<const char*, int> sheets[] = {
            {"guest.dar", 16}, {"waiter.dar", 24}, {"cook.dar", 4},   {"table.dar", 6}, {"fixture.dar", 4},
            {"wall1.dar", 3},  {"wall1b.dar", 3},  {"wall1c.dar", 4}, {"floor.dar", 1}, {"tree.dar", 1}};
        for (const auto& [name, count] : sheets)
            WriteArchive(dir / "image" / name, count);
        std::vector<std::string> layout = {"[image]",       "*base 300 60",  "*csize 40 30",
                                           "*ccount 12 10", "*visitor 11 9", "*waiting 600 420",
                                           "[end]",         "[move]",        "000000000000"};
        // With the row of zeros above, these nine rows make ten rows of twelve cells, matching
        // "*ccount 12 10".
        for (int r = 1; r < 10; ++r)
            layout.push_back("111111111111");
        // Added after the loop because its first "[end]" closes the [move] section the rows belong
        // to.
        for (const char* l :
             {"[end]", "[sidewalk]", "*door 560 380 640 480", "*right 100 200", "*left 300 400", "[end]",
              "[wall1]", "wall1.dar", "@ 0 0 1", "@ 40 0 2", "[end]", "[floor]", "floor.dar", "@ 10 20 1",
              "[end]", "[tree]", "tree.dar", "@ 3 4 1", "[end]"})
            layout.push_back(l);
        WriteFile(dir / "spot" / "room.scr", Lines(layout));
        WriteFile(dir / "spot" / "site.spt", Lines({"[shop]", "room.scr", "[end]"}));
        std::filesystem::current_path(dir);
        return dir;
    }();
    return root;
}

CRecordingMessageService g_messages;

// What all inputs share: settings, global tables, pictures and the site are built once, while each
// input gets a game of its own.
struct World {
    World() {
        settings.SetProgramFolder(fw::FromOsPath((Root() / "prog").string()));
        settings.SetDirectoryList(CAppSettings::kImage, fw::FromOsPath((Root() / "image").string()));
        settings.SetDirectoryList(CAppSettings::kSpot, fw::FromOsPath((Root() / "spot").string()));
        patterns = std::make_unique<CPatternRegistry>(
            [this](const CString& name) { return settings.FindImageFile(name); });
        site = std::make_unique<CShopSite>(settings);
        global.funds = 1000000;
    }
    // Declared first so that it is destroyed last; the site is built from it and the registry's
    // finder reads it through this.
    CAppSettings settings;
    GlobalInfo global;
    std::unique_ptr<CPatternRegistry> patterns;
    std::unique_ptr<CShopSite> site;
};

// Serializes into a fresh archive and returns a copy of its bytes, so results of separate calls
// can be compared.
std::vector<std::uint8_t> Store(CGame& game) {
    CArchive ar;
    game.Serialize(ar);
    return ar.GetBuffer();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CScopedMessageService scope(&g_messages);
    static CScopedKanvoErrorSink sink([](int, const std::string&) {});
    static World world;
    g_messages.Clear();

    CRecordingGameUi ui;
    // The game's clock is this variable, captured by reference. It is declared before the game so
    // that it outlives it, and time moves only when the loop below adds to it. With the fixed
    // year, a run does not depend on the real clock.
    std::int64_t ms = 10000000;
    GameContext context;
    context.settings = &world.settings;
    context.global = &world.global;
    context.ui = &ui;
    context.patterns = world.patterns.get();
    context.milliseconds = [&ms] { return ms; };
    context.currentYear = [] { return 2031; };
    CGame game(context);
    // Site and game point at each other, but the site outlives the game. Every way out therefore
    // has to clear m_game, or the next input would start with a dangling pointer.
    world.site->m_game = &game;
    game.SetShopSite(world.site.get());

    CArchive ar(std::vector<std::uint8_t>(data, data + size));
    try {
        // Only the archive exception counts as a refusal; any other exception leaves this function
        // and stops the fuzzer.
        game.Serialize(ar);
    } catch (const CArchiveException&) {
        // A load can fail halfway, after some objects were already made, so this checks that none
        // of them remain and the game is not running.
        Check(game.m_tables.empty() && game.m_waiters.empty() && game.m_cooks.empty() && !game.m_toilet &&
              !game.GetDoorGroup() && game.m_running == 0);
        world.site->m_game = nullptr;
        return 0;
    }
    // A game that loaded stores again, and its own file loads to the same.
    const std::vector<std::uint8_t> first = Store(game);
    // Compared with a stored copy and not with the input, which may hold more bytes than the game
    // reads. Loading into the same game also shows that a load replaces the old contents and does
    // not add to them.
    CArchive again(first);
    game.Serialize(again);
    Check(Store(game) == first);
    // And it runs.
    game.m_running = 1;
    // Running and not paused, whatever the load left, so that the loop really moves the game.
    game.m_paused = 0;
    // 200 steps of 30 ms make six seconds of game time. The clock is advanced before each update
    // so that the update sees the new time.
    for (int i = 0; i < 200; ++i) {
        ms += 30;
        game.AdvanceClock();
        game.Update(nullptr);
    }
    // Empties the game while the site is still linked to it; the link is cut afterwards.
    game.DeleteContents();
    world.site->m_game = nullptr;
    return 0;
}
