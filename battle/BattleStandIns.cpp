// Stand-ins for the routines of the battle flow, the AI and sequences and
// the frame logic that the host calls, until those are built. Each counts
// its call and does nothing else.
#include "battle/BattleSequenceAddresses.h"
#include "battle/SceneBattle.h"
#include "core/BattleState.h"
#include "core/BattleWork.h"

#define BATTLE_STAND_IN(name)                 \
    void SceneBattle::name() {                \
        ++standInCalls;                       \
        if (standInHook) standInHook(#name);  \
    }
BATTLE_STAND_IN(applyEventFrame)
BATTLE_STAND_IN(stepFrameAnimation)
BATTLE_STAND_IN(updateLayerScroll)
BATTLE_STAND_IN(updateLayerShake)
BATTLE_STAND_IN(updateLineWaveTable)
BATTLE_STAND_IN(scrollFieldLayers)
// What the action sequences call of the animation, movement and
// status-visual routines.
BATTLE_STAND_IN(buildPathGrid)
BATTLE_STAND_IN(prepareActorPath)
#undef BATTLE_STAND_IN

// The combination-technique entry of a member's list waits for the
// technique tables' learned flags and member records to be named.
void SceneBattle::buildComboEntry(int) { ++standInCalls; }
