// The signed wave product the scanline waves and the line wave share.
#pragma once

#include <cstdint>

class SceneBattle;

namespace bscanwaves {

// (S[a] x m) >> 8 from the sine magnitude table, negated (8-bit) for angles
// 0x80-0xFF, sign-extended from its byte.
int32_t signedWaveProduct(SceneBattle& b, uint32_t a, uint32_t m);

}  // namespace bscanwaves

class SceneBattle;

namespace bevent {

void eventOpWaveTableLines(SceneBattle& b, int op);
void eventOpWaveLayerLines(SceneBattle& b, int op);
void eventOpWaveLayerLinesStepped(SceneBattle& b, int op);

}  // namespace bevent
