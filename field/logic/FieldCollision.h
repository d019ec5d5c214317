// The collision test of the leader's box against the tile attributes and
// the script objects. Free functions over the field context.
#pragma once

#include "field/context/FieldContext.h"

namespace fieldcollision {

// The collision test of the leader's box against the tile attributes and
// the script objects (FieldCollision.cpp); it reduces moveX/moveY.
void collideLeader(FieldContext& c);
FieldContext::ProbeResult probeTerrain(FieldContext& c, int x, int y);
bool probeObjects(FieldContext& c, int x, int y);
// Whether the set last chosen keeps the leader off, at the current level.
bool isLevelBlocked(FieldContext& c);
// The three shapes of the collision test (FieldCollision.cpp).
void collideHorizontal(FieldContext& c);
void collideVertical(FieldContext& c);
void collideDiagonal(FieldContext& c);
bool probeBlocked(FieldContext& c, int x, int y);

}  // namespace fieldcollision
