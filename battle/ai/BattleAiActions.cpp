// The monster's action at its turn: the executor that runs the prepared
// action op, checks the target and the monster itself, has the action
// sequence played, moves the monster's cursor past the action and decides
// whether the reaction phase follows; the prepare handlers the rule
// evaluation runs when it accepts a block; and the small routines the ops
// share (the current-action record, the action record, the hit latch).
#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/ai/BattleAiActionShared.h"
#include "battle/ai/BattleAiActions.h"
#include "battle/ai/BattleAiEvaluate.h"
#include "battle/ai/BattleAiOpLengths.h"
#include "battle/ai/BattleAiTokens.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleRoutines.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "battle/flow/results/BattleDefeats.h"
#include "battle/frame/BattleFrameWaits.h"
#include "battle/menu/BattleMenu.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace aiact {

// Resume states of executeAiAction.
constexpr int kRunAfterOpState = 500;
// Resuming compares the stored state with kRunAfterOpState alone, so this value, like any other,
// leads to kRunAfterSequence.
constexpr int kRunAfterSequenceState = 110;
// The steps of executeAiAction.
enum RunStep { kRunStart, kRunResumeOp, kRunAfterOp, kRunTargetCheck, kRunSequence, kRunAfterSequence, kRunAdvance, kRunEnd };

constexpr int kOpAfterLast = 0x80;          // op bytes from here on end the action
constexpr int kTechHoldsReaction = 0x08;    // techFlags: no reaction phase after this tech
constexpr int kAbsentMonsterMode = 4;       // wait mode of a monster whose target is a monster gone
constexpr int kMemberDrawRange = 0x30;      // random(0x30, 0) >> 4 draws a member 0-2
constexpr int kMemberDrawShift = 4;
// A fight whose random source keeps drawing an absent member takes the
// first present one after this many draws.
constexpr int kMemberDraws = 16;
constexpr int kDefeated = 0x80;             // unit byte +29
constexpr int kDisabledBits = 0x82;         // unit byte +30: cannot act
constexpr int kRecordAttack = 0x80;         // action record byte 0 kind bits
constexpr int kRecordTech = 0x40;
constexpr int kEffectKindAttack = 4;
constexpr int kBranchQuarter = 25;          // a random branch takes one of four actions
constexpr int kBranchActions = 4;
constexpr int kBranchRange = 100;
constexpr int kKindBitsMask = 0x0F;
constexpr int kSpecialFightBit = 0x20;      // battleStartFlags
constexpr int kHitRoutine = 6;              // battle routine 6: the defeat marks

// Attack variants to the kind the action record carries.
constexpr int kVariantAKindFirst = 1, kVariantAKindLast = 2, kVariantAKind = 4;
constexpr int kVariantBKindFirst = 3, kVariantBKindLast = 4, kVariantBKind = 13;

bool memberPresent(const BattleState& s, int m) { return battleai::unitPresent(s, m); }

}  // namespace aiact

