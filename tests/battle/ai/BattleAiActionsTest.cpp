// The monster action ops and their executor: the ops' effects on the
// monster's own record and on the battle state, the prepare handlers, and
// the executor's paths (sequence and resumption, cursor mismatch, absent
// targets, the reaction phase, the ops without a known length).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/ai/BattleAiActions.h"
#include "battle/ai/BattleAiEvaluate.h"
#include "core/map/Work23000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleAiFixture.h"

namespace {

using aitest::AiFixture;

// A fixture whose script buffer holds the bytes given from position 0, with
// monster slot `slot` acting and its action at `cursor` prepared.
struct ActionFixture : AiFixture {
    explicit ActionFixture(std::vector<uint8_t> bytes, int slot = 0, int cursor = 0) : slot(slot) {
        wk().aiScriptBuffer = std::move(bytes);
        st().at(BattleState::kActingMonsterSlot) = slot;
        setUnit(slot + 3, 0x20, 100);
        slotWord(BattleState::kAiChosenBlock, slot) = 0;
        slotWord(BattleState::kAiActionCursor, slot) = cursor;
        slotWord(BattleState::kAiActionCursorSaved, slot) = cursor;
        slotWord(BattleState::kAiActionQueued, slot) = 1;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& c : calls) n += c == name;
        return n;
    }
    void resume() const {
        battle->sequencePending = false;
        battle->sequenceDone = true;
        battleai::executeAiAction(*battle);
        battle->sequenceDone = false;
    }
    int cursor() const { return slotWord(BattleState::kAiActionCursor, slot); }
    int slot;
};

TEST(BattleAiActions, OwnRecordOpsFollowTheirArithmetic) {
    struct Case {
        const char* name;
        std::vector<uint8_t> op;
        int unit;  // the unit whose byte is looked at
        int offset;
        int before;
        int want;
    };
    const Case cases[] = {
        {"0x0B sets", {0x0B, 40, 0x12, 0, 0, 0}, 3, 40, 0xF0, 0x12},
        {"0x0B ors", {0x0B, 40, 0x12, 1, 0, 0}, 3, 40, 0xF0, 0xF2},
        {"0x0C below zero gives 0", {0x0C, 40, 0x85, 0, 0}, 3, 40, 0x90, 0x00},
        {"0x0C carry gives 0xFF", {0x0C, 40, 0x05, 0, 0}, 3, 40, 0xFE, 0xFF},
        {"0x0C subtracts", {0x0C, 40, 0x83, 0, 0}, 3, 40, 0x10, 0x0D},
        {"0x14 floors at 0", {0x14, 40, 0x85, 41, 0, 42, 0, 43, 0, 0, 0}, 3, 40, 3, 0},
        {"0x14 saturates at 0xFF", {0x14, 40, 0x10, 41, 0, 42, 0, 43, 0, 0, 0}, 3, 40, 0xF5, 0xFF},
        {"0x11 writes its pairs", {0x11, 41, 1, 42, 2, 40, 7, 43, 4, 0, 0}, 3, 40, 0, 7},
        // An offset past +127 reaches the next unit's record, as on the console.
        {"0x0B past the record", {0x0B, 0x85, 0x33, 0, 0, 0}, 4, 5, 0, 0x33},
    };
    for (const Case& c : cases) {
        ActionFixture f(c.op);
        f.wk().setUnitByte(c.unit, c.offset, static_cast<uint8_t>(c.before));
        battleai::executeAiAction(*f.battle);
        EXPECT_EQ(f.wk().unitByte(c.unit, c.offset), c.want) << c.name;
        EXPECT_FALSE(f.battle->sequencePending) << c.name;
        EXPECT_EQ(f.cursor(), static_cast<int>(c.op.size())) << c.name << ": the cursor moves past the op";
        EXPECT_EQ(f.slotWord(BattleState::kAiActionQueued, 0), 0) << c.name;
    }
    // The last monster's record has nothing after it: the write is dropped.
    ActionFixture last({0x0B, 200, 0x55, 0, 0, 0}, 7);
    battleai::executeAiAction(*last.battle);
    EXPECT_EQ(last.cursor(), 6);
}

