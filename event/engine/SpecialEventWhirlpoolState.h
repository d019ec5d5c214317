// The whirlpool's own state: what the whirlpool routines keep between
// frames beside the memory image and hand to the whirlpool's drawing. The
// whirlpool event owns it; the routines take it as their argument.
#pragma once

#include <cstdint>

struct UzuState {
    // Wave lines of the circular view: one offset per screen line.
    static constexpr int kLineHistory = 192;
    // The character number of the extra (fourth) figure's field record.
    static constexpr int kExtraFigureCharacter = 6;

    // The circle view's radius from the view words.
    int uzuValue = 0;
    // Byte 0: some figure's radius has come into the non-negative range
    // (the figures are then drawn inside the circle).
    uint8_t uzuFlags[2] = {};
    // The resampling direction of the rotating copy (0-15).
    int uzuDirection = 0;
    // Per wave line the offset the wave left, oldest first.
    int lineHistory[kLineHistory] = {};
    // Character number looked up for the extra figure's record.
    int recordKey = kExtraFigureCharacter;

    // The start value the base part of loading gives.
    void resetForLoad() { recordKey = kExtraFigureCharacter; }
};
