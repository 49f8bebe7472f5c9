#pragma once
// The sample world set up as a player would set up a first restaurant: the
// busiest site of a game folder, a floor furnished from the sample catalogue
// (tables, the register, the kitchen and the toilet), waiters and cooks hired
// from their character files, every first-grade dish on the menu with a cook
// in charge of each, the global tables, and every party file of the visitor
// folders open to the street. Frames are driven as the render thread drives
// them: the random numbers reseeded from the whole seconds of the (fake)
// multimedia clock, the clock's chance, then the frame step.
//
// The soak test and the simulation benchmark both play in it. What goes wrong
// while building is kept as text (Errors()), so each caller reports it its own
// way; the caller also brings the user interface the game talks to, and may
// bring its own kind of game to watch the shop day from inside.
#include "data/AppSettings.h"
#include "data/GlobalInfo.h"
#include "data/ShopSite.h"
#include "fw/MessageService.h"
#include "gfx/KanvoError.h"
#include "sim/Game.h"
#include "sim/GameContext.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDrawSurface;
class CPatternRegistry;
class IGameUi;

namespace sampleworld {

class CSampleRestaurant {
public:
    static constexpr std::int64_t kFrameMs = 30;

    struct Options {
        std::uint32_t seed = 1;
        int level = 0;        // the restaurant's level: reservations from 1 on
        int openPaceMs = 100; // real milliseconds per ten game seconds while open
        int waiters = 3;
        int cooks = 2;
        int purchaseQuantity = 30; // what the player buys of every dish a day
        bool events = false;       // the sample world's scripted incidents
    };

    // Makes the game the restaurant runs; empty for a plain CGame.
    using GameFactory = std::function<std::unique_ptr<CGame>(const GameContext&)>;

    // ui must outlive the restaurant.
    CSampleRestaurant(std::filesystem::path gameDir, IGameUi& ui, const Options& options,
                      GameFactory makeGame = {});
    ~CSampleRestaurant();
    CSampleRestaurant(const CSampleRestaurant&) = delete;
    CSampleRestaurant& operator=(const CSampleRestaurant&) = delete;

    // Everything a new game needs; false when the sample world is missing a
    // piece. Every fault met on the way is in Errors(), also the ones that
    // did not stop the building.
    bool Build();

    // One frame as the render thread runs it; the scene is drawn into the
    // back buffer when there is one.
    void Frame(CDrawSurface* backBuffer = nullptr);
    // The clock's share of a frame alone.
    void ClockFrame();
    // The player renews what wears out, so every day is a business day.
    void RenewFixtures();

    // The standby cell of each waiter, the door cell and the fixtures'
    // service cells: what no furniture may cover.
    bool KeptClear(int col, int row) const;
    int MaxPartySize() const { return m_maxPartySize; }
    int PartyFiles() const { return m_partyFiles; }

    // What went wrong while building, one fault an entry, in order.
    const std::vector<std::string>& Errors() const { return m_errors; }
    // The same on one line.
    std::string Error() const;

    CRecordingMessageService messages;
    CScopedMessageService messageScope{&messages};
    std::vector<std::string> kanvoErrors;
    CScopedKanvoErrorSink kanvoSink{[this](int code, const std::string& context) {
        kanvoErrors.push_back(std::to_string(code) + " " + context);
    }};
    CAppSettings settings;
    GlobalInfo global;
    IGameUi& ui;
    std::int64_t ms = 0;
    std::filesystem::path sitePath;
    std::unique_ptr<CShopSite> site;
    std::unique_ptr<CGame> game;

private:
    struct Catalogue;

    void Fail(std::string what);

    // The game folder.
    bool LoadStartupArt();
    bool LoadSettings();
    std::filesystem::path BusiestSite();
    std::filesystem::path FindGameFile(const std::string& folder, const std::string& name) const;

    // The floor.
    Catalogue Item(const std::string& folder, const std::string& name);
    ItemRecord Record(const Catalogue& c, const char* kind, const CellRect& cells);
    bool Taken(int col, int row) const;
    bool Inside(int col, int row) const;
    bool Fits(const CellRect& r, int margin) const;
    bool FloorConnected() const;
    template <class Fixture>
    bool PlaceFixture(std::unique_ptr<Fixture>& slot, const Catalogue& c, const char* kind,
                      const std::function<bool(const Fixture&)>& extra,
                      const std::vector<std::pair<int, int>>& order);
    std::vector<std::pair<int, int>> Positions(bool fromRight, bool byDoor) const;
    bool Furnish();
    std::pair<int, int> NearestFreeCell(int col, int row) const;

    // The staff.
    StaffRecord Profile(const char* kind, const CString& path);
    std::vector<CString> CharacterFiles(const char* folder) const;
    bool Hire();
    void AssignDuties();

    // The menu.
    bool RegisterMenu();

    Options m_options;
    std::filesystem::path m_gameDir;
    GameFactory m_makeGame;
    std::unique_ptr<CPatternRegistry> m_patterns;
    std::vector<std::pair<int, int>> m_keepClear;
    std::vector<std::pair<int, int>> m_standby;
    int m_maxPartySize = 0;
    int m_partyFiles = 0;
    std::vector<std::string> m_errors;
};

} // namespace sampleworld
