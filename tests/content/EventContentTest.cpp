// The sample world's events as the game reads them: every event file of the
// game folder loads with what it says, and over five weeks of game days
// (April to August, seven-day months) every event whose conditions can hold
// is planned, fires at its minute and does what its script says; the ones
// whose conditions cannot hold in an empty shop never fire.
#include "tests/content/ContentCheck.h"

#include "data/AppSettings.h"
#include "data/GlobalInfo.h"
#include "data/ShopSite.h"
#include "data/TextFunctions.h"
#include "fw/Big5.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "sim/EventDialog.h"
#include "sim/EventList.h"
#include "sim/Game.h"
#include "sim/RecordingGameUi.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

bool FiredOn(const std::vector<int>& days, int day) {
    return std::find(days.begin(), days.end(), day) != days.end();
}

std::string Utf8(const CString& s) {
    return fw::Big5ToUtf8(s.view());
}

// The day's seed: the plan of each day draws other numbers.
std::int64_t g_seed = 1;
std::int64_t SeedClock() {
    return g_seed;
}

// What the game looks like around one event's firing.
struct Figures {
    std::int32_t funds, income, bsimpact, magcount, steal, rsteal, tvimpact;
    int weather, purchaseDays, cleaningOrdered, open, closedDays, trafficSwitch;
    double factor;
};

class EventGame : public CGame {
public:
    explicit EventGame(GameContext context) : CGame(std::move(context)) {}
    using CGame::ScheduleTodaysEvents;

    struct Firing {
        std::string name;
        int dayNumber = 0;
        int hhmm = 0;
        Figures before{}, after{};
    };
    std::vector<Firing> firings;

protected:
    // The period's accounts would change the funds and the profit the
    // events look at; they are not what is tested here.
    void EndMonth() override {}
    void RunDueEvents(int hhmm) override {
        const Figures before = Snapshot();
        const std::size_t shown = EventsShown();
        CGame::RunDueEvents(hhmm);
        const std::vector<std::string> names = EventNames();
        for (std::size_t i = shown; i < names.size(); ++i)
            firings.push_back({names[i], m_dayNumber, hhmm, before, Snapshot()});
    }

private:
    Figures Snapshot() const {
        return {Figure(FIG_FUNDS),
                m_income,
                Figure(FIG_BSIMPACT),
                Figure(FIG_MAGCOUNT),
                m_steal,
                m_rsteal,
                Figure(FIG_TVIMPACT),
                m_weather,
                m_purchaseFactorDays,
                m_cleaningOrdered,
                m_open,
                m_closedDays,
                GetShopSite() ? GetShopSite()->m_trafficSwitch : 0,
                m_purchaseFactor};
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        auto* ui = static_cast<CRecordingGameUi*>(Context().ui);
        for (const auto& run : ui->Dialogs())
            if (run.dialog->GetKind() == CEventDialog::kKind)
                names.push_back(Utf8(static_cast<const CEventDialog&>(*run.dialog).GetEvent().name));
        return names;
    }
    std::size_t EventsShown() const { return EventNames().size(); }
};

class EventContent : public ::testing::Test {
protected:
    void SetUp() override {
        m_game = fw::FromOsPath(content::GameDir().string());
        settings.SetProgramFolder(m_game);
        for (int i = 0; i < CAppSettings::kDirectoryListCount; ++i) {
            auto list = static_cast<CAppSettings::DirectoryList>(i);
            settings.SetDirectoryList(list, fw::JoinPath(m_game, CAppSettings::DirectoryDefaultFolder(list)));
        }
        SetRandomSeedClock(SeedClock);
    }
    void TearDown() override { SetRandomSeedClock(nullptr); }

    std::vector<std::string> EventFiles() const {
        std::vector<std::string> names;
        for (const CString& name : fw::FindFiles(fw::JoinPath(fw::JoinPath(m_game, "event"), "*.evt")))
            names.push_back(name.c_str());
        return names;
    }

    CRecordingMessageService messages;
    CScopedMessageService scope{&messages};
    CAppSettings settings;
    CString m_game;
};

} // namespace

