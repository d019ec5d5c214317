// The battle event's line-wave ops: a sine wave of line-group offsets laid
// over the background layers, and a fixed two-axis wave written straight
// into scanline buffer A. Each is entered with the PC on its first operand
// byte and leaves it on its last.
#pragma once

class SceneBattle;

namespace bevent {

void eventOpLineWave(SceneBattle& b, int op);
void eventOpWaveLinesFixed(SceneBattle& b, int op);

}  // namespace bevent
