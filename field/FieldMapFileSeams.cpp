// The layer-set steps of the map load that are still to come (the scroll
// area and the published layer sizes): until then the scroll window stays
// as the scroll data holds it.
#include "field/FieldChipStore.h"
#include "field/FieldLayerSet.h"
#include "field/FieldMap.h"
#include "field/FieldMapFiles.h"

void FieldLayerSet::publishLayerSizes() {}
void FieldLayerSet::setupScrollArea(bool, int, int, int, int) {}
