// World start: the video registers, the work area, the world variables and
// the entry position and camera (WorldStart.cpp); the world state kept
// across a field visit (WorldState.cpp).
#pragma once

class WorldImpl;

namespace worldstart {

void initVideoRegisters(WorldImpl& w);
void clearWorkArea(WorldImpl& w);
void clearTransferQueue(WorldImpl& w);
void loadWorldVariables(WorldImpl& w);
void storeWorldVariables(WorldImpl& w);
void setEntryPixelPosition(WorldImpl& w);
void setCameraFromEntry(WorldImpl& w);
void storeWorldState(WorldImpl& w);
void restoreWorldState(WorldImpl& w);

}  // namespace worldstart
