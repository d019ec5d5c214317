// The walk and circle ops: a walk along the actor's direction byte (op
// 0xA2 until the cell ahead is blocked, op 0xA8 for a given count), a
// circling move around a centre (ops 0xC0-0xC3) and the start of the shake
// (op 0xD8). The ops fill the mover record and hold their slot; the object
// motion moves the actor and reports the arrival.
#pragma once

class SceneBattle;

namespace bseq {

void seqOpWalkUntilBlocked(SceneBattle& b, int op);
void seqOpWalkCount(SceneBattle& b, int op);
void seqOpCircleKindPoint(SceneBattle& b, int op);
void seqOpCirclePoint(SceneBattle& b, int op);
void seqOpStartKind6(SceneBattle& b, int op);
void seqCircleSetup(SceneBattle& b);

}  // namespace bseq
