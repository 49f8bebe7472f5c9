#pragma once
// The information bar: a small floating tool window above the main window
// with the shop's place and name, the date and time, the funds, today's
// guests and sales, the street through the window and the message line. It
// cannot be closed by the player; it comes and goes with the game.
#include "app/InfoBarTexts.h"
#include "fw/qt/Wnd.h"

class CInfoBarPicture;
class QWidget;

class CInfoBar : public CWnd {
public:
    static constexpr int kTemplateId = 155;
    static constexpr int kBarId = 59396;

    // A tool window of the owner's (it stays above it).
    explicit CInfoBar(QWidget* owner);
    ~CInfoBar() override;

    // Writes the texts in the bar's order and repaints the picture.
    void Write(const InfoBarTexts& texts);
    int WeatherPattern() const;

private:
    CInfoBarPicture* m_picture = nullptr;
};
