// Event files, the day's plan and the events due at a minute.
#include "sim/EventList.h"

#include "data/AppSettings.h"
#include "data/DataLine.h"
#include "data/TextFunctions.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "sim/Game.h"
#include "sim/SimMath.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Reads the lines of one section up to its end marker or the end of the
// file and hands each to take.
template <class Take> void ReadSection(CStdioFile& file, Take take) {
    CString line;
    while (ReadDataLine(file, line) && !IsEndLine(line))
        take(line);
}

void ReadEventSection(CStdioFile& file, EventRecord& event) {
    ReadSection(file, [&event](const CString& line) {
        if (!IsKeyLine(line))
            return;
        const CTokenArray words(line);
        if (words.GetSize() < 2)
            return;
        const CString key = LowerKey(words[0]);
        const CString& value = words[1];
        if (key == "*name") {
            event.name = value;
        } else if (key == "*rate") {
            event.rate = value;
        } else if (key == "*time") {
            if (value == "open")
                event.time = EventRecord::kAtOpening;
            else if (value == "close")
                event.time = EventRecord::kAtLastOrder;
            else
                event.time = ParseInt(value);
        } else if (key == "*period") {
            event.period = ParseInt(value);
        } else if (key == "*random") {
            // Both ends are needed; a line that gives only one is ignored
            // like any other incomplete key line.
            if (words.GetSize() < 3)
                return;
            const std::int64_t lo = ParseInt(value);
            const std::int64_t hi = ParseInt(words[2]);
            const std::int64_t span = std::clamp<std::int64_t>(hi - lo, std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max());
            event.randomFactor = static_cast<double>(lo + Random(static_cast<int>(span))) * 0.1;
        }
    });
}

void ReadDialogSection(CStdioFile& file, EventRecord& event) {
    ReadSection(file, [&event](const CString& line) {
        const CTokenArray words(line);
        if (words.GetSize() < 2)
            return;
        const CString& key = words[0];
        const CString& value = words[1];
        if (key == "*image")
            event.image = value;
        else if (key == "*msg")
            event.message = FormatMessage1(value);
        else if (key == "*button1")
            event.button1 = value;
        else if (key == "*button2")
            event.button2 = value;
        else if (key == "*sound")
            event.sound = value;
        else if (key == "*delay")
            event.delay = ParseInt(value);
    });
}

bool HasWords(const CString& line) {
    return CTokenArray(line).GetSize() >= 1;
}

// The next minute of the clock face: minute 60 is the next hour, hour 24
// is midnight.
int NextMinute(int hhmm) {
    int h = hhmm / 100;
    int m = hhmm % 100 + 1;
    if (m >= 60) {
        m = 0;
        ++h;
    }
    if (h >= 24)
        h = 0;
    return h * 100 + m;
}

} // namespace

// ---- Reading ----------------------------------------------------------------

int CEventList::LoadAll(const CAppSettings* settings) {
    m_events.clear();
    if (!settings)
        return 1;
    int result = 1;
    for (const CString& folder : CDirectoryList(settings->GetDirectoryList(CAppSettings::kEvent))) {
        const std::vector<CString> names = fw::FindFiles(fw::JoinPath(folder, "*.evt"));
        for (std::size_t i = 0; i < names.size(); ++i) {
            result = LoadFile(fw::JoinPath(folder, names[i]));
            if (!result) {
                // A folder whose very first file fails is taken as a broken
                // list: nothing further is read.
                if (i == 0)
                    return result;
                break;
            }
        }
    }
    return result;
}

int CEventList::LoadFile(const CString& path) {
    CStdioFile file;
    CFileException error;
    if (!file.Open(path, &error)) {
        AfxMessageBox(error.GetErrorMessage(), MB_ICONSTOP);
        return 0;
    }
    return ParseFile(file);
}

