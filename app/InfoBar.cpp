/*
 * Builds the information bar and fills it from a ready-made InfoBarTexts. The constructor creates
 * the labels and registers the changing ones under numeric control ids, and Write later sends each
 * text to the same id, so the two must agree on the numbers. The street picture takes only a
 * pattern number, and its pixels are fetched when it is painted. Nothing here reads the game
 * itself.
 */
#include "app/InfoBar.h"

#include "fw/StringTable.h"
#include "fw/qt/QtText.h"
#include "gfx/PatternStore.h"

#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

// Control 1099: the start-up picture of the street through the window for
// the day's weather and hour, read straight from the pattern store (which
// has its own lock) whenever the bar repaints.
class CInfoBarPicture : public QWidget {
public:
    explicit CInfoBarPicture(QWidget* parent) : QWidget(parent) { setFixedSize(75, 52); }
    // Repaints even for an unchanged number, since the pixels stored under it may be different by
    // now.
    void SetPattern(int pattern) {
        m_pattern = pattern;
        update();
    }
    int Pattern() const { return m_pattern; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The black stays visible when there is no usable pattern. Otherwise the picture is
        // stretched over it to the widget's size.
        painter.fillRect(rect(), Qt::black);
        QImage image = PatternImage(m_pattern);
        if (!image.isNull())
            painter.drawImage(rect(), image);
    }

private:
    static QImage PatternImage(int pattern) {
        // Zero, the starting value of m_pattern, means no picture.
        if (pattern <= 0 || !PatIsValid(pattern))
            return QImage();
        std::uint8_t colors[PAT_COLOR_TABLE_SIZE];
        KanvoSurfaceDesc desc;
        // The colour table is copied before the lock is taken, so a failure in either call leaves
        // by this return with no lock to give back.
        if (!PatCopyColorTable(pattern, colors) || !PatLock(&desc, pattern))
            return QImage();
        QImage image(desc.width, desc.height, QImage::Format_RGB32);
        for (int y = 0; y < desc.height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < desc.width; ++x) {
                // Each pixel is an index into four-byte entries stored blue, green, red, hence the
                // reversed order in qRgb.
                const std::uint8_t* c = colors + 4 * *desc.Pixel(x, y);
                line[x] = qRgb(c[2], c[1], c[0]);
            }
        }
        // The one unlock for the lock above. The loops must not gain an early return, or the
        // pattern would stay locked. The image has its own copy of the pixels and can be used
        // afterwards.
        PatUnlock(&desc, pattern);
        return image;
    }

    int m_pattern = 0;
};

namespace {

// The bar's window: it has no close command and ignores a close asked for
// from outside.
class CInfoBarWindow : public QWidget {
public:
    // CustomizeWindowHint turns off the default window decorations, so only the title bar asked
    // for remains, without a close button. As a Tool window with a parent it stays above its
    // owner.
    explicit CInfoBarWindow(QWidget* owner)
        : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {}

protected:
    // An ignored close event leaves the window open, so requests that come without a button, such
    // as from the keyboard, are refused too.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

QLabel* FixedLabel(QWidget* parent, const char* utf8) {
    return new QLabel(QString::fromUtf8(utf8), parent);
}

// Makes an empty label and registers it under its id, which is how Write finds it. The captions
// made by FixedLabel never change and so have no id.
QLabel* Field(CWnd& wnd, QWidget* parent, int id, bool sunken = false) {
    auto* label = new QLabel(parent);
    if (sunken)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    wnd.AddControl(id, label);
    return label;
}

} // namespace

CInfoBar::CInfoBar(QWidget* owner) {
    QWidget* w = new CInfoBarWindow(owner);
    AttachWidget(w);
    w->setObjectName(QStringLiteral("InfoBar"));
    // Showing the bar must not take the activation, and with it the keyboard, from the main
    // window.
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* top = new QHBoxLayout(w);
    top->setContentsMargins(4, 4, 4, 4);
    m_picture = new CInfoBarPicture(w);
    top->addWidget(m_picture);

    // Three columns: the place, then the name over two; below them the date over two, then the
    // clock.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->addWidget(Field(*this, w, 1100), 0, 0);
    grid->addWidget(Field(*this, w, 1101), 0, 1, 1, 2);
    grid->addWidget(Field(*this, w, 1097), 1, 0, 1, 2);
    QLabel* clock = Field(*this, w, 1105);
    // The clock in the bar's own 16-point face.
    QFont font(ToQString(LoadStringId(400)));
    font.setPointSize(16);
    clock->setFont(font);
    grid->addWidget(clock, 1, 2);

    auto* money = new QGridLayout;
    money->addWidget(FixedLabel(w, "總資金："), 0, 0);
    money->addWidget(Field(*this, w, 1102), 0, 1, Qt::AlignRight);
    money->addWidget(FixedLabel(w, "圓"), 0, 2);
    money->addWidget(FixedLabel(w, "本日顧客數："), 1, 0);
    money->addWidget(Field(*this, w, 1103), 1, 1, Qt::AlignRight);
    money->addWidget(FixedLabel(w, "人"), 1, 2);
    money->addWidget(FixedLabel(w, "本日營業額："), 2, 0);
    money->addWidget(Field(*this, w, 1104), 2, 1, Qt::AlignRight);
    money->addWidget(FixedLabel(w, "圓"), 2, 2);

    auto* column = new QGridLayout;
    column->addLayout(grid, 0, 0);
    column->addLayout(money, 0, 1);
    QLabel* message = Field(*this, w, 1098, true);
    message->setMinimumWidth(300);
    // The message line spans both columns, under the date block and the money block.
    column->addWidget(message, 1, 0, 1, 2);
    top->addLayout(column);
}

// Replaces all fields at once, so a caller that wants to change one still has to hand over the
// full set. An empty text blanks its label.
void CInfoBar::Write(const InfoBarTexts& texts) {
    SetDlgItemText(1100, texts.location);
    SetDlgItemText(1101, texts.restaurant);
    SetDlgItemText(1097, texts.date);
    SetDlgItemText(1105, texts.clock);
    SetDlgItemText(1102, texts.funds);
    SetDlgItemText(1103, texts.guests);
    SetDlgItemText(1104, texts.sales);
    m_picture->SetPattern(texts.weatherPattern);
    SetDlgItemText(1098, texts.message);
}

int CInfoBar::WeatherPattern() const {
    return m_picture->Pattern();
}

CInfoBar::~CInfoBar() {
    DestroyWindow();
}
