#pragma once
// The only way the simulation reaches the player: dialogs and message boxes,
// the sound system's slots, the wait cursor and movies. The application shell
// implements it; tests use CRecordingGameUi. Every call may come from the
// render thread while it holds the game lock, so whatever shows a window must
// run it on the user-interface thread while the caller waits, and such
// windows are application-modal. Status-line texts do not pass here: the game
// posts them as the pending status message, which the view takes over when
// the clock moves.
#include "fw/CString.h"

class CTimedDialog;

// The limit of a dialog that stays until the player answers it.
constexpr int DIALOG_NO_TIME_LIMIT = -1;

// Sound slots the game plays in.
constexpr int SOUND_SLOT_MUSIC = 0;
constexpr int SOUND_SLOT_EFFECT = 1;

// Back ends of the sound system, as opening it reports them.
constexpr int SOUND_NO_DEVICE = -1; // the machine has no wave device
constexpr int SOUND_NOT_OPEN = 0;   // no sound system open
constexpr int SOUND_SINGLE = 1;     // one sound at a time: no effects over the music
constexpr int SOUND_MIXING_A = 2;   // the two back ends that mix
constexpr int SOUND_MIXING_B = 3;

class IGameUi {
public:
    virtual ~IGameUi() = default;

    // ---- Dialogs ------------------------------------------------------------
    // Shows the dialog's window and runs it modally until the player answers
    // or the window is closed; returns what the window's loop returns (1 OK,
    // 2 cancel or closed, dialog-specific codes otherwise). While the window
    // is up it is attached to the dialog (CTimedDialog::AttachWindow), and it
    // is detached before this returns; when attaching refuses, the window
    // closes at once with 2. milliseconds is the dialog's time limit, which
    // the game's watchdog enforces: it is given for display only;
    // DIALOG_NO_TIME_LIMIT is a dialog that waits for the player.
    virtual int RunModalDialog(CTimedDialog& dialog, int milliseconds) = 0;
    // A plain message box (no time limit); returns the button pressed.
    virtual int ShowMessageBox(const CString& text, unsigned style) = 0;
    // Repaints the main window now, after a dialog has covered it.
    virtual void RepaintMainWindow() = 0;

    // ---- Sound ------------------------------------------------------------------
    // Opens the sound system for the main window; returns its back end
    // (SOUND_...).
    virtual int OpenSound() = 0;
    // Loads a wave file into a slot, replacing what was there; false when
    // the file cannot be loaded.
    virtual bool LoadWave(int slot, const CString& path) = 0;
    virtual void PlayWave(int slot, bool loop) = 0;
    virtual void StopWave(int slot) = 0;
    virtual bool IsWavePlaying(int slot) const = 0;
    virtual void FreeWave(int slot) = 0;

    // ---- Cursor and movies --------------------------------------------------
    // The wait cursor over a long operation; the calls pair up.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // Asks the main window to play a movie file; posted, the game goes on.
    virtual void PlayMovie(const CString& name) = 0;
};
