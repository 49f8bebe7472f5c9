/*
 * Paints the window's caption and lays out its two buttons. The setters store a title, icon or
 * active state and ask for a repaint, and paintEvent then draws from left to right: background,
 * icon, frame title, document title. Each piece starts where the one before ended, and all text
 * stops short of the minimise button, whose place comes from resizeEvent. Button clicks are passed
 * on as signals, while a left press on the bar itself starts a window move.
 */
#include "app/CaptionBar.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace {

QColor ToColor(CaptionRgb c) {
    return QColor(c.r, c.g, c.b);
}

QFont TitleFont(const QFont& base) {
    // A bold book face; the nearest serif when the machine lacks it.
    QFont font(QStringLiteral("Book Antiqua"));
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    // pixelSize() is -1 for a font whose size was set in points, and 13 pixels is used then.
    font.setPixelSize(base.pixelSize() > 0 ? base.pixelSize() : 13);
    return font;
}

} // namespace

CCaptionBar::CCaptionBar(QWidget* window) : QWidget(window), m_window(window) {
    setFixedHeight(kHeight);
    // Qt no longer clears the background, so paintEvent has to cover the full rectangle itself.
    // Both of its branches do so before anything else is drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_minimize = MakeButton(QStyle::SP_TitleBarMinButton);
    m_close = MakeButton(QStyle::SP_TitleBarCloseButton);
    connect(m_minimize, &QToolButton::clicked, this, &CCaptionBar::minimizeClicked);
    connect(m_close, &QToolButton::clicked, this, &CCaptionBar::closeClicked);
}

QToolButton* CCaptionBar::MakeButton(QStyle::StandardPixmap pixmap) {
    auto* button = new QToolButton(this);
    button->setIcon(style()->standardIcon(pixmap));
    button->setFixedSize(kHeight - 4, kHeight - 6);
    // Without this a click on the button would take the keyboard focus away from the widget that
    // has it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    return button;
}

void CCaptionBar::SetTitles(const QString& frameTitle, const QString& documentTitle) {
    m_frameTitle = frameTitle;
    m_documentTitle = documentTitle;
    update();
}

void CCaptionBar::SetActive(bool active) {
    if (m_active == active)
        return;
    m_active = active;
    update();
}

void CCaptionBar::SetIcon(const QIcon& icon) {
    m_icon = icon;
    update();
}

void CCaptionBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // With a bar 20 high and buttons of 16 by 14, y is 3, the close button starts at width - 18
    // and the minimise button at width - 36. The close button must be moved first, as the other is
    // placed from it.
    const int y = (height() - m_close->height()) / 2;
    m_close->move(width() - m_close->width() - 2, y);
    m_minimize->move(m_close->x() - m_minimize->width() - 2, y);
}

void CCaptionBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width();
    const int h = height();
    if (m_active) {
        for (const CaptionStrip& strip : CaptionGradient(w, kActiveCaption))
            p.fillRect(strip.left, 0, strip.right - strip.left, h, ToColor(strip.color));
    } else {
        p.fillRect(rect(), ToColor(kInactiveCaption));
    }

    int x = 2;
    if (!m_icon.isNull()) {
        const int size = h - 4;
        m_icon.paint(&p, x, 2, size, size);
        x += size;
    }
    x += 2;
    // The text may use [x, right). With an icon x is 20 here, without one it is 4, and right lies
    // 4 pixels before the minimise button. A very narrow window leaves no room and gets no text.
    const int right = m_minimize->x() - 4;
    if (right <= x)
        return;

    const QFont captionFont = font();
    const QFont titleFont = TitleFont(captionFont);
    const QFontMetrics titleMetrics(titleFont);
    // The space separates the two titles and is measured with the first one, so the document title
    // starts after it.
    const QString title = m_frameTitle + QLatin1Char(' ');
    p.setFont(titleFont);
    p.setPen(Qt::white);
    const QString shownTitle = titleMetrics.elidedText(title, Qt::ElideRight, right - x);
    p.drawText(QRect(x, 0, right - x, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownTitle);
    x += titleMetrics.horizontalAdvance(shownTitle);
    // A shortened frame title has used up the room, so the document title is drawn only after a
    // complete one.
    if (shownTitle != title || x >= right || m_documentTitle.isEmpty())
        return;

    const QFontMetrics captionMetrics(captionFont);
    p.setFont(captionFont);
    p.setPen(ToColor(m_active ? ActiveTitleColor(kCaptionText) : kInactiveCaptionText));
    p.drawText(QRect(x, 0, right - x, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               captionMetrics.elidedText(m_documentTitle, Qt::ElideRight, right - x));
}

void CCaptionBar::mousePressEvent(QMouseEvent* event) {
    // windowHandle() is null until the native window exists. The move itself is left to the window
    // system, so no mouse move handling is needed here.
    if (event->button() == Qt::LeftButton && m_window && m_window->windowHandle()) {
        m_window->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}
