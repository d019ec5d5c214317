// The world's screen effects: the circle window table, the fade, palette
// and scroll task objects of the event scripts, the line wipe over the map
// and the stripe effect of the sinking picture.
#pragma once

#include <cstdint>

class WorldImpl;

namespace worldfx {

// The circle window table (WorldCircleWindow.cpp) takes its centre, radius,
// table and bank from the image cells 0x2E350..0x2E358; it writes the 224
// lines of the table and nothing else.
void fillEmptyWindowLines(WorldImpl& w, uint32_t bank);
void fillWindowLines(WorldImpl& w, uint32_t bank);
void buildCircleWindowTable(WorldImpl& w);
void buildCircleWindow(WorldImpl& w);

// Behaviours of the event scripts' task objects: palettes, fades, scrolls
// and pans (carry set ends the object).
void fadeToBlackTask(WorldImpl& w);
void fadeFromBlackTask(WorldImpl& w);
void paletteLoadTask(WorldImpl& w);
void paletteFadeTask(WorldImpl& w);
void driftTask(WorldImpl& w);
void boundedDriftTask(WorldImpl& w);
void cameraPanSlowTask(WorldImpl& w);
void cameraPanFastTask(WorldImpl& w);
void lineScrollTask(WorldImpl& w);
// Zeroes the sprite palette store and its user counters and uploads it.
void initSpritePalettes(WorldImpl& w);

// The line wipe over the map: mode 0 off, 1 cover, any other uncover;
// variant 2 mirrors it. Advanced and drawn once per rendered frame.
void setLineWipe(WorldImpl& w, int mode, int variant);
void advanceLineWipe(WorldImpl& w);
void drawLineWipe(WorldImpl& w);

// The stripe effect (WorldStripeEffect.cpp). Copies 8 bytes of the
// silhouette source from sourceOffset (0 or 8) into silhouette record
// (0..63); the first copy starts the dissolving picture. False, with
// nothing copied, outside those ranges.
bool setSilhouettePixels(WorldImpl& w, int record, int sourceOffset);
void applyStripeMask(WorldImpl& w, int group);
void setObjectStripes(WorldImpl& w);

}  // namespace worldfx
