#pragma once
// The game's scripted incidents: each event file becomes one record, and the
// game keeps the list whole, also in its saved games. Every morning the list
// plans the day (which events happen and at what minute); the clock then asks
// it at every step whether an event is due.
//
// An event file (*.evt) has up to five sections, each closed by "[end]" or
// "[END]" or the end of the file:
//   [event]   *name word, *rate number-or-variable, *time open|close|hhmm,
//             *period days, *random lo hi (keys compared lower-cased)
//   [where]   conditions that must all hold for the event to be planned
//   [run]     one condition checked when it is due (the last line counts)
//   [dialog]  *image *msg *button1 *button2 *sound *delay (keys as written)
//   [proc]    the script
// Only the word after a key is read; a text with blanks is quoted.
#include "fw/CString.h"

#include <cstdint>
#include <vector>

class CAppSettings;
class CGame;
class CStdioFile;

struct EventRecord {
    // "*time" and the day's firing time.
    static constexpr std::int32_t kNoTime = -99; // a random time / not today
    static constexpr std::int32_t kAtOpening = -1;
    static constexpr std::int32_t kAtLastOrder = -2;
    static constexpr std::int32_t kTimeToDraw = -3;

    CString name;
    std::vector<CString> conditions; // "[where]": all must hold
    CString runCondition;            // "[run]": checked when it fires; empty always
    CString rate;                    // a number or a script variable, in percent
    std::int32_t reserved = 0;
    std::int32_t time = kNoTime; // hhmm, or one of the codes above
    std::int32_t fireTime = kNoTime;
    std::int32_t period = 0;   // days of pause after firing
    std::int32_t daysLeft = 0; // of the pause
    double randomFactor = 0.0;
    CString image;
    CString message;
    CString button1;
    CString button2;
    CString sound;
    CString script;         // "[proc]" lines, each followed by a blank
    std::int32_t delay = 0; // ms the dialog stays up at most

    bool operator==(const EventRecord&) const = default;
};

class CEventList {
public:
    // A day's random minutes are drawn this often at most before the last
    // draw is taken as it is.
    static constexpr int kMaxMinuteDraws = 200000;

    // Empties the list and reads every "*.evt" of the event folders, folder
    // by folder in list order and file by file in name order. A file that
    // cannot be opened ends the reading of its folder; when it was the
    // folder's first file, nothing more is read at all. 1 when the last file
    // read could be read (also when there was none), else 0. Without
    // settings the list just stays empty.
    int LoadAll(const CAppSettings* settings);
    // Reads one file into a new event at the end of the list; 0 (after the
    // file's own error text, stop icon) when it cannot be opened.
    int LoadFile(const CString& path);
    // Reads the sections of an open file into a new event at the end of the
    // list. Always 1: what a file does not say keeps its default.
    int ParseFile(CStdioFile& file);

    // Plans today: which events happen and at what minute. The random
    // numbers are reseeded from the clock first.
    void ScheduleDay(CGame& game);
    // Whether an event is already planned for that minute (hhmm). Events
    // planned for the opening or the last order do not take a minute.
    bool HasTime(int hhmm) const;
    // Whether every "[where]" condition of the event holds; false for an
    // index outside the list.
    bool CheckConditions(int index, CGame& game) const;
    // The first event due at this minute whose "[run]" condition holds: 1
    // with its copy in out, its pause started. Events due now whose
    // condition fails are dropped for the day. 0 when nothing (more) is due.
    int Trigger(int hhmm, CGame& game, EventRecord& out);

    std::int32_t m_reserved = 0;
    std::vector<EventRecord> m_events;

private:
    // A free minute of the business hours o..c (hhmm) for a random-time
    // event, or kNoTime when every minute is taken.
    int DrawFreeMinute(int o, int c) const;
};
