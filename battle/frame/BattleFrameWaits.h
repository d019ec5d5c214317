// The waits of the translated battle routines: a number of frames, until the
// battle event scripts are idle, and a battle event played to its end. Each
// frame runs the plain frame body, so the command input keeps working.
#pragma once

class SceneBattle;

namespace bframe {

void waitFrames(SceneBattle& b, int count);
void waitBattleEventIdle(SceneBattle& b);
void runBattleEventAndWait(SceneBattle& b);

}  // namespace bframe
