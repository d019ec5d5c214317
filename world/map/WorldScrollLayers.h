// Scroll layers: word 0x2E000 names the layer (1..3), byte 0x2E001 the
// signed pixels to scroll; refreshLayer redraws the layer at its tile
// position and places the map's view there.
#pragma once

class WorldImpl;

namespace worldscroll {

void scrollLayerX(WorldImpl& w);
void scrollLayerY(WorldImpl& w);
void refreshLayer(WorldImpl& w);

}  // namespace worldscroll
