// The battle main routine: the set-up of a fight, the random turn orders,
// one pass of the time-based turn system per call (frame step, escape and
// victory checks, status refresh, the timer countdown and the dispatch of the
// timers that ran out) and the hand-over to the endings. Resumable: a routine
// that leaves an action sequence or a special wait pending makes it return,
// and the next call continues at the saved sub-state.
#include <cstdint>
#include <cstdio>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleStart.h"
#include "battle/BattleUnitNumbers.h"
#include "battle/SceneBattle.h"
#include "battle/ai/BattleAiEvaluate.h"
#include "battle/ai/BattleAiLoader.h"
#include "battle/ai/BattleMonsterTurn.h"
#include "battle/ai/BattleUnitPresence.h"
#include "battle/ai/BattleUnitTimers.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattleMainEndings.h"
#include "battle/flow/BattleMainSteps.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleRoutines.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "battle/flow/results/BattleDefeats.h"
#include "battle/flow/results/BattleResultsStore.h"
#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace bmain {

constexpr int32_t kNoUnit = 0xFFFF;
constexpr int32_t kEndMark = 0xFF;
constexpr int32_t kSpecialFightBit = 0x20;   // battleStartFlags: special fight
constexpr int kMonsterUnitFirst = 3;
constexpr int kTurnKind = 12;
constexpr int kKindBitTop = 0x1000;          // pending-kind bit of kind k: 0x1000 >> k
constexpr int32_t kExpired = 0x80;           // timer flag bit: the timer ran out
constexpr int32_t kSlotNotFighting = 0x40;   // monster slot flag: the slot takes no part
constexpr int32_t kReservedMonsterId = 259;  // a slot kept for a monster that comes later
constexpr int kBattleRunningBytes = 4;
constexpr int kOrderListAfterLength = 8;
constexpr int kLowHpDivisor = 8;             // a member is low on HP below an eighth of its max
constexpr uint8_t kLowHpBit = 0x01;          // unit byte 2
constexpr int kUnitStatusByte = 2;
using bunitnum::kUnitHp;
using bunitnum::kUnitMaxHp;
constexpr int32_t kNoAiMatch = 255;
// The special fight's fixed first turns: the party at once, the monsters last.
constexpr int32_t kSpecialPartyTurn = 1;
constexpr int32_t kSpecialMonsterTurn = 0xFF;
constexpr int kSpecialMonsterTurnLast = 7;
// Timer kinds with a handler of their own (6, 7 and 11 only run out).
constexpr bool kKindHasHandler[13] = {true, true, true, true, true, true, false, false, true, true, true, false, true};
constexpr int kKindActionSequence = 1;   // its pending bit is taken after its sequence
constexpr int kKindTargetsCleared = 9;
// A random draw that keeps hitting taken entries gives up after this many
// draws and takes the first free one (a random table of one repeated byte,
// or a fight whose random source is fixed, would otherwise draw forever).
constexpr int kMaxDraws = 256;

// Sub-states of the set-up (state 0).
constexpr int kSetUpFirst = 0;
constexpr int kSetUpResumed = 1;
constexpr int kSetUpAi = 2;

int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }

bool pending(const SceneBattle& b) { return b.sequencePending || b.specialWaitPending; }

// Draws an index below `count` whose entry in `list` is not taken.
int drawFreeEntry(SceneBattle& b, int list, int count, int32_t taken) {
    for (int tries = 0; tries < kMaxDraws; ++tries) {
        const int r = bflow::random(b, count, 0);
        if (r < count && word(b, list + r) != taken) return r;
    }
    for (int r = 0; r < count; ++r) {
        if (word(b, list + r) != taken) return r;
    }
    return -1;
}

void saveAndClearSpecialFight(SceneBattle& b) {
    int32_t& flags = b.gameWork->commonData.battleStartFlags;
    word(b, BattleState::kSavedSpecialFight) = flags & kSpecialFightBit;
    flags &= ~kSpecialFightBit;
}

void restoreSpecialFight(SceneBattle& b) { b.gameWork->commonData.battleStartFlags |= word(b, BattleState::kSavedSpecialFight); }

