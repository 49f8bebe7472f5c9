/*
 * Runs a property sheet modally under scripted steps and checks what its pages were told, in which
 * order, and what the run returned. RunModal takes the sheet and a list of steps that choose tabs,
 * press buttons and sample the state while the sheet is open; most expectations are checked after
 * it returns. The three logging pages write into one shared Log, so the order of calls across
 * pages can be compared as a single list. Switches on the pages make them refuse to apply or to be
 * left, and may be flipped between steps.
 */
#include "fw/qt/PropertySheet.h"
#include "ModalScript.h"
#include "QtTestApplication.h"
#include "fw/qt/PropertyPage.h"

#include "fw/MessageService.h"
#include "fw/qt/DataExchange.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEdit = 1000;

using Log = std::vector<std::string>;

// A page that writes down everything the sheet does to it. Its one edit
// holds a number that must lie in 0..99 when the page is left.
class CLoggingPage : public CPropertyPage {
public:
    // The base class is initialised before m_name, so CString(name) reads the string before it is
    // moved from. The log is held by reference and has to outlive the page.
    CLoggingPage(int templateId, std::string name, Log& log)
        : CPropertyPage(templateId, CString(name)), m_name(std::move(name)), m_log(log) {}

    // Tests may set these during a run; each is read at the moment the sheet asks.
    bool refuseApply = false;
    bool refuseLeave = false;
    int value = 5;
    // Counts accepted applies only, whereas the log also shows refused ones.
    int applied = 0;

    // Needs the edit to exist, so tests call it from a step, once the page has been shown.
    void SetText(const char* text) { GetDlgItemAs<QLineEdit>(kEdit)->setText(QString::fromLatin1(text)); }

protected:
    void CreateControls() override { AddControl(kEdit, new QLineEdit(GetWindow())); }
    bool OnInitDialog() override {
        Write("init");
        return CPropertyPage::OnInitDialog();
    }
    bool OnSetActive() override {
        Write("active");
        return CPropertyPage::OnSetActive();
    }
    // Logged before the decision, so a refused attempt shows up too. With refuseLeave set the base
    // class is not called at all, and its handling of the page's data is skipped.
    bool OnKillActive() override {
        Write("kill");
        return !refuseLeave && CPropertyPage::OnKillActive();
    }
    bool OnApply() override {
        Write("apply");
        // Refuses after logging but before counting: the log has "b:apply" while `applied` stays
        // as it was.
        if (refuseApply)
            return false;
        ++applied;
        return CPropertyPage::OnApply();
    }
    void OnCancel() override { Write("cancel"); }
    // The range check works on the number the line before has transferred: 150 is refused, 42
    // passes.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kEdit, value);
        DDV_MinMaxInt(pDX, value, 0, 99);
    }

private:
    void Write(const char* what) { m_log.push_back(m_name + ":" + what); }

    std::string m_name;
    Log& m_log;
};

// A sheet with pages a, b and c at indexes 0, 1 and 2. It exposes the buttons and tabs to the
// steps and records each command before passing it on.
class CTestSheet : public CPropertySheet {
public:
    explicit CTestSheet(Log& log)
        : CPropertySheet(CString("sheet")), a(201, "a", log), b(202, "b", log), c(203, "c", log) {
        AddPage(&a);
        AddPage(&b);
        AddPage(&c);
    }
    // Members are destroyed before the base class, so these pages go before their sheet does.
    CLoggingPage a, b, c;
    std::vector<int> commands;

    bool OnCommand(int id) override {
        commands.push_back(id);
        return CPropertySheet::OnCommand(id);
    }
    // Goes through the real button: click() does nothing on a disabled one, which some tests rely
    // on.
    void Press(int id) { GetButton(id)->click(); }
    // Changes the tab bar rather than the sheet, so the sheet has to follow the bar's signal as it
    // would for the player.
    void ChooseTab(int index) { GetTabBar()->setCurrentIndex(index); }
};

class PropertySheetTest : public ::testing::Test {
protected:
    PropertySheetTest() : m_scoped(&m_messages) {}

    // Order of declaration matters: m_scoped keeps to the address of m_messages, and the sheet's
    // pages refer to log, so each must be built after what it uses and destroyed before it.
    CRecordingMessageService m_messages;
    CScopedMessageService m_scoped;
    Log log;
    CTestSheet sheet{log};
};

