#pragma once
// Locks shared between the game's threads. The game lock is a CMutex: the
// thread that holds it may take it again (the hold count says how often), and
// a waiting thread can give up after a time-out, which the user-interface
// thread uses to keep answering the render thread's requests while it waits.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// Wait for as long as it takes.
constexpr std::uint32_t INFINITE = 0xFFFFFFFFu;

class CSyncObject {
public:
    virtual ~CSyncObject() = default;
    // True when taken; false when the time-out passed first (0: just try).
    virtual bool Lock(std::uint32_t timeoutMs = INFINITE) = 0;
    // False when the calling thread does not hold the lock.
    virtual bool Unlock() = 0;
};

class CMutex : public CSyncObject {
public:
    CMutex() = default;
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    bool Lock(std::uint32_t timeoutMs = INFINITE) override;
    bool Unlock() override;

    // The thread that holds the lock (a default id when it is free), and how
    // many times it has taken it without giving it back.
    std::thread::id GetOwnerThread() const;
    int GetHoldCount() const;
    bool IsLockedByCurrentThread() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::thread::id m_owner;
    int m_holdCount = 0;
};

// A lock for short stretches of code; the holding thread may take it again.
class CCriticalSection : public CSyncObject {
public:
    CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    bool Lock(std::uint32_t timeoutMs = INFINITE) override;
    bool Unlock() override;

private:
    // The same re-entrant lock; only the intent differs.
    CMutex m_lock;
};

// Holds a lock for the lifetime of the object (or from Lock to Unlock).
class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* object, bool initialLock = false);
    explicit CSingleLock(CSyncObject& object, bool initialLock = false) : CSingleLock(&object, initialLock) {}
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    bool Lock(std::uint32_t timeoutMs = INFINITE);
    bool Unlock();
    bool IsLocked() const { return m_locked; }

private:
    CSyncObject* m_object;
    bool m_locked = false;
};
