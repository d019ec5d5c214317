// The values that the field service opcodes leave for the field's own
// routines: the fade and colour-effect settings, the scroll set-up count,
// the staff-text block, the animated window quad and spot parameters, and
// the field switches. The field context holds one; the frame routines that
// serve these requests read it.
#pragma once

#include <cstdint>

struct FieldServiceState {
    static constexpr int kQuadChannels = 8;  // x and y of the quad's four corners
    static constexpr int kStaffLines = 16;

    // Fades and the colour effect.
    int fadeStep = 0;          // brightness steps per logic frame of the fade: 1, or 2 at speed 0
    uint8_t colourFlag = 0;    // the colour effect is on
    int colourMath = 0;        // the colour-math word: bits 0-4 kept, bits 5-7 the effect's channels
    int effectColour = 0;      // the colour operand of the effect
    int storedColour = 0;      // the fixed colour the effect restores
    int effectDuration[2] = {};  // the effect's two duration words

    // The scroll set-up opcode's turn count (0 idle, 13 done).
    int scrollSetupCount = 0;
    // The scroll parameters: the step word and the x and y pairs.
    int scrollParamWord = 0;
    int scrollParamX[2] = {};
    int scrollParamY[2] = {};

    // The staff-text block.
    int staffStyle = 0;      // 1 plain, 2 the second style
    int staffLineCount = 0;
    int staffLine = 0;       // the line being written, from 1
    int staffScroll[2] = {};  // scroll values in pixels
    int staffLineX[kStaffLines] = {};
    int staffLineY[kStaffLines] = {};
    int staffLastX = 0;  // the line placed last, which a block's first line may follow
    int staffLastY = 0;

    // The animated window quad (8.8 fixed point) and the spot.
    int quadTimer = 0;
    int32_t quadChannels[kQuadChannels] = {};
    int32_t quadDeltas[kQuadChannels] = {};
    int spotSourceX = 0;
    int spotSourceY = 0;
    int spotCounter = 0;
    int spotLimit = 0;
    uint8_t map80EffectByte = 0;  // set once per field context by the 0x9C effect on map 80

    // The field switches of the 0xFD opcode and the word special window 15
    // also reaches.
    int specialWindowWord = 0;
    int storedLeaderX = 0;
    int storedLeaderY = 0;
    int storedLeaderDirection = 0;
    uint8_t switchA = 0;  // set by switch 5 while switchB is clear
    uint8_t switchB = 0;
    uint8_t switchC = 0;  // switches 6 and 7
    uint8_t switchD = 0;
    int switchBits = 0;   // switches 10, 11, 12: bits 1, 2, 4
};
