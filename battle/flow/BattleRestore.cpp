// Restoration and revival: the restore amount of HP and MP heals, the heal
// by the actor's stat, cure-and-heal, the sacrifice heal, the three item
// kinds that restore and revive, and the clearing of the down flag.
#include <algorithm>
#include <array>
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleRestore.h"
#include "battle/flow/effects/BattleEffectAddresses.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "battle/flow/effects/BattleEffectSupport.h"
#include "battle/flow/effects/BattleStatusEffects.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/ItemSlot.h"

namespace brestore {

using namespace beffect;

// Low five bits of effect arg 1. The kCureAlsoHeals bit (0x40) lies outside this mask, so one byte
// can carry both the flag and the multiplier.
constexpr int kHealMultiplierMask = 0x1F;
constexpr int kFullRestore = 0x0F;      // multiplier naming the whole maximum
constexpr int kRoundAmount = 50;        // amounts not a multiple of this get a random part
// Applies to units below kFirstMonster, a full restore included; monsters are not capped.
constexpr int32_t kPartyHealCap = 999;
constexpr int kMpPerStep = 10;
constexpr uint8_t kRestoreHp = 0x80;
constexpr uint8_t kRestoreMp = 0x40;
constexpr uint8_t kCureAlsoHeals = 0x40;   // effect arg 1 of a cure; revival mode of an item
constexpr uint8_t kDown = 0x40;            // unit byte 29
// Item info fields (low bytes).
constexpr int kItemRestoreFlags = 1;
constexpr int kItemMultiplier = 2;
constexpr int kItemBase = 3;
constexpr int kItemMultiplierMask = 0x0F;
constexpr int kItemBaseMask = 0x3F;

int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }

// The row follows kActionId at the moment of the call, so that word must still name the item
// whenever a restore or revival asks for its record.
const std::array<int32_t, 4>& itemInfo(SceneBattle& b) {
    return b.gameWork->commonData.itemTables.itemInfoData.row(static_cast<size_t>(itemIndex(word(b, BattleState::kActionId))));
}

// These three fields carry the arguments of computeRestoreAmount: A the base, B the multiplier, C
// the HP and MP flags.
void clearHealWords(SceneBattle& b) {
    b.wr16(effimage::kWorkA, 0);
    b.wr16(effimage::kWorkB, 0);
    b.wr8(effimage::kWorkC, 0);
}

// An item's restore: base, multiplier and flags from its info record.
void restoreByItem(SceneBattle& b) {
    const auto& info = itemInfo(b);
    clearHealWords(b);
    // With the masks the base is at most 63 and the multiplier at most 15, where 15 means a full
    // restore. The largest ordinary product is 63 * 14 = 882.
    b.wr16(effimage::kWorkA, static_cast<uint32_t>(info[kItemBase] & kItemBaseMask));
    b.wr16(effimage::kWorkB, static_cast<uint32_t>(info[kItemMultiplier] & kItemMultiplierMask));
    b.wr8(effimage::kWorkC, static_cast<uint32_t>(info[kItemRestoreFlags] & 0xFF));
    bflow::computeRestoreAmount(b);
}

// Value and kind of the current target's result record in the current entry.
void postResult(SceneBattle& b, int32_t value, int kind) {
    // The offset byte is read after this call, so the record written belongs to the target being
    // handled now.
    bflow::actionRecordOffset(b);
    const int offset = static_cast<int>(b.rd8(effimage::kTargetRecordOffset));
    resultInt(b, offset, kResultValueInt) = value;
    resultInt(b, offset, kResultKindInt) = kind;
}

}  // namespace brestore

// Fills the work fields for computeRestoreAmount from the acting unit's stat and the effect's two
// arguments. With a stat of 40 and arg 1 of 0x45 the multiplier is 5 and the HP amount 200.
void bflow::loadStatHealParams(SceneBattle& b) {
    using namespace brestore;
    clearHealWords(b);
    b.wr16(effimage::kWorkA, b.work->unitByte(b.state->at(BattleState::kActingUnit), effunit::kStat57));
    b.wr16(effimage::kWorkB, static_cast<uint32_t>(effectByte(b, kEffectArg1) & kHealMultiplierMask));
    b.wr8(effimage::kWorkC, static_cast<uint32_t>(effectByte(b, kEffectArg2)));
}

