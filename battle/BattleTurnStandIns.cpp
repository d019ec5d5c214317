// Stand-ins for the effect and flow routines the monster turn and the
// monster action ops call in other areas, until those are built. Each
// counts its call, reports its name to the stand-in hook and does nothing
// else: none starts a sequence or a wait, so a status turn never acts, the
// accessories never react and a monster attack or tech resolves nothing.
#include "battle/SceneBattle.h"

#define BATTLE_TURN_STAND_IN(name)            \
    void SceneBattle::name() {                \
        ++standInCalls;                       \
        if (standInHook) standInHook(#name);  \
    }
BATTLE_TURN_STAND_IN(checkAccessoryReactions)
BATTLE_TURN_STAND_IN(loadMonsterTechParams)
BATTLE_TURN_STAND_IN(loadMonsterAttackParams)
BATTLE_TURN_STAND_IN(updateUnitStatusVisual)
#undef BATTLE_TURN_STAND_IN

void SceneBattle::monsterStatusTurn(int, int) {
    ++standInCalls;
    if (standInHook) standInHook("monsterStatusTurn");
}