TEST(BattleAiActions, FlagActionTakesTheFirstRuleThatApplies) {
    struct Case {
        int bits;
        int wantCounter;
        int wantByte29;
    };
    const Case cases[] = {
        {0x06, 6, 0x00},  // bit 2 before bit 1: counted up
        {0x90, 5, 0x00},  // bit 7: nothing
        {0x40, 0, 0x00},
        {0x02, 5, 0x02},
        {0x20, 5, 0x00},
    };
    for (const Case& c : cases) {
        ActionFixture f({0x0D, static_cast<uint8_t>(c.bits), 0, 0});
        f.slotWord(BattleState::kMonsterCounter, 0) = 5;
        if (c.bits == 0x20) f.wk().setUnitByte(3, 29, 0x02);
        battleai::executeAiAction(*f.battle);
        EXPECT_EQ(f.slotWord(BattleState::kMonsterCounter, 0), c.wantCounter) << c.bits;
        EXPECT_EQ(f.wk().unitByte(3, 29), c.wantByte29) << c.bits;
    }
    ActionFixture clock({0x0D, 0x08, 0, 0});
    clock.image().write8(0x276F2, 9);
    battleai::executeAiAction(*clock.battle);
    EXPECT_EQ(clock.image().read8(0x276F2), 0);
}

TEST(BattleAiActions, TurnSpeedOpChangesTheTargetsTimerBase) {
    struct Case {
        int base;
        int delta;
        int want;
    };
    const Case cases[] = {{5, 0x8A, 1}, {250, 0x10, 0xFF}, {40, 0x85, 35}, {40, 0x05, 45}};
    for (const Case& c : cases) {
        ActionFixture f({0x13, 0x01, static_cast<uint8_t>(c.delta)});  // token 0x01: the members present
        f.setUnit(1, 2, 50);
        f.st().at(BattleState::kUnitTimerBase + 12 * 11 + 1) = c.base;
        battleai::executeAiAction(*f.battle);
        EXPECT_EQ(f.st().at(BattleState::kUnitTimerBase + 12 * 11 + 1), c.want) << c.base << " " << c.delta;
        EXPECT_EQ(f.image().read16(turnimage::kTurnDeltaCopy), c.delta & 0x7F);
    }
    // A token that names nobody touches no timer word.
    ActionFixture none({0x13, 0x01, 0x05});
    const BattleState before = none.st();
    battleai::executeAiAction(*none.battle);
    for (int i = 0; i < BattleState::kTimerSlots; ++i) {
        EXPECT_EQ(none.st().at(BattleState::kUnitTimerBase + i), before.at(BattleState::kUnitTimerBase + i));
    }
}

TEST(BattleAiActions, AttackPlaysItsSequenceAndResumesToAdvance) {
    // Attack number 1 uses the monster's own attack record (unit byte +27).
    ActionFixture f({0x01, 1, 0x01, 0x03});
    f.setUnit(0, 1, 50);
    f.wk().setUnitByte(3, 27, 9);
    f.image().write8(turnimage::kWatchedUnit + 3, 0);
    battleai::executeAiAction(*f.battle);
    EXPECT_TRUE(f.battle->sequencePending);
    EXPECT_EQ(f.battle->turn.actionRunState, 110);
    EXPECT_EQ(f.st().at(BattleState::kMonsterActionRecord), 9);
    EXPECT_EQ(f.st().at(BattleState::kTargetsParty), 1);
    EXPECT_EQ(f.st().at(BattleState::kActionUser), 3);
    EXPECT_EQ(f.st().at(BattleState::kActionKind), 1);
    EXPECT_EQ(f.st().at(BattleState::kTargetMask), 0x8000);
    EXPECT_EQ(f.cursor(), 0) << "the cursor moves only after the sequence";
    f.calls.clear();
    f.resume();
    EXPECT_EQ(f.cursor(), 4);
    EXPECT_EQ(f.st().at(BattleState::kReactionPhase), 0) << "a member was hit: no reaction phase";
    // Another attack number uses record 0.
    ActionFixture other({0x01, 2, 0x01, 0x03});
    other.setUnit(0, 1, 50);
    other.wk().setUnitByte(3, 27, 9);
    battleai::executeAiAction(*other.battle);
    EXPECT_EQ(other.st().at(BattleState::kMonsterActionRecord), 0);
}

