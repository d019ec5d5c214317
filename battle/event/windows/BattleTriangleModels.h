// The two rotating triangle objects: their turning, swinging and growing
// ops, and the drawing of a three-vertex model of the battle data's model
// table, turned about three axes and laid round the object's centre into
// the object's triangle vertex set. The objects' bytes interleave, so an
// object number is added to each of their addresses; an op given an object
// number past 1 reaches the neighbouring bytes, as the console did.
#pragma once

class SceneBattle;

namespace bevent {

void eventOpSpinTriangleModel(SceneBattle& b, int op);
void eventOpDrawTriangleModel(SceneBattle& b, int op);
void eventOpTurnTriangleObject(SceneBattle& b, int op);
void eventOpDrawTriangleModel2(SceneBattle& b, int op);
void eventOpGrowTriangleRadii(SceneBattle& b, int op);
void eventOpSwingTriangleObject(SceneBattle& b, int op);
void eventOpLowerObjectCentre(SceneBattle& b, int op);
void drawTriangleModel(SceneBattle& b, int object, int modelOffset, int depth);
void turnModelVertex(SceneBattle& b, int k, int object);

}  // namespace bevent
