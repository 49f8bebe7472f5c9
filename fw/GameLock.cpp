/*
 * Builds the game lock on a re-entrant mutex and lets a guard pair its take with one release.
 */
#include "fw/GameLock.h"

void CGameLock::Lock(const std::function<void()>& whileWaiting) {
    if (!whileWaiting) {
        m_mutex.Lock(INFINITE);
        return;
    }
    while (!m_mutex.Lock(static_cast<std::uint32_t>(kRetrySliceMs)))
        whileWaiting();
}

bool CGameLock::TryLock(int milliseconds) {
    // A negative time cast to unsigned would become a very long wait, so it counts as 0.
    return m_mutex.Lock(static_cast<std::uint32_t>(milliseconds < 0 ? 0 : milliseconds));
}

bool CGameLock::Unlock() {
    return m_mutex.Unlock();
}

int CGameLock::HoldCount() const {
    return m_mutex.IsLockedByCurrentThread() ? m_mutex.GetHoldCount() : 0;
}

CGameLockGuard::CGameLockGuard(CGameLock& lock, const std::function<void()>& whileWaiting) : m_lock(lock) {
    m_lock.Lock(whileWaiting);
    m_held = true;
}

CGameLockGuard::~CGameLockGuard() {
    Unlock();
}

void CGameLockGuard::Unlock() {
    if (m_held) {
        // Cleared first, so the destructor cannot give back a hold taken further out by the same
        // thread.
        m_held = false;
        m_lock.Unlock();
    }
}
