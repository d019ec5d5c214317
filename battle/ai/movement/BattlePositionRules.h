// Battle routine 5: the fifteen position rules that choose a unit by
// distance, compare two units' places or test whether a path is clear, and
// the party's turning towards the nearest monster.
#pragma once

class SceneBattle;

namespace battleai {

void evaluatePositionRule(SceneBattle& b);
void faceNearestMonsters(SceneBattle& b);

}  // namespace battleai