// Runs as a step machine that can leave in the middle. A fresh call picks the op, runs it and,
// depending on aiActionFollowUp, checks the target, asks for the sequence or goes straight to the
// cursor step. A wait is requested through a pending flag and a return; the next call with the
// matching done flag picks up from actionRunState.
void battleai::executeAiAction(SceneBattle& b) {
    using namespace battleai;
    using namespace aiact;
    BattleState& s = *b.state;
    const int k = s.at(BattleState::kActingMonsterSlot) & 0xFF;
    const auto reaction = [&s] { return s.at(BattleState::kReactionPhase) != 0; };
    int step = kRunStart;
    // Both conditions are needed: a done flag without a suspended run belongs to some other wait,
    // and then the call starts a new action. The mark is cleared before going on so that a further
    // wait of the same action can set it again.
    if ((b.sequenceDone || b.specialWaitDone) && b.turn.actionRunSuspended) {
        b.turn.actionRunSuspended = false;
        step = b.turn.actionRunState == kRunAfterOpState ? kRunResumeOp : kRunAfterSequence;
    }
    for (;;) {
        switch (step) {
        case kRunStart: {
            // Preset to "holds"; an op that changes it stops the action in kRunAfterOp and keeps
            // the cursor from moving.
            s.at(BattleState::kAiCondResult) = kResultHolds;
            s.at(BattleState::kAiMonsterSlot) = k;
            // Unit numbers put the party first, so monster slot k is unit k + kPartyUnits here and
            // in the per-unit byte tables below.
            s.at(BattleState::kActingUnit) = k + kPartyUnits;
            for (int w : {BattleState::kActionNumber, BattleState::kActionOptions, BattleState::kTargetMask,
                          BattleState::kActionAux1, BattleState::kSecondTargetMask, BattleState::kActionAux2,
                          BattleState::kAttackVariantFlags}) {
                s.at(w) = 0;
            }
            s.at(BattleState::kPartnerUnit1) = kNoEntry;
            s.at(BattleState::kPartnerUnit2) = kNoEntry;
            if (reaction()) {
                // A reaction takes its op from the position in kAiActionListPos and leaves the
                // monster's own cursor alone.
                s.at(BattleState::kAiPos) = s.at(BattleState::kAiActionListPos);
            } else {
                b.wr8(turnimage::kActNow + static_cast<uint32_t>(k + kPartyUnits), 0);
                if (entry(s, BattleState::kAiChosenBlock, k) == kNoneMatched) {
                    step = kRunEnd;
                    break;
                }
                const int cursor = entry(s, BattleState::kAiActionCursor, k);
                // The op at the cursor runs while the cursor equals its saved copy. When they
                // differ, no op runs this time and kRunAdvance just steps the cursor.
                if (cursor != entry(s, BattleState::kAiActionCursorSaved, k)) {
                    step = kRunAdvance;
                    break;
                }
                s.at(BattleState::kAiPos) = cursor & kPositionMask;
            }
            b.turn.actionOpPos = s.at(BattleState::kAiPos);
            const int op = scriptByte(*b.work, b.turn.actionOpPos);
            s.at(BattleState::kAiActionOp) = op;
            // Ends without kRunAdvance, so the cursor stays on this end byte.
            if (op >= kOpAfterLast) {
                step = kRunEnd;
                break;
            }
            b.turn.actionRunOp = op;
            // Cleared on a fresh start and left alone in kRunResumeOp, so an op that waited can
            // tell how far it had come.
            b.turn.techOpState = 0;
            b.turn.turnSpeedState = 0;
            aiactshared::runActionOp(b, op);
            step = kRunAfterOp;
            break;
        }
        case kRunResumeOp:
            // The op's own waits show no hit records; those of the action
            // are handled after its sequence (kRunAfterSequence).
            if (aiactshared::opResumes(b.turn.actionRunOp)) aiactshared::runActionOp(b, b.turn.actionRunOp);
            // A resumed op may ask for another wait; kRunAfterOp tests the pending flags again and
            // suspends once more.
            step = kRunAfterOp;
            break;
        case kRunAfterOp:
            if (b.sequencePending || b.specialWaitPending) {
                b.turn.actionRunState = kRunAfterOpState;
                b.turn.actionRunSuspended = true;
                return;
            }
            // Tested after the waits, when the op has finished. Ending here skips kRunAdvance, so
            // the cursor still points at the same op.
            if (s.at(BattleState::kAiCondResult) != kResultHolds) {
                step = kRunEnd;
                break;
            }
            switch (s.at(BattleState::kAiActionFollowUp)) {
            case aiactshared::kFollowSequence: step = kRunSequence; break;
            case aiactshared::kFollowNone: step = kRunAdvance; break;
            default: step = kRunTargetCheck; break;
            }
            break;
        case kRunTargetCheck: {
            // Fills kActionUser from kActingUnit; the check of the monster's own state further
            // down reads it.
            battleai::setCurrentAction(b);
            int t = s.at(BattleState::kActionTargets) & 0xFF;
            s.at(BattleState::kTokenTargets) = t;
            // A target can have gone since the action was prepared. A missing monster ends the
            // action and changes the wait mode; a missing party member, or no entry at all, is
            // replaced by a random present member.
            if (!unitPresent(s, t)) {
                if (t >= kPartyUnits && t != kNoEntry) {
                    b.wr8(turnimage::kWaitMode + static_cast<uint32_t>(k + kPartyUnits), kAbsentMonsterMode);
                    entry(s, BattleState::kAiMatchedOp, k) = kNoneMatched;
                    step = kRunEnd;
                    break;
                }
                // With no member present the draw below could not find anyone. This returns with a
                // at 0 directly, without the closing step, so the queued mark and the target list
                // keep their values.
                if (!memberPresent(s, 0) && !memberPresent(s, 1) && !memberPresent(s, 2)) {
                    b.a = 0;
                    return;
                }
                t = -1;
                // Drawing again until a present member comes up gives the present ones equal
                // chances: a draw of 0x2A is member 2, and if that one is absent the next draw
                // decides.
                for (int draw = 0; draw < kMemberDraws && t < 0; ++draw) {
                    const int m = bflow::random(b, kMemberDrawRange, 0) >> kMemberDrawShift;
                    if (memberPresent(s, m)) t = m;
                }
                // Reached with t still -1 when all the draws missed; takes the lowest-numbered
                // present member.
                for (int m = 0; t < 0 && m < kPartyUnits; ++m) {
                    if (memberPresent(s, m)) t = m;
                }
                s.at(BattleState::kActionTargets) = t;
            }
            s.at(BattleState::kTokenTargets) = t;
            battleai::firstTargetMask(b);
            s.at(BattleState::kActionTemp1) = 0;
            s.at(BattleState::kActionTemp2) = 0;
            // Any op other than a tech that asks for the target checks is prepared as an attack.
            if (s.at(BattleState::kAiActionOp) == aiactshared::kOpTech) {
                bflow::prepareMonsterTech(b);
            } else {
                bflow::prepareMonsterAttack(b);
            }
            entry(s, BattleState::kAiMatchedOp, k) = kNoneMatched;
            // Read after the prepare routine, which may leave no target; the action then ends with
            // no sequence and the cursor unmoved.
            if (s.at(BattleState::kTokenTargetCount) == 0) {
                step = kRunEnd;
                break;
            }
            const int user = s.at(BattleState::kActionUser);
            const bool wasHit = entry(s, BattleState::kMonsterWasHit, k) != 0;
            // The defeat mark stops a monster unless it was hit: with +29 at 0x80 and
            // kMonsterWasHit at 1 it still acts. The disabled bits stop it in either case, so +30
            // at 0x02 ends the action even after a hit.
            if ((!wasHit && (b.work->unitByte(user, kUnitDefeat) & kDefeated) != 0) ||
                (b.work->unitByte(user, kUnitStatusA) & kDisabledBits) != 0) {
                step = kRunEnd;
                break;
            }
            step = kRunSequence;
            break;
        }
        case kRunSequence:
            // The sequence is not played here: the caller sees the pending flag, and the run goes
            // on in kRunAfterSequence once it is done.
            b.sequencePending = true;
            b.turn.actionRunState = kRunAfterSequenceState;
            b.turn.actionRunSuspended = true;
            return;
        case kRunAfterSequence:
            bflow::processDefeats(b);
            step = kRunAdvance;
            break;
        case kRunAdvance: {
            step = kRunEnd;
            // A reaction did not come from the cursor, so it must not move it; a failed op keeps
            // its place too.
            if (reaction() || s.at(BattleState::kAiCondResult) != kResultHolds) break;
            int32_t& cursor = entry(s, BattleState::kAiActionCursor, k);
            // Keeps the position of the action just passed, before the cursor moves on.
            s.at(BattleState::kAiActionListPos) = cursor;
            const int length = actionOpStep(scriptByte(*b.work, cursor));
            if (length == 0) {
                // An action whose length is not known: the list starts over
                // at the monster's next choice.
                entry(s, BattleState::kAiChosenBlock, k) = kNoneMatched;
            } else {
                cursor = (cursor + length) & kPositionMask;
            }
            break;
        }
        default: {
            entry(s, BattleState::kAiActionQueued, k) = 0;
            // During the reaction phase the slot stays set.
            if (!reaction()) s.at(BattleState::kAiMonsterSlot) = 0;
            bflow::clearTargetList(b);
            const int first = s.at(BattleState::kTokenTargets);
            const int techFlags = s.at(BattleState::kTechFlags);
            // For a party target, or none, a carries the target number; for a monster target it
            // carries techFlags unless the reaction starts. Target 4 with techFlags 0x08 leaves 8
            // and no reaction; with techFlags 0 it sets kReactionPhase and leaves 1.
            b.a = first < kPartyUnits || first == kNoEntry ? first : techFlags;
            if (first >= kPartyUnits && first < kNoEntry && (techFlags & kTechHoldsReaction) == 0) {
                s.at(BattleState::kReactionPhase) = 1;
                s.at(BattleState::kTechFlags) = 0;
                b.a = 1;
            }
            return;
        }
        }
    }
}

