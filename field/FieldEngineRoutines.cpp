// The field engine's routines that the field frame calls by name and that
// come with the field's map entry, scripts, objects, camera, movement,
// messages, battles and effects. Until each arrives here it does nothing
// and reports "continue" (0), so the frame machine, the map entry and the
// scene hand-over run complete on an empty map: a map without scripts,
// objects or effects.
#include "core/GameWork.h"
#include "core/PalAnima.h"
#include "field/AtelObjectWords.h"
#include "field/FieldContext.h"
#include "field/FieldMap.h"


void FieldContext::clearAnimPhases() {
    for (AtelObject& object : commonData->fieldObjects) object.v[atelword::kAnimPhase] = 0;
}


// The fade-in of the map entry: one brightness step per call until full
// (or at once when the fade-in is skipped); non-zero while it goes on.
int FieldContext::mapFadeInStep() {
    PlayData& play = *playData;
    if (play.skipFadeIn != 0) play.brightness = kBrightnessFull;
    if (play.brightness >= kBrightnessFull) return 0;
    ++play.brightness;
    return 1;
}


// A battle is refused until the battle start is part of the field: the
// request ends at once, as a refused battle does.
void FieldContext::startBattle() {
    playData->fieldRequest &= ~kRequestBattle;
    playData->fieldDone |= kDoneBattle;
}

int FieldContext::finishBattle() {
    playData->fieldRequest &= ~kRequestBattle;
    playData->fieldDone |= kDoneBattle;
    subState = kBattleStart;
    return kFrameContinue;
}

int FieldContext::subMode12Step() { return kFrameContinue; }
// The leader's per-frame reset is the leader's step: it clears the talk
// target, takes the moving floor and reads the pad only while the player
// has control.
void FieldContext::leaderFrameReset() { moveLeader(); }
int FieldContext::runSubModeRoutine(int) { return kFrameContinue; }
void FieldContext::tickPaletteAnimation() { updatePalAnima(*commonData); }
void FieldContext::brightnessRampStep() {}
void FieldContext::windowRampStep() {}
void FieldContext::setupWarp() {}
void FieldContext::runWarpRoutine(int) { mode = kModeEntry; }
void FieldContext::loadWarpPictures() {}
