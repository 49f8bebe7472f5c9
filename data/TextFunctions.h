#pragma once
// Small text and number functions shared by the simulation, the view and the
// dialogs: the pending status message, money as text, weekday and weather
// names, and the game's random numbers.
#include "fw/CString.h"

#include <cstdint>

// The pending status message. The simulation posts a text with its display
// time; the view takes it over at the next clock step that moved the clock
// and then clears it. A newer message replaces one not shown yet. An empty
// text clears the message and its time, whatever time is passed.
void SetStatusMessage(const CString& text, int milliseconds);
void SetStatusMessageId(unsigned stringId, int milliseconds);
// The pending text (empty when none) and its display time. Does not clear it.
CString GetStatusMessage(int& milliseconds);

// Money as the game shows it: the absolute value with ',' every three digits
// and a leading '-' for a debt ("1,234,567", "-2,500", "0").
CString FormatMoney(int amount);

// 1..6 give Monday..Saturday, 7 gives Sunday; anything else an empty text.
CString GetWeekdayName(int weekday);
// 0..4 give fine, rain, cloudy, snow, other; anything else an empty text.
CString GetWeatherName(int weather);

// Random numbers: one generator per thread, state = state * 214013 + 2531011,
// the value drawn being bits 16..30 of the new state (0..32767). A thread that
// never seeds starts from state 1, so its numbers are the same every run.
//
// Seeds the calling thread from the wall clock in whole seconds. The render
// thread does this every frame, so frames within one second draw the same
// numbers; that is how the game has always behaved.
void SeedRandom();
// Seeds the calling thread with a given state.
void SeedRandomWith(std::uint32_t state);
// A number in 0..n-1 (the drawn value modulo n). For n <= 0 it returns 0
// without drawing, so such calls leave the thread's sequence where it was.
int Random(int n);

// The wall clock SeedRandom reads, in seconds since 1970. Tests put in a
// fixed clock; nullptr puts the system clock back.
using RandomSeedClock = std::int64_t (*)();
void SetRandomSeedClock(RandomSeedClock clock);
