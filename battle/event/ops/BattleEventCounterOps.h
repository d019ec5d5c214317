// The event ops that count, wait and branch: event counters shared with the
// action sequences, event levels that rise and fall between 0 and a limit,
// branches on a counter's nibble, waits on bytes the frame routine and the
// other channel change, and the poke into console work memory. A wait is a
// backward jump over a frame or wait byte: the op jumps back while its
// condition holds, so the step ends at that byte and the test runs again
// in a later frame.
#pragma once

class SceneBattle;

namespace bevent {

void eventOpWaitPaletteFades(SceneBattle& b, int op);
void eventOpBranchOnDisplayMode(SceneBattle& b, int op);
void eventOpBranchOnCounterLow(SceneBattle& b, int op);
void eventOpBranchOnCounterHigh(SceneBattle& b, int op);
void eventOpRaiseLevel(SceneBattle& b, int op);
void eventOpLowerLevel(SceneBattle& b, int op);
void eventOpWhileLevel(SceneBattle& b, int op);
void eventOpUntilLevelFull(SceneBattle& b, int op);
void eventOpSetCounter(SceneBattle& b, int op);
void eventOpStopPaletteFadesEvery256(SceneBattle& b, int op);
void eventOpWaitRequestTaken(SceneBattle& b, int op);
void eventOpWaitSignal(SceneBattle& b, int op);
void eventOpPokeByte(SceneBattle& b, int op);
void jumpBackByOperand(SceneBattle& b);
void branchOnNibble(SceneBattle& b, int nibble);

}  // namespace bevent
