// The monster action ops: attack, tech, transform, leave, vanish, the edits
// of the monster's own record, the flag action, the message, the summon,
// the spawn, the turn-speed change and the repeated choice. Each reads its
// operands from the op's script position (BattleTurnResume::actionOpPos) and
// leaves in aiActionFollowUp what the executor does next.
//
// Own-record offsets come from the script: as on the console, an offset
// past +127 reaches into the next unit's record; a write past the last
// unit's record is dropped (setScriptUnitByte).
#include <utility>

#include "battle/BattleStart.h"
#include "battle/SceneBattle.h"
#include "battle/ai/BattleAiActionOps.h"
#include "battle/ai/BattleAiActionShared.h"
#include "battle/ai/BattleAiActions.h"
#include "battle/ai/BattleAiEvaluate.h"
#include "battle/ai/BattleAiTokens.h"
#include "battle/flow/BattleFlowCommands.h"
#include "battle/flow/effects/BattleTargets.h"
#include "battle/menu/BattleMenu.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/PlayData.h"

namespace aiops {
using namespace battleai;

// This is both the size of kActionOps minus one and the upper bound runActionOp checks, so a new
// op at the end has to raise it together with its table row.
constexpr int kLastOpWithHandler = 0x16;
constexpr int kAttackFlag = 0x02;          // monsterActionFlags: an attack
constexpr int kOwnAttackNumber = 1;        // attack number 1 uses the monster's own attack record
constexpr int kAiFlagHeldBack = 0x80;      // monsterAiFlags: the slot waits outside the fight
constexpr int kDefeated = 0x80;            // unit byte +29
constexpr int kOwnFlagBit = 0x02;          // unit byte +29 bit the flag action sets and clears
constexpr int kSignBit = 0x80;             // the deltas' sign bit
constexpr int kDeltaBits = 0x7F;
constexpr int kByteMax = 0xFF;
constexpr int kTimerFloor = 1;             // a turn timer base never drops to 0
constexpr int kTransformedOp = 5;          // aiActionOp after a transform
constexpr int kLeftOp = 7;                 // aiActionOp after leaving the fight
constexpr int kSummonKind = 2;             // a summon is shown as a tech
constexpr int kRepeatPassEnd = 0x80;       // the repeat count runs until it wraps below 0
constexpr int kRepeatReaderStep = 4;
constexpr int kOwnPairs = 4;               // (offset, value) pairs of ops 0x11 and 0x14
constexpr int kTechPairs = 5;              // pairs of ops 0x12 and 0x15
// The tech ops with pairs lay out their operands as tech word at 1, partner tokens at 4 and 5,
// five pairs at 6 to 15 and the message word at 16. Changing kTechPairs therefore moves
// kTechMessageAt as well.
constexpr int kTechPairsAt = 6;
constexpr int kTechMessageAt = 16;
constexpr int kSpawnPairsAt = 4;
// The map whose script data keeps the spawn's pairs one byte later.
constexpr int kShiftedSpawnMap = 555;
constexpr int kTimerSlotsPerKind = 11;

// Flag-action bits, in the order they are tested.
constexpr int kFlagNothingA = 0x80, kFlagClearCounter = 0x40, kFlagClearOwnBit = 0x20, kFlagNothingB = 0x10,
              kFlagClearClock = 0x08, kFlagCountUp = 0x04, kFlagSetOwnBit = 0x02;

// HP modes of the summon and spawn.
constexpr int kHpHalf = 1, kHpQuarter = 2, kHpOne = 3;

// States of the tech op.
constexpr int kTechFresh = 0, kTechPartner1 = 1, kTechPartner2 = 2, kTechTargets = 3;

using OpHandler = void (*)(SceneBattle& b);
// The action ops with a handler of their own, indexed by op; op 0x00 only
// ends the action, the others do nothing.
constexpr OpHandler kActionOps[kLastOpWithHandler + 1] = {
    nullptr,                             // 0x00 (prepared; ends the action)
    &battleai::aiOpAttack,            // 0x01
    &battleai::aiOpTech,              // 0x02
    nullptr,                             // 0x03
    nullptr,                             // 0x04 (replaced by its branch when prepared)
    &battleai::aiOpRepeatChoice,      // 0x05
    nullptr,                             // 0x06
    &battleai::aiOpTransform,         // 0x07
    nullptr,                             // 0x08
    &battleai::aiOpLeave,             // 0x09
    &battleai::aiOpVanish,            // 0x0A
    &battleai::aiOpSetOwnByte,        // 0x0B
    &battleai::aiOpAdjustOwnByte,     // 0x0C
    &battleai::aiOpFlagAction,        // 0x0D
    nullptr,                             // 0x0E
    &battleai::aiOpMessage,           // 0x0F
    &battleai::aiOpSummon,            // 0x10
    &battleai::aiOpSetOwnBytes,       // 0x11
    &battleai::aiOpTechSetBytes,      // 0x12
    &battleai::aiOpAdjustTurnTimer,   // 0x13
    &battleai::aiOpAdjustOwnBytes,    // 0x14
    &battleai::aiOpTechAdjustBytes,   // 0x15
    &battleai::aiOpSpawn,             // 0x16
};

// The op being run: its operand bytes, the acting monster and its record.
struct OpContext {
    SceneBattle& b;
    BattleState& s;
    BattleWork& w;
    explicit OpContext(SceneBattle& battle) : b(battle), s(*battle.state), w(*battle.work) {}
    // The position is read from the turn record on each use instead of being copied, and operand
    // numbers count from it: byte(1) is the first operand after the op byte.
    int pos() const { return b.turn.actionOpPos; }
    int byte(int n) const { return scriptByte(w, pos() + n); }
    // Script words are stored low byte first: the bytes 0x34, 0x12 read as 0x1234.
    int word(int n) const { return byte(n) | byte(n + 1) << 8; }
    // slot() indexes the arrays kept per monster and self() the arrays kept per unit, where the
    // monsters start at kPartyUnits. Mixing the two addresses another unit's data.
    int slot() const { return s.at(BattleState::kActingMonsterSlot) & 0xFF; }
    int self() const { return s.at(BattleState::kActingUnit); }
    int own(int offset) const { return scriptUnitByte(w, self(), offset); }
    void setOwn(int offset, int value) const { setScriptUnitByte(w, self(), offset, value); }
    void followUp(int v) const { s.at(BattleState::kAiActionFollowUp) = v; }
    void message(int id) const {
        // Id 0 means the op has no message, so handlers can pass their message word on without
        // testing it.
        if (id != 0) battleai::showMonsterTechName(b, id);
    }
};

// Adds with the sign bit of the delta: op 0x0C's arithmetic.
int adjustWrapped(int value, int delta, int floorWhenNegative) {
    // The delta is sign and magnitude, not two's complement: 0x05 adds 5 and 0x85 subtracts 5.
    // Sums stop at 255, so 250 with 0x0A gives 255.
    if ((delta & kSignBit) == 0) {
        const int sum = value + delta;
        return sum > kByteMax ? kByteMax : sum;
    }
    // The difference is cut to a byte and then judged by its top bit, so 0x80 to 0xFF count as
    // negative. A value of 20 with delta 0x85 gives 15; a value of 3 gives 0xFE and so returns
    // floorWhenNegative.
    const int r = (value - (delta & kDeltaBits)) & kByteMax;
    return (r & kSignBit) != 0 ? floorWhenNegative : r;
}

// Op 0x14's arithmetic: saturating at 255 and at 0.
int adjustSaturating(int value, int delta) {
    if ((delta & kSignBit) == 0) {
        const int sum = value + delta;
        return sum >= kByteMax ? kByteMax : sum;
    }
    // Here the full value is compared before subtracting, so large values survive: 200 with 0x85
    // gives 195, while 3 with 0x85 gives 0.
    const int d = delta & kDeltaBits;
    return value > d ? value - d : 0;
}

// The kind-12 timer entry of unit u.
int turnEntry(int unit) { return kTimerKindTurn * kTimerSlotsPerKind + unit; }

// The tech steps of ops 0x02, 0x12 and 0x15 from the target on: the
// partner tokens, the area of the tech, the targets, the parameters and the
// message. Resumable at the token reads and at the area selection.
void runTech(OpContext& c, bool setsOpAfterArea, int messageId) {
    // techOpState records how far the op has got. Each call skips the finished steps and goes on
    // at the stored one, so a call that is not suspended runs through all of them in one go.
    SceneBattle& b = c.b;
    BattleState& s = c.s;
    const int k = c.slot();
    // This set-up runs once per tech. Repeating it on a resumed call would throw away the partners
    // already read and put the target list back to its starting value.
    if (b.turn.techOpState == kTechFresh) {
        s.at(BattleState::kMonsterActionFlags) &= ~kAttackFlag;
        const int tech = c.word(1);
        b.wr16(turnimage::kWorkKind, static_cast<uint32_t>(tech));
        s.at(BattleState::kAiActionId) = tech;
        s.at(BattleState::kMonsterActionRecord) = tech;
        // The target was settled before the op ran and is kept per monster slot. It seeds both the
        // token list and the action list as a single entry; the area selection below may replace
        // it with more units.
        const int t = entry(s, BattleState::kMonsterTarget, k);
        s.at(BattleState::kTokenTargets) = t;
        s.at(BattleState::kActionTargets) = t;
        s.at(BattleState::kTokenTargetCount) = 1;
        s.at(BattleState::kActionTargetCount) = 1;
        // Both partners start as none, because a token byte of 0 skips the read below and leaves
        // these values in place.
        s.at(BattleState::kPartnerUnit1) = kNoEntry;
        s.at(BattleState::kPartnerUnit2) = kNoEntry;
        b.turn.techOpState = kTechPartner1;
    }
    // The partner tokens: bytes 4 and 5, 0 none.
    for (int n = 0; n < 2; ++n) {
        const int state = n == 0 ? kTechPartner1 : kTechPartner2;
        if (b.turn.techOpState != state) continue;
        if (c.byte(4 + n) != 0) {
            // The token reader delivers its result in kTokenTargets, which still holds the tech's
            // target. The target is parked in the image byte kActorRecord first, and only when no
            // read is suspended, since a resumed pass would otherwise overwrite the parked value.
            if (b.ai.tokenSuspended == 0) {
                b.wr8(turnimage::kActorRecord, static_cast<uint32_t>(s.at(BattleState::kTokenTargets) & 0xFF));
                // The reader is given the position one byte before the token: 3 for the token at
                // byte 4, and 4 for the one at byte 5.
                s.at(BattleState::kAiPos) = (c.pos() + 3 + n) & kPositionMask;
            }
            battleai::readAiToken(b);
            // A pending sequence or special wait means the read has not finished. techOpState
            // still names this partner, so the next call returns to the same token.
            if (b.sequencePending || b.specialWaitPending) return;
            s.at(n == 0 ? BattleState::kPartnerUnit1 : BattleState::kPartnerUnit2) = s.at(BattleState::kTokenTargets);
            // The parked target goes back as the first token target, so that the second partner's
            // read and the area selection both find it there.
            s.at(BattleState::kTokenTargets) = static_cast<int32_t>(b.rd8(turnimage::kActorRecord));
        }
        // This relies on the state numbers being consecutive: partner 1 leads to partner 2, and
        // partner 2 to kTechTargets. The loop then takes up the next state within the same call.
        b.turn.techOpState = state + 1;
    }
    if (b.turn.techOpState == kTechTargets) {
        for (int n = 0; n < 2; ++n) {
            // Partners are kept as unit numbers and also as the ids of those units. A missing
            // partner keeps kNoEntry for both instead of being used as an index.
            const int p = s.at(n == 0 ? BattleState::kPartnerUnit1 : BattleState::kPartnerUnit2);
            s.at(n == 0 ? BattleState::kPartnerId1 : BattleState::kPartnerId2) =
                p == kNoEntry ? kNoEntry : s.at(BattleState::kUnitIds + (p & 0x0F));
        }
        const int first = s.at(BattleState::kTokenTargets);
        s.at(BattleState::kTokenFirstTarget) = first;
        // The area selection works on the battle flow's target list: the
        // tech and the aimed-at unit go in, the covered units come out.
        if (b.turn.targetStep == 0) {
            // The input list is written only while targetStep is 0, that is before the selection
            // has begun. On a resumed call the list belongs to the running selection and must be
            // left alone.
            s.at(BattleState::kActionId) = s.at(BattleState::kAiActionId);
            s.at(BattleState::kPreferredTarget) = first;
            s.at(BattleState::kTargetCount) = 1;
            s.at(BattleState::kTargetList) = first;
            for (int i = 1; i < kUnits + 1; ++i) s.at(BattleState::kTargetList + i) = kNoEntry;
        }
        // False means the selection is not done yet. techOpState stays at kTechTargets, so the
        // next call skips the token reads and comes straight back here.
        if (!bflow::applyActionToTargets(b)) return;
        for (int i = 0; i < kUnits; ++i) s.at(BattleState::kActionTargets + i) = s.at(BattleState::kTargetList + i);
        s.at(BattleState::kActionTargetCount) = s.at(BattleState::kTargetCount);
        s.at(BattleState::kTurnOutcomeFlag) = s.at(BattleState::kNoTargetFlag) != 0 ? 1 : 0;
    }
    // The state is reset before either exit below, so the next tech starts fresh even when this
    // one turns out to have no target.
    b.turn.techOpState = kTechFresh;
    // Without a target the tech is reported as unusable and ends before its parameters are loaded
    // or its message is shown. The follow-up is the same as for a usable tech, so the condition
    // result is what tells the two apart.
    if (s.at(BattleState::kTurnOutcomeFlag) != 0) {
        s.at(BattleState::kAiCondResult) = kResultUnusable;
        c.followUp(aiactshared::kFollowChecks);
        return;
    }
    // Ops 0x12 and 0x15 take on the plain tech op number only here, after the last point where
    // this routine can be suspended. Until then, and when no target was found, kAiActionOp is left
    // as it was.
    if (setsOpAfterArea) s.at(BattleState::kAiActionOp) = aiactshared::kOpTech;
    for (int i = 0; i < kUnits; ++i) s.at(BattleState::kTokenTargets + i) = s.at(BattleState::kActionTargets + i);
    s.at(BattleState::kTokenTargetCount) = s.at(BattleState::kActionTargetCount);
    // Party units come first in the unit numbering, so a first target below kPartyUnits is a party
    // member. The flag is only raised here, not cleared.
    if (s.at(BattleState::kTokenTargets) < kPartyUnits) s.at(BattleState::kTargetsParty) = 1;
    battleai::firstTargetMask(b);
    battleai::targetMask(b);
    bflow::loadMonsterTechParams(b);
    battleai::markActionRecord(b, k);
    battleai::mapAttackKind(b);
    c.message(messageId);
    c.followUp(aiactshared::kFollowChecks);
}

// The five (offset, value) pairs of ops 0x12 and 0x15, written or adjusted.
void applyTechPairs(OpContext& c, bool adjust) {
    // The pairs are applied in script order, each reading the record as the previous one left it.
    // When adjusting, two pairs with the same offset add up: deltas 0x05 and 0x03 raise the byte
    // by 8.
    for (int i = 0; i < kTechPairs; ++i) {
        const int offset = c.byte(kTechPairsAt + 2 * i);
        const int v = c.byte(kTechPairsAt + 2 * i + 1);
        c.setOwn(offset, adjust ? adjustSaturating(c.own(offset), v) : v);
    }
}

}  // namespace aiops