// The random order in which the units' timers are looked at.
void buildRandomUnitOrder(SceneBattle& b) {
    const int work = BattleState::kRandomWorkList;
    int n = 0;
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        if (word(b, BattleState::kUnitIds + s) != kNoUnit) word(b, work + n++) = s + 1;
    }
    for (int u = SceneBattle::kUnits - 1; u >= kMonsterUnitFirst && n < SceneBattle::kUnits; --u) word(b, work + n++) = u + 1;
    const int total = std::min<int>(word(b, BattleState::kUnitCount), n);
    for (int x = 0; x < total; ++x) {
        const int r = drawFreeEntry(b, work, total, kEndMark);
        if (r < 0) break;
        word(b, BattleState::kRandomUnitOrder + x) = word(b, work + r) - 1;
        word(b, work + r) = kEndMark;
    }
}

// The random order of the monster slots that start the fight.
void buildRandomMonsterOrder(SceneBattle& b) {
    const int work = BattleState::kRandomWorkList;
    const int order = BattleState::kRandomMonsterOrder;
    int left = 0;
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
        const bool present = word(b, BattleState::kMonsterBaseIds + k) != kNoUnit;
        word(b, work + k) = present ? 0 : kEndMark;
        if (present) ++left;
        word(b, order + k) = kEndMark;
    }
    word(b, order + SceneBattle::kMonsterSlots) = kEndMark;
    for (int n = 0; n < left; ++n) {
        const int r = drawFreeEntry(b, work, SceneBattle::kMonsterSlots, kEndMark);
        if (r < 0) break;
        word(b, order + n) = r;
        word(b, work + r) = kEndMark;
    }
}

// State 0: the set-up. True when it has finished and the first pass may run.
bool runSetUp(SceneBattle& b) {
    if (b.turn.mainSubState == kSetUpFirst) {
        b.gameWork->commonData.updateComboTechAvailability();
        b.state->clear();
        const uint32_t index = b.rd8(battleimage::kRandomIndex);
        b.wr8(flowimage::kSavedRandomIndex, index);
        word(b, BattleState::kRandomIndexB) = static_cast<int32_t>(index);
        bstart::setupParticipants(b);
        saveAndClearSpecialFight(b);
        bflow::callBattleRoutine(b, 0);
        restoreSpecialFight(b);
        b.turn.mainSubState = kSetUpResumed;
        return false;
    }
    if (b.turn.mainSubState == kSetUpResumed) {
        saveAndClearSpecialFight(b);
        bflow::numberMonsterUnits(b);
        battleai::loadMonsterAi(b);
        b.work->monsterAiLoaded = 1;
        for (int i = 0; i < kBattleRunningBytes; ++i) word(b, BattleState::kBattleRunning + i) = 1;
        word(b, BattleState::kPendingTimerKinds) = 0;
        buildRandomUnitOrder(b);
        buildRandomMonsterOrder(b);
        for (int i = 0; i < kOrderListAfterLength; ++i) word(b, BattleState::kOrderListAfter + i) = kEndMark;
        word(b, BattleState::kOrderListCount) = 0;
        for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) word(b, BattleState::kAiMatchedOp + k) = kNoAiMatch;
        word(b, BattleState::kAiMonsterSlot) = 0;
        b.turn.mainSubState = kSetUpAi;
    }
    // The monsters choose their first actions; that may take several steps.
    if (!battleai::chooseMonsterActions(b) || pending(b)) return false;
    restoreSpecialFight(b);
    if (bstart::isSpecialFight(b)) {
        const int turn = BattleState::kUnitTimerCount + kTurnKind * SceneBattle::kUnits;
        for (int u = 0; u < SceneBattle::kPartySlots; ++u) word(b, turn + u) = kSpecialPartyTurn;
        for (int u = kMonsterUnitFirst; u <= kSpecialMonsterTurnLast; ++u) word(b, turn + u) = kSpecialMonsterTurn;
    }
    b.battleMainState = bmainstep::kStateRunning;
    b.turn.mainSubState = bmainstep::kPassStart;
    return true;
}

