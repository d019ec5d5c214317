// The field's sub-modes and the ramps that run beside them. Free functions
// over the field context.
#pragma once

#include "field/context/FieldContext.h"

namespace fieldsubmode {

int runSubModeRoutine(FieldContext& c, int subMode);
int subMode12Step(FieldContext& c);
void brightnessRampStep(FieldContext& c);
void windowRampStep(FieldContext& c);
int mapFadeInStep(FieldContext& c);

}  // namespace fieldsubmode