// Shows a, then c, and skips b. The OK that follows validates the page in front and then applies
// the pages that were created.
TEST_F(PropertySheetTest, PagesAreMadeOnFirstShowAndOnlyShownPagesApplyInPageOrder) {
    std::vector<bool> createdBeforeOk;
    const int result = RunModal(
        sheet, {
                   [&] { sheet.ChooseTab(2); },
                   [&] {
                       // Sampled during the run, just before OK, to show that b's absence comes
                       // from not being visited.
                       createdBeforeOk = {sheet.a.IsCreated(), sheet.b.IsCreated(), sheet.c.IsCreated()};
                       // Separates the entries caused by showing pages from those caused by OK.
                       // After the mark only c is killed, because a was already left when the tab
                       // changed.
                       log.push_back("--");
                       sheet.Press(IDOK);
                   },
               });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(createdBeforeOk, (std::vector<bool>{true, false, true}));
    // Shown c after a, yet applied in page order; b was never shown, so it is
    // neither validated nor applied.
    EXPECT_EQ(log, (Log{"a:init", "a:active", "a:kill", "c:init", "c:active", "--", "c:kill", "a:apply",
                        "c:apply"}));
    EXPECT_FALSE(sheet.b.IsCreated());
    EXPECT_EQ(sheet.b.applied, 0);
}

// Both other tabs are visited first so that every page is created; otherwise c missing from the
// first round would prove nothing.
TEST_F(PropertySheetTest, RefusedApplyKeepsTheSheetOpenOnThatPageAndStopsTheRest) {
    sheet.b.refuseApply = true;
    bool openAfterOk = false;
    int activeAfterOk = -1;
    const int result = RunModal(sheet, {
                                           [&] { sheet.ChooseTab(1); },
                                           [&] { sheet.ChooseTab(2); },
                                           [&] {
                                               // Drops the entries from opening and changing tabs,
                                               // leaving the two presses of OK.
                                               log.clear();
                                               sheet.Press(IDOK);
                                           },
                                           [&] {
                                               // Read in a later step, after the sheet has dealt
                                               // with the first OK. With the refusal lifted, the
                                               // second OK can close it.
                                               openAfterOk = sheet.IsRunning();
                                               activeAfterOk = sheet.GetActiveIndex();
                                               sheet.b.refuseApply = false;
                                               sheet.Press(IDOK);
                                           },
                                       });
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(activeAfterOk, 1) << "the sheet shows the page that refused";
    EXPECT_EQ(result, IDOK);
    // First OK: c, in front, is left, a applies, b refuses and becomes active again. Second OK: b
    // is left and the round starts from a once more, so a is applied twice.
    EXPECT_EQ(log, (Log{"c:kill", "a:apply", "b:apply", "b:active", // refused: c not reached
                        "b:kill", "a:apply", "b:apply", "c:apply"}));
}

// Tries both ways of leaving page a, a tab change and OK, while it refuses. b must not even be
// created by the failed change.
TEST_F(PropertySheetTest, PageThatRefusesToBeLeftKeepsThePlayerAndBlocksOk) {
    bool openAfterOk = false;
    int activeAfterTab = -1;
    int barAfterTab = -1;
    const int result = RunModal(sheet, {
                                           [&] {
                                               sheet.a.refuseLeave = true;
                                               sheet.ChooseTab(1);
                                           },
                                           [&] {
                                               activeAfterTab = sheet.GetActiveIndex();
                                               // Checked apart from the active page because a
                                               // QTabBar moves to the new tab before it signals the
                                               // change, so the sheet has to set it back.
                                               barAfterTab = sheet.GetTabBar()->currentIndex();
                                               sheet.Press(IDOK);
                                           },
                                           [&] {
                                               openAfterOk = sheet.IsRunning();
                                               sheet.a.refuseLeave = false;
                                               sheet.Press(IDCANCEL);
                                           },
                                       });
    EXPECT_EQ(activeAfterTab, 0);
    EXPECT_EQ(barAfterTab, 0) << "the tab bar goes back to the page that stayed";
    EXPECT_FALSE(sheet.b.IsCreated());
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(sheet.a.applied, 0);
    EXPECT_EQ(result, IDCANCEL);
}

