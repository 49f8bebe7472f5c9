/*
 * Plays music and effects through two wave slots of m_ui, behind one gate: until OpenSound has run
 * with a usable back end, the other public calls return without doing anything. That includes
 * SetBgmFile, which then does not keep the path either, so the sound system has to be opened
 * first. A change of music frees the old wave and goes through PlayBgm, which loads first and then
 * looks at the music option.
 */
#include "sim/GameSound.h"

#include "data/AppSettings.h"
#include "fw/MessageService.h"
#include "fw/StringTable.h"
#include "sim/GameUi.h"

namespace {

constexpr unsigned kCannotOpenId = 536; // "%1 : ..." cannot be opened

} // namespace

void CGameSound::OpenSound() {
    if (!m_ui)
        return;
    m_backend = m_ui->OpenSound();
    m_opened = 1;
}

bool CGameSound::IsAvailable() const {
    return m_ui && m_opened && m_backend != SOUND_NO_DEVICE && m_backend != SOUND_NOT_OPEN;
}

bool CGameSound::MusicOn() const {
    return !m_settings || m_settings->m_music != 0;
}

bool CGameSound::EffectsOn() const {
    return !m_settings || m_settings->m_soundEffects != 0;
}

// Uses m_ui unchecked, because its callers have already passed IsAvailable.
void CGameSound::TellNotLoaded(const CString& path) {
    m_ui->ShowMessageBox(FormatMessage1(LoadStringId(kCannotOpenId), path), MB_ICONEXCLAMATION);
}

void CGameSound::PlayBgm() {
    if (!IsAvailable() || m_bgmFile.IsEmpty())
        return;
    // The music is loaded even with the option off, so switching it on
    // later only has to play it.
    if (!m_ui->LoadWave(SOUND_SLOT_MUSIC, m_bgmFile)) {
        TellNotLoaded(m_bgmFile);
        return;
    }
    if (MusicOn())
        m_ui->PlayWave(SOUND_SLOT_MUSIC, true);
}

// Restarting does not look at the music option; that is left to the caller.
void CGameSound::PauseBgm(int pause) {
    if (!IsAvailable())
        return;
    if (pause == 0)
        m_ui->PlayWave(SOUND_SLOT_MUSIC, true);
    else if (m_ui->IsWavePlaying(SOUND_SLOT_MUSIC))
        m_ui->StopWave(SOUND_SLOT_MUSIC);
}

void CGameSound::StopBgm() {
    if (!IsAvailable())
        return;
    m_ui->FreeWave(SOUND_SLOT_MUSIC);
}

void CGameSound::SetBgmFile(const CString& path) {
    if (!IsAvailable() || path == m_bgmFile)
        return;
    // Stored before the restart because PlayBgm reads m_bgmFile; an empty path just leaves the
    // music stopped.
    m_bgmFile = path;
    StopBgm();
    PlayBgm();
}

void CGameSound::PlayWave(const CString& path) {
    if (!IsAvailable())
        return;
    if ((m_backend != SOUND_MIXING_A && m_backend != SOUND_MIXING_B) || !EffectsOn())
        return;
    m_ui->FreeWave(SOUND_SLOT_EFFECT);
    if (!m_ui->LoadWave(SOUND_SLOT_EFFECT, path)) {
        TellNotLoaded(path);
        return;
    }
    m_ui->PlayWave(SOUND_SLOT_EFFECT, false);
}