namespace aiactshared {

void runActionOp(SceneBattle& b, int op) {
    using namespace aiops;
    // Op 0x00 has no handler but still sets the follow-up. Ops outside the table and those with a
    // null entry leave the follow-up as it was.
    if (op == 0x00) {
        b.state->at(BattleState::kAiActionFollowUp) = kFollowNone;
        return;
    }
    if (op < 0 || op > kLastOpWithHandler) return;
    const OpHandler handler = kActionOps[op];
    if (handler != nullptr) handler(b);
}

// These are the ops whose handlers can return half done: the three built on runTech and the
// turn-timer op, which also reads a token. A new handler that waits for a token or an area
// selection belongs in this list.
bool opResumes(int op) { return op == 0x02 || op == 0x12 || op == 0x13 || op == 0x15; }

// A slot is waiting when it has a base id, has no current id and is not held back. The three tests
// match those in bringInWaitingMonsters and must change together with them, or the count will
// differ from what is brought in.
int waitingMonsterCount(const SceneBattle& b) {
    using namespace aiops;
    const BattleState& s = *b.state;
    int n = 0;
    for (int k = 0; k < kMonsterSlots; ++k) {
        if ((s.at(BattleState::kMonsterBaseIds + k) & kNoId) == kNoId) continue;
        if ((s.at(BattleState::kMonsterIds + k) & kNoId) != kNoId) continue;
        if ((s.at(BattleState::kMonsterAiFlags + k) & kAiFlagHeldBack) != 0) continue;
        ++n;
    }
    return n;
}

// Unit numbers are appended to the token targets from index first on, and the result counts only
// the monsters added. With first 0 and slots 2 and 5 waiting, entries 0 and 1 become kPartyUnits +
// 2 and kPartyUnits + 5, and 2 is returned.
int bringInWaitingMonsters(SceneBattle& b, int hpMode, int first) {
    using namespace aiops;
    BattleState& s = *b.state;
    BattleWork& w = *b.work;
    int n = first;
    for (int k = 0; k < kMonsterSlots; ++k) {
        if ((s.at(BattleState::kMonsterBaseIds + k) & kNoId) == kNoId) continue;
        if ((s.at(BattleState::kMonsterIds + k) & kNoId) != kNoId) continue;
        if ((s.at(BattleState::kMonsterAiFlags + k) & kAiFlagHeldBack) != 0) continue;
        const int u = k + kPartyUnits;
        // The bound protects only the list write. A monster beyond the end of the list is still
        // brought in and counted.
        if (n < kUnits) s.at(BattleState::kTokenTargets + n) = u;
        ++n;
        // Filling in the current id ends the waiting state, so a second call does not bring in the
        // same slot again.
        s.at(BattleState::kMonsterIds + k) = s.at(BattleState::kMonsterBaseIds + k);
        // The turn count restarts from the unit's base, and the link is set back to the unit
        // itself, which drops any pairing left by an earlier transform.
        s.at(BattleState::kUnitTimerCount + turnEntry(u)) = s.at(BattleState::kUnitTimerBase + turnEntry(u));
        s.at(BattleState::kAiChosenBlock + k) = kNoneMatched;
        s.at(BattleState::kUnitLink + u) = u;
        s.at(BattleState::kMonsterHitLatch + k) = 0;
        s.at(BattleState::kMonsterSlotDefeated + k) = 0;
        bstart::setupMonsterUnit(b, k);
        // The HP mode is applied after setupMonsterUnit, from the maximum HP the record holds at
        // that point. Division rounds down: a maximum of 25 gives 12 for half and 6 for a quarter.
        // Any other mode leaves the HP as the set-up left it.
        const int maxHp = unitMaxHp(w, u);
        if (hpMode == kHpHalf) w.setUnitWord(u, battleai::kUnitHp, static_cast<uint16_t>(maxHp / 2));
        if (hpMode == kHpQuarter) w.setUnitWord(u, battleai::kUnitHp, static_cast<uint16_t>(maxHp / 4));
        if (hpMode == kHpOne) w.setUnitWord(u, battleai::kUnitHp, 1);
    }
    return n - first;
}

}  // namespace aiactshared

