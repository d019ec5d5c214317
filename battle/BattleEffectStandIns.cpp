// Stand-ins for the battle-flow and status-visual routines the action
// effects call, until those are built. Each counts its call and reports its
// name to the stand-in hook.
#include "battle/SceneBattle.h"

void SceneBattle::awardMonsterRewards(int) {
    ++standInCalls;
    if (standInHook) standInHook("awardMonsterRewards");
}

void SceneBattle::gainStolenItem(int) {
    ++standInCalls;
    if (standInHook) standInHook("gainStolenItem");
}

void SceneBattle::resetUnitVisual() {
    ++standInCalls;
    if (standInHook) standInHook("resetUnitVisual");
}
