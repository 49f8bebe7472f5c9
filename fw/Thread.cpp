/*
 * Runs a function on its own thread, turns its priority into a kernel nice value and keeps an
 * exception it lets out. CreateThread starts Run, which publishes the kernel thread id, applies a
 * priority other than normal and calls the function; Join waits and rethrows what Run caught.
 */
#include "fw/Thread.h"

#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Nice steps relative to the program's own, from idle to highest.
int NiceOffset(ThreadPriority priority) {
    switch (priority) {
    case ThreadPriority::idle:
        return 19;
    case ThreadPriority::lowest:
        return 10;
    case ThreadPriority::belowNormal:
        return 5;
    case ThreadPriority::normal:
        return 0;
    case ThreadPriority::aboveNormal:
        return -5;
    case ThreadPriority::highest:
        return -10;
    }
    return 0;
}

bool ApplyPriority(int tid, ThreadPriority priority) {
    // -1 is also a valid nice value, so errno, cleared first, is what tells an error apart.
    errno = 0;
    const int base = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid()));
    if (base == -1 && errno != 0)
        return false;
    // Counted from the main thread's value, so repeated changes do not add up. A base of 15 with
    // lowest gives 25, cut to 19.
    int nice = base + NiceOffset(priority);
    nice = nice < -20 ? -20 : (nice > 19 ? 19 : nice);
    // On Linux a thread id names just that thread here.
    return ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) == 0;
}

} // namespace

CWinThread::CWinThread(std::function<void()> body, ThreadPriority priority)
    : m_body(std::move(body)), m_priority(priority) {}

CWinThread::~CWinThread() {
    if (!m_thread.joinable())
        return;
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

bool CWinThread::CreateThread() {
    if (m_thread.joinable() || m_tid.load() != 0)
        return false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void CWinThread::Run() {
    // The id is stored before the priority is read, while SetThreadPriority stores the priority
    // before it reads the id, so a change the owner makes just after CreateThread is seen by at
    // least one of them.
    m_tid.store(static_cast<int>(::syscall(SYS_gettid)));
    const ThreadPriority priority = m_priority.load();
    if (priority != ThreadPriority::normal)
        ApplyPriority(m_tid.load(), priority);
    try {
        if (m_body)
            m_body();
    } catch (...) {
        m_error = std::current_exception();
    }
}

void CWinThread::Join() {
    if (m_thread.joinable())
        m_thread.join();
    if (m_error) {
        // Taken out of the member first, so a second Join does not throw it again.
        std::exception_ptr error = std::move(m_error);
        m_error = nullptr;
        std::rethrow_exception(error);
    }
}

bool CWinThread::SetThreadPriority(ThreadPriority priority) {
    m_priority.store(priority);
    const int tid = m_tid.load();
    if (tid == 0 || !m_thread.joinable())
        return true;
    return ApplyPriority(tid, priority);
}

std::unique_ptr<CWinThread> AfxBeginThread(std::function<void()> body, ThreadPriority priority) {
    auto thread = std::make_unique<CWinThread>(std::move(body), priority);
    thread->CreateThread();
    return thread;
}