void battleai::aiOpAttack(SceneBattle& b) {
    using namespace aiops;
    OpContext c(b);
    BattleState& s = c.s;
    const int k = c.slot();
    // The record number defaults to 0. Only attack number 1 replaces it further down, with the
    // byte at kUnitOwnAttack in the monster's own record.
    s.at(BattleState::kMonsterActionRecord) = 0;
    s.at(BattleState::kMonsterActionFlags) |= kAttackFlag;
    // Unlike the tech op, the attack takes its target from the image, from the watched-unit byte
    // of the acting monster.
    const int t = static_cast<int>(b.rd8(turnimage::kWatchedUnit + static_cast<uint32_t>(k + kPartyUnits)));
    s.at(BattleState::kActionTargets) = t;
    s.at(BattleState::kTokenTargets) = t;
    s.at(BattleState::kActionTargetCount) = 1;
    s.at(BattleState::kTokenTargetCount) = 1;
    if (t < kPartyUnits) s.at(BattleState::kTargetsParty) = 1;
    battleai::firstTargetMask(b);
    const int n = c.byte(1);
    b.wr8(turnimage::kWorkKind, static_cast<uint32_t>(n));
    s.at(BattleState::kAiActionId) = n;
    if (n == kOwnAttackNumber) s.at(BattleState::kMonsterActionRecord) = c.own(kUnitOwnAttack);
    s.at(BattleState::kAiActionParam) = c.byte(2);
    bflow::loadMonsterAttackParams(b);
    battleai::markActionRecord(b, k);
    battleai::mapAttackKind(b);
    c.followUp(aiactshared::kFollowChecks);
}

