// Small rules about battle units that the party commands, the target
// resolution and the targeting routines share.
#pragma once

#include <cstdint>

#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"

namespace bunitrule {

constexpr int32_t kNoUnit = 0xFFFF;
constexpr int kUnitStatus = 29;    // bit 7 absent, bit 6 down
constexpr int kUnitStatusB = 30;
constexpr int kUnitStatusC = 31;
constexpr int kUnitGuardA = 33;
constexpr int kUnitGuardB = 38;
constexpr uint8_t kAbsent = 0x80;
constexpr uint8_t kDown = 0x40;
constexpr uint8_t kCannotActB = 0x86;
constexpr uint8_t kCannotActC = 0x18;
constexpr uint8_t kCannotActGuard = 0x80;

// Whether unit u can take part in an action: present, not down by one of the
// disabling statuses. `withStatusC` adds the third status byte's test.
inline bool canAct(const BattleWorkRecord& w, int u, bool withStatusC) {
    if ((w.unitByte(u, kUnitStatus) & kAbsent) != 0) return false;
    if ((w.unitByte(u, kUnitStatusB) & kCannotActB) != 0) return false;
    if (withStatusC && (w.unitByte(u, kUnitStatusC) & kCannotActC) != 0) return false;
    return ((w.unitByte(u, kUnitGuardA) | w.unitByte(u, kUnitGuardB)) & kCannotActGuard) == 0;
}

// A unit takes part in the fight while its id is set.
inline bool isPresent(const BattleState& s, int u) {
    return u >= 0 && u < BattleState::kUnits && s.at(BattleState::kUnitIds + u) != kNoUnit;
}

// The unit a character occupies (0-2), 0xFF when none.
inline int unitOfCharacter(const BattleState& s, int character) {
    if (character < 0 || character > 6) return 0xFF;
    const int32_t u = s.at(BattleState::kMemberSlotOfChar + character);
    return u >= 0 && u < 3 ? u : 0xFF;
}

// The MP cost after the unit's accessory: two accessories halve it, one
// quarters it (both rounding up).
constexpr int32_t kHalvingAccessoryA = 0x300E;
constexpr int32_t kHalvingAccessoryB = 0x3029;
constexpr int32_t kQuarteringAccessory = 0x300F;
inline int32_t reducedMpCost(int32_t cost, int32_t accessory) {
    if (accessory == kHalvingAccessoryA || accessory == kHalvingAccessoryB) return (cost + 1) >> 1;
    if (accessory == kQuarteringAccessory) return (cost + 3) >> 2;
    return cost;
}

// The accessory a party unit wears (none for a monster): the unit accessory
// field, the one the command execution, the tech list and every other
// reader of a unit's accessory share.
inline int32_t unitAccessory(const BattleState& s, int u) { return u >= 0 && u < 3 ? s.at(BattleState::kUnitAccessory + u) : 0; }

}  // namespace bunitrule