// Expects base, multiplier and flags in the work fields and the target in kTargetIndex. HP and MP
// are handled separately and either may be absent; with neither flag set nothing is recorded.
// Amounts go out through the hit record and the result record, and are not trimmed here to what
// the target lacks.
void bflow::computeRestoreAmount(SceneBattle& b) {
    using namespace brestore;
    BattleState& s = *b.state;
    const int t = s.at(BattleState::kTargetIndex);
    const uint32_t v = b.rd16(effimage::kWorkA);
    const uint32_t y = b.rd16(effimage::kWorkB);
    const uint8_t f = static_cast<uint8_t>(b.rd8(effimage::kWorkC));
    if ((f & kRestoreHp) != 0) {
        int32_t amount = 0;
        if ((y & 0xFF) == kFullRestore) {
            amount = b.work->unitWord(t, effunit::kMaxHp);
        } else {
            // 40 * 5 = 200 is a multiple of 50 and stays exact. 41 * 5 = 205 is not, so a draw
            // from 0 to 40 is added, giving 205 to 245. A base of 0 gives 0 and makes no draw.
            amount = static_cast<int32_t>((v * y) & 0xFFFF);
            // The random part is below V, except for V = 255, whose draw is
            // the random table's byte itself.
            if (amount % kRoundAmount != 0) amount += bflow::random(b, static_cast<int>(v & 0xFF), 0);
        }
        if (t < kFirstMonster) amount = std::min(amount, kPartyHealCap);
        s.at(BattleState::kHitValue) = amount;
        s.at(BattleState::kHitKind) = kHitHpRestore;
        bflow::writeHitRecord(b, t);
        postResult(b, amount, kResultHpRestored);
        s.at(BattleState::kResultSelector) = 1;
    }
    // The line index is one higher during the MP half, whether or not HP was restored, and is
    // taken back at the end so the caller finds it unchanged.
    s.at(BattleState::kLineIndex) += 1;
    if ((f & kRestoreMp) != 0) {
        // MP ignores the base, the random part and the party cap: a multiplier of 3 gives 30, and
        // 15 gives the target's maximum MP.
        const int32_t amount = (y & 0xFF) == kFullRestore ? b.work->unitWord(t, effunit::kMaxMp) : static_cast<int32_t>(y * kMpPerStep);
        s.at(BattleState::kHitValue) = amount;
        s.at(BattleState::kHitKind) = kHitMpRestore;
        bflow::writeHitRecord(b, t);
        postResult(b, amount, kResultMpRestored);
    }
    s.at(BattleState::kResultSelector) = 0;
    s.at(BattleState::kLineIndex) -= 1;
}

void bflow::effectHealByActorStat(SceneBattle& b) {
    beffect::forEachTarget(b, [&b] {
        // Loaded again for each target, so nothing left in the work fields by the previous one
        // carries over. The random part is drawn per target too, so amounts can differ within one
        // heal.
        bflow::loadStatHealParams(b);
        bflow::computeRestoreAmount(b);
    });
    b.state->at(BattleState::kMissMarker) = 0;
}

void bflow::effectCureAndHeal(SceneBattle& b) {
    using namespace brestore;
    beffect::forEachTarget(b, [&b] {
        const int arg1 = effectByte(b, kEffectArg1);
        b.wr16(effimage::kWorkA, static_cast<uint32_t>(arg1));
        b.wr16(effimage::kWorkB, static_cast<uint32_t>(effectByte(b, kEffectArg2)));
        // The cure must run before the heal parameters are loaded, because both take their
        // arguments from work fields A and B. An arg 1 of 0x45 is passed whole to the cure, then
        // its 0x40 bit starts a heal with multiplier 5.
        bflow::cureStatuses(b);
        if ((arg1 & kCureAlsoHeals) != 0) {
            bflow::loadStatHealParams(b);
            bflow::computeRestoreAmount(b);
        }
    });
    b.state->at(BattleState::kMissMarker) = 0;
}

void bflow::effectSacrificeHeal(SceneBattle& b) {
    using namespace brestore;
    BattleState& s = *b.state;
    // The targets are healed first, by an amount that comes from the actor's stat and not from the
    // HP given up. The actor's remaining HP is read afterwards and recorded as a damage hit on the
    // actor.
    bflow::effectHealByActorStat(b);
    const int actor = s.at(BattleState::kActingUnit);
    const int32_t hp = b.work->unitWord(actor, effunit::kHp);
    s.at(BattleState::kHitValue) = hp;
    s.at(BattleState::kHitKind) = kHitHpDamage;
    bflow::writeHitRecord(b, actor);
    s.at(BattleState::kResultSelector) = 0;
    postResult(b, hp, kResultHpRestored);
    s.at(BattleState::kMissMarker) = 0;
}

void bflow::effectItemRestore(SceneBattle& b) {
    beffect::forEachTarget(b, [&b] { brestore::restoreByItem(b); });
    b.state->at(BattleState::kMissMarker) = 0;
}

void bflow::effectItemRevive(SceneBattle& b) {
    using namespace brestore;
    beffect::forEachTarget(b, [&b] {
        // The same info byte that restoreByItem masks for its base. For 0x4A the cure receives the
        // whole byte, bit 0x40 asks for a restore as well, and the base of that restore is 0x0A,
        // or 10.
        const int m = itemInfo(b)[kItemBase] & 0xFF;
        b.wr16(effimage::kWorkA, static_cast<uint32_t>(m));
        bflow::cureStatuses(b);
        if ((m & kCureAlsoHeals) != 0) restoreByItem(b);
    });
    b.state->at(BattleState::kMissMarker) = 0;
}

void bflow::effectClearDownFlag(SceneBattle& b) {
    // Handles the current target alone, with no loop over targets. The target has to be loaded
    // before kTargetIndex is read, and the other bits of the status byte are kept.
    bflow::loadCurrentTarget(b);
    const int t = b.state->at(BattleState::kTargetIndex);
    b.work->setUnitByte(t, effunit::kStatus, static_cast<uint8_t>(b.work->unitByte(t, effunit::kStatus) & ~brestore::kDown));
    b.state->at(BattleState::kMissMarker) = 0;
}
