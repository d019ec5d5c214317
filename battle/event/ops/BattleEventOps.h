// The battle event-script ops whose effect is a single store: the channel's
// delay, the return of the one-level call, the window settings and display
// shadows, the queued sound, the counters and the request bytes. Each is
// entered with the PC on its first operand byte and leaves it on its last.
#pragma once

class SceneBattle;

namespace bevent {

void eventOpSetDelay(SceneBattle& b, int op);
void eventOpEffectMode(SceneBattle& b, int op);
void eventOpReturn(SceneBattle& b, int op);
void eventOpWindowSetting(SceneBattle& b, int op);
void eventOpColourMathControl(SceneBattle& b, int op);
void eventOpColourMathLayers(SceneBattle& b, int op);
void eventOpMainLayers(SceneBattle& b, int op);
void eventOpMaskedShadow(SceneBattle& b, int op);
void eventOpDisplayShadow(SceneBattle& b, int op);
void eventOpEventPage(SceneBattle& b, int op);
void eventOpParameter(SceneBattle& b, int op);
void eventOpCountWord(SceneBattle& b, int op);
void eventOpAlignLayerToUnit(SceneBattle& b, int op);
void eventOpJump(SceneBattle& b, int op);
void eventOpSequenceColours(SceneBattle& b, int op);
void eventOpQueueSound(SceneBattle& b, int op);
void eventOpQueueSoundAtPoint(SceneBattle& b, int op);
void eventOpKeepObjects(SceneBattle& b, int op);
void eventOpKeepSprites(SceneBattle& b, int op);
void eventOpKeepSpriteLimit(SceneBattle& b, int op);
void eventOpCountUpCounter(SceneBattle& b, int op);
void eventOpSuspendPalAnima(SceneBattle& b, int op);
void eventOpAddAccumulator(SceneBattle& b, int op);
void eventOpSkipTwo(SceneBattle& b, int op);
void eventOpLevelFromCounter(SceneBattle& b, int op);
void eventOpLassRequest(SceneBattle& b, int op);
void eventOpLayerMask(SceneBattle& b, int op);
void eventOpForcedLevel(SceneBattle& b, int op);

}  // namespace bevent
