#pragma once
// The game's scripted incidents: each event file becomes one record, and the
// game keeps the list whole, also in its saved games.
#include "fw/CString.h"

#include <cstdint>
#include <vector>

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
    std::int32_t m_reserved = 0;
    std::vector<EventRecord> m_events;
};
