/*
 * Lets window code reach Qt controls by integer id, whatever their widget class. AddControl
 * records a control and connects its signals to OnCommand, OnNotify, OnHScroll or OnVScroll; the
 * first two then look for a handler that MapCommand stored under the id and code. The calls that
 * change a control's text, value, contents or selection block its signals meanwhile, so a change
 * made by the program is not taken for the player's. An id without a control is ignored by the
 * setters and gives a neutral result from the getters.
 */
#include "fw/qt/Wnd.h"

#include "fw/qt/QtText.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// A whole decimal number with an optional sign and blanks around it.
bool ParseInt(const QString& text, int& value) {
    // The value is written only on success: " 12 " gives 12, while "12a" and a blank text are
    // refused and leave it alone.
    const QByteArray digits = text.trimmed().toLatin1();
    if (digits.isEmpty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(digits.constData(), &end, 10);
    // Where long has 64 bits, strtol accepts 3000000000 without an error, so the int range is
    // checked separately.
    if (errno != 0 || end == digits.constData() || *end != '\0' || v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

// Horizontal bars share these codes, so a step to the right is SB_LINEDOWN. An action without a
// code gives -1, which DispatchScroll drops.
int ScrollCodeOf(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    case QAbstractSlider::SliderMove:
        return SB_THUMBTRACK;
    default:
        return -1;
    }
}

} // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
    DestroyWindow();
}

// DestroyWindow deletes the widget attached here, so the caller hands over its ownership.
void CWnd::AttachWidget(QWidget* widget) {
    m_widget = widget;
}

void CWnd::DestroyWindow() {
    // The connected lambdas hold this object, so they are cut before anything is freed; signals
    // sent while the widget dies then reach no handler. Mapped commands stay. A second call finds
    // nothing left to do.
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
    m_timers.clear();
    m_controls.clear();
    if (QWidget* w = m_widget.data()) {
        // Cleared before the delete, so a nested call cannot delete the widget twice.
        m_widget = nullptr;
        delete w;
    }
}

void CWnd::AddControl(int id, QWidget* control) {
    if (!control)
        return;
    m_controls[id] = control;
    ConnectControl(id, control);
}

// The first matching class decides; push, check and radio buttons all count as QAbstractButton.
// Each connection has the control as its context, so Qt drops it when the control dies first, and
// the kept handle serves when this object goes first. Labels and group boxes match no branch and
// send nothing.
void CWnd::ConnectControl(int id, QWidget* control) {
    auto keep = [this](QMetaObject::Connection c) { m_connections.push_back(std::move(c)); };
    // Only signals of the player's own actions, or signals the setters here
    // block, are listened to.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        keep(QObject::connect(button, &QAbstractButton::clicked, button, [this, id] { OnCommand(id); }));
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        keep(QObject::connect(edit, &QLineEdit::textEdited, edit, [this, id] { OnNotify(id, EN_CHANGE); }));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        keep(QObject::connect(plain, &QPlainTextEdit::textChanged, plain,
                              [this, id] { OnNotify(id, EN_CHANGE); }));
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        keep(QObject::connect(rich, &QTextEdit::textChanged, rich, [this, id] { OnNotify(id, EN_CHANGE); }));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Comes for the player's choice only, and also when the current entry is picked again.
        keep(QObject::connect(combo, &QComboBox::activated, combo,
                              [this, id] { OnNotify(id, CBN_SELCHANGE); }));
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        keep(QObject::connect(list, &QListWidget::currentRowChanged, list,
                              [this, id] { OnNotify(id, LBN_SELCHANGE); }));
        // A double click on a row that was not current sends LBN_SELCHANGE first, so a handler can
        // already rely on the new selection.
        keep(QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                              [this, id] { OnNotify(id, LBN_DBLCLK); }));
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        keep(QObject::connect(spin, &QSpinBox::valueChanged, spin,
                              [this, id] { OnNotify(id, UDN_DELTAPOS); }));
    } else if (auto* bar = qobject_cast<QAbstractSlider*>(control)) {
        keep(QObject::connect(bar, &QAbstractSlider::actionTriggered, bar,
                              [this, id, bar](int action) { DispatchScroll(id, bar, action); }));
        // A drag arrives as a run of SB_THUMBTRACK through the connection above, and the release
        // adds one closing SB_THUMBPOSITION.
        keep(QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this, id, bar] {
            const int pos = bar->sliderPosition();
            if (bar->orientation() == Qt::Horizontal)
                OnHScroll(SB_THUMBPOSITION, pos, id);
            else
                OnVScroll(SB_THUMBPOSITION, pos, id);
        }));
    }
}

