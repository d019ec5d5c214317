// Which units a sequence op acts on: an early slot's own unit, the other
// targets of slot 4, or a late slot's object; and the walks over the
// slot-unit list, which end at the first entry with bit 7 set (or at the
// end of the list).
#pragma once

#include <cstdint>

#include "battle/BattleUnitNumbers.h"
#include "core/state/BattleWork.h"

namespace seqgroup {

constexpr int kGroupSlot = 4;      // slot 4 acts for every other target
constexpr int kFirstLateSlot = 8;  // slots 8-15 drive the late objects
constexpr int32_t kListEnd = 0x80;
constexpr int kListFromPartners = 1;  // "list A": partners, first target, other targets
constexpr int kListFirstTarget = BattleWorkRecord::kPerformers;
constexpr int kListOtherTargets = BattleWorkRecord::kPerformers + 1;  // "list B"

inline bool isEarlySlot(int slot) { return slot >= 0 && slot < kGroupSlot; }
inline bool isLateSlot(int slot) { return slot >= kFirstLateSlot; }
using bunitnum::isUnit;

// The running late slot's object, 0-7.
inline int lateObject(const BattleWorkRecord& w) { return w.currentLateSlot & (BattleWorkRecord::kLateSlots - 1); }

// Calls f(unit) for the list entries from `first` on until an entry with
// bit 7 set, at most `limit` of them; entries that name no unit are passed
// over.
template <class F>
void forEachListUnit(const BattleWorkRecord& w, int first, int limit, F f) {
    for (int n = first; n < BattleWorkRecord::kSlotUnits && n - first < limit; ++n) {
        const int32_t u = w.slotUnits[n];
        if ((u & kListEnd) != 0) return;
        if (isUnit(u)) f(static_cast<int>(u));
    }
}

template <class F>
void forEachListUnit(const BattleWorkRecord& w, int first, F f) {
    forEachListUnit(w, first, BattleWorkRecord::kSlotUnits, f);
}

}  // namespace seqgroup
