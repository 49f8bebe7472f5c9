/*
 * Tests a re-entrant lock that is owned by a thread and counts its holds, together with the guard
 * that releases it at the end of a scope. CHolder supplies the second thread: it takes the lock,
 * signals, and then waits to be released, so the tests use promises and futures rather than sleeps
 * to order events. Work handed to Lock is expected to run between attempts while another thread
 * has the lock, and not at all when the lock is free or already the caller's.
 */
#include "fw/GameLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// Another thread that takes the lock, says so, and keeps it until told.
class CHolder {
public:
    explicit CHolder(CGameLock& lock)
        : m_thread([this, &lock] {
              lock.Lock();
              m_taken.set_value();
              m_release.get_future().wait();
              lock.Unlock();
          }) {
        // The constructor returns only after the thread has the lock, so a test can rely on it
        // being held from the next statement on.
        m_taken.get_future().wait();
    }
    ~CHolder() {
        // The thread must be told to finish before the join, or the join would wait forever;
        // destroying a thread that is still joinable would end the program.
        Release();
        m_thread.join();
    }
    void Release() {
        // A promise can be set once, and a second attempt throws. Release may run from a test and
        // again from the destructor, so the exchange lets just the first call through.
        if (!m_released.exchange(true))
            m_release.set_value();
    }

private:
    std::promise<void> m_taken;
    std::promise<void> m_release;
    std::atomic<bool> m_released{false};
    // Declared last because members are initialised in declaration order: the thread starts using
    // the promises at once, so they must already exist.
    std::thread m_thread;
};

TEST(CGameLock, TheHoldingThreadTakesItAgainAndCountsItsHolds) {
    CGameLock lock;
    EXPECT_EQ(lock.HoldCount(), 0);
    EXPECT_FALSE(lock.Unlock()) << "nobody holds it";
    for (int k = 1; k <= 3; ++k) {
        lock.Lock();
        EXPECT_EQ(lock.HoldCount(), k);
    }
    EXPECT_TRUE(lock.TryLock(0)) << "re-entrant tries succeed at once";
    EXPECT_EQ(lock.HoldCount(), 4);

    // Another thread sees no hold of its own, cannot take it and cannot give
    // it back for us.
    auto fromOther = std::async(std::launch::async, [&] {
        // The async launch policy forces a separate thread; a deferred call would run on the
        // holding thread inside get() and succeed.
        return std::make_tuple(lock.HoldCount(), lock.TryLock(0), lock.Unlock());
    });
    EXPECT_EQ(fromOther.get(), std::make_tuple(0, false, false));

    for (int k = 3; k >= 0; --k) {
        ASSERT_TRUE(lock.Unlock());
        EXPECT_EQ(lock.HoldCount(), k);
    }
    EXPECT_TRUE(std::async(std::launch::async,
                           [&] {
                               const bool taken = lock.TryLock(0);
                               // The hold belongs to the thread that took it, so it has to be
                               // given back here and not by the test's own thread.
                               lock.Unlock();
                               return taken;
                           })
                    .get())
        << "free again after the last hold";
}

TEST(CGameLock, WaitingThreadRunsItsWorkBetweenTriesUntilTheHolderLetsGo) {
    CGameLock lock;
    CHolder holder(lock);
    int calls = 0;
    bool heldDuringWork = false;
    // The holder lets go only once the waiting thread has done its work
    // twice, so the lock is taken only through the retries.
    lock.Lock([&] {
        heldDuringWork = heldDuringWork || lock.HoldCount() != 0;
        if (++calls == 2)
            holder.Release();
    });
    // Not exactly 2: after the release the holder still needs a moment to unlock, and another try
    // may fail and run the work again.
    EXPECT_GE(calls, 2);
    EXPECT_FALSE(heldDuringWork) << "the work runs between tries, never under the lock";
    EXPECT_EQ(lock.HoldCount(), 1);
    lock.Unlock();
}

TEST(CGameLock, FreeOrOwnLockNeverRunsTheWaitingWork) {
    CGameLock lock;
    int calls = 0;
    lock.Lock([&] { ++calls; });
    lock.Lock([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(lock.HoldCount(), 2);
    lock.Unlock();
    lock.Unlock();
}

TEST(CGameLock, TryLockGivesUpWhileAnotherThreadHoldsIt) {
    CGameLock lock;
    {
        CHolder holder(lock);
        EXPECT_FALSE(lock.TryLock(0));
        EXPECT_FALSE(lock.TryLock(1));
        EXPECT_FALSE(lock.TryLock(-5)) << "a negative time is no wait at all";
        EXPECT_EQ(lock.HoldCount(), 0);
    }
    // CHolder's destructor has joined its thread by now, so the lock is certain to be free and a
    // try without waiting must succeed.
    EXPECT_TRUE(lock.TryLock(0));
    lock.Unlock();
}

TEST(CGameLockGuard, HoldsForItsScopeAndCanLetGoEarly) {
    CGameLock lock;
    {
        CGameLockGuard outer(lock);
        EXPECT_EQ(lock.HoldCount(), 1);
        {
            CGameLockGuard inner(lock, [] {});
            EXPECT_EQ(lock.HoldCount(), 2);
            inner.Unlock();
            EXPECT_EQ(lock.HoldCount(), 1);
        }
        EXPECT_EQ(lock.HoldCount(), 1) << "an early release is not given back twice";
    }
    EXPECT_EQ(lock.HoldCount(), 0);
}

TEST(CGameLock, ManyThreadsTakingItInTurnsNeverOverlap) {
    CGameLock lock;
    int inside = 0;
    int maxInside = 0;
    long total = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                CGameLockGuard guard(lock, [] {});
                CGameLockGuard again(lock);
                // The counters are plain integers and rely on the lock alone. If two threads were
                // ever inside together, inside could reach 2; otherwise the maximum stays 1 and
                // the total is 4 * 200 = 800.
                maxInside = std::max(maxInside, ++inside);
                ++total;
                --inside;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(maxInside, 1);
    EXPECT_EQ(total, 800);
}

} // namespace
