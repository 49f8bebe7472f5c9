/*
 * Runs an application whose document, frame and view come from one template, and checks what the
 * new, open, recent, save and exit commands leave behind. Commands enter through OnCommand or the
 * frame's SendCommand, while questions are answered from a queue filled beforehand and file names
 * from openAnswer or the document's promptAnswer. Results are read from counters in the test
 * document and view, from the recorded messages and from files in a temporary folder. Document,
 * frame and view exist once CreateNewDocument has run, so the application tests call it before any
 * command. The last tests exercise the recent-file list without an application.
 */
#include "fw/qt/WinApp.h"
#include "DocumentFixtures.h"
#include "QtTestApplication.h"
#include "tests/data/TempFolder.h"

#include "fw/MessageService.h"
#include "fw/ProfileStore.h"
#include "fw/qt/Commands.h"
#include "fw/qt/RecentFileList.h"

#include <QMenu>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The application with the test's document, frame and view, its settings
// in the test's folder and its open dialog answering from the test.
class CTestApp : public CWinApp {
public:
    explicit CTestApp(const CTempFolder& folder) : CWinApp(CString("Korvel")) {
        // The store goes in before the settings are loaded, so that they come from the test's own
        // settings.ini.
        SetProfileStore(std::make_unique<CProfileStore>(folder.Os("settings.ini").string()));
        LoadStdProfileSettings(5);
        AddDocTemplate({128, [] { return std::make_unique<CTestDoc>(); },
                        [] { return std::make_unique<CFrameWnd>(); },
                        [](CFrameWnd*) { return new CTestView(); }});
    }
    // The unchecked casts hold because the template above makes these very types. View() goes
    // through the main window, so it needs CreateNewDocument first.
    CTestDoc* Doc() const { return static_cast<CTestDoc*>(GetDocument()); }
    CTestView* View() const { return static_cast<CTestView*>(GetMainWnd()->GetActiveView()); }

    CString openAnswer;
    // An empty openAnswer plays the user cancelling: path is still overwritten, but the result is
    // false.
    bool DoPromptFileName(CString& path) override {
        path = openAnswer;
        return !path.IsEmpty();
    }
};

class WinAppTest : public ::testing::Test {
protected:
    WinAppTest() : m_scoped(&messages) {}

    // Saves through a document of its own, so the application under test has not seen the file. A
    // failed ASSERT here leaves just this helper; the calling test goes on.
    void WriteGame(const std::string& name, int value) {
        CTestDoc writer;
        writer.value = value;
        ASSERT_TRUE(writer.OnSaveDocument(folder.Game(name)));
    }

    // Declaration order matters: the folder and the message service must exist before app is
    // built, and they outlive it because members are destroyed in reverse.
    CTempFolder folder;
    CRecordingMessageService messages;
    CScopedMessageService m_scoped;
    CTestApp app{folder};
};

TEST_F(WinAppTest, FirstNewDocumentMakesFrameAndViewFromTheTemplate) {
    ASSERT_TRUE(app.CreateNewDocument());
    ASSERT_NE(app.GetMainWnd(), nullptr);
    EXPECT_EQ(app.GetMainWnd()->GetActiveDocument(), app.GetDocument());
    EXPECT_EQ(app.View()->GetDocument(), app.GetDocument());
    EXPECT_EQ(app.Doc()->emptied, 1);
    EXPECT_EQ(app.View()->initialUpdates, 1);
    // The template's string: "Korvel\n\nkorvel\nKorvel檔案(*.kvl)\n.KVL\n...".
    EXPECT_EQ(app.GetDocString(0), CString("Korvel"));
    // Line feeds separate the parts and the empty second part still counts, so the extension is at
    // index 4.
    EXPECT_EQ(app.GetDocString(4), CString(".KVL"));
    EXPECT_EQ(app.Doc()->GetExtension(), CString(".KVL"));
    EXPECT_TRUE(app.Doc()->GetPathName().IsEmpty());
    EXPECT_FALSE(app.Doc()->GetTitle().IsEmpty());
}

