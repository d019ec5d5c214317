// Restoration and revival: the restore amount of HP and MP heals, the heal
// by the actor's stat, cure-and-heal, the sacrifice heal, the three item
// kinds that restore and revive, and the clearing of the down flag.
#include <algorithm>
#include <array>
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/ai/BattleRandom.h"
#include "battle/flow/BattleEffectAddresses.h"
#include "battle/flow/BattleEffectSupport.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/ItemSlot.h"

namespace brestore {

using namespace beffect;

constexpr int kHealMultiplierMask = 0x1F;
constexpr int kFullRestore = 0x0F;      // multiplier naming the whole maximum
constexpr int kRoundAmount = 50;        // amounts not a multiple of this get a random part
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

const std::array<int32_t, 4>& itemInfo(SceneBattle& b) {
    return b.gameWork->commonData.itemTables.itemInfoData.row(static_cast<size_t>(itemIndex(word(b, BattleState::kActionId))));
}

void clearHealWords(SceneBattle& b) {
    b.wr16(effimage::kWorkA, 0);
    b.wr16(effimage::kWorkB, 0);
    b.wr8(effimage::kWorkC, 0);
}

// An item's restore: base, multiplier and flags from its info record.
void restoreByItem(SceneBattle& b) {
    const auto& info = itemInfo(b);
    clearHealWords(b);
    b.wr16(effimage::kWorkA, static_cast<uint32_t>(info[kItemBase] & kItemBaseMask));
    b.wr16(effimage::kWorkB, static_cast<uint32_t>(info[kItemMultiplier] & kItemMultiplierMask));
    b.wr8(effimage::kWorkC, static_cast<uint32_t>(info[kItemRestoreFlags] & 0xFF));
    b.computeRestoreAmount();
}

// Value and kind of the current target's result record in the current entry.
void postResult(SceneBattle& b, int32_t value, int kind) {
    b.actionRecordOffset();
    const int offset = static_cast<int>(b.rd8(effimage::kTargetRecordOffset));
    resultInt(b, offset, kResultValueInt) = value;
    resultInt(b, offset, kResultKindInt) = kind;
}

}  // namespace brestore

void SceneBattle::loadStatHealParams() {
    using namespace brestore;
    clearHealWords(*this);
    wr16(effimage::kWorkA, work->unitByte(state->at(BattleState::kActingUnit), effunit::kStat57));
    wr16(effimage::kWorkB, static_cast<uint32_t>(effectByte(*this, kEffectArg1) & kHealMultiplierMask));
    wr8(effimage::kWorkC, static_cast<uint32_t>(effectByte(*this, kEffectArg2)));
}

void SceneBattle::computeRestoreAmount() {
    using namespace brestore;
    BattleState& s = *state;
    const int t = s.at(BattleState::kTargetIndex);
    const uint32_t v = rd16(effimage::kWorkA);
    const uint32_t y = rd16(effimage::kWorkB);
    const uint8_t f = static_cast<uint8_t>(rd8(effimage::kWorkC));
    if ((f & kRestoreHp) != 0) {
        int32_t amount = 0;
        if ((y & 0xFF) == kFullRestore) {
            amount = work->unitWord(t, effunit::kMaxHp);
        } else {
            amount = static_cast<int32_t>((v * y) & 0xFFFF);
            // The random part is below V, except for V = 255, whose draw is
            // the random table's byte itself.
            if (amount % kRoundAmount != 0) amount += battleai::random(*this, static_cast<int>(v & 0xFF), 0);
        }
        if (t < kFirstMonster) amount = std::min(amount, kPartyHealCap);
        s.at(BattleState::kHitValue) = amount;
        s.at(BattleState::kHitKind) = kHitHpRestore;
        writeHitRecord(t);
        postResult(*this, amount, kResultHpRestored);
        s.at(BattleState::kResultSelector) = 1;
    }
    s.at(BattleState::kLineIndex) += 1;
    if ((f & kRestoreMp) != 0) {
        const int32_t amount = (y & 0xFF) == kFullRestore ? work->unitWord(t, effunit::kMaxMp) : static_cast<int32_t>(y * kMpPerStep);
        s.at(BattleState::kHitValue) = amount;
        s.at(BattleState::kHitKind) = kHitMpRestore;
        writeHitRecord(t);
        postResult(*this, amount, kResultMpRestored);
    }
    s.at(BattleState::kResultSelector) = 0;
    s.at(BattleState::kLineIndex) -= 1;
}

void SceneBattle::effectHealByActorStat() {
    beffect::forEachTarget(*this, [this] {
        loadStatHealParams();
        computeRestoreAmount();
    });
    state->at(BattleState::kMissMarker) = 0;
}

void SceneBattle::effectCureAndHeal() {
    using namespace brestore;
    beffect::forEachTarget(*this, [this] {
        const int arg1 = effectByte(*this, kEffectArg1);
        wr16(effimage::kWorkA, static_cast<uint32_t>(arg1));
        wr16(effimage::kWorkB, static_cast<uint32_t>(effectByte(*this, kEffectArg2)));
        cureStatuses();
        if ((arg1 & kCureAlsoHeals) != 0) {
            loadStatHealParams();
            computeRestoreAmount();
        }
    });
    state->at(BattleState::kMissMarker) = 0;
}

void SceneBattle::effectSacrificeHeal() {
    using namespace brestore;
    BattleState& s = *state;
    effectHealByActorStat();
    const int actor = s.at(BattleState::kActingUnit);
    const int32_t hp = work->unitWord(actor, effunit::kHp);
    s.at(BattleState::kHitValue) = hp;
    s.at(BattleState::kHitKind) = kHitHpDamage;
    writeHitRecord(actor);
    s.at(BattleState::kResultSelector) = 0;
    postResult(*this, hp, kResultHpRestored);
    s.at(BattleState::kMissMarker) = 0;
}

void SceneBattle::effectItemRestore() {
    beffect::forEachTarget(*this, [this] { brestore::restoreByItem(*this); });
    state->at(BattleState::kMissMarker) = 0;
}

void SceneBattle::effectItemRevive() {
    using namespace brestore;
    beffect::forEachTarget(*this, [this] {
        const int m = itemInfo(*this)[kItemBase] & 0xFF;
        wr16(effimage::kWorkA, static_cast<uint32_t>(m));
        cureStatuses();
        if ((m & kCureAlsoHeals) != 0) restoreByItem(*this);
    });
    state->at(BattleState::kMissMarker) = 0;
}

void SceneBattle::effectClearDownFlag() {
    loadCurrentTarget();
    const int t = state->at(BattleState::kTargetIndex);
    work->setUnitByte(t, effunit::kStatus, static_cast<uint8_t>(work->unitByte(t, effunit::kStatus) & ~brestore::kDown));
    state->at(BattleState::kMissMarker) = 0;
}