void battleai::aiOpTech(SceneBattle& b) {
    aiops::OpContext c(b);
    // The plain tech has no pairs, so its message word sits at byte 6, right after the partner
    // tokens.
    aiops::runTech(c, false, c.word(6));
}

void battleai::aiOpTechSetBytes(SceneBattle& b) {
    aiops::OpContext c(b);
    // The pairs and the message id are handled only on the first call and the id is kept in the
    // state for later ones. The pairs are written before the area selection, so they stay in
    // effect even if the tech finds no target.
    if (b.turn.techOpState == aiops::kTechFresh) {
        b.state->at(BattleState::kAiMessageId) = c.word(aiops::kTechMessageAt);
        aiops::applyTechPairs(c, false);
    }
    aiops::runTech(c, true, b.state->at(BattleState::kAiMessageId));
}

void battleai::aiOpTechAdjustBytes(SceneBattle& b) {
    aiops::OpContext c(b);
    // The fresh test matters more here than for op 0x12: adjusting is cumulative, so running the
    // pairs again on a resumed call would apply every delta twice.
    if (b.turn.techOpState == aiops::kTechFresh) {
        b.state->at(BattleState::kAiMessageId) = c.word(aiops::kTechMessageAt);
        aiops::applyTechPairs(c, true);
    }
    aiops::runTech(c, true, b.state->at(BattleState::kAiMessageId));
}

