// Stand-ins for the routines of the battle flow, the AI and sequences and
// the frame logic that the host calls, until those are built. Each counts
// its call and does nothing else. The battle main routine does the set-up
// of its first call (clear the battle state, set up the participants) and
// ends the fight after standInBattleFrames calls, so a battle on the field
// always ends.
#include "battle/SceneBattle.h"
#include "core/BattleState.h"
#include "platform/Crt.h"

bool SceneBattle::battleMain() {
    ++battleMainCalls;
    if (battleMainState == 0) {
        state->clear();
        setupParticipants();
        battleMainState = 1;
    }
    return battleMainCalls >= standInBattleFrames;
}

bool SceneBattle::runActionSequence() {
    ++standInCalls;
    return true;
}

bool SceneBattle::showBattleResults() {
    ++standInCalls;
    return true;
}

#define BATTLE_STAND_IN(name) \
    void SceneBattle::name() { ++standInCalls; }
BATTLE_STAND_IN(battleStartInit)
BATTLE_STAND_IN(frameTick)
BATTLE_STAND_IN(vblank)
BATTLE_STAND_IN(frameInterrupt)
BATTLE_STAND_IN(commitCommand)
BATTLE_STAND_IN(updateCommandInput)
BATTLE_STAND_IN(updateAtbGauges)
BATTLE_STAND_IN(updateTargetCursor)
BATTLE_STAND_IN(animatePartyPoses)
BATTLE_STAND_IN(updateScreenFlash)
#undef BATTLE_STAND_IN

void SceneBattle::buildSingleTechList(int) { ++standInCalls; }
void SceneBattle::buildMemberTechList(int) { ++standInCalls; }

// The random seam: range in the first value slot, low in the second, a
// number from low to range - 1 in the first; a special fight always gives
// low. The battle's own random table walk replaces this.
int SceneBattle::random(int range, int low) {
    scratch[0] = range;
    scratch[1] = low;
    const int span = range - low;
    scratch[0] = isSpecialFight() || span <= 0 ? low : low + platform::crt::rand() % span;
    return scratch[0];
}

int SceneBattle::randomB(int range, int low) { return random(range, low); }

// The combination-technique entry of a member's list waits for the
// technique tables' learned flags and member records to be named.
void SceneBattle::buildComboEntry(int) { ++standInCalls; }
