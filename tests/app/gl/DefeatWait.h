// The field's wait after a lost fight, for the display walks of the demo:
// waiting for it to begin, and what the player sees meanwhile (the figures
// the field still draws over the map, the party's leader among them).
#pragma once

#include "field/logic/FieldContext.h"
#include "tests/app/gl/PadWalk.h"

namespace apptest {

// Frames at most for a fight the party does not answer to be lost and its
// outro to hand the field its wait.
constexpr int kDefeatWaitLimit = 6000;

// Lets frames pass until the battle layer is gone and the field waits for
// decide after the party's fall; false when it does not within the limit.
inline bool awaitDefeatWait(PadWalk& walk, FieldContext& field, int limit = kDefeatWaitLimit) {
    for (int frame = 0; frame < limit; ++frame) {
        if (field.battle == nullptr && field.mode == FieldContext::kModeGameOver) return true;
        if (!walk.run({idle(1)})) return false;
    }
    return field.battle == nullptr && field.mode == FieldContext::kModeGameOver;
}

// The figures the field's last frame drew.
inline int defeatFiguresDrawn(const FieldContext& field) { return field.listCount; }

// The party's leader is among them.
inline bool leaderDrawn(const FieldContext& field) {
    const int leader = field.playData != nullptr ? field.playData->partyObjects[0] / 2 : -1;
    for (int i = 0; i < field.listCount && i < FieldContext::kObjectSlots; ++i) {
        if (field.drawList[i] == leader) return true;
    }
    return false;
}

}  // namespace apptest
