// Small routines of the field engine that the frame and the map entry
// call. Free functions over the field context.
#pragma once

#include "field/context/FieldContext.h"

namespace fieldengine {

void clearAnimPhases(FieldContext& c);
void leaderFrameReset(FieldContext& c);
void tickPaletteAnimation(FieldContext& c);

}  // namespace fieldengine
