// The battle's two screen-shake generators: each draws a random sample at
// its phase period and ramps its amplitude toward a target; their outputs
// are routed into the six layer shake offsets (the field draw takes the
// first layer's pair as its own shake). The same step loads the palette
// animation records that event ops leave for channels 8, 9 and 10.
#pragma once

#include <cstdint>

class SceneBattle;

namespace bevent {

// Loads an eleven-byte palette-animation record into channel `channel`.
void loadPalAnimaChannel(SceneBattle& b, int channel, uint32_t record);
// The console multiply registers: a x b (bytes), product left in the
// product register and returned.
uint32_t multiplyRegisters(SceneBattle& sb, uint32_t a, uint32_t b);

}  // namespace bevent
