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
BATTLE_STAND_IN(animatePartyPoses)
#undef BATTLE_STAND_IN

// One call is a whole pass of the status-effect steps: it raises the
// pass-done byte the sequence end waits for.
void SceneBattle::updateStatusEffects() {
    ++standInCalls;
    if (standInHook) standInHook("updateStatusEffects");
    image->write8(seqimage::kStatusPassDone, 1);
}

// The combination-technique entry of a member's list waits for the
// technique tables' learned flags and member records to be named.
void SceneBattle::buildComboEntry(int) { ++standInCalls; }
