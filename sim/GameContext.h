#pragma once
// What one game needs from the program around it: the player's settings, the
// global tables, the user interface, and the two clocks. Everything is handed
// in, so a test can run a game with fixed clocks and recording fakes and a
// second game in the same process shares nothing with the first.
#include <cstdint>
#include <functional>

class CAppSettings;
class CPatternRegistry;
struct GlobalInfo;
class IGameUi;

// Milliseconds of a monotonic clock that keeps counting from the machine's
// start, so warning intervals measured against a stamp of 0 pass at once.
std::int64_t SystemMilliseconds();
// The real calendar year of the wall clock.
int SystemYear();

struct GameContext {
    const CAppSettings* settings = nullptr; // pace table, month length, sound options
    const GlobalInfo* global = nullptr;     // starting funds, monthly temperatures
    IGameUi* ui = nullptr;                  // notices, timed dialogs, sounds
    CPatternRegistry* patterns = nullptr;   // the picture sheets people and items show
    // The multimedia clock: pacing, warnings and overlay expiry.
    std::function<std::int64_t()> milliseconds = SystemMilliseconds;
    // The wall clock's year: a new game starts on January 1st of it.
    std::function<int()> currentYear = SystemYear;
};
