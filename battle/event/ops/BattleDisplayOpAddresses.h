// Memory-image places of the battle event's display, colour and line-wave
// ops: the window edge words, the line wave, the path of the moving
// triangle edge and the per-unit palette bytes the palette-animation op
// reads.
#pragma once

#include <cstdint>

namespace dispimage {

constexpr uint16_t kEdgesFullWidth = 0xFF00;
constexpr uint16_t kEdgesEmpty = 0x00FF;
constexpr uint16_t kEdgesOff = 0xFFFF;

// The line wave over the background lines.
constexpr uint32_t kLineWaveEntryBytes = 4;

// The path triangle: two points on the path and the step between them.
constexpr uint32_t kPathPoints = 0x4F252;       // + 2v: x, y of path point v (battle data)

}  // namespace dispimage
