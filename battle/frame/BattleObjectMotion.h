// The object motions: every active motion slot runs once per period, frame
// by frame, with the console's byte and word arithmetic. Unit slots write
// the units' screen positions or display offsets, late slots the late
// objects' positions. One handler per kind serves both groups; the group's
// places say where the slot's fields are.
#pragma once

class SceneBattle;

namespace bframe {

void runUnitMotions(SceneBattle& b);
void runLateObjectMotions(SceneBattle& b);
// S(angle): the sine of the angle times the amplitude at the motion's
// amplitude byte, as a byte (a signed pixel offset).
int sineTimesAmplitude(SceneBattle& b, int angle);
bool isNearTarget(SceneBattle& b, int x, int y, int targetX, int targetY, int tolerance);
int motionDirection(SceneBattle& b);

}  // namespace bframe
