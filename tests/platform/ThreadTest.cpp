/*
 * Runs small procedures on real threads to check naming, the start gate, joining and the recursive
 * lock. Results come back through atomics and a probe object passed as the thread argument. The
 * probe must outlive its thread, and each test joins before it reads the final result.
 */
#include "platform/Locks.h"
#include "platform/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <pthread.h>

namespace {

using platform::thread::Thread;
using platform::thread::ThreadParams;

struct Probe {
    std::atomic<int> runs{0};
    // Linux thread names hold 15 characters and a terminating zero.
    char name[16] = {};
};

// Stores the thread name as the system reports it, then counts the run. The name is not atomic, so
// it may be read only after the join.
void recordRun(void* arg) {
    auto* probe = static_cast<Probe*>(arg);
    pthread_getname_np(pthread_self(), probe->name, sizeof probe->name);
    probe->runs.fetch_add(1);
}

TEST(ThreadTest, RunsProcedureWithNameCutTo15Characters) {
    Probe probe;
    Thread thread;
    ThreadParams params;
    params.proc = recordRun;
    params.arg = &probe;
    params.name = "VonaUpdateWithALongName";
    params.priority = 15;       // best effort: must not make the start fail
    params.affinityMask = 1;    // likewise
    ASSERT_TRUE(thread.start(params));
    thread.join();
    EXPECT_EQ(probe.runs.load(), 1);
    EXPECT_STREQ(probe.name, "VonaUpdateWithA");
    EXPECT_FALSE(thread.joinable());
}

TEST(ThreadTest, StartGateHoldsProcedureUntilResume) {
    Probe probe;
    Thread thread;
    ThreadParams params;
    params.proc = recordRun;
    params.arg = &probe;
    params.startSuspended = true;
    ASSERT_TRUE(thread.start(params));
    // Time for a thread that ignored the gate to run and be counted.
    platform::thread::sleepMs(20);
    EXPECT_EQ(probe.runs.load(), 0);
    thread.resume();
    thread.join();
    EXPECT_EQ(probe.runs.load(), 1);
}

TEST(ThreadTest, JoinOpensAClosedGateAndStartRefusesNoProcedure) {
    Probe probe;
    {
        // Nothing resumes this thread, so the destructor has to open the gate itself or its join
        // would never return. The count of 1 afterwards shows that the procedure ran and was not
        // dropped.
        Thread thread;
        ThreadParams params;
        params.proc = recordRun;
        params.arg = &probe;
        params.startSuspended = true;
        ASSERT_TRUE(thread.start(params));
    }  // the destructor joins
    EXPECT_EQ(probe.runs.load(), 1);
    Thread empty;
    EXPECT_FALSE(empty.start(ThreadParams{}));
}

TEST(ThreadTest, CriticalSectionIsRecursiveAndTryLockFailsForOtherThreads) {
    platform::thread::CriticalSection section;
    section.lock();
    EXPECT_TRUE(section.try_lock());  // the owner may enter again
    // Undoes only the second entry; the first keeps the section held until after the other thread
    // has tried it.
    section.unlock();

    // -1 means the other thread never reported, which differs from both a refused lock (0) and a
    // granted one (1).
    std::atomic<int> otherGot{-1};
    Thread thread;
    ThreadParams params;
    params.proc = [](void* arg) {
        auto* pair = static_cast<std::pair<platform::thread::CriticalSection*, std::atomic<int>*>*>(arg);
        const bool got = pair->first->try_lock();
        if (got) {
            pair->first->unlock();
        }
        pair->second->store(got ? 1 : 0);
    };
    std::pair<platform::thread::CriticalSection*, std::atomic<int>*> pair{&section, &otherGot};
    params.arg = &pair;
    ASSERT_TRUE(thread.start(params));
    thread.join();
    EXPECT_EQ(otherGot.load(), 0);
    section.unlock();
}

}  // namespace
