/*
 * Builds a complete little game for a test and drives it by hand with a fake clock. The
 * constructor writes the files, loads the settings from them, ties the floor and the game to each
 * other and then stocks the floor, the staff and the menu, in that order, because a later step
 * uses what an earlier one made. After that a test calls Frame, directly or through the RunUntil
 * methods, and looks at the public members or counts what was recorded. The random clock, the
 * picture slots and the status text are shared by the whole process, so the constructor sets them
 * up and the destructor puts them back.
 */
#pragma once
// A small restaurant that runs by itself: a 12 x 10 floor with a wall row, a
// two-seat table, the register, the kitchen and the toilet, one waiter, one
// cook and a one-dish menu with a soft drink. Every file it needs (pictures,
// characters, the party, the sounds) is written into a temporary folder, and
// the frames are driven the way the render thread drives them: the random
// numbers reseeded from the whole seconds of the (fake) clock, the clock's
// chance, then the frame step.
#include "data/AppSettings.h"
#include "data/GlobalInfo.h"
#include "data/ShopSite.h"
#include "data/TextFunctions.h"
#include "fw/MessageService.h"
#include "fw/ProfileStore.h"
#include "fw/StringTable.h"
#include "gfx/KanvoError.h"
#include "gfx/PatternRegistry.h"
#include "gfx/PatternStore.h"
#include "sim/Cook.h"
#include "sim/Game.h"
#include "sim/RecordingGameUi.h"
#include "sim/SeatedParty.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"
#include "sim/Waiter.h"
#include "tests/data/TempFolder.h"
#include "tools/darpack/DarWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The game with its inner steps open to the tests.
class WorldGame : public CGame {
public:
    explicit WorldGame(GameContext context) : CGame(std::move(context)) {}
    using CGame::CheckLeaveAngry;
    using CGame::CheckPromotion;
    using CGame::ClearWaitingQueue;
    using CGame::CollectFloorFigures;
    using CGame::FloorFigures;
    using CGame::OnMinute;
    using CGame::PlanReservations;
    using CGame::RankShops;
};

// The floor: cells of 40 x 30 from (300, 60), as the site lays them out.
class CWorldFloor : public CShopSite {
public:
    // The geometry fields come first, because BuildCellRects takes no arguments and has just these
    // fields to work from.
    CWorldFloor(const CAppSettings& settings, int cols, int rows) : CShopSite(settings) {
        m_baseX = 300;
        m_baseY = 60;
        m_cellWidth = 40;
        m_cellHeight = 30;
        m_columns = cols;
        m_rows = rows;
        BuildCellRects();
        // The grid must have the same size as the floor, and it must exist before the world blocks
        // the wall row in it.
        m_walkGrid.Allocate(cols, rows);
    }
};

// Owns everything a test needs and keeps it public, so tests can read and change the state
// directly. Several objects hold plain pointers to one another, which makes the order of building
// and tearing down part of the contract.
class RestaurantWorld {
public:
    static constexpr std::int64_t kFrameMs = 30;
    static constexpr int kCols = 12;
    static constexpr int kRows = 10;
    static constexpr int kDishPrice = 1000;
    static constexpr int kDishCost = 200;
    static constexpr int kDishQuantity = 10;
    static constexpr int kDrinkPrice = 100;
    static constexpr int kDrinkCost = 20;
    static constexpr int kDrinkQuantity = 10;
    static constexpr int kSetMinutes = 5;
    // This amount goes into the global record. The saved-game tests expect the same amount in the
    // game's funds after a reset.
    static constexpr int kFunds = 1000000;

    // The defaults give the full restaurant with an empty street; a test names just the fields it
    // wants to differ.
    struct Options {
        bool table = true;
        bool waiter = true;
        bool cook = true;
        // Number of guest lines written into a party file. It has no effect while partyTypes is 0,
        // because no party file is written then.
        int partySize = 2;
        // Party files for guest types 1 .. partyTypes (0: nobody walks by).
        int partyTypes = 0;
        // Each frame the clock paces open hours by this many ms per step.
        int openPace = 300;
    };

