// The two collision tests of unit movement: whether a unit's screen bounds
// overlap another unit's, and whether a battlefield cell under them blocks.
#pragma once

class SceneBattle;

namespace bflow {

void testUnitOverlap(SceneBattle& b);
void testObstacles(SceneBattle& b);

}  // namespace bflow
