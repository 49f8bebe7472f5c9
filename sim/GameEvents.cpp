// The game's events: today's plan at each new day, the events due in a
// minute, and the script language they run.
#include "sim/Game.h"

void CGame::ScheduleTodaysEvents() {}

void CGame::RunDueEvents(int /*hhmm*/) {}
