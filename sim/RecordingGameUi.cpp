/*
 * Stands in for the game's windows and sound by logging each request and answering from values set
 * beforehand. Dialogs and message boxes draw on separate queues, first in, first out, and fall
 * back to a default when theirs is empty. Sound calls also update a loaded and a playing flag per
 * slot, which later calls depend on. One mutex guards all of this, and the getters return copies,
 * so a result already fetched is not changed by later calls.
 */
#include "sim/RecordingGameUi.h"

#include "fw/MessageService.h"
#include "sim/TimedMessageDialog.h"

int CRecordingGameUi::RunModalDialog(CTimedDialog& dialog, int milliseconds) {
    DialogRun run;
    // Cloned before the window is attached, so the log keeps the dialog as it was handed in.
    run.dialog = dialog.Clone();
    run.milliseconds = milliseconds;
    // The window comes up and goes again at once. A dialog without time, or
    // one the watchdog closed before its window was up, goes unanswered.
    const bool up = dialog.AttachWindow([] {}) && (milliseconds > 0 || milliseconds == DIALOG_NO_TIME_LIMIT);
    {
        // The lock covers only the queue and the log. The mutex is not recursive, so dialog code
        // calling back into this object under it would deadlock.
        std::lock_guard<std::mutex> lock(m_lock);
        run.result = IDCANCEL;
        if (!m_dialogResults.empty()) {
            if (up)
                run.result = m_dialogResults.front();
            // An answer is used up even when the dialog could not take it: with one queued answer,
            // a dialog given 0 ms returns IDCANCEL and the next one finds the queue empty.
            m_dialogResults.pop_front();
        }
        m_dialogs.push_back(run);
    }
    dialog.DetachWindow();
    return run.result;
}

int CRecordingGameUi::ShowMessageBox(const CString& text, unsigned style) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_messageBoxes.push_back({text, style});
    // A queued answer is returned as it is, without checking that the style offers such a button.
    if (m_messageBoxResults.empty())
        return DefaultMessageResult(style);
    const int result = m_messageBoxResults.front();
    m_messageBoxResults.pop_front();
    return result;
}

void CRecordingGameUi::RepaintMainWindow() {
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_repaints;
}

int CRecordingGameUi::OpenSound() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_sound.push_back({"open", -1, CString(), false});
    return m_backend;
}

bool CRecordingGameUi::LoadWave(int slot, const CString& path) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_sound.push_back({"load", slot, path, false});
    // A slot out of range is still logged, but touches no flags.
    if (slot < 0 || slot >= kSlots)
        return false;
    // Loading ends what the slot was playing, and a failed load also leaves it unloaded, whatever
    // it held before.
    m_playing[slot] = false;
    m_loaded[slot] = m_failingPaths.count(path.str()) == 0;
    return m_loaded[slot];
}

void CRecordingGameUi::PlayWave(int slot, bool loop) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_sound.push_back({"play", slot, CString(), loop});
    // No playing time is simulated: even an unlooped wave counts as playing until its slot is
    // stopped, freed or loaded again.
    if (slot >= 0 && slot < kSlots && m_loaded[slot])
        m_playing[slot] = true;
}

// The wave stays loaded, so it can be played again without another load; after FreeWave it cannot.
void CRecordingGameUi::StopWave(int slot) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_sound.push_back({"stop", slot, CString(), false});
    if (slot >= 0 && slot < kSlots)
        m_playing[slot] = false;
}

bool CRecordingGameUi::IsWavePlaying(int slot) const {
    std::lock_guard<std::mutex> lock(m_lock);
    return slot >= 0 && slot < kSlots && m_playing[slot];
}

void CRecordingGameUi::FreeWave(int slot) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_sound.push_back({"free", slot, CString(), false});
    if (slot >= 0 && slot < kSlots) {
        m_loaded[slot] = false;
        m_playing[slot] = false;
    }
}

void CRecordingGameUi::BeginWaitCursor() {
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_waitCursor;
}

void CRecordingGameUi::EndWaitCursor() {
    std::lock_guard<std::mutex> lock(m_lock);
    --m_waitCursor;
}

void CRecordingGameUi::PlayMovie(const CString& name) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_movies.push_back(name);
}

void CRecordingGameUi::QueueDialogResult(int result) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_dialogResults.push_back(result);
}

void CRecordingGameUi::QueueMessageBoxResult(int result) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_messageBoxResults.push_back(result);
}

void CRecordingGameUi::SetSoundBackend(int backend) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_backend = backend;
}

// Matches the exact path text and affects later loads only; a slot already loaded keeps its wave.
void CRecordingGameUi::FailLoading(const CString& path) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_failingPaths.insert(path.str());
}

std::vector<CRecordingGameUi::DialogRun> CRecordingGameUi::Dialogs() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_dialogs;
}

std::vector<CRecordingGameUi::TimedMessage> CRecordingGameUi::TimedMessages() const {
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<TimedMessage> out;
    for (const DialogRun& run : m_dialogs) {
        // Other kinds of dialog are skipped, so positions here can differ from those in Dialogs().
        if (const auto* message = dynamic_cast<const CTimedMessageDialog*>(run.dialog.get()))
            out.push_back({message->GetText(), message->GetIcon(), run.milliseconds, run.result});
    }
    return out;
}

std::vector<CRecordingGameUi::MessageBoxRequest> CRecordingGameUi::MessageBoxes() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_messageBoxes;
}

std::vector<CRecordingGameUi::SoundCall> CRecordingGameUi::SoundCalls() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_sound;
}

std::vector<CString> CRecordingGameUi::Movies() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_movies;
}

int CRecordingGameUi::Repaints() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_repaints;
}

int CRecordingGameUi::WaitCursorDepth() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_waitCursor;
}

// Empties the logs and the repaint count only. Queued answers, slot flags, failing paths, the
// sound backend and the wait cursor depth carry over, so a leftover answer still goes to the next
// dialog.
void CRecordingGameUi::Clear() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_dialogs.clear();
    m_messageBoxes.clear();
    m_sound.clear();
    m_movies.clear();
    m_repaints = 0;
}
