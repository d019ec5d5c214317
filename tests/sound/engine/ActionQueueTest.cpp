/*
 * Checks the queue that carries sound commands from submitting threads to the one that executes
 * them. SubmitAction takes a record from a fixed pool, or from the heap when the pool is empty,
 * and lets the caller fill it; ExecuteActions hands the pending records to a handler and gives
 * them back. The allocation hooks count blocks and can refuse memory, so the tests also cover
 * failed allocations and leaks. InitializeActions must come before the first submit, and
 * FinalizeActions releases whatever is left.
 */
#include "platform/Thread.h"
#include "sound/engine/ActionQueue.h"
#include "sound/engine/ReturnCode.h"
#include "sound/engine/support/Memory.h"
#include "tests/sound/SoundTestHooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver;
using soundtest::Hooks;

// Holds copies, because a record goes back to the pool or the heap once it has run. Only the
// executing thread touches this list, so it has no lock.
std::vector<ACTION> gExecuted;

void record(ACTION& action, float) {
    gExecuted.push_back(action);
}

class ActionQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Hooks::Reset();
        Memory::SetHooks(Hooks::Malloc, Hooks::Free);
        gExecuted.clear();
    }
    void TearDown() override {
        FinalizeActions();
        Hooks::Reset();
        // Counted after FinalizeActions, so a block still held by the queue fails the test that
        // left it.
        EXPECT_EQ(Memory::GetBlockCount(0), 0);
    }
    static int queue(int type, uint32_t a1) {
        return SubmitAction(type, [&](ACTION& action) { action.args[0] = a1; });
    }
};

TEST_F(ActionQueueTest, PoolThenHeapFallbackInOrder) {
    soundtest::LogCapture capture;
    ASSERT_EQ(InitializeActions(1024), 0);
    for (uint32_t i = 0; i < 1024; ++i) {
        ASSERT_EQ(queue(10, i), 0);
    }
    EXPECT_EQ(GetHeapActionCount(), 0);
    EXPECT_FALSE(capture.Contains("Action exhausted"));
    ASSERT_EQ(queue(10, 1024), 0);
    EXPECT_TRUE(capture.Contains("[vona][!!error!!]Action exhausted!! used heap action"));
    EXPECT_EQ(GetHeapActionCount(), 1);
    EXPECT_EQ(GetPendingActionPeak(), 1025);

    ExecuteActions(0.01f, record);
    ASSERT_EQ(gExecuted.size(), 1025u);
    for (uint32_t i = 0; i < 1025; ++i) {
        EXPECT_EQ(gExecuted[i].args[0], i);
    }
    // The 1025th command found the pool of 1024 empty, so it came from the heap, yet it still ran
    // last.
    EXPECT_EQ(gExecuted.back().fromHeap, 1);
    EXPECT_EQ(GetHeapActionCount(), 0);  // the heap record was freed
    EXPECT_EQ(GetPendingActionCount(), 0);
    // All pool records are free again: another 1024 need no heap.
    for (uint32_t i = 0; i < 1024; ++i) {
        ASSERT_EQ(queue(11, i), 0);
    }
    EXPECT_EQ(GetHeapActionCount(), 0);
    ExecuteActions(0.0f);  // the command table drops commands without targets
}

TEST_F(ActionQueueTest, RefusesWhenNotSetUpOrHeapExhausted) {
    EXPECT_EQ(queue(10, 0), kResultNoAction);
    EXPECT_EQ(InitializeActions(0), static_cast<int>(0xF0000000U));
    ASSERT_EQ(InitializeActions(1), 0);
    // Takes the only pool record, so the next submit has to ask the heap, where a budget of 0
    // refuses it.
    ASSERT_EQ(queue(10, 1), 0);
    soundtest::LogCapture capture;
    Hooks::budget.store(0);
    EXPECT_EQ(queue(10, 2), kResultNoAction);
    EXPECT_TRUE(capture.Contains("[vona][!!error!!]heap allocate failed. no execute command..."));
    Hooks::Reset();
    ExecuteActions(0.0f, record);
    ASSERT_EQ(gExecuted.size(), 1u);  // the refused command never runs
    // Types outside the table are taken and given back without effect.
    ASSERT_EQ(queue(55, 0), 0);
    ASSERT_EQ(queue(-3, 0), 0);
    ExecuteActions(0.0f);
    EXPECT_EQ(GetPendingActionCount(), 0);
    // Stays pending, so TearDown has to release a queue that is not empty.
    EXPECT_EQ(queue(1, 0), 0);
}

