// Statuses: the cure, the status application by mode with its immunity
// test, the unit timers that make a status last, the added status of a
// damage line, and the two kinds that inflict a status (by a chance from the
// actor's stat, or by an item).
#include <array>
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/effects/BattleDamage.h"
#include "battle/flow/effects/BattleEffectAddresses.h"
#include "battle/flow/effects/BattleEffectSupport.h"
#include "battle/flow/effects/BattleStatusEffects.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/ItemSlot.h"

namespace bstatus {

using namespace beffect;

// Sets and clears status bits in the unit records, with the mode and the bits handed over in
// kWorkA and kWorkB. The handlers walk the targets, fill these two words and call applyStatusBits,
// which tests immunity, changes the byte and starts a timer through startStatusTimers. It then
// overwrites kWorkA with its outcome, so the words must be filled again for each target.
constexpr uint8_t kRevive = 0x80;         // cure mode: clear the defeated bit
constexpr uint8_t kKeepByte29 = 0xC0;
constexpr uint8_t kKeepByte31 = 0xC2;
// Kinds 0, 1, 2 and 8 are the ones startStatusTimers starts for byte 30, which the cure clears
// completely.
constexpr int kCuredPartyTimers[] = {0, 1, 2, 8, 11};
constexpr int kModeByte29 = 0;
constexpr int kModeByte30 = 1;
constexpr int kModeByte31 = 2;
constexpr int kModeByte32 = 3;
constexpr int kModeByte33 = 4;
constexpr int kModeImmunity = 5;
constexpr int kModeNone = 0xFF;
constexpr int32_t kBlocked = 0x80;
constexpr uint8_t kSlowBit = 0x20;        // byte 30: cancels the byte-32 haste (or itself)
constexpr uint8_t kHasteBit = 0x80;       // byte 32
constexpr uint8_t kSlowCancelsSelf = 0x80;  // byte 37
constexpr int kTimerStatLift = 1;         // timer 1 starts at base + unit byte 55
constexpr int kRollRange = 100;
constexpr uint8_t kNoWeaponMark = 0xFF;
constexpr int kItemMode = 1;              // item info fields
constexpr int kItemBits = 2;

int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }

// Slots are grouped by kind, eleven units each, so kind 2 of unit 4 is slot 26. Starting a running
// timer again resets its count to the full value.
void startTimer(SceneBattle& b, int kind, int unit) {
    if (unit < 0 || unit >= kUnits) return;
    const int slot = kind * kTimerSlotsPerKind + unit;
    int32_t counter = word(b, BattleState::kUnitTimerBase + slot) & 0xFF;
    // Kind 1 lasts longer with the unit's own stat: a base of 40 and a stat of 30 start at 70. The
    // sum is kept to one byte.
    if (kind == kTimerStatLift) counter = (counter + b.work->unitByte(unit, effunit::kStat55)) & 0xFF;
    word(b, BattleState::kUnitTimerCount + slot) = counter;
    word(b, BattleState::kUnitTimerFlags + slot) = 1;
}

}  // namespace bstatus

void bflow::cureStatuses(SceneBattle& b) {
    using namespace bstatus;
    const int t = b.state->at(BattleState::kTargetIndex);
    const uint8_t m = static_cast<uint8_t>(b.rd8(effimage::kWorkA));
    uint8_t b29 = b.work->unitByte(t, effunit::kStatus);
    // The keep mask below preserves bit 0x80, so a defeated unit stays defeated unless the mode
    // clears the bit first: 0xA5 ends as 0x80 without the revive bit and as 0 with it.
    if ((m & kRevive) != 0) b29 &= static_cast<uint8_t>(~0x80);
    b.work->setUnitByte(t, effunit::kStatus, b29 & kKeepByte29);
    b.work->setUnitByte(t, effunit::kStatusB, 0);
    b.work->setUnitByte(t, effunit::kStatusC, b.work->unitByte(t, effunit::kStatusC) & kKeepByte31);
    // Only party members have their timers stopped; the counts stay and just the running flags are
    // cleared.
    if (t >= 0 && t < kFirstMonster) {
        for (int k : kCuredPartyTimers) b.state->at(BattleState::kUnitTimerFlags + k * kTimerSlotsPerKind + t) = 0;
    }
}