TEST_F(EventContent, EveryEventFileLoadsWithWhatItSays) {
    CEventList list;
    ASSERT_EQ(list.LoadAll(&settings), 1);
    ASSERT_EQ(list.m_events.size(), EventFiles().size());
    struct Expected {
        int time;
        int period;
        const char* rate;
    };
    // By name; times and pauses as the files give them.
    const std::map<std::string, Expected> expected = {
        {"優良店家獎", {EventRecord::kAtLastOrder, 30, "5"}},
        {"美食評論家來訪", {EventRecord::kNoTime, 20, "10"}},
        {"吃霸王餐", {EventRecord::kNoTime, 5, "clean"}},
        {"媽祖廟會", {EventRecord::kAtOpening, 10, "50"}},
        {"衛生稽查", {1400, 15, "50"}},
        {"週一批發特價", {EventRecord::kAtOpening, 0, "100"}},
        {"新年紅包", {EventRecord::kAtOpening, 300, "-1"}},
        {"服務生想辭職", {EventRecord::kAtLastOrder, 10, "30"}},
        {"午後雷雨", {EventRecord::kNoTime, 3, "20"}},
        {"小偷光顧", {300, 20, "15"}},
        {"電視台採訪", {EventRecord::kNoTime, 30, "8"}},
        {"颱風過境", {EventRecord::kAtOpening, 15, "15"}},
    };
    std::set<std::string> seen;
    for (const EventRecord& e : list.m_events) {
        const std::string name = Utf8(e.name);
        SCOPED_TRACE(name);
        seen.insert(name);
        auto it = expected.find(name);
        ASSERT_NE(it, expected.end()) << "a sample event this check does not know";
        EXPECT_EQ(e.time, it->second.time);
        EXPECT_EQ(e.period, it->second.period);
        EXPECT_EQ(e.rate, it->second.rate);
        EXPECT_FALSE(settings.FindSoundFile(e.sound).IsEmpty());
        EXPECT_FALSE(settings.FindImageFile(e.image).IsEmpty());
        EXPECT_GT(e.delay, 0);
        EXPECT_FALSE(e.script.IsEmpty());
        // Line breaks, not escapes, reach the dialog.
        EXPECT_EQ(fw::Big5FindSub(e.message.view(), "%n"), std::string::npos);
        EXPECT_EQ(e.fireTime, EventRecord::kNoTime);
    }
    EXPECT_EQ(seen.size(), expected.size());
    EXPECT_EQ(messages.Count(), 0u);

    // The factors drawn once at reading, and what the dialog makes of them.
    for (const EventRecord& e : list.m_events) {
        CEventDialog dialog;
        dialog.SetEvent(e);
        if (Utf8(e.name) == "週一批發特價") {
            EXPECT_DOUBLE_EQ(e.randomFactor, 0.8);
            EXPECT_NE(Utf8(dialog.m_message).find("0.8倍"), std::string::npos) << Utf8(dialog.m_message);
        }
        if (Utf8(e.name) == "颱風過境") {
            EXPECT_TRUE(e.randomFactor >= 1.2 - 1e-9 && e.randomFactor <= 1.5 + 1e-9) << e.randomFactor;
            EXPECT_EQ(Utf8(dialog.m_message).find('%'), std::string::npos) << Utf8(dialog.m_message);
        }
    }
}

