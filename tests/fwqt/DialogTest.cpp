/*
 * Drives CDialog with real Qt widgets and checks what reaches its members, its handlers and its
 * caller. Most tests hand RunModal a list of steps that play inside the loop of DoModal; what the
 * steps saw is kept in local variables or in the dialog, and further checks follow once the run
 * has returned. CFormDialog writes notifications and timer ticks into vectors that can be compared
 * whole. Message boxes go to a recording service the fixture puts in place, so a refused value
 * shows up as a counted request.
 */
#include "fw/qt/Dialog.h"
#include "ModalScript.h"
#include "QtTestApplication.h"
#include "fw/qt/DataExchange.h"

#include "fw/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kNumber = 1001;
constexpr int kName = 1002;
constexpr int kCheck = 1003;
constexpr int kRadio = 1010; // 1010, 1011, 1012
constexpr int kCombo = 1020;
constexpr int kList = 1021;
constexpr int kBar = 1022;
constexpr int kSpin = 1023;
constexpr int kPush = 1030;

struct Event {
    int id;
    int code;
    bool operator==(const Event&) const = default;
};

// A dialog with one control of every kind, its members exchanged with them,
// the number checked against 1..10, and every command and notification the
// player's actions raise written down.
class CFormDialog : public CDialog {
public:
    CFormDialog() : CDialog(300) {}

    // The starting values differ from what an untouched control shows, so a transfer that did
    // nothing would be noticed. Radio and combo count from 0: radio 1 means the button with id
    // 1011, and combo 2 means "z".
    int number = 3;
    CString name = CString("abc");
    int check = 1;
    int radio = 1;
    int combo = 2;
    int scroll = 7;
    std::vector<Event> events;
    std::vector<int> timerTicks;
    std::function<void(int)> onTimer;

    QLineEdit* Edit(int id) { return GetDlgItemAs<QLineEdit>(id); }

protected:
    void CreateControls() override {
        QWidget* w = GetWindow();
        AddControl(kNumber, new QLineEdit(w));
        AddControl(kName, new QLineEdit(w));
        AddControl(kCheck, new QCheckBox(w));
        for (int i = 0; i < 3; ++i)
            AddControl(kRadio + i, new QRadioButton(w));
        auto* box = new QComboBox(w);
        box->addItems({"x", "y", "z"});
        AddControl(kCombo, box);
        AddControl(kList, new QListWidget(w));
        auto* bar = new QScrollBar(Qt::Horizontal, w);
        bar->setRange(0, 20);
        AddControl(kBar, bar);
        AddControl(kSpin, new QSpinBox(w));
        AddControl(kPush, new QPushButton(w));
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kNumber, number);
        // The check is given no control id, so it stands directly after the exchange of the
        // number, the field that has to receive the focus when the value lies outside 1..10.
        DDV_MinMaxInt(pDX, number, 1, 10);
        DDX_Text(pDX, kName, name);
        DDX_Check(pDX, kCheck, check);
        DDX_Radio(pDX, kRadio, radio);
        DDX_CBIndex(pDX, kCombo, combo);
        DDX_Scroll(pDX, kBar, scroll);
    }

public:
    // Public so that a script can press OK or Cancel by calling it. Those two ids stay out of
    // events, but the base class still gets them, because it is what ends the dialog.
    bool OnCommand(int id) override {
        if (id != IDOK && id != IDCANCEL)
            events.push_back({id, BN_CLICKED});
        return CDialog::OnCommand(id);
    }

protected:
    void OnNotify(int id, int code) override { events.push_back({id, code}); }
    // Adding 0x1000 sets scroll codes apart from the notification codes that share the vector.
    void OnHScroll(int code, int, int id) override { events.push_back({id, 0x1000 + code}); }
    void OnTimer(int id) override {
        timerTicks.push_back(id);
        if (onTimer)
            onTimer(id);
    }
};

class DialogTest : public ::testing::Test {
protected:
    // The service must outlive the object that installs it. Members are destroyed in reverse
    // order, so the dialog goes first, then m_scoped, and messages last.
    DialogTest() : m_scoped(&messages) {}
    CRecordingMessageService messages;
    CScopedMessageService m_scoped;
    CFormDialog dialog;
};

