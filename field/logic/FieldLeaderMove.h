// The leader's step: the moving floor, the input, the collision test and
// the accepted step. Free functions over the field context.
#pragma once

#include "field/context/FieldContext.h"

namespace fieldleader {

// The leader's step (FieldLeaderMove.cpp): the moving floor, the input,
// the collision test and the accepted step.
void moveLeader(FieldContext& c);
void readMoveInput(FieldContext& c);
void completeLeaderStep(FieldContext& c);

}  // namespace fieldleader
