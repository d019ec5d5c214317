// The battle's records kept in step with the units and with the game's
// records: a unit's statuses mirrored into its timer flags, a member's
// double techs entered in its tech list at the start, and at the end the
// members' values and the battle item list written back.
#pragma once

#include <cstdint>

class SceneBattle;

namespace bflow {

void buildMemberTechList(SceneBattle& b, int slot);
void refreshUnitStatus(SceneBattle& b, int unit);
void storePartyResults(SceneBattle& b);
void storeBattleItems(SceneBattle& b);
void giveBattleItemBack(SceneBattle& b, int member, int32_t id);
// One more of the item on the first battle item list entry holding it;
// false when no entry holds it.
bool countBattleItemBack(SceneBattle& b, int32_t id);

}  // namespace bflow
