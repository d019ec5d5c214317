// Who is still standing: every unit that belongs to the fight is taken as
// present again and removed when its HP is 0; a member carrying the
// automatic-revival mark comes back at once through tech 122; a defeated
// monster is marked for the battle flow's defeat handling; and when no
// member is left the party-gone flag is raised. Also the dropping of a
// confirmed command whose member can no longer act.
#include "battle/SceneBattle.h"
#include "battle/ai/BattleAiScript.h"
#include "battle/ai/BattleAiTokens.h"
#include "battle/ai/BattleUnitPresence.h"
#include "battle/ai/BattleUnitTimers.h"
#include "battle/flow/BattleRoutines.h"
#include "battle/flow/BattleUnitRules.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "battle/flow/results/BattleDefeats.h"
#include "battle/flow/results/BattleResultsDisplay.h"
#include "battle/flow/results/BattleResultsStore.h"
#include "battle/menu/BattleMenu.h"
#include "core/map/Work23000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace bpresence {
using namespace battleai;

constexpr int kTurnEntries = kTimerKindTurn * kUnits;
constexpr int kAiFlagHeldBack = 0x80;
constexpr int kLowBit = 0x01;
constexpr int kAbsentBit = 0x80;          // unit byte +29 and the low byte of a unit id
constexpr int kPresenceByte = 2;          // unit byte +2 bit 0: present
constexpr int kStatusFirst = 30;          // unit bytes +30 to +33 are cleared on removal
constexpr int kStatusLast = 33;
constexpr int kReviveMark = 34;           // unit byte +34 bit 7: automatic revival
constexpr int kReviveStrength = 57;       // unit byte +57: the revival heals it x 5
constexpr int kReviveFactor = 5;
constexpr int kRecordCommand = 1;
constexpr int kRecordAction = 6;
constexpr int32_t kHeldCommand = 0x10;    // command bits: the member held its command
constexpr int32_t kItemReserved = 0x40;   // command bits: an item was taken for the command
constexpr int kReviveTech = 122;
constexpr int kTechKind = 2;
constexpr int kReviveSign = 0x80;         // a heal of HP
constexpr int kReviveRecordFlag = 1;
constexpr int kReviveMessageKind = 6;
constexpr int kReviveMessage = 49;
constexpr int kReviveSound = 9;
constexpr int kLeaveQueueRoutine = 2;     // battle routine 2: the member leaves the ready queue
// Resume states of updateUnitPresence.
constexpr int kAfterReviveSequence = 600;
constexpr int kAfterReviveWait = 666;

int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }
bool pendingNow(const SceneBattle& b) { return b.sequencePending || b.specialWaitPending; }

}  // namespace bpresence

void battleai::processDepartedUnits(SceneBattle& b) {
    using namespace battleai;
    using namespace bpresence;
    BattleState& s = *b.state;
    int first = 0;
    if (b.turn.departedResume && (b.sequenceDone || b.specialWaitDone)) first = b.turn.departedState;
    b.turn.departedResume = false;
    for (int u = first; u < SceneBattle::kUnits; ++u) {
        battleai::updateUnitPresence(b, u);
        if (pendingNow(b)) {
            b.turn.departedState = u;
            b.turn.departedResume = true;
            return;
        }
        if (u < kPartyUnits || (s.at(BattleState::kUnitIds + u) & kNoId) != kNoId) continue;
        // A monster whose watched unit has gone too gives up its choice.
        const int watched = static_cast<int>(b.rd8(turnimage::kWatchedUnit + static_cast<uint32_t>(u)));
        if (watched == kNoEntry || watched >= SceneBattle::kUnits || (s.at(BattleState::kUnitIds + watched) & kNoId) != kNoId) continue;
        entry(s, BattleState::kAiMatchedOp, u - kPartyUnits) = kNoneMatched;
        entry(s, BattleState::kAiActionQueued, u - kPartyUnits) = 0;
    }
    b.turn.departedState = 0;
    bool anyMember = false;
    for (int m = 0; m < kPartyUnits; ++m) anyMember |= (s.at(BattleState::kUnitIds + m) & kAbsentBit) == 0;
    if (!anyMember) b.wr8(turnimage::kPartyGone, 1);
}