// Copies the acting unit, the op and its id into the current-action fields. The tech number is 0
// for anything but a tech, so no number of an earlier tech stays behind.
void battleai::setCurrentAction(SceneBattle& b) {
    BattleState& s = *b.state;
    const int op = s.at(BattleState::kAiActionOp);
    s.at(BattleState::kActionFlags) = 0;
    s.at(BattleState::kActionUser) = s.at(BattleState::kActingUnit);
    s.at(BattleState::kActionKind) = op;
    s.at(BattleState::kActionNumber) = s.at(BattleState::kAiActionId);
    s.at(BattleState::kActionTechNumber) = op == aiactshared::kOpTech ? s.at(BattleState::kAiActionId) : 0;
}

// Packs the acting unit and the kind of action into byte 0 and copies that byte to the actor
// record. From a zero byte, slot 2 gives 0x85 for an attack and 0x45 for a tech. Bits are only
// added, so what byte 0 held before stays in it.
void battleai::markActionRecord(SceneBattle& b, int slot) {
    using namespace aiact;
    const uint32_t rec = turnimage::kActionRecord;
    uint32_t byte0 = b.rd8(rec) | static_cast<uint32_t>(slot + battleai::kPartyUnits);
    b.wr8(rec + 3, 0);
    switch (b.state->at(BattleState::kAiActionOp)) {
    case 0: b.wr8(rec + 1, 0); break;
    case aiactshared::kOpAttack:
        byte0 |= kRecordAttack;
        b.wr8(rec + 1, 0);
        b.state->at(BattleState::kActionEffectKind) = kEffectKindAttack;
        break;
    case aiactshared::kOpTech:
        byte0 |= kRecordTech;
        // A tech takes its kind from kWorkKind, which must therefore be set before this call; an
        // attack writes 0 instead.
        b.wr8(rec + 1, b.rd8(turnimage::kWorkKind));
        break;
    default: break;
    }
    b.wr8(rec, byte0);
    b.wr8(turnimage::kActorRecord, byte0);
}

