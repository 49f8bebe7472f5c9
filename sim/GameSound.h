#pragma once
// The game's music and sound effects: the background music plays looping in
// slot 0 of the sound system, each effect once in slot 1. Effects need a back
// end that mixes, so that on the single-sound fallback they never cut the
// music off. Nothing sounds until the sound system is open, and a file that
// cannot be loaded is told to the player in a plain message box; the game
// goes on without it.
#include "fw/CString.h"

class CAppSettings;
class IGameUi;

class CGameSound {
public:
    // ui and settings may be none: no sound, and without settings both
    // options count as on.
    CGameSound(IGameUi* ui, const CAppSettings* settings) : m_ui(ui), m_settings(settings) {}

    // Opens the sound system once, for the main window.
    void OpenSound();
    void PlayBgm();
    // 1 stops the music; 0 starts the loop again from its beginning.
    void PauseBgm(int pause);
    void StopBgm();
    // A different file replaces the music; the same path changes nothing.
    void SetBgmFile(const CString& path);
    // path is the full path the sound-file search found.
    void PlayWave(const CString& path);

    // The back end reported when the sound system was opened (SOUND_...).
    int m_backend = 0;
    int m_opened = 0;
    // Path of the background music; empty for none.
    CString m_bgmFile;

private:
    bool IsAvailable() const;
    bool MusicOn() const;
    bool EffectsOn() const;
    void TellNotLoaded(const CString& path);

    IGameUi* m_ui;
    const CAppSettings* m_settings;
};
