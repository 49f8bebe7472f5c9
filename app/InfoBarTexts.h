#pragma once
// What the information bar shows, worked out under the game lock on the
// render thread and handed to the bar's window by value: where the shop is,
// its name, the date and time, the funds, today's guests and sales, the
// street through the window and the message line.
#include "fw/CString.h"

#include <cstdint>

class CGame;

struct InfoBarTexts {
    CString location;       // 1100
    CString restaurant;     // 1101
    CString date;           // 1097
    CString clock;          // 1105
    CString funds;          // 1102
    CString guests;         // 1103
    CString sales;          // 1104
    CString message;        // 1098
    int weatherPattern = 0; // the start-up picture behind 1099
    bool operator==(const InfoBarTexts&) const = default;
};

// The bar's texts for the game as it stands.
InfoBarTexts FormatInfoBar(const CGame& game, const CString& location, const CString& restaurant,
                           const CString& message);

// The message line: a text shown until the first clock step after its time
// has run out, which still shows it and then clears it for the next one.
class CInfoBarMessage {
public:
    void Set(const CString& text, int milliseconds, std::int64_t now);
    const CString& Text() const { return m_text; }
    // After the bar has been written: an expired text goes.
    void AfterUpdate(std::int64_t now);

private:
    CString m_text;
    std::int64_t m_expiry = 0;
};
