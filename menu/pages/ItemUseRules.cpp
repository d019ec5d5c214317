/*
 * Works out what an item gives each front party slot and writes it into the characters. Effects
 * are computed per slot into ItemEffect records, turned into use flags, tested for whether anyone
 * would gain, and then applied one field per pass. Targets arrive as member indexes, which count
 * occupied slots only, so frontSlotOfMember translates them before a record or a character is
 * looked up. The characters in CommonData are the shared state; computing and testing work on
 * copies, and only applying changes them.
 */
#include "menu/pages/ItemUseRules.h"

#include <algorithm>

#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "platform/Crt.h"

namespace nsItemUse {

namespace {

// Effect flags of an item's info record (low byte of word 0).
constexpr int32_t kUseRestoreByFormula = 0x80;
constexpr int32_t kUseRandomRestore = 0x10;
constexpr int32_t kUseFullRestore = 0x08;
constexpr int32_t kUseCapsule = 0x02;
// restoreWhich (word 1): which of HP and MP the formula restores.
constexpr int32_t kUseRestoreHp = 0x80;
constexpr int32_t kUseRestoreMp = 0x40;
// A multiplier of 15 restores to the maximum.
constexpr int32_t kUseMultiplierToMax = 15;
constexpr int32_t kUseMultiplierMask = 0x0F;
constexpr int32_t kUseBaseMask = 0x3F;
// Random restore: the draw as a percentage picks the first outcome it is
// below: both full, HP full, 30 MP, else 50 HP.
constexpr int kUseRandomBothFull = 5;
constexpr int kUseRandomHpFull = 20;
constexpr int kUseRandomSomeMp = 50;
constexpr int32_t kUseRandomMpAmount = 30;
constexpr int32_t kUseRandomHpAmount = 50;
// The three capsule items.
constexpr int32_t kUseCapsule1Item = 0x4011;
constexpr int32_t kUseCapsule2Item = 0x4012;
constexpr int32_t kUseCapsule3Item = 0x4013;
// Caps of the values the capsules raise.
constexpr int32_t kUseCapsule12Cap = 99;
constexpr int32_t kUseCapsule3Cap = 16;
// Word of the menu record holding the target mode; its low 7 bits of 1
// mean the whole party.
constexpr int kUseTargetModeWord = 2;
constexpr int32_t kUseTargetModeMask = 0x7F;
constexpr int32_t kUsePartyTargetMode = 1;

// Without play data every slot counts as empty. Code that first finds a slot through this test can
// therefore read playData without checking it again.
bool slotOccupied(const CommonData& common, int slot) {
    return common.playData && !(common.playData->partyOrder[slot] & PlayData::kEmptySlot);
}

// Character of an occupied slot, or null when the entry is not 0-6.
const CharaData* slotCharacter(const CommonData& common, int slot) {
    const int32_t c = common.playData->partyOrder[slot] & 0xFF;
    return c >= 0 && c < CommonData::kCharacters ? &common.characters[c] : nullptr;
}

// The values capsules raise: 1 and 2 in the growth bases, 3 a statistic;
// the refusal test reads the computed status values they feed.
int32_t& capsuleBase(CharaData& chara, int kind) {
    // Returns a reference, so the caller's assignment lands in the character itself.
    return kind == 1 ? chara.growthBase()[0] : kind == 2 ? chara.growthBase()[4] : chara.stats()[2];
}

}  // namespace

void computeItemEffects(const CommonData& common, int32_t id, ItemEffect out[kFrontSlots], int randomValue) {
    // Clearing comes first, so a negative id and empty slots leave zeros rather than a caller's
    // old values.
    for (int s = 0; s < kFrontSlots; ++s) out[s] = ItemEffect{};
    if (id < 0) return;
    const auto& info = common.itemTables.itemInfoData.row(static_cast<size_t>(itemIndex(id)));
    const int32_t flags = info[0] & 0xFF;
    const int32_t which = info[1] & 0xFF;
    const int32_t multiplier = info[2] & kUseMultiplierMask;
    const int32_t base = info[3] & kUseBaseMask;
    int percent = 0;
    if (flags & kUseRandomRestore) {
        // Drawn once before the loop, so every slot gets the same outcome. The mask keeps the
        // table index within 0-255. A table value of 127 gives 12700 >> 8 = 49, which picks 30 MP;
        // 128 gives 50, which is no longer below 50 and picks 50 HP.
        percent = (common.randomTable[randomValue & 0xFF] * 100) >> 8;
    }
    for (int s = 0; s < kFrontSlots; ++s) {
        if (!slotOccupied(common, s)) continue;
        const CharaData* chara = slotCharacter(common, s);
        if (!chara) continue;
        CharaData c = *chara;  // the accessors are not const
        ItemEffect& e = out[s];
        if (flags & kUseRestoreByFormula) {
            // Multiplier 3 with base 20 gives 60; multiplier 15 ignores the base and gives the
            // character's own maximum.
            if (which & kUseRestoreHp) e.hp = multiplier == kUseMultiplierToMax ? c.maxHp() : multiplier * base;
            if (which & kUseRestoreMp) e.mp = multiplier == kUseMultiplierToMax ? c.maxMp() : multiplier * base;
        }
        if (flags & kUseRandomRestore) {
            if (percent < kUseRandomBothFull) {
                e.hp = c.maxHp();
                e.mp = c.maxMp();
            } else if (percent < kUseRandomHpFull) {
                e.hp = c.maxHp();
            } else if (percent < kUseRandomSomeMp) {
                e.mp = kUseRandomMpAmount;
            } else {
                e.hp = kUseRandomHpAmount;
            }
        }
        // Assigned after the other two rules, so its full amounts replace theirs when an item has
        // several flags set.
        if (flags & kUseFullRestore) {
            e.hp = c.maxHp();
            e.mp = c.maxMp();
        }
        if (flags & kUseCapsule) {
            if (id == kUseCapsule1Item) e.capsule1 = 1;
            if (id == kUseCapsule2Item) e.capsule2 = 1;
            if (id == kUseCapsule3Item) e.capsule3 = 1;
        }
    }
}

void computeItemEffects(const CommonData& common, int32_t id, ItemEffect out[kFrontSlots]) {
    // Takes a number from the generator on each call, even for an item without the random flag.
    computeItemEffects(common, id, out, platform::crt::rand());
}

int capsuleKindOf(const CommonData& common, int32_t id) {
    ItemEffect effects[kFrontSlots];
    computeItemEffects(common, id, effects);
    if (effects[0].capsule1 > 0) return 1;
    if (effects[0].capsule2 >= 1) return 2;
    return effects[0].capsule3 > 0 ? 3 : 0;
}

int useFlagsOf(const ItemEffect& e) {
    return (e.hp > 0 ? kUseHp : 0) | (e.mp > 0 ? kUseMp : 0) | (e.capsule1 > 0 ? kUseCapsule1 : 0) |
           (e.capsule2 > 0 ? kUseCapsule2 : 0) | (e.capsule3 > 0 ? kUseCapsule3 : 0);
}

int useFlagsForTarget(const CommonData& common, const ItemEffect effects[kFrontSlots], int target) {
    const int slot = frontSlotOfMember(common, target);
    // No such member gives no flags, and itemUseHelps then reports false.
    return slot < 0 ? 0 : useFlagsOf(effects[slot]);
}

int targetModeOf(const CommonData& common, int32_t id) {
    if (id < 0) return kTargetOne;
    const int32_t mode = common.itemTables.itemMenuData.row(static_cast<size_t>(itemIndex(id)))[kUseTargetModeWord];
    return (mode & kUseTargetModeMask) == kUsePartyTargetMode ? kTargetParty : kTargetOne;
}

int frontSlotOfMember(const CommonData& common, int member) {
    if (member < 0) return -1;
    for (int s = 0; s < kFrontSlots; ++s) {
        if (!slotOccupied(common, s)) continue;
        // Counts down over occupied slots: with slots 0 and 2 filled, member 1 passes slot 0 and
        // stops at slot 2.
        if (member-- == 0) return s;
    }
    return -1;
}

int frontMemberCount(const CommonData& common) {
    int n = 0;
    for (int s = 0; s < kFrontSlots; ++s) n += slotOccupied(common, s) ? 1 : 0;
    return n;
}

// One target with room to gain is enough, so a party use goes ahead even when the others are full.
// The amounts are not consulted, only the flags and current values: HP and MP are compared with
// their maximum, capsule values with their cap.
bool itemUseHelps(const CommonData& common, int mode, int target, const ItemEffect[kFrontSlots], int flags) {
    const int n = frontMemberCount(common);
    for (int i = 0; i < n; ++i) {
        if (mode != kTargetParty && i != target) continue;
        const CharaData* found = slotCharacter(common, frontSlotOfMember(common, i));
        if (!found) continue;
        CharaData c = *found;
        if ((flags & kUseHp) && c.hp() != c.maxHp()) return true;
        if ((flags & kUseMp) && c.mp() != c.maxMp()) return true;
        if ((flags & kUseCapsule1) && c.status()[0] < kUseCapsule12Cap) return true;
        if ((flags & kUseCapsule2) && c.status()[3] < kUseCapsule12Cap) return true;
        if ((flags & kUseCapsule3) && c.status()[2] < kUseCapsule3Cap) return true;
    }
    return false;
}

std::vector<int> applyItemEffectPass(CommonData& common, int flags, int mode, int target,
                                     const ItemEffect effects[kFrontSlots]) {
    const int n = frontMemberCount(common);
    std::vector<int> result(static_cast<size_t>(n), -1);
    // Isolates the lowest set bit: HP and MP together are 3, and 3 & -3 is 1, so this pass changes
    // HP only; MP alone is 2 and stays 2.
    const int lowest = flags & -flags;
    for (int i = 0; i < n; ++i) {
        if (mode != kTargetParty && i != target) continue;
        // The member's own slot record: with a gap in the party, member and
        // slot numbers differ.
        const int slot = frontSlotOfMember(common, i);
        const int32_t c = common.playData->partyOrder[slot] & 0xFF;
        if (c < 0 || c >= CommonData::kCharacters) continue;
        CharaData& chara = common.characters[c];
        const ItemEffect& e = effects[slot];
        int amount = 0;
        switch (lowest) {
        case kUseHp:
            // At 80 of 100 HP a gain of 50 stops at 100, yet the reported amount stays 50. The
            // inner max keeps the upper bound from falling below 0, as std::clamp requires.
            chara.hp() = std::clamp(chara.hp() + e.hp, 0, std::max(chara.maxHp(), 0));
            amount = e.hp;
            break;
        case kUseMp:
            chara.mp() = std::clamp(chara.mp() + e.mp, 0, std::max(chara.maxMp(), 0));
            amount = e.mp;
            break;
        case kUseCapsule1:
        case kUseCapsule2:
        case kUseCapsule3: {
            const int kind = lowest == kUseCapsule1 ? 1 : lowest == kUseCapsule2 ? 2 : 3;
            const int32_t add = kind == 1 ? e.capsule1 : kind == 2 ? e.capsule2 : e.capsule3;
            const int32_t cap = kind == 3 ? kUseCapsule3Cap : kUseCapsule12Cap;
            int32_t& value = capsuleBase(chara, kind);
            // A base of 99 plus 1 stays at the cap of 99. The value is stored before
            // recalcLevelStats runs, so the recalculation can see it.
            value = std::min(value + add, cap);
            common.recalcLevelStats(c);
            amount = add;
            break;
        }
        default: break;
        }
        result[static_cast<size_t>(i)] = amount;
    }
    return result;
}

std::vector<std::vector<int>> applyItemEffects(CommonData& common, int mode, int target,
                                               const ItemEffect effects[kFrontSlots], int flags) {
    std::vector<std::vector<int>> passes;
    passes.push_back(applyItemEffectPass(common, flags, mode, target, effects));
    // The first pass took only the HP bit, so MP needs its own pass. Other combinations get the
    // single pass.
    if (flags == (kUseHp | kUseMp)) passes.push_back(applyItemEffectPass(common, kUseMp, mode, target, effects));
    return passes;
}

}  // namespace nsItemUse
