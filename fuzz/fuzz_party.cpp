// Party files and guests' character files from arbitrary bytes. The input is
// read twice: as a party file whose members are searched along a visitor
// folder holding two real guests, and as a guest's own character file. Every
// guest that comes out has working values in 0..100 whatever its base values
// were, and its stress, mood, enter decision, rating and street steps stay in
// range.
#include "data/AppSettings.h"
#include "data/GlobalInfo.h"
#include "data/TextFunctions.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "sim/GameRecords.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"
#include "sim/VisitorHost.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

// A folder of our own: the visitor folder with two guests, and the input.
const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        std::string p = (std::filesystem::temp_directory_path() / "korvel-fuzz-party-XXXXXX").string();
        Check(::mkdtemp(p.data()) != nullptr);
        // The guests go one level below "guests", the folder the settings are later given as the
        // visitor directory.
        const std::filesystem::path dir = std::filesystem::path(p) / "guests" / "visitor";
        std::filesystem::create_directories(dir);
        // This guest carries numbers at and beyond the 32-bit limits, so a party naming it brings
        // extreme base values even when the input has none. The second guest sets one value and
        // leaves the rest at their defaults.
        std::ofstream(dir / "ga.vis")
            << "[image]\n*animation 0 1 2\n@ 3 50\nga.dar\n[end]\n"
               "[setting]\n*quick 20\n*bear 2147483647\n*money -99999999999\n[end]\n";
        std::ofstream(dir / "gb.vis") << "[setting]\n*hungry 90\n[end]\n";
        return std::filesystem::path(p);
    }();
    return root;
}

// Stands in for the site and game around a guest. Many of its answers lie at the edges of int, so
// sums and products made from them overflow unless the guest code limits them.
class FuzzHost : public CVisitorHost {
public:
    FuzzHost() {
        // Runs from -5000 at hour 0 in steps of 1000, so the hour reported by GuestHour, 7, gives
        // 2000.
        for (int h = 0; h < GlobalInfo::kHours; ++h)
            tables.hungry[h] = h * 1000 - 5000;
        tables.rest[3][7] = 2147483647;
        figures[FIG_LRANK] = -2147483647;
        figures[FIG_ATTRACTION] = 2147483647;
        menu.resize(2);
        menu[1].dishClass = "beer";
    }
    std::uint32_t PersonMilliseconds() const override { return ms; }
    const CWalkGrid* PersonWalkGrid() const override { return nullptr; }
    KanvoRect PersonCellRect(int, int) const override { return KanvoRect(); }
    int PersonCellWidth() const override { return 32; }
    int PersonCellHeight() const override { return 16; }
    bool PersonSiteHasGame() const override { return false; }
    // A first slot only 647 below the largest int, so adding a larger picture number to it would
    // overflow.
    int PersonGetPattern(const CString&, int* first) override {
        *first = 2147483000;
        return 0;
    }
    VisitorSiteModifiers GuestSiteModifiers() const override {
        return {2147483647, -2147483647, 0, 0, 0, 0, 50};
    }
    const GlobalInfo* GuestGlobalInfo() const override { return &tables; }
    int GuestWeekday() const override { return 7; }
    int GuestHour() const override { return 7; }
    int GuestMonth() const override { return 11; }
    std::int32_t GuestFigure(GameFigure f) const override { return figures[f]; }
    int GuestShopOpen() const override { return 1; }
    VisitorClimate GuestClimate() const override { return {0, 1, 2147483647, -2147483647}; }
    int GuestAverageDishPrice() const override { return 0; }
    const std::vector<DishRecord>& GuestMenu() const override { return menu; }
    int GuestQueueLength() const override { return 2147483647; }
    void GuestPlaySound(const CString&) override {}

    // Sixteen below the 32-bit wrap: the first step of 100 in CheckGuest takes the clock to 84, so
    // elapsed time has to be worked out modulo 2^32.
    std::uint32_t ms = 0xFFFFFFF0u;
    GlobalInfo tables;
    std::int32_t figures[FIG_COUNT] = {};
    std::vector<DishRecord> menu;
};

