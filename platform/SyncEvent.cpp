#include "platform/SyncEvent.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform::thread {
namespace {

// One lock and one condition for every event keeps wait-any simple: a set
// wakes all waiters, and each looks at its own events again.
std::mutex& eventMutex() {
    static std::mutex mutex;
    return mutex;
}

std::condition_variable& eventCondition() {
    static std::condition_variable condition;
    return condition;
}

// Lowest signalled index, consuming an auto-reset event; -1 when none.
int takeSignalled(Event* const* events, int count, bool (*isSignalled)(const Event*), void (*consume)(Event*)) {
    for (int i = 0; i < count; ++i) {
        if (events[i] != nullptr && isSignalled(events[i])) {
            consume(events[i]);
            return i;
        }
    }
    return -1;
}

}  // namespace

Event::Event(bool manualReset, bool initiallySignalled) : manualReset_(manualReset), signalled_(initiallySignalled) {}

void Event::set() {
    {
        std::lock_guard<std::mutex> lock(eventMutex());
        signalled_ = true;
    }
    eventCondition().notify_all();
}

void Event::reset() {
    std::lock_guard<std::mutex> lock(eventMutex());
    signalled_ = false;
}

int Event::wait(int ms) {
    Event* self = this;
    const int result = waitAny(&self, 1, ms);
    return result == 0 ? kWaitSignalled : kWaitTimeout;
}

int waitAny(Event* const* events, int count, int ms) {
    auto isSignalled = [](const Event* e) { return e->signalled_; };
    auto consume = [](Event* e) {
        if (!e->manualReset_) {
            e->signalled_ = false;
        }
    };
    std::unique_lock<std::mutex> lock(eventMutex());
    int index = -1;
    auto ready = [&] {
        index = takeSignalled(events, count, isSignalled, consume);
        return index >= 0;
    };
    if (ms < 0) {
        eventCondition().wait(lock, ready);
    } else if (!eventCondition().wait_for(lock, std::chrono::milliseconds(ms), ready)) {
        return kWaitTimeout;
    }
    return index;
}

}  // namespace platform::thread
