// The battle's unit numbers and the unit record's words every area reads:
// units 0-2 are the party's members, 3-10 the monsters.
#pragma once

#include "core/state/BattleWork.h"

namespace bunitnum {

// Whether u names one of the eleven units.
constexpr bool isUnit(int u) { return u >= 0 && u < BattleWorkRecord::kUnits; }
// Whether m names one of the three party members.
constexpr bool isMember(int m) { return m >= 0 && m < BattleWorkRecord::kMembers; }

// Words of a unit record (BattleWorkRecord::unitWord).
constexpr int kUnitHp = 3;     // hit points
constexpr int kUnitMaxHp = 5;  // maximum hit points
constexpr int kUnitMp = 7;     // magic points
constexpr int kUnitMaxMp = 9;  // maximum magic points

}  // namespace bunitnum
