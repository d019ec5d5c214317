// Who a sequence op acts for: early slots 0-3 for one unit of the
// slot-unit list, slot 4 for every other target, late slots 8-15 for their
// effect object. Slots 5-7 are never run and act for nothing.
#pragma once

#include <cstdint>

#include "battle/BattleUnitNumbers.h"
#include "core/state/BattleWork.h"

namespace seqslot {

constexpr int kTargetsSlot = 4;
constexpr int kFirstLateSlot = 8;
constexpr int kLastSlot = 15;

enum class Actor { Unit, Targets, Object, Nothing };

inline Actor actorOf(int slot) {
    if (slot >= 0 && slot < kTargetsSlot) return Actor::Unit;
    if (slot == kTargetsSlot) return Actor::Targets;
    if (slot >= kFirstLateSlot && slot <= kLastSlot) return Actor::Object;
    return Actor::Nothing;
}

// A battle unit number; the list's 255 (and anything else) is none.
using bunitnum::isUnit;

// The running slot's unit (early slots 0-3), or -1 when it has none.
inline int slotUnit(const BattleWorkRecord& w) {
    const int32_t u = w.slotUnit(w.currentSlot);
    return isUnit(u) ? static_cast<int>(u) : -1;
}

// The running late slot's object 0-7.
inline int slotObject(const BattleWorkRecord& w) { return w.currentLateSlot & (BattleWorkRecord::kLateSlots - 1); }

// Calls f(u) for every unit of the other-targets list, up to its end mark.
template <class F>
void forEachOtherTarget(BattleWorkRecord& w, F f) {
    const int32_t* list = w.slotUnits + BattleWorkRecord::kPerformers + 1;
    for (int k = 0; k < BattleWorkRecord::kOtherTargets; ++k) {
        if (!isUnit(list[k])) return;
        f(static_cast<int>(list[k]));
    }
}

// The first other target, or -1 when the list is empty.
inline int firstOtherTarget(const BattleWorkRecord& w) {
    const int32_t u = w.slotUnits[BattleWorkRecord::kPerformers + 1];
    return isUnit(u) ? static_cast<int>(u) : -1;
}

// Calls f(u) for the running early slot's unit(s): its own unit in slots
// 0-3, every other target in slot 4, none in the other slots.
template <class F>
void forEachSlotUnit(BattleWorkRecord& w, F f) {
    const Actor actor = actorOf(w.currentSlot);
    if (actor == Actor::Targets) {
        forEachOtherTarget(w, f);
    } else if (actor == Actor::Unit && slotUnit(w) >= 0) {
        f(slotUnit(w));
    }
}

}  // namespace seqslot