void CWnd::DispatchScroll(int id, QWidget* widget, int action) {
    // The cast holds because ConnectControl passes nothing but sliders here.
    auto* bar = static_cast<QAbstractSlider*>(widget);
    const int code = ScrollCodeOf(action);
    if (code < 0)
        return;
    // The bar has not taken its new value yet: a handler that sets the
    // position itself decides where the bar ends up.
    const int pos = (code == SB_THUMBTRACK) ? bar->sliderPosition() : bar->value();
    // A drag reports the place it has reached, other actions the value before the step: a bar at
    // 10 with a step of 1 sends SB_LINEDOWN with 10 and then moves to 11, unless the handler set
    // another position.
    if (bar->orientation() == Qt::Horizontal)
        OnHScroll(code, pos, id);
    else
        OnVScroll(code, pos, id);
}

QWidget* CWnd::GetDlgItem(int id) const {
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second.data();
}

int CWnd::GetDlgCtrlID(const QWidget* control) const {
    // A control that has been deleted reads as null, so a null argument must not match it. The
    // result 0 means not found.
    for (const auto& [id, w] : m_controls)
        if (w.data() == control && control)
            return id;
    return 0;
}

void CWnd::SetDlgItemText(int id, const CString& text) {
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    // Without this, filling a multi-line edit or a spin box would call OnNotify with a change the
    // player never made.
    const QSignalBlocker block(w);
    const QString q = ToQString(text);
    // A rich edit gets plain text, so tags show as written. A combo box that cannot be edited only
    // selects an entry with this text and otherwise keeps its selection.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(q);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(q);
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        rich->setPlainText(q);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(q);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(q);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setCurrentText(q);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(q);
    else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        int v = 0;
        // Text that is no number leaves the spin box as it was; a number outside its range is
        // clipped by setValue.
        if (ParseInt(q, v))
            spin->setValue(v);
    } else
        w->setWindowTitle(q);
}

CString CWnd::GetDlgItemText(int id) const {
    QWidget* w = GetDlgItem(id);
    if (!w)
        return CString();
    // Follows the same classes as SetDlgItemText; a spin box gives its bare number, without any
    // prefix or suffix.
    QString q;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        q = edit->text();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        q = plain->toPlainText();
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        q = rich->toPlainText();
    else if (auto* label = qobject_cast<QLabel*>(w))
        q = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        q = button->text();
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        q = combo->currentText();
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        q = group->title();
    else if (auto* spin = qobject_cast<QSpinBox*>(w))
        q = QString::number(spin->value());
    else
        q = w->windowTitle();
    return FromQString(q);
}

void CWnd::SetDlgItemInt(int id, int value) {
    if (auto* spin = GetDlgItemAs<QSpinBox>(id)) {
        const QSignalBlocker block(spin);
        spin->setValue(value);
        return;
    }
    SetDlgItemText(id, CString(std::to_string(value)));
}

int CWnd::GetDlgItemInt(int id, bool* ok) const {
    int value = 0;
    bool good = false;
    if (auto* spin = GetDlgItemAs<QSpinBox>(id)) {
        value = spin->value();
        good = true;
    } else if (GetDlgItem(id)) {
        good = ParseInt(ToQString(GetDlgItemText(id)), value);
    }
    if (ok)
        *ok = good;
    // Both an unreadable text and a real "0" return 0; only ok tells them apart.
    return good ? value : 0;
}

void CWnd::CheckDlgButton(int id, int check) {
    auto* button = GetDlgItemAs<QAbstractButton>(id);
    if (!button)
        return;
    const QSignalBlocker block(button);
    // The value 2 means partly checked, for check boxes only; on other buttons it counts as
    // checked. The box stays tristate afterwards, so the player's clicks can reach the partial
    // state too.
    if (auto* box = qobject_cast<QCheckBox*>(button); box && check == 2) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        return;
    }
    if (!check && button->autoExclusive() && button->isChecked()) {
        // An exclusive group does not let its checked button go by itself.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
        return;
    }
    // Qt ignores setChecked on a button that is not checkable, so a plain push button is turned
    // into a toggle here.
    button->setCheckable(true);
    button->setChecked(check != 0);
}

int CWnd::IsDlgButtonChecked(int id) const {
    auto* button = GetDlgItemAs<QAbstractButton>(id);
    if (!button)
        return BST_UNCHECKED;
    if (auto* box = qobject_cast<QCheckBox*>(button); box && box->checkState() == Qt::PartiallyChecked)
        return 2;
    return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

// The ids of a group must be consecutive, though gaps do no harm. The others are cleared by hand,
// so the group works even when its buttons do not exclude each other. A check outside the range,
// such as 0 for ids from 100, clears them all.
void CWnd::CheckRadioButton(int first, int last, int check) {
    for (int id = first; id <= last; ++id)
        if (id != check)
            CheckDlgButton(id, 0);
    if (check >= first && check <= last)
        CheckDlgButton(check, 1);
}

// The lowest checked id wins; a partly checked box does not count.
int CWnd::GetCheckedRadioButton(int first, int last) const {
    for (int id = first; id <= last; ++id)
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    return 0;
}

void CWnd::EnableDlgItem(int id, bool enable) {
    if (QWidget* w = GetDlgItem(id))
        w->setEnabled(enable);
}

void CWnd::ShowDlgItem(int id, bool show) {
    if (QWidget* w = GetDlgItem(id))
        w->setVisible(show);
}

// The returned index is the last one, which fits a control that does not sort. Qt makes the first
// entry of an empty combo box current, so a caller that wants no selection must follow with
// SetCurSel(id, -1).
int CWnd::AddString(int id, const CString& text) {
    QWidget* w = GetDlgItem(id);
    if (!w)
        return -1;
    const QSignalBlocker block(w);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->addItem(ToQString(text));
        return combo->count() - 1;
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        list->addItem(ToQString(text));
        return list->count() - 1;
    }
    return -1;
}

