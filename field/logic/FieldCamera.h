// The camera part of the leader's step and the scroll alignment. Free
// functions over the field context.
#pragma once

#include "field/context/FieldContext.h"

namespace fieldcamera {

void alignScroll(FieldContext& c);
// The camera part of the leader's step (FieldCamera.cpp), in this order.
void limitLeaderMove(FieldContext& c);
void followLeader(FieldContext& c);
void integrateScroll(FieldContext& c);
void scrollLayers(FieldContext& c);
void scrollLayer1HalfSpeed(FieldContext& c);

}  // namespace fieldcamera
