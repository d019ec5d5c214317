// The field engine's routines that the field frame calls by name and that
// come with the field's map entry, scripts, objects, camera, movement,
// messages, battles and effects. Until each arrives here it does nothing
// and reports "continue" (0), so the frame machine, the map entry and the
// scene hand-over run complete on an empty map: a map without scripts,
// objects or effects.
#include "core/PalAnima.h"
#include "core/state/GameWork.h"
#include "field/logic/FieldContext.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelObjectWords.h"


void FieldContext::clearAnimPhases() {
    for (AtelObject& object : commonData->fieldObjects) object.v[atelword::kAnimPhase] = 0;
}



// The leader's per-frame reset is the leader's step: it clears the talk
// target, takes the moving floor and reads the pad only while the player
// has control.
void FieldContext::leaderFrameReset() { moveLeader(); }
void FieldContext::tickPaletteAnimation() { updatePalAnima(*commonData); }