void battleai::aiOpRepeatChoice(SceneBattle& b) {
    using namespace aiops;
    OpContext c(b);
    BattleState& s = c.s;
    int count = c.byte(1);
    b.wr8(turnimage::kRepeatCount, static_cast<uint32_t>(count));
    s.at(BattleState::kAiPos) = (c.pos() + 2) & kPositionMask;
    battleai::mapAttackKind(b);
    int32_t& bits = s.at(BattleState::kAiActionKindBits);
    // Only the low four bits are replaced, from the image's kind byte; the other bits of the word
    // are kept.
    bits = (bits & ~0x0F) | static_cast<int32_t>(b.rd8(turnimage::kWorkKind) & 0x0F);
    // A count of 0-0x7F gives count + 1 passes; 0x80 and above one.
    do {
        // Each pass makes a whole new choice, so the slot and its action cursor are read again
        // afterwards. With a count of 2 the byte goes 1, 0, 0xFF, and the top bit ends the loop
        // after three passes.
        battleai::chooseAiAction(b);
        const int slot = s.at(BattleState::kAiMonsterSlot);
        s.at(BattleState::kAiPos) = (entry(s, BattleState::kAiActionCursor, slot) + kRepeatReaderStep) & kPositionMask;
        count = (count - 1) & kByteMax;
        b.wr8(turnimage::kRepeatCount, static_cast<uint32_t>(count));
    } while ((count & kRepeatPassEnd) == 0);
}

