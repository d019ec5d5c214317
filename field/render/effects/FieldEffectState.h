// The switches and shapes of the field's screen effects: set by the field
// sub-modes and the script opcodes, painted by the field draw every frame.
// The spot centre and radius and the fixed colour word live in PlayData; the
// colour flash switch is the service opcodes' colour flag.
#pragma once

#include <cstdint>

struct FieldEffectState {
    static constexpr int kStaffBlocks = 38;

    uint8_t spotlightA = 0;  // the circle of the spotlight scene
    uint8_t spotlightB = 0;  // the opening and closing spotlight; also stops the third layer's own drawing
    uint8_t spotCircle = 0;  // a black circle in the layer-1 target
    uint8_t halfDisc = 0;
    uint8_t windowQuad = 0;
    uint8_t staffCover = 0;  // black cover with the window quad cut out
    uint8_t staffText = 0;   // the staff-text screen runs
    int quadX[4] = {};       // the window quad's corners, console pixels
    int quadY[4] = {};

    // The staff-text blocks shown: first block number, count, and per block
    // a shown flag and its place in 8-pixel units. The staff-text opcodes
    // fill them: each block a script starts is the next page of the staff
    // credits and shows where its first line is placed; clearing the screen
    // moves the base past the blocks it held.
    int textBlockBase = 0;
    int textBlockCount = 0;
    int textBlockOpen = -1;  // the block the script is placing, -1 none
    uint8_t blockShown[kStaffBlocks] = {};
    int blockX[kStaffBlocks] = {};
    int blockY[kStaffBlocks] = {};

    // Hides the staff-text screen's blocks; the next block started is the
    // credit page after them.
    void clearStaffBlocks() {
        textBlockBase += textBlockCount > 0 ? textBlockCount : 0;
        textBlockCount = 0;
        textBlockOpen = -1;
        for (uint8_t& shown : blockShown) shown = 0;
    }

    // The ramps' and the spot sequence's counters.
    int brightnessCounter = 0;
    int subMode12Frames = 0;
};