TEST(BattleAiActions, TargetCheckHandlesAbsentTargets) {
    {  // A monster target that has gone: wait mode 4, no sequence.
        ActionFixture f({0x01, 2, 0x01, 0x03});
        f.image().write8(turnimage::kWatchedUnit + 3, 5);
        battleai::executeAiAction(*f.battle);
        EXPECT_FALSE(f.battle->sequencePending);
        EXPECT_EQ(f.image().read8(turnimage::kWaitMode + 3), 4);
        EXPECT_EQ(f.slotWord(BattleState::kAiMatchedOp, 0), 255);
        EXPECT_EQ(f.cursor(), 0);
    }
    {  // An absent member is replaced by a present one.
        ActionFixture f({0x01, 2, 0x01, 0x03});
        f.setUnit(2, 3, 40);
        f.image().write8(turnimage::kWatchedUnit + 3, 0);
        f.fillRandomTable(std::vector<uint8_t>(256, 0));  // every draw gives member 0, who is gone
        battleai::executeAiAction(*f.battle);
        EXPECT_TRUE(f.battle->sequencePending);
        EXPECT_EQ(f.st().at(BattleState::kActionTargets), 2);
        EXPECT_EQ(f.st().at(BattleState::kTokenTargets), 2);
    }
    {  // No member left: the routine returns at once, the action stays queued.
        ActionFixture f({0x01, 2, 0x01, 0x03});
        f.image().write8(turnimage::kWatchedUnit + 3, 1);
        battleai::executeAiAction(*f.battle);
        EXPECT_FALSE(f.battle->sequencePending);
        EXPECT_EQ(f.slotWord(BattleState::kAiActionQueued, 0), 1);
        EXPECT_EQ(f.battle->a, 0);
    }
}

TEST(BattleAiActions, ActionOnAMonsterOpensTheReactionPhase) {
    struct Case {
        int techFlags;
        int wantPhase;
    };
    for (const Case c : {Case{0x00, 1}, Case{0x08, 0}}) {
        ActionFixture f({0x01, 2, 0x01, 0x03});
        f.setUnit(4, 0x21, 50);
        f.image().write8(turnimage::kWatchedUnit + 3, 4);
        battleai::executeAiAction(*f.battle);
        // The preparation loads the action's flags; the test's stand in for
        // them while the sequence plays.
        f.st().at(BattleState::kTechFlags) = c.techFlags;
        f.resume();
        EXPECT_EQ(f.st().at(BattleState::kReactionPhase), c.wantPhase) << c.techFlags;
        EXPECT_EQ(f.battle->a, c.wantPhase == 1 ? 1 : c.techFlags);
    }
}

TEST(BattleAiActions, CursorPathsStepOverOneActionOrStartTheListOver) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int saved;       // the saved cursor; differs from 0 for a mismatch
        int wantCursor;
        int wantChosen;  // the slot's chosen block afterwards
    };
    const Case cases[] = {
        // A cursor that differs from the saved one skips the action unexecuted.
        {"mismatch skips one action", {0x0F, 0, 0, 0x06, 0, 0, 0}, 9, 3, 0},
        // Op 0x03 moves one byte on instead of holding the monster for good.
        {"op 0x03 moves on", {0x03, 0x06, 0, 0, 0}, 0, 1, 0},
        // An unprepared random branch or repeat has no known length: the list
        // starts over at the next choice instead of jumping 255 bytes.
        {"unprepared 0x04 starts over", {0x04, 0x06, 0, 0, 0}, 9, 0, 255},
        {"unprepared 0x05 starts over", {0x05, 0x00, 0x06, 0, 0, 0}, 9, 0, 255},
    };
    for (const Case& c : cases) {
        ActionFixture f(c.bytes);
        f.slotWord(BattleState::kAiActionCursorSaved, 0) = c.saved;
        // Ops 0x03-0x05 leave the follow-up as the last action left it: a
        // message op's "no sequence" here.
        f.st().at(BattleState::kAiActionFollowUp) = 2;
        battleai::executeAiAction(*f.battle);
        EXPECT_FALSE(f.battle->sequencePending) << c.name;
        EXPECT_EQ(f.cursor(), c.wantCursor) << c.name;
        EXPECT_EQ(f.slotWord(BattleState::kAiChosenBlock, 0), c.wantChosen) << c.name;
        EXPECT_TRUE(f.menu->messages.empty()) << c.name << ": nothing was executed";
    }
}

