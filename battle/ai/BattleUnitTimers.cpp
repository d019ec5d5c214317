// The unit timer events: the handlers of the status timers that run out
// (kinds 0-5 and 8-10; kind 12, the turn timer, is the monster turn; kinds
// 6, 7 and 11 have none). A handler rearms or stops the timer of the unit
// the battle flow found due, ends a status after ten expiries, posts a
// periodic damage or regeneration amount and has it shown, or hands the
// unit to the defeat processing. Also the posting of an amount into the
// result and hit records that the revival uses as well.
#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/ai/BattleAiScript.h"
#include "battle/ai/BattleMonsterTurn.h"
#include "battle/ai/BattleUnitTimers.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "battle/flow/results/BattleDefeats.h"
#include "battle/frame/BattleMath.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"

namespace btimer {
using namespace battleai;

constexpr int kKindBitTop = 0x1000;     // pendingTimerKinds bit of kind k: 0x1000 >> k
constexpr int kRunning = 1;             // timer flag
constexpr int kStopped = 0;
constexpr int kRepeatsPerStatus = 10;   // expiries before a status ends
constexpr int kRecordBytes = 0x80;
constexpr int kOutOfFight = 0x80;       // unit byte +29
// Kind 1, periodic damage.
constexpr int kPoisonByte = 30;
constexpr int kPoisonBit = 0x40;
constexpr int kStrengthByte = 55;       // lengthens the rearm and divides the damage
constexpr int kDivisorBase = 8;
constexpr int kDamageRecordFlag = 3;    // result kind: HP damage
// Kind 8, the defeat check.
constexpr int kDoomByte = 30;
constexpr int kDoomBit = 0x10;
// Kind 9, regeneration.
constexpr int kRegenBytes[2] = {33, 38};
constexpr int kRegenBit = 0x20;
constexpr int kRegenAmount = 5;
constexpr int kRegenRecordFlag = 2;     // result kind: MP restored
constexpr int kRegenSign = 0xC0;        // an MP restore
// The speed rule of kinds 8 and 9.
constexpr int kSlowBytes[2] = {32, 37};
constexpr int kSlowBit = 0x80;
constexpr int kHasteByte = 30;
constexpr int kHasteBit = 0x20;
// The action a posting has shown: the battle's status animation.
constexpr int kPostedKind = 2;
constexpr int kPostedNumber = 127;
constexpr int kPostedAux = 128;
// Result and hit records.
constexpr int kUnitInts = 4;
constexpr int kRecordOffsetMask = 0xFF;
constexpr int kRecordFlagInt = 2;
constexpr int kHitLines = 3;
constexpr int kHitKindInt = 2;
constexpr int kHitKindCopyInt = 3;
constexpr int kRestoreBit = 0x80;

// Kinds whose status bit a tenth expiry clears: unit byte and bit.
struct StatusEnd {
    int byte;
    int bit;
};
constexpr StatusEnd kStatusEnds[11] = {
    {30, 0x80}, {0, 0}, {30, 0x20}, {32, 0x80}, {32, 0x40}, {33, 0x40}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {33, 0x04},
};

int entryOf(int kind, int unit) { return kind * kUnits + unit; }
int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }

// The unit the battle flow found due for `kind`, or -1.
int dueUnit(SceneBattle& b, int kind) {
    int cursor = word(b, BattleState::kUnitTimerCursor + kind);
    if (cursor == 0) cursor = word(b, BattleState::kUnitCount);
    if (cursor < 1 || cursor > kUnits) return -1;
    const int u = word(b, BattleState::kRandomUnitOrder + cursor - 1);
    return u >= 0 && u < kUnits ? u : -1;
}

void clearPending(SceneBattle& b, int kind) { word(b, BattleState::kPendingTimerKinds) &= ~(kKindBitTop >> kind); }

// The rearm of kinds 8 and 9: the base, halved when slowed, doubled (8 bits)
// when hasted.
int speedRuleCount(const SceneBattle& b, int unit, int base) {
    const BattleWork& w = *b.work;
    int count = base & 0xFF;
    if (((w.unitByte(unit, kSlowBytes[0]) | w.unitByte(unit, kSlowBytes[1])) & kSlowBit) != 0) count = (base & 0xFF) / 2;
    if ((w.unitByte(unit, kHasteByte) & kHasteBit) != 0) count = ((base & 0xFF) * 2) & 0xFF;
    return count;
}

