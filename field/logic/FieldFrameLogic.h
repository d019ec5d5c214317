// One logic frame of the running field: the player's frame, the field's
// requests and sub-modes, the scripts and objects, the palette and the
// frame's end. Free functions over the field context.
#pragma once

#include "field/context/FieldContext.h"

namespace fieldframe {

int frameLogic(FieldContext& c);
int playerFrame(FieldContext& c);
int processFieldRequests(FieldContext& c);
int runFieldSubMode(FieldContext& c);
void updateMessageSpeaker(FieldContext& c);
int runScriptsAndObjects(FieldContext& c);
void tickPalette(FieldContext& c);
int idleFrame(FieldContext& c);
int endFrame(FieldContext& c);
void checkEndingExit(FieldContext& c);
// Lowers brightness by one; true once it already was 0.
bool fadeOutStep(FieldContext& c);
// The field's menu may be opened in this frame.
bool canOpenMenu(const FieldContext& c);
// A script or sub-mode result seen by playerFrame: reports the title for
// kFrameToTitle (and stops the drawing), and passes every result on.
int passFrameResult(FieldContext& c, int result);

}  // namespace fieldframe