void battleai::aiOpTransform(SceneBattle& b) {
    using namespace aiops;
    OpContext c(b);
    BattleState& s = c.s;
    const int id = c.byte(1);
    s.at(BattleState::kAiActionId) = c.byte(2);
    const int freshStats = c.byte(3);
    // The action is recorded under the tech op number. The op's own result number replaces it only
    // at the end, after setCurrentAction has run.
    s.at(BattleState::kAiActionOp) = aiactshared::kOpTech;
    battleai::setCurrentAction(b);
    const int acting = c.self();
    int found = -1;
    for (int u = kPartyUnits; u < SceneBattle::kUnits && found < 0; ++u) {
        // The form to take is the first monster unit with this base id that is not showing it now
        // and is held back. Its link must point to itself or to the acting monster, so a form
        // paired with another monster is passed over.
        if (s.at(BattleState::kUnitBaseIds + u) != id || s.at(BattleState::kUnitIds + u) == id) continue;
        const int link = s.at(BattleState::kUnitLink + u);
        if (link != u && link != acting) continue;
        if ((s.at(BattleState::kMonsterAiFlags + u - kPartyUnits) & kAiFlagHeldBack) == 0) continue;
        found = u;
    }
    if (found < 0) {
        // With no form available nothing is exchanged and only the condition result changes. The
        // op number and follow-up below are set in either case.
        s.at(BattleState::kAiCondResult) = kResultUnusable;
    } else {
        const int u = found;
        s.at(BattleState::kMonsterAiFlags + u - kPartyUnits) &= ~kAiFlagHeldBack;
        s.at(BattleState::kUnitIds + u) = id;
        c.w.replacingUnit = u;
        s.at(BattleState::kTokenTargets) = u;
        s.at(BattleState::kTokenTargetCount) = 1;
        battleai::firstTargetMask(b);
        if (acting >= kPartyUnits && acting < SceneBattle::kUnits) {
            s.at(BattleState::kUnitIds + acting) = kNoId;
            c.w.replacedUnit = acting;
            // Swapping the links pairs the two forms and lets the change be undone. If units 4 and
            // 5 link to themselves and 4 turns into 5, then 4 links to 5 and 5 to 4. When 5 turns
            // back, the search accepts 4 because its link is the acting unit, and the swap
            // restores both.
            std::swap(s.at(BattleState::kUnitLink + u), s.at(BattleState::kUnitLink + acting));
            // The replaced form is held back so that waitingMonsterCount and
            // bringInWaitingMonsters pass over it, and so that a later transform can find it
            // again.
            s.at(BattleState::kMonsterAiFlags + acting - kPartyUnits) |= kAiFlagHeldBack;
        }
        if (freshStats != 0) {
            bstart::setupMonsterUnit(b, u - kPartyUnits);
        } else {
            // Without fresh stats the new form carries on with the acting monster's current HP;
            // the rest of its record is left as it is.
            c.w.setUnitWord(u, battleai::kUnitHp, static_cast<uint16_t>(unitHp(c.w, acting)));
        }
    }
    s.at(BattleState::kAiActionOp) = kTransformedOp;
    c.followUp(aiactshared::kFollowSequence);
}

void battleai::aiOpLeave(SceneBattle& b) {
    using namespace aiops;
    OpContext c(b);
    BattleState& s = c.s;
    s.at(BattleState::kAiActionId) = c.byte(1);
    s.at(BattleState::kAiActionOp) = aiactshared::kOpTech;
    battleai::setCurrentAction(b);
    c.setOwn(kUnitDefeat, c.own(kUnitDefeat) | kDefeated);
    // Only the current id is cleared. The base id stays, unlike in aiOpVanish, which clears both.
    s.at(BattleState::kUnitIds + c.self()) = kNoId;
    s.at(BattleState::kAiActionOp) = kLeftOp;
    c.followUp(aiactshared::kFollowSequence);
}