// Counts an expiry; true at the tenth, which reloads the count.
bool tenthExpiry(SceneBattle& b, int kind, int unit) {
    int32_t& repeats = word(b, BattleState::kUnitTimerRepeats + entryOf(kind, unit));
    repeats = (repeats - 1) & 0xFF;
    if (repeats != 0) return false;
    repeats = kRepeatsPerStatus;
    return true;
}

// The battle's status animation for a posted amount.
void requestPostedAction(SceneBattle& b) {
    word(b, BattleState::kActionUser) = 0;
    word(b, BattleState::kActionKind) = kPostedKind;
    word(b, BattleState::kActionNumber) = kPostedNumber;
    word(b, BattleState::kActionOptions) = 0;
    word(b, BattleState::kTargetMask) = 0;
    word(b, BattleState::kActionAux1) = kPostedAux;
    b.sequencePending = true;
}

// Kinds 0, 2, 3, 4, 5 and 10: rearm, and end the status at the tenth expiry.
void statusTimer(SceneBattle& b, int kind) {
    const int u = dueUnit(b, kind);
    clearPending(b, kind);
    if (u < 0) return;
    b.wr16(turnimage::kStatusVisualUnit, static_cast<uint32_t>(u));
    const int e = entryOf(kind, u);
    word(b, BattleState::kUnitTimerFlags + e) = kRunning;
    word(b, BattleState::kUnitTimerCount + e) = word(b, BattleState::kUnitTimerBase + e) & 0xFF;
    if (!tenthExpiry(b, kind, u)) return;
    const StatusEnd& end = kStatusEnds[kind];
    b.work->setUnitByte(u, end.byte, b.work->unitByte(u, end.byte) & ~end.bit);
    word(b, BattleState::kUnitTimerFlags + e) = kStopped;
    b.updateUnitStatusVisual();
}

// The hit record of unit u in the line hitRound names.
int hitRecord(const BattleState& s, int unit) {
    int line = s.at(BattleState::kHitRound);
    if (line < 0 || line >= kHitLines) line = 0;
    return BattleState::kHitRecords + (line * kUnits + unit) * kUnitInts;
}

// Kinds 8 and 9: the due unit's timer runs again with the speed rule's
// count; the unit, or -1.
int rearmBySpeed(SceneBattle& b, int kind) {
    const int u = dueUnit(b, kind);
    clearPending(b, kind);
    if (u < 0) return -1;
    b.wr16(turnimage::kStatusVisualUnit, static_cast<uint32_t>(u));
    b.wr16(turnimage::kActorRecord, static_cast<uint32_t>(u * kRecordBytes));
    const int e = entryOf(kind, u);
    word(b, BattleState::kUnitTimerCount + e) = speedRuleCount(b, u, word(b, BattleState::kUnitTimerBase + e));
    word(b, BattleState::kUnitTimerFlags + e) = kRunning;
    return u;
}

}  // namespace btimer

void battleai::unitTimerEvent(SceneBattle& b, int kind) {
    switch (kind) {
    case 0: battleai::unitTimerEvent0(b); break;
    case 1: battleai::unitTimerEvent1(b); break;
    case 2: battleai::unitTimerEvent2(b); break;
    case 3: battleai::unitTimerEvent3(b); break;
    case 4: battleai::unitTimerEvent4(b); break;
    case 5: battleai::unitTimerEvent5(b); break;
    case 8: battleai::unitTimerEvent8(b); break;
    case 9: battleai::unitTimerEvent9(b); break;
    case 10: battleai::unitTimerEvent10(b); break;
    case 12: battleai::monsterTurn(b); break;
    default: break;
    }
}

void battleai::unitTimerEvent0(SceneBattle& b) { btimer::statusTimer(b, 0); }
void battleai::unitTimerEvent2(SceneBattle& b) { btimer::statusTimer(b, 2); }
void battleai::unitTimerEvent3(SceneBattle& b) { btimer::statusTimer(b, 3); }
void battleai::unitTimerEvent4(SceneBattle& b) { btimer::statusTimer(b, 4); }
void battleai::unitTimerEvent5(SceneBattle& b) { btimer::statusTimer(b, 5); }
void battleai::unitTimerEvent10(SceneBattle& b) { btimer::statusTimer(b, 10); }

