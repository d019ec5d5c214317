// The event-script ops that steer a channel's own run (counted loops and
// frame loops, the one-level call, the wait on an event counter, the saved
// channel values) and those that place the background layer the channel
// drives. None ends the channel's step; a loop or wait that never reaches
// a frame byte is ended by the interpreter's step limit.
#pragma once

class SceneBattle;

namespace bevent {

void addLayerScrollY(SceneBattle& b);
void subtractLayerScrollY(SceneBattle& b);
void clampPointPair(SceneBattle& b, int offset);
void eventOpStepLayer(SceneBattle& b, int op);
void eventOpLoopStart(SceneBattle& b, int op);
void eventOpLoopEnd(SceneBattle& b, int op);
void eventOpFrameLoopStart(SceneBattle& b, int op);
void eventOpFrameLoopEnd(SceneBattle& b, int op);
void eventOpSaveChannelValue(SceneBattle& b, int op);
void eventOpLoadChannelValue(SceneBattle& b, int op);
void eventOpCall(SceneBattle& b, int op);
void eventOpWaitCounter(SceneBattle& b, int op);
void eventOpPlaceLayerAtPoint(SceneBattle& b, int op);

}  // namespace bevent
