// Stand-ins for the routines of the battle flow, the AI's turns, the unit
// movement and animation, the end poses and the action effects that the
// battle main routine, the battle routines and the party commands call,
// until those are built. Each counts its call, reports its name to the
// stand-in hook and does nothing else: none starts a sequence or a wait.
#include "battle/SceneBattle.h"
#include "core/BattleState.h"

#define BATTLE_FLOW_STAND_IN(name)            \
    void SceneBattle::name() {                \
        ++standInCalls;                       \
        if (standInHook) standInHook(#name);  \
    }
#define BATTLE_FLOW_STAND_IN_ARG(name)        \
    void SceneBattle::name(int) {             \
        ++standInCalls;                       \
        if (standInHook) standInHook(#name);  \
    }
BATTLE_FLOW_STAND_IN(stepUnitAnimations)
#undef BATTLE_FLOW_STAND_IN
#undef BATTLE_FLOW_STAND_IN_ARG
