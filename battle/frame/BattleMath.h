// The small routines the sequence ops, movement, targeting and the battle
// flow share: multiply and divide on fixed work places of the image, the
// console's divide registers, a scaled sine, the direction between two
// points, the battle view's shift at a map edge, a unit's pose and giving a
// reserved item back. Callers depend on the exact work places.
#pragma once

class SceneBattle;

namespace bframe {

void mul8(SceneBattle& b);
void mul8Alt(SceneBattle& b);
void div16by8(SceneBattle& b);
void hwDivide(SceneBattle& b);
void div32by16(SceneBattle& b);
int scaledSine(SceneBattle& b);
int directionBetweenPoints(SceneBattle& b);
int fieldEdgeOffset(const SceneBattle& b);
void setUnitPose(SceneBattle& b);
void returnItemToList(SceneBattle& b, int member);

}  // namespace bframe
