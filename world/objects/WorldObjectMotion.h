// Object motion (WorldMoveObject.cpp) and the object steps the event
// opcodes share with the behaviours (WorldObjectSteps.cpp).
#pragma once

class WorldImpl;

namespace worldmove {

// moveObject's type 0 adds the 16.16 velocity to the position; type 1
// first steers a follower's diagonal step (tracker index 0..2 in its byte
// +0x24), type 2 takes a pair tracker's velocity.
void moveObject(WorldImpl& w, int type, int speed, int limit);
void wrapObjectPosition(WorldImpl& w);
void wrapGridTarget(WorldImpl& w);
// argX() names the object for the velocity negations.
void negateObjectVelocityX(WorldImpl& w);
void negateObjectVelocityY(WorldImpl& w);
// The overlap tests leave carry set for an overlap.
void overlapX(WorldImpl& w);
void overlapY(WorldImpl& w);

// The scrolling moves keep only the fraction of the current object's
// position, then turn each whole pixel of a step into a layer scroll:
// layer 1..3 scrolls that layer, WorldImpl::kStepScrollsMap layers 1 and 2
// and the third layer's word.
void dropObjectIntegerPosition(WorldImpl& w);
void takeObjectStepX(WorldImpl& w, int layer);
void takeObjectStepY(WorldImpl& w, int layer);

}  // namespace worldmove
