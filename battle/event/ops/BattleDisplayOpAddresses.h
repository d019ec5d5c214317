// Memory-image places of the battle event's display, colour and line-wave
// ops: the window edge words, the line wave, the path of the moving
// triangle edge and the per-unit palette bytes the palette-animation op
// reads.
#pragma once

#include <cstdint>

namespace dispimage {

// Window edge words the frame routine loads: low byte the left edge, high
// byte the right edge.
constexpr uint32_t kWindow1Edges = 0x2A155;
constexpr uint32_t kWindow2Edges = 0x2A157;
constexpr uint16_t kEdgesFullWidth = 0xFF00;
constexpr uint16_t kEdgesEmpty = 0x00FF;
constexpr uint16_t kEdgesOff = 0xFFFF;

// Display shadows the ops step or set.
constexpr uint32_t kLevelShadow = 0x29E9A;  // high nibble a level, low nibble a mode

// The line wave over the background lines.
constexpr uint32_t kLineWavePhase = 0x2AC90;
constexpr uint32_t kLineWaveLayer1 = 0x2AC91;  // words: 1 when the layer takes the wave
constexpr uint32_t kLineWaveLayer2 = 0x2AC93;
constexpr uint32_t kLineWaveLayer3 = 0x2AC95;
constexpr uint32_t kLineWaveOffsets = 0x2EA00;  // + 4j: signed offset word of line group j
constexpr uint32_t kLineWaveEntryBytes = 4;

// The path triangle: two points on the path and the step between them.
constexpr uint32_t kPathPoints = 0x4F252;       // + 2v: x, y of path point v (battle data)
constexpr uint32_t kPathFirstPoint = 0x2AA9B;   // x, y
constexpr uint32_t kPathSecondPoint = 0x2AA9D;  // x, y
constexpr uint32_t kPathStepSigns = 0x2AA9F;    // x, y: 0xFF falling, 1 rising, 0 equal
constexpr uint32_t kPathStepSizes = 0x2AAA1;    // x, y
constexpr uint32_t kPathLastIndex = 0x2AAA3;
constexpr uint32_t kPathWorkX = 0x2E04F;        // scratch: the first point's x
constexpr uint32_t kPathWorkY = 0x2E051;        // and y

// Per-unit sprite palette attribute: bits 1-3 the sprite palette.
constexpr uint32_t kUnitPaletteAttribute = 0x27888;

}  // namespace dispimage
