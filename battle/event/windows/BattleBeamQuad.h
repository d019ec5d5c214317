// The beam ops: the quad that stretches a beam of the event's half-width
// along a pair of tracked points into a quad window slot, and the op that
// only measures the beam's direction. Both keep tracked points 0 and 1 on
// the screen first.
#pragma once

#include <cstdint>

class SceneBattle;

namespace bevent {

// The offsets of a beam's two sides from its line, at the beam
// half-width across the beam direction: side e and side f.
struct BeamSides {
    uint32_t ex, ey, fx, fy;
};

void eventOpPairBeamQuad(SceneBattle& b, int op);
void eventOpBeamDirection(SceneBattle& b, int op);
void buildBeamQuad(SceneBattle& b);
BeamSides beamSides(SceneBattle& b);

}  // namespace bevent