// Folds the variant byte into a kind: 1 and 2 become 4, 3 and 4 become 13, and other values pass
// unchanged. Both tests look at p and not at kind, otherwise a 4 made from variant 1 would turn
// into 13.
void battleai::mapAttackKind(SceneBattle& b) {
    using namespace aiact;
    const int p = b.state->at(BattleState::kAiActionParam) & 0xFF;
    int kind = p;
    if (p >= kVariantAKindFirst && p <= kVariantAKindLast) kind = kVariantAKind;
    if (p >= kVariantBKindFirst && p <= kVariantBKindLast) kind = kVariantBKind;
    b.wr8(turnimage::kWorkKind, static_cast<uint32_t>(kind));
}

// Copies the per-monster hit marks into latches that outlast them; nothing here clears a latch.
// The common flag guards the work and is cleared at the end, so a second call without a new hit
// does nothing.
void battleai::latchMonsterHits(SceneBattle& b) {
    using namespace battleai;
    using namespace aiact;
    BattleState& s = *b.state;
    if (s.at(BattleState::kAnyMonsterHit) != 0) {
        for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
            if (entry(s, BattleState::kMonsterWasHit, k) != 0) entry(s, BattleState::kMonsterHitLatch, k) = 1;
        }
        // Called once for the whole group of hits, after the latches are set, and left out in
        // special fights.
        if ((b.gameWork->commonData.battleStartFlags & kSpecialFightBit) == 0) bflow::callBattleRoutine(b, kHitRoutine);
    }
    s.at(BattleState::kAnyMonsterHit) = 0;
}

