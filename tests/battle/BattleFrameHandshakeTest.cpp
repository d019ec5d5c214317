// The frame handshake with a stand-in step function: how many steps a grant
// serves, a routine that waits for frames in the middle of its code, the end
// of the battle, and stopping while the logic waits. Also run under
// ThreadSanitizer (the tsan preset) to catch lost wake-ups and races.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "battle/BattleFrameHandshake.h"

namespace {

// Counts its destructions: shows that a stopped routine's stack unwound.
struct UnwindMark {
    std::atomic<int>* count;
    ~UnwindMark() { ++*count; }
};

TEST(BattleFrameHandshakeTest, EachGrantServesExactlyOneStep) {
    int calls = 0;
    BattleFrameHandshake handshake([&] { return ++calls, false; });
    ASSERT_TRUE(handshake.start());
    // Nothing runs before the first grant: the logic waits for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(handshake.parked());
    EXPECT_EQ(handshake.stepsServed(), 0);
    for (int tick = 1; tick <= 50; ++tick) {
        for (int s = 0; s < 12; ++s) ASSERT_TRUE(handshake.grantStep());
        // Read after the grant: the logic is parked, so no lock is needed
        // for the count the step wrote.
        ASSERT_EQ(calls, tick * 12);
        ASSERT_TRUE(handshake.parked());
    }
    EXPECT_EQ(handshake.stepsServed(), 600);
}

TEST(BattleFrameHandshakeTest, RoutineWaitingInTheMiddleResumesWithItsStack) {
    BattleFrameHandshake* self = nullptr;
    std::vector<int> frames;
    int entries = 0;
    // One long routine that waits for the next frame four times, then
    // returns; the next step starts it again.
    BattleFrameHandshake handshake([&] {
        ++entries;
        int local = 100 * entries;
        for (int i = 0; i < 4; ++i) {
            frames.push_back(local + i);
            self->waitNextFrame();
        }
        frames.push_back(local + 4);
        return false;
    });
    self = &handshake;
    ASSERT_TRUE(handshake.start());
    for (int s = 0; s < 7; ++s) ASSERT_TRUE(handshake.grantStep());
    EXPECT_EQ(frames, (std::vector<int>{100, 101, 102, 103, 104, 200, 201}));
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(handshake.stepsServed(), 7);
}

TEST(BattleFrameHandshakeTest, FinishingStepEndsTheBattleAndJoins) {
    int calls = 0;
    BattleFrameHandshake handshake([&] { return ++calls == 3; });
    ASSERT_TRUE(handshake.start());
    EXPECT_TRUE(handshake.grantStep());
    EXPECT_TRUE(handshake.grantStep());
    EXPECT_FALSE(handshake.grantStep());  // the step that ended the battle
    EXPECT_TRUE(handshake.finished());
    EXPECT_TRUE(handshake.parked());
    EXPECT_FALSE(handshake.grantStep());  // no step after the end
    EXPECT_EQ(calls, 3);
}

TEST(BattleFrameHandshakeTest, StopUnwindsARoutineParkedInItsWait) {
    std::atomic<int> unwound{0};
    std::atomic<int> resumed{0};
    BattleFrameHandshake* self = nullptr;
    auto handshake = std::make_unique<BattleFrameHandshake>([&] {
        UnwindMark mark{&unwound};
        for (;;) {
            self->waitNextFrame();
            ++resumed;
        }
        return false;
    });
    self = handshake.get();
    ASSERT_TRUE(handshake->start());
    for (int s = 0; s < 3; ++s) ASSERT_TRUE(handshake->grantStep());
    EXPECT_EQ(resumed.load(), 2);
    handshake->stop();
    EXPECT_EQ(unwound.load(), 1);
    EXPECT_EQ(resumed.load(), 2);
    EXPECT_FALSE(handshake->grantStep());
    handshake.reset();  // a second stop in the destructor is harmless
    EXPECT_EQ(unwound.load(), 1);
}

TEST(BattleFrameHandshakeTest, StopBeforeAnyStepAndDestroyWithoutStart) {
    int calls = 0;
    {
        BattleFrameHandshake handshake([&] { return ++calls, false; });
        ASSERT_TRUE(handshake.start());
        handshake.stop();
        EXPECT_FALSE(handshake.grantStep());
    }
    { BattleFrameHandshake neverStarted([&] { return ++calls, false; }); }
    {
        // Destroyed while started and parked between steps.
        BattleFrameHandshake handshake([&] { return ++calls, false; });
        ASSERT_TRUE(handshake.start());
        ASSERT_TRUE(handshake.grantStep());
    }
    EXPECT_EQ(calls, 1);
}

TEST(BattleFrameHandshakeTest, SlowStepIsWaitedForNotSkipped) {
    // No give-up: a step that outlasts the watchdog's log limit is still
    // complete when the grant returns, and is served as one step.
    std::atomic<bool> finishedWork{false};
    BattleFrameHandshake handshake([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(BattleFrameHandshake::kSlowStepMs + 20));
        finishedWork = true;
        return false;
    });
    ASSERT_TRUE(handshake.start());
    ASSERT_TRUE(handshake.grantStep());
    EXPECT_TRUE(finishedWork.load());
    EXPECT_EQ(handshake.stepsServed(), 1);
}

}  // namespace
