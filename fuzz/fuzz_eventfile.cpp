// Event files from arbitrary bytes: every file becomes exactly one event
// whatever it holds, and planning a day with it, firing it and running it
// must keep the plan's promises (every event on a minute of its own, or off
// for the day) and never hang, whatever its times, rate and conditions say.
#include "data/TextFunctions.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "sim/EventList.h"
#include "sim/Game.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

const std::filesystem::path& Input() {
    static const std::filesystem::path path = [] {
        std::string p = (std::filesystem::temp_directory_path() / "korvel-fuzz-eventfile-XXXXXX").string();
        Check(::mkdtemp(p.data()) != nullptr);
        return std::filesystem::path(p) / "input.evt";
    }();
    return path;
}

std::int64_t FixedSeedClock() {
    return 77;
}

CRecordingMessageService g_messages;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CScopedMessageService scope(&g_messages);
    SetRandomSeedClock(FixedSeedClock);
    g_messages.Clear();
    {
        std::FILE* f = std::fopen(Input().c_str(), "wb");
        Check(f != nullptr);
        if (size > 0)
            Check(std::fwrite(data, 1, size, f) == size);
        std::fclose(f);
    }

    CEventList list;
    Check(list.LoadFile(fw::FromOsPath(Input().string())) == 1);
    Check(list.m_events.size() == 1);
    // The same file twice and a random-time copy: three events to plan.
    Check(list.LoadFile(fw::FromOsPath(Input().string())) == 1);
    list.m_events.push_back(list.m_events.front());
    list.m_events.back().time = EventRecord::kNoTime;
    std::remove(Input().c_str());

    GameContext context;
    context.milliseconds = [] { return std::int64_t{5000}; };
    CGame game(context);
    game.m_gameTime = CTime(2031, 7, 2, 9, 0, 0);
    game.m_weekday = 2;
    game.m_openingTime = 110000 + static_cast<int>(size % 3) * 100;
    game.m_lastOrderTime = size % 5 == 0 ? game.m_openingTime : 210000;
    for (int day = 0; day < 3; ++day) {
        list.ScheduleDay(game);
        std::set<int> minutes;
        for (const EventRecord& e : list.m_events) {
            Check(e.fireTime != EventRecord::kTimeToDraw);
            Check(e.daysLeft >= 0);
            if (e.time == EventRecord::kNoTime && e.fireTime != EventRecord::kNoTime)
                Check(minutes.insert(e.fireTime).second);
        }
        EventRecord fired;
        for (int hhmm : {1100, 1101, 1200, 2100, list.m_events[0].fireTime}) {
            int n = 0;
            while (list.Trigger(hhmm, game, fired)) {
                Check(++n <= 3);
                // Without settings there is no sound: the event stays
                // silent, so its script is run by hand.
                game.RunEvent(fired);
                game.RunScript(fired, n % 2, 1 - n % 2);
            }
        }
        Check(game.m_weekday >= 1 && game.m_weekday <= 7);
        Check(game.Figure(FIG_LEVEL) >= 0 && game.Figure(FIG_LEVEL) <= 5);
        Check(game.m_weather >= 0 && game.m_weather <= 4);
    }
    SetRandomSeedClock(nullptr);
    return 0;
}
