// The steps of the scene hand-over machine behind runTransition: the
// party's saved positions, the fade for the menu, the finish and the
// resume, and the field restored after a scene. Free functions over the
// field context.
#pragma once

#include "field/context/FieldContext.h"

namespace fieldtransition {

// Steps 3 and 4 of saveFieldForScene: the hand-over save area.
void savePartyPositions(FieldContext& c);
void fadeOutForMenu(FieldContext& c);
int finishTransition(FieldContext& c);
int resumeAfterScene(FieldContext& c);
int restoreFieldAfterScene(FieldContext& c);
int restorePartyObjects(FieldContext& c);

}  // namespace fieldtransition
