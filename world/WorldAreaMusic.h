// Tile attributes, music areas and the pending sound.
#pragma once

class WorldImpl;

namespace worldmusic {

void tileAttributeLookup(WorldImpl& w);
void areaAttributeLookup(WorldImpl& w);
void flushPendingSound(WorldImpl& w);
void playAreaMusic(WorldImpl& w);
void playCameraAreaMusic(WorldImpl& w);
// The object behaviour that plays the music of the area under the camera.
void areaMusicTask(WorldImpl& w);

}  // namespace worldmusic
