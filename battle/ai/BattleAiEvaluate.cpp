// The monsters' choice of their next actions: every monster without a
// waiting action reads its action rules block by block, the first block
// whose conditions hold is accepted, and the action at the monster's cursor
// in that block's action list is prepared and marked as waiting.
#include "battle/SceneBattle.h"
#include "battle/ai/BattleAiActions.h"
#include "battle/ai/BattleAiConditions.h"
#include "battle/ai/BattleAiEvaluate.h"
#include "battle/ai/BattleAiLoader.h"
#include "battle/ai/BattleAiScript.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/SharedStateData.h"


namespace aieval {
using namespace battleai;

constexpr int kChooseWaiting = 110;   // resume state: a monster's evaluation gave up the frame
constexpr int kEvalFirstCond = 200;   // resume state: the first condition op waits
constexpr int kEvalSecondCond = 202;  // resume state: the second condition op waits
constexpr int kAiFlagHeldBack = 0x80;  // monsterAiFlags: the slot is evaluated without a monster
constexpr int kActionOpFirstUnmarked = 0x80;  // action bytes from here on end the list
constexpr int kOpRandomBranch = 0x04;
constexpr int kMaxPrepareDepth = 8;   // random branches that choose random branches
constexpr int kFieldMarkInBattle = 0x40;  // field monster record: still standing after the fight

}  // namespace aieval

bool battleai::chooseMonsterActions(SceneBattle& b) {
    using namespace battleai;
    using namespace aieval;
    BattleState& s = *b.state;
    bool resuming = b.ai.aiChooseResume;
    b.ai.aiChooseResume = false;
    if (!resuming) s.at(BattleState::kAiMonsterSlot) = 0;
    for (int slot = s.at(BattleState::kAiMonsterSlot); slot >= 0 && slot < SceneBattle::kMonsterSlots;
         slot = ++s.at(BattleState::kAiMonsterSlot)) {
        int id = b.ai.aiChooseMonsterId;
        if (!resuming) {
            s.at(BattleState::kAiSecondCond) = 0;
            entry(s, BattleState::kAiLastResult, slot) = 0;
            entry(s, BattleState::kAiBlockIndex, slot) = 0;
            id = entry(s, BattleState::kMonsterIds, slot) & kNoId;
            const bool heldBack = (entry(s, BattleState::kMonsterAiFlags, slot) & kAiFlagHeldBack) != 0;
            if (!heldBack && id == kNoId) continue;
            if (entry(s, BattleState::kAiActionQueued, slot) != 0) continue;
        }
        resuming = false;
        if (!battleai::evaluateMonsterAi(b, id)) {
            b.ai.aiChooseState = kChooseWaiting;
            b.ai.aiChooseResume = true;
            b.ai.aiChooseMonsterId = id;
            return false;
        }
    }
    b.ai.aiChooseState = 0;
    return true;
}

