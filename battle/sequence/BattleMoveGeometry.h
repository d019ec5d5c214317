// The move ops' geometry: the 8.8 fixed-point velocity of a straight move
// from the start point to the destination (1.0 along the major axis) and
// the point a quarter of the way there. Both work on the image's point
// places, as the sequence ops that call them expect.
#pragma once

class SceneBattle;

namespace bseq {

void measureMoveDelta(SceneBattle& b);
void straightLineVelocity(SceneBattle& b);
void quarterWayPoint(SceneBattle& b);

}  // namespace bseq
