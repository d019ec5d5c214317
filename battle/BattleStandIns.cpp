// Stand-ins for the routines of the battle flow, the AI and sequences and
// the frame logic that the host calls, until those are built. Each counts
// its call and does nothing else. The battle main routine does the set-up
// of its first call (clear the battle state, set up the participants) and
// ends the fight after standInBattleFrames calls, so a battle on the field
// always ends.
#include "battle/BattleSequenceAddresses.h"
#include "battle/SceneBattle.h"
#include "core/BattleState.h"

bool SceneBattle::battleMain() {
    ++battleMainCalls;
    if (battleMainState == 0) {
        state->clear();
        setupParticipants();
        battleMainState = 1;
    }
    return battleMainCalls >= standInBattleFrames;
}

bool SceneBattle::chooseMonsterActions() {
    ++standInCalls;
    return true;
}

bool SceneBattle::showBattleResults() {
    ++standInCalls;
    return true;
}

#define BATTLE_STAND_IN(name)                 \
    void SceneBattle::name() {                \
        ++standInCalls;                       \
        if (standInHook) standInHook(#name);  \
    }
BATTLE_STAND_IN(battleStartInit)
BATTLE_STAND_IN(commitCommand)
BATTLE_STAND_IN(updateCommandInput)
BATTLE_STAND_IN(updateAtbGauges)
BATTLE_STAND_IN(updateTargetCursor)
BATTLE_STAND_IN(animatePartyPoses)
BATTLE_STAND_IN(updateScreenFlash)
BATTLE_STAND_IN(applyEventFrame)
BATTLE_STAND_IN(stepFrameAnimation)
BATTLE_STAND_IN(updateLayerScroll)
BATTLE_STAND_IN(updateLayerShake)
BATTLE_STAND_IN(updateLineWaveTable)
BATTLE_STAND_IN(runEventScripts)
BATTLE_STAND_IN(updateObjects)
BATTLE_STAND_IN(scrollFieldLayers)
BATTLE_STAND_IN(markMonsterFieldObjects)
// What the action sequences call of the animation, movement, status-visual,
// battle-event and screen-bound routines.
BATTLE_STAND_IN(stepUnitAnimations)
BATTLE_STAND_IN(stepObjectAnimations)
BATTLE_STAND_IN(buildPathGrid)
BATTLE_STAND_IN(prepareActorPath)
BATTLE_STAND_IN(updateUnitScreenBounds)
BATTLE_STAND_IN(parseAnimationIndex)
BATTLE_STAND_IN(startEventScripts)
#undef BATTLE_STAND_IN

// One call is a whole pass of the status-effect steps: it raises the
// pass-done byte the sequence end waits for.
void SceneBattle::updateStatusEffects() {
    ++standInCalls;
    if (standInHook) standInHook("updateStatusEffects");
    image->write8(seqimage::kStatusPassDone, 1);
}

void SceneBattle::setBattleEvent(int) {
    ++standInCalls;
    if (standInHook) standInHook("setBattleEvent");
}

void SceneBattle::buildSingleTechList(int) { ++standInCalls; }
void SceneBattle::buildMemberTechList(int) { ++standInCalls; }

// The combination-technique entry of a member's list waits for the
// technique tables' learned flags and member records to be named.
void SceneBattle::buildComboEntry(int) { ++standInCalls; }
