// The area shapes on the battle screen (a band along a line, a circle of
// 16-pixel cells, a horizontal row, the triangle of the three party
// members), the units' screen bounds and the distance test. The shapes
// compare 8-bit directions, as the console does, so they hit exactly the
// units it hits.
#pragma once

class SceneBattle;

namespace bframe {

void putAreaTargetFirst(SceneBattle& b);
void computeUnitScreenBounds(SceneBattle& b, int unit);
void checkUnitDistance(SceneBattle& sb, int a, int b);
int directionFromTo(SceneBattle& b, int fromX, int fromY, int toX, int toY);
void selectTargetsOnLine(SceneBattle& b);
void selectTargetsInCircle(SceneBattle& b);
void selectTargetsInTriangle(SceneBattle& b);
void selectTargetsInRow(SceneBattle& b);
void updateUnitScreenBounds(SceneBattle& b);

}  // namespace bframe
