// The experience of a won battle: the members in the fight take the whole
// total and gain their levels, the characters who joined the party but sat
// the fight out take three quarters of it.
#include <algorithm>
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/flow/results/BattleExperience.h"
#include "battle/flow/results/BattleTechLearning.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace bexp {

constexpr int32_t kExperienceCap = 9999999;
constexpr int32_t kExperienceGiven = 0x80;  // result flag
constexpr int32_t kLevelGained = 0x80;      // level flag
constexpr int32_t kEmptySlot = 0x80;        // unit id low byte: no member
constexpr int32_t kNotInFight = 0x80;       // member unit map entry
constexpr int kUnitStatus = 29;
constexpr uint8_t kDefeated = 0x80;
constexpr int kUnitLevel = 18;              // the level shown in battle
// Reserve characters take 15/20 of the total.
constexpr int32_t kReserveShare = 15;
constexpr int32_t kReserveParts = 20;
// gainExperience raises at most one level a call, and no character passes
// level 99: a spending loop that has not ended by then never will.
constexpr int kMaxLevelCalls = 100;

void addToTotal(CharaData& chara, int32_t points) {
    const int64_t sum = static_cast<int64_t>(chara.experience()) + points;
    chara.experience() = static_cast<int32_t>(std::min<int64_t>(sum, kExperienceCap));
}

}  // namespace bexp

void bflow::awardExperience(SceneBattle& b) {
    using namespace bexp;
    BattleState& s = *b.state;
    CommonData& common = b.gameWork->commonData;
    const int32_t total = s.at(BattleState::kExperienceTotal);
    for (int k = 0; k < SceneBattle::kPartySlots; ++k) {
        int32_t remaining = total;
        int32_t& gained = s.at(BattleState::kLevelsGained + k);
        gained = 0;
        const int32_t c = s.at(BattleState::kUnitIds + k);
        if ((c & kEmptySlot) != 0 || c < 0 || c >= CommonData::kCharacters) continue;
        addToTotal(common.characters[c], total);
        if ((b.work->unitByte(k, kUnitStatus) & kDefeated) != 0) continue;
        for (int call = 0; remaining != 0 && call < kMaxLevelCalls; ++call) {
            s.at(BattleState::kResultFlags) |= kExperienceGiven;
            if (common.gainExperience(c, remaining)) {
                gained += 1;
                s.at(BattleState::kLevelFlags + k) |= kLevelGained;
            }
        }
        if (gained > 0) {
            common.recalcLevelStats(c);
            b.work->setUnitByte(k, kUnitLevel, static_cast<uint8_t>(common.characters[c].level()));
        }
    }
    bflow::learnTechsAfterBattle(b);
    bflow::awardReserveExperience(b);
}

void bflow::awardReserveExperience(SceneBattle& b) {
    using namespace bexp;
    BattleState& s = *b.state;
    CommonData& common = b.gameWork->commonData;
    const int32_t total = s.at(BattleState::kExperienceTotal);
    const int32_t joined = common.names.characterMask() & 0xFF;
    for (int c = 0; c < CommonData::kCharacters; ++c) {
        if ((joined & (0x80 >> c)) == 0 || (s.at(BattleState::kMemberSlotOfChar + c) & kNotInFight) == 0) continue;
        int32_t share = static_cast<int32_t>(static_cast<int64_t>(total) * kReserveShare / kReserveParts);
        addToTotal(common.characters[c], share);
        s.at(BattleState::kResultFlags) |= kExperienceGiven;
        if (common.gainExperience(c, share)) common.recalcLevelStats(c);
        for (int call = 0; share != 0 && call < kMaxLevelCalls; ++call) {
            s.at(BattleState::kResultFlags) |= kExperienceGiven;
            common.gainExperience(c, share);
        }
    }
}