bool anyMonsterFighting(SceneBattle& b) {
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
        if (word(b, BattleState::kUnitIds + kMonsterUnitFirst + k) == kNoUnit) continue;
        if ((word(b, BattleState::kMonsterAiFlags + k) & kSlotNotFighting) != 0) continue;
        if (b.work->reservedMonsterSlots[k] != 0 || word(b, BattleState::kUnitBaseIds + kMonsterUnitFirst + k) == kReservedMonsterId) {
            continue;
        }
        return true;
    }
    return false;
}

void refreshStatuses(SceneBattle& b) {
    BattleWork& w = *b.work;
    for (int u = 0; u < SceneBattle::kPartySlots; ++u) {
        const bool low = w.unitWord(u, kUnitHp) < w.unitWord(u, kUnitMaxHp) / kLowHpDivisor;
        w.setUnitByte(u, kUnitStatusByte, static_cast<uint8_t>((w.unitByte(u, kUnitStatusByte) & ~kLowHpBit) | (low ? kLowHpBit : 0)));
    }
    for (int u = 0; u < SceneBattle::kUnits; ++u) bflow::refreshUnitStatus(b, u);
}

// Step 8 of a pass: every running timer counts down one, unless the unit's
// kind-0 timer runs, which then counts for all of the unit's timers.
void countDownTimers(SceneBattle& b) {
    for (int e = 0; e < BattleState::kTimerSlots; ++e) {
        int32_t& flag = word(b, BattleState::kUnitTimerFlags + e);
        if (flag == 0 || (flag & kExpired) != 0) continue;
        const int u = e % SceneBattle::kUnits;
        bool expires = false;
        if (word(b, BattleState::kUnitTimerFlags + u) == 0) {
            int32_t& count = word(b, BattleState::kUnitTimerCount + e);
            if ((count & 0xFF) == 0) {
                expires = true;
            } else {
                count = (count - 1) & 0xFF;
                expires = count == 0;
            }
        } else {
            int32_t& count = word(b, BattleState::kUnitTimerCount + u);
            count = (count - 1) & 0xFF;
            expires = count == 0;
        }
        if (expires) flag = (flag & 0x7F) | kExpired;
    }
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        b.work->partyGauges[s] = word(b, BattleState::kUnitTimerCount + kTurnKind * SceneBattle::kUnits + s) & 0xFF;
    }
}

// Step 9: each kind whose next unit in the random order has run out becomes
// pending, and the kind's place in the order moves past that unit.
void markPendingKinds(SceneBattle& b) {
    for (int k = 0; k < BattleState::kTimerKinds; ++k) {
        int32_t& cursor = word(b, BattleState::kUnitTimerCursor + k);
        int found = -1;
        for (int p = cursor; p >= 0 && p < SceneBattle::kUnits; ++p) {
            const int32_t u = word(b, BattleState::kRandomUnitOrder + p);
            if (u == kEndMark || u < 0 || u >= SceneBattle::kUnits) break;
            if ((word(b, BattleState::kUnitTimerFlags + k * SceneBattle::kUnits + u) & kExpired) != 0) {
                found = p;
                break;
            }
        }
        if (found < 0) {
            cursor = 0;
            continue;
        }
        word(b, BattleState::kPendingTimerKinds) |= kKindBitTop >> k;
        cursor = found + 1 >= SceneBattle::kUnits ? 0 : found + 1;
    }
}

void runKindHandler(SceneBattle& b, int k) {
    if (k == kTurnKind) {
        battleai::monsterTurn(b);
    } else {
        battleai::unitTimerEvent(b, k);
    }
}

// Step 10 from kind `first`: true when the dispatch finished, false when a
// handler left something pending.
bool dispatchKinds(SceneBattle& b, int first) {
    for (int k = first; k < BattleState::kTimerKinds; ++k) {
        const int32_t bit = kKindBitTop >> k;
        word(b, BattleState::kCurrentKindBit) = bit;
        if ((word(b, BattleState::kPendingTimerKinds) & bit) == 0 || !kKindHasHandler[k]) continue;
        runKindHandler(b, k);
        if (pending(b)) {
            b.turn.mainTimerKind = k;
            b.turn.mainSubState = bmainstep::kPassDispatchResume;
            return false;
        }
    }
    return true;
}

