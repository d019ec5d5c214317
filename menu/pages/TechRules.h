#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/state/TechListEntry.h"
#include "menu/pages/ItemUseRules.h"

class CommonData;

// The rules the standard and the classic tech pages share: which techs a
// member's three pages list, whether a tech can be used from the menu, and
// what a use heals and costs.
namespace nsTech {

constexpr int kTechPages = 3;  // techs of one, two and three people
using PageLists = std::array<std::vector<TechListEntry>, kTechPages>;

// The member's pages from the current tech list: every available tech that
// character c takes part in and whose participants are all in the party
// (slots 0-8 when reserveUnlocked, else slots 0-2), on the page of its
// participant count. A next-to-learn tech gated by the unlock variable is
// listed only when the variable has the character's bit.
void buildPageLists(const CommonData& common, int c, bool reserveUnlocked, PageLists& pages);

// Bit 0 of byte 14 of the tech's base record: it works outside battle.
bool hasFieldFlag(const CommonData& common, int tech);
// Learned, usable outside battle, by an active member with the MP of its own
// cost (the one a use charges).
bool canUseTech(const CommonData& common, const TechListEntry& e, int memberIndex, int activeCount, int character);

// Heal values of a tech for the front party slots 0-2 (an empty slot keeps
// 0); randomValue picks the starting index in the random table.
void computeFieldTechHeal(const CommonData& common, int tech, int caster, nsItemUse::ItemEffect out[3],
                          int randomValue);
// The same with the process-wide generator.
void computeFieldTechHeal(const CommonData& common, int tech, int caster, nsItemUse::ItemEffect out[3]);
// Heals the targeted active members (all in the party mode), each by the
// value of its own slot; one entry per active member: the nominal amount, or
// -1 for a member not targeted.
std::vector<int> applyFieldTechHeal(CommonData& common, int mode, int target, const nsItemUse::ItemEffect values[3]);

enum class TechUseOutcome { kUsed, kTooLittleMp, kNothingToHeal };
struct TechUseResult {
    TechUseOutcome outcome = TechUseOutcome::kNothingToHeal;
    std::vector<int> amounts;  // applyFieldTechHeal's result when used
};
// One use of entry e by active member memberIndex (character 'character') on
// 'target' (ignored for a whole-party tech): refused without paying when the
// member cannot pay or nobody affected is hurt; otherwise pays and heals.
TechUseResult useFieldTech(CommonData& common, const TechListEntry& e, int memberIndex, int character, int target,
                           int randomValue);

}  // namespace nsTech
