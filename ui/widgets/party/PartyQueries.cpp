/*
 * Answers the menus' questions about the party by scanning the party order afresh on each call, so
 * no result is cached. Two helpers walk a half-open slot range, one to count occupied slots and
 * one to pick the n-th; the public functions mostly just choose the range. The reserve lock zeroes
 * the reserve count but does not affect the member lookups, so callers bound their index by the
 * counts.
 */
#include "ui/widgets/party/PartyQueries.h"

#include "core/state/EquippedItem.h"
#include "core/state/GameWork.h"

namespace {

constexpr int kPartySlots = 9;
constexpr int kActiveSlots = 3;
constexpr int kStoryProgressReserveOpen = 73;
constexpr int kUsableItemKind = 4;
constexpr int kUsableItemCount = -999;

bool slotOccupied(int32_t value) { return (value & PlayData::kEmptySlot) == 0; }

// Occupied slots among [first, last).
int countOccupied(int first, int last) {
    if (gameWork == nullptr) return 0;
    int count = 0;
    for (int slot = first; slot < last; ++slot) {
        if (slotOccupied(gameWork->playData.partyOrder[slot])) ++count;
    }
    return count;
}

// The character of the n-th occupied slot among [first, last); 0 when none.
int occupiedAt(int first, int last, int n) {
    if (gameWork == nullptr || n < 0) return 0;
    for (int slot = first; slot < last; ++slot) {
        const int32_t value = gameWork->playData.partyOrder[slot];
        if (!slotOccupied(value)) continue;
        // Empty slots do not use up n: with slots 0, 2 and 3 occupied, n = 2 returns slot 3. A
        // returned 0 may be character 0 or no match.
        if (n == 0) return value;
        --n;
    }
    return 0;
}

}  // namespace

bool isPartyReserveUnlocked() {
    if (gameWork == nullptr) return false;
    return gameWork->commonData.partyOrderSceneOpen != 0 || gameWork->playData.vars[0] >= kStoryProgressReserveOpen;
}

int getActivePartyCount() { return countOccupied(0, kActiveSlots); }

int getReservePartyCount() { return isPartyReserveUnlocked() ? countOccupied(kActiveSlots, kPartySlots) : 0; }

int getPartyMemberAt(int n) { return occupiedAt(0, kPartySlots, n); }

int getActiveMemberAt(int n) { return occupiedAt(0, kActiveSlots, n); }

int getReserveMemberAt(int n) { return occupiedAt(kActiveSlots, kPartySlots, n); }

int countMembersEquipping(int32_t itemId, std::vector<int>* marks) {
    // Reset before the early returns, so marks holds zeros for usable items and unknown kinds too.
    if (marks != nullptr) marks->assign(CommonData::kCharacters, 0);
    // Bits 12 to 15 hold the kind: 0x2005 gives 2, a helmet.
    const int kind = (itemId >> 12) & 15;
    if (kind == kUsableItemKind) return kUsableItemCount;
    // Only the four equipment kinds have a slot to compare with.
    if (kind > 3) return 0;
    int count = 0;
    // Active slots come first in the scan, so with the reserve locked this bound stops before any
    // reserve member.
    const int members = getReservePartyCount() + getActivePartyCount();
    for (int i = 0; i < members; ++i) {
        const int c = getPartyMemberAt(i);
        // The number indexes marks below, so values outside the character range must be dropped
        // here.
        if (c < 0 || c >= CommonData::kCharacters) continue;
        if (getEquippedItemId(c, kind) != itemId) continue;
        ++count;
        if (marks != nullptr) (*marks)[static_cast<size_t>(c)] = 1;
    }
    return count;
}