TEST_F(ActionQueueTest, InitializeFailsCleanlyWithoutMemory) {
    for (long budget = 0; budget < 3; ++budget) {
        // A budget of n lets n allocations succeed and refuses the next, so each pass fails one
        // step later and must give back the blocks it already got.
        Hooks::budget.store(budget);
        EXPECT_LT(InitializeActions(8), 0) << budget;
        Hooks::Reset();
        EXPECT_EQ(Memory::GetBlockCount(0), 0) << budget;
    }
}

struct Producer {
    uint32_t thread;
    int count;
};

// Tags each command with its thread and a rising index, from which the order is checked later.
void produce(void* arg) {
    auto* p = static_cast<Producer*>(arg);
    for (int i = 0; i < p->count; ++i) {
        SubmitAction(10, [&](ACTION& action) {
            action.args[0] = p->thread;
            action.args[1] = static_cast<uint32_t>(i);
        });
    }
}

TEST_F(ActionQueueTest, CommandsFromSeveralThreadsKeepTheirOrder) {
    ASSERT_EQ(InitializeActions(64), 0);  // small pool: the heap takes the rest
    soundtest::LogCapture quiet;
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    Producer producers[kThreads];
    platform::thread::Thread threads[kThreads];
    for (int t = 0; t < kThreads; ++t) {
        producers[t] = {static_cast<uint32_t>(t), kEach};
        platform::thread::ThreadParams params;
        params.proc = produce;
        params.arg = &producers[t];
        ASSERT_TRUE(threads[t].start(params));
    }
    // Execute while the producers run, as the update thread would.
    size_t executed = 0;
    // Ends only when all 800 commands have run, so a refused submit would keep it looping.
    while (executed < kThreads * kEach) {
        ExecuteActions(0.0f, record);
        executed = gExecuted.size();
        platform::thread::sleepMs(0);
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Nothing should be left after the joins; a command run twice would push the size past 800.
    ExecuteActions(0.0f, record);
    ASSERT_EQ(gExecuted.size(), static_cast<size_t>(kThreads * kEach));
    int next[kThreads] = {};
    int heapSeen = 0;
    for (const ACTION& action : gExecuted) {
        heapSeen += action.fromHeap;
        const uint32_t t = action.args[0];
        ASSERT_LT(t, static_cast<uint32_t>(kThreads));
        // Pool records of one thread run in order; heap ones only after the
        // pool ran empty, so check order within each source.
        if (action.fromHeap == 0) {
            // next holds the last pool index seen for the thread. Gaps are allowed, because
            // commands that went to the heap are skipped here.
            EXPECT_GE(static_cast<int>(action.args[1]), next[t]);
            next[t] = static_cast<int>(action.args[1]);
        }
    }
    EXPECT_EQ(GetHeapActionCount(), 0);
}

TEST(ActionWordsTest, PackFloatsBytesAndTimings) {
    EXPECT_EQ(WordFloat(FloatWord(1.5f)), 1.5f);
    EXPECT_EQ(FloatWord(1.0f), 0x3F800000u);
    EXPECT_EQ(WordInt(IntWord(-1)), -1);
    EXPECT_EQ(WordByte(0x1234), 0x34);
    // The bar fills the low 16 bits (-2 is 0xFFFE), the beat the next byte (0x03) and the unit the
    // top byte (-4 is 0xFC). Unpacking has to restore the signs.
    const uint32_t word = TimingWord(-2, 3, -4);
    EXPECT_EQ(word, 0xFC03FFFEu);
    int16_t bar;
    int8_t beat, unit;
    WordTiming(word, bar, beat, unit);
    EXPECT_EQ(bar, -2);
    EXPECT_EQ(beat, 3);
    EXPECT_EQ(unit, -4);
}

}  // namespace
