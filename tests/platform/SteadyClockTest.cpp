/*
 * Checks that ticks count nanoseconds, do not run backwards and can come from a replaced source.
 */
#include "platform/SteadyClock.h"

#include <gtest/gtest.h>

namespace {

using platform::thread::Clock;

int64_t fakeTicks() {
    return 123456789;
}

TEST(SteadyClockTest, MonotonicNanosecondsAndReplaceableSource) {
    EXPECT_EQ(Clock::frequency(), 1000000000);
    const int64_t a = Clock::ticks();
    const int64_t b = Clock::ticks();
    EXPECT_LE(a, b);

    Clock::setTickSource(fakeTicks);
    EXPECT_EQ(Clock::ticks(), 123456789);
    // Null puts the real source back, so the fixed value does not leak into later tests.
    Clock::setTickSource(nullptr);
    EXPECT_GE(Clock::ticks(), b);
}

}  // namespace
