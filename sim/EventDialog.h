#pragma once
// The event dialog: a picture, the event's message and one or two answer
// buttons. The game hands it a copy of the fired event; the texts here are
// exactly what the window shows. The window finds the picture along the
// image folders itself (a missing picture leaves the message and buttons).
// OK (1) is the first answer; the second button ends the dialog with
// kSecondButton, and every other ending (the close box, the time limit)
// counts as the second answer too.
#include "fw/CString.h"
#include "sim/EventList.h"
#include "sim/TimedDialog.h"

class CEventDialog : public CTimedDialog {
public:
    static constexpr const char* kKind = "event";
    static constexpr int kSecondButton = 50;

    std::string GetKind() const override { return kKind; }
    std::unique_ptr<CTimedDialog> Clone() const override;

    // Takes a copy of the event and builds the texts from it: the message
    // with the event's factor formatted in, the button captions.
    void SetEvent(const EventRecord& event);
    const EventRecord& GetEvent() const { return m_event; }

    CString m_image;   // picture file name (1124); empty for none
    CString m_message; // 1148
    // The OK button's caption; empty keeps the button's own.
    CString m_button1;
    // The second button (50) is shown only with a caption.
    CString m_button2;
    bool ShowsSecondButton() const { return !m_button2.IsEmpty(); }

private:
    EventRecord m_event;
};
