// The event-script interpreter on small scripts of the test's own: start-up,
// the run queue and its order, budgets, calls between objects and their
// levels, and the stop codes the field step acts on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/map/Work14000.h"
#include "core/runtime/MemoryImage.h"
#include "engine/base/LogOnce.h"
#include "field/script/ops/AtelOpcodeLengths.h"
#include "tests/field/AtelScriptFixture.h"
#include "tests/support/FreshLogOnce.h"

namespace {

using ateltest::AtelFixture;

// Each object counts its turns in variable `index` and yields.
constexpr const char* kCounters = R"(
start: ret
count0: inc 0
 yield
 back 4
count1: inc 1
 yield
 back 4
count2: inc 2
 yield
 back 4
count3: inc 3
 yield
 back 4
count5: inc 5
 yield
 back 4
)";

// Walks the links from queueHead and returns plain object indices. Links hold the index times two,
// so 10 stands for object 5, and a value with bit 7 set ends the list. The limit of 64 entries
// makes a queue that is wrongly linked into a ring fail the comparison instead of hanging the
// test.
std::vector<int> queueOrder(const AtelInterpreter& in, const CommonData& common) {
    std::vector<int> order;
    for (int at = in.queueHead; (at & 0x80) == 0 && order.size() < 64; at = common.fieldObjects[at / 2].v[atelword::kQueueNext]) {
        order.push_back(at / 2);
    }
    return order;
}

TEST_F(AtelFixture, QueueTakesHeadClassObjectsDescendingThenTheOthersAscending) {
    load(6, {{"start"}, {"start"}, {"start"}, {"start"}, {"start"}, {"start"}}, kCounters);
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    // Start-up gives the script's objects run class 7, which would queue them all, so they are
    // first set to 0x80, the class that stays out of the queue. Objects 0 and 4 keep it and are
    // missing from the expected order.
    for (int i = 0; i < 6; ++i) obj(i).v[atelword::kRunClass] = 0x80;
    obj(2).v[atelword::kRunClass] = 0;
    obj(5).v[atelword::kRunClass] = 0;
    obj(1).v[atelword::kRunClass] = 7;
    obj(3).v[atelword::kRunClass] = 7;
    interp->buildQueue();
    EXPECT_EQ(queueOrder(*interp, common()), (std::vector<int>{5, 2, 1, 3}));
    // A second build before the run links nothing twice.
    interp->buildQueue();
    EXPECT_EQ(queueOrder(*interp, common()), (std::vector<int>{5, 2, 1, 3}));
}

