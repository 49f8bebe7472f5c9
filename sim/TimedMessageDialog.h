#pragma once
// A notice for the player: a text with a message-box icon (the game uses the
// exclamation icon) in a small dialog that closes by itself.
#include "fw/CString.h"
#include "sim/TimedDialog.h"

class CTimedMessageDialog : public CTimedDialog {
public:
    static constexpr const char* kKind = "message";

    CTimedMessageDialog(CString text, unsigned icon) : m_text(std::move(text)), m_icon(icon) {}

    std::string GetKind() const override { return kKind; }
    std::unique_ptr<CTimedDialog> Clone() const override;

    const CString& GetText() const { return m_text; }
    // One of the MB_ICON... values of fw/MessageService.h.
    unsigned GetIcon() const { return m_icon; }

private:
    CString m_text;
    unsigned m_icon;
};
