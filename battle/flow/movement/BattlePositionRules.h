// Battle routine 5: the fifteen position rules that choose a unit by
// distance, compare two units' places or test whether a path is clear, and
// the party's turning towards the nearest monster.
#pragma once

#include <cstdint>

class SceneBattle;

namespace bflow {

void evaluatePositionRule(SceneBattle& b);
// Rule 4 on its own: the subject's and the other unit's places into their
// work copies, the rule result 0 when the two stand within 32 px (a
// distance sum of at most 1024), else 0xFF; returns the distance sum. A
// unit number outside 0-10 reads as not near (0xFF, and the largest sum).
int32_t checkUnitsNear(SceneBattle& b);
void faceNearestMonsters(SceneBattle& b);

}  // namespace bflow
