// The AI target tokens: one script byte that builds a list of battle units
// for a condition op or an action op, the candidate test and pick of the
// status families, the unit masks, and the narrowing of a condition's list.
#pragma once

class SceneBattle;

namespace battleai {

void readAiToken(SceneBattle& b);
void runAiToken(SceneBattle& b, int token);
void clearTargetLists(SceneBattle& b);
void firstTargetMask(SceneBattle& b);
void targetMask(SceneBattle& b);
void pickMarkedTarget(SceneBattle& b);
void keepFirstCondTarget(SceneBattle& b);
void testTokenCandidate(SceneBattle& b);
void pickTokenTarget(SceneBattle& b);
void collectMarkedMembers(SceneBattle& b);
void runTokenHandler(SceneBattle& b, int token);
void aiRandomMember(SceneBattle& b);

}  // namespace battleai