bool battleai::evaluateMonsterAi(SceneBattle& b, int monsterId) {
    using namespace battleai;
    using namespace aieval;
    BattleState& s = *b.state;
    const BattleWork& w = *b.work;
    const int slot = s.at(BattleState::kAiMonsterSlot) & 0xFF;
    // 0: the block's first condition; 1: its second; 2: the block's outcome.
    int phase = 0;
    bool rerun = b.ai.aiEvalResume;
    b.ai.aiEvalResume = false;
    if (rerun) {
        phase = b.ai.aiEvalState == kEvalSecondCond ? 1 : 0;
    } else {
        const int start = battleai::aiScriptOffsetFor(b, monsterId) & kPositionMask;
        s.at(BattleState::kAiPos) = start;
        s.at(BattleState::kAiBlockPos) = start;
        b.wr16(kWorkWordA, 0);
        b.ai.aiOverrideWalk = false;
    }
    // Runs the condition op at the reader (or, resumed, the op that waited),
    // selected by the low seven bits; true when it gave up the frame.
    const auto runCondition = [&](int resumeState) {
        int op = b.ai.aiEvalOpDoubled / 2;
        if (!rerun) {
            op = scriptByte(w, s.at(BattleState::kAiPos));
            s.at(BattleState::kAiCondOp) = op;
        }
        rerun = false;
        battleai::runAiCondition(b, op & kOpMask);
        if (!b.sequencePending && !b.specialWaitPending) return false;
        b.ai.aiEvalState = resumeState;
        b.ai.aiEvalOpDoubled = op * 2;
        b.ai.aiEvalResume = true;
        return true;
    };
    for (;;) {
        int blockPos = s.at(BattleState::kAiBlockPos);
        if (phase == 0 && !rerun) {
            s.at(BattleState::kAiCondResult) = kResultHolds;
            if (scriptByte(w, blockPos + kCondBytes) != kEndOfList) s.at(BattleState::kAiSecondCond) = kSecondPending;
            // A berserk or confused monster reads its override script, and
            // then walks that script's own blocks: restarting every block at
            // the override's first block would never get past it.
            if (b.ai.aiOverrideWalk) {
                s.at(BattleState::kAiPos) = blockPos;
            } else if (battleai::selectAiScriptStart(b, blockPos)) {
                b.ai.aiOverrideWalk = true;
                blockPos = s.at(BattleState::kAiPos);
                s.at(BattleState::kAiBlockPos) = blockPos;
                s.at(BattleState::kAiSecondCond) =
                    scriptByte(w, blockPos + kCondBytes) != kEndOfList ? kSecondPending : 0;
            }
        }
        if (phase == 0) {
            b.ai.aiCondFirstOfTwo = s.at(BattleState::kAiSecondCond) != 0;
            if (runCondition(kEvalFirstCond)) return false;
            phase = 1;
        }
        if (phase == 1) {
            // The second condition runs only after the first held: a failed
            // first condition decides the block.
            if (s.at(BattleState::kAiSecondCond) != 0 && (s.at(BattleState::kAiCondResult) == kResultHolds || rerun)) {
                b.ai.aiCondFirstOfTwo = false;
                if (!rerun) s.at(BattleState::kAiPos) = (blockPos + kCondBytes) & kPositionMask;
                if (runCondition(kEvalSecondCond)) return false;
            }
            rerun = false;
            phase = 0;
        }
        b.ai.aiCondFirstOfTwo = false;
        const int result = s.at(BattleState::kAiCondResult);
        entry(s, BattleState::kAiLastResult, slot) = result;
        if (result == kResultUnusable) entry(s, BattleState::kAiActionQueued, slot) = 0;
        if (result == kResultHolds) {
            entry(s, BattleState::kAiBlockIndex, slot) = 0;
            return true;
        }
        entry(s, BattleState::kAiMatchedOp, slot) = kNoneMatched;
        if (result == kResultFails) s.at(BattleState::kAiSecondCond) = 0;
        s.at(BattleState::kReactionPhase) = 0;
        // The next block follows the second 0xFE of this one, found from the
        // block's own start so the walk stays on block boundaries whatever
        // the ops and the prepared action left in the reader.
        const int conditionsEnd = findScriptByte(w, blockPos + 1, kEndOfList);
        const int listEnd = findScriptByte(w, conditionsEnd + 1, kEndOfList);
        const int next = (listEnd + 1) & kPositionMask;
        s.at(BattleState::kAiPos) = next;
        if (next <= blockPos || scriptByte(w, next) == kEndOfSection) {
            entry(s, BattleState::kAiBlockIndex, slot) = 0;
            return true;
        }
        s.at(BattleState::kAiBlockPos) = next;
        entry(s, BattleState::kAiBlockIndex, slot) = (entry(s, BattleState::kAiBlockIndex, slot) + 1) & 0xFF;
    }
}

void battleai::acceptAiBlock(SceneBattle& b) {
    using namespace battleai;
    using namespace aieval;
    BattleState& s = *b.state;
    const int slot = s.at(BattleState::kAiMonsterSlot);
    if (slot >= 0 && slot < SceneBattle::kMonsterSlots) entry(s, BattleState::kAiMatchedOp, slot) = s.at(BattleState::kAiCondOp);
    // The first of two conditions prepares nothing: only a block whose every
    // condition held queues its action (a driver sets aiCondFirstOfTwo while
    // it runs the first condition of a two-condition block).
    if (b.ai.aiCondFirstOfTwo) {
        if ((s.at(BattleState::kAiSecondCond) & kSecondPending) != 0) s.at(BattleState::kAiSecondCond) = kFirstMet;
        return;
    }
    const int conditionsEnd = findScriptByte(*b.work, s.at(BattleState::kAiPos) + 1, kEndOfList);
    s.at(BattleState::kAiActionListPos) = (conditionsEnd + 1) & kPositionMask;
    battleai::chooseAiAction(b);
}

