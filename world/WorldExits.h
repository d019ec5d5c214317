// Mode exits, sound acknowledges and the kept work areas.
#pragma once

class WorldImpl;

namespace worldexit {

// The map and the tile the party comes back to from a field: the current
// map id and the view's tile 16 columns and rows in.
void storeReturnPoint(WorldImpl& w);
void haltWorld(WorldImpl& w);
void acknowledgeSoundCommand(WorldImpl& w);
void acknowledgeMusicCommand(WorldImpl& w);
// The work areas kept in bank 0x7F while a pushed scene runs (the moves
// work on the shared memory image).
void saveWorkAreas();
void restoreWorkAreas();

}  // namespace worldexit