void CWnd::ResetContent(int id) {
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    const QSignalBlocker block(w);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->clear();
    else if (auto* list = qobject_cast<QListWidget*>(w))
        list->clear();
}

int CWnd::GetCount(int id) const {
    QWidget* w = GetDlgItem(id);
    // qobject_cast turns a null widget into null, so an unknown id falls through to the last
    // return.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->count();
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->count();
    return 0;
}

int CWnd::GetCurSel(int id) const {
    QWidget* w = GetDlgItem(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->currentRow();
    return -1;
}

void CWnd::SetCurSel(int id, int index) {
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    const QSignalBlocker block(w);
    // An index outside the entries clears the selection: with three entries, both 3 and -1 end as
    // -1.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    else if (auto* list = qobject_cast<QListWidget*>(w))
        list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
}

// Set the range before the position. Qt clips the present value to it without a notice: 80 becomes
// 50 under a range of 0 to 50.
void CWnd::SetScrollRange(int id, int minimum, int maximum) {
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    const QSignalBlocker block(w);
    if (auto* bar = qobject_cast<QAbstractSlider*>(w))
        bar->setRange(minimum, maximum);
    else if (auto* spin = qobject_cast<QSpinBox*>(w))
        spin->setRange(minimum, maximum);
}

void CWnd::SetScrollPos(int id, int pos) {
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    const QSignalBlocker block(w);
    if (auto* bar = qobject_cast<QAbstractSlider*>(w)) {
        bar->setValue(pos);
        // Qt ends a scroll action by taking the slider position as the value, so a handler's
        // choice must stand in both. The value is read back because the range may have clipped it:
        // 120 in 0 to 100 leaves 100.
        bar->setSliderPosition(bar->value());
    } else if (auto* spin = qobject_cast<QSpinBox*>(w))
        spin->setValue(pos);
}

// In a handler for SB_THUMBTRACK this is still the value before the move; the new place comes as
// the handler's argument.
int CWnd::GetScrollPos(int id) const {
    QWidget* w = GetDlgItem(id);
    if (auto* bar = qobject_cast<QAbstractSlider*>(w))
        return bar->value();
    if (auto* spin = qobject_cast<QSpinBox*>(w))
        return spin->value();
    return 0;
}

void CWnd::GotoDlgCtrl(int id) {
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    // With the text selected, the player's typing replaces the old entry.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
    else if (auto* spin = qobject_cast<QSpinBox*>(w))
        spin->selectAll();
}

void CWnd::SetWindowText(const CString& text) {
    if (m_widget)
        m_widget->setWindowTitle(ToQString(text));
}

CString CWnd::GetWindowText() const {
    return m_widget ? FromQString(m_widget->windowTitle()) : CString();
}

// Each id has one repeating timer. A second call restarts it with the new interval and adds no
// connection, so ticks do not double.
void CWnd::SetTimer(int id, int milliseconds) {
    auto& timer = m_timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this, id] { OnTimer(id); });
    }
    // An interval of 0 fires whenever the event loop has nothing else to do.
    timer->start(milliseconds < 0 ? 0 : milliseconds);
}

void CWnd::KillTimer(int id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    // Often called from the timer's own handler: the timer goes once the
    // handler has returned.
    it->second->stop();
    // The map gives up ownership first, or the erase would delete the timer at once. With the
    // entry gone, the same handler can call SetTimer for this id and get a fresh timer.
    it->second.release()->deleteLater();
    m_timers.erase(it);
}

bool CWnd::HasTimer(int id) const {
    return m_timers.count(id) != 0;
}

void CWnd::OnTimer(int) {}

bool CWnd::OnCommand(int id) {
    // An override that falls back on this call learns from false that nothing is mapped to the id.
    return RunMappedCommand(id, BN_CLICKED);
}

void CWnd::OnNotify(int id, int code) {
    RunMappedCommand(id, code);
}

void CWnd::OnHScroll(int, int, int) {}

void CWnd::OnVScroll(int, int, int) {}

// One handler for each pair of id and code: mapping again replaces the former one, and an empty
// function counts as no handler.
void CWnd::MapCommand(int id, int code, std::function<void()> handler) {
    m_handlers[{id, code}] = std::move(handler);
}

bool CWnd::RunMappedCommand(int id, int code) {
    auto it = m_handlers.find({id, code});
    if (it == m_handlers.end() || !it->second)
        return false;
    // A copy: the handler may map commands anew.
    auto handler = it->second;
    handler();
    return true;
}
