/*
 * Exercises manual and automatic reset, waits on several events, release of competing threads, and
 * process exit under a waiting thread. Many checks wait with a zero timeout, which only polls, so
 * their results follow from the order of set, wait and reset. The exit test needs a child process,
 * because the process itself has to end.
 */
#include "platform/SyncEvent.h"
#include "platform/Thread.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace {

using platform::thread::Event;
using platform::thread::kWaitSignalled;
using platform::thread::kWaitTimeout;
using platform::thread::waitAny;

TEST(SyncEventTest, ManualAndAutoResetSemantics) {
    Event manual(true);
    Event automatic(false);
    EXPECT_EQ(manual.wait(0), kWaitTimeout);  // created non-signalled
    manual.set();
    EXPECT_EQ(manual.wait(0), kWaitSignalled);
    EXPECT_EQ(manual.wait(0), kWaitSignalled);  // stays signalled
    manual.reset();
    EXPECT_EQ(manual.wait(0), kWaitTimeout);

    automatic.set();
    EXPECT_EQ(automatic.wait(0), kWaitSignalled);
    EXPECT_EQ(automatic.wait(0), kWaitTimeout);  // consumed by the first wait

    // The second argument sets the starting state, so this event is signalled without a set().
    Event initially(false, true);
    EXPECT_EQ(initially.wait(0), kWaitSignalled);
}

TEST(SyncEventTest, WaitAnyReturnsLowestSignalledIndex) {
    Event reset(false), buffer(false), command(true);
    Event* events[] = {&reset, &buffer, &command};
    EXPECT_EQ(waitAny(events, 3, 0), kWaitTimeout);

    command.set();
    buffer.set();
    EXPECT_EQ(waitAny(events, 3, 0), 1);  // buffer before command
    EXPECT_EQ(waitAny(events, 3, 0), 2);  // buffer was auto-reset; command is manual
    EXPECT_EQ(waitAny(events, 3, 0), 2);
    // Index 0 now wins although the manual event at index 2 is still signalled.
    reset.set();
    EXPECT_EQ(waitAny(events, 3, 0), 0);
}

TEST(SyncEventTest, AutoResetReleasesOneWaiterPerSet) {
    Event event(false);
    std::atomic<int> released{0};
    struct Ctx {
        Event* event;
        std::atomic<int>* released;
    } ctx{&event, &released};
    auto waiter = [](void* arg) {
        auto* c = static_cast<Ctx*>(arg);
        // The limit lets a thread that gets no signal finish, so the joins below return and the
        // count shows the failure.
        if (c->event->wait(2000) == kWaitSignalled) {
            c->released->fetch_add(1);
        }
    };
    platform::thread::Thread a, b;
    platform::thread::ThreadParams params;
    params.proc = waiter;
    params.arg = &ctx;
    ASSERT_TRUE(a.start(params));
    ASSERT_TRUE(b.start(params));
    // This may run before either thread waits. The event then stays signalled until one of them
    // takes it, so the count is the same.
    event.set();
    // Gives a wrongly released second thread time to show up, while staying far below the 2000 ms
    // limit of the waiters.
    platform::thread::sleepMs(50);
    EXPECT_EQ(released.load(), 1);
    event.set();
    a.join();
    b.join();
    EXPECT_EQ(released.load(), 2);
}

TEST(SyncEventTest, TimedWaitTimesOut) {
    Event event(true);
    EXPECT_EQ(event.wait(5), kWaitTimeout);
}

// A process that exits while a thread still waits on an event (as a render
// thread does between periods) ends: no static destructor waits for it.
TEST(SyncEventTest, ProcessExitsWhileAThreadWaits) {
    const testsupport::ChildEnd end = testsupport::runInChildProcess([] {
        // Static, so both events outlive this function while the thread still uses them, and the
        // thread's lambda can name them without a capture.
        static Event never(false);
        static Event started(true);
        // Never joined: the process ends under it.
        auto* waiter = new platform::thread::Thread();
        platform::thread::ThreadParams params;
        params.proc = [](void*) {
            started.set();
            Event* events[] = {&never};
            waitAny(events, 1, platform::thread::kInfinite);
        };
        if (!waiter->start(params) || started.wait(platform::thread::kInfinite) != kWaitSignalled) {
            // Leaves at once without running static destructors; code 3 tells a failed setup from
            // the expected 0.
            std::_Exit(3);
        }
        platform::thread::sleepMs(20);  // let it reach its wait
    });
    ASSERT_TRUE(end.ended) << "the child hung at exit";
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0);
}

}  // namespace