TEST_F(WinAppTest, NewOnAModifiedDocumentAsksAndEmptiesOnlyWhenAllowed) {
    struct Case {
        int answer;
        bool emptied;
    };
    for (const Case c : {Case{IDCANCEL, false}, Case{IDNO, true}, Case{IDYES, true}}) {
        SCOPED_TRACE(c.answer);
        CTestApp a(folder);
        ASSERT_TRUE(a.CreateNewDocument());
        // With a path already set, answering Yes can save straight to run.kvl without asking for a
        // name.
        a.Doc()->SetPathName(folder.Game("run.kvl"), false);
        a.Doc()->value = 8;
        a.Doc()->SetModifiedFlag();
        const int emptiedBefore = a.Doc()->emptied;
        messages.Clear();
        messages.QueueAnswer(c.answer);
        a.OnCommand(ID_FILE_NEW);
        EXPECT_EQ(messages.Count(), 1u);
        EXPECT_EQ(a.Doc()->emptied - emptiedBefore, c.emptied ? 1 : 0);
        EXPECT_EQ(a.Doc()->value, c.emptied ? 0 : 8);
        // CreateNewDocument accounts for the first initial update; an allowed New adds the second,
        // and Cancel adds none.
        EXPECT_EQ(a.View()->initialUpdates, c.emptied ? 2 : 1);
        EXPECT_EQ(std::filesystem::exists(folder.Os("run.kvl")), c.answer == IDYES) << "Yes saves first";
        folder.Remove("run.kvl");
    }
}

TEST_F(WinAppTest, OpeningAFileEmptiesTheDocumentThenReadsItAndRemembersIt) {
    WriteGame("one.kvl", 11);
    ASSERT_TRUE(app.CreateNewDocument());
    app.openAnswer = folder.Game("one.kvl");
    app.OnCommand(ID_FILE_OPEN);
    // Emptying sets value to 0, so 11 also proves that the read came after it.
    EXPECT_EQ(app.Doc()->value, 11);
    EXPECT_EQ(app.Doc()->emptied, 2);
    EXPECT_EQ(app.Doc()->GetPathName(), folder.Game("one.kvl"));
    EXPECT_EQ(app.View()->initialUpdates, 2);
    ASSERT_EQ(app.GetRecentFileList()->GetCount(), 1);
    EXPECT_EQ(app.GetRecentFileList()->GetAt(0), folder.Game("one.kvl"));
}

TEST_F(WinAppTest, RecentFileCommandOpensItsEntryAndDropsOneThatCannotBeRead) {
    WriteGame("one.kvl", 1);
    WriteGame("two.kvl", 2);
    ASSERT_TRUE(app.CreateNewDocument());
    app.AddToRecentFileList(folder.Game("gone.kvl"));
    app.AddToRecentFileList(folder.Game("one.kvl"));
    app.AddToRecentFileList(folder.Game("two.kvl"));
    // two, one, gone: the second entry is one.kvl.
    EXPECT_TRUE(app.GetMainWnd()->SendCommand(ID_FILE_MRU_FILE1 + 1));
    EXPECT_EQ(app.Doc()->value, 1);
    // Opening an entry moves it to the front: the list is now one, two, gone.
    EXPECT_EQ(app.GetRecentFileList()->GetAt(0), folder.Game("one.kvl"));

    messages.Clear();
    // Index 2 is gone.kvl, which has no file. The document is emptied before the read fails, hence
    // value 0 rather than 1 afterwards.
    app.GetMainWnd()->SendCommand(ID_FILE_MRU_FILE1 + 2);
    EXPECT_EQ(messages.Count(), 1u) << "the player hears why";
    EXPECT_EQ(app.GetRecentFileList()->GetCount(), 2);
    EXPECT_EQ(app.Doc()->value, 0);

    // The list is in the settings for the next session.
    CProfileStore store(folder.Os("settings.ini").string());
    // A second store and list on the same file see what was written there, not what app holds in
    // memory.
    CRecentFileList next(&store);
    next.ReadList();
    ASSERT_EQ(next.GetCount(), 2);
    EXPECT_EQ(next.GetAt(0), folder.Game("one.kvl"));
    EXPECT_EQ(next.GetAt(1), folder.Game("two.kvl"));
}