TEST_F(EventContent, FiveWeeksOfEventsFireWithTheirEffects) {
    GlobalInfo global;
    CRecordingGameUi ui;
    std::int64_t ms = 1000000;
    GameContext context;
    context.settings = &settings;
    context.global = &global;
    context.ui = &ui;
    context.milliseconds = [&ms] { return ms; };
    context.currentYear = [] { return 2031; };
    settings.m_daysPerMonth = 7;
    EventGame game(context);
    CShopSite site(settings);
    game.SetShopSite(&site);
    game.ResetStats();
    game.OpenSound();
    game.m_running = 1;
    ASSERT_FALSE(game.m_events.m_events.empty());
    // Every event that may happen at all happens whenever it may.
    for (EventRecord& e : game.m_events.m_events)
        if (ParseInt(e.rate) >= 0)
            e.rate = "100";

    // The first step starts the game; it is moved to a Monday, April 1st,
    // and the first day is planned as a new game plans it.
    game.AdvanceClock();
    game.m_gameTime = CTime(2031, 4, 1, 6, 0, 0);
    game.Figure(FIG_BSCLEAN) = 90; // dirty enough for the health officer
    game.Figure(FIG_LEVEL) = 1;    // known enough for the television
    game.m_profit = 200000;        // a good period for the award
    game.ScheduleTodaysEvents();
    messages.Clear();
    while (game.m_dayNumber <= 35) {
        ms += 30;
        g_seed = game.m_dayNumber;
        game.AdvanceClock();
    }

    std::map<std::string, std::vector<int>> days;
    for (const EventGame::Firing& f : game.firings)
        days[f.name].push_back(f.dayNumber);
    auto firstDay = [&](const char* name) { return days[name].empty() ? -1 : days[name].front(); };
    EXPECT_EQ(firstDay("媽祖廟會"), 1);     // April, at the opening
    EXPECT_EQ(firstDay("週一批發特價"), 1); // every Monday
    EXPECT_EQ(days["週一批發特價"], (std::vector<int>{1, 8, 15, 22, 29}));
    EXPECT_EQ(firstDay("衛生稽查"), 1); // a dirty floor, 14:00
    EXPECT_EQ(firstDay("小偷光顧"), 5); // from day 5, at night
    // The morning plan runs before the calendar turns the month, so the
    // first day of a month still counts as the month before.
    EXPECT_EQ(firstDay("午後雷雨"), 9);        // May
    EXPECT_EQ(firstDay("美食評論家來訪"), 10); // from day 10, while open
    EXPECT_EQ(firstDay("電視台採訪"), 21);     // after day 20
    EXPECT_EQ(firstDay("颱風過境"), 23);       // July
    EXPECT_EQ(firstDay("優良店家獎"), 31);     // after day 30
    for (const char* never : {"吃霸王餐", "服務生想辭職", "新年紅包"})
        EXPECT_TRUE(days[never].empty()) << never; // nobody to leave, nobody to quit, switched off
    // A pause keeps the next firing away for the pause and the day after.
    const std::vector<int>& rain = days["午後雷雨"];
    for (std::size_t i = 1; i < rain.size(); ++i)
        EXPECT_GE(rain[i] - rain[i - 1], 4);
    EXPECT_EQ(days["媽祖廟會"].size(), 1u);

    for (const EventGame::Firing& f : game.firings) {
        SCOPED_TRACE(f.name + " on day " + std::to_string(f.dayNumber));
        const Figures& b = f.before;
        const Figures& a = f.after;
        // Nobody answers the dialogs: each closes as its time runs out,
        // which is the second answer.
        if (f.name == "媽祖廟會") {
            EXPECT_EQ(a.trafficSwitch, 1);
        } else if (f.name == "週一批發特價" && !FiredOn(days["颱風過境"], f.dayNumber)) {
            EXPECT_EQ(a.purchaseDays, 1);
            EXPECT_DOUBLE_EQ(a.factor, 0.8);
        } else if (f.name == "颱風過境") {
            EXPECT_EQ(a.weather, 1);
            EXPECT_EQ(a.purchaseDays, 3);
            EXPECT_TRUE(a.factor >= 1.2 - 1e-9 && a.factor <= 1.5 + 1e-9);
        } else if (f.name == "衛生稽查") {
            EXPECT_EQ(f.hhmm, 1400);
            EXPECT_EQ(b.open, 1);
            EXPECT_EQ(a.open, 0);
            EXPECT_EQ(a.closedDays, 1);
            EXPECT_EQ(a.cleaningOrdered, 1);
            EXPECT_EQ(a.funds - b.funds, -30000);
        } else if (f.name == "小偷光顧") {
            EXPECT_EQ(f.hhmm, 300);
            EXPECT_EQ(a.steal - b.steal, 1);
            EXPECT_EQ(a.rsteal - b.rsteal, 1);
        } else if (f.name == "午後雷雨") {
            EXPECT_EQ(a.weather, 1);
            EXPECT_EQ(b.open, 1);
        } else if (f.name == "美食評論家來訪") {
            EXPECT_EQ(a.magcount - b.magcount, 1);
            EXPECT_EQ(a.bsimpact - b.bsimpact, 2);
        } else if (f.name == "電視台採訪") {
            EXPECT_EQ(a.bsimpact - b.bsimpact, -1); // declined
            EXPECT_EQ(a.tvimpact, b.tvimpact);
        } else if (f.name == "優良店家獎") {
            EXPECT_EQ(f.hhmm, game.m_lastOrderTime / 100);
            EXPECT_EQ(a.funds - b.funds, 100000);
            EXPECT_EQ(a.income - b.income, 100000);
            EXPECT_EQ(a.bsimpact - b.bsimpact, 1);
        }
    }
    // No script of the sample world has a word the language does not know.
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_TRUE(ui.Movies().empty());
    game.SetShopSite(nullptr);
}
