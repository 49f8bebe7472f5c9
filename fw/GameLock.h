#pragma once
// The game lock: whoever changes or draws the game holds it. It is re-entrant
// per thread (the hold count says how often the calling thread has taken it).
// A thread that must keep answering others while it waits (the user-interface
// thread, which serves the render thread's dialogs) takes it in short tries
// and runs its own small piece of work between them.
#include "fw/Sync.h"

#include <functional>

class CGameLock {
public:
    // The length of one try while a waiting thread has work to do between tries.
    static constexpr int kRetrySliceMs = 50;

    CGameLock() = default;
    CGameLock(const CGameLock&) = delete;
    CGameLock& operator=(const CGameLock&) = delete;

    // Takes the lock, waiting as long as it takes. With whileWaiting set, the
    // wait is cut into tries of kRetrySliceMs and whileWaiting runs after every
    // failed try (never while the lock is held by this call).
    void Lock(const std::function<void()>& whileWaiting = {});
    // One try of at most the given time (0: just look). True when taken.
    bool TryLock(int milliseconds);
    // False when the calling thread does not hold the lock.
    bool Unlock();
    // How often the calling thread holds the lock (0: not at all).
    int HoldCount() const;
    bool IsHeldByCurrentThread() const { return HoldCount() > 0; }

private:
    CMutex m_mutex;
};

// Holds the game lock for the lifetime of the object.
class CGameLockGuard {
public:
    explicit CGameLockGuard(CGameLock& lock, const std::function<void()>& whileWaiting = {});
    ~CGameLockGuard();
    CGameLockGuard(const CGameLockGuard&) = delete;
    CGameLockGuard& operator=(const CGameLockGuard&) = delete;

    // Gives the lock back early; the destructor then does nothing.
    void Unlock();

private:
    CGameLock& m_lock;
    bool m_held = false;
};