// Goes through DoDataExchange in both directions. The step first finds the starting values in the
// controls, so they were copied out before it ran; then it changes the controls and lets OK bring
// the values back.
TEST_F(DialogTest, MembersReachTheControlsAndComeBackOnOk) {
    const int result = RunModal(dialog, {[&] {
                                    EXPECT_EQ(dialog.Edit(kNumber)->text(), "3");
                                    EXPECT_EQ(dialog.Edit(kName)->text(), "abc");
                                    EXPECT_TRUE(dialog.GetDlgItemAs<QCheckBox>(kCheck)->isChecked());
                                    EXPECT_TRUE(dialog.GetDlgItemAs<QRadioButton>(kRadio + 1)->isChecked());
                                    EXPECT_EQ(dialog.GetDlgItemAs<QComboBox>(kCombo)->currentIndex(), 2);
                                    EXPECT_EQ(dialog.GetDlgItemAs<QScrollBar>(kBar)->value(), 7);
                                    dialog.Edit(kNumber)->setText(" 9 ");
                                    dialog.Edit(kName)->setText(QString::fromUtf8("新名字"));
                                    dialog.GetDlgItemAs<QCheckBox>(kCheck)->setChecked(false);
                                    dialog.GetDlgItemAs<QRadioButton>(kRadio + 2)->setChecked(true);
                                    dialog.GetDlgItemAs<QComboBox>(kCombo)->setCurrentIndex(0);
                                    dialog.GetDlgItemAs<QScrollBar>(kBar)->setValue(12);
                                    dialog.OnCommand(IDOK);
                                }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.number, 9);
    EXPECT_EQ(dialog.name, CString::FromUtf8("新名字")) << "Big5 in the member";
    EXPECT_EQ(dialog.check, 0);
    EXPECT_EQ(dialog.radio, 2);
    EXPECT_EQ(dialog.combo, 0);
    EXPECT_EQ(dialog.scroll, 12);
    EXPECT_EQ(messages.Count(), 0u);
}

// Tries each text in a dialog of its own. Refused text leaves the dialog running, so the second
// step can look at it and then cancel; accepted text ends the run at the first OK, and the
// script's over flag keeps a later step from touching the dialog.
TEST_F(DialogTest, BadNumberKeepsTheDialogOpenWithTheFocusOnTheField) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // The bounds 1 and 10 pass and their neighbours 0 and 11 fail. "-3" is a number below the
    // range, "abc" and the empty text are no numbers, and 99999999999 does not fit into a 32-bit
    // int, whose largest value is 2147483647.
    const Case cases[] = {{"0", false},           {"11", false}, {"-3", false}, {"abc", false}, {"", false},
                          {"99999999999", false}, {"1", true},   {"10", true},  {"+4", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CFormDialog d;
        messages.Clear();
        bool open = false;
        QWidget* focus = nullptr;
        const int result = RunModal(d, {[&] {
                                            d.Edit(kNumber)->setText(QString::fromLatin1(c.text));
                                            // With the focus moved to the name first, finding it
                                            // on the number later is the work of the failed OK.
                                            d.Edit(kName)->setFocus();
                                            d.OnCommand(IDOK);
                                        },
                                        [&] {
                                            open = d.IsRunning();
                                            focus = d.GetWidget()->focusWidget();
                                            d.OnCommand(IDCANCEL);
                                        }});
        if (c.accepted) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(messages.Count(), 0u);
            continue;
        }
        EXPECT_TRUE(open);
        EXPECT_EQ(focus, d.GetDlgItem(kNumber));
        // An ASSERT, because the next line reads the first request. The count of one also shows
        // that Cancel does not check the number again, although the bad text is still in the
        // field.
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Requests()[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_EQ(result, IDCANCEL);
    }
}

TEST_F(DialogTest, RangeMessageNamesTheBounds) {
    RunModal(dialog, {[&] {
                          dialog.Edit(kNumber)->setText("50");
                          dialog.OnCommand(IDOK);
                      },
                      [&] { dialog.OnCommand(IDCANCEL); }});
    ASSERT_EQ(messages.Count(), 1u);
    const std::string text = CString(messages.Requests()[0].text).ToUtf8();
    EXPECT_NE(text.find('1'), std::string::npos);
    EXPECT_NE(text.find("10"), std::string::npos);
}

// What the program puts into a control, and what the player does to it.
struct ControlCase {
    const char* name;
    int id;
    std::function<void(CFormDialog&)> programSets;
    std::function<void(CFormDialog&)> playerActs;
    Event expected;
};

// Sends a key press straight to the widget. sendEvent returns after the event has been handled, so
// what the key caused is already recorded, and the event may live on the stack. A line edit
// inserts the text, not the key code, so typing needs both.
void Key(QWidget* w, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

// Copies the same growing list twice, after the program's changes and after the player's. It is
// not cleared in between, so the expected single event also rules out a stray one from the
// program's side.
TEST_F(DialogTest, OnlyThePlayersOwnActionsRaiseNotifications) {
    const std::vector<ControlCase> cases = {
        {"edit",
         kName,
         [](CFormDialog& d) { d.SetDlgItemText(kName, CString("set")); },
         [](CFormDialog& d) { Key(d.GetDlgItem(kName), Qt::Key_A, "a"); },
         {kName, EN_CHANGE}},
        {"number edit",
         kNumber,
         [](CFormDialog& d) { d.SetDlgItemInt(kNumber, 4); },
         [](CFormDialog& d) { Key(d.GetDlgItem(kNumber), Qt::Key_5, "5"); },
         {kNumber, EN_CHANGE}},
        {"check box",
         kCheck,
         [](CFormDialog& d) { d.CheckDlgButton(kCheck, 0); },
         [](CFormDialog& d) { d.GetDlgItemAs<QAbstractButton>(kCheck)->click(); },
         {kCheck, BN_CLICKED}},
        {"radio",
         kRadio,
         [](CFormDialog& d) { d.CheckRadioButton(kRadio, kRadio + 2, kRadio + 2); },
         [](CFormDialog& d) { d.GetDlgItemAs<QAbstractButton>(kRadio)->click(); },
         {kRadio, BN_CLICKED}},
        {"combo",
         kCombo,
         [](CFormDialog& d) { d.SetCurSel(kCombo, 1); },
         [](CFormDialog& d) { Key(d.GetDlgItem(kCombo), Qt::Key_Up); },
         {kCombo, CBN_SELCHANGE}},
        {"list",
         kList,
         [](CFormDialog& d) {
             d.AddString(kList, CString("one"));
             d.AddString(kList, CString("two"));
             d.SetCurSel(kList, 0);
         },
         [](CFormDialog& d) { Key(d.GetDlgItem(kList), Qt::Key_Down); },
         {kList, LBN_SELCHANGE}},
        {"scroll bar",
         kBar,
         [](CFormDialog& d) { d.SetScrollPos(kBar, 3); },
         [](CFormDialog& d) {
             // triggerAction takes the way of a click on the bar's arrow; setValue would change
             // the value as a program does.
             d.GetDlgItemAs<QScrollBar>(kBar)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
         },
         {kBar, 0x1000 + SB_LINERIGHT}},
        {"spin box",
         kSpin,
         [](CFormDialog& d) { d.SetDlgItemInt(kSpin, 6); },
         [](CFormDialog& d) { Key(d.GetDlgItem(kSpin), Qt::Key_Up); },
         {kSpin, UDN_DELTAPOS}},
        {"push button",
         kPush,
         [](CFormDialog& d) { d.SetDlgItemText(kPush, CString("go")); },
         [](CFormDialog& d) { d.GetDlgItemAs<QAbstractButton>(kPush)->click(); },
         {kPush, BN_CLICKED}},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFormDialog d;
        std::vector<Event> afterProgram, afterPlayer;
        RunModal(d, {[&] {
                     d.events.clear();
                     d.GetDlgItem(c.id)->setFocus();
                     c.programSets(d);
                     // Writes the members over what programSets did, a second way for the program
                     // to set values. The combo is back at 2, so Up moves it to 1, and the radio
                     // group is back at 1, so a click on its first button is a change.
                     d.UpdateData(false);
                     afterProgram = d.events;
                     c.playerActs(d);
                     afterPlayer = d.events;
                     d.EndDialog(IDCANCEL);
                 }});
        EXPECT_TRUE(afterProgram.empty()) << "values the program sets come back as nothing";
        EXPECT_EQ(afterPlayer, std::vector<Event>{c.expected});
    }
}

// The bar starts at 7, so the handler must be told 7 and sets 12 itself. The final 12 also shows
// that Qt's own step is neither added on top, which would give 13, nor put in place of the
// handler's position, which would give 8.
TEST_F(DialogTest, ScrollHandlerSeesTheOldPositionAndMaySetItsOwn) {
    class CStepper : public CFormDialog {
    public:
        std::vector<int> seen;

    protected:
        // Each line step moves by 5, as the game's choosers move by whole rows.
        void OnHScroll(int code, int pos, int id) override {
            seen.push_back(pos);
            if (code == SB_LINERIGHT)
                SetScrollPos(id, pos + 5);
        }
    } d;
    int after = -1;
    RunModal(d, {[&] {
                 d.GetDlgItemAs<QScrollBar>(kBar)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                 after = d.GetScrollPos(kBar);
                 d.EndDialog(IDCANCEL);
             }});
    EXPECT_EQ(d.seen, std::vector<int>{7});
    EXPECT_EQ(after, 12);
}

// A dialog with an edit and, when asked for, a default button of its own.
class CSmallDialog : public CDialog {
public:
    explicit CSmallDialog(bool withButton) : CDialog(303), m_withButton(withButton) {}
    std::vector<int> commands;
    bool OnCommand(int id) override {
        // Written down before the base class acts and with OK and Cancel included, unlike in
        // CFormDialog, because here they are commands under test.
        commands.push_back(id);
        return CDialog::OnCommand(id);
    }

protected:
    void CreateControls() override {
        AddControl(kName, new QLineEdit(GetWindow()));
        if (m_withButton) {
            auto* button = new QPushButton(GetWindow());
            button->setDefault(true);
            AddControl(kPush, button);
        }
    }

private:
    bool m_withButton;
};

// Each case must raise exactly one command, which shows that the keys and the close box go through
// OnCommand and do not end the dialog past it.
TEST_F(DialogTest, KeysAndTheCloseBoxStandForTheButtons) {
    struct Case {
        const char* name;
        bool withButton;
        std::function<void(CDialog&)> act;
        std::vector<int> commands;
        int result;
    };
    // The inner lambda copies k, since it is called after the outer one has returned. The key goes
    // to the dialog's window, not to the edit that holds the focus.
    auto key = [](int k) { return [k](CDialog& d) { Key(d.GetWidget(), k); }; };
    const std::vector<Case> cases = {
        {"escape", false, key(Qt::Key_Escape), {IDCANCEL}, IDCANCEL},
        {"close box", false, [](CDialog& d) { d.GetWidget()->close(); }, {IDCANCEL}, IDCANCEL},
        {"enter", false, key(Qt::Key_Return), {IDOK}, IDOK},
        // The button's own handler ends the dialog with a code of its own.
        {"enter with a default button", true, key(Qt::Key_Return), {kPush}, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSmallDialog d(c.withButton);
        d.MapCommand(kPush, BN_CLICKED, [&] { d.EndDialog(77); });
        const int result = RunModal(d, {[&] {
                                        d.GetDlgItem(kName)->setFocus();
                                        c.act(d);
                                    }});
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(d.commands, c.commands);
    }
}

// Calls DoModal directly, because the dialog is over before a step could be played.
TEST_F(DialogTest, EndDialogBeforeTheDialogShowsEndsTheRunAtOnce) {
    class CQuick : public CDialog {
    public:
        CQuick() : CDialog(301) {}
        bool shown = false;

    protected:
        bool OnInitDialog() override {
            EndDialog(9);
            return true;
        }
    } d;
    EXPECT_EQ(d.DoModal(), 9);
    EXPECT_FALSE(d.GetWidget()->isVisible());
}

// Timer 6 is killed before the dialog runs and must not appear in the list. Timer 5 ticks three
// times; its third tick finds a size of 3 because OnTimer notes the tick before calling the hook.
// A fourth entry would mean that the timer went on after being killed.
TEST_F(DialogTest, TimersTickUntilKilledAndMayEndTheDialog) {
    dialog.onTimer = [&](int id) {
        if (id == 5 && dialog.timerTicks.size() == 3) {
            dialog.KillTimer(5); // from inside its own tick
            dialog.EndDialog(42);
        }
    };
    dialog.SetTimer(5, 0);
    dialog.SetTimer(6, 0);
    dialog.KillTimer(6);
    EXPECT_FALSE(dialog.HasTimer(6));
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_EQ(dialog.timerTicks, (std::vector<int>{5, 5, 5}));
    EXPECT_FALSE(dialog.HasTimer(5));
}

TEST_F(DialogTest, MappedHandlersAnswerTheirIdAndCode) {
    int pushes = 0, edits = 0;
    class CMapped : public CDialog {
    public:
        CMapped() : CDialog(302) {}

    protected:
        void CreateControls() override {
            AddControl(kPush, new QPushButton(GetWindow()));
            AddControl(kName, new QLineEdit(GetWindow()));
        }
    } d;
    // Handlers are mapped by id, so they can be registered before RunModal, when the controls have
    // not been made yet.
    d.MapCommand(kPush, BN_CLICKED, [&] { ++pushes; });
    d.MapCommand(kName, EN_CHANGE, [&] { ++edits; });
    RunModal(d, {[&] {
                 d.GetDlgItemAs<QAbstractButton>(kPush)->click();
                 Key(d.GetDlgItem(kName), Qt::Key_B, "b");
                 d.EndDialog(IDCANCEL);
             }});
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(edits, 1);
    EXPECT_FALSE(d.OnCommand(4242)) << "an id nobody answers is not handled";
}

} // namespace
