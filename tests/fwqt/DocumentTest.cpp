/*
 * Saves and loads small documents in a temporary folder and checks the file, the document's state
 * and the messages reported. CTestDoc writes a signature, a number and a note in that order, which
 * lets a test break off a save halfway or cut a file at a known part. Game() gives the path a
 * document is handed, Os() the one for looking at the same file through the standard library. A
 * failure has to appear as a request in the recording service, not as an exception.
 */
#include "fw/qt/Document.h"
#include "DocumentFixtures.h"
#include "QtTestApplication.h"
#include "tests/data/TempFolder.h"

#include "fw/MessageService.h"
#include "fw/StringTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a caller that compares two results first makes sure that one is not empty.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DocumentTest : public ::testing::Test {
protected:
    DocumentTest() : m_scoped(&messages) { doc.SetDefaultTitle(CString("untitled")); }

    // A document file with the given value and note, written by the document.
    void WriteGame(const std::string& name, int value, const char* note) {
        CTestDoc writer;
        writer.value = value;
        writer.note = CString(note);
        // A failed ASSERT returns from this helper, not from the test that called it.
        ASSERT_TRUE(writer.OnSaveDocument(folder.Game(name)));
    }

    CTempFolder folder;
    CRecordingMessageService messages;
    CScopedMessageService m_scoped;
    CTestDoc doc;
};

TEST_F(DocumentTest, SavedDocumentLoadsBackAfterBeingEmptied) {
    doc.value = 7;
    doc.note = CString::FromUtf8("老店");
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.OnSaveDocument(folder.Game("a.kvl")));
    EXPECT_FALSE(doc.IsModified());

    CTestDoc other;
    // A leftover value and a set flag, so the load has to replace the one and clear the other.
    other.value = 99;
    other.SetModifiedFlag();
    ASSERT_TRUE(other.OnOpenDocument(folder.Game("a.kvl")));
    EXPECT_EQ(other.emptied, 1) << "emptied before it was read";
    EXPECT_EQ(other.value, 7);
    EXPECT_EQ(other.note, CString::FromUtf8("老店"));
    EXPECT_FALSE(other.IsModified());
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(DocumentTest, FailedSaveLeavesTheOldFileAsItWas) {
    WriteGame("a.kvl", 1, "first");
    const std::string before = ReadAll(folder.Os("a.kvl"));
    ASSERT_FALSE(before.empty());

    doc.value = 2;
    // CTestDoc throws after the signature and the number have been written, so the save fails with
    // part of its content already out.
    doc.failWhileStoring = true;
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.OnSaveDocument(folder.Game("a.kvl")));
    EXPECT_EQ(ReadAll(folder.Os("a.kvl")), before);
    EXPECT_TRUE(doc.IsModified()) << "nothing was saved";
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Requests()[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);

    // A folder that is not there: reported, nothing made.
    doc.failWhileStoring = false;
    EXPECT_FALSE(doc.OnSaveDocument(folder.Game("missing/b.kvl")));
    EXPECT_EQ(messages.Count(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder.Os("missing")));
    // No temporary file is left behind by either failure.
    int files = 0;
    // The walk does not enter subfolders; the one file it may find is a.kvl from WriteGame.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Root()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(DocumentTest, UnreadableFileLeavesAnEmptyUntitledDocument) {
    WriteGame("good.kvl", 5, "ok");
    std::string good = ReadAll(folder.Os("good.kvl"));
    // The note is written last, so losing two bytes cuts into it after the value 5 has been read;
    // the document must still end with 0.
    folder.Write("cut.kvl", good.substr(0, good.size() - 2));
    folder.Write("other.kvl", "not a saved game at all");
    folder.Write("empty.kvl", "");
    folder.MakeFolder("dir.kvl");
    for (const char* name : {"cut.kvl", "other.kvl", "empty.kvl", "dir.kvl", "none.kvl"}) {
        SCOPED_TRACE(name);
        messages.Clear();
        CTestDoc d;
        d.SetDefaultTitle(CString("untitled"));
        // The document has a name and a value before the load, so that their absence afterwards is
        // the work of the failed load.
        d.SetPathName(folder.Game("good.kvl"), false);
        d.value = 3;
        EXPECT_FALSE(d.OnOpenDocument(folder.Game(name)));
        EXPECT_EQ(d.value, 0);
        EXPECT_TRUE(d.note.IsEmpty());
        EXPECT_TRUE(d.GetPathName().IsEmpty()) << "a save must not write the emptied game over the old file";
        EXPECT_EQ(d.GetTitle(), CString("untitled"));
        EXPECT_FALSE(d.IsModified());
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Requests()[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_FALSE(CString(messages.Requests()[0].text).IsEmpty());
    }
}

