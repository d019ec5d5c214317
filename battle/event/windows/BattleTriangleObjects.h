// The triangle object ops that set and change the two objects: an even
// triangle about a centre, the vertex angles and radii, the turning angles,
// placing the vertices flat (squashed in x and y) or turned in three
// dimensions, the scale, the party's three positions as a vertex set, and
// keeping both objects in the copies of the battle data's offset table.
// An object number past 1 reaches the neighbouring bytes, as the console
// did; every place stays inside the image.
#pragma once

class SceneBattle;

namespace bevent {

void eventOpSetTriangleObject(SceneBattle& b, int op);
void eventOpShiftFlatTriangle(SceneBattle& b, int op);
void eventOpSetTriangleVertices(SceneBattle& b, int op);
void eventOpSaveTriangleObjects(SceneBattle& b, int op);
void eventOpLoadTriangleObjects(SceneBattle& b, int op);
void eventOpSetTriangleAngles(SceneBattle& b, int op);
void eventOpShiftTurnedTriangle(SceneBattle& b, int op);
void eventOpTriangleFromParty(SceneBattle& b, int op);
void eventOpAddTriangleScale(SceneBattle& b, int op);
void placeFlatVertices(SceneBattle& b, int object);
void placeTurnedVertices(SceneBattle& b, int object);
void turnRingVertex(SceneBattle& b, int angle, int object);

}  // namespace bevent
