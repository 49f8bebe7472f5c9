#pragma once
// The library's wave sounds: 32 slots, each holding one wave loaded from a
// file or from one of the program's own wave resources, played once or
// looping on one of its voices, stopped, asked and freed. The game keeps its
// music in slot 0 (looping) and the current effect in slot 1 (once).
//
// The sound system is opened with the main window and closed whenever the
// application loses activation or a movie plays, so opening and closing are
// cheap. Which rules apply is fixed when it opens and returned as the code:
//   3  with a window: every slot has up to 4 voices of its own, all mixed;
//   1  without a window: one sound at a time, a new play replaces it;
//  -1  the machine has no sound output: every load fails, nothing plays and
//      the game goes on silently until the system is closed again;
//   0  not open.
// (Code 2 belonged to a mixing library of the old platform and never comes
// back here.)
//
// Every function takes the sound system's own lock, so the interface thread
// can open, close and play music while the simulation plays effects under
// the game lock. Reports of failures are shown after the lock is let go.
#include "fw/CString.h"
#include "gfx/WaveDevice.h"

#include <cstddef>
#include <cstdint>

inline constexpr int KANVO_WAVE_SLOTS = 32;
inline constexpr int KANVO_WAVE_MAX_VOICES = 4;

inline constexpr int KANVO_WAVE_NO_DEVICE = -1;
inline constexpr int KANVO_WAVE_CLOSED = 0;
inline constexpr int KANVO_WAVE_SINGLE = 1;
inline constexpr int KANVO_WAVE_MIXER = 2;
inline constexpr int KANVO_WAVE_VOICES = 3;

// Opens the sound system and returns the code. While it is open (also with
// -1) it returns the code unchanged and opens nothing. The module is
// remembered for wave resources; the game passes none and its main window.
int KanvoWaveInit(void* module, void* window);
// Frees every slot and closes the output; the code is 0 again.
void KanvoWaveEnd();

// Loads a wave into an empty slot: from the file at the full game path
// `name`, or from the program's wave resource of that name. voices outside
// 1 to 4 asks for 4. 1 when the slot holds the wave afterwards, else 0 (a
// missing or unreadable file, a damaged or unplayable wave, a slot out of
// range or already filled, or a closed system).
int KanvoWaveLoad(const CString& name, bool fromFile, int slot, int voices = -1);
// Plays the slot from its start and returns the voice used, or -1 for an
// empty slot. Each play takes the slot's next voice in turn, cutting it off
// if it still sounds.
int KanvoWavePlay(int slot, bool loop);
// Stops one voice of the slot and rewinds it, or every voice with -1.
void KanvoWaveStop(int slot, int voice);
// 1 while the voice (or with -1 any voice) of the slot sounds, else 0.
int KanvoWaveIsPlaying(int slot, int voice);
// Stops the slot and empties it.
void KanvoFreeWave(int slot);
// Empties every slot.
void KanvoWaveFreeAll();
// Follows the application's activation. With one sound at a time, a looping
// wave starts again on activation and any sound stops otherwise.
void KanvoWaveActivate(bool active);

// Wave resources the program carries, found by name without regard to
// ASCII case. The bytes are copied.
void KanvoWaveAddResource(const CString& name, const std::uint8_t* data, std::size_t size);
void KanvoWaveRemoveResources();

// The output used from the next opening on. Empty: the machine's default
// output. Tests put a capture device or a missing one here.
void KanvoWaveSetDeviceFactory(WaveDeviceFactory factory);