bool InRange(int v) {
    return v >= 0 && v <= 100;
}

// Expects a guest whose attributes are already rolled. It changes the guest's state, type and
// direction and moves the host's clock on, so it leaves both altered.
void CheckGuest(CVisitor& guest, FuzzHost& host) {
    for (int v : {guest.m_hungry, guest.m_size, guest.m_deep, guest.m_grade, guest.m_fresh, guest.m_rival,
                  guest.m_trend, guest.m_bear, guest.m_special, guest.m_quick, guest.m_clean, guest.m_taste,
                  guest.m_hope, guest.m_stay, guest.m_speed, guest.m_money})
        Check(InRange(v));
    // Before any update the stress has to lie in the narrower range 0..30; the updates below may
    // take it up to 100.
    Check(guest.m_stress >= 0.0 && guest.m_stress <= 30.0);
    // The stress is not reset between states, so each update starts from what the previous one
    // left.
    for (int state = 0; state <= 8; ++state) {
        guest.m_state = state;
        guest.UpdateStress();
        Check(guest.m_stress >= 0.0 && guest.m_stress <= 100.0);
        Check(guest.m_moodLevel >= 0 && guest.m_moodLevel <= 7);
    }
    guest.m_guestType = 3;
    const int enter = guest.WantsToEnter();
    Check(enter == 0 || enter == 1);
    DishRecord dish;
    // The largest price meets a portion far outside the range of int, where a plain conversion
    // from double would be undefined.
    dish.price = 2147483647;
    dish.portion = 1e300;
    guest.RateDish(&dish, 1e300);
    // A guest may also be asked to rate with no dish and no second value.
    guest.RateDish(nullptr, std::nullopt);
    guest.m_state = 0;
    // One step in each direction, 100 ms apart. The clock runs on from guest to guest, so only the
    // first guest checked crosses the wrap.
    for (int i = 0; i < 4; ++i) {
        host.ms += 100;
        guest.m_direction = i;
        guest.WalkStep();
    }
}

CRecordingMessageService g_messages;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CScopedMessageService scope(&g_messages);
    g_messages.Clear();
    const std::filesystem::path input = Root() / "input.grp";
    {
        std::FILE* f = std::fopen(input.c_str(), "wb");
        Check(f != nullptr);
        if (size > 0)
            Check(std::fwrite(data, 1, size, f) == size);
        std::fclose(f);
    }
    CAppSettings settings;
    // This folder is never created, so members can be found only through the visitor directory set
    // next.
    settings.SetProgramFolder(fw::FromOsPath((Root() / "none").string()));
    settings.SetDirectoryList(CAppSettings::kVisitor, fw::FromOsPath((Root() / "guests").string()));
    FuzzHost host;
    // The seed depends on the input alone, so the same input rolls the same numbers and a failure
    // can be repeated.
    SeedRandomWith(static_cast<std::uint32_t>(size));

    CVisitorGroup party;
    party.m_host = &host;
    // Loading has to succeed for any bytes; unusable lines may cost members but not the party. The
    // host is set beforehand so that it is there while members are made.
    Check(party.LoadFile(fw::FromOsPath(input.string()), settings) == 1);
    // Every member came from a line of its own.
    Check(static_cast<std::size_t>(party.GetCount()) <= size);
    for (int i = 0; i < party.GetCount(); ++i)
        CheckGuest(*party.GetMember(i), host);
    // The index just past the last member gives null, also for an empty party, where it is index
    // 0.
    Check(party.GetMember(party.GetCount()) == nullptr);

    // Reads the same bytes again as a character file. RollAttributes has to run before CheckGuest,
    // which expects working values and not the base values from the file.
    CVisitor guest(0, &host);
    guest.LoadFile(fw::FromOsPath(input.string()));
    guest.RollAttributes();
    CheckGuest(guest, host);
    std::remove(input.c_str());
    return 0;
}
