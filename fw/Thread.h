#pragma once
// Worker threads: the render thread and the watchdog that closes timed
// dialogs. A thread runs one function. Its priority is a hint: lower ones are
// applied to the thread's scheduling weight, higher ones are tried and
// silently kept at normal where the system does not allow them (an ordinary
// user may not raise a thread above normal).
//
// Destroying a CWinThread waits for its function to return, so the owner
// must first tell the function to stop (the render thread watches a flag).
// A thread object destroyed by its own thread lets the thread run to its end
// instead of waiting for itself.
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

enum class ThreadPriority { idle, lowest, belowNormal, normal, aboveNormal, highest };

class CWinThread {
public:
    explicit CWinThread(std::function<void()> body, ThreadPriority priority = ThreadPriority::normal);
    ~CWinThread();
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Starts the thread; false when it was already started.
    bool CreateThread();
    // Waits for the function to return. An exception the function let out is
    // thrown again here.
    void Join();
    bool IsRunning() const { return m_thread.joinable(); }
    std::thread::id GetThreadId() const { return m_thread.get_id(); }

    ThreadPriority GetThreadPriority() const { return m_priority.load(); }
    // Applies at once when the thread runs, else when it starts. False when
    // the system refused (the thread then runs at normal priority).
    bool SetThreadPriority(ThreadPriority priority);

private:
    void Run();

    std::function<void()> m_body;
    std::atomic<ThreadPriority> m_priority;
    std::thread m_thread;
    // The kernel's id of the running thread, for priority changes from outside.
    std::atomic<int> m_tid{0};
    std::exception_ptr m_error;
};

// Creates and starts a thread running body.
std::unique_ptr<CWinThread> AfxBeginThread(std::function<void()> body,
                                           ThreadPriority priority = ThreadPriority::normal);