void battleai::chooseAiAction(SceneBattle& b) {
    using namespace battleai;
    using namespace aieval;
    BattleState& s = *b.state;
    const int listPos = s.at(BattleState::kAiActionListPos);
    if (s.at(BattleState::kReactionPhase) != 0) {
        s.at(BattleState::kAiPos) = listPos;
        battleai::prepareAiAction(b, scriptByte(*b.work, listPos));
        return;
    }
    const int slot = s.at(BattleState::kAiMonsterSlot);
    if (slot < 0 || slot >= SceneBattle::kMonsterSlots) return;
    if (entry(s, BattleState::kAiBlockIndex, slot) != entry(s, BattleState::kAiChosenBlock, slot)) {
        battleai::startAiActionList(b);
        return;
    }
    if (scriptByte(*b.work, listPos) == kOpRandomBranch) entry(s, BattleState::kAiActionCursor, slot) = listPos;
    battleai::resumeAiActionList(b);
}

void battleai::startAiActionList(SceneBattle& b) {
    using namespace battleai;
    using namespace aieval;
    BattleState& s = *b.state;
    const int slot = s.at(BattleState::kAiMonsterSlot);
    const int listPos = s.at(BattleState::kAiActionListPos);
    if (slot >= 0 && slot < SceneBattle::kMonsterSlots) {
        entry(s, BattleState::kAiChosenBlock, slot) = entry(s, BattleState::kAiBlockIndex, slot);
        entry(s, BattleState::kAiActionCursor, slot) = listPos;
        entry(s, BattleState::kAiActionCursorSaved, slot) = listPos;
    }
    s.at(BattleState::kAiPos) = listPos;
    battleai::prepareAiAction(b, scriptByte(*b.work, listPos));
}

void battleai::resumeAiActionList(SceneBattle& b) {
    using namespace battleai;
    using namespace aieval;
    BattleState& s = *b.state;
    const int slot = s.at(BattleState::kAiMonsterSlot);
    if (slot < 0 || slot >= SceneBattle::kMonsterSlots) return;
    const int cursor = entry(s, BattleState::kAiActionCursor, slot) & kPositionMask;
    entry(s, BattleState::kAiActionCursorSaved, slot) = cursor;
    s.at(BattleState::kAiPos) = cursor;
    const int op = scriptByte(*b.work, cursor);
    if (op >= kActionOpFirstUnmarked) {
        battleai::startAiActionList(b);
    } else {
        battleai::prepareAiAction(b, op);
    }
}

void battleai::restartAiActionCursor(SceneBattle& b) {
    using namespace battleai;
    using namespace aieval;
    BattleState& s = *b.state;
    const int slot = s.at(BattleState::kAiMonsterSlot);
    if (slot < 0 || slot >= SceneBattle::kMonsterSlots) return;
    entry(s, BattleState::kAiActionCursor, slot) = s.at(BattleState::kAiActionListPos);
    battleai::resumeAiActionList(b);
}

void battleai::prepareAiAction(SceneBattle& b, int op) {
    using namespace battleai;
    using namespace aieval;
    BattleState& s = *b.state;
    s.at(BattleState::kAiActionOp) = op;
    if (op >= kActionOpFirstUnmarked) return;
    // A random branch prepares the action it draws, which may be another
    // random branch; a script of nothing but branches ends here.
    if (b.ai.aiPrepareDepth >= kMaxPrepareDepth) return;
    ++b.ai.aiPrepareDepth;
    switch (op) {
    case 0x00:
        battleai::prepareMonsterMove(b);
        break;
    case 0x01:
    case 0x02:
        battleai::prepareAttackOrTech(b);
        break;
    case 0x04:
        battleai::prepareRandomBranch(b);
        break;
    case 0x10:
    case 0x16:
        battleai::prepareSummon(b);
        break;
    case 0x07:
    case 0x0B:
    case 0x11:
    case 0x12:
    case 0x13:
    case 0x14:
    case 0x15:
        s.at(BattleState::kAiCondResult) = kResultHolds;
        break;
    case 0x09:
        s.at(BattleState::kAiActionId) = kNoneMatched;
        break;
    default:
        break;
    }
    --b.ai.aiPrepareDepth;
    const int slot = s.at(BattleState::kAiMonsterSlot);
    if (slot >= 0 && slot < SceneBattle::kMonsterSlots) entry(s, BattleState::kAiActionQueued, slot) = 1;
}

void battleai::markMonsterFieldObjects(SceneBattle& b) {
    using namespace battleai;
    using namespace aieval;
    if (b.shared == nullptr) return;
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
        if ((b.state->at(BattleState::kMonsterBaseIds + k) & kNoId) == kNoId) continue;
        if ((entry(*b.state, BattleState::kMonsterAiFlags, k) & kAiFlagHeldBack) != 0) continue;
        b.shared->monsterRecords[k].flags = kFieldMarkInBattle;
    }
}