    // A constructor of its own instead of a default argument: the default member values of a
    // nested struct cannot be used in a default argument while the enclosing class is still
    // incomplete.
    RestaurantWorld() : RestaurantWorld(Options{}) {}
    explicit RestaurantWorld(const Options& options) : m_options(options) {
        // The picture slots outlive a single world, so they are emptied before the base pictures
        // are put in.
        PatFreeFrom(0);
        BaseColours();
        WriteFiles();
        LoadSettings();
        for (int m = 0; m < 12; ++m)
            global.temp[m] = 20;
        global.funds = kFunds;
        for (auto& row : global.rest)
            for (int& v : row)
                v = -1;

        // The name is looked up through the settings at the moment a picture is asked for. The
        // function holds this world's address, so the registry must not be used after the world is
        // gone.
        m_patterns = std::make_unique<CPatternRegistry>(
            [this](const CString& name) { return settings.FindImageFile(name); });
        floor = std::make_unique<CWorldFloor>(settings, kCols, kRows);
        for (int c = 0; c < kCols; ++c)
            floor->m_walkGrid.Block(c, 0); // the wall row
        // Columns and rows count from zero, so 11 and 9 are the last cell of a 12 x 10 floor.
        floor->m_doorCol = 11;
        floor->m_doorRow = 9;
        floor->m_waitingX = 600;
        floor->m_waitingY = 420;
        // The waiting point (600, 420) lies inside this rectangle: 560 to 640 across and 380 to
        // 480 down.
        floor->m_doorRect = {560, 380, 640, 480};
        // Two separate spans, 100 to 200 and 300 to 400, with a gap of 100 between them.
        floor->m_entryStart[0] = 100;
        floor->m_entryEnd[0] = 200;
        floor->m_entryStart[1] = 300;
        floor->m_entryEnd[1] = 400;

        // The context carries plain pointers to members of this world, so the game must be
        // destroyed before them. The clock function reads ms afresh on each call, which is why
        // changing ms moves the game's time, and the fixed year keeps the real date out of the
        // results.
        GameContext context;
        context.settings = &settings;
        context.global = &global;
        context.ui = &ui;
        context.patterns = m_patterns.get();
        context.milliseconds = [this] { return ms; };
        context.currentYear = [] { return 2031; };
        game = std::make_unique<WorldGame>(context);
        // The link runs both ways: the floor knows the game and the game knows the floor. Both
        // must be set before anything is placed on the floor.
        floor->m_game = game.get();
        game->SetShopSite(floor.get());
        game->ResetStats();
        game->OpenSound();
        // Set by hand, because Frame advances the clock just for a running game.
        game->m_running = 1;
        // A text left over from an earlier world would otherwise land in this world's statusLine.
        SetStatusMessage(CString(), 0);

        BuildFloor();
        if (options.waiter)
            AddWaiter(3, 5);
        if (options.cook)
            AddCook();
        BuildMenu();
        // Runs once the waiter and the first table both exist. AddTable does not repeat it, so a
        // test that adds tables later has to call it again if the waiter is to serve them.
        if (options.waiter)
            game->ResetWaiterAssignment();
        // A fixed start, so that numbers drawn before the first frame do not depend on what an
        // earlier test drew.
        SeedRandomWith(1);
        // The "wall clock" every reseeding reads (the frames and the day's
        // event plan alike) is the fake clock's seconds.
        Seconds() = ms / 1000;
        // The function captures nothing and reads the shared seconds, so two worlds may run side
        // by side: each Frame writes its own seconds before it reseeds.
        SetRandomSeedClock([] { return Seconds(); });
        // The floor has no magazine of its own; nothing else may be told.
        messages.Clear();
    }
    // The game goes first, while the floor it points to still exists. Both are dropped by hand
    // because m_patterns is declared after them and would otherwise be destroyed before them,
    // although the tables and fixtures hold a pointer to it.
    ~RestaurantWorld() {
        SetRandomSeedClock(nullptr);
        game.reset();
        floor.reset();
        PatFreeFrom(0);
        SetStatusMessage(CString(), 0);
    }
    // A copy would leave the game, the context and the clock function pointing into the first
    // world.
    RestaurantWorld(const RestaurantWorld&) = delete;
    RestaurantWorld& operator=(const RestaurantWorld&) = delete;

