/*
 * Copies the dialog and builds its texts from an event; SetEvent formats the random factor into
 * the message just once.
 */
#include "sim/EventDialog.h"

#include "sim/EventMessageFormat.h"

std::unique_ptr<CTimedDialog> CEventDialog::Clone() const {
    return std::make_unique<CEventDialog>(*this);
}

void CEventDialog::SetEvent(const EventRecord& event) {
    m_event = event;
    m_image = event.image;
    m_message = FormatEventMessage(event.message, event.randomFactor);
    m_button1 = event.button1;
    m_button2 = event.button2;
}
