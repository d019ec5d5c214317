// The throw and timed-move ops 0xD2-0xD7: a throw's arc toward a target
// point with an apex above the middle of its path and a frame budget, the
// straight move to that apex with the time split between the travel and the
// budget, the waits that count those times down and then wait for the
// arrival, and a point a given number of pixels along a line.
#pragma once

class SceneBattle;

namespace bseq {

void seqOpPrepareThrow(SceneBattle& b, int op);
void seqOpMoveToApex(SceneBattle& b, int op);
void seqOpWaitBudget(SceneBattle& b, int op);
void seqOpWaitTravel(SceneBattle& b, int op);
void seqOpWaitArrival(SceneBattle& b, int op);
void seqOpPointAlongLine(SceneBattle& b, int op);
void throwVelocityAndApex(SceneBattle& b);
void throwTiming(SceneBattle& b, int speed);
void stepAlongLine(SceneBattle& b);

}  // namespace bseq