TEST(BattleAiActions, SummonBringsInTheWaitingMonstersInSlotOrder) {
    ActionFixture f({0x10, 1, 44, 0, 0, 0});
    for (int k : {2, 5}) {
        f.st().at(BattleState::kMonsterBaseIds + k) = 0x30 + k;
        f.slotWord(BattleState::kMonsterHitLatch, k) = 1;
    }
    f.st().at(BattleState::kMonsterBaseIds + 6) = 0x40;
    f.slotWord(BattleState::kMonsterAiFlags, 6) = 0x80;  // held back: not summoned
    // The link table is by unit: slot k's unit is k + 3, and the party
    // units' entries that slot numbers would hit stay as they were.
    for (int u = 0; u < 11; ++u) f.st().at(BattleState::kUnitLink + u) = 0x40 + u;
    battleai::executeAiAction(*f.battle);
    EXPECT_EQ(f.st().at(BattleState::kUnitLink + 5), 5);
    EXPECT_EQ(f.st().at(BattleState::kUnitLink + 8), 8);
    EXPECT_EQ(f.st().at(BattleState::kUnitLink + 2), 0x42);
    EXPECT_EQ(f.st().at(BattleState::kUnitLink + 9), 0x49) << "the held-back slot 6";
    EXPECT_TRUE(f.battle->sequencePending) << "a summon plays its sequence at once";
    EXPECT_EQ(f.targets(), aitest::list({5, 8}));
    EXPECT_EQ(f.st().at(BattleState::kTokenTargetCount), 2);
    EXPECT_EQ(f.st().at(BattleState::kMonsterIds + 2), 0x32);
    EXPECT_EQ(f.st().at(BattleState::kMonsterIds + 5), 0x35);
    EXPECT_EQ(f.st().at(BattleState::kMonsterIds + 6), 0xFFFF);
    EXPECT_EQ(f.slotWord(BattleState::kMonsterHitLatch, 2), 0);
    EXPECT_EQ(f.slotWord(BattleState::kAiChosenBlock, 5), 255);
    EXPECT_EQ(f.st().at(BattleState::kActionNumber), 44);
    EXPECT_EQ(f.st().at(BattleState::kActionKind), 2);
    EXPECT_EQ(f.st().at(BattleState::kTargetMask), 0x8000 >> 5);
    EXPECT_EQ(f.st().at(BattleState::kSecondTargetMask), 0x8000 >> 8);
}

TEST(BattleAiActions, TransformHandsTheFightToAWaitingMonster) {
    ActionFixture f({0x07, 0x31, 12, 0});
    f.setUnit(3, 0x20, 77);
    f.st().at(BattleState::kUnitBaseIds + 6) = 0x31;  // slot 3 waits, held back
    f.slotWord(BattleState::kMonsterAiFlags, 3) = 0x80;
    f.st().at(BattleState::kUnitLink + 6) = 6;
    f.st().at(BattleState::kUnitLink + 3) = 3;
    battleai::executeAiAction(*f.battle);
    EXPECT_TRUE(f.battle->sequencePending);
    EXPECT_EQ(f.st().at(BattleState::kUnitIds + 6), 0x31);
    EXPECT_EQ(f.st().at(BattleState::kUnitIds + 3), 0xFFFF);
    EXPECT_EQ(f.slotWord(BattleState::kMonsterAiFlags, 3), 0);
    EXPECT_EQ(f.slotWord(BattleState::kMonsterAiFlags, 0), 0x80);
    EXPECT_EQ(f.wk().unitWord(6, 3), 77) << "the new monster keeps the old one's HP";
    EXPECT_EQ(f.st().at(BattleState::kUnitLink + 6), 3);
    EXPECT_EQ(f.wk().replacedUnit, 3);
    EXPECT_EQ(f.wk().replacingUnit, 6);
    // Nobody waiting: result 2, the cursor stays for the next try.
    ActionFixture none({0x07, 0x31, 12, 0});
    battleai::executeAiAction(*none.battle);
    EXPECT_FALSE(none.battle->sequencePending);
    EXPECT_EQ(none.cursor(), 0);
}

