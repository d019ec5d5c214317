// Stand-in for the status visual the monster turn calls, until it is
// built. It counts its call, reports its name to the stand-in hook and does
// nothing else.
#include "battle/SceneBattle.h"

#define BATTLE_TURN_STAND_IN(name)            \
    void SceneBattle::name() {                \
        ++standInCalls;                       \
        if (standInHook) standInHook(#name);  \
    }
BATTLE_TURN_STAND_IN(updateUnitStatusVisual)
#undef BATTLE_TURN_STAND_IN
