// The set-up's per-unit steps: the members' command lists and remembered
// cursor positions, the units' screen positions and animation bases, the
// boss codes and the monster kinds with the met-monster record.
#pragma once

class SceneBattle;

namespace bflow {

void buildCommandLists(SceneBattle& b);
void appendComboCommands(SceneBattle& b);
void finishCommandLists(SceneBattle& b);
void placeBattleUnits(SceneBattle& b);
void applyBossCodes(SceneBattle& b);
void countMonsterKinds(SceneBattle& b);

}  // namespace bflow
