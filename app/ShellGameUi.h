#pragma once
// How the running game reaches the player in the windowed program. The
// simulation calls in on the render thread, holding the game lock: every
// window it asks for is run on the user-interface thread through the call
// queue while the render thread waits, application-modal over the main
// window, and tied to the game's timed-dialog handshake so its watchdog can
// close it. Sounds go straight to the sound library, which has its own lock.
//
// The shell closes the sound device while the program is in the background
// and while a movie plays. Meanwhile the game's sound requests are quietly
// dropped (its music is started again when the device comes back), so the
// game never tells the player that a sound could not be loaded just because
// the device was away.
#include "fw/CString.h"
#include "sim/GameUi.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class CDialog;
class CTimedDialog;

class CShellGameUi : public IGameUi {
public:
    // Makes the window that shows one kind of the game's dialogs, filled from
    // the dialog's data, with the given parent.
    using WindowFactory = std::function<std::unique_ptr<CDialog>(const CTimedDialog&, QWidget* parent)>;

    CShellGameUi();
    ~CShellGameUi() override;

    // The main window: parent of the dialogs and the sound device's window.
    void SetMainWindow(QWidget* window) { m_mainWindow = window; }
    // The widget repainted after a dialog covered it (the view).
    void SetRepaintTarget(QWidget* widget) { m_repaintTarget = widget; }
    // Where the game's movie requests go; posted to the UI thread.
    void SetMovieHandler(std::function<void(const CString&)> handler) { m_movieHandler = std::move(handler); }
    void RegisterWindow(const std::string& kind, WindowFactory factory);
    // The report windows and the notice window.
    void RegisterGameWindows();
    // The game's own window for a dialog (a report or a notice), or none.
    static std::unique_ptr<CDialog> MakeGameWindow(const CTimedDialog& dialog, QWidget* parent);

    // ---- IGameUi ---------------------------------------------------------
    int RunModalDialog(CTimedDialog& dialog, int milliseconds) override;
    int ShowMessageBox(const CString& text, unsigned style) override;
    void RepaintMainWindow() override;
    int OpenSound() override;
    bool LoadWave(int slot, const CString& path) override;
    void PlayWave(int slot, bool loop) override;
    void StopWave(int slot) override;
    bool IsWavePlaying(int slot) const override;
    void FreeWave(int slot) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void PlayMovie(const CString& name) override;

    // ---- The shell's side of the sound device (UI thread) ---------------
    bool IsSoundOpen() const;
    // Closes the device; the game's requests are dropped until it reopens.
    void CloseSoundDevice();
    // Opens it again for the main window; returns the library's code.
    int ReopenSoundDevice();

    // The window loop for one of the game's dialogs (UI thread): the
    // handshake, the modal run, the result.
    int RunDialogWindow(CTimedDialog& dialog);

private:
    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_repaintTarget;
    std::function<void(const CString&)> m_movieHandler;
    std::map<std::string, WindowFactory> m_factories;

    // Guards the device state together with each library call, so a request
    // never meets a device that closes in between.
    mutable std::mutex m_soundLock;
    bool m_soundOpen = false;
};
