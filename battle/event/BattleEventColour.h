// The colour side of a battle event frame: the flash (fixed) colour, the
// darkening level, the per-line colours and forced colour math chosen by
// the event's colour rule, the placed event layer, and the hand-over of the
// flash to the battle screen in action-sequence frames.
#pragma once

#include <cstdint>

class SceneBattle;

namespace bevent {

void applyEventColorMath(SceneBattle& b);
void buildLineColors(SceneBattle& b);
void placeEventLayer(SceneBattle& b);
// The flash colour from a colour word, with alpha 0-255.
void setFlashColour(SceneBattle& b, uint16_t colour, int alpha);
void updateScreenFlash(SceneBattle& b);

}  // namespace bevent