int CEventList::ParseFile(CStdioFile& file) {
    EventRecord event;
    CString line;
    while (ReadDataLine(file, line)) {
        if (line == "[event]") {
            ReadEventSection(file, event);
        } else if (line == "[where]") {
            ReadSection(file, [&event](const CString& l) {
                if (HasWords(l))
                    event.conditions.push_back(l);
            });
        } else if (line == "[run]") {
            ReadSection(file, [&event](const CString& l) {
                if (HasWords(l))
                    event.runCondition = l;
            });
        } else if (line == "[dialog]") {
            ReadDialogSection(file, event);
        } else if (line == "[proc]") {
            ReadSection(file, [&event](const CString& l) {
                if (HasWords(l))
                    event.script += l + " ";
            });
        }
    }
    m_events.push_back(std::move(event));
    return 1;
}

// ---- The day's plan ---------------------------------------------------------

bool CEventList::CheckConditions(int index, CGame& game) const {
    if (index < 0 || index >= static_cast<int>(m_events.size()))
        return false;
    for (const CString& condition : m_events[static_cast<std::size_t>(index)].conditions)
        if (!game.EvalCondition(CTokenArray(condition)))
            return false;
    return true;
}

bool CEventList::HasTime(int hhmm) const {
    return std::any_of(m_events.begin(), m_events.end(),
                       [hhmm](const EventRecord& e) { return e.fireTime == hhmm; });
}

int CEventList::DrawFreeMinute(int o, int c) const {
    int t = 0;
    for (int draw = 0; draw < kMaxMinuteDraws; ++draw) {
        const int h = o / 100 + Random(c / 100 - o / 100);
        const int m = Random(60);
        t = h * 100 + m;
        if (o <= t && t <= c)
            break;
    }
    // Never on a minute another event has; past the last order the search
    // goes on from the opening. Once every minute of the day has been tried
    // the event is dropped for today rather than searched for forever.
    for (int moves = 0; HasTime(t); ++moves) {
        if (moves > 24 * 60)
            return EventRecord::kNoTime;
        t = NextMinute(t);
        if (t > c)
            t = o;
    }
    return t;
}

void CEventList::ScheduleDay(CGame& game) {
    SeedRandom();
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        EventRecord& event = m_events[i];
        // The conditions come first, then the pause, then the dice: an event
        // whose conditions fail draws no number.
        const bool scheduled = CheckConditions(static_cast<int>(i), game) && event.daysLeft < 1 &&
                               TruncToInt(game.GetValue(event.rate)) >= Random(101);
        if (scheduled)
            event.fireTime = event.time == EventRecord::kNoTime ? EventRecord::kTimeToDraw : event.time;
        else
            event.fireTime = EventRecord::kNoTime;
        if (event.daysLeft > 0)
            --event.daysLeft;
    }
    // The business hours of the day, as hhmm.
    const int o = game.m_openingTime / 100;
    const int c = game.m_lastOrderTime / 100;
    for (EventRecord& event : m_events)
        if (event.fireTime == EventRecord::kTimeToDraw)
            event.fireTime = DrawFreeMinute(o, c);
}

int CEventList::Trigger(int hhmm, CGame& game, EventRecord& out) {
    for (EventRecord& event : m_events) {
        int due = event.fireTime;
        if (due == EventRecord::kAtOpening)
            due = game.m_openingTime / 100;
        else if (due == EventRecord::kAtLastOrder)
            due = game.m_lastOrderTime / 100;
        if (due != hhmm || event.fireTime == EventRecord::kNoTime ||
            event.fireTime == EventRecord::kTimeToDraw)
            continue;
        const bool runs = event.runCondition.IsEmpty() || game.EvalCondition(CTokenArray(event.runCondition));
        event.fireTime = EventRecord::kNoTime;
        if (!runs)
            continue;
        // The day of firing is not counted by the next morning's plan.
        if (event.period <= 0)
            event.daysLeft = 0;
        else
            event.daysLeft =
                event.period < std::numeric_limits<std::int32_t>::max() ? event.period + 1 : event.period;
        out = event;
        return 1;
    }
    return 0;
}
