// The warp: its set-up, one logic frame of each kind, its pictures and
// palettes. Free functions over the field context; the tables they read
// are in FieldWarpTables.h.
#pragma once

#include "field/context/FieldContext.h"

namespace fieldwarp {

void setupWarp(FieldContext& c);
// One logic frame of warp kind 0-3 (larger kinds run as 3).
void runWarpRoutine(FieldContext& c, int kind);
void loadWarpPictures(FieldContext& c);
void tickWarpFrame(FieldContext& c);
void cycleWarpObjectPalette(FieldContext& c);
void pulseWarpBackgroundPalette(FieldContext& c);
void restoreWarpBlock(FieldContext& c);

}  // namespace fieldwarp
