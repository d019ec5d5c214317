// The fixed cell edits the map load makes on 23 maps right after the layer
// table and the extension grids are read.
#pragma once

class FieldLayerSet;

// Edits the grids the layer set points at for map mapId: the entry-keyed grid
// fills, the hidden animated chip, column copies and the story-gated edits.
// Every write is checked against the size of the grid it lands in; a set
// without its grids, or no game work, is left as it is.
void applyMapPatches(FieldLayerSet& set, int mapId);