TEST_F(DocumentTest, SavePromptFollowsThePlayersAnswer) {
    struct Case {
        const char* name;
        bool modified;
        bool hasPath;
        bool dialogAccepts;
        std::optional<int> answer; // none: no prompt expected
        bool goOn;
        bool saved;
    };
    const Case cases[] = {
        {"unchanged", false, true, true, std::nullopt, true, false},
        {"yes", true, true, true, IDYES, true, true},
        {"yes without a name, named", true, false, true, IDYES, true, true},
        {"yes without a name, dialog cancelled", true, false, false, IDYES, false, false},
        {"no", true, true, true, IDNO, true, false},
        {"cancel", true, true, true, IDCANCEL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        // Each case starts without the file, so its existence afterwards means that this case
        // saved it.
        folder.Remove("p.kvl");
        CTestDoc d;
        d.SetDefaultTitle(CString("untitled"));
        if (c.hasPath)
            d.SetPathName(folder.Game("p.kvl"), false);
        d.promptAccepts = c.dialogAccepts;
        // The answer is the same path the named cases use, so one existence check serves both.
        d.promptAnswer = folder.Game("p.kvl");
        d.value = 4;
        d.SetModifiedFlag(c.modified);
        if (c.answer)
            messages.QueueAnswer(*c.answer);
        EXPECT_EQ(d.SaveModified(), c.goOn);
        EXPECT_EQ(std::filesystem::exists(folder.Os("p.kvl")), c.saved);
        EXPECT_EQ(d.value, 4) << "the prompt never empties the document";
        if (!c.answer) {
            EXPECT_EQ(messages.Count(), 0u);
            continue;
        }
        ASSERT_EQ(messages.Count(), 1u);
        const MessageRequest r = messages.Requests()[0];
        EXPECT_EQ(r.style & MB_TYPEMASK, MB_YESNOCANCEL);
        // The question names a document with a path by its file name and one without by its
        // default title.
        const CString title = c.hasPath ? CString("p.kvl") : CString("untitled");
        EXPECT_EQ(CString(r.text), FormatMessage1(LoadStringId(61699), title));
    }
}

TEST_F(DocumentTest, SaveAsAsksWithTheCurrentNameAndTakesTheNewOne) {
    doc.SetPathName(folder.Game("old.kvl"), false);
    doc.promptAnswer = folder.Game("new.kvl");
    doc.value = 12;
    doc.SetModifiedFlag();
    doc.OnFileSaveAs();
    ASSERT_EQ(doc.promptedWith.size(), 1u);
    EXPECT_EQ(doc.promptedWith[0], folder.Game("old.kvl"));
    EXPECT_EQ(doc.GetPathName(), folder.Game("new.kvl"));
    EXPECT_EQ(doc.GetTitle(), CString("new.kvl"));
    EXPECT_TRUE(std::filesystem::exists(folder.Os("new.kvl")));
    EXPECT_FALSE(doc.IsModified());

    // Save with a name asks nothing.
    doc.value = 13;
    doc.OnFileSave();
    // The count is still the one from Save As, and the 13 read back below shows that the plain
    // save went to the new path.
    EXPECT_EQ(doc.promptedWith.size(), 1u);
    CTestDoc reader;
    ASSERT_TRUE(reader.OnOpenDocument(folder.Game("new.kvl")));
    EXPECT_EQ(reader.value, 13);
}

} // namespace