void bflow::applyStatusBits(SceneBattle& b) {
    using namespace bstatus;
    const int t = b.state->at(BattleState::kTargetIndex);
    const int m = static_cast<int>(b.rd8(effimage::kWorkA));
    const uint8_t bits = static_cast<uint8_t>(b.rd8(effimage::kWorkB));
    int32_t result = 0;
    auto orByte = [&](int offset) { b.work->setUnitByte(t, offset, b.work->unitByte(t, offset) | bits); };
    auto clearBit = [&](int offset, uint8_t bit) { b.work->setUnitByte(t, offset, b.work->unitByte(t, offset) & static_cast<uint8_t>(~bit)); };
    switch (m) {
    case kModeByte29:
    case kModeByte30:
    case kModeByte31:
        // One shared bit blocks the whole request: bits 0xC0 against an immunity of 0x40 set
        // neither. Only mode 1 reports the block; modes 0 and 2 return 0 as if applied.
        if ((bits & b.work->unitByte(t, effunit::kImmunity + m)) != 0) {
            result = m == kModeByte30 ? kBlocked : 0;
            break;
        }
        orByte(effunit::kStatus + m);
        // The timers read mode and bits from kWorkA and kWorkB again, so this must come before the
        // outcome is written to kWorkA.
        bflow::startStatusTimers(b);
        // Slow and haste do not coexist. The test looks at the resulting byte, so a slow set
        // earlier counts too; byte 37 decides whether slow removes itself or the haste.
        if ((b.work->unitByte(t, effunit::kStatusB) & kSlowBit) != 0) {
            if ((b.work->unitByte(t, effunit::kStatusF) & kSlowCancelsSelf) != 0) {
                clearBit(effunit::kStatusB, kSlowBit);
            } else {
                clearBit(effunit::kStatusD, kHasteBit);
            }
        }
        break;
    case kModeByte32:
        // This mode has no immunity test. Haste removes slow before its own bit is set.
        if ((bits & kHasteBit) != 0) clearBit(effunit::kStatusB, kSlowBit);
        orByte(effunit::kStatusD);
        bflow::startStatusTimers(b);
        break;
    case kModeByte33:
        orByte(effunit::kStatusE);
        bflow::startStatusTimers(b);
        break;
    case kModeImmunity: orByte(effunit::kImmunity); break;
    case kModeNone: result = kModeNone; break;
    default: break;
    }
    b.wr16(effimage::kWorkA, static_cast<uint32_t>(result));
}

// At most one timer starts per call, for the highest bit that has one: in mode 1, bits 0xC0 start
// timer 0 and not timer 1. Bits without a timer set a status that no timer here limits.
void bflow::startStatusTimers(SceneBattle& sb) {
    using namespace bstatus;
    const int t = sb.state->at(BattleState::kTargetIndex);
    const int m = static_cast<int>(sb.rd8(effimage::kWorkA));
    const uint8_t b = static_cast<uint8_t>(sb.rd8(effimage::kWorkB));
    int kind = -1;
    switch (m) {
    case kModeByte30:
        kind = (b & 0x80) != 0 ? 0 : (b & 0x40) != 0 ? 1 : (b & 0x20) != 0 ? 2 : (b & 0x10) != 0 ? 8 : -1;
        break;
    case kModeByte31: kind = (b & 0x40) != 0 ? 7 : -1; break;
    case kModeByte32: kind = (b & 0x80) != 0 ? 3 : (b & 0x40) != 0 ? 4 : -1; break;
    case kModeByte33: kind = (b & 0x40) != 0 ? 5 : (b & 0x20) != 0 ? 9 : -1; break;
    default: break;
    }
    if (kind >= 0) startTimer(sb, kind, t);
}