// 150 lies outside 0..99, so the first OK fails in the page's data exchange; 42 lets the second
// one through.
TEST_F(PropertySheetTest, OutOfRangeEntryKeepsThePageOnOkWithTheMessage) {
    int activeAfterOk = -1;
    const int result = RunModal(sheet, {
                                           [&] { sheet.a.SetText("150"); },
                                           [&] { sheet.Press(IDOK); },
                                           [&] {
                                               activeAfterOk = sheet.GetActiveIndex();
                                               sheet.a.SetText("42");
                                               sheet.Press(IDOK);
                                           },
                                       });
    EXPECT_EQ(activeAfterOk, 0);
    // Exactly one message: the accepted OK adds none. An assertion, since the next line reads the
    // first entry.
    ASSERT_EQ(m_messages.Count(), 1u);
    // The style also carries the button choice, so the mask picks out the icon bits.
    EXPECT_EQ(m_messages.Requests()[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(sheet.a.value, 42);
    EXPECT_EQ(sheet.a.applied, 1) << "the refused OK applied nothing";
}

// Samples the Apply button three times: before a change, after SetModified and after applying,
// giving off, on, off.
TEST_F(PropertySheetTest, ApplyThenCancelKeepsWhatWasAppliedAndApplyFollowsTheModifiedFlag) {
    std::vector<bool> applyEnabled;
    auto applyOn = [&] { applyEnabled.push_back(sheet.GetButton(ID_APPLY_NOW)->isEnabled()); };
    const int result = RunModal(sheet, {
                                           [&] {
                                               applyOn();
                                               sheet.a.SetModified();
                                               applyOn();
                                           },
                                           [&] {
                                               sheet.Press(ID_APPLY_NOW);
                                               applyOn();
                                           },
                                           [&] {
                                               // What remains in the log is the work of Cancel
                                               // alone. It contains no "a:kill": cancelling does
                                               // not validate the page.
                                               log.clear();
                                               sheet.Press(IDCANCEL);
                                           },
                                       });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(applyEnabled, (std::vector<bool>{false, true, false}));
    // The count from Apply still stands after Cancel, which neither repeats nor undoes it.
    EXPECT_EQ(sheet.a.applied, 1);
    EXPECT_EQ(log, (Log{"a:cancel"})) << "only created pages hear of the cancel, and nothing is applied";
}

// Visits b so that two pages exist, then applies from it and cancels.
TEST_F(PropertySheetTest, ApplyLeavesThePlayerOnTheCurrentPageActiveAgain) {
    const int result = RunModal(sheet, {
                                           [&] { sheet.ChooseTab(1); },
                                           [&] {
                                               log.clear();
                                               // The disabled button swallows this click, so the
                                               // log stays empty until the second press.
                                               sheet.Press(ID_APPLY_NOW); // off: nothing changed
                                               sheet.b.SetModified();
                                               sheet.Press(ID_APPLY_NOW);
                                           },
                                           [&] { sheet.Press(IDCANCEL); },
                                       });
    EXPECT_EQ(result, IDCANCEL);
    // Applying leaves b for validation, runs through a as well although only b was modified, and
    // then activates b again. The cancel reaches both created pages in page order.
    EXPECT_EQ(log, (Log{"b:kill", "a:apply", "b:apply", "b:active", "a:cancel", "b:cancel"}));
}

// Tries three ways to cancel, each in its own step; the following step records whether the sheet
// is still running.
TEST_F(PropertySheetTest, NoCancelModeIgnoresCancelEscapeAndTheCloseBox) {
    sheet.SetNoCancel(true);
    std::vector<bool> open;
    bool cancelEnabled = true;
    bool closeBox = true;
    const int result =
        RunModal(sheet, {
                            [&] {
                                cancelEnabled = sheet.GetButton(IDCANCEL)->isEnabled();
                                closeBox =
                                    sheet.GetWidget()->windowFlags().testFlag(Qt::WindowCloseButtonHint);
                                // Calls the handler directly because a click on the disabled
                                // button would never arrive there.
                                sheet.OnCommand(IDCANCEL);
                            },
                            [&] {
                                open.push_back(sheet.IsRunning());
                                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                                // Sent straight to the sheet's widget, so the test does not depend
                                // on which control has the focus.
                                QApplication::sendEvent(sheet.GetWidget(), &escape);
                            },
                            [&] {
                                open.push_back(sheet.IsRunning());
                                sheet.GetWidget()->close();
                            },
                            [&] {
                                open.push_back(sheet.IsRunning());
                                sheet.Press(IDOK);
                            },
                        });
    EXPECT_FALSE(cancelEnabled);
    EXPECT_FALSE(closeBox);
    // One sample after each attempt: the command, Escape and close().
    EXPECT_EQ(open, (std::vector<bool>{true, true, true}));
    // Escape and the close box still reach the sheet as IDCANCEL, so the
    // game's sheet can tell the player why it stays.
    EXPECT_EQ(sheet.commands, (std::vector<int>{IDCANCEL, IDCANCEL, IDCANCEL, IDOK}));
    EXPECT_EQ(result, IDOK);
    // The refused cancels must not be passed on to the pages, or page a would give up its changes
    // while the sheet stays open.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:cancel"), 0);
}

// The label is only required to be non-empty, so its wording may change freely. OK keeps its id
// and still ends the run with IDOK.
TEST_F(PropertySheetTest, CancelToCloseTurnsOkIntoCloseAndCancelOff) {
    bool cancelEnabled = true;
    QString okText;
    const int result = RunModal(sheet, {[&] {
                                    sheet.CancelToClose();
                                    cancelEnabled = sheet.GetButton(IDCANCEL)->isEnabled();
                                    okText = sheet.GetButton(IDOK)->text();
                                    sheet.Press(IDOK);
                                }});
    EXPECT_FALSE(cancelEnabled);
    EXPECT_FALSE(okText.isEmpty());
    EXPECT_EQ(result, IDOK);
}

// With no page there is nothing to validate or apply: OK has to work without an active page, and
// GetActivePage gives null.
TEST(PropertySheet, AnEmptySheetStillOpensAndCloses) {
    CPropertySheet sheet(CString("empty"));
    EXPECT_EQ(RunModal(sheet, {[&] { sheet.GetButton(IDOK)->click(); }}), IDOK);
    EXPECT_EQ(sheet.GetActivePage(), nullptr);
}

// Index 2 is page c. The log must have no entry for a, which shows that the sheet does not open on
// its first page and then switch.
TEST(PropertySheet, PageChosenBeforeTheRunIsTheFirstShown) {
    Log log;
    CTestSheet sheet(log);
    sheet.SetActivePage(2);
    EXPECT_EQ(RunModal(sheet, {[&] { sheet.Press(IDCANCEL); }}), IDCANCEL);
    EXPECT_EQ(log, (Log{"c:init", "c:active", "c:cancel"}));
}

// Covers both orders of destruction: first the sheet goes while its page lives on, then a page
// goes while its sheet lives on.
TEST(PropertySheet, PagesMayGoBeforeOrAfterTheirSheet) {
    Log log;
    // Pages that outlive the sheet: their windows go with it, and a late
    // change of theirs reaches no sheet.
    CLoggingPage early(211, "early", log);
    {
        CPropertySheet sheet(CString("s"));
        sheet.AddPage(&early);
        // The run creates the page's window, so there is something for the sheet to take down at
        // the end of this block.
        EXPECT_EQ(RunModal(sheet, {[&] { sheet.GetButton(IDOK)->click(); }}), IDOK);
    }
    EXPECT_EQ(early.GetWidget(), nullptr);
    // Nothing is expected afterwards: the point is that the call does not touch the destroyed
    // sheet.
    early.SetModified();

    // A page that goes first leaves the sheet with the rest.
    CPropertySheet sheet(CString("s"));
    // Held by a pointer so that the page can be destroyed at a chosen moment, while the sheet
    // still lists it.
    auto late = std::make_unique<CLoggingPage>(212, "late", log);
    CLoggingPage kept(213, "kept", log);
    sheet.AddPage(late.get());
    sheet.AddPage(&kept);
    late.reset();
    // No run is needed here: destroying the page takes it off the list at once, and `kept` moves
    // from index 1 to 0.
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.GetPage(0), &kept);
}

} // namespace
