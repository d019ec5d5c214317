// Where the party stands: the location probe (WorldLocationProbe.cpp) and
// the place label (WorldPlaceLabel.cpp).
#pragma once

#include <string>

class WorldImpl;

namespace worldplace {

void probeLocation(WorldImpl& w);
void clearLocationProbe(WorldImpl& w);
void scanPlaceTables(WorldImpl& w);
void classifyLocation(WorldImpl& w);
// The place label: run once per drawn frame by the overlays unless the
// minimap is open; shows, places or hides the map's label for the place
// number in the image. placeNameText is the label's text: the place's line
// of the place-name file with the first occurrence of each name tag
// replaced by that character's stored name.
void updatePlaceLabel(WorldImpl& w);
std::string placeNameText(const WorldImpl& w, int place);

}  // namespace worldplace
