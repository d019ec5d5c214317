/*
 * Decides which techs a character's pages list, which of them can be used outside battle, and what
 * a healing tech does there. buildPageLists sorts the tech rows by number of participants, and
 * canUseTech checks a single entry. useFieldTech computes the heal per front slot, checks MP and
 * need, takes the MP and applies the heal. Heal amounts travel in the item rules' ItemEffect
 * records, so member lookup, the test for need and the write to the characters are shared with
 * items.
 */
#include "menu/pages/TechRules.h"

#include <algorithm>
#include <iterator>

#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "platform/Crt.h"

namespace nsTech {

namespace {

constexpr int kTechRows = 116;
constexpr int kPartySlots = 9;
constexpr int kFrontSlots = nsItemUse::kFrontSlots;
// Play variable whose bit (1 << c) lets character c see a gated next tech.
constexpr int kTechUnlockVar = 480;
// Base record byte 0 bit 7: the next-to-learn tech is gated by that variable.
constexpr int kBaseGateByte = 0;
constexpr uint8_t kBaseGateBit = 0x80;
// Base record byte 14 bit 0: the tech works outside battle.
constexpr int kBaseFieldByte = 14;
constexpr uint8_t kBaseFieldBit = 0x01;
// Techs from this number on restore nothing from the menu.
constexpr int kFirstNonHealingTech = 56;
// Data0 record byte 1: power in bits 0-4, bit 6 caps the heal at max HP.
constexpr int kData0HealByte = 1;
constexpr uint8_t kHealPowerMask = 0x1F;
constexpr uint8_t kHealCappedBit = 0x40;
constexpr int32_t kHealLimit = 999;
constexpr int kRandomTableSize = 256;
// Status value 3 of the caster scales the heal.
constexpr int kHealStatusIndex = 3;

const CharaData* techCharacter(const CommonData& common, int c) {
    return c >= 0 && c < CommonData::kCharacters ? &common.characters[c] : nullptr;
}

// The MP character pays for e: the cost in its participant column (0 when it
// takes no part).
int32_t memberCost(const TechListEntry& e, int character) {
    // ids and mp are parallel columns, so the position of the character's id also finds its cost.
    for (size_t g = 0; g < std::size(e.ids); ++g) {
        if (e.ids[g] == character) return e.mp[g];
    }
    return 0;
}

bool inParty(const CommonData& common, int p, bool reserveUnlocked) {
    // Until the reserve is unlocked, only a character in the front three slots counts as present.
    const int slots = reserveUnlocked ? kPartySlots : kFrontSlots;
    for (int s = 0; s < slots; ++s) {
        if (common.playData->partyOrder[s] == p) return true;
    }
    return false;
}

}  // namespace

void buildPageLists(const CommonData& common, int c, bool reserveUnlocked, PageLists& pages) {
    // Cleared before the play data check, so a missing game leaves empty pages instead of old
    // entries.
    for (auto& page : pages) page.clear();
    if (!common.playData) return;
    for (int l = 0; l < kTechRows; ++l) {
        const TechListEntry e = TechListEntry::fromWords(common.techList[l]);
        if (e.kind == TechListEntry::kUnavailable) continue;
        // The gate applies only to a tech still to be learned; for character 2 it tests bit value
        // 4 of the variable.
        if (e.kind == TechListEntry::kNextToLearn &&
            (common.technicTables.technicBase.row(e.tech)[kBaseGateByte] & kBaseGateBit) &&
            !(common.playData->vars[kTechUnlockVar] & (1 << c))) {
            continue;
        }
        int count = 0;
        bool takesPart = false;
        bool allPresent = true;
        for (uint8_t p : e.ids) {
            if (p == TechListEntry::kNone) continue;
            ++count;
            takesPart = takesPart || p == c;
            allPresent = allPresent && inParty(common, p, reserveUnlocked);
        }
        // A tech for one lands on page 0, one for three on page 2. takesPart guarantees a count of
        // at least 1, so the index cannot go below 0.
        if (takesPart && allPresent) pages[count - 1].push_back(e);
    }
}

bool hasFieldFlag(const CommonData& common, int tech) {
    if (tech < 0) return false;
    return (common.technicTables.technicBase.row(static_cast<size_t>(tech))[kBaseFieldByte] & kBaseFieldBit) != 0;
}

bool canUseTech(const CommonData& common, const TechListEntry& e, int memberIndex, int activeCount, int character) {
    const CharaData* found = techCharacter(common, character);
    if (!found || e.kind != TechListEntry::kLearned || !hasFieldFlag(common, e.tech)) return false;
    CharaData chara = *found;  // the accessors are not const
    // MP equal to the cost is enough.
    return memberIndex < activeCount && chara.mp() >= memberCost(e, character);
}

void computeFieldTechHeal(const CommonData& common, int tech, int caster, nsItemUse::ItemEffect out[3],
                          int randomValue) {
    for (int s = 0; s < kFrontSlots; ++s) out[s] = nsItemUse::ItemEffect{};
    const CharaData* from = techCharacter(common, caster);
    if (tech >= kFirstNonHealingTech || tech < 0 || !from || !common.playData) return;
    CharaData casterData = *from;  // the accessors are not const
    const int32_t s = casterData.status()[kHealStatusIndex];
    const uint8_t data = common.technicTables.technicData0.row(static_cast<size_t>(tech))[kData0HealByte];
    const int32_t power = data & kHealPowerMask;
    const bool capped = (data & kHealCappedBit) != 0;
    // C++ keeps the sign of a remainder, so -1 % 256 is -1; adding 256 and reducing again gives
    // 255, and the index stays inside the table.
    int i = ((randomValue % kRandomTableSize) + kRandomTableSize) % kRandomTableSize;
    for (int slot = 0; slot < kFrontSlots; ++slot) {
        const int32_t member = common.playData->partyOrder[slot];
        const CharaData* found = techCharacter(common, member & 0xFF);
        if (!(member & PlayData::kEmptySlot) && found) {
            CharaData target = *found;
            // With status 20, power 5 and a table value of 128, the random part is 128 * 21 >> 8 =
            // 10 and the fixed part 100, so the heal is 110. A capped tech on a target with 90
            // maximum HP gives 90.
            int32_t v = ((common.randomTable[i] * (s + 1)) >> 8) & 0xFF;
            v += power * s;
            out[slot].hp = std::min(v, capped ? target.maxHp() : kHealLimit);
        }
        // Advances for empty slots too, so a slot's random value does not depend on who else is
        // present.
        i = (i + 1) % kRandomTableSize;
    }
}

void computeFieldTechHeal(const CommonData& common, int tech, int caster, nsItemUse::ItemEffect out[3]) {
    computeFieldTechHeal(common, tech, caster, out, platform::crt::rand());
}

std::vector<int> applyFieldTechHeal(CommonData& common, int mode, int target, const nsItemUse::ItemEffect values[3]) {
    // Each member takes its own slot's value: with a gap in the front party,
    // member and slot numbers differ.
    return nsItemUse::applyItemEffectPass(common, nsItemUse::kUseHp, mode, target, values);
}

TechUseResult useFieldTech(CommonData& common, const TechListEntry& e, int memberIndex, int character, int target,
                           int randomValue) {
    TechUseResult result;
    const int mode = e.targetType == 1 ? nsItemUse::kTargetParty : nsItemUse::kTargetOne;
    // Without play data no slot is found, so the next line does not read partyOrder.
    const int slot = nsItemUse::frontSlotOfMember(common, memberIndex);
    const int caster = slot < 0 ? 0 : common.playData->partyOrder[slot] & 0xFF;
    nsItemUse::ItemEffect values[kFrontSlots];
    computeFieldTechHeal(common, e.tech, caster, values, randomValue);
    const int32_t cost = memberCost(e, character);
    CharaData* chara = character >= 0 && character < CommonData::kCharacters ? &common.characters[character] : nullptr;
    // Both refusals return before any character is changed, so a failed use costs no MP.
    if (!chara || chara->mp() < cost) {
        result.outcome = TechUseOutcome::kTooLittleMp;
        return result;
    }
    if (!nsItemUse::itemUseHelps(common, mode, target, values, nsItemUse::kUseHp)) {
        result.outcome = TechUseOutcome::kNothingToHeal;
        return result;
    }
    // The heal values were computed earlier, so paying first does not alter them.
    chara->mp() = std::clamp(chara->mp() - cost, 0, std::max(chara->maxMp(), 0));
    result.amounts = applyFieldTechHeal(common, mode, target, values);
    result.outcome = TechUseOutcome::kUsed;
    return result;
}

}  // namespace nsTech