    // ---- Driving ---------------------------------------------------------
    // One frame as the render thread runs it.
    void Frame() {
        // Time moves before the reseeding, so a frame draws with the seed of its own second. From
        // 10000000 ms the first 33 frames end at 10000990 and share second 10000; the 34th reaches
        // 10001020 and gets 10001. Frames within one second therefore start from the same random
        // sequence.
        ms += kFrameMs;
        Seconds() = ms / 1000;
        SeedRandom();
        // A stopped or paused game keeps its time, yet Update below still runs. The status text is
        // collected just when AdvanceClock reports true, so a text set during Update waits for a
        // later step.
        if (game->m_running && !game->m_paused && game->AdvanceClock()) {
            int shownMs = 0;
            const CString text = GetStatusMessage(shownMs);
            if (!text.IsEmpty()) {
                // The text is taken and then cleared. Without the clearing, one message would be
                // recorded again at each following step and StatusCount would count too many.
                statusLine.push_back(text);
                SetStatusMessage(CString(), 0);
            }
        }
        game->Update(nullptr);
        ++frames;
    }
    // Frames until the condition holds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000000) {
        // The condition is tested before a frame is run, so one that already holds costs no frame
        // and leaves the clock alone.
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            Frame();
        }
        // One more look after the last frame, so a condition that the final permitted frame brings
        // about still counts.
        return done();
    }
    // Times are packed as decimal digits, so 113000 is 11:30:00. The day is compared first: when
    // waiting for day 2 at 220000, day 3 at 090000 also ends the wait, although its time of day is
    // the smaller number.
    bool RunUntilTime(int dayNumber, int hhmmss, int maxFrames = 2000000) {
        return RunUntil(
            [&] {
                return game->m_dayNumber > dayNumber ||
                       (game->m_dayNumber == dayNumber && game->TimeOfDay() >= hhmmss);
            },
            maxFrames);
    }

    // Every hour of every day has this traffic in every weather and these
    // guest-type weights (types 1.. in order; the rest 0).
    void SetStreet(int traffic, const std::vector<unsigned>& weights) {
        // Overwrites the slots of all blocks alike, so the result does not depend on the day or
        // the hour. Weights {3, 1} give type 1 the weight 3, type 2 the weight 1 and the others 0;
        // entries beyond kGuestTypes are ignored.
        for (auto& block : floor->m_hourSlots) {
            for (TrafficSlot& slot : block) {
                slot.traffic = traffic;
                for (double& f : slot.filter)
                    f = 1.0;
                // Add appends, so the old weights must go first or they would keep the leading
                // places.
                slot.weights.RemoveAll();
                for (int t = 0; t < TrafficSlot::kGuestTypes; ++t)
                    slot.weights.Add(
                        t < static_cast<int>(weights.size()) ? weights[static_cast<std::size_t>(t)] : 0u);
            }
        }
    }
    // Seeds the random numbers so that the next Random(n) gives value.
    static void SeedForDraw(int n, int value) {
        // Tries seeds in turn until the first draw fits. The value must be one that Random(n) can
        // give, otherwise all 999999 seeds are tried before the test fails. The next Frame reseeds
        // from the clock and ends the effect.
        for (std::uint32_t seed = 1; seed < 1000000; ++seed) {
            SeedRandomWith(seed);
            if (Random(n) == value) {
                // The trial used up the wanted draw, so the same seed is set again to make it the
                // next one.
                SeedRandomWith(seed);
                return;
            }
        }
        // FAIL returns from the function without a value, so the function has to be void.
        FAIL() << "no seed draws " << value << " of " << n;
    }

    // ---- The floor and the people -----------------------------------------------
    CTableItem* Table() const { return game->m_tables.empty() ? nullptr : game->m_tables.front().get(); }
    CWaiter* Waiter() const { return game->GetWaiterAt(0); }
    CCook* Cook() const { return game->GetCookAt(0); }
    CString GuestPath() const { return m_tmp.Game("guests") + "\\visitor\\guest.psn"; }
    // The path also serves as the waiter's name: tables and the register refer to him by this
    // text, so it must stay identical wherever it is used.
    CString WaiterPath() const { return m_tmp.Game("waiter") + "\\waiter01.psn"; }
    // The steak on the menu names its cook by this path.
    CString CookPath() const { return m_tmp.Game("cook") + "\\cook01.psn"; }

    // A party of the game made from the guest file, as the street makes one.
    std::unique_ptr<CVisitorGroup> Party(int size, int guestType = 0) {
        // The caller owns the party until it is handed to the game, for instance through TryEnter.
        // The size must be at least 1, because the leader is used below. Files are loaded with
        // EXPECT, so a failure is reported but the party is still returned.
        std::unique_ptr<CVisitorGroup> group = game->NewGroup();
        for (int i = 0; i < size; ++i) {
            auto guest = std::make_unique<CVisitor>(CVisitor::kOnStreet, game.get());
            EXPECT_EQ(guest->LoadFile(GuestPath()), 1);
            guest->RollAttributes();
            group->AddMember(std::move(guest));
        }
        // The guest type is set on the leader alone; the other members keep what they had.
        group->GetLeader()->m_guestType = guestType;
        group->GetLeader()->SetFacingFrame();
        return group;
    }

    // The name should be unique on the floor, since waiters and cook orders refer to tables by
    // name. Any seat count other than 2 selects the four-seat file.
    CTableItem& AddTable(const char* name, const CellRect& cells, int seats = 2) {
        auto table = std::make_unique<CTableItem>();
        table->SetSite(floor.get());
        table->SetHost(game.get());
        table->SetPatternRegistry(m_patterns.get());
        ItemRecord record;
        record.kind = "table";
        record.name = name;
        record.price = 1000;
        record.cells = cells;
        table->SetRecord(record);
        const CString file = m_tmp.Game("TabItem") + (seats == 2 ? "\\table2.itm" : "\\table4.itm");
        EXPECT_EQ(table->LoadFile(file, cells.left, cells.top, cells.right, cells.bottom, 0), 1);
        // The name is written again after the load, so the record ends up with the given name
        // whatever the file reading put there.
        table->m_record.name = name;
        table->AddToScene(game->m_scene);
        // Moving the pointer leaves the table itself at its address, so what the scene refers to
        // stays valid.
        game->m_tables.push_back(std::move(table));
        // The grid is rebuilt after the table has joined the game's list, so that walking takes
        // the new table into account.
        floor->m_walkGrid.Rebuild();
        return *game->m_tables.back();
    }

    // The waiter starts on his standby cell. His wage equals the wage he wants, so a test that
    // needs a gap must create it. The game takes ownership at the end, and the returned pointer is
    // just for looking and changing.
    CWaiter* AddWaiter(int standbyCol, int standbyRow) {
        auto waiter = std::make_unique<CWaiter>(game.get(), game.get());
        EXPECT_EQ(waiter->LoadFile(WaiterPath()), 1);
        StaffRecord profile;
        profile.kind = "waiter";
        profile.file = WaiterPath();
        profile.displayName = "Amy";
        profile.sex = 1;
        profile.employed = 1;
        waiter->SetProfile(profile);
        waiter->m_sex = 1;
        waiter->m_standbyCol = standbyCol;
        waiter->m_standbyRow = standbyRow;
        waiter->m_hourlyWage = 800;
        waiter->m_desiredWage = 800;
        waiter->SetCell(standbyCol, standbyRow);
        waiter->UpdateWalkDelay();
        return game->AddWaiter(std::move(waiter));
    }

    // Unlike the waiter, the cook is given no cell. Ownership passes to the game here too.
    CCook* AddCook() {
        auto cook = std::make_unique<CCook>(game.get(), game.get());
        EXPECT_EQ(cook->LoadFile(CookPath()), 1);
        StaffRecord profile;
        profile.kind = "cook";
        profile.file = CookPath();
        profile.displayName = "Ben";
        profile.employed = 1;
        cook->SetProfile(profile);
        cook->m_hourlyWage = 1000;
        cook->m_desiredWage = 1000;
        return game->AddCook(std::move(cook));
    }

    // ---- What was shown -------------------------------------------------------------
    int SoundCount(const std::string& name) const {
        int n = 0;
        // The name is matched as a part of the path, so "welcom" counts both welcom0.wav and
        // welcom1.wav. Calls other than "load" are left out.
        for (const CRecordingGameUi::SoundCall& call : ui.SoundCalls())
            n += call.op == "load" && std::string(call.path.c_str()).find(name) != std::string::npos;
        return n;
    }
    int NoticeCount(unsigned id) const {
        const CString text = LoadStringId(id);
        int n = 0;
        // The whole text must match, so a notice whose insert has been filled in is not counted by
        // its string id.
        for (const CRecordingGameUi::TimedMessage& m : ui.TimedMessages())
            n += m.text == text;
        return n;
    }
    int StatusCount(const CString& text) const {
        int n = 0;
        // Counts collected texts; one still waiting on the status line is not included.
        for (const CString& s : statusLine)
            n += s == text;
        return n;
    }
    // Shown on the status line, or waiting to be shown at the next step.
    bool StatusContains(unsigned id) const {
        // The fixed part of a text before its insert.
        std::string fixed = LoadStringId(id).c_str();
        // "Hello %1" is cut to "Hello ", and a text without an insert stays whole, because substr
        // with npos keeps everything. There must be some text before the insert, as an empty piece
        // is found in any string.
        fixed = fixed.substr(0, fixed.find("%1"));
        std::vector<CString> all = statusLine;
        int shownMs = 0;
        // The waiting text goes into a copy, so asking the question does not change what later
        // counts see.
        all.push_back(GetStatusMessage(shownMs));
        for (const CString& s : all)
            if (std::string(s.c_str()).find(fixed) != std::string::npos)
                return true;
        return false;
    }

    // Declared before the scope that points to it, so it is built earlier and destroyed later than
    // the scope.
    CRecordingMessageService messages;
    CScopedMessageService messageScope{&messages};
    CScopedKanvoErrorSink kanvoSink{[](int, const std::string&) {}};
    CAppSettings settings;
    GlobalInfo global;
    CRecordingGameUi ui;
    // Starts at exactly 10000 whole seconds, which makes the first seed the same in each run.
    std::int64_t ms = 10000000;
    std::unique_ptr<CWorldFloor> floor;
    std::unique_ptr<WorldGame> game;
    std::vector<CString> statusLine;
    long frames = 0;

