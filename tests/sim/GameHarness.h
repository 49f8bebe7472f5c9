#pragma once
// A game driven the way the render thread drives it, with a manual
// multimedia clock, a fixed wall-clock year, settings read from a small file
// in a temporary folder, and a recording user interface. ProbeGame notes
// every call into the parts of the game that are built elsewhere, with the
// game time at the call.
#include "data/AppSettings.h"
#include "data/GlobalInfo.h"
#include "data/TextFunctions.h"
#include "fw/MessageService.h"
#include "fw/ProfileStore.h"
#include "sim/Game.h"
#include "sim/RecordingGameUi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

struct HookCall {
    std::string what;
    int hhmmss = 0;
    int month = 0;
    int day = 0;
    int dayNumber = 0;
    int weekday = 0;
};

class ProbeGame : public CGame {
public:
    explicit ProbeGame(GameContext context) : CGame(std::move(context)) {}

    using CGame::CheckWarnings;
    using CGame::FloorFigures;
    using CGame::OnMinute;
    using CGame::OnNewDay;
    using CGame::StaffFigures;
    using CGame::UpdateToiletDirt;
    using CGame::WaiterFigures;

    std::vector<HookCall> calls;
    StaffFigures staff;
    FloorFigures floor;
    bool fakeFloor = false;

    int Count(const std::string& what) const {
        int n = 0;
        for (const HookCall& c : calls)
            n += c.what == what;
        return n;
    }
    std::vector<HookCall> Calls(const std::string& what) const {
        std::vector<HookCall> out;
        for (const HookCall& c : calls)
            if (c.what == what)
                out.push_back(c);
        return out;
    }

protected:
    StaffFigures CollectStaffFigures() const override { return staff; }
    FloorFigures CollectFloorFigures() const override {
        return fakeFloor ? floor : CGame::CollectFloorFigures();
    }
    void OnNewMonth() override {
        Note("month");
        CGame::OnNewMonth();
    }
    void OnNewYear() override {
        Note("year");
        CGame::OnNewYear();
    }
    void OpenShop() override { Note("open"); }
    void CloseShop() override { Note("close"); }
    void EndMonth() override {
        Note("period");
        CGame::EndMonth();
    }
    void RunDueEvents(int) override { Note("events"); }
    void ScheduleTodaysEvents() override { Note("schedule"); }
    void SelectHourSlot() override { Note("hourslot"); }
    void RotateToiletCleaning() override {
        Note("rota");
        m_nextRotaTime = -1;
    }

private:
    void Note(const char* what) {
        HookCall c;
        c.what = what;
        c.hhmmss = TimeOfDay();
        c.month = m_gameTime.GetMonth();
        c.day = m_gameTime.GetDay();
        c.dayNumber = m_dayNumber;
        c.weekday = m_weekday;
        calls.push_back(c);
    }
};

class GameHarness {
public:
    static constexpr std::int64_t kFrameMs = 30;

    // settingsText: the lines of the settings file ("[time]", "time1=...").
    explicit GameHarness(const std::string& settingsText = std::string(), int year = 2031) : m_year(year) {
        if (!settingsText.empty()) {
            namespace fs = std::filesystem;
            std::string pattern = (fs::temp_directory_path() / "korvel-sim-XXXXXX").string();
            if (!::mkdtemp(pattern.data()))
                throw std::runtime_error("cannot make a temporary folder");
            m_root = pattern;
            const fs::path ini = m_root / "settings.ini";
            std::ofstream(ini) << settingsText;
            settings.SetProgramFolder(CString("."));
            CProfileStore store(ini.string());
            settings.LoadSettings(store);
        }
        for (int m = 0; m < 12; ++m)
            global.temp[m] = 10 * (m + 1);
        global.funds = 1000000;

        GameContext context;
        context.settings = &settings;
        context.global = &global;
        context.ui = &ui;
        context.milliseconds = [this] { return ms; };
        context.currentYear = [this] { return m_year; };
        game = std::make_unique<ProbeGame>(context);
        game->ResetStats();
        game->m_running = 1;
        SeedRandomWith(1);
    }
    ~GameHarness() {
        game.reset();
        if (!m_root.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_root, ec);
        }
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    struct ShownStatus {
        CString text;
        int milliseconds = 0;
    };

    // One frame: the multimedia clock moves on and the clock gets its chance.
    // When it moved, the status line takes the pending message over, as the
    // view does.
    int Frame() {
        ms += kFrameMs;
        const int moved = game->AdvanceClock();
        if (moved) {
            int shownMs = 0;
            const CString text = GetStatusMessage(shownMs);
            if (!text.IsEmpty()) {
                statusLine.push_back({text, shownMs});
                SetStatusMessage(CString(), 0);
            }
        }
        return moved;
    }
    // Frames until the game time reads hhmmss on the given day number.
    void RunUntil(int dayNumber, int hhmmss, int maxFrames = 10000000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (game->m_dayNumber > dayNumber ||
                (game->m_dayNumber == dayNumber && game->TimeOfDay() >= hhmmss))
                return;
            Frame();
        }
        FAIL() << "the clock never reached day " << dayNumber << " " << hhmmss;
    }

    // Boxes the game raises outside the user interface (a missing sound
    // file) are kept here rather than printed.
    CRecordingMessageService messages;
    CScopedMessageService messageScope{&messages};
    CAppSettings settings;
    GlobalInfo global;
    CRecordingGameUi ui;
    // The status-line texts taken over, in order.
    std::vector<ShownStatus> statusLine;
    std::int64_t ms = 10000000; // a machine that has been up a while
    std::unique_ptr<ProbeGame> game;

private:
    int m_year;
    std::filesystem::path m_root;
};
