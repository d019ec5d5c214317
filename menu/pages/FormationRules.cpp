/*
 * Works on the party order stored in the play data and on the characters' tech lists. Exchanges go
 * from an entry id to a member and from there to a party slot, since entry ids are not slot
 * numbers. For combination techs, buildComboLists fills the lists first; partyCombinations then
 * names the groups of a party, and techsOfCombination filters the lists for one group.
 */
#include "menu/pages/FormationRules.h"

#include <algorithm>
#include <utility>

#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "menu/pages/TechRules.h"
#include "ui/widgets/party/PartyQueries.h"

namespace nsFormation {

namespace {

constexpr int kPartySlots = 9;
// Play variable whose bit (0x80 >> c) pins character c in its slot.
constexpr int kFixedMembersVar = 479;
constexpr int kEmptyMember = 128;

// Slot 0 is the fallback and is not compared, so a result of 0 can also mean that the member is in
// no slot.
int slotOfMember(const CommonData& common, int member) {
    for (int s = kPartySlots - 1; s >= 1; --s) {
        if (common.playData->partyOrder[s] == member) return s;
    }
    return 0;
}

}  // namespace

bool isFixedMember(const CommonData& common, int c) {
    if (common.playData == nullptr || c < 0 || c >= kCharacters) return false;
    // Character 0 is tested with 0x80, character 6 with 0x02.
    return (common.playData->vars[kFixedMembersVar] & (0x80 >> c)) != 0;
}

// Id 2 is active entry 2, id 12 is reserve entry 2.
int memberOfEntry(int id) {
    return id >= kFirstReserveId ? getReserveMemberAt(id - kFirstReserveId) : getActiveMemberAt(id);
}

// Both slots are looked up before anything is written; if they are the same, the order stays as it
// was.
void swapPartyMembers(CommonData& common, int a, int b) {
    if (common.playData == nullptr) return;
    const int sa = slotOfMember(common, memberOfEntry(a));
    const int sb = slotOfMember(common, memberOfEntry(b));
    std::swap(common.playData->partyOrder[sa], common.playData->partyOrder[sb]);
}

void buildComboLists(const CommonData& common, bool reserveUnlocked, ComboLists& lists) {
    for (int c = 0; c < kCharacters; ++c) {
        // The tech pages' lists, one per participant count, each in table
        // order: a combination only ever looks at the techs of its own size.
        nsTech::PageLists pages;
        nsTech::buildPageLists(common, c, reserveUnlocked, pages);
        auto& list = lists[static_cast<size_t>(c)];
        list.clear();
        for (const auto& page : pages) list.insert(list.end(), page.begin(), page.end());
    }
}

// {3, 128, 5} gives the one pair {3, 5}. With three or more members the first three are used.
std::vector<std::vector<int>> partyCombinations(const std::vector<int>& trio) {
    std::vector<int> t;
    for (int m : trio) {
        if (m != kEmptyMember) t.push_back(m);
    }
    if (t.size() < 2) return {};
    if (t.size() == 2) return {{t[0], t[1]}};
    return {{t[0], t[1]}, {t[0], t[2]}, {t[1], t[2]}, {t[0], t[1], t[2]}};
}

std::vector<int> techsOfCombination(const ComboLists& lists, const std::vector<int>& combination) {
    std::vector<int> techs;
    if (combination.empty() || combination[0] < 0 || combination[0] >= kCharacters) return techs;
    for (const TechListEntry& e : lists[static_cast<size_t>(combination[0])]) {
        int count = 0;
        bool inside = true;
        for (uint8_t p : e.ids) {
            // Unused participant places must not count, or a tech for two could not match a pair.
            if (p == TechListEntry::kNone) continue;
            ++count;
            inside = inside && std::find(combination.begin(), combination.end(), p) != combination.end();
        }
        // For {1, 4}, a tech of 1, 4 and 6 fails the inside test, and a tech of 1 alone fails the
        // count.
        if (inside && count == static_cast<int>(combination.size())) techs.push_back(e.tech);
    }
    return techs;
}

}  // namespace nsFormation