void battleai::updateUnitPresence(SceneBattle& b, int unit) {
    using namespace battleai;
    using namespace bpresence;
    if (unit < 0 || unit >= SceneBattle::kUnits) return;
    BattleState& s = *b.state;
    BattleWork& w = *b.work;
    if (b.turn.presenceResume && unit == b.turn.presenceUnit && (b.sequenceDone || b.specialWaitDone)) {
        b.turn.presenceResume = false;
        if (b.turn.presenceState == kAfterReviveSequence) {
            bflow::processDefeats(b);
            if (b.menu != nullptr) {
                b.menu->messageCharacter = s.at(BattleState::kUnitBaseIds + unit);
                b.menu->showMessage(kReviveMessageKind, kReviveMessage);
            }
            bflow::playMappedSoundAndTick(b, kReviveSound);
            b.specialWaitMode = SceneBattle::kWaitFrames;
            b.specialWaitFrames = b.messageDelay;
            b.specialWaitPending = true;
            b.turn.presenceState = kAfterReviveWait;
            b.turn.presenceResume = true;
            return;
        }
        if (b.rd16(turnimage::kMessageLock) == 0) {
            b.wr8(turnimage::kMessageMarker, 0);
            b.wr8(turnimage::kMessageTimerRunning, 0);
        }
        bflow::clearTargetList(b);
        b.wr8(turnimage::kPartyGone, 0);
        b.turn.presenceState = 0;
        return;
    }
    b.turn.presenceResume = false;
    if ((s.at(BattleState::kUnitBaseIds + unit) & kNoId) == kNoId) return;
    w.setUnitByte(unit, kUnitDefeat, w.unitByte(unit, kUnitDefeat) & ~kAbsentBit);
    s.at(BattleState::kUnitIds + unit) = s.at(BattleState::kUnitBaseIds + unit);
    b.wr8(turnimage::kPartyGone, 0);
    s.at(BattleState::kUnitTimerFlags + kTurnEntries + unit) |= kLowBit;
    const bool heldBack = unit >= kPartyUnits && (s.at(BattleState::kMonsterAiFlags + unit - kPartyUnits) & kAiFlagHeldBack) != 0;
    if (!heldBack) {
        if (unitHp(w, unit) != 0) return;
        w.setUnitByte(unit, kUnitDefeat, kAbsentBit);
    }
    // Removal.
    s.at(BattleState::kUnitTimerFlags + kTurnEntries + unit) = 0;
    s.at(BattleState::kUnitIds + unit) = kNoId;
    for (int i = kStatusFirst; i <= kStatusLast; ++i) w.setUnitByte(unit, i, 0);
    w.setUnitByte(unit, kPresenceByte, w.unitByte(unit, kPresenceByte) & ~kLowBit);
    if (unit >= kPartyUnits) {
        const int k = unit - kPartyUnits;
        if (s.at(BattleState::kMonsterHitLatch + k) == 0 && !heldBack) {
            s.at(BattleState::kMonsterWasHit + k) = 1;
            s.at(BattleState::kAnyMonsterHit) = 1;
        }
        return;
    }
    int32_t& command = w.memberCommands[unit][kRecordCommand];
    if ((command & kHeldCommand) != 0) {
        s.at(BattleState::kActingUnit) = unit;
        command &= ~kHeldCommand;
    }
    const int base = s.at(BattleState::kUnitTimerBase + kTurnEntries + unit) & 0xFF;
    if ((w.unitByte(unit, kReviveMark) & kAbsentBit) == 0) {
        w.gaugeMax[unit] = base;
        w.gaugeCounter[unit] = base;
        s.at(BattleState::kUnitTimerCount + kTurnEntries + unit) = base;
        return;
    }
    // Automatic revival: tech 122 heals the member at once.
    w.setUnitByte(unit, kReviveMark, w.unitByte(unit, kReviveMark) & ~kAbsentBit);
    s.at(BattleState::kHitRound) = 0;
    battleai::postAmount(b, unit, (w.unitByte(unit, kReviveStrength) * kReviveFactor) & 0xFFFF, kReviveRecordFlag, kReviveSign);
    s.at(BattleState::kActionUser) = 0;
    s.at(BattleState::kActionKind) = kTechKind;
    s.at(BattleState::kActionNumber) = kReviveTech;
    s.at(BattleState::kActionTechNumber) = kReviveTech;
    s.at(BattleState::kActionOptions) = 0;
    s.at(BattleState::kTokenTargets) = unit;
    s.at(BattleState::kTokenTargetCount) = 1;
    battleai::firstTargetMask(b);
    b.sequencePending = true;
    b.turn.presenceUnit = unit;
    b.turn.presenceState = kAfterReviveSequence;
    b.turn.presenceResume = true;
}

void battleai::dropDisabledUnitAction(SceneBattle& b, int slot) {
    using namespace battleai;
    using namespace bpresence;
    if (slot < 0 || slot >= kPartyUnits) return;
    BattleState& s = *b.state;
    BattleWork& w = *b.work;
    if (bunitrule::canAct(w, slot, false)) return;
    int32_t& commandState = s.at(BattleState::kMemberCommandState + slot);
    if (commandState == 0) return;
    commandState = 0;
    b.wr8(turnimage::kRoutineMember, static_cast<uint32_t>(slot));
    b.wr16(turnimage::kMemberNumber, static_cast<uint32_t>(slot));
    s.at(BattleState::kUnitTimerFlags + kTurnEntries + slot) = 0;
    w.memberCommands[slot][0] = 0;
    bflow::callBattleRoutine(b, kLeaveQueueRoutine);
    int32_t& command = w.memberCommands[slot][kRecordCommand];
    if ((command & kItemReserved) == 0) return;
    command &= ~kItemReserved;
    bflow::giveBattleItemBack(b, slot, w.memberCommands[slot][kRecordAction]);
}