// The part of the dispatch that follows a handler's sequence or wait. A
// timer event's posted amount lands once its sequence has played; the turn
// step's actions each run the defeat handling themselves, so for it the
// pass does not run it again.
bool resumeKind(SceneBattle& b) {
    const int k = b.turn.mainTimerKind;
    if (k != kTurnKind) bflow::processDefeats(b);
    if (k == kKindActionSequence) {
        bflow::clearTargetList(b);
        word(b, BattleState::kPendingTimerKinds) &= ~(kKindBitTop >> kKindActionSequence);
    } else if (k == kKindTargetsCleared) {
        bflow::clearTargetList(b);
    } else if (k == kTurnKind) {
        battleai::monsterTurn(b);
        if (pending(b)) return false;
    }
    return dispatchKinds(b, k + 1);
}

// The end of every pass.
bool endPass(SceneBattle& b) {
    b.turn.mainSubState = bmainstep::kPassStart;
    if (bstart::isSpecialFight(b)) battleai::markMonsterFieldObjects(b);
    return false;
}

void warnExtraTurn(SceneBattle& b) {
    static bool warned = false;
    if (warned) return;
    warned = true;
    std::fprintf(stderr, "battle: extra-turn word is %d; no routine is expected to set it\n",
                 static_cast<int>(word(b, BattleState::kExtraTurnWord)));
}

// State 1: one pass of the turn system.
bool runPass(SceneBattle& b, bool fresh) {
    if (fresh) b.turn.mainSubState = bmainstep::kPassStart;
    int sub = b.turn.mainSubState;
    if (sub >= bmainstep::kEndingFirst) return bmainstep::runEnding(b);
    if (sub == bmainstep::kPassExtraTurnResume) {
        // The turn step's actions run the defeat handling themselves.
        battleai::monsterTurn(b);
        if (pending(b)) return false;
        return endPass(b);
    }
    if (sub == bmainstep::kPassDispatchResume) {
        if (!resumeKind(b)) return false;
        return endPass(b);
    }
    if (sub == bmainstep::kPassStart) {
        b.wr8(flowimage::kPassCounter, b.rd8(flowimage::kPassCounter) + 1);
        word(b, BattleState::kPassActionWord) = 0;
        bflow::callBattleRoutine(b, 3);
        bflow::clearHitRecords(b);
    }
    battleai::processDepartedUnits(b);
    if (pending(b)) {
        b.turn.mainSubState = bmainstep::kPassFrameResume;
        return false;
    }
    if (b.rd8(flowimage::kEscapeSucceeded) != 0) return bmainstep::startEnding(b, bmainstep::kEscapeEnding);
    if (!anyMonsterFighting(b)) return bmainstep::startEnding(b, bmainstep::kVictoryEnding);
    refreshStatuses(b);
    if (b.work->inputOptionFlag != 0 && b.work->commandWindowMode != 0) {
        // Wait mode, and a member is choosing in a tech or item list: the
        // timers stand still. In Active mode the fight goes on meanwhile.
        for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
            if (word(b, BattleState::kUnitIds + s) != kNoUnit) battleai::dropDisabledUnitAction(b, s);
        }
        return endPass(b);
    }
    if (!bstart::isSpecialFight(b) && b.work->escapeCounter != 0) return bmainstep::startEnding(b, bmainstep::kRunAwayEnding);
    if (word(b, BattleState::kExtraTurnWord) != 0) {
        warnExtraTurn(b);
        battleai::monsterTurn(b);
        if (pending(b)) {
            b.turn.mainSubState = bmainstep::kPassExtraTurnResume;
            return false;
        }
        return endPass(b);
    }
    countDownTimers(b);
    if ((b.rd8(flowimage::kPassCounter) & 1) == 0) return endPass(b);
    markPendingKinds(b);
    if (!dispatchKinds(b, 0)) return false;
    return endPass(b);
}

}  // namespace bmain

bool SceneBattle::ownBattleMain() {
    const bool resumed = sequenceDone || specialWaitDone;
    if (battleMainState == bmainstep::kStateSetUp) {
        if (!bmain::runSetUp(*this)) return false;
        return bmain::runPass(*this, true);
    }
    if (battleMainState == bmainstep::kStateRunning) return bmain::runPass(*this, !resumed);
    return true;
}