// ---- Prepare handlers: the rule evaluation runs them with the reader on
// ---- the op byte when it accepts a block.

void battleai::prepareMonsterMove(SceneBattle& b) {
    using namespace battleai;
    BattleState& s = *b.state;
    const int k = s.at(BattleState::kAiMonsterSlot) & 0xFF;
    // Steps from the op byte onto the token, which readAiToken expects at the reader's position.
    s.at(BattleState::kAiPos) = (s.at(BattleState::kAiPos) + 1) & kPositionMask;
    battleai::readAiToken(b);
    // The mode is the byte after the place where the token read leaves the reader.
    const int mode = scriptByte(*b.work, s.at(BattleState::kAiPos) + 1);
    s.at(BattleState::kAiActionParam) = mode;
    b.wr8(turnimage::kWaitMode + static_cast<uint32_t>(k + kPartyUnits), static_cast<uint32_t>(mode));
    b.wr8(turnimage::kWatchedUnit + static_cast<uint32_t>(k + kPartyUnits), static_cast<uint32_t>(s.at(BattleState::kTokenTargets) & 0xFF));
}

// Settles on one target for the block being accepted. A tech keeps it per monster in
// kMonsterTarget; an attack writes the wait mode and the watched unit at once. With no usable
// target the block is refused.
void battleai::prepareAttackOrTech(SceneBattle& b) {
    using namespace battleai;
    BattleState& s = *b.state;
    const int k = s.at(BattleState::kAiMonsterSlot) & 0xFF;
    const int opPos = s.at(BattleState::kAiPos);
    const int op = scriptByte(*b.work, opPos);
    // The token is byte 2 of an attack and byte 3 of a tech.
    s.at(BattleState::kAiPos) = (opPos + (op == aiactshared::kOpAttack ? 1 : 2)) & kPositionMask;
    battleai::readAiToken(b);
    const int count = s.at(BattleState::kTokenTargetCount);
    int target = -1;
    if (count == 1) {
        target = s.at(BattleState::kTokenTargets);
    } else if (count >= 2) {
        // The random order is the outer loop, so the first slot in that order with a match in the
        // list wins, whatever its place in the list. With order 2, 0 and both in the list, slot 2
        // is taken.
        for (int o = 0; o < SceneBattle::kMonsterSlots && target < 0; ++o) {
            const int orderSlot = s.at(BattleState::kRandomMonsterOrder + o);
            for (int i = 0; i < count && i < SceneBattle::kUnits; ++i) {
                const int e = s.at(BattleState::kTokenTargets + i);
                if (!aiMatchesMonsterOrder(e, orderSlot)) continue;
                target = e;
                break;
            }
        }
    }
    // Covers an empty list and a list where no entry matched the order; the result tells the
    // evaluation that this block cannot be used.
    if (target < 0) {
        entry(s, BattleState::kAiMatchedOp, k) = kNoneMatched;
        s.at(BattleState::kAiCondResult) = kResultUnusable;
        return;
    }
    s.at(BattleState::kTokenTargets) = target;
    if (op == aiactshared::kOpTech) {
        entry(s, BattleState::kMonsterTarget, k) = target;
        return;
    }
    // Counted from opPos because the reader has moved on to the token.
    const int mode = scriptByte(*b.work, opPos + 3);
    s.at(BattleState::kAiActionParam) = mode;
    b.wr16(turnimage::kWorkSlot, static_cast<uint32_t>(k));
    b.wr8(turnimage::kWaitMode + static_cast<uint32_t>(k + kPartyUnits), static_cast<uint32_t>(mode));
    b.wr8(turnimage::kWatchedUnit + static_cast<uint32_t>(k + kPartyUnits), static_cast<uint32_t>(target & 0xFF));
}

