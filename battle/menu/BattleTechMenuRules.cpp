// What the tech list shows: its entries, their pages and the usability test,
// read from the battle state while the logic is parked.
#include "battle/menu/BattleMenu.h"
#include "battle/menu/BattleMenuText.h"
#include "battle/menu/BattleTechMenu.h"
#include "core/state/GameWork.h"

namespace {

// Ids of a member's tech list that mark an empty place, and the two group
// entries (double and triple techs as one command).
constexpr int kTechEmptyA = 251;
constexpr int kTechDoubleGroup = 252;
constexpr int kTechTripleGroup = 253;
constexpr int kTechEmptyB = 254;
constexpr int kTechEmptyC = 255;
// Ids with the high nibble 0xF are never techs.
constexpr int kTechGroupMask = 0xF0;
// Words of a tech record.
constexpr int kTechIdWord = 0;
constexpr int kTechCostWord = 3;      // 3-5: cost for party positions 0-2
constexpr int kTechPartnersWord = 6;  // bits 0-3 and 4-7; low byte 0xFF none
constexpr int kTechMembersWord = 7;   // 1-3: the page is this minus 1
constexpr int kCostNotTaking = 0x80;  // low-byte bit: the position takes no part
constexpr int kNoPartners = 0xFF;
constexpr int kNoSecondPartner = 0xF;
constexpr int kNotReady = 0x80;       // ready-slot bit: the member cannot act
// The tech that needs a particular weapon at the weapon check position.
constexpr int kWeaponTech = 116;
constexpr int kWeaponTechItem = 0x42;
constexpr int kNoPosition = 0xFFFF;
constexpr int kTechRuleWeaponWord = 33;  // the equipped weapon's ItemId (CharaData::weapon)
// Battle unit record: magic points (u16) at byte 7.
constexpr int kUnitMagicPoints = 7;
// Group entries need this many members able to act.
constexpr int kDoubleGroupReady = 2;
constexpr int kTripleGroupReady = 3;
// sfc_btl lines of the group entries' names; kind 37 reads sfc_btl, 40 tech.
constexpr int kSpecialTextKind = 37;
constexpr int kTechNameKind = 40;
constexpr int kDoubleGroupLine = 13;
constexpr int kTripleGroupLine = 14;

bool isEmptyPlace(int id) { return id == kTechEmptyA || id == kTechEmptyB || id == kTechEmptyC; }

bool isPosition(int p) { return p >= 0 && p < BattleWorkRecord::kMembers; }

// A partner can take part: its ready slot holds a member, and the unit that
// slot names is free of a tech lock.
bool partnerAble(const BattleWorkRecord& work, int position) {
    if (!isPosition(position)) return false;
    if ((work.readySlots[position] & kNotReady) != 0) return false;
    const int named = work.readySlots[position] & 0xFF;
    return isPosition(named) && work.techLocks[named] == 0;
}

}  // namespace

bool isBattleTechUsable(const GameWork& game, int techId, int slot) {
    const BattleWorkRecord& work = game.battleData.work;
    const int acting = work.actingMember & 0xFF;
    if (!isPosition(acting) || slot < 0 || slot >= BattleWorkRecord::kTechListEntries) return false;
    const int32_t* record = game.battleData.rows[acting * BattleData::kTechEntries + slot];
    if ((techId & kTechGroupMask) == kTechGroupMask) return false;
    for (int u = 0; u < BattleWorkRecord::kMembers; ++u) {
        const int32_t cost = record[kTechCostWord + u];
        if ((cost & kCostNotTaking) == 0 && work.unitWord(u, kUnitMagicPoints) < cost) return false;
    }
    const int32_t partners = record[kTechPartnersWord];
    if ((partners & 0xFF) != kNoPartners) {
        if (!partnerAble(work, partners & 0xF)) return false;
        const int second = (partners >> 4) & 0xF;
        if (second != kNoSecondPartner && !partnerAble(work, second)) return false;
    }
    if (work.techLocks[acting] != 0) return false;
    if (record[kTechIdWord] == kWeaponTech) {
        const int position = work.weaponCheckPosition;
        if (position == kNoPosition) return true;
        if (!isPosition(position)) return false;
        const int character = game.battleData.state.at(BattleState::kUnitIds + position);
        if (character == kNoPosition) return true;
        if (character < 0 || character >= CommonData::kCharacters) return false;
        if (game.commonData.characters[character].v[kTechRuleWeaponWord] != kWeaponTechItem) return false;
    }
    return true;
}

bool isBattleTechEntryUsable(const GameWork& game, int techId, int slot) {
    const int ready = game.battleData.work.ableCount;
    if (techId == kTechDoubleGroup) return ready >= kDoubleGroupReady;
    if (techId == kTechTripleGroup) return ready >= kTripleGroupReady;
    return isBattleTechUsable(game, techId, slot);
}

void buildBattleTechEntries(const GameWork& game, int member, std::vector<BattleTechEntry>& entries, int pageFirst[3]) {
    entries.clear();
    for (int p = 0; p < nsBattleListMenu::BattleTechMenu::kPages; ++p) pageFirst[p] = -1;
    if (!isPosition(member)) return;
    const BattleWorkRecord& work = game.battleData.work;
    for (int i = 0; i < BattleWorkRecord::kTechListEntries; ++i) {
        // The member's command-list pair: the entry's id and its record.
        const int32_t* pair = work.pairs[member * BattleWorkRecord::kTechListEntries + i];
        const int id = pair[0];
        const int slot = pair[1];
        if (isEmptyPlace(id)) continue;
        if (slot < 0 || slot >= BattleWorkRecord::kTechListEntries) continue;
        const int page = game.battleData.rows[member * BattleData::kTechEntries + slot][kTechMembersWord] - 1;
        // A damaged record names no page: its entry would have no tab.
        if (page < 0 || page >= nsBattleListMenu::BattleTechMenu::kPages) continue;
        entries.push_back({id, slot, static_cast<uint8_t>(isBattleTechEntryUsable(game, id, slot) ? 1 : 0)});
        if (pageFirst[page] == -1) pageFirst[page] = static_cast<int>(entries.size()) - 1;
    }
}

std::string techEntryText(const BattleMenu* owner, int techId) {
    if (isEmptyPlace(techId)) return {};
    int kind = kTechNameKind;
    int line = techId;
    if (techId == kTechDoubleGroup || techId == kTechTripleGroup) {
        kind = kSpecialTextKind;
        line = techId == kTechDoubleGroup ? kDoubleGroupLine : kTripleGroupLine;
    }
    return owner != nullptr ? owner->messageText(kind, line) : battleMessageText(kind, line);
}
