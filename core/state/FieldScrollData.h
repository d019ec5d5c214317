#pragma once

#include <cstddef>
#include <cstdint>

// The field's camera and scroll block: the visible chip window and layer
// masks the map load publishes, the leader's movement and tile-probe values,
// the camera, and the copies the battle steps while it is shown. Every value
// is a console word held as int32; the layers are numbered from 0 (layer 0
// the main layer, 1 and 2 the ones that may scroll on their own).
struct FieldScrollData {
    // Published by the map load.
    int32_t windowLeft = 0;  // scroll window in chips, inclusive
    int32_t windowRight = 0;
    int32_t windowTop = 0;
    int32_t windowBottom = 0;
    int32_t maskX[3] = {};       // horizontal wrap mask of layers 0-2
    int32_t maskY[3] = {};       // vertical wrap mask of layers 0-2
    int32_t packedMask[3] = {};  // (maskY << 8) | maskX per layer
    int32_t layerDetach = 0;     // bit 1: layer 1 detached; bit 2: layer 2
    int32_t scrollFlags = 0;     // the detach bits, | 2 / | 4 while layer 1 / 2 scrolls by itself
    int32_t layer1SpeedX = 0;    // auto-scroll speeds, signed 4.4 in the low byte
    int32_t layer1SpeedY = 0;
    int32_t layer2SpeedX = 0;
    int32_t layer2SpeedY = 0;

    // The leader's step and tile probe (1/16 pixel units).
    int32_t pushX = 0;  // moving-floor velocity, added at the next step
    int32_t pushY = 0;
    int32_t inputX = 0;  // velocity from the input this step
    int32_t inputY = 0;
    int32_t moveX = 0;  // the leader's movement this step
    int32_t moveY = 0;
    int32_t leaderMoveX = 0;  // the part of it made inside the scroll window
    int32_t leaderMoveY = 0;
    int32_t floorFlags = 0;  // 4 stairs, 8 a moving floor acts
    int32_t jumpKind = 0;    // kind byte of the last map-jump record taken
    int32_t attributeA = 0;  // attribute bytes of the chip last probed
    int32_t attributeB = 0;
    int32_t attributeC = 0;
    int32_t floorBits = 0;  // 4 when the last probed point was on stairs
    int32_t probeBaseX = 0;  // the leader's position when the test began
    int32_t probeBaseY = 0;
    int32_t probeX = 0;  // the point being tested
    int32_t probeY = 0;
    int32_t tileLevel = 0;  // walking level 0-3 of the probed point
    int32_t levelFree = 0;
    int32_t lowerPriority = 0;  // sprite priority 32 or 48
    int32_t upperPriority = 0;
    int32_t slopeValue = 0;
    int32_t slopeIndex = 0;
    int32_t subChipRow = 0;

    // The camera (columns and rows of 8 pixels).
    int32_t targetColumn = 0;  // pan target set by event scripts
    int32_t targetRow = 0;
    int32_t viewLeft = 0;  // first view column of layer 0
    int32_t viewRight = 0;  // viewLeft + 32
    int32_t viewTop = 0;
    int32_t viewBottom = 0;  // viewTop + 24
    int32_t layer1ViewLeft = 0;  // layer 1's view while it scrolls at half speed
    int32_t layer1ViewRight = 0;
    int32_t layer1ViewTop = 0;
    int32_t layer1ViewBottom = 0;
    int32_t layer1PhaseX = 0;  // -1, 0 or 1: half-speed step phase
    int32_t layer1PhaseY = 0;
    int32_t extraVelocity[6] = {};  // per step: x, y of layers 0, 1, 2
    int32_t extraTimer = 0;         // steps left for extraVelocity
    int32_t extraDriftY = 0;        // running sum of layer 0's vertical extra velocity
    int32_t subPixel[6] = {};       // 1/16-pixel remainders: x, y of layers 0, 1, 2
    int32_t steps[12] = {};         // whole pixels this step per layer: left, right, up, down
    int32_t nudgeX = 0;             // one-step offset, applied negated once
    int32_t nudgeY = 0;
    int32_t fineX[3] = {};     // pixel scroll position of layers 0-2
    int32_t fineY[3] = {};
    int32_t subChipX[3] = {};  // position within a chip (0-15; 0-31 for layer 1 at half speed)
    int32_t subChipY[3] = {};

    // The battle's copies, taken when a battle starts and put back after it;
    // the battle steps the detached layers on them and the field draw reads
    // the fine positions while the battle is shown.
    int32_t battleLayerDetach = 0;
    int32_t battleLayer1SpeedX = 0;
    int32_t battleLayer1SpeedY = 0;
    int32_t battleLayer2SpeedX = 0;
    int32_t battleLayer2SpeedY = 0;
    int32_t battleSubPixel[4] = {};  // x, y of layers 1 and 2
    int32_t battleFineX[3] = {};
    int32_t battleFineY[3] = {};

    // Words the field code has not named yet; a new name takes its word
    // from the front of this run so the block keeps its size.
    int32_t terrainState = 0;  // the movement code's copy of its last tile check (4: water)
    int32_t fieldSpare[71] = {};

    // Zeroes the whole block (construction and every map load).
    void clear() { *this = FieldScrollData(); }
};

static_assert(sizeof(FieldScrollData) == 732, "FieldScrollData is 732 bytes");
static_assert(offsetof(FieldScrollData, pushX) == 19 * 4 && offsetof(FieldScrollData, targetColumn) == 44 * 4 &&
                  offsetof(FieldScrollData, battleLayerDetach) == 96 * 4 && offsetof(FieldScrollData, terrainState) == 111 * 4,
              "FieldScrollData groups keep their words");
