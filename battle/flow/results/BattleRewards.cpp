// What a defeated monster leaves behind (experience, gold, tech points and
// its items), an item taken by a steal, and the clearing of the results
// words at the start of a fight.
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/results/BattleRewards.h"
#include "battle/frame/BattleMath.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/ItemSlot.h"
#include "platform/Crt.h"

namespace breward {

constexpr int kFirstMonster = 3;
constexpr int32_t kNoId = 0xFFFF;
constexpr int32_t kSlotLeftFight = 0x40;   // monster slot flag: the slot gives nothing
constexpr int32_t kCommonItemLeft = 0x40;  // reward flag: the common item was not stolen
constexpr int32_t kItemsWon = 0x20;        // result flag
// MonsterGainTable words.
constexpr int kGainExperience = 0;
constexpr int kGainGold = 1;
constexpr int kGainItem = 2;
constexpr int kGainSecondItem = 3;
// The rare monsters 224-229 drop one of six tonics once in a hundred
// defeats and never their table item.
constexpr int32_t kRareMonsterFirst = 224;
constexpr int32_t kRareMonsterLast = 229;
constexpr int kRareDropChance = 100;
constexpr int32_t kRareDropFirstItem = 0x302B;
constexpr int kRareDropItems = 6;
// The common item drops unless the draw of 0-99 is 90 or more.
constexpr int kDropPercent = 90;
constexpr int kChanceEntries = 0;  // won items 0-2: items won by chance
constexpr int kSureEntries = 3;    // won items 3-5: items every defeat gives
constexpr int kEntriesPerKind = 3;
// A stolen battle item (kind 4) whose menu flags have bit 7 can be used in
// this fight: it goes to the thief's reserved-item record.
constexpr int32_t kBattleItemFirst = 0x4000;
constexpr int32_t kBattleItemLast = 0x4FFF;
constexpr int32_t kUsableInBattle = 0x80;
constexpr int32_t kStolenForBattle = 2;  // item-result bit
constexpr int kMenuFlags = 0;
constexpr int kMenuValue = 2;
constexpr int32_t kEmpty = 0xFF;

// Records the item in the first free won-item entry of its kind, unless one
// of them holds it already; three other items fill the kind and the item is
// not recorded.
void recordWonItem(BattleState& s, int first, int32_t item) {
    for (int i = first; i < first + kEntriesPerKind; ++i) {
        int32_t& entry = s.at(BattleState::kWonItems + i);
        if (entry == item) return;
        if (entry != 0) continue;
        entry = item;
        s.at(BattleState::kResultFlags) |= kItemsWon;
        return;
    }
}

}  // namespace breward

void bflow::awardMonsterRewards(SceneBattle& b, int unit) {
    using namespace breward;
    BattleState& s = *b.state;
    const int slot = unit - kFirstMonster;
    if (slot < 0 || slot >= SceneBattle::kMonsterSlots) return;
    // The end of the fight writes these marks back to the field's records.
    s.at(BattleState::kMonsterSlotDefeated + slot) = 1;
    const int32_t id = s.at(BattleState::kMonsterBaseIds + slot);
    if ((s.at(BattleState::kMonsterAiFlags + slot) & kSlotLeftFight) != 0 || id == kNoId) return;
    const auto& gain = b.gameWork->commonData.technicTables.monsterGain.row(static_cast<size_t>(id & kNoId));
    s.at(BattleState::kExperienceTotal) += gain.values[kGainExperience];
    s.at(BattleState::kGoldWon) += gain.values[kGainGold];
    s.at(BattleState::kBattleTechPoints) += gain.byte;
    if (id >= kRareMonsterFirst && id <= kRareMonsterLast) {
        if (platform::crt::rand() % kRareDropChance == 0) {
            s.at(BattleState::kWonItems + kChanceEntries) = kRareDropFirstItem + platform::crt::rand() % kRareDropItems;
            s.at(BattleState::kResultFlags) |= kItemsWon;
        }
        return;
    }
    const int32_t item = gain.values[kGainItem];
    if (item == 0) return;
    if (item == gain.values[kGainSecondItem]) {
        recordWonItem(s, kSureEntries, item);
    } else if ((s.at(BattleState::kMonsterRewardFlags + slot) & kCommonItemLeft) != 0 && bflow::random(b, 100, 0) < kDropPercent) {
        recordWonItem(s, kChanceEntries, item);
    }
}

void bflow::gainStolenItem(SceneBattle& b, int itemId) {
    using namespace breward;
    BattleState& s = *b.state;
    s.at(BattleState::kNoTargetFlag) = 0;
    const int thief = s.at(BattleState::kActingUnit);
    CommonData& common = b.gameWork->commonData;
    if (itemId >= kBattleItemFirst && itemId <= kBattleItemLast) {
        const auto& record = common.itemTables.itemMenuData.row(static_cast<size_t>(itemIndex(itemId)));
        // Only a member has a reserved-item record; an item a monster takes
        // goes to the inventory below.
        if ((record[kMenuFlags] & kUsableInBattle) != 0 && thief >= 0 && thief < SceneBattle::kPartySlots) {
            // An item the record still holds goes back to the list first
            // rather than being overwritten.
            if (b.work->reservedItem[thief][0] != 0) bframe::returnItemToList(b, thief);
            int32_t* reserved = b.work->reservedItem[thief];
            reserved[0] = itemId;
            reserved[1] = record[kMenuValue];
            reserved[2] = record[kMenuFlags] & 0x7F;
            reserved[3] = 1;
            reserved[4] = 0;
            s.at(BattleState::kItemResult) |= kStolenForBattle;
            return;
        }
    }
    if (itemId != 0) common.addItem(itemId, 1);
}

void bflow::clearBattleResults(SceneBattle& b) {
    using namespace breward;
    BattleState& s = *b.state;
    s.at(BattleState::kExperienceTotal) = 0;
    s.at(BattleState::kBattleTechPoints) = 0;
    for (int k = 0; k < SceneBattle::kPartySlots; ++k) {
        s.at(BattleState::kLevelsGained + k) = 0;
        s.at(BattleState::kLevelFlags + k) = 0;
        s.at(BattleState::kTechLearnFlags + k) = 0;
    }
    for (int i = 0; i < SceneBattle::kPartySlots * 8; ++i) s.at(BattleState::kLearnedList + i) = kEmpty;
    for (int i = 0; i < BattleState::kPairListSize; ++i) s.at(BattleState::kPairList + i) = kEmpty;
    s.at(BattleState::kPairCount) = 0;
    s.at(BattleState::kTrioTech) = kEmpty;
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) s.at(BattleState::kMonsterSlotDefeated + k) = 0;
}
