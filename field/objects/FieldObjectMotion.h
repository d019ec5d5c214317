// The field objects' motion: the step's object pass, the animation queue,
// the depth list and the on-screen tracking, and the movement helpers the
// script opcodes share. Free functions over the field context.
#pragma once

#include "field/context/FieldContext.h"

namespace objectmotion {

// The step's object pass, then the animation queue and the depth list.
void updateObjects(FieldContext& c);
void runAnimationQueue(FieldContext& c);
void buildDepthList(FieldContext& c);
// Whether the object is in the on-screen tracking band; an object that
// enters is linked, one that leaves unlinked.
bool trackOnScreen(FieldContext& c, int operand);
void animationTimerStep(FieldContext& c, int operand);
// One animation of the object; true when it must run again.
bool animateObject(FieldContext& c, int operand);
void unlinkDepth(FieldContext& c, int operand);
void linkDepth(FieldContext& c, int operand);
void placeOnScreen(FieldContext& c, int operand);
// The view's vertical margin against the scroll window, -32 to 0 pixels.
int viewRowMargin(const FieldContext& c);
// Resets of the map entry: the depth links (and the cels), the cels and
// marks.
void clearDepthLinks(FieldContext& c);
void clearObjectCels(FieldContext& c);
// The direction code from (x0, y0) toward (x1, y1), also kept in
// moveDirection; the helpers of the movement opcodes.
int directionTo(FieldContext& c, int x0, int y0, int x1, int y1);
void setVelocityFromDirection(FieldContext& c, int operand);
void moveByDirection(FieldContext& c, int operand);
void runObjectRoutines(FieldContext& c);
void placeObjects(FieldContext& c);
void clearSpriteWork(FieldContext& c);

}  // namespace objectmotion
