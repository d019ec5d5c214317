// Telling that another thread of the test sleeps on a lock, instead of
// guessing it from a sleep of the test: the thread publishes its id and
// the test waits until the system says it sleeps in a futex wait (where a
// thread blocked on a mutex sleeps).
#pragma once

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace testsupport {

// Whether thread tid of this process sleeps in a futex wait: the system
// call it is in, as /proc tells it ("running", or -1 when it is in none).
inline bool isWaitingOnFutex(pid_t tid) {
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long number = -1;
    return static_cast<bool>(in >> number) && number == SYS_futex;
}

// Waits until the thread whose id tid receives (0 until it is known) sleeps
// in a futex wait: true then; false when gonePast tells first that the
// thread went on without blocking, or at the bound (a guard against a hung
// run, not a timing check).
inline bool waitUntilThreadBlocks(const std::atomic<pid_t>& tid, const std::function<bool()>& gonePast,
                                  int giveUpMs = 60000) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(giveUpMs);
    while (!gonePast() && std::chrono::steady_clock::now() < giveUp) {
        const pid_t id = tid.load();
        if (id != 0 && isWaitingOnFutex(id)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace testsupport