TEST_F(WinAppTest, FrameRoutesSaveToTheDocumentAndCloseAsksFirst) {
    ASSERT_TRUE(app.CreateNewDocument());
    app.Doc()->promptAnswer = folder.Game("saved.kvl");
    app.Doc()->value = 21;
    app.Doc()->SetModifiedFlag();
    EXPECT_TRUE(app.GetMainWnd()->SendCommand(ID_FILE_SAVE));
    EXPECT_TRUE(std::filesystem::exists(folder.Os("saved.kvl")));
    EXPECT_FALSE(app.Doc()->IsModified());

    app.Doc()->SetModifiedFlag();
    messages.QueueAnswer(IDCANCEL);
    app.GetMainWnd()->SendCommand(ID_APP_EXIT);
    EXPECT_FALSE(app.GetMainWnd()->IsDestroyed()) << "Cancel keeps the game";
    EXPECT_EQ(app.View()->destroyed, 0);

    messages.QueueAnswer(IDNO);
    app.GetMainWnd()->SendCommand(ID_APP_EXIT);
    EXPECT_TRUE(app.GetMainWnd()->IsDestroyed());
    EXPECT_EQ(app.View()->destroyed, 1);
    // One question per exit attempt; the save before them raised no message.
    EXPECT_EQ(messages.Count(), 2u);
}

TEST_F(WinAppTest, UnknownCommandIsNotHandled) {
    ASSERT_TRUE(app.CreateNewDocument());
    EXPECT_FALSE(app.GetMainWnd()->SendCommand(4321));
}

TEST(CRecentFileList, NewestFirstWithoutRepeatsAndAtMostItsSize) {
    struct Case {
        std::vector<const char*> added;
        std::vector<const char*> listed;
    };
    const Case cases[] = {
        {{}, {}},
        {{"a"}, {"a"}},
        {{"a", "b", "a"}, {"a", "b"}},
        {{"a", "b", "c", "d", "e", "f"}, {"f", "e", "d", "c", "b"}},
        {{"a", "b", "c", "d", "e", "b"}, {"b", "e", "d", "c", "a"}},
        {{"A", "a"}, {"a", "A"}}, // names differ by case on this system
    };
    for (const Case& c : cases) {
        // No store is needed for adding and reading back. The list holds 5 names unless told
        // otherwise: adding a to f drops a, the oldest, while adding b again moves it to the front
        // and drops nothing.
        CRecentFileList list(nullptr);
        for (const char* p : c.added)
            list.Add(CString(p));
        std::vector<CString> got, want;
        for (int i = 0; i < list.GetCount(); ++i)
            got.push_back(list[i]);
        for (const char* p : c.listed)
            want.emplace_back(p);
        EXPECT_EQ(got, want);
    }
}

TEST(CRecentFileList, SurvivesTheSessionAndShowsBareNames) {
    CTempFolder folder;
    CProfileStore store(folder.Os("s.ini").string());
    CRecentFileList list(&store);
    list.Add(CString::FromUtf8("C:\\遊戲\\店一.kvl"));
    list.Add(CString("/home/p/two.kvl"));
    ASSERT_TRUE(list.WriteList());
    // Both the slash and the backslash end a folder name, whatever system the test runs on.
    EXPECT_EQ(list.GetDisplayName(0), CString("two.kvl"));
    EXPECT_EQ(list.GetDisplayName(1), CString::FromUtf8("店一.kvl"));
    EXPECT_TRUE(list.GetDisplayName(7).IsEmpty());

    CProfileStore again(folder.Os("s.ini").string());
    CRecentFileList read(&again);
    read.ReadList();
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetAt(1), CString::FromUtf8("C:\\遊戲\\店一.kvl"));
    list.Remove(0);
    // An index past the end is ignored, so the count falls from 2 to 1 and not further.
    list.Remove(9);
    EXPECT_EQ(list.GetCount(), 1);
}

} // namespace