// Draws one of four consecutive actions with equal chances and points the action list at it.
// Actions differ in length, so the earlier ones are stepped over one by one.
void battleai::prepareRandomBranch(SceneBattle& b) {
    using namespace battleai;
    using namespace aiact;
    BattleState& s = *b.state;
    int p = (s.at(BattleState::kAiPos) + 1) & kPositionMask;
    s.at(BattleState::kAiActionListPos) = p;
    const int r = bflow::random(b, kBranchRange, 0);
    b.wr8(turnimage::kBranchDraw, static_cast<uint32_t>(r));
    // One step per full 25 in the draw: r = 60 passes 25 and 50 but not 75, so two actions are
    // skipped and the third is chosen.
    for (int quarter = 1; quarter < kBranchActions && r >= quarter * kBranchQuarter; ++quarter) {
        // An action whose length is not known ends the stepping there.
        const int length = actionOpStep(scriptByte(*b.work, p));
        if (length == 0) break;
        p = (p + length) & kPositionMask;
        s.at(BattleState::kAiActionListPos) = p;
    }
    // Must come before the next lines, which read the kind it leaves in kWorkKind.
    battleai::mapAttackKind(b);
    int32_t& bits = s.at(BattleState::kAiActionKindBits);
    // Replaces the low four bits and keeps the others.
    bits = (bits & ~kKindBitsMask) | static_cast<int32_t>(b.rd8(turnimage::kWorkKind) & kKindBitsMask);
    // Comes last, once kAiActionListPos stands on the drawn action.
    battleai::restartAiActionCursor(b);
}

// Brings nobody in yet; it refuses the block when no monster is waiting, so that the turn is not
// spent on an empty summon.
void battleai::prepareSummon(SceneBattle& b) {
    if (aiactshared::waitingMonsterCount(b) == 0) b.state->at(BattleState::kAiCondResult) = battleai::kResultUnusable;
}

// Shows the name and holds the action for a while by running frames inside the call, so battle
// state can change before it returns.
void battleai::showMonsterTechName(SceneBattle& b, int message) {
    constexpr int kMonsterTechText = 14;  // text kind of the monster techs' names
    constexpr int kNameFrames = 32;       // frames the name stays before the action goes on
    constexpr uint32_t kMessageUp = 0x10;
    // Counted up before the early return below, so a repeated name adds to the lock as well.
    b.wr8(battleimage::kMessageLock, b.rd8(battleimage::kMessageLock) + 1);
    // The same name twice in a row stays up as it is.
    if (static_cast<uint32_t>(message & 0xFF) == b.rd8(battleimage::kTechNameShown)) return;
    // Holds the new name during the wait; kTechNameShown takes it over afterwards and is what the
    // repeat test compares with.
    b.wr8(battleimage::kTechNameShowing, static_cast<uint32_t>(message));
    if (b.menu != nullptr) b.menu->showMessage(kMonsterTechText, message);
    // The timer is halted while the name is being put up, so a count left from an earlier message
    // cannot run on.
    b.wr8(battleimage::kMessageTimerRunning, 0);
    b.wr8(battleimage::kMessageByte, 0);
    b.frameTick();
    b.frameTick();
    b.wr8(battleimage::kMessageMarker, kMessageUp);
    bframe::waitFrames(b, kNameFrames);
    const uint32_t speed = static_cast<uint32_t>(b.gameWork->optionData.messageSpeed) & 0xFF;
    // The message speed option selects the display time from the duration table.
    b.wr8(battleimage::kMessageTimer, b.rd8(battleimage::kMessageDurations + speed));
    b.wr8(battleimage::kTechNameShown, b.rd8(battleimage::kTechNameShowing));
    // Started last, when the timer already holds the new duration.
    b.wr8(battleimage::kMessageTimerRunning, b.rd8(battleimage::kMessageTimerRunning) + 1);
    // The routine returns in the next logic frame.
    b.endPlainFrame();
}
