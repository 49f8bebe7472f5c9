#pragma once
// The view's movies: the opening movie, the movies the game asks for and
// what happens around them. While a movie is on (or about to come on) the
// render thread draws nothing and the clock stands still; the game's sound
// device is closed for the movie's own sound and opened again, with the
// music, after every movie, however it ended. A movie that cannot be found
// or opened ends at once, so the game goes on as if there had been none.
//
// The controller knows nothing of widgets: the view hands it a host that
// finds files, makes movie windows and looks after the sound and the
// information bar, which tests replace with a recording fake.
#include "fw/CString.h"

#include <atomic>
#include <functional>
#include <memory>

// One movie window, a child of the view.
class IMovieWindow {
public:
    virtual ~IMovieWindow() = default;
    // False when the file or its codec cannot be played: nothing shows.
    virtual bool Open(const CString& path) = 0;
    virtual void Play() = 0;
    virtual bool IsPlaying() const = 0;
    // Stops the movie; the window then reports that it ended.
    virtual void Stop() = 0;
};

class IMovieHost {
public:
    virtual ~IMovieHost() = default;
    // The movie's path along the movie folders; empty after telling the
    // player that it cannot be found.
    virtual CString FindMovieFile(const CString& name) = 0;
    // The view goes black at once, before anything else happens.
    virtual void ClearToBlack() = 0;
    // The game's sound device: whether it is marked open, closing and
    // reopening it (reopening also starts the music).
    virtual bool IsSoundOpen() const = 0;
    virtual void CloseSound() = 0;
    virtual void ReopenSoundAndMusic() = 0;
    // The information bar's floating window, when there is one.
    virtual void ShowInfoBar(bool show) = 0;
    // A new movie window; ended is to be called (on the UI thread) when the
    // movie has stopped or is not ready, possibly from inside Play or Stop.
    // Null when no window can be made.
    virtual std::unique_ptr<IMovieWindow> CreateMovieWindow(std::function<void()> ended) = 0;
    // The movie is over and drawing goes on (the last step of every movie).
    virtual void MovieOver() {}
};

class CMovieController {
public:
    explicit CMovieController(IMovieHost& host) : m_host(host) {}
    ~CMovieController();
    CMovieController(const CMovieController&) = delete;
    CMovieController& operator=(const CMovieController&) = delete;

    // Drawing stands still from now on until a movie has been dealt with
    // (the view does this before the opening movie comes on).
    void Suspend() { m_movieFlag.store(1); }

    // Plays a movie in the view. A request while a movie window is up is
    // dropped: one movie at a time.
    void PlayMovie(const CString& name);
    // A click in the view: true when it stopped a playing movie (and must
    // not reach the game).
    bool OnClick();

    // Read by the render thread every frame.
    bool IsMovieOn() const { return m_movieFlag.load() != 0; }
    bool HasWindow() const { return m_window != nullptr; }
    const CString& MovieName() const { return m_name; }

private:
    void EndMovie();

    IMovieHost& m_host;
    std::atomic<int> m_movieFlag{0};
    CString m_name;
    std::unique_ptr<IMovieWindow> m_window;
    // Set while PlayMovie is under way, so an end reported from inside it is
    // finished only once PlayMovie is done with the window.
    bool m_starting = false;
    bool m_endedWhileStarting = false;
};
