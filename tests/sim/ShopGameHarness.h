#pragma once
// A game whose staff and fixtures are plain figures the test sets, for the
// business day and the settlement. It runs on a GameHarness's settings,
// tables, recording user interface and clock; the three report sounds lie in
// a temporary sound folder, so no search fails unless a test wants it to.
#include "data/ShopSite.h"
#include "fw/MessageService.h"
#include "sim/DayReportDialog.h"
#include "sim/OpenShopDialog.h"
#include "sim/PeriodReportDialog.h"
#include "tests/sim/GameHarness.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class ShopGame : public CGame {
public:
    explicit ShopGame(GameContext context) : CGame(std::move(context)) {}

    using CGame::AddHhmm;
    using CGame::CloseShop;
    using CGame::CookFigures;
    using CGame::Fixture;
    using CGame::FixtureWear;
    using CGame::OnNewDay;
    using CGame::OnNewYear;
    using CGame::OpenShop;
    using CGame::RotateToiletCleaning;
    using CGame::StaffFigures;
    using CGame::WaiterFigures;

    StaffFigures staff;
    FixtureWear wear[3];
    int inOrder[3] = {1, 1, 1};
    std::vector<CString> sentToClean;
    // In the order the settlement called them.
    std::vector<std::string> steps;

    void EndMonth() override {
        steps.push_back("period");
        CGame::EndMonth();
    }

    FixtureWear& Wear(Fixture f) { return wear[static_cast<int>(f)]; }
    int InOrder(Fixture f) const { return inOrder[static_cast<int>(f)]; }

protected:
    StaffFigures CollectStaffFigures() const override { return staff; }
    FixtureWear CollectFixtureWear(Fixture f) const override { return wear[static_cast<int>(f)]; }
    void SetFixtureInOrder(Fixture f, int flag) override { inOrder[static_cast<int>(f)] = flag; }
    bool SendWaiterToCleanToilet(const CString& name) override {
        for (const WaiterFigures& w : staff.waiters) {
            if (w.name == name) {
                sentToClean.push_back(name);
                return true;
            }
        }
        return false;
    }
    void RankShops() override { steps.push_back("rank"); }
    void CheckPromotion() override { steps.push_back("promotion"); }
    void ClearStaffMinutesWorked() override {
        steps.push_back("minutes");
        for (WaiterFigures& w : staff.waiters)
            w.minutesWorked = 0;
        for (CookFigures& c : staff.cooks)
            c.minutesWorked = 0;
    }
};

class ShopGameHarness {
public:
    ShopGameHarness() : m_messages(&messages) {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "korvel-shop-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        m_root = pattern;
        for (const char* name : {"open.wav", "close.wav", "month.wav"})
            std::ofstream(m_root / name) << "RIFF";
        h.settings.SetDirectoryList(CAppSettings::kSe, CString(m_root.string()));

        GameContext context;
        context.settings = &h.settings;
        context.global = &h.global;
        context.ui = &h.ui;
        context.milliseconds = [this] { return h.ms; };
        context.currentYear = [] { return 2031; };
        game = std::make_unique<ShopGame>(context);
        game->ResetStats();
        game->m_running = 1;
        game->OpenSound();
        // A Wednesday in March, mid-morning, the shop just opening.
        game->m_gameTime = CTime(2031, 3, 5, 11, 0, 0);
        game->m_weekday = 3;
        game->m_dayNumber = 3;
        SetStatusMessage(CString(), 0);
    }
    ~ShopGameHarness() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
        SetStatusMessage(CString(), 0);
    }
    ShopGameHarness(const ShopGameHarness&) = delete;
    ShopGameHarness& operator=(const ShopGameHarness&) = delete;

    CString SoundPath(const char* name) const { return CString(m_root.string()) + "\\" + name; }
    void RemoveSound(const char* name) { std::filesystem::remove(m_root / name); }

    // The reports of one kind that were shown, in order.
    template <class Dialog> std::vector<Dialog> Reports() const {
        std::vector<Dialog> out;
        for (const CRecordingGameUi::DialogRun& run : h.ui.Dialogs())
            if (const auto* d = dynamic_cast<const Dialog*>(run.dialog.get()))
                out.push_back(*d);
        return out;
    }
    // The time limits the reports and notices ran with, in order.
    std::vector<int> DialogTimes() const {
        std::vector<int> out;
        for (const CRecordingGameUi::DialogRun& run : h.ui.Dialogs())
            out.push_back(run.milliseconds);
        return out;
    }
    // The effects played, by the path loaded.
    std::vector<CString> EffectsLoaded() const {
        std::vector<CString> out;
        for (const CRecordingGameUi::SoundCall& call : h.ui.SoundCalls())
            if (call.op == "load" && call.slot == SOUND_SLOT_EFFECT)
                out.push_back(call.path);
        return out;
    }

    GameHarness h;
    CRecordingMessageService messages;
    std::unique_ptr<ShopGame> game;

private:
    CScopedMessageService m_messages;
    std::filesystem::path m_root;
};
