// The target computation of a party action: from the action's target kind
// to the units the cursor steps over and the units the action hits, for the
// single-unit, whole-side, cursor-aimed area and fixed area kinds.
#pragma once

class SceneBattle;

namespace bframe {

void computeTargets(SceneBattle& b);
void gatherTargetCandidates(SceneBattle& b, int first, int end);
void closeCandidateGap(SceneBattle& b);
void nextCandidate(SceneBattle& b);
void previousCandidate(SceneBattle& b);
void selectAllCandidates(SceneBattle& b);
void listTargetableMonsters(SceneBattle& b);
void clearTargetCandidates(SceneBattle& b);
bool isEligibleTarget(const SceneBattle& b, int unit);
bool isAreaEligible(const SceneBattle& b, int unit);
int partyUnitOfCharacter(const SceneBattle& b, int character);

}  // namespace bframe
