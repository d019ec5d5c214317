// The battle start: the translated battle reset run at set-up and the
// participant set-up that builds the eleven unit records, the unit timers,
// the members' technique lists and the battle item list.
#pragma once

class SceneBattle;

namespace bstart {

void battleReset(SceneBattle& b);
void collectParticipants(SceneBattle& b);
void setupParticipants(SceneBattle& b);
void setupMonsterUnit(SceneBattle& b, int slot);
void loadPartyUnit(SceneBattle& b, int slot);
void setupTurnCounters(SceneBattle& b);
void buildBattleItemList(SceneBattle& b);
bool isSpecialFight(const SceneBattle& b);

}  // namespace bstart
