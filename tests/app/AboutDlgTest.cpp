/*
 * Runs the about box modally with no movie file in the folder and checks that it still opens,
 * closes with IDOK and reports the missing file once.
 */
#include "app/AboutDlg.h"

#include "AppFixtures.h"
#include "fw/MessageService.h"
#include "fw/StringTable.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(AboutDlgTest, WithoutItsMovieTheBoxOpensAllTheSame) {
    CTempFolder folder;
    CAppSettings settings;
    PointSettingsAt(folder, settings);
    CRecordingMessageService messages;
    CScopedMessageService scoped(&messages);

    CAboutDlg about(&settings);
    bool wasUp = false;
    // DoModal blocks, so the checks and the closing are queued first and run inside its event
    // loop.
    QTimer::singleShot(0, about.GetWindow(), [&] {
        wasUp = about.GetWindow()->isVisible();
        EXPECT_EQ(nullptr, about.Movie());
        about.EndDialog(IDOK);
    });
    EXPECT_EQ(IDOK, about.DoModal());
    EXPECT_TRUE(wasUp);
    // The search said once that the movie is not there.
    ASSERT_EQ(1u, messages.Count());
    EXPECT_EQ(FormatMessage1(LoadStringId(570), "about.avi").str(), messages.Requests()[0].text);
}

} // namespace
