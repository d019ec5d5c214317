// The battle screen's object list, filled each frame from the y-sorted draw
// list: units, the late objects linked in front of or behind them, unit
// marks and the afterimages of units that leave a trail.
#pragma once

class SceneBattle;

namespace bscreen {

void fillObjectList(SceneBattle& b);
void addUnitObject(SceneBattle& b, int unit);
void addLinkedObjects(SceneBattle& b, int unit, bool front);
void addLateObject(SceneBattle& b, int link, int group);
void addAfterimages(SceneBattle& b, int unit);

}  // namespace bscreen
