// The layer motion ops: each moves the background layer of the channel that
// steps by one step of a motion (a bouncing rise and fall, a shake from a
// table of small random offsets, a random jitter about a point, an orbit on
// three superposed sine curves). Scripts run them once a frame between
// frame bytes. None ends the channel's step.
#pragma once

class SceneBattle;

namespace bevent {

void eventOpLayerOrbitGrowing(SceneBattle& b, int op);
void eventOpLayerOrbitAtPoint(SceneBattle& b, int op);
void eventOpStartLayerBounce(SceneBattle& b, int op);
void eventOpStepLayerBounce(SceneBattle& b, int op);
void eventOpLayerShake(SceneBattle& b, int op);
void eventOpLayerJitter(SceneBattle& b, int op);
// Amplitudes a1-a4 from orbit table entry o & 0x3F, then one orbit step.
void loadOrbitAmplitudes(SceneBattle& b, int o);
void placeLayerOnOrbit(SceneBattle& b);

}  // namespace bevent
