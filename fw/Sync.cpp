/*
 * Builds a re-entrant lock with time-outs from a plain mutex and a condition variable. The mutex
 * guards just the owner and the hold count and is held briefly; waiting threads sleep on the
 * condition until the count is 0. CSingleLock ties one hold of such a lock to a scope.
 */
#include "fw/Sync.h"

#include <chrono>

bool CMutex::Lock(std::uint32_t timeoutMs) {
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock lock(m_mutex);
    // A free lock has the default id, which no running thread has, so a match means this thread
    // already holds it.
    if (m_owner == self) {
        ++m_holdCount;
        return true;
    }
    auto isFree = [this] { return m_holdCount == 0; };
    if (timeoutMs == INFINITE) {
        m_released.wait(lock, isFree);
    } else if (!m_released.wait_for(lock, std::chrono::milliseconds(timeoutMs), isFree)) {
        return false;
    }
    m_owner = self;
    m_holdCount = 1;
    return true;
}

bool CMutex::Unlock() {
    std::unique_lock lock(m_mutex);
    if (m_holdCount == 0 || m_owner != std::this_thread::get_id())
        return false;
    if (--m_holdCount == 0) {
        m_owner = std::thread::id();
        lock.unlock();
        m_released.notify_one();
    }
    return true;
}

std::thread::id CMutex::GetOwnerThread() const {
    std::lock_guard lock(m_mutex);
    return m_owner;
}

int CMutex::GetHoldCount() const {
    std::lock_guard lock(m_mutex);
    return m_holdCount;
}

bool CMutex::IsLockedByCurrentThread() const {
    std::lock_guard lock(m_mutex);
    return m_holdCount > 0 && m_owner == std::this_thread::get_id();
}

bool CCriticalSection::Lock(std::uint32_t timeoutMs) {
    return m_lock.Lock(timeoutMs);
}

bool CCriticalSection::Unlock() {
    return m_lock.Unlock();
}

CSingleLock::CSingleLock(CSyncObject* object, bool initialLock) : m_object(object) {
    if (initialLock)
        Lock();
}

CSingleLock::~CSingleLock() {
    Unlock();
}

bool CSingleLock::Lock(std::uint32_t timeoutMs) {
    // A second Lock adds no hold to the object, so one Unlock is enough to balance both.
    if (m_locked)
        return true;
    m_locked = m_object && m_object->Lock(timeoutMs);
    return m_locked;
}

bool CSingleLock::Unlock() {
    if (!m_locked)
        return true;
    m_locked = false;
    return m_object->Unlock();
}