TEST(BattleAiActions, LeaveAndVanishTakeTheMonsterOut) {
    ActionFixture leave({0x09, 30});
    battleai::executeAiAction(*leave.battle);
    EXPECT_TRUE(leave.battle->sequencePending);
    EXPECT_EQ(leave.st().at(BattleState::kUnitIds + 3), 0xFFFF);
    EXPECT_EQ(leave.st().at(BattleState::kUnitBaseIds + 3), 0x20);
    EXPECT_EQ(leave.wk().unitByte(3, 29) & 0x80, 0x80);
    EXPECT_EQ(leave.st().at(BattleState::kActionNumber), 30);
    ActionFixture vanish({0x0A, 31, 5, 0});
    battleai::executeAiAction(*vanish.battle);
    EXPECT_EQ(vanish.st().at(BattleState::kUnitBaseIds + 3), 0xFFFF);
    EXPECT_EQ(vanish.wk().unitWord(3, 3), 0);
    EXPECT_EQ(vanish.menu->messages, (std::vector<battletest::RecordingBattleMenu::Message>{{14, 5}}));
    EXPECT_EQ(vanish.battle->framesWaited, 33) << "the name stays 32 frames; the routine returns in the next";
}

TEST(BattleAiActions, PrepareHandlersKeepTargetsAndDrawBranches) {
    {  // A random branch with a draw of 49 prepares the second action.
        AiFixture f;
        f.wk().aiScriptBuffer = {0x04, 0x0F, 0, 0, 0x06, 0, 0, 0, 0x08, 0, 0, 0, 0x0E, 0};
        f.fillRandomTable(std::vector<uint8_t>(256, 49));
        f.st().at(BattleState::kAiPos) = 0;
        battleai::prepareAiAction(*f.battle, 0x04);
        EXPECT_EQ(f.st().at(BattleState::kAiActionOp), 0x06);
        EXPECT_EQ(f.slotWord(BattleState::kAiActionCursor, 0), 4);
        EXPECT_EQ(f.image().read8(turnimage::kBranchDraw), 49);
    }
    {  // Op 0x01 keeps its target and wait mode; op 0x02 aims the tech.
        AiFixture f;
        f.standardLayout();  // slot 2 reads its script; members 0 and 2 present
        f.wk().aiScriptBuffer = {0x01, 1, 0x01, 6, 0x02, 9, 0, 0x01, 0, 0, 0, 0};
        f.st().at(BattleState::kAiPos) = 0;
        battleai::prepareAiAction(*f.battle, 0x01);
        EXPECT_EQ(f.image().read8(turnimage::kWaitMode + 5), 6);
        const int watched = f.image().read8(turnimage::kWatchedUnit + 5);
        EXPECT_TRUE(watched == 0 || watched == 2) << watched;
        f.st().at(BattleState::kAiPos) = 4;
        battleai::prepareAiAction(*f.battle, 0x02);
        const int aimed = f.slotWord(BattleState::kMonsterTarget, 2);
        EXPECT_TRUE(aimed == 0 || aimed == 2) << aimed;
        EXPECT_EQ(f.st().at(BattleState::kAiCondResult), 0);
    }
    {  // No target: result 2; a summon with nobody waiting: result 2.
        AiFixture f;
        f.wk().aiScriptBuffer = {0x01, 1, 0x01, 6, 0x10, 1, 0, 0, 0, 0};
        f.st().at(BattleState::kAiPos) = 0;
        battleai::prepareAiAction(*f.battle, 0x01);
        EXPECT_EQ(f.st().at(BattleState::kAiCondResult), 2);
        EXPECT_EQ(f.slotWord(BattleState::kAiMatchedOp, 0), 255);
        f.st().at(BattleState::kAiCondResult) = 0;
        f.st().at(BattleState::kAiPos) = 4;
        battleai::prepareAiAction(*f.battle, 0x10);
        EXPECT_EQ(f.st().at(BattleState::kAiCondResult), 2);
    }
}

}  // namespace
