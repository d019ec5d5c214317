// The map entry of the field context: entering the field and the map, the
// map state reset and the autosave test. Free functions over the field
// context.
#pragma once

#include "field/context/FieldContext.h"

namespace fieldentry {

int enterField(FieldContext& c);
void resetMapState(FieldContext& c);
// The autosave of the map entry may be taken now: the map's files were
// whole, saving allowed, no event lock, no title demo, not returning to
// the gallery, and not one of the maps that must never be saved on.
bool isAutoSaveDue(const FieldContext& c);
bool isAutoSaveExcludedMap(int map);
void enterMap(FieldContext& c);

}  // namespace fieldentry
