// The endings of a fight (victory, the party's escape action, running away
// by holding the escape buttons), the steps every ending shares, and the
// small routines of the main routine that write the outcome back.
#pragma once

class SceneBattle;

namespace bflow {

void numberMonsterUnits(SceneBattle& b);
void removeAllMonsters(SceneBattle& b);
void storeDefeatedMonsterMask(SceneBattle& b);

}  // namespace bflow
