// Talk and examine: the object the leader faces, the talk rules, the talk
// script, the examine spots and the field messages. Free functions over
// the field context.
#pragma once

#include "field/context/FieldContext.h"

namespace fieldtalk {

void handleDecide(FieldContext& c);
void updateFieldMessage(FieldContext& c);
bool probeTalkTarget(FieldContext& c);
// The object the leader faces in direction code dir2 (facing times 2):
// true with talkTarget = the object, else talkTarget = none.
bool findFacingObject(FieldContext& c, int dir2);
// Whether the talkTarget object would react to decide (the rule tables).
bool isTalkAvailable(FieldContext& c);
void startTalkScript(FieldContext& c);
// The map's examine spots at the leader's pixel position.
bool probeExamineSpot(FieldContext& c);
// A field message of kind 3 (item), 4 (empty chest) or 5 (gold).
void openFieldMessage(FieldContext& c, int kind);

}  // namespace fieldtalk
