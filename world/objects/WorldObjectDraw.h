// What puts the objects on screen: the display list's entries as console
// sprites (WorldDisplayList.cpp), the console sprite table's entries as
// map-layer sprites (WorldObjectSprites.cpp), the transfer queue's requests
// and the video upload task.
#pragma once

#include <cstdint>

class WorldImpl;

namespace worldsprite {

// Once per frame after the logic steps: the display list's entries as
// console sprites and screen positions (entry address in argX() for
// emitDisplayEntry).
void buildDisplayListSprites(WorldImpl& w);
void emitDisplayEntry(WorldImpl& w);
void drawObjectSprites(WorldImpl& w, int count);
void drawOamEntry(WorldImpl& w, int32_t position, uint32_t word);
bool carrierInRuin(const WorldImpl& w, uint32_t x, uint32_t y);
void drawSprite(WorldImpl& w, int chip, int x, int y, uint32_t flags);
// One 8-byte request into the transfer queue; false (nothing written) when
// its 16 entries are taken.
bool queueTransfer(WorldImpl& w, uint32_t bank, uint32_t source, uint32_t destination, uint32_t count);
// The event scripts' task object that uploads to video memory (carry set
// ends the object).
void vramUploadTask(WorldImpl& w);

}  // namespace worldsprite
