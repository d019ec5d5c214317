// What a defeated monster leaves behind (experience, gold, tech points and
// its items), an item taken by a steal, and the clearing of the results
// words at the start of a fight.
#pragma once

class SceneBattle;

namespace bflow {

void awardMonsterRewards(SceneBattle& b, int unit);
void gainStolenItem(SceneBattle& b, int itemId);
// Clears the experience, tech points, levels and techs gained and the
// slots' defeat marks at the start of a fight.
void clearBattleResults(SceneBattle& b);

}  // namespace bflow
