// The battle events' own state outside the image: the flash and
// colour-math requests, the window line buffer the window shapes draw
// into, the path triangle's next slot, the circle fills' mirror place and
// the value an event op hands to the action sequence. The battle holds
// one; resetBattle clears its flash and colour-math requests.
#pragma once

#include <cstdint>

struct BattleEventState {
    // The flash and colour-math state of the events (cleared by resetBattle).
    int flashLevel = 0;
    int flashPhase = 0;
    uint8_t colorMathForced = 0;
    uint8_t eventFlashPending = 0;
    // The window line buffer: per line the first and second interval,
    // (left << 8) | right, 0 for none.
    static constexpr int kWindowLines = 224;
    int32_t windowLines[kWindowLines][2] = {};
    // The triangle slot the path triangle grows next (mod 4); cleared when
    // an action sequence starts.
    int pathTriangleStep = 0;
    // Image place where a circle fill mirrors its next line (lower half of
    // the relative line table).
    uint32_t circleMirrorCursor = 0;
    int eventOpValue = 0;  // cleared when an action sequence's presentation starts
};
