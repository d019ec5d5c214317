// The sequence's movement ops: speeds, straight and circling moves, walks
// along a path on the battle grid and placing a unit or object at once. The
// ops fill the mover records and hold their slot; the object motion moves
// the actors and raises their arrival bytes.
#pragma once

class SceneBattle;

namespace bseq {

void seqOpSetMoveSpeed(SceneBattle& b, int op);
void seqOpMoveToPoint(SceneBattle& b, int op);
void seqOpCircleMove(SceneBattle& b, int op);
void seqOpWalkPath(SceneBattle& b, int op);
void seqOpPlace(SceneBattle& b, int op);
void setupUnitStraightMove(SceneBattle& b, int unit);
void setupObjectStraightMove(SceneBattle& b, int object);
int turningSense(SceneBattle& b, int angle);

}  // namespace bseq
