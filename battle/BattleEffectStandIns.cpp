// Stand-in for the status-visual reset the action effects call, until it
// is built. It counts its call and reports its name to the stand-in hook.
#include "battle/SceneBattle.h"

void SceneBattle::resetUnitVisual() {
    ++standInCalls;
    if (standInHook) standInHook("resetUnitVisual");
}
