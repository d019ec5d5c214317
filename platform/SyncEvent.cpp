#include "platform/SyncEvent.h"

#include <chrono>
#include <climits>
#include <cstdint>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::thread {
namespace {

// One wake-up word for every event keeps wait-any simple: each set() moves
// it on and wakes every waiter, and each waiter looks at its own events
// again. A waiter sleeps only while the word still has the value it read
// before looking, so a set() between the look and the sleep is never lost.
// Trivially destructible: nothing runs for it at exit.
std::atomic<uint32_t> gWakeSequence{0};

static_assert(sizeof(gWakeSequence) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free,
              "the futex word is the atomic's own storage");

uint32_t* futexWord() {
    return reinterpret_cast<uint32_t*>(&gWakeSequence);
}

// Sleeps while the word equals `seen`, at most `timeout` (null: no limit).
// Wakes early on a set(), a signal or spuriously; the caller looks again.
void sleepWhile(uint32_t seen, const timespec* timeout) {
    syscall(SYS_futex, futexWord(), FUTEX_WAIT_PRIVATE, seen, timeout, nullptr, 0);
}

void wakeAll() {
    syscall(SYS_futex, futexWord(), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

}  // namespace

Event::Event(bool manualReset, bool initiallySignalled) : manualReset_(manualReset), signalled_(initiallySignalled) {}

void Event::set() {
    signalled_.store(true, std::memory_order_release);
    gWakeSequence.fetch_add(1, std::memory_order_acq_rel);
    wakeAll();
}

void Event::reset() {
    // A read as well as a write: when it clears a set(), what the setter
    // wrote before it is seen by what the caller reads after.
    signalled_.exchange(false, std::memory_order_acq_rel);
}

bool Event::take() {
    if (manualReset_) {
        return signalled_.load(std::memory_order_acquire);
    }
    bool expected = true;
    return signalled_.compare_exchange_strong(expected, false, std::memory_order_acq_rel);
}

int Event::wait(int ms) {
    Event* self = this;
    const int result = waitAny(&self, 1, ms);
    return result == 0 ? kWaitSignalled : kWaitTimeout;
}

int waitAny(Event* const* events, int count, int ms) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    for (;;) {
        const uint32_t seen = gWakeSequence.load(std::memory_order_acquire);
        for (int i = 0; i < count; ++i) {
            if (events[i] != nullptr && events[i]->take()) {
                return i;  // the lowest signalled index
            }
        }
        if (ms < 0) {
            sleepWhile(seen, nullptr);
            continue;
        }
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return kWaitTimeout;
        }
        timespec timeout{};
        timeout.tv_sec = static_cast<time_t>(left / 1000000000);
        timeout.tv_nsec = static_cast<long>(left % 1000000000);
        sleepWhile(seen, &timeout);
    }
}

}  // namespace platform::thread