void bflow::rollAddedStatus(SceneBattle& b) {
    using namespace bstatus;
    BattleState& s = *b.state;
    // Chance and bits are taken out first because kWorkA and kWorkB are refilled with the mode and
    // bits for applyStatusBits.
    const int chance = static_cast<int>(b.rd8(effimage::kWorkA));
    const uint8_t bits = static_cast<uint8_t>(b.rd8(effimage::kWorkB));
    const int r = bflow::random(b, kRollRange, 0);
    b.wr8(effimage::kTargetStatusByte, static_cast<uint32_t>(r));
    // A roll equal to the chance still succeeds.
    if (chance < r) return;
    b.wr16(effimage::kWorkA, kModeByte30);
    b.wr16(effimage::kWorkB, bits);
    bflow::applyStatusBits(b);
    const uint8_t mark = b.work->unitByte(s.at(BattleState::kActingUnit), effunit::kWeaponEffect);
    if (mark == kNoWeaponMark) return;
    b.wr8(effimage::kSideWord, mark);
    const int t = s.at(BattleState::kTargetIndex);
    if (t >= 0 && t < SceneBattle::kUnits) s.at(BattleState::kAddedStatus + t) = mark;
}

void bflow::effectInflictStatus(SceneBattle& b) {
    using namespace bstatus;
    beffect::forEachTarget(b, [&b] {
        BattleState& s = *b.state;
        if ((s.at(BattleState::kLineFlags) & kLineNoHitRoll) == 0) {
            const int formula = effectByte(b, kEffectFormula);
            const int divisor = effectByte(b, kEffectFormulaArg);
            const int stat = b.work->unitByte(s.at(BattleState::kActingUnit), effunit::kStat57);
            // The actor's stat adds to a base chance: base 30, divisor 4 and stat 50 give 30 + 12
            // = 42. A divisor of 0 leaves the base alone, and the sum is kept to one byte.
            const int chance = (formula + (divisor != 0 ? stat / divisor : 0)) & 0xFF;
            b.wr8(effimage::kWorkC, static_cast<uint32_t>(formula));
            b.wr8(effimage::kWorkD, static_cast<uint32_t>(divisor));
            if (bflow::random(b, kRollRange, 0) > chance) {
                b.wr8(effimage::kWorkC, static_cast<uint32_t>(effectByte(b, kEffectMissCode)));
                bflow::recordMiss(b);
                s.at(BattleState::kMissMarker) = kMissMarked;
                // This leaves only the work for one target; forEachTarget still stores its result
                // and goes on to the next.
                return;
            }
        }
        b.wr16(effimage::kWorkA, static_cast<uint32_t>(effectByte(b, kEffectArg1)));
        b.wr16(effimage::kWorkB, static_cast<uint32_t>(effectByte(b, kEffectArg2)));
        bflow::applyStatusBits(b);
        // Only the blocked outcome counts as a miss. The marker is written on every path, so a
        // miss on one target does not carry over to the next.
        if (b.rd16(effimage::kWorkA) == kBlocked) {
            b.wr8(effimage::kWorkC, static_cast<uint32_t>(effectByte(b, kEffectMissCode)));
            bflow::recordMiss(b);
            s.at(BattleState::kMissMarker) = kMissMarked;
        } else {
            s.at(BattleState::kMissMarker) = 0;
        }
    });
}

// Items need no hit roll, and the outcome of applyStatusBits is not read, so an immune target is
// not recorded as a miss.
void bflow::effectItemStatus(SceneBattle& b) {
    using namespace bstatus;
    beffect::forEachTarget(b, [&b] {
        const auto& info = b.gameWork->commonData.itemTables.itemInfoData.row(static_cast<size_t>(itemIndex(b.state->at(BattleState::kActionId))));
        b.wr16(effimage::kWorkA, static_cast<uint32_t>(info[kItemMode] & 0xFF));
        b.wr16(effimage::kWorkB, static_cast<uint32_t>(info[kItemBits] & 0xFF));
        bflow::applyStatusBits(b);
    });
    b.state->at(BattleState::kMissMarker) = 0;
}
