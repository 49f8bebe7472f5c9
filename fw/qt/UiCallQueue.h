#pragma once
// Calls from other threads into the user-interface thread. The render thread
// cannot touch widgets, yet the game it runs raises dialogs and message boxes:
// it hands them to this queue and blocks until the UI thread has run them. The
// UI thread runs them from its event loop, and, while it waits for the game
// lock, between its tries (RunPending): those queued calls and nothing else,
// so no player input is handled behind the lock holder's back.
#include "fw/MessageService.h" // IDCANCEL

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CUiCallQueue {
public:
    // The one queue of the application. Its UI thread is the thread of the
    // application object (the calling thread while there is none).
    static CUiCallQueue& Instance();

    CUiCallQueue();
    ~CUiCallQueue();
    CUiCallQueue(const CUiCallQueue&) = delete;
    CUiCallQueue& operator=(const CUiCallQueue&) = delete;

    // Runs fn on the UI thread and returns its result: at once when called on
    // the UI thread; otherwise it is queued, the UI thread is woken and the
    // caller blocks until it has run. An exception thrown by fn reaches the
    // caller. Once the queue is closed, calls from other threads run nothing
    // and return resultWhenClosed.
    int Call(const std::function<int()>& fn, int resultWhenClosed = IDCANCEL);

    // Runs the calls queued so far (UI thread only; elsewhere it does nothing).
    // Safe to re-enter from inside a call, e.g. from a modal dialog's loop.
    void RunPending();

    bool IsUiThread() const;
    // Calls waiting to run.
    std::size_t PendingCount() const;

    // Shutting down: answers every waiting and every later call from another
    // thread with its resultWhenClosed, so a render thread blocked in a call
    // can finish while the UI thread joins it. Reopen undoes it.
    void Close();
    void Reopen();
    bool IsClosed() const;

private:
    struct Item {
        std::function<int()> fn;
        int resultWhenClosed = 0;
        int result = 0;
        bool done = false;
        std::exception_ptr error;
    };
    void Wake();

    mutable std::mutex m_mutex;
    std::condition_variable m_doneSignal;
    std::deque<std::shared_ptr<Item>> m_pending;
    bool m_closed = false;
};
