// The move-to-point ops 0x98-0x9D: the slot's actor moves in a straight
// line on an arc (motion kind 1) to a target point, and the op holds its
// slot until the motion reports the arrival. The ops only fill the mover
// record; the object motion moves the actor.
#pragma once

class SceneBattle;

namespace bseq {

void seqOpMoveToTarget(SceneBattle& b, int op);
void seqOpMoveToRegister(SceneBattle& b, int op);
void seqMoveSlotMover(SceneBattle& b, int op);

}  // namespace bseq
