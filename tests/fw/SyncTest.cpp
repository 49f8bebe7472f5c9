/*
 * Checks the rules of the re-entrant locks: the owning thread may take one again, each Lock needs
 * its own Unlock, and another thread is refused until the last hold is given back. Since the owner
 * is never refused, refusals are tested from a second thread. Promises fix the order of steps
 * between threads where a check depends on it.
 */
#include "fw/Sync.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

// Runs f on a thread of its own and waits for its answer.
template <class F> auto OnOtherThread(F f) {
    // The async policy is needed: a deferred task would run on the calling thread, which may own
    // the lock already and would not be refused.
    auto task = std::async(std::launch::async, f);
    return task.get();
}

TEST(CMutex, SameThreadTakesItAgainAndCountsHolds) {
    CMutex m;
    EXPECT_EQ(m.GetHoldCount(), 0);
    EXPECT_EQ(m.GetOwnerThread(), std::thread::id());
    EXPECT_FALSE(m.Unlock()) << "nobody holds it";
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(m.Lock(0));
        EXPECT_EQ(m.GetHoldCount(), k);
    }
    EXPECT_EQ(m.GetOwnerThread(), std::this_thread::get_id());
    EXPECT_TRUE(m.IsLockedByCurrentThread());
    for (int k = 2; k >= 0; --k) {
        ASSERT_TRUE(m.Unlock());
        EXPECT_EQ(m.GetHoldCount(), k);
    }
    EXPECT_FALSE(m.IsLockedByCurrentThread());
    EXPECT_EQ(m.GetOwnerThread(), std::thread::id());
    EXPECT_FALSE(m.Unlock());
}

TEST(CMutex, OtherThreadWaitsUntilTheLastHoldIsGivenBack) {
    CMutex m;
    ASSERT_TRUE(m.Lock());
    ASSERT_TRUE(m.Lock());
    auto tryFromOther = [&] { return OnOtherThread([&] { return m.Lock(0) || m.Lock(1); }); };
    EXPECT_FALSE(tryFromOther());
    EXPECT_FALSE(OnOtherThread([&] { return m.Unlock(); })) << "only the holder gives it back";
    m.Unlock();
    EXPECT_FALSE(tryFromOther()) << "still held once";
    EXPECT_EQ(m.GetHoldCount(), 1);
    m.Unlock();

    // Now the other thread gets it and keeps it; this one is refused in turn.
    std::promise<void> taken, release;
    std::thread other([&] {
        EXPECT_TRUE(m.Lock(0));
        taken.set_value();
        release.get_future().wait();
        EXPECT_TRUE(m.Unlock());
    });
    taken.get_future().wait();
    EXPECT_NE(m.GetOwnerThread(), std::this_thread::get_id());
    EXPECT_EQ(m.GetHoldCount(), 1);
    EXPECT_FALSE(m.Lock(0));
    EXPECT_FALSE(m.Lock(1));
    release.set_value();
    other.join();
    EXPECT_TRUE(m.Lock(0));
    m.Unlock();
}

TEST(CMutex, WaiterWithoutTimeOutGetsItWhenReleased) {
    CMutex m;
    ASSERT_TRUE(m.Lock());
    std::promise<void> waiting;
    std::thread other([&] {
        // The signal comes before Lock, so the release may happen before or during the wait. Lock
        // has to succeed in both cases.
        waiting.set_value();
        EXPECT_TRUE(m.Lock());
        EXPECT_TRUE(m.IsLockedByCurrentThread());
        m.Unlock();
    });
    waiting.get_future().wait();
    m.Unlock();
    other.join();
    EXPECT_EQ(m.GetHoldCount(), 0);
}

TEST(CCriticalSection, ReentrantAndExclusive) {
    CCriticalSection cs;
    ASSERT_TRUE(cs.Lock());
    ASSERT_TRUE(cs.Lock());
    EXPECT_FALSE(OnOtherThread([&] { return cs.Lock(0); }));
    cs.Unlock();
    cs.Unlock();
    EXPECT_TRUE(OnOtherThread([&] {
        const bool took = cs.Lock(0);
        // The thread that took the section also gives it back, as no other thread could.
        return took && cs.Unlock();
    }));
}

TEST(CSingleLock, HoldsForItsLifetime) {
    CMutex m;
    {
        CSingleLock lock(&m, true);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_TRUE(m.IsLockedByCurrentThread());
        EXPECT_FALSE(OnOtherThread([&] { return m.Lock(0); }));
        EXPECT_TRUE(lock.Lock()) << "a second Lock adds no hold";
        EXPECT_EQ(m.GetHoldCount(), 1);
    }
    EXPECT_EQ(m.GetHoldCount(), 0);
    {
        CSingleLock lock(m);
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_TRUE(lock.Lock(0));
        // After this the destructor has nothing left to release.
        EXPECT_TRUE(lock.Unlock());
        EXPECT_EQ(m.GetHoldCount(), 0);
    }
    // Refused by a time-out, the lock holds nothing and releases nothing.
    ASSERT_TRUE(m.Lock());
    OnOtherThread([&] {
        CSingleLock lock(m);
        EXPECT_FALSE(lock.Lock(0));
        EXPECT_FALSE(lock.IsLocked());
        return 0;
    });
    // Had the refused lock released the mutex on its way out, this count would be 0.
    EXPECT_EQ(m.GetHoldCount(), 1);
    m.Unlock();
}

} // namespace
