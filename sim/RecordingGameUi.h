#pragma once
// A user interface for tests: it shows nothing, keeps every request in
// order, and answers dialogs and message boxes from queues of scripted
// results. A dialog with no scripted result behaves as if its time ran out
// (2). The sound slots remember what was loaded and what plays, and a path
// can be made to fail loading.
#include "fw/CString.h"
#include "sim/GameUi.h"
#include "sim/TimedDialog.h"

#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class CRecordingGameUi : public IGameUi {
public:
    struct DialogRun {
        std::shared_ptr<const CTimedDialog> dialog; // a copy of what was shown
        int milliseconds = 0;
        int result = 0;
    };
    struct TimedMessage {
        CString text;
        unsigned icon = 0;
        int milliseconds = 0;
        int result = 0;
    };
    struct MessageBoxRequest {
        CString text;
        unsigned style = 0;
    };
    // One sound-slot call: "open", "load", "play", "stop", "free".
    struct SoundCall {
        std::string op;
        int slot = -1;
        CString path;      // load
        bool loop = false; // play
        bool operator==(const SoundCall&) const = default;
    };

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

    // ---- Script ----------------------------------------------------------
    void QueueDialogResult(int result);
    void QueueMessageBoxResult(int result);
    // What opening the sound system reports (SOUND_MIXING_A unless set).
    void SetSoundBackend(int backend);
    void FailLoading(const CString& path);

    // ---- Record ----------------------------------------------------------
    std::vector<DialogRun> Dialogs() const;
    // The dialogs that were notices, in order.
    std::vector<TimedMessage> TimedMessages() const;
    std::vector<MessageBoxRequest> MessageBoxes() const;
    std::vector<SoundCall> SoundCalls() const;
    std::vector<CString> Movies() const;
    int Repaints() const;
    // Begin minus end calls of the wait cursor.
    int WaitCursorDepth() const;
    void Clear();

private:
    static constexpr int kSlots = 32;

    mutable std::mutex m_lock;
    std::deque<int> m_dialogResults;
    std::deque<int> m_messageBoxResults;
    int m_backend = SOUND_MIXING_A;
    std::set<std::string> m_failingPaths;
    bool m_loaded[kSlots] = {};
    bool m_playing[kSlots] = {};

    std::vector<DialogRun> m_dialogs;
    std::vector<MessageBoxRequest> m_messageBoxes;
    std::vector<SoundCall> m_sound;
    std::vector<CString> m_movies;
    int m_repaints = 0;
    int m_waitCursor = 0;
};
