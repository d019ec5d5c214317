// The player on the map (WorldPlayer.cpp, WorldGridSteps.cpp) and the
// player's commands (WorldPlayerCommands.cpp), an object behaviour.
// isOnEventTile leaves carry as it answers. argX() names the object for
// pushTrail; the walking figures take the character id in byte 0x2E000.
#pragma once

class WorldImpl;

namespace worldplayer {

void playerBehaviour(WorldImpl& w);
void walkPlayer(WorldImpl& w);
void walkToVehicle(WorldImpl& w);
void leaveVehicle(WorldImpl& w);
void playerCommandTask(WorldImpl& w);
void resetTrail(WorldImpl& w);
void pushTrail(WorldImpl& w);
void startWalkAnimation(WorldImpl& w);
void startStandAnimation(WorldImpl& w);
// At the pixel position in words 0x2E008 / 0x2E00A.
void readFootprintAttributes(WorldImpl& w);
bool isOnEventTile(WorldImpl& w);
// 0 up, 1 down, 2 left, 3 right of the grid target.
bool probeNeighbour(WorldImpl& w, int direction);
void setNextGridTarget(WorldImpl& w);

}  // namespace worldplayer
