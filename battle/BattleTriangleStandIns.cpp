// Stand-ins for the triangle object and beam routines that the model draw
// ops and the beam quad op hand their shapes to, until those are built.
// Each counts its call, reports its name to the stand-in hook and leaves the
// PC where the real routine leaves it.
#include "battle/SceneBattle.h"

// Puts triangle vertex set (operand & 1) into its window slot; reads the
// operand at the PC and leaves the PC there.
void SceneBattle::eventOpPutTriangleObject(int) {
    ++standInCalls;
    if (standInHook) standInHook("eventOpPutTriangleObject");
}

// Builds the beam quad of the op's two operands; moves the PC onto the
// second operand.
void SceneBattle::buildBeamQuad() {
    ++standInCalls;
    if (standInHook) standInHook("buildBeamQuad");
    setEventPc(eventPc() + 1);
}
