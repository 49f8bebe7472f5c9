#include "app/MovieController.h"

CMovieController::~CMovieController() {
    // The window goes with the view; no end is reported any more.
    m_window.reset();
}

void CMovieController::PlayMovie(const CString& name) {
    if (m_window || m_starting)
        return;
    m_movieFlag.store(1);
    m_name = name;
    m_host.ClearToBlack();

    const CString path = m_host.FindMovieFile(name);
    if (path.IsEmpty()) {
        EndMovie();
        return;
    }
    if (m_host.IsSoundOpen())
        m_host.CloseSound();
    m_host.ShowInfoBar(false);

    m_starting = true;
    m_endedWhileStarting = false;
    m_window = m_host.CreateMovieWindow([this] {
        if (m_starting)
            m_endedWhileStarting = true;
        else
            EndMovie();
    });
    bool ok = m_window && m_window->Open(path);
    if (ok)
        m_window->Play();
    m_starting = false;
    if (!ok || m_endedWhileStarting)
        EndMovie();
}

bool CMovieController::OnClick() {
    if (!m_window || !m_window->IsPlaying())
        return false;
    m_window->Stop();
    return true;
}

void CMovieController::EndMovie() {
    // The window may be the one reporting the end: it is let go only after
    // everything else, and the host's window deletes itself later.
    std::unique_ptr<IMovieWindow> window = std::move(m_window);
    // Whatever state the device was in before, the game gets it back.
    m_host.ReopenSoundAndMusic();
    m_host.ShowInfoBar(true);
    m_name.Empty();
    m_movieFlag.store(0);
    window.reset();
    m_host.MovieOver();
}
