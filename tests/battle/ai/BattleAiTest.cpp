// The monster AI scripts of a fight and the monsters' choice of actions:
// file order and layout, a missing file, the override scripts, first match,
// the walk through an action list and its restart, two conditions, and
// evaluations that must end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/SceneBattle.h"
#include "battle/ai/BattleAiEvaluate.h"
#include "battle/ai/BattleAiLoader.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleAiFixture.h"

namespace {

using aitest::AiFixture;
using aitest::AiScript;
using battletest::Bytes;

const char* const kMonActDir = "Game/battle/monact/";

Bytes fileOf(std::initializer_list<int> bytes) {
    Bytes b;
    b.bytes(bytes);
    return b;
}

void setBaseIds(AiFixture& f, std::initializer_list<int> ids) {
    int k = 0;
    for (int id : ids) f.st().at(BattleState::kMonsterBaseIds + k++) = id;
    for (; k < 8; ++k) f.st().at(BattleState::kMonsterBaseIds + k) = aitest::kNone;
}

std::vector<int> offsets(const BattleWork& w) { return {std::begin(w.aiScriptOffsets), std::end(w.aiScriptOffsets)}; }
std::vector<int> ids(const BattleWork& w) { return {std::begin(w.aiScriptIds), std::end(w.aiScriptIds)}; }

TEST(BattleAiLoader, ReadsDefaultKindsBerserkAndConfusionInOrder) {
    AiFixture f;
    f.base.write(std::string(kMonActDir) + "MonAct_255.bin", fileOf({0xA0, 0xA1}));
    f.base.write(std::string(kMonActDir) + "MonAct_012.bin", fileOf({0xB0, 0xB1, 0xB2}));
    f.base.write(std::string(kMonActDir) + "MonAct_040.bin", fileOf({0xC0}));
    f.base.write(std::string(kMonActDir) + "basaku.bin", fileOf({0xD0, 0xD1}));
    f.base.write(std::string(kMonActDir) + "konran.bin", fileOf({0xE0}));
    setBaseIds(f, {12, 12, 40, 12});
    battleai::loadMonsterAi(*f.battle);
    const BattleWork& w = f.wk();
    EXPECT_EQ(w.aiScriptBuffer, (std::vector<uint8_t>{0xA0, 0xA1, 0xB0, 0xB1, 0xB2, 0xC0, 0xD0, 0xD1, 0xE0}));
    EXPECT_EQ(ids(w), (std::vector<int>{0xFFFF, 12, 40, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(offsets(w), (std::vector<int>{0, 2, 5, 0, 0, 0, 0, 0, 6, 8}));
    EXPECT_EQ(battleai::aiScriptOffsetFor(*f.battle, 40), 5);
    EXPECT_EQ(battleai::aiScriptOffsetFor(*f.battle, 77), 0);
    EXPECT_EQ(battleai::aiScriptOffsetFor(*f.battle, 0xFFFF), 0);
}

// A missing kind's monsters read the default script, never the rules laid
// out after the slot; a missing or empty default script still gives offset
// 0 rules (an empty one would leave offset 0 on the next slot's script).
TEST(BattleAiLoader, MissingFilesFallBackToTheDefaultScript) {
    enum class Default { kPresent, kMissing, kEmpty };
    struct Case {
        Default defaultFile;
        std::vector<uint8_t> buffer;
        std::vector<int> offsets;
    };
    const Case cases[] = {
        {Default::kPresent, {0xA0, 0xC0, 0xD0, 0xE0}, {0, 0, 1, 0, 0, 0, 0, 0, 2, 3}},
        {Default::kMissing, {0xFF, 0xFF, 0xC0, 0xD0, 0xE0}, {0, 0, 2, 0, 0, 0, 0, 0, 3, 4}},
        {Default::kEmpty, {0xFF, 0xFF, 0xC0, 0xD0, 0xE0}, {0, 0, 2, 0, 0, 0, 0, 0, 3, 4}},
    };
    for (const Case& c : cases) {
        AiFixture f;
        if (c.defaultFile == Default::kPresent) f.base.write(std::string(kMonActDir) + "MonAct_255.bin", fileOf({0xA0}));
        if (c.defaultFile == Default::kEmpty) f.base.write(std::string(kMonActDir) + "MonAct_255.bin", fileOf({}));
        f.base.write(std::string(kMonActDir) + "MonAct_040.bin", fileOf({0xC0}));
        f.base.write(std::string(kMonActDir) + "basaku.bin", fileOf({0xD0}));
        f.base.write(std::string(kMonActDir) + "konran.bin", fileOf({0xE0}));
        setBaseIds(f, {12, 40});
        battleai::loadMonsterAi(*f.battle);
        EXPECT_EQ(f.wk().aiScriptBuffer, c.buffer);
        EXPECT_EQ(offsets(f.wk()), c.offsets);
        EXPECT_EQ(battleai::aiScriptOffsetFor(*f.battle, 12), 0) << "kind 12 has no file";
    }
}

// Without the confusion script a confused monster reads the default
// script at offset 0, never a place past the loaded scripts.
TEST(BattleAiLoader, AConfusedMonsterWithoutItsScriptReadsTheDefault) {
    AiFixture f;
    f.base.write(std::string(kMonActDir) + "MonAct_255.bin", fileOf({0xA0}));
    f.base.write(std::string(kMonActDir) + "MonAct_040.bin", fileOf({0xC0}));
    f.base.write(std::string(kMonActDir) + "basaku.bin", fileOf({0xD0}));
    setBaseIds(f, {40});
    battleai::loadMonsterAi(*f.battle);
    EXPECT_EQ(f.wk().aiScriptBuffer, (std::vector<uint8_t>{0xA0, 0xC0, 0xD0}));
    EXPECT_EQ(f.wk().aiScriptOffsets[9], 0);
    f.st().at(BattleState::kAiMonsterSlot) = 0;
    f.wk().setUnitByte(3, 30, 0x04);  // confused
    EXPECT_TRUE(battleai::selectAiScriptStart(*f.battle, battleai::aiScriptOffsetFor(*f.battle, 40)));
    EXPECT_EQ(f.st().at(BattleState::kAiPos), 0);
}

TEST(BattleAiLoader, NamesIdsWithAllDigitsAndGivesEightKindsSevenSlots) {
    AiFixture f;
    f.base.write(std::string(kMonActDir) + "MonAct_255.bin", fileOf({0xA0}));
    f.base.write(std::string(kMonActDir) + "MonAct_1000.bin", fileOf({0xB0}));
    f.base.write(std::string(kMonActDir) + "MonAct_007.bin", fileOf({0xB7}));
    setBaseIds(f, {255, 1000, 1, 2, 3, 4, 5, 7});
    battleai::loadMonsterAi(*f.battle);
    const BattleWork& w = f.wk();
    EXPECT_EQ(ids(w), (std::vector<int>{0xFFFF, 255, 1000, 1, 2, 3, 4, 5}));
    // Id 255 has its own copy of the default; the eighth kind has no slot.
    EXPECT_EQ(w.aiScriptBuffer, (std::vector<uint8_t>{0xA0, 0xA0, 0xB0}));
    EXPECT_EQ(battleai::aiScriptOffsetFor(*f.battle, 255), 1);
    EXPECT_EQ(battleai::aiScriptOffsetFor(*f.battle, 1000), 2);
    EXPECT_EQ(battleai::aiScriptOffsetFor(*f.battle, 7), 0);
}

TEST(BattleAiLoader, StatusesChooseTheOverrideScripts) {
    struct Case {
        int byte30, byte33, byte35, byte38;
        int expected;
    };
    // Own script at 4, berserk at 20, confusion at 30.
    const Case cases[] = {
        {0, 0, 0, 0, 4},       {0, 0x80, 0, 0, 20},    {0, 0, 0, 0x80, 20},
        {0x04, 0, 0, 0, 30},   {0x04, 0x80, 0, 0, 20}, {0x04, 0, 0x04, 0, 4},
    };
    for (const Case& c : cases) {
        AiFixture f;
        f.wk().aiScriptOffsets[8] = 20;
        f.wk().aiScriptOffsets[9] = 30;
        f.st().at(BattleState::kAiMonsterSlot) = 1;
        f.wk().setUnitByte(4, 30, static_cast<uint8_t>(c.byte30));
        f.wk().setUnitByte(4, 33, static_cast<uint8_t>(c.byte33));
        f.wk().setUnitByte(4, 35, static_cast<uint8_t>(c.byte35));
        f.wk().setUnitByte(4, 38, static_cast<uint8_t>(c.byte38));
        battleai::selectAiScriptStart(*f.battle, 4);
        EXPECT_EQ(f.st().at(BattleState::kAiPos), c.expected) << c.byte30 << " " << c.byte33;
    }
    AiFixture f;
    f.st().at(BattleState::kAiMonsterSlot) = 8;  // not a monster slot: no status test
    f.wk().aiScriptOffsets[8] = 20;
    battleai::selectAiScriptStart(*f.battle, 9);
    EXPECT_EQ(f.st().at(BattleState::kAiPos), 9);
}

TEST(BattleAiLoader, ReactionSectionFollowsTheFirstEndOfSection) {
    AiFixture f;
    AiScript empty;
    empty.end().block({0x00, 0, 0, 0}, {0x06, 0, 0, 0}).end();
    f.useScripts(empty);
    battleai::findReactionSection(*f.battle, 0xFFFF);
    EXPECT_EQ(f.st().at(BattleState::kAiPos), 1);
    // A script without its terminator stops at the end of the buffer.
    f.wk().aiScriptBuffer = {0x00, 0x01, 0x02};
    battleai::findReactionSection(*f.battle, 0xFFFF);
    EXPECT_EQ(f.st().at(BattleState::kAiPos), 4);
}

// One monster in slot 0 (unit 3) with the script given as kind 0x30.
struct OneMonster : AiFixture {
    explicit OneMonster(const AiScript& script) {
        AiScript fallback;
        fallback.end().end();
        useScripts(fallback, {{0x30, script}});
        setUnit(3, 0x30, 100);
        st().at(BattleState::kMonsterBaseIds) = 0x30;
    }
    // One choice, then the monster's turn as the action ops will run it:
    // the prepared action is taken and the cursor moves past it.
    int chooseAndAct(int opLength) {
        EXPECT_TRUE(battleai::chooseMonsterActions(*battle));
        const int op = st().at(BattleState::kAiActionOp);
        slotWord(BattleState::kAiActionQueued, 0) = 0;
        slotWord(BattleState::kAiActionCursor, 0) += opLength;
        return op;
    }
};

TEST(BattleAiRules, UnconditionalBlockWalksItsListAndStartsAgain) {
    AiScript script;
    script.block({0x00, 0, 0, 0}, {0x06, 0, 0, 0, 0x08, 0, 0, 0, 0x0D, 0, 0, 0}).end().end();
    OneMonster f(script);
    std::vector<int> ops;
    for (int turn = 0; turn < 5; ++turn) ops.push_back(f.chooseAndAct(4));
    EXPECT_EQ(ops, (std::vector<int>{0x06, 0x08, 0x0D, 0x06, 0x08}));
    EXPECT_EQ(f.slotWord(BattleState::kAiMatchedOp, 0), 0x00);
    EXPECT_EQ(f.slotWord(BattleState::kAiLastResult, 0), 0);
}

TEST(BattleAiRules, FirstMatchWinsAndAChangedBlockStartsItsList) {
    // Block 0 holds while the slot's flag byte is nonzero; block 1 always.
    AiScript script;
    script.block({0x21, 0, 0, 0}, {0x06, 0, 0, 0, 0x08, 0, 0, 0})
        .block({0x00, 0, 0, 0}, {0x0D, 0, 0, 0, 0x0F, 0, 0})
        .end()
        .end();
    OneMonster f(script);
    std::vector<int> ops;
    ops.push_back(f.chooseAndAct(4));  // block 1, first action
    EXPECT_EQ(f.slotWord(BattleState::kAiChosenBlock, 0), 1);
    ops.push_back(f.chooseAndAct(3));  // block 1, second action
    f.slotWord(BattleState::kMonsterAiFlags, 0) = 0x01;
    ops.push_back(f.chooseAndAct(4));  // block 0 from its start
    EXPECT_EQ(f.slotWord(BattleState::kAiChosenBlock, 0), 0);
    f.slotWord(BattleState::kMonsterAiFlags, 0) = 0;
    ops.push_back(f.chooseAndAct(4));  // back to block 1: from its start again
    EXPECT_EQ(ops, (std::vector<int>{0x0D, 0x0F, 0x06, 0x0D}));
}

TEST(BattleAiRules, RandomBranchIsDrawnAgainAtEveryAcceptance) {
    AiScript script;
    script.block({0x00, 0, 0, 0}, {0x04, 0x06, 0, 0, 0, 0x08, 0, 0, 0}).end().end();
    OneMonster f(script);
    const int listPos = 7;  // after the default script (2 bytes), the condition and its 0xFE
    // Draws of 0, 30, 0: the first, second and first action after the branch.
    f.fillRandomTable({0, 30, 0});
    const int wantOps[3] = {0x06, 0x08, 0x06};
    for (int turn = 0; turn < 3; ++turn) {
        const int op = f.chooseAndAct(4);
        EXPECT_EQ(op, wantOps[turn]) << turn;
        EXPECT_EQ(f.slotWord(BattleState::kAiActionCursorSaved, 0), listPos + 1 + 4 * (turn % 2)) << turn;
    }
}

TEST(BattleAiRules, TwoConditionsQueueOnlyWhenBothHold) {
    struct Case {
        int firstOp, secondOp;
        int queued, lastResult;
        int flagByte;
    };
    // 0x21: the slot's flag byte is nonzero; 0x20: the slot was hit (never here).
    const Case cases[] = {
        {0x00, 0x21, 1, 0, 1},
        {0x00, 0x20, 0, 1, 1},  // the first held, the second failed: nothing waits
        {0x20, 0x00, 0, 1, 1},  // the first failed: the second is not run
        {0x21, 0x21, 0, 1, 0},
    };
    for (const Case& c : cases) {
        AiScript script;
        script.block({c.firstOp, 0, 0, 0}, {c.secondOp, 0, 0, 0}, {0x06, 0, 0, 0}).end().end();
        OneMonster f(script);
        f.slotWord(BattleState::kMonsterAiFlags, 0) = c.flagByte;
        EXPECT_TRUE(battleai::chooseMonsterActions(*f.battle));
        EXPECT_EQ(f.slotWord(BattleState::kAiActionQueued, 0), c.queued) << c.firstOp << "/" << c.secondOp;
        EXPECT_EQ(f.slotWord(BattleState::kAiLastResult, 0), c.lastResult) << c.firstOp << "/" << c.secondOp;
    }
}

TEST(BattleAiRules, AcceptThenGoOnLetsTheNextBlockDecide) {
    AiScript script;
    script.block({0x1E, 0, 0, 0}, {0x06, 0, 0, 0}).block({0x00, 0, 0, 0}, {0x08, 0, 0, 0}).end().end();
    OneMonster f(script);
    EXPECT_TRUE(battleai::chooseMonsterActions(*f.battle));
    EXPECT_EQ(f.st().at(BattleState::kAiActionOp), 0x08);
    EXPECT_EQ(f.slotWord(BattleState::kAiChosenBlock, 0), 1);
    EXPECT_EQ(f.slotWord(BattleState::kAiMatchedOp, 0), 0x00);
}

TEST(BattleAiRules, WaitingActionsAndEmptySlots) {
    AiScript script;
    script.block({0x00, 0, 0, 0}, {0x06, 0, 0, 0}).end().end();
    OneMonster f(script);
    f.slotWord(BattleState::kAiActionQueued, 0) = 1;
    f.slotWord(BattleState::kAiActionCursor, 0) = 77;
    EXPECT_TRUE(battleai::chooseMonsterActions(*f.battle));
    EXPECT_EQ(f.slotWord(BattleState::kAiActionCursor, 0), 77) << "a waiting action is not chosen again";
    EXPECT_EQ(f.slotWord(BattleState::kAiChosenBlock, 0), 255);

    // A slot without a monster is evaluated only with bit 7 of its flags,
    // and then with the default script.
    AiFixture g;
    AiScript fallback;
    fallback.block({0x00, 0, 0, 0}, {0x0E, 0}).end().end();
    g.useScripts(fallback);
    EXPECT_TRUE(battleai::chooseMonsterActions(*g.battle));
    EXPECT_EQ(g.slotWord(BattleState::kAiActionQueued, 4), 0);
    g.slotWord(BattleState::kMonsterAiFlags, 4) = 0x80;
    EXPECT_TRUE(battleai::chooseMonsterActions(*g.battle));
    EXPECT_EQ(g.slotWord(BattleState::kAiActionQueued, 4), 1);
    EXPECT_EQ(g.st().at(BattleState::kAiActionOp), 0x0E);
}

// A berserk or confused monster walks its override script's own blocks; an
// override whose blocks all fail ends with nothing queued.
TEST(BattleAiRules, OverrideScriptRejectingItsFirstBlockEnds) {
    AiScript own;
    own.block({0x00, 0, 0, 0}, {0x06, 0, 0, 0}).block({0x00, 0, 0, 0}, {0x06, 0, 0, 0}).end().end();
    AiScript rejects;
    rejects.block({0x20, 0, 0, 0}, {0x08, 0, 0, 0}).end().end();
    AiScript secondHolds;
    secondHolds.block({0x20, 0, 0, 0}, {0x08, 0, 0, 0}).block({0x00, 0, 0, 0}, {0x0D, 0, 0, 0}).end().end();
    for (const AiScript* berserk : {&rejects, &secondHolds}) {
        AiFixture f;
        AiScript fallback;
        fallback.end().end();
        f.useScripts(fallback, {{0x30, own}}, berserk);
        f.setUnit(3, 0x30, 100);
        f.wk().setUnitByte(3, 33, 0x80);
        EXPECT_TRUE(battleai::chooseMonsterActions(*f.battle));
        const bool holds = berserk == &secondHolds;
        EXPECT_EQ(f.slotWord(BattleState::kAiActionQueued, 0), holds ? 1 : 0);
        EXPECT_EQ(f.slotWord(BattleState::kAiLastResult, 0), holds ? 0 : 1);
        if (holds) {
            EXPECT_EQ(f.st().at(BattleState::kAiActionOp), 0x0D);
            EXPECT_EQ(f.slotWord(BattleState::kAiChosenBlock, 0), 1);
        }
    }
}

TEST(BattleAiRules, ScriptsWithoutTerminatorsEnd) {
    const std::vector<std::vector<uint8_t>> scripts = {
        {},
        {0x00, 0x00, 0x00},
        {0x00, 0x00, 0x00, 0x00, 0xFE, 0x06},
        {0x20, 0x00, 0x00, 0x00, 0xFE, 0x06, 0x00, 0x00, 0x00, 0xFE, 0x20, 0x00},
        {0x00, 0x00, 0x00, 0x00, 0xFE, 0x04, 0x04, 0x04, 0x04, 0x04},
    };
    for (const auto& bytes : scripts) {
        AiFixture f;
        f.wk().aiScriptBuffer = bytes;
        f.setUnit(3, 0x30, 100);
        EXPECT_TRUE(battleai::chooseMonsterActions(*f.battle));
        EXPECT_LE(f.st().at(BattleState::kAiPos), static_cast<int>(bytes.size()) + 8);
    }
}

// Token 0x05 gives up the frame while a presence update plays; the next
// call continues the same monster and the same op without reading on.
TEST(BattleAiRules, SuspendedTokenResumesWithTheSameMonster) {
    AiScript script;
    script.block({0x08, 0x05, 100, 0}, {0x06, 0, 0, 0}).end().end();
    OneMonster f(script);
    f.setUnit(0, 1, 40);
    f.fillRandomTable(std::vector<uint8_t>(256, 0));
    // Member 1 is down with the revival mark: its presence update revives
    // it, which plays a sequence and then shows a message.
    f.setUnit(1, 2, 0);
    f.wk().setUnitByte(1, 34, 0x80);
    EXPECT_FALSE(battleai::chooseMonsterActions(*f.battle));
    EXPECT_EQ(f.battle->ai.aiChooseState, 110);
    EXPECT_EQ(f.slotWord(BattleState::kAiActionQueued, 0), 0);
    f.battle->sequencePending = false;
    f.battle->sequenceDone = true;
    EXPECT_FALSE(battleai::chooseMonsterActions(*f.battle));  // the revival's message wait
    f.battle->sequenceDone = false;
    EXPECT_TRUE(f.battle->specialWaitPending);
    f.battle->specialWaitPending = false;
    f.battle->specialWaitDone = true;
    EXPECT_TRUE(battleai::chooseMonsterActions(*f.battle));
    f.battle->specialWaitDone = false;
    EXPECT_EQ(f.menu->messages, (std::vector<battletest::RecordingBattleMenu::Message>{{6, 49}}));
    EXPECT_EQ(f.battle->ai.aiChooseState, 0);
    // The op, resumed after the message wait too, prepared the block's action.
    EXPECT_EQ(f.slotWord(BattleState::kAiActionQueued, 0), 1);
    EXPECT_EQ(f.st().at(BattleState::kAiActionOp), 0x06);
}

TEST(BattleAiRules, SpecialFightMarksTheStandingMonstersFieldObjects) {
    AiFixture f;
    setBaseIds(f, {0x30, 0x31, aitest::kNone, 0x33});
    f.slotWord(BattleState::kMonsterAiFlags, 1) = 0x80;
    for (auto& r : f.game().sharedStateData.monsterRecords) r.flags = 0x87;
    battleai::markMonsterFieldObjects(*f.battle);
    const auto& records = f.game().sharedStateData.monsterRecords;
    EXPECT_EQ(records[0].flags, 0x40);
    EXPECT_EQ(records[1].flags, 0x87);
    EXPECT_EQ(records[2].flags, 0x87);
    EXPECT_EQ(records[3].flags, 0x40);
}

}  // namespace
