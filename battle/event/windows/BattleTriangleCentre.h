// The triangle object ops that work from a vertex set: its centre where two
// medians cross (and a channel's layer moved onto it), the set scaled about
// the object's centre into a triangle window slot, and the right triangle
// of a set into a slot. Slopes and heights are 8.8 fixed point words.
#pragma once

#include <cstdint>

class SceneBattle;

namespace bevent {

void eventOpCentreOfTriangle(SceneBattle& b, int op);
void eventOpPutTriangleObject(SceneBattle& b, int op);
void eventOpCentreLayerOnTriangle(SceneBattle& b, int op);
void eventOpRightTriangleWindow(SceneBattle& b, int op);
// v moved towards the centre (work byte 0x2E047) by the work scale.
uint32_t scaleAboutCentre(SceneBattle& b, uint32_t v);

}  // namespace bevent
