// The chip and layer-texture steps of the map load that are still to come:
// until then a map has no decoded chips and no layer textures, and the
// palette reaches no bank.
#include "field/FieldChipStore.h"
#include "field/FieldLayerSet.h"
#include "field/FieldMap.h"
#include "field/FieldMapFiles.h"

void FieldLayerSet::publishLayerSizes() {}
void FieldLayerSet::setupScrollArea(bool, int, int, int, int) {}
void FieldLayerSet::loadSecondBackground() {}
void FieldLayerSet::loadMapChipTextures(int, int, int) {}
