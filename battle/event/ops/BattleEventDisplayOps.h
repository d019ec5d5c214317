// The battle event's display ops: the window reset, the level nibble of the
// display shadow, the layer shadows, the window edge words, the fixed
// colour intensity and the effect colours. Each is entered with the PC on
// its first operand byte and leaves it on its last.
#pragma once

class SceneBattle;

namespace bevent {

void eventOpResetWindows(SceneBattle& b, int op);
void eventOpStepShadowLevel(SceneBattle& b, int op);
void eventOpSetLayerShadows(SceneBattle& b, int op);
void eventOpSetWindowEdges(SceneBattle& b, int op);
void eventOpSetWindowEdgesFirst(SceneBattle& b, int op);
void eventOpStepFixedColour(SceneBattle& b, int op);
void eventOpSetEffectColours(SceneBattle& b, int op);

}  // namespace bevent
