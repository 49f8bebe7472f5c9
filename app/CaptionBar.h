#pragma once
// The main window's own caption, painted by the game: a fade from the
// caption colour to black, the small icon at the left, the title "Korvel"
// in a bold book face followed by the restaurant's name, and the minimise
// and close buttons at the right. The window has no system frame, so
// dragging the caption moves it.
#include "app/CaptionGradient.h"

#include <QIcon>
#include <QString>
#include <QStyle>
#include <QWidget>

class QToolButton;

class CCaptionBar : public QWidget {
    Q_OBJECT
public:
    // The colours of the classic desktop the game was made for.
    static constexpr CaptionRgb kActiveCaption{0, 0, 128};
    static constexpr CaptionRgb kInactiveCaption{128, 128, 128};
    static constexpr CaptionRgb kCaptionText{255, 255, 255};
    static constexpr CaptionRgb kInactiveCaptionText{192, 192, 192};
    static constexpr int kHeight = 20;

    explicit CCaptionBar(QWidget* window);

    void SetTitles(const QString& frameTitle, const QString& documentTitle);
    void SetActive(bool active);
    bool IsActive() const { return m_active; }
    void SetIcon(const QIcon& icon);

signals:
    void minimizeClicked();
    void closeClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* MakeButton(QStyle::StandardPixmap pixmap);

    QWidget* m_window;
    QString m_frameTitle;
    QString m_documentTitle;
    QIcon m_icon;
    bool m_active = true;
    QToolButton* m_minimize = nullptr;
    QToolButton* m_close = nullptr;
};