void battleai::unitTimerEvent1(SceneBattle& b) {
    using namespace btimer;
    constexpr int kind = 1;
    const int u = dueUnit(b, kind);
    if (u < 0) {
        clearPending(b, kind);
        return;
    }
    b.wr16(turnimage::kStatusVisualUnit, static_cast<uint32_t>(u));
    b.wr16(turnimage::kActorRecord, static_cast<uint32_t>(u * kRecordBytes));
    const BattleWork& w = *b.work;
    if ((w.unitByte(u, kUnitDefeat) & kOutOfFight) != 0 || (w.unitByte(u, kPoisonByte) & kPoisonBit) == 0) {
        clearPending(b, kind);
        return;
    }
    const int strength = w.unitByte(u, kStrengthByte);
    const int e = entryOf(kind, u);
    b.state->at(BattleState::kUnitTimerFlags + e) = kRunning;
    b.state->at(BattleState::kUnitTimerCount + e) = (b.state->at(BattleState::kUnitTimerBase + e) + strength) & 0xFF;
    b.wr16(battleimage::kLongDividend, unitMaxHp(w, u));
    b.wr16(battleimage::kLongDivisor, static_cast<uint32_t>(strength / 2 + kDivisorBase));
    b.wideProduct = false;  // the dividend is the 16-bit maximum HP alone
    bframe::div32by16(b);
    battleai::postAmount(b, u, static_cast<int>(b.rd16(battleimage::kLongQuotient)), kDamageRecordFlag, 0);
    requestPostedAction(b);
}

void battleai::unitTimerEvent8(SceneBattle& b) {
    using namespace btimer;
    const int u = rearmBySpeed(b, 8);
    if (u < 0 || (b.work->unitByte(u, kDoomByte) & kDoomBit) == 0) return;
    BattleState& s = *b.state;
    s.at(BattleState::kAmount) = 1;
    s.at(BattleState::kEffectUnit) = u;
    s.at(BattleState::kAmountSign) = 0;
    s.at(BattleState::kAmountSignCopy) = 0;
    // The records hold only this hit: an earlier event's, already applied,
    // must not count again in this handling.
    bflow::clearHitRecords(b);
    const int hit = hitRecord(s, u);
    s.at(hit) = 1;
    s.at(hit + kHitKindInt) = 0;
    s.at(hit + kHitKindCopyInt) = 0;
    bflow::processDefeats(b);
}

void battleai::unitTimerEvent9(SceneBattle& b) {
    using namespace btimer;
    constexpr int kind = 9;
    const int u = rearmBySpeed(b, kind);
    if (u < 0 || !tenthExpiry(b, kind, u)) return;
    const BattleWork& w = *b.work;
    if ((w.unitByte(u, kUnitDefeat) & kOutOfFight) != 0) return;
    if (((w.unitByte(u, kRegenBytes[0]) | w.unitByte(u, kRegenBytes[1])) & kRegenBit) == 0) return;
    battleai::postAmount(b, u, kRegenAmount, kRegenRecordFlag, kRegenSign);
    requestPostedAction(b);
}

void battleai::postAmount(SceneBattle& b, int unit, int amount, int recordFlag, int sign) {
    using namespace btimer;
    if (unit < 0 || unit >= SceneBattle::kUnits) return;
    BattleState& s = *b.state;
    const int a = amount & 0xFFFF;
    s.at(BattleState::kAmount) = a;
    s.at(BattleState::kEffectUnit) = unit;
    // The current action's result record: the place the action resolution
    // names for its current target, not the posted unit's own.
    bflow::actionRecordOffset(b);
    const int o = static_cast<int>(b.rd16(turnimage::kRecordOffset)) & kRecordOffsetMask;
    s.at(BattleState::kResultRecords + o) = a;
    s.at(BattleState::kResultRecords + o + kRecordFlagInt) = recordFlag;
    s.at(BattleState::kAmountSign) = sign;
    s.at(BattleState::kAmountSignCopy) = sign;
    const int signedAmount = (sign & kRestoreBit) != 0 ? -a : a;
    s.at(BattleState::kAmount) = signedAmount;
    // A posted amount is an action of its own: its handling, after its
    // sequence, finds no earlier action's records (already applied) to
    // count again.
    bflow::clearHitRecords(b);
    const int hit = hitRecord(s, unit);
    s.at(hit) = signedAmount;
    s.at(hit + kHitKindInt) = sign * 0x100;
    s.at(hit + kHitKindCopyInt) = sign;
}
