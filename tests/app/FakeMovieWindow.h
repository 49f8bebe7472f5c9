#pragma once
// A movie window that plays nothing: it opens what it is told to (or
// refuses, to stand for a missing codec), plays until stopped, and reports
// its end the way the real one does, from inside Stop.
#include "app/MovieController.h"

#include <functional>
#include <memory>
#include <vector>

struct FakeMovieLog {
    std::vector<CString> opened;
    int windows = 0;
    int alive = 0; // windows not yet destroyed
    bool refuseOpen = false;
    bool endInsidePlay = false; // the window reports "not ready" from Play
};

class CFakeMovieWindow : public IMovieWindow {
public:
    CFakeMovieWindow(FakeMovieLog& log, std::function<void()> ended) : m_log(log), m_ended(std::move(ended)) {
        ++m_log.windows;
        ++m_log.alive;
    }
    ~CFakeMovieWindow() override { --m_log.alive; }

    bool Open(const CString& path) override {
        m_log.opened.push_back(path);
        return !m_log.refuseOpen;
    }
    void Play() override {
        if (m_log.endInsidePlay) {
            m_ended();
            return;
        }
        m_playing = true;
    }
    bool IsPlaying() const override { return m_playing; }
    void Stop() override {
        if (!m_playing)
            return;
        m_playing = false;
        m_ended();
    }
    // The movie ran to its end by itself.
    void Finish() {
        m_playing = false;
        m_ended();
    }

private:
    FakeMovieLog& m_log;
    std::function<void()> m_ended;
    bool m_playing = false;
};
