// The combination-technique entry of a member's technique list.
#include "battle/BattleComboEntry.h"

#include <cstddef>
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/flow/BattleUnitRules.h"
#include "core/state/BattleData.h"
#include "core/state/BattleState.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace {

// The three-member techniques and where their learned flags are kept: tech
// t's flag is bit 7 of start-record word 29 + (t - 102).
constexpr int kFirstComboTech = 102;
constexpr int kLastComboTech = 116;
constexpr int kComboLearnedWord = 29;
constexpr int32_t kComboLearnedBit = 0x80;
constexpr int kComboEntry = 18;          // the list entry the technique takes
constexpr int kComboMembers = 3;
constexpr int kBaseMemberRow = 0;        // tech base byte 0: the participants' row
constexpr int kBaseMpIndex = 5;          // tech base bytes 5-7: the participants' MP indices
constexpr int kIndexMask = 0x7F;
constexpr int kAreaMask = 0x3F;
constexpr int32_t kNoCost = 0xFF;
constexpr int kEntryTech = 0;
constexpr int kEntryTarget = 1;
constexpr int kEntryArea = 2;
constexpr int kEntryCosts = 3;           // 3-5: MP cost per party slot, 0xFF not taking part
constexpr int kEntryPartners = 6;        // the other two participants' slots, high and low nibble
constexpr int kEntryMemberCount = 7;

}  // namespace

void bstart::buildComboEntry(SceneBattle& b, int slot) {
    if (slot < 0 || slot >= SceneBattle::kPartySlots) return;
    const BattleState& s = *b.state;
    const int32_t own = s.at(BattleState::kUnitIds + slot);
    if (own < 0 || own >= CommonData::kCharacters) return;
    const CommonData& common = b.gameWork->commonData;
    const TechnicDataTables& t = common.technicTables;
    for (int tech = kFirstComboTech; tech <= kLastComboTech; ++tech) {
        if ((common.startRecord[kComboLearnedWord + tech - kFirstComboTech] & kComboLearnedBit) == 0) continue;
        const auto& base = t.technicBase.row(static_cast<size_t>(tech));
        const auto& members = t.technicMembers[static_cast<size_t>(base[kBaseMemberRow] & kIndexMask)];
        int slots[kComboMembers];
        bool inParty = true;
        for (int i = 0; i < kComboMembers; ++i) {
            slots[i] = bunitrule::unitOfCharacter(s, members[static_cast<size_t>(i)]);
            inParty = inParty && slots[i] < SceneBattle::kPartySlots;
        }
        if (!inParty) continue;
        int32_t* e = b.gameWork->battleData.techEntry(slot, kComboEntry);
        const auto& data = t.technicData1.row(static_cast<size_t>(tech));
        e[kEntryTech] = tech;
        e[kEntryTarget] = data[0];
        e[kEntryArea] = data[1] & kAreaMask;
        for (int i = 0; i < kComboMembers; ++i) e[kEntryCosts + i] = kNoCost;
        for (int i = 0; i < kComboMembers; ++i) {
            const int32_t cost = t.mpOf(static_cast<size_t>(base[static_cast<size_t>(kBaseMpIndex + i)] & kIndexMask));
            e[kEntryCosts + slots[i]] = bunitrule::reducedMpCost(cost, bunitrule::unitAccessory(s, slots[i]));
        }
        // The partners as seen from this member: (c, b) for the first
        // participant, (c, a) for the second, (a, b) for the third.
        const int a = slots[0], bb = slots[1], c = slots[2];
        const int pair = slot == a ? (c << 4 | bb) : slot == bb ? (c << 4 | a) : (a << 4 | bb);
        e[kEntryPartners] = pair;
        e[kEntryMemberCount] = kComboMembers;
        return;
    }
}
