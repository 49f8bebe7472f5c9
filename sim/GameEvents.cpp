// The game's events: today's plan at each new day, the events due in a
// minute, and how a fired event reaches the player.
#include "sim/Game.h"

#include "data/AppSettings.h"
#include "data/ShopSite.h"
#include "fw/MessageService.h"
#include "sim/EventDialog.h"

namespace {

constexpr unsigned kNoSoundFile = 541;

} // namespace

void CGame::ScheduleTodaysEvents() {
    m_events.ScheduleDay(*this);
}

void CGame::RunDueEvents(int hhmm) {
    // Each event fires once: the list forgets its time as it hands it out.
    EventRecord fired;
    while (m_events.Trigger(hhmm, *this, fired))
        RunEvent(fired);
}

void CGame::RunEvent(const EventRecord& event) {
    CEventDialog dialog;
    // An event is heard before it is seen: without its sound it stays
    // silent and does nothing this time. A file that names no sound is
    // told like a sound that is not there.
    CString sound;
    if (m_context.settings) {
        if (event.sound.IsEmpty())
            AfxMessageBox(kNoSoundFile, MB_ICONSTOP, event.sound);
        else
            sound = m_context.settings->FindSoundFile(event.sound);
    }
    if (sound.IsEmpty())
        return;
    PlayWave(sound);

    EventRecord shown = event;
    if (shown.message == "$sscomment")
        shown.message = m_site ? m_site->m_comment : CString();
    dialog.SetEvent(shown);
    const bool first = RunTimedDialog(&dialog, shown.delay) == IDOK;
    RunScript(shown, first ? 1 : 0, first ? 0 : 1);
}
