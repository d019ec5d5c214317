// The destination selector and its ring of markers
// (WorldDestinationSelector.cpp, WorldSelectionPointer.cpp). No world
// routine starts or steps the selector: a caller starts it on ring index
// 0..6 (record offset, or WorldImpl::kNoSelector when refused or no record
// is free) and sets it stepping with a non-zero step whose sign is the
// direction (false, nothing changed, for a zero step or a record that is no
// running selector).
#pragma once

#include <cstdint>

class WorldImpl;

namespace worldselect {

void destinationSelectTask(WorldImpl& w);
void destinationMarkerTask(WorldImpl& w);
int32_t startDestinationSelector(WorldImpl& w, int index);
bool stepDestinationSelector(WorldImpl& w, uint32_t record, int step);
void destinationForIndex(WorldImpl& w);
void drawSelectionPointer(WorldImpl& w);
void multiplySigned(WorldImpl& w);

}  // namespace worldselect
