// The rules of the party-order page, shared by its two forms: who can be
// moved, how an exchange of two entries changes the party order, which
// combination techs each character has with the current party, and which
// of them a party of two or three can use together.
#pragma once

#include <array>
#include <vector>

#include "core/state/TechListEntry.h"

class CommonData;

namespace nsFormation {

// Entry ids: active entry n is n, reserve entry n is kFirstReserveId + n.
constexpr int kFirstReserveId = 10;
constexpr int kCharacters = 7;

// Character c cannot be moved: its bit (0x80 >> c) in play variable 479.
bool isFixedMember(const CommonData& common, int c);

// The character of an entry id (see above), 0 when there is none.
int memberOfEntry(int id);
// Exchanges the party slots of the members of entries a and b. A member's
// slot is the last of slots 1-8 holding it, else slot 0.
void swapPartyMembers(CommonData& common, int a, int b);

// Per character, the entries of its tech pages (nsTech::buildPageLists):
// the techs it takes part in whose participants are all in the party.
using ComboLists = std::array<std::vector<TechListEntry>, kCharacters>;
void buildComboLists(const CommonData& common, bool reserveUnlocked, ComboLists& lists);

// The pairs and the trio of trio (empty members, 128, are left out): none
// for fewer than two members; (t0, t1); or (t0, t1), (t0, t2), (t1, t2),
// (t0, t1, t2).
std::vector<std::vector<int>> partyCombinations(const std::vector<int>& trio);
// The techs of the first member's list whose participants are exactly the
// members of combination.
std::vector<int> techsOfCombination(const ComboLists& lists, const std::vector<int>& combination);

}  // namespace nsFormation
