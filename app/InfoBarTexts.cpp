/*
 * Turns the game's state into plain texts by value, so the result can be shown later without
 * touching the game again. FormatInfoBar only reads, and the message it is given is copied as it
 * stands. CInfoBarMessage keeps that line and its expiry time apart from the game, on a clock
 * supplied by the caller.
 */
#include "app/InfoBarTexts.h"

#include "data/TextFunctions.h"
#include "sim/Game.h"

namespace {

// Pads with a space, not a zero: 5 gives " 5" and 12 gives "12". Longer numbers are not cut.
CString Pad2(int value) {
    CString text;
    text.Format("%2d", value);
    return text;
}

} // namespace

InfoBarTexts FormatInfoBar(const CGame& game, const CString& location, const CString& restaurant,
                           const CString& message) {
    InfoBarTexts texts;
    texts.location = location;
    texts.restaurant = restaurant;
    const CTime& time = game.m_gameTime;
    // "第%2d年 %2d月 %2d日" and the weekday, put together in Big5.
    texts.date = CString::FromUtf8("第") + Pad2(game.m_years) + CString::FromUtf8("年 ") +
                 Pad2(time.GetMonth()) + CString::FromUtf8("月 ") + Pad2(time.GetDay()) +
                 CString::FromUtf8("日") + GetWeekdayName(game.m_weekday);
    texts.clock.Format("%02d:%02d", time.GetHour(), time.GetMinute());
    texts.funds = FormatMoney(game.Figure(FIG_FUNDS));
    int guests = 0;
    int sales = 0;
    game.GetTodayTotals(guests, sales);
    texts.guests.Format("%d", guests);
    texts.sales = FormatMoney(sales);
    texts.message = message;
    texts.weatherPattern = game.m_windowViewPattern;
    return texts;
}

void CInfoBarMessage::Set(const CString& text, int milliseconds, std::int64_t now) {
    m_text = text;
    // Set at 1000 for 3000 milliseconds, the text expires at 4000: AfterUpdate(4000) keeps it and
    // AfterUpdate(4001) clears it. A new text replaces the old one together with its time.
    m_expiry = now + milliseconds;
}

void CInfoBarMessage::AfterUpdate(std::int64_t now) {
    if (!m_text.IsEmpty() && now > m_expiry)
        m_text.Empty();
}
