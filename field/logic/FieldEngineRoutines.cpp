// Small field engine routines the field frame calls by name: the reset of
// the objects' animation phases, the leader's per-frame reset and the tick
// of the palette animation.
#include "core/PalAnima.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelObjectWords.h"
#include "field/logic/FieldEngineRoutines.h"
#include "field/logic/FieldLeaderMove.h"

void fieldengine::clearAnimPhases(FieldContext& c) {
    for (AtelObject& object : c.commonData->fieldObjects) object.v[atelword::kAnimPhase] = 0;
}

// The leader's per-frame reset is the leader's step: it clears the talk
// target, takes the moving floor and reads the pad only while the player
// has control.
void fieldengine::leaderFrameReset(FieldContext& c) { fieldleader::moveLeader(c); }
void fieldengine::tickPaletteAnimation(FieldContext& c) { updatePalAnima(*c.commonData); }