private:
    // One value for the whole process, handed out by reference so that it can be both read and
    // assigned.
    static std::int64_t& Seconds() {
        static std::int64_t seconds = 0;
        return seconds;
    }
    static void BaseColours() {
        // Slot 0 gets a one-pixel picture with an all-zero colour table. It is set up before the
        // other slots, which pass no colours of their own.
        std::vector<std::uint8_t> colors(PAT_COLOR_TABLE_SIZE, 0);
        KanvoSurfaceDesc d;
        PatAlloc2(&d, 0, 1, 1, colors.data(), 0, -1);
        PatUnlock(&d, 0);
        // The start-up art people and tables use: mood balloons, plates.
        for (int slot : {28, 29, 30, 31, 32, 33, 34, 35, 38, 39}) {
            PatAlloc2(&d, slot, 16, 12, nullptr, 3, -1);
            PatUnlock(&d, slot);
        }
    }

    // Writes a picture file whose i-th picture is filled with the single value 10 + i, so a sheet
    // of 4 uses 10 to 13. Value 0 is the transparent one and never occurs in the pixels as long as
    // count stays below 247.
    void Sheet(const std::string& name, int count, int width, int height) {
        std::vector<darpack::DarPicture> pictures;
        for (int i = 0; i < count; ++i) {
            darpack::DarPicture p;
            p.width = width;
            p.height = height;
            p.pixels.assign(static_cast<std::size_t>(width * height), static_cast<std::uint8_t>(10 + i));
            p.transparent = 0;
            pictures.push_back(p);
        }
        darpack::DarPalette palette{};
        std::vector<std::uint8_t> bytes;
        std::string error;
        // A failed encoding leaves this function before the file is written, so the loads that
        // need the sheet then fail too.
        ASSERT_TRUE(darpack::EncodeDar(pictures, palette, darpack::DarWriteOptions{}, &bytes, &error))
            << error;
        m_tmp.Write("image/" + name, std::string(bytes.begin(), bytes.end()));
    }

    // The sheets must hold enough pictures for the animations that use them. The waiter's tray
    // pictures start four directions after his plain ones, so at three frames per direction he
    // needs 12 + 12 = 24.
    void WriteFiles() {
        Sheet("guest.dar", 16, 12, 24);
        Sheet("waiter.dar", 24, 12, 24);
        Sheet("cook.dar", 4, 12, 24);
        Sheet("table.dar", 6, 30, 20);
        Sheet("fixture.dar", 4, 30, 30);
        const std::string crlf = "\r\n";
        auto lines = [&](const std::vector<std::string>& l) {
            std::string s;
            for (const std::string& x : l)
                s += x + crlf;
            return s;
        };
        m_tmp.Write(
            "guests/visitor/guest.psn",
            lines({"[image]",    "*animation 0 1 2", "@ 3 50",    "guest.dar", "[end]",     "[setting]",
                   "*quick 20",  "*size 30",         "*hope 30",  "*taste 50", "*stay 30",  "*money 60",
                   "*hungry 10", "*grade 60",        "*speed 50", "*fresh 50", "*clean 30", "*bear 60",
                   "*deep 30",   "*trend 50",        "[end]"}));
        std::vector<std::string> party = {"[group]"};
        for (int i = 0; i < m_options.partySize; ++i)
            party.push_back("guest.psn");
        party.push_back("[end]");
        // Type 3 gets guests/VIS03/party.grp. All types share the same member list, so parties
        // differ in type and not in their guests.
        for (int t = 1; t <= m_options.partyTypes; ++t) {
            char folder[32];
            std::snprintf(folder, sizeof folder, "guests/VIS%02d/party.grp", t);
            m_tmp.Write(folder, lines(party));
        }
        m_tmp.Write("waiter/waiter01.psn",
                    lines({"[class]", "waiter", "[end]", "[image]", "*animation 0 1 2", "@ 3 50",
                           "waiter.dar", "[end]", "[setting]", "*power 100", "*watch 50", "*bear 60",
                           "*cool 50", "*study 50", "[end]"}));
        // The word western matches the category that BuildMenu gives the steak, so this cook has
        // an entry for the dish he is in charge of.
        m_tmp.Write("cook/cook01.psn",
                    lines({"[class]", "cook", "[end]", "[image]", "@ 1 50", "cook.dar", "[end]", "[setting]",
                           "*power 100", "*study 50", "*tech 50", "*jtec western 10", "[end]"}));
        m_tmp.Write("TabItem/table2.itm",
                    lines({"[image]", "table.dar", "*c 0 0 1 1 2", "*c 0 2 1 1 4", "[end]", "[setting]",
                           "*grade 30", "*comf 20", "*cool 10", "[end]"}));
        m_tmp.Write("TabItem/table4.itm", lines({"[image]", "table.dar", "*c 0 0 1 1 2", "*c 1 0 1 1 2",
                                                 "*c 0 3 1 1 4", "*c 1 3 1 1 4", "[end]", "[setting]",
                                                 "*grade 30", "*comf 20", "*cool 10", "[end]"}));
        // The kitchen gets grade 40 and the other two 30, so a test can tell the kitchen's share
        // in a result.
        for (const char* f : {"register", "kitchen", "toilet"})
            m_tmp.Write(std::string("equitem/") + f + ".itm",
                        lines({"[image]", "*position left 1", "fixture.dar", "[end]", "[setting]",
                               std::string("*grade ") + (std::string(f) == "kitchen" ? "40" : "30"),
                               "*clean 5", "[end]"}));
        // The files hold four bytes and no sound; they are there so that the names can be found in
        // the folder.
        for (const char* w : {"welcom0.wav", "welcom1.wav", "check0.wav", "check1.wav", "juu01.wav",
                              "open.wav", "close.wav", "month.wav", "max.wav", "rankup.wav"})
            m_tmp.Write(std::string("se/") + w, "RIFF");
    }

    void LoadSettings() {
        // With the default pace the line reads time1=110000 220000 300.
        const std::string ini = "[time]\ntime1=110000 220000 " + std::to_string(m_options.openPace) + "\n";
        m_tmp.Write("settings.ini", ini);
        settings.SetProgramFolder(m_tmp.Game("prog"));
        CProfileStore store(m_tmp.Os("settings.ini").string());
        // The folders are set after the load, so that the load cannot replace them.
        settings.LoadSettings(store);
        settings.SetDirectoryList(CAppSettings::kImage, m_tmp.Game("image"));
        settings.SetDirectoryList(CAppSettings::kVisitor, m_tmp.Game("guests"));
        settings.SetDirectoryList(CAppSettings::kSe, m_tmp.Game("se"));
    }

    // Fills one of the game's own pointers in place, so the game owns the fixture from the start.
    // The scene gets a plain pointer, which must be removed before the fixture is destroyed or
    // taken out.
    template <class Item>
    void Fixture(std::unique_ptr<Item>& slot, const char* file, const char* name, const CellRect& cells) {
        slot = std::make_unique<Item>();
        slot->SetSite(floor.get());
        slot->SetHost(game.get());
        slot->SetPatternRegistry(m_patterns.get());
        ItemRecord record;
        record.kind = Item::kKind;
        record.name = name;
        record.price = 100000;
        record.cells = cells;
        slot->SetRecord(record);
        EXPECT_EQ(slot->LoadFile(m_tmp.Game("equitem") + "\\" + file, cells.left, cells.top, cells.right,
                                 cells.bottom, 0),
                  1);
        slot->m_record.name = name;
        game->m_scene.Add(slot.get());
    }

    // The items start at row 1 or lower, clear of the wall row, and leave the standby cell (3, 5)
    // and the door cell (11, 9) free. The numbers in the names run from 1 to 4, so further tables
    // can go on from 5.
    void BuildFloor() {
        Fixture(game->m_toilet, "toilet.itm", "toilet000001", {1, 1, 2, 2});
        Fixture(game->m_kitchen, "kitchen.itm", "kitchen000002", {8, 1, 11, 4});
        Fixture(game->m_register, "register.itm", "register000003", {2, 8, 3, 9});
        if (m_options.table)
            AddTable("table000004", {6, 5, 7, 8});
        // Needed even when there is no table, because Fixture does not rebuild the grid itself.
        floor->m_walkGrid.Rebuild();
    }

    // The steak is entry 0 and the tea entry 1, and tests rely on that order. The tea has no cook
    // in charge. In a world without a cook, the steak names somebody who is not on the staff.
    void BuildMenu() {
        DishRecord dish;
        dish.dishClass = "menu";
        dish.keyName = "steak";
        dish.displayName = "Steak";
        dish.category = "western";
        dish.price = kDishPrice;
        dish.percentage = 100;
        dish.standardPrice = 1000;
        dish.costPrice = kDishCost;
        dish.purchaseQuantity = kDishQuantity;
        dish.cookingTime = kSetMinutes;
        dish.portion = 1.0;
        dish.cookInCharge = CookPath();
        game->m_menu.push_back(dish);
        DishRecord drink;
        drink.dishClass = "soft";
        drink.keyName = "tea";
        drink.displayName = "Tea";
        drink.price = kDrinkPrice;
        drink.costPrice = kDrinkCost;
        drink.purchaseQuantity = kDrinkQuantity;
        game->m_menu.push_back(drink);
    }

    // Kept as a copy, because the file, settings and floor builders read it after the
    // constructor's argument has been taken in.
    Options m_options;
    CTempFolder m_tmp;
    std::unique_ptr<CPatternRegistry> m_patterns;
};