void battleai::aiOpVanish(SceneBattle& b) {
    using namespace aiops;
    OpContext c(b);
    BattleState& s = c.s;
    // The lists are emptied first because the vanishing unit is entered below as the only target.
    battleai::clearTargetLists(b);
    s.at(BattleState::kAiActionId) = c.byte(1);
    s.at(BattleState::kAiMessageId) = c.word(2);
    s.at(BattleState::kAiActionOp) = aiactshared::kOpTech;
    battleai::setCurrentAction(b);
    c.w.setUnitWord(c.self(), battleai::kUnitHp, 0);
    c.setOwn(kUnitDefeat, c.own(kUnitDefeat) | kDefeated);
    s.at(BattleState::kUnitIds + c.self()) = kNoId;
    // With the base id gone as well, the unit no longer matches the search in aiOpTransform, which
    // looks forms up by base id.
    s.at(BattleState::kUnitBaseIds + c.self()) = kNoId;
    s.at(BattleState::kTokenTargets) = c.self();
    s.at(BattleState::kTokenTargetCount) = 1;
    c.message(s.at(BattleState::kAiMessageId));
    battleai::firstTargetMask(b);
    c.followUp(aiactshared::kFollowSequence);
}

void battleai::aiOpSetOwnByte(SceneBattle& b) {
    aiops::OpContext c(b);
    const int offset = c.byte(1);
    const int value = c.byte(2);
    // Byte 3 selects the mode: 0 overwrites the byte, anything else sets bits in it. An own byte
    // of 0x11 with value 0x06 becomes 0x06 in the first case and 0x17 in the second.
    c.setOwn(offset, c.byte(3) == 0 ? value : c.own(offset) | value);
    c.message(c.word(4));
    c.followUp(aiactshared::kFollowNone);
}

void battleai::aiOpAdjustOwnByte(SceneBattle& b) {
    aiops::OpContext c(b);
    const int offset = c.byte(1);
    // A result judged negative becomes 0 here; the turn-timer op uses the same arithmetic with a
    // floor of 1.
    c.setOwn(offset, aiops::adjustWrapped(c.own(offset), c.byte(2), 0));
    c.message(c.word(3));
    c.followUp(aiactshared::kFollowNone);
}

void battleai::aiOpFlagAction(SceneBattle& b) {
    using namespace aiops;
    OpContext c(b);
    const int bits = c.byte(1);
    int32_t& counter = entry(c.s, BattleState::kMonsterCounter, c.slot());
    // Only the highest set bit of the group acts. 0x44 clears the counter without counting up, and
    // 0x80 or 0x10 does nothing itself but keeps the lower bits from being looked at. The message
    // follows in every case.
    if ((bits & kFlagNothingA) != 0) {
    } else if ((bits & kFlagClearCounter) != 0) {
        counter = 0;
    } else if ((bits & kFlagClearOwnBit) != 0) {
        c.setOwn(kUnitDefeat, c.own(kUnitDefeat) & ~kOwnFlagBit);
    } else if ((bits & kFlagNothingB) != 0) {
    } else if ((bits & kFlagClearClock) != 0) {
        for (uint32_t i = 0; i < 3; ++i) b.wr8(kFrameCounter + i, 0);
    } else if ((bits & kFlagCountUp) != 0) {
        // The counter is kept to one byte, so counting up from 255 gives 0.
        counter = (counter + 1) & kByteMax;
    } else if ((bits & kFlagSetOwnBit) != 0) {
        c.setOwn(kUnitDefeat, c.own(kUnitDefeat) | kOwnFlagBit);
    }
    c.message(c.word(2));
    c.followUp(aiactshared::kFollowNone);
}

void battleai::aiOpMessage(SceneBattle& b) {
    aiops::OpContext c(b);
    c.message(c.word(1));
    c.followUp(aiactshared::kFollowNone);
}

void battleai::aiOpSummon(SceneBattle& b) {
    using namespace aiops;
    OpContext c(b);
    BattleState& s = c.s;
    const int hpMode = c.byte(1);
    b.wr8(turnimage::kWorkKind, static_cast<uint32_t>(hpMode));
    b.wr16(turnimage::kWorkTech, static_cast<uint32_t>(c.word(2)));
    s.at(BattleState::kAiMessageId) = c.word(4);
    // Clearing has to come before the monsters are brought in, since bringInWaitingMonsters writes
    // the new units into the token target list.
    battleai::clearTargetLists(b);
    const int count = aiactshared::bringInWaitingMonsters(b, hpMode, 0);
    s.at(BattleState::kTokenTargetCount) = count;
    s.at(BattleState::kActionUser) = c.self();
    s.at(BattleState::kActionKind) = kSummonKind;
    // The image receives the whole word at byte 2, but the action and tech numbers take only its
    // low byte.
    s.at(BattleState::kActionNumber) = c.byte(2);
    s.at(BattleState::kActionTechNumber) = c.byte(2);
    s.at(BattleState::kActionOptions) = 0;
    battleai::firstTargetMask(b);
    battleai::targetMask(b);
    c.message(s.at(BattleState::kAiMessageId));
    c.followUp(aiactshared::kFollowSequence);
}

