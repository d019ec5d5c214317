// The two sprite passes of the field's frame drawing and the silhouette
// pass of the maps that draw their objects twice. Free functions over the
// field context.
#pragma once

#include "field/context/FieldContext.h"

namespace spritepass {

// The two sprite passes of the frame drawing: each paints into the
// render target the drawing has begun (low: priority 0x20 halves; high:
// priority 0x30 halves, then the exclamation mark).
void drawLowSpritePass(FieldContext& c);
void drawHighSpritePass(FieldContext& c);
// Maps 355, 311 and 308: the drawn objects once more over the low pass.
void drawSilhouettePass(FieldContext& c);
// One object of the high pass (z, object index, drawList positions
// start to end - 1): objects behind it that it overlaps cut their
// silhouette into it.
void drawObjectOverlaps(FieldContext& c, int z, int object, int start, int end);
// The exclamation mark over the leader, after the high pass.
void drawExclamationMark(FieldContext& c);

}  // namespace spritepass
