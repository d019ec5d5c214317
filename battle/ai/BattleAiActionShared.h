// What the monster action executor and the action ops share: the op
// numbers the executor tests, the follow-up values an op leaves, the op
// dispatch, and the bringing in of waiting monsters that the summon, the
// spawn and the summon's prepare handler use.
#pragma once

#include "battle/ai/BattleAiScript.h"

class SceneBattle;

namespace aiactshared {

constexpr int kOpAttack = 0x01;
constexpr int kOpTech = 0x02;
// BattleState aiActionFollowUp: what the executor does after the op.
constexpr int kFollowChecks = 0;    // target checks, then the action sequence
constexpr int kFollowSequence = 1;  // the action sequence at once
constexpr int kFollowNone = 2;      // no sequence

// Runs the handler of action op `op` (0x00-0x7F); ops without one do nothing.
void runActionOp(SceneBattle& b, int op);
// The ops that continue at a state of their own after a sequence.
bool opResumes(int op);
// The monster slots a summon would bring in: a base id, no current id and
// not held back.
int waitingMonsterCount(const SceneBattle& b);
// Brings them in with the hit-point mode (1 half, 2 a quarter, 3 one hit
// point, else full), appends their units to the token targets from entry
// `first` on and returns how many came.
int bringInWaitingMonsters(SceneBattle& b, int hpMode, int first);

}  // namespace aiactshared
