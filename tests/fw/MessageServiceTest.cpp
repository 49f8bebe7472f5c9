/*
 * Checks message boxes through a recording service that a scope object puts in place of the
 * current one. Each test calls the box functions, then compares the recorded text, style and
 * caption, or the returned button, with what was asked for. The recorder is declared before its
 * scope, so the scope ends first and the recorder outlives its time as the active service.
 */
#include "fw/MessageService.h"
#include "fw/StringTable.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageService, StringIdBoxesCarryTheFormattedBig5Text) {
    CRecordingMessageService rec;
    CScopedMessageService scope(&rec);
    AfxMessageBox(500, MB_ICONSTOP, "logo.dar");
    ASSERT_EQ(rec.Count(), 1u);
    auto r = rec.Requests()[0];
    EXPECT_EQ(r.text, CString::FromUtf8("logo.dar : 找不到Dar檔案。").str());
    EXPECT_FALSE(r.utf8);
    EXPECT_EQ(r.style & MB_ICONMASK, MB_ICONSTOP);
}

TEST(MessageService, AnswersComeFromTheQueueThenTheDefaultButton) {
    CRecordingMessageService rec;
    CScopedMessageService scope(&rec);
    rec.QueueAnswer(IDNO);
    EXPECT_EQ(AfxMessageBox("q", MB_YESNO), IDNO);
    // The queue held one answer, so this call falls back to the first button, IDYES; MB_DEFBUTTON2
    // below moves the fallback to IDNO.
    EXPECT_EQ(AfxMessageBox("q", MB_YESNO), IDYES);
    EXPECT_EQ(AfxMessageBox("q", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(AfxMessageBox("q", MB_OKCANCEL), IDOK);
}

TEST(MessageService, Utf8BoxesKeepTheirText) {
    CRecordingMessageService rec;
    CScopedMessageService scope(&rec);
    MessageBoxUtf8("ファイルが開けません", "Kanvo Error", MB_ICONSTOP);
    auto r = rec.Requests().at(0);
    EXPECT_TRUE(r.utf8);
    EXPECT_EQ(r.text, "ファイルが開けません");
    EXPECT_EQ(r.caption, "Kanvo Error");
}

TEST(MessageService, ScopeRestoresThePreviousService) {
    CRecordingMessageService outer, inner;
    CScopedMessageService a(&outer);
    {
        CScopedMessageService b(&inner);
        AfxMessageBox("x");
    }
    AfxMessageBox("y");
    EXPECT_EQ(inner.Count(), 1u);
    EXPECT_EQ(outer.Count(), 1u);
}

} // namespace
