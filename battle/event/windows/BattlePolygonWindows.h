// The polygon window ops: triangles from a vertex set, from the tracked
// points or along a beam, the light shaft quad, and the routines that order
// a shape's vertices before it goes into the battle screen's triangle or
// quad window slots; the direction from one point to another and the clamps
// that keep a point on the battle screen.
#pragma once

#include <cstdint>

class SceneBattle;

namespace bevent {

void eventOpTriangleWindow(SceneBattle& b, int op);
void eventOpBeamQuad(SceneBattle& b, int op);
void eventOpBeamTriangle(SceneBattle& b, int op);
void eventOpTriangleFromPoints(SceneBattle& b, int op);
void eventOpLightShaftQuad(SceneBattle& b, int op);
void orderTriangle(SceneBattle& b);
void eventRightTriangle(SceneBattle& b, int n);
void orderRightTriangle(SceneBattle& b);
void putQuadWindow(SceneBattle& b, int n);
void orderQuad(SceneBattle& b);
void pointDirection(SceneBattle& b);
void directionOfPointPair(SceneBattle& b, int offset);
uint32_t clampScreenX(uint32_t v);
uint32_t clampScreenY(uint32_t v);

}  // namespace bevent
