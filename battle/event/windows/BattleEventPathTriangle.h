// The battle event's path triangle: a channel value steps along the path
// point table, and the edge from that point to the fixed point below the
// centre of the screen grows the triangle window slots one by one.
#pragma once

class SceneBattle;

namespace bevent {

void eventOpPathTriangle(SceneBattle& b, int op);
void pathStepSigns(SceneBattle& b);

}  // namespace bevent
