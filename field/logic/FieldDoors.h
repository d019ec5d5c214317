// The doors of the field: the opened-door list, the door request and the
// sound played at the leader. Free functions over the field context.
#pragma once

#include "field/context/FieldContext.h"

namespace fielddoor {

void recordOpenedDoor(FieldContext& c);
void playSoundAtLeader(FieldContext& c, int effect);
// The door request: records the door tile and opens a door chip block.
void openDoorAhead(FieldContext& c);

}  // namespace fielddoor
