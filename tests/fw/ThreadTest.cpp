/*
 * Checks a thread object's life: start, join, destruction, a thrown exception and priority.
 * Results come back through variables captured by reference, so each test joins or destroys the
 * thread before it reads them.
 */
#include "fw/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

int OwnNice() {
    // On Linux the nice value belongs to a single thread, and getpriority accepts a thread id
    // here.
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
}

TEST(CWinThread, RunsTheFunctionAndJoins) {
    std::atomic<int> runs{0};
    // This is not atomic, so it may be read only after Join, which orders the read after the
    // write.
    std::thread::id seen;
    auto thread = AfxBeginThread([&] {
        seen = std::this_thread::get_id();
        ++runs;
    });
    const std::thread::id id = thread->GetThreadId();
    thread->Join();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, id);
    EXPECT_NE(seen, std::this_thread::get_id());
    EXPECT_FALSE(thread->IsRunning());
    EXPECT_FALSE(thread->CreateThread()) << "a thread object runs once";
}

TEST(CWinThread, NotStartedUntilCreated) {
    std::atomic<bool> ran{false};
    {
        CWinThread thread([&] { ran = true; });
        EXPECT_FALSE(thread.IsRunning());
    }
    EXPECT_FALSE(ran);
}

TEST(CWinThread, DestructorWaitsForTheFunction) {
    std::promise<void> go;
    std::atomic<bool> finished{false};
    // share() makes the captured future copyable, which a plain one is not.
    auto thread = AfxBeginThread([&, started = go.get_future().share()] {
        started.wait();
        finished = true;
    });
    // This must come before the reset, or the destructor would wait for a function that never
    // ends.
    go.set_value();
    thread.reset();
    EXPECT_TRUE(finished);
}

TEST(CWinThread, ExceptionComesBackAtJoin) {
    auto thread = AfxBeginThread([] { throw std::runtime_error("stopped"); });
    EXPECT_THROW(thread->Join(), std::runtime_error);
    // The exception is handed over once; a second Join is quiet.
    EXPECT_NO_THROW(thread->Join());
}

TEST(CWinThread, LowerPrioritiesReachTheThread) {
    const int base = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid()));
    const struct {
        ThreadPriority priority;
        int offset;
    } cases[] = {
        {ThreadPriority::normal, 0},
        {ThreadPriority::belowNormal, 5},
        {ThreadPriority::lowest, 10},
        {ThreadPriority::idle, 19},
    };
    for (const auto& c : cases) {
        int nice = 99;
        auto thread = AfxBeginThread([&] { nice = OwnNice(); }, c.priority);
        thread->Join();
        // Nice values stop at 19: with a base of 5, idle would be 24 and comes out as 19.
        EXPECT_EQ(nice, std::min(19, base + c.offset)) << static_cast<int>(c.priority);
        EXPECT_EQ(thread->GetThreadPriority(), c.priority);
    }
    // Higher ones are a wish: the thread runs either way.
    std::atomic<bool> ran{false};
    AfxBeginThread([&] { ran = true; }, ThreadPriority::highest)->Join();
    EXPECT_TRUE(ran);
}

} // namespace
