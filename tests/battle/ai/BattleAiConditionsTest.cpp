// The AI condition ops as one table over the eleven-unit layout, each case
// run by both drivers: directly with the whole op byte (as the reaction run
// selects ops) and inside a block the rule evaluation reads with bit 7 of
// the op byte set (it selects by the low seven bits).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/SceneBattle.h"
#include "battle/ai/BattleAiConditions.h"
#include "battle/ai/BattleAiEvaluate.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleAiFixture.h"

namespace {

using aitest::AiFixture;
using aitest::AiScript;

// How both drivers sum up a run. Accept is result 0 with an action queued, Zero is result 0 with
// nothing accepted, Reject is a non-zero result with nothing accepted, and AcceptGoOn is a
// non-zero result although the block was accepted. Result 0 alone therefore can't tell Accept from
// Zero.
enum Outcome { Accept, Reject, Zero, AcceptGoOn };

struct CondCase {
    // The condition op and its three operand bytes, in script order. op has to stay below 0x80:
    // the rule evaluation test sets bit 7 itself, so 0x18 becomes 0x98 there and the low seven
    // bits must still give 0x18.
    int op, b1, b2, b3;
    Outcome outcome;
    // Only the whole-byte test compares this. The default can't be 0, because unit 0 is a valid
    // choice.
    int first = -1;  // the chosen target of an accepted block; -1 not checked
    // Changes to the standard layout for this case; null runs the case on the layout as it is.
    std::function<void(AiFixture&)> setup = nullptr;
};

// The tests compare these texts rather than the enum values, so a failure prints words instead of
// numbers.
const char* name(Outcome o) {
    switch (o) {
    case Accept: return "accept";
    case Reject: return "reject";
    case Zero: return "result 0";
    case AcceptGoOn: return "accept, go on";
    }
    // Reached only by a value outside the enumerators; it gives the function a return on every
    // path.
    return "?";
}

// The monster's block: the condition and one action (op 0x06).
AiScript blockOf(int opByte, const CondCase& c) {
    // The op byte comes from opByte and c.op is not read, which lets a caller run the same
    // operands with bit 7 set.
    AiScript s;
    s.block({opByte, c.b1, c.b2, c.b3}, {0x06, 0, 0, 0}).end().end();
    return s;
}

// The layout goes first; run the other way round, it could overwrite what the case's setup has
// just written.
void prepare(AiFixture& f, const CondCase& c) {
    f.standardLayout();
    if (c.setup) c.setup(f);
}

// The frame count as two bytes, low byte first: 0x0258 is 600. The op 0x06 rows use it on both
// sides of the limit: operands 0x58, 0x02 (600) accept and 0x59, 0x02 (601) reject.
const auto frame600 = [](AiFixture& f) {
    f.image().write8(0x276F1, 0x58);
    f.image().write8(0x276F2, 0x02);
};

const std::vector<CondCase>& cases() {
    // Many rows come in pairs around a limit. Unit 5's byte +3 is 30, so op 0x09 accepts 30 and
    // rejects 31, while op 0x0B accepts 30 and rejects 29. With a timer word of 10, op 0x22
    // accepts 11, rejects 10, and accepts 10 once its last operand is 1. Ops 0x29 and 0x7F pin the
    // outcome of an op byte that selects nothing.
    static const std::vector<CondCase> table = {
        {0x00, 0, 0, 0, Accept},
        {0x01, 0x01, 0, 0, Accept, 0},
        {0x01, 0x01, 0, 0, Accept, 2, [](AiFixture& f) { f.setUnit(0, 1, 51); f.setUnit(2, 3, 20, 41); }},
        {0x01, 0x0B, 0, 0, Zero},
        {0x02, 0, 4, 0x40, Accept, 0},
        {0x02, 0, 0, 0x80, Reject},
        {0x02, 1, 1, 0x04, Accept, 6},
        {0x03, 0x02, 0x21, 0x00, Accept, 5},
        {0x03, 0x02, 0x99, 0x00, Reject},
        {0x04, 0x22, 0x00, 0, Accept},
        {0x04, 0x22, 0x00, 1, Reject},
        {0x04, 0x99, 0x00, 1, Accept},
        {0x05, 2, 0, 0, Reject},
        {0x05, 3, 0, 0, Accept},
        {0x06, 0x58, 0x02, 0, Accept, -1, frame600},
        {0x06, 0x59, 0x02, 0, Reject, -1, frame600},
        {0x07, 5, 0, 0, Accept, -1, [](AiFixture& f) { f.slotWord(BattleState::kMonsterCounter, 2) = 5; }},
        {0x07, 6, 0, 0, Reject, -1, [](AiFixture& f) { f.slotWord(BattleState::kMonsterCounter, 2) = 5; }},
        {0x07, 5, 1, 0, Accept, -1, [](AiFixture& f) { f.slotWord(BattleState::kMonsterCounter, 2) = 6; }},
        {0x08, 0x02, 30, 0, Accept, 5},
        {0x08, 0x01, 19, 0, Reject},
        {0x09, 0x03, 3, 30, Accept, 5},
        {0x09, 0x03, 3, 31, Reject},
        {0x09, 0x01, 3, 0, Reject},  // two targets: the unmarked narrowing fails
        {0x0A, 0x16, 3, 0x08, Accept, 5},
        {0x0A, 0x16, 3, 0x00, Reject},
        {0x0A, 0x0B, 3, 0x08, Reject},
        // Two members: the order picks among them as the target choices do.
        {0x0A, 0x01, 3, 0x08, Accept, 2},
        {0x0B, 0x03, 3, 30, Accept, 5},
        {0x0B, 0x03, 3, 29, Reject},
        {0x0C, 0x03, 0, 0, Accept, 5},
        {0x0C, 0x03, 1, 0, Reject},
        {0x0C, 0x03, 1, 0, Accept, 5, [](AiFixture& f) { f.rangeFlags[4] = 1; }},
        {0x0D, 0x16, 0, 0, Accept, 3},
        {0x0D, 0x16, 1, 0, Zero},
        {0x0D, 0x0B, 0, 0, Zero},
        {0x0E, 0x16, 0, 1, Reject, -1, [](AiFixture& f) { f.rangeFlags[7] = 1; }},
        {0x0F, 0x03, 0, 5, Accept, 5},
        {0x10, 0, 0, 5, Accept},
        {0x10, 0, 1, 1, Reject, -1, [](AiFixture& f) { f.rangeFlags[11] = 1; }},
        {0x11, 0, 0, 0, Accept},
        {0x11, 0, 0, 1, Reject},
        {0x11, 1, 0, 1, Accept},
        {0x11, 2, 0, 0, Reject},
        {0x12, 0, 7, 0, Accept},
        {0x12, 0, 8, 0, Reject},
        {0x13, 0, 0, 0, Accept},
        {0x13, 1, 0, 0, Reject},
        {0x14, 3, 0, 0, Accept},
        {0x14, 4, 0, 0, Reject},
        {0x14, 3, 0, 0, Reject, -1, [](AiFixture& f) { f.image().write8(0x29192 + 20, 0x52); }},
        {0x15, 0x04, 0, 0, Accept},
        {0x15, 0x05, 0, 0, Reject},
        {0x15, 0x05, 0, 1, Accept},
        {0x16, 0, 0, 0, Accept},
        {0x17, 100, 0, 0, Accept},
        {0x17, 0, 0, 0, Reject},
        {0x18, 30, 0x03, 3, Accept, 5},
        {0x18, 31, 0x03, 3, Reject},
        {0x19, 0, 0, 0, Accept},
        {0x1A, 0x21, 0x00, 1, Accept},
        {0x1A, 0x21, 0x00, 2, Accept},
        {0x1A, 0x21, 0x00, 2, Reject, -1, [](AiFixture& f) { f.setUnit(3, 0x21, 9); f.setUnit(6, 0x21, 9); }},
        {0x1A, 0x21, 0x00, 1, Accept, -1, [](AiFixture& f) { f.setUnit(3, 0x21, 9); f.setUnit(6, 0x21, 9); }},
        {0x1B, 1, 0, 0, Reject},
        {0x1B, 2, 0, 0, Accept},
        {0x1C, 0x30, 0, 0, Reject},
        {0x1C, 0x30, 0, 1, AcceptGoOn},
        {0x1C, 0x31, 0, 0, AcceptGoOn},
        {0x1C, 0x31, 0, 1, Reject},
        {0x1D, 0x30, 0, 0, Accept},
        {0x1D, 0x31, 0, 0, Reject},
        {0x1D, 0x31, 0, 1, Accept},
        {0x1D, 0x0B, 0, 1, Reject},  // an empty list names no slot
        {0x1E, 0, 0, 0, AcceptGoOn},
        {0x1F, 0x03, 0, 0, Accept, 5},
        {0x1F, 0x03, 0, 0, Reject, -1, [](AiFixture& f) { f.rangeFlags[14] = 1; }},
        {0x20, 0, 0, 0, Reject},
        {0x20, 0, 0, 0, Accept, -1, [](AiFixture& f) { f.slotWord(BattleState::kMonsterWasHit, 2) = 1; }},
        {0x21, 0, 0, 0, Reject},
        {0x21, 0, 0, 0, Accept, -1, [](AiFixture& f) { f.slotWord(BattleState::kMonsterAiFlags, 2) = 0x40; }},
        {0x22, 0x03, 11, 0, Accept, 5, [](AiFixture& f) { f.st().at(BattleState::kUnitTimerBase + 12 * 11 + 5) = 10; }},
        {0x22, 0x03, 10, 0, Reject, -1, [](AiFixture& f) { f.st().at(BattleState::kUnitTimerBase + 12 * 11 + 5) = 10; }},
        {0x22, 0x03, 10, 1, Accept, 5, [](AiFixture& f) { f.st().at(BattleState::kUnitTimerBase + 12 * 11 + 5) = 10; }},
        {0x22, 0x0B, 0, 1, Reject},  // an empty list names no unit
        {0x23, 30, 0x03, 3, Accept, 5},
        {0x28, 31, 0x03, 3, Reject},
        {0x29, 0, 0, 0, Zero},
        {0x7F, 0, 0, 0, Zero},
    };
    return table;
}

// The whole op byte selects the op, as in the reaction run.
TEST(BattleAiConditions, EveryOpSelectedByTheWholeByte) {
    for (const CondCase& c : cases()) {
        AiFixture f;
        prepare(f, c);
        f.wk().aiScriptBuffer = blockOf(c.op, c).bytes;
        // This driver calls the condition directly, without the rule evaluation, so it sets the
        // script position and the op byte itself. The block starts at byte 0 of the buffer.
        f.st().at(BattleState::kAiPos) = 0;
        f.st().at(BattleState::kAiCondOp) = c.op;
        battleai::runAiCondition(*f.battle, c.op);
        const int result = f.st().at(BattleState::kAiCondResult);
        // Slot 2 is the acting monster of the standard layout, unit 5. Its matched op holds the op
        // byte after an acceptance and 255 when no op was selected.
        const bool matched = f.slotWord(BattleState::kAiMatchedOp, 2) == c.op;
        const bool queued = f.slotWord(BattleState::kAiActionQueued, 2) == 1;
        Outcome got = result == 0 ? (matched ? Accept : Zero) : (matched ? AcceptGoOn : Reject);
        // A match with result 0 counts as Accept only if the block's action was queued too;
        // otherwise the case is reported as Zero.
        if (got == Accept && !queued) got = Zero;
        EXPECT_STREQ(name(got), name(c.outcome)) << "op " << std::hex << c.op << " " << c.b1 << " " << c.b2 << " " << c.b3;
        if (c.first >= 0) {
            EXPECT_EQ(f.st().at(BattleState::kTokenTargets), c.first) << "op " << std::hex << c.op;
        }
    }
}

// Bit 7 of the op byte is ignored by the rule evaluation; the reaction run
// selects nothing for such a byte.
TEST(BattleAiConditions, EveryOpUnderTheRuleEvaluation) {
    for (const CondCase& c : cases()) {
        AiFixture f;
        prepare(f, c);
        // A script without any block, so a queued action can only come from the block under test.
        AiScript fallback;
        fallback.end().end();
        // The script is filed under id 0x21, the same id the evaluation is then asked for.
        f.useScripts(fallback, {{0x21, blockOf(c.op | 0x80, c)}});
        battleai::evaluateMonsterAi(*f.battle, 0x21);
        const int last = f.slotWord(BattleState::kAiLastResult, 2);
        const bool queued = f.slotWord(BattleState::kAiActionQueued, 2) == 1;
        // Here the queued action stands for the acceptance and the matched op is not read. A
        // queued action with a non-zero result is AcceptGoOn.
        const Outcome got = last == 0 ? (queued ? Accept : Zero) : (queued ? AcceptGoOn : Reject);
        EXPECT_STREQ(name(got), name(c.outcome)) << "op " << std::hex << c.op << " " << c.b1 << " " << c.b2 << " " << c.b3;

        // A second fixture, because the evaluation above has already left its result and perhaps a
        // queued action in f.
        AiFixture g;
        prepare(g, c);
        g.wk().aiScriptBuffer = blockOf(c.op | 0x80, c).bytes;
        g.st().at(BattleState::kAiPos) = 0;
        battleai::runAiCondition(*g.battle, c.op | 0x80);
        // Result 0 here is not an acceptance: the matched op of 255 below shows that no op was
        // selected.
        EXPECT_EQ(g.st().at(BattleState::kAiCondResult), 0);
        EXPECT_EQ(g.slotWord(BattleState::kAiMatchedOp, 2), 255);
    }
}

// Checks values the ops write besides their result. Each block has its own fixture, so nothing
// left by one op can satisfy the check of another.
TEST(BattleAiConditions, WhatTheOpsLeaveBehind) {
    {
        AiFixture f;
        f.standardLayout();
        f.wk().aiScriptBuffer = blockOf(0x0A, {0x0A, 0x16, 3, 0x08, Accept}).bytes;
        battleai::runAiCondition(*f.battle, 0x0A);
        // Unit 5 is chosen and its byte +3 is 30, or 0x1E, which has the operand's bit 0x08 set.
        EXPECT_EQ(f.image().read8(0x2E008), 30u) << "the chosen unit's byte";
    }
    {
        AiFixture f;
        f.standardLayout();
        f.wk().aiScriptBuffer = blockOf(0x0F, {0x0F, 0x03, 0, 5, Accept}).bytes;
        battleai::runAiCondition(*f.battle, 0x0F);
        EXPECT_EQ(f.wk().rangeParam, 21);
        EXPECT_EQ(f.wk().rangeMode, 8);
        EXPECT_EQ(f.image().read8(0x2E00E), 1u);
    }
    {
        AiFixture f;
        f.standardLayout();
        f.wk().aiScriptBuffer = blockOf(0x10, {0x10, 0, 0, 5, Accept}).bytes;
        battleai::runAiCondition(*f.battle, 0x10);
        // The whole list is compared, so a second range test would fail this as well as a wrong
        // mode.
        EXPECT_EQ(f.rangeModes, (std::vector<int>{12}));
    }
    {  // Op 0x0D tests every target but the monster, then leaves its unit.
        AiFixture f;
        f.standardLayout();
        f.wk().aiScriptBuffer = blockOf(0x0E, {0x0E, 0x16, 0, 1, Accept}).bytes;
        battleai::runAiCondition(*f.battle, 0x0E);
        // Two entries, one for each target tested; a test of the monster itself would add a third.
        EXPECT_EQ(f.rangeModes, (std::vector<int>{7, 7}));
        // 5 is the acting monster's own unit, slot 2 plus 3.
        EXPECT_EQ(f.image().read8(0x2E00E), 5u);
    }
}

// Offsets past +127 read on into the next unit's record; past the last
// unit they read 0.
TEST(BattleAiConditions, UnitByteOffsetsPastTheRecord) {
    struct Case {
        int token;
        int offset;
        int value;
        Outcome outcome;
    };
    // Records are 128 bytes apart, so unit 9 at +131 is 9 * 128 + 131 = 1283, which is also 10 *
    // 128 + 3.
    const Case cases[] = {
        {0x2D, 0x80 + 3, 77, Accept},   // unit 9, offset +131: unit 10's byte +3
        {0x2E, 0x80 + 3, 0, Accept},    // unit 10, offset +131: the zeroed tail
        {0x2E, 0xFF, 0, Accept},
    };
    for (const Case& c : cases) {
        AiFixture f;
        f.standardLayout();
        // The marker also guards the second case: an offset cut to seven bits would turn +131 into
        // +3 and read 77 from unit 10 instead of 0.
        f.wk().setUnitByte(10, 3, 77);
        // Op 0x18 takes the value to compare first, then the target token, then the byte offset.
        f.wk().aiScriptBuffer = blockOf(0x18, {0x18, c.value, c.token, c.offset, Accept}).bytes;
        battleai::runAiCondition(*f.battle, 0x18);
        EXPECT_EQ(f.st().at(BattleState::kAiCondResult), c.outcome == Accept ? 0 : 1) << c.token << " " << c.offset;
    }
}

}  // namespace
