/*
 * Checks the steps around a movie: clear the screen, find the file, close the sound, hide the bar,
 * open a window, and undo the last parts at the end. A fake host records the calls in order, and
 * its fake windows share one log of what was opened and what is still alive. Each way of ending
 * must lead to the same state: no window, drawing allowed and the sound open.
 */
#include "app/MovieController.h"

#include "FakeMovieWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the movies do around them, in order.
class CFakeMovieHost : public IMovieHost {
public:
    std::vector<std::string> calls;
    bool soundOpen = true;
    bool fileThere = true;
    FakeMovieLog log;
    // Borrowed from the controller, which owns the window; valid only while that movie is on.
    CFakeMovieWindow* current = nullptr;

    CString FindMovieFile(const CString& name) override {
        calls.push_back("find");
        // An empty path is the sign for a file that was not found.
        return fileThere ? CString(".\\movie\\") + name : CString();
    }
    void ClearToBlack() override { calls.push_back("black"); }
    bool IsSoundOpen() const override { return soundOpen; }
    void CloseSound() override {
        calls.push_back("close");
        // The flag follows the calls, so later questions about the sound get the answer a real
        // device would give.
        soundOpen = false;
    }
    void ReopenSoundAndMusic() override {
        calls.push_back("reopen");
        soundOpen = true;
    }
    void ShowInfoBar(bool show) override { calls.push_back(show ? "bar" : "nobar"); }
    std::unique_ptr<IMovieWindow> CreateMovieWindow(std::function<void()> ended) override {
        calls.push_back("window");
        auto window = std::make_unique<CFakeMovieWindow>(log, std::move(ended));
        current = window.get();
        return window;
    }
};

// One way for a movie to fail. The flags set up the fake host, and calls lists everything it must
// be asked, in order.
struct MovieCase {
    const char* name;
    bool fileThere;
    bool soundOpen;
    bool refuseOpen;
    bool endInsidePlay;
    std::vector<std::string> calls; // through the end of the movie
};

class MovieEndsAtOnceTest : public ::testing::TestWithParam<MovieCase> {};

TEST_P(MovieEndsAtOnceTest, AMovieThatCannotPlayEndsAtOnceAndGivesTheSoundBack) {
    const MovieCase& c = GetParam();
    CFakeMovieHost host;
    host.fileThere = c.fileThere;
    host.soundOpen = c.soundOpen;
    host.log.refuseOpen = c.refuseOpen;
    host.log.endInsidePlay = c.endInsidePlay;
    // Declared after the host, so the controller and any window it holds are destroyed while the
    // host and its log still exist.
    CMovieController movies(host);

    movies.PlayMovie("event.avi");
    // Comparing the whole list also catches extra steps: with the sound closed beforehand no
    // "close" may appear, yet "reopen" must.
    EXPECT_EQ(c.calls, host.calls);
    EXPECT_FALSE(movies.IsMovieOn());
    EXPECT_FALSE(movies.HasWindow());
    EXPECT_TRUE(movies.MovieName().IsEmpty());
    EXPECT_TRUE(host.soundOpen);
    // With endInsidePlay the end is reported while Play is still running, and the window must
    // still be gone once PlayMovie returns.
    EXPECT_EQ(0, host.log.alive);
}

// A refused Open and an end inside Play expect the same calls, so the host cannot tell the two
// failures apart.
INSTANTIATE_TEST_SUITE_P(
    Failures, MovieEndsAtOnceTest,
    ::testing::Values(
        // Not found: the sound and the bar are never touched before the end.
        MovieCase{"missingFile", false, true, false, false, {"black", "find", "reopen", "bar"}},
        MovieCase{"missingCodec",
                  true,
                  true,
                  true,
                  false,
                  {"black", "find", "close", "nobar", "window", "reopen", "bar"}},
        MovieCase{"notReadyInPlay",
                  true,
                  true,
                  false,
                  true,
                  {"black", "find", "close", "nobar", "window", "reopen", "bar"}},
        // A device already closed (the program was in the background) is
        // opened again all the same.
        MovieCase{"soundWasClosed",
                  true,
                  false,
                  true,
                  false,
                  {"black", "find", "nobar", "window", "reopen", "bar"}}),
    [](const ::testing::TestParamInfo<MovieCase>& info) { return std::string(info.param.name); });

TEST(MovieControllerTest, DrawingStandsStillUntilTheMovieEndsAndAClickStopsIt) {
    CFakeMovieHost host;
    CMovieController movies(host);
    EXPECT_FALSE(movies.OnClick()); // no movie: the click is the game's

    movies.PlayMovie("open.avi");
    EXPECT_TRUE(movies.IsMovieOn());
    EXPECT_TRUE(movies.HasWindow());
    EXPECT_FALSE(host.soundOpen);
    ASSERT_EQ(1u, host.log.opened.size());
    // The window gets the path the host found, not the bare name that was asked for.
    EXPECT_EQ(CString(".\\movie\\open.avi"), host.log.opened[0]);

    // One movie at a time: a second request while it plays is dropped.
    movies.PlayMovie("other.avi");
    // Counts windows ever made, so even one made and dropped at once would show.
    EXPECT_EQ(1, host.log.windows);

    // The click stops the window, which reports its end from inside Stop, so everything is
    // restored by the time OnClick returns. True means the click was used up.
    EXPECT_TRUE(movies.OnClick());
    EXPECT_FALSE(movies.IsMovieOn());
    EXPECT_FALSE(movies.HasWindow());
    EXPECT_TRUE(host.soundOpen);
    // The sound comes back before the bar, so "reopen" is the last but one call.
    EXPECT_EQ("reopen", host.calls[host.calls.size() - 2]);
    EXPECT_FALSE(movies.OnClick());
}

TEST(MovieControllerTest, TheSoundComesBackAfterEveryMovieHoweverItEnds) {
    CFakeMovieHost host;
    CMovieController movies(host);
    int reopens = 0;
    // Counts over the whole history, so each movie must add exactly one reopen: a missing one and
    // a double one both fail.
    auto countReopens = [&] {
        int n = 0;
        for (const auto& call : host.calls)
            n += call == "reopen";
        return n;
    };
    // Runs to its end, is clicked away, is missing, cannot be decoded.
    movies.PlayMovie("a.avi");
    // Ends the movie from the window's side, without a Stop from the controller.
    host.current->Finish();
    EXPECT_EQ(++reopens, countReopens());
    movies.PlayMovie("b.avi");
    movies.OnClick();
    EXPECT_EQ(++reopens, countReopens());
    host.fileThere = false;
    movies.PlayMovie("c.avi");
    EXPECT_EQ(++reopens, countReopens());
    // The file must be there again, or the fourth movie would fail at the search and never reach
    // the refused Open.
    host.fileThere = true;
    host.log.refuseOpen = true;
    movies.PlayMovie("d.avi");
    EXPECT_EQ(++reopens, countReopens());
    EXPECT_TRUE(host.soundOpen);
    EXPECT_FALSE(movies.IsMovieOn());
    EXPECT_EQ(0, host.log.alive);
}

TEST(MovieControllerTest, SuspendedDrawingResumesWithTheFirstMovieEnd) {
    CFakeMovieHost host;
    CMovieController movies(host);
    movies.Suspend();
    EXPECT_TRUE(movies.IsMovieOn());
    host.fileThere = false; // the opening movie is not there
    // The request must be carried out although IsMovieOn is already true, so turning away a second
    // movie cannot rest on that answer alone. The failed search then ends the suspension as well.
    movies.PlayMovie("open.avi");
    EXPECT_FALSE(movies.IsMovieOn());
}

} // namespace