TEST_F(AtelFixture, RunIntervalSetsHowOftenAnObjectRuns) {
    struct Case {
        int interval;
        int runsInNineSteps;
    };
    // The first run falls on the first step, so interval 4 runs on steps 1, 5 and 9, and interval
    // 2 on steps 1, 3, 5, 7 and 9. Interval 0 acts like 1, and 0x84, with bit 7 set, does not run.
    const Case cases[] = {{4, 3}, {1, 9}, {0, 9}, {2, 5}, {0x84, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        // The leading ret ends the start-up code, so turns begin at the opcode after it. The
        // distance of back is counted from its operand byte: 4 is one byte of back, one of yield
        // and two of inc, which lands on inc. A turn therefore adds exactly one to the variable.
        load(1, {{"start"}}, "start: ret\n inc 0\n yield\n back 4\n");
        ASSERT_EQ(interp->initObjects(), kAtelRun);
        // This has to follow initObjects, which sets the interval to 4.
        obj(0).v[atelword::kRunInterval] = c.interval;
        for (int step = 0; step < 9; ++step) {
            interp->buildQueue();
            ASSERT_EQ(interp->runQueue(), kAtelRun);
        }
        EXPECT_EQ(var(0), c.runsInNineSteps);
    }
}

// Both scripts hold ten inc opcodes before the halt, more than either budget allows, so the
// variable shows where the budget cut the turn and not where the script ended.
TEST_F(AtelFixture, BudgetBoundsATurnAndRaisesAdd) {
    struct Case {
        const char* code;
        int counted;
    };
    const Case cases[] = {
        {"start: ret\n inc 0\n inc 0\n inc 0\n inc 0\n inc 0\n inc 0\n inc 0\n inc 0\n inc 0\n inc 0\n halt\n", 5},
        // The raise itself counts: 5 + 3 + 1 opcodes, the first of them the raise.
        {"start: ret\n budget 3\n inc 0\n inc 0\n inc 0\n inc 0\n inc 0\n inc 0\n inc 0\n inc 0\n inc 0\n inc 0\n halt\n", 8},
    };
    for (const Case& c : cases) {
        load(1, {{"start"}}, c.code);
        ASSERT_EQ(interp->initObjects(), kAtelRun);
        obj(0).v[atelword::kRunInterval] = 1;
        interp->buildQueue();
        ASSERT_EQ(interp->runQueue(), kAtelRun);
        EXPECT_EQ(var(0), c.counted) << c.code;
    }
}

TEST_F(AtelFixture, ZeroBudgetRunsNothing) {
    load(1, {{"start"}}, "start: ret\n inc 0\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    play().opcodeBudget = 0;
    // With no budget the turn ends before its first opcode. That counts as an ordinary turn, so
    // the result is kAtelRun and not a stop code.
    EXPECT_EQ(interp->runObject(0), kAtelRun);
    EXPECT_EQ(var(0), 0);
}

TEST_F(AtelFixture, CallsInterruptQueueOrDropAndResumeInLevelOrder) {
    // The position in the list is the function number, and "0" fills the numbers that have no
    // code. That puts fn2 at 2 and fn5 at 5, as the calls below need.
    load(2, {{"start"}, {"start", "0", "fn2", "0", "0", "fn5"}},
         "start: ret\n"
         " inc 1\n"
         " yield\n"
         " back 4\n"
         "fn2: inc 2\n"
         " yield\n"
         " ret\n"
         "fn5: inc 5\n"
         " ret\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    // runObject and call take the object index times two, as the queue links do, while obj, pos
    // and var take plain indices. The 2 here is object 1.
    ASSERT_EQ(interp->runObject(2), kAtelRun);
    ASSERT_EQ(var(1), 1);
    // The turn ended at the yield, so this is the position of the back opcode after it, where
    // level 7 has to go on later.
    const int interrupted = pos(1);

    interp->currentOperand = 0;
    // The high digit of the second argument is the level and the low digit the function. A lower
    // level is more urgent: level 3 takes over from 7 at once and the old position is kept in slot
    // 7.
    interp->call(2, 0x32);  // level 3, function 2: interrupts level 7
    EXPECT_EQ(obj(1).v[atelword::kPriorityLevel], 3);
    EXPECT_EQ(atelFunctionSlot(obj(1), 7), interrupted);
    interp->call(2, 0x55);  // level 5: waits in its slot
    const int fn5 = atelFunctionSlot(obj(1), 5);
    EXPECT_NE(fn5, 0);
    interp->call(2, 0x35);  // level 3 while level 3 runs: dropped
    // The slot of level 3 is empty although level 3 is running, because slots hold positions to go
    // on from later. A dropped call must leave nothing there, or function 5 would run a second
    // time.
    EXPECT_EQ(atelFunctionSlot(obj(1), 3), 0);

    ASSERT_EQ(interp->runObject(2), kAtelRun);  // function 2's first turn
    EXPECT_EQ(var(2), 1);
    // The base code stands still while function 2 is active, even across the turn that function 2
    // ended with its yield.
    EXPECT_EQ(var(1), 1);
    // Return from 3 resumes level 5, whose return resumes level 7: ret, inc 5,
    // ret, back, inc 1 fill the budget of 5.
    ASSERT_EQ(interp->runObject(2), kAtelRun);
    EXPECT_EQ(var(5), 1);
    EXPECT_EQ(var(1), 2);
    EXPECT_EQ(obj(1).v[atelword::kPriorityLevel], 7);
    // Slot 5 is emptied once its function has been taken up, so the same call is not resumed
    // twice.
    EXPECT_EQ(atelFunctionSlot(obj(1), 5), 0);
    EXPECT_EQ(atelFunctionSlot(obj(1), 7), interrupted);  // the base slot keeps its value
}

TEST_F(AtelFixture, CallOpcodesRespectRefusalAndWaitForTheFunction) {
    // Object 0 calls object 1 (2 is the doubled index) at level 4, function 2. The objects are run
    // by hand instead of through the queue, so that the test decides who moves between two looks
    // at the caller.
    load(2, {{"start"}, {"idle", "0", "fn2"}},
         "idle: ret\n"
         " halt\n"
         "start: ret\n"
         " call_wait 2 0x42\n"
         " inc 0\n"
         " halt\n"
         "fn2: inc 2\n"
         " yield\n"
         " ret\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    const int callAt = pos(0);
    obj(1).v[atelword::kRefuseCalls] = 1;
    interp->runObject(0);
    EXPECT_EQ(pos(0), callAt) << "a refusing object keeps the caller waiting";
    // The mark stays 0 because no call was made. The caller will try the same opcode again on its
    // next turn.
    EXPECT_EQ(obj(0).v[atelword::kCallWaiting], 0);

    obj(1).v[atelword::kRefuseCalls] = 0;
    interp->runObject(0);
    EXPECT_EQ(pos(0), callAt);
    // The caller has not moved, as with the refusal, and only this mark tells the two apart. It
    // makes later turns wait for the function instead of calling it again, which is why variable 2
    // ends at 1.
    EXPECT_EQ(obj(0).v[atelword::kCallWaiting], 1);
    EXPECT_EQ(obj(1).v[atelword::kPriorityLevel], 4);
    interp->runObject(0);
    EXPECT_EQ(pos(0), callAt) << "the function has not ended";
    interp->runObject(2);  // inc 2, yield
    interp->runObject(2);  // ret
    // This one turn finds the function ended, clears the mark, moves past call_wait and goes on to
    // inc 0.
    interp->runObject(0);
    EXPECT_EQ(var(2), 1);
    EXPECT_EQ(var(0), 1);
    EXPECT_EQ(obj(0).v[atelword::kCallWaiting], 0);
}

TEST_F(AtelFixture, ReturnAtBaseLevelIdlesOnTheOpcode) {
    load(1, {{"start"}}, "start: ret\n ret\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    // Start-up has already used the first ret, so this is the second one. It runs at level 7,
    // where no outer level is left to return to.
    const int at = pos(0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(interp->runObject(0), kAtelRun);
    EXPECT_EQ(pos(0), at);
}

TEST_F(AtelFixture, UnhandledOpcodeRepeatsForTheWholeTurnAndEnds) {
    load(1, {{"start"}}, "start: ret\n .db 0x01\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    const int at = pos(0);
    context->p |= Asm::kCarry;  // the previous opcode left the continue flag set
    // With the flag set the turn goes on, but the position does not, so the same opcode comes up
    // until the budget is spent. The budget is what keeps this from looping forever.
    EXPECT_EQ(interp->runObject(0), kAtelRun);
    EXPECT_EQ(pos(0), at);
}

TEST_F(AtelFixture, JumpKeepingTheFlagContinuesAsThePreviousObjectLeftIt) {
    load(1, {{"start"}}, "start: ret\n jump_keep there\nthere: inc 0\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    const int at = pos(0);
    // Clears the carry bit alone. The jump is still made, so the position changes, but the turn
    // ends straight after it and inc 0 is not reached.
    context->p &= static_cast<uint8_t>(~Asm::kCarry);
    interp->runObject(0);
    EXPECT_EQ(var(0), 0);
    EXPECT_NE(pos(0), at);
    context->p |= Asm::kCarry;
    load(1, {{"start"}}, "start: ret\n jump_keep there\nthere: inc 0\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    // The flag is set after initObjects because start-up runs opcodes of its own, which may change
    // it. The turn has to begin with it set for inc 0 to follow the jump.
    context->p |= Asm::kCarry;
    interp->runObject(0);
    EXPECT_EQ(var(0), 1);
}

TEST_F(AtelFixture, StopCodesEndTheTurnWithoutMovingTheObject) {
    struct Case {
        const char* code;
        int stop;
        int increments;  // opcodes of the turn that ran before the stop
    };
    const Case cases[] = {
        {"start: ret\n change_map 5 0 3 4\n", kAtelEndLogic, 0},
        {"start: ret\n special 0x10\n", kAtelYieldFrame, 0},
        {"start: ret\n special 0x96\n", kAtelToEndOfFrame, 0},
        {"start: ret\n special 0x95\n", kAtelRun, 0},
        // Opcodes of the turn before the stop are done with: the object
        // stays on the opcode that stopped and never runs them again.
        {"start: ret\n inc 1\n change_map 5 0 3 4\n", kAtelEndLogic, 1},
        {"start: ret\n inc 1\n inc 1\n special 0x10\n", kAtelYieldFrame, 2},
    };
    for (const Case& c : cases) {
        load(1, {{"start"}}, c.code);
        ASSERT_EQ(interp->initObjects(), kAtelRun);
        // This is the position of the stopping opcode. In the last case two inc opcodes move the
        // object four bytes on before special 0x10 stops it.
        const int at = pos(0) + 2 * c.increments;  // each inc is two bytes
        EXPECT_EQ(interp->runObject(0), c.stop) << c.code;
        EXPECT_EQ(var(1), c.increments) << c.code;
        if (c.stop != kAtelRun) {
            EXPECT_EQ(pos(0), at) << c.code;
            // Running the object again meets the same opcode and gives the same stop, so another
            // turn alone does not get past it. The counter must not rise, which shows that the
            // turn resumes at the stop and not at its own beginning.
            EXPECT_EQ(interp->runObject(0), c.stop) << c.code;
            EXPECT_EQ(var(1), c.increments) << c.code;
        }
    }
}

TEST_F(AtelFixture, StartUpStopsAtAMapChangeAndLeavesLaterObjectsAtTheirStart) {
    load(3, {{"s0"}, {"s1"}, {"s2"}},
         "s0: inc 0\n ret\n"
         "s1: inc 1\n change_map 1 0 2 2\n ret\n"
         "s2: inc 2\n ret\n");
    EXPECT_EQ(interp->initObjects(), kAtelEndLogic);
    EXPECT_EQ(var(0), 1);
    EXPECT_EQ(var(1), 1);
    EXPECT_EQ(var(2), 0);
    // Object 2 (4 is the doubled index) must already stand at its function 0 although start-up
    // ended before its code ran. Otherwise it would have no valid place to begin.
    EXPECT_EQ(pos(2), atelscript::functionEntry(*state->image, 4, 0));
}

// Start-up code that never reaches its end: the map's start-up stops at
// its opcode limit (all objects' start-up code together), once logged, and
// an object whose start-up code did not run yet starts it in its turns.
TEST_F(AtelFixture, StartUpThatNeverEndsStopsAtTheLimitAndLaterObjectsStartInTheirTurns) {
    // A message that is logged only once would be missing here if an earlier test had already
    // caused it, so the log's memory is reset before the capture starts.
    testsupport::freshLogOnce();
    load(2, {{"s0"}, {"s1"}},
         "s0: inc 0\n back 3\n"
         "s1: set 7 1\n ret\n");
    testing::internal::CaptureStderr();
    // Reaching the limit is not a stop code: the map carries on, and object 0 simply stays in its
    // loop.
    EXPECT_EQ(interp->initObjects(), kAtelRun);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("start-up code runs on past its opcode limit"), std::string::npos) << logged;
    EXPECT_EQ(var(1), 0) << "the limit is the map's, not each object's";
    EXPECT_EQ(pos(1), atelscript::functionEntry(*state->image, 2, 0));
    obj(1).v[atelword::kRunInterval] = 1;
    EXPECT_EQ(interp->runObject(2), kAtelRun);
    // The set opcode takes the value first and the variable second, so "set 7 1" puts 7 into
    // variable 1.
    EXPECT_EQ(var(1), 7);
}

// A script that raises its budget in a loop still ends its turn: at the
// turn's opcode limit (a third of them the counting opcode).
TEST_F(AtelFixture, BudgetRaisedInALoopEndsTheTurnAtItsLimit) {
    // Each pass uses three opcodes and raises the budget by far more, so the budget cannot end
    // this turn and the step limit has to.
    load(1, {{"start"}}, "start: ret\nloop: inc 0\n budget 255\n back 5\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    const int at = pos(0);
    EXPECT_EQ(interp->runObject(0), kAtelRun);
    // The inc opcode comes first in each group of three, so the count is the limit divided by
    // three and rounded up, kept to one byte. A limit of 10 would give 4.
    EXPECT_EQ(var(0), (AtelInterpreter::kTurnStepLimit + 2) / 3 % 256);
    // The opcodes of the loop are two bytes each, so the remainder gives the offset: with a limit
    // of 10 one opcode is left over and the object stands on budget, two bytes in.
    EXPECT_EQ(pos(0) - at, AtelInterpreter::kTurnStepLimit % 3 * 2) << "the turn ends inside the loop";
}

TEST_F(AtelFixture, StartUpResetsRecordsAndVariables) {
    load(2, {{"s"}, {"s"}}, "s: ret\n");
    // Offset 526 is the place of variable 7, in the part that start-up clears. Byte 3 lies below
    // 512 and has to keep its value.
    play().vars[512 + 2 * 7] = 9;
    play().vars[3] = 4;  // a story byte survives
    // The script has only two objects, so this stands for a record left over from an earlier map.
    // If start-up did not reset it, its class of 7 would put it in the queue.
    obj(5).v[atelword::kRunClass] = 7;
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    EXPECT_EQ(var(7), 0);
    EXPECT_EQ(play().vars[3], 4);
    EXPECT_EQ(obj(1).v[atelword::kRunClass], 7);
    EXPECT_EQ(obj(5).v[atelword::kRunClass], 0x80) << "records beyond the script's objects are not run";
    EXPECT_EQ(obj(1).v[atelword::kPriorityLevel], 7);
    EXPECT_EQ(obj(1).v[atelword::kRunInterval], 4);
    EXPECT_EQ(obj(1).v[atelword::kPosX], 0xFF00);
    EXPECT_EQ(obj(1).v[atelword::kPaletteChannel], 0xFFFF);
    // The limit is in doubled indices too: two objects give 4.
    EXPECT_EQ(interp->queueLimit, 4);
}

TEST_F(AtelFixture, ScriptCopyStopsBeforeTheSharedRoutines) {
    // The source is larger than the room for a script, and its filler differs from the 0x11 placed
    // at the first shared byte. The two reads after the copy can thus show on which side of the
    // border the copy ended.
    std::vector<uint8_t> big(0x3000, 0xAB);
    state->image->write8(atelscript::kSharedRoutines, 0x11);
    EXPECT_EQ(atelscript::copyScript(*state->image, big.data(), big.size()), atelscript::kMaxScriptBytes);
    EXPECT_EQ(state->image->read8(atelscript::kSharedRoutines - 1), 0xAB);
    EXPECT_EQ(state->image->read8(atelscript::kSharedRoutines), 0x11);
    // The count is read from the copied script, which is nothing but 0xAB, so the raw value is far
    // above 64.
    EXPECT_EQ(atelscript::objectCount(*state->image), 64) << "a count above 64 is clamped";
}

TEST_F(AtelFixture, SharedRoutinesComeFromTheCommonBlock) {
    // Each source byte holds its offset plus one, so a copied value tells where it came from and 0
    // means that nothing was written.
    for (uint32_t i = 0; i < 0x46; ++i) state->image->write8(atelscript::kCommonRoutines + i, i + 1);
    atelscript::installSharedRoutines(*state->image);
    EXPECT_EQ(state->image->read8(0x14700), 1);
    EXPECT_EQ(state->image->read8(0x14720), 0x21);
    // Source byte 0x20 appears both here and at 0x14720, so the copy is not one straight run. The
    // last source byte, 0x45, lands at 0x14785, and the address after it must stay untouched.
    EXPECT_EQ(state->image->read8(0x14740), 0x21);
    EXPECT_EQ(state->image->read8(0x1477F), 0x40);
    EXPECT_EQ(state->image->read8(0x14785), 0x46);
    EXPECT_EQ(state->image->read8(0x14786), 0);
}

TEST(AtelOpcodeLengthTest, FixedLengthsOfTheTable) {
    struct Case {
        int opcode;
        int length;
    };
    // The length includes the opcode byte itself, so 1 means no operands. A length of 0 gives no
    // distance to step over, and code that walks a script by these lengths has to handle it
    // separately or it would stay in place.
    const Case cases[] = {{0x00, 1}, {0x13, 6}, {0x4B, 5}, {0x79, 7}, {0xA2, 7}, {0xBE, 8},
                          {0xFE, 18}, {0xFF, 0}, {0x2E, 0}, {0xE4, 8}, {0xE7, 3}};
    for (const Case& c : cases) EXPECT_EQ(atelOpcodeLength(c.opcode), c.length) << c.opcode;
}

}  // namespace
