/*
 * Reads nanosecond ticks from the installed source, or from steady_clock while that source is
 * null. The one source pointer is atomic, so it can be replaced while other threads are reading
 * ticks.
 */
#include "platform/SteadyClock.h"

#include <atomic>
#include <chrono>

namespace platform::thread {
namespace {

std::atomic<Clock::TickSource>& tickSource() {
    static std::atomic<Clock::TickSource> source{nullptr};
    return source;
}

}  // namespace

int64_t Clock::frequency() {
    return 1000000000;
}

int64_t Clock::ticks() {
    if (TickSource source = tickSource().load(std::memory_order_acquire)) {
        return source();
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Clock::setTickSource(TickSource source) {
    tickSource().store(source, std::memory_order_release);
}

}  // namespace platform::thread