void battleai::spawnMonsters(SceneBattle& b) {
    using namespace aiops;
    BattleState& s = *b.state;
    BattleWork& w = *b.work;
    // This routine takes its input from shared state, not from an OpContext. The caller must have
    // set kAiPos to the op's position and put the HP mode and tech number in the image's work
    // bytes.
    const int self = s.at(BattleState::kActingUnit);
    // The four pairs normally occupy bytes 4 to 11 of the op, and 5 to 12 on the shifted map.
    // Without play data the normal place is used.
    const int pairs = s.at(BattleState::kAiPos) + kSpawnPairsAt + (b.play != nullptr && b.play->mapId == kShiftedSpawnMap ? 1 : 0);
    for (int i = 0; i < kOwnPairs; ++i) {
        setScriptUnitByte(w, self, scriptByte(w, pairs + 2 * i), scriptByte(w, pairs + 2 * i + 1));
    }
    const int hpMode = static_cast<int>(b.rd8(turnimage::kWorkKind));
    const int tech = static_cast<int>(b.rd8(turnimage::kWorkTech));
    s.at(BattleState::kTokenTargetCount) = aiactshared::bringInWaitingMonsters(b, hpMode, 0);
    s.at(BattleState::kActionUser) = self;
    s.at(BattleState::kActionKind) = kSummonKind;
    s.at(BattleState::kActionNumber) = tech;
    s.at(BattleState::kActionTechNumber) = tech;
    s.at(BattleState::kActionOptions) = 0;
}

void battleai::aiOpSpawn(SceneBattle& b) {
    aiops::OpContext c(b);
    b.wr8(turnimage::kWorkKind, static_cast<uint32_t>(c.byte(1)));
    b.wr16(turnimage::kWorkTech, static_cast<uint32_t>(c.byte(2)));
    b.state->at(BattleState::kAiMessageId) = c.word(12);
    battleai::clearTargetLists(b);
    // spawnMonsters finds its pairs through kAiPos, so the position must be in place before the
    // call. The target list is likewise cleared beforehand, because the call fills it.
    b.state->at(BattleState::kAiPos) = c.pos();
    battleai::spawnMonsters(b);
    battleai::firstTargetMask(b);
    battleai::targetMask(b);
    c.message(b.state->at(BattleState::kAiMessageId));
    c.followUp(aiactshared::kFollowSequence);
}

void battleai::aiOpSetOwnBytes(SceneBattle& b) {
    aiops::OpContext c(b);
    // The pairs fill bytes 1 to 8, which puts the message word at byte 9.
    for (int i = 0; i < aiops::kOwnPairs; ++i) c.setOwn(c.byte(1 + 2 * i), c.byte(2 + 2 * i));
    c.message(c.word(9));
    c.followUp(aiactshared::kFollowNone);
}

void battleai::aiOpAdjustOwnBytes(SceneBattle& b) {
    aiops::OpContext c(b);
    for (int i = 0; i < aiops::kOwnPairs; ++i) {
        const int offset = c.byte(1 + 2 * i);
        // Each pair reads the byte again before adjusting it, so pairs naming the same offset
        // build on one another.
        c.setOwn(offset, aiops::adjustSaturating(c.own(offset), c.byte(2 + 2 * i)));
    }
    c.message(c.word(9));
    c.followUp(aiactshared::kFollowNone);
}

void battleai::aiOpAdjustTurnTimer(SceneBattle& b) {
    using namespace aiops;
    OpContext c(b);
    BattleState& s = c.s;
    // The reader's position is set only on the first call. turnSpeedState stays 1 while the token
    // read is suspended, so a resumed call does not send the reader back to the start.
    if (b.turn.turnSpeedState == 0) s.at(BattleState::kAiPos) = c.pos();
    b.turn.turnSpeedState = 1;
    battleai::readAiToken(b);
    if (b.sequencePending || b.specialWaitPending) return;
    b.turn.turnSpeedState = 0;
    const int u = s.at(BattleState::kTokenTargets);
    const int delta = c.byte(2);
    // Only the size of the change goes into the image copy; the sign bit is dropped. A delta of
    // 0x85 is stored as 5.
    b.wr16(turnimage::kTurnDeltaCopy, static_cast<uint32_t>(delta & kDeltaBits));
    // An empty token list names no unit: no timer is touched.
    if (u < 0 || u >= SceneBattle::kUnits) {
        c.followUp(aiactshared::kFollowNone);
        return;
    }
    int32_t& base = s.at(BattleState::kUnitTimerBase + turnEntry(u));
    // Only the base is changed, not the count now running. A base of 30 with delta 0x85 becomes
    // 25, while a base of 3 would go below zero and becomes 1.
    base = adjustWrapped(base & kByteMax, delta, kTimerFloor);
    c.followUp(aiactshared::kFollowNone);
}
