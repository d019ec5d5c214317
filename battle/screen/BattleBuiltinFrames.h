// The animation frames of background effects 0 and 2 that the program
// carries itself instead of reading them from their layouts: 16 x 32 cells
// per frame. A cell is 0 (empty) or the tile value + 1 with bit 31 for a
// horizontal and bit 30 for a vertical flip.
#pragma once

#include <cstdint>

namespace battleframes {

constexpr int kRows = 16;
constexpr int kColumns = 32;
constexpr int kEvent0Frames = 18;  // frames of battle event 0's effect
constexpr int kEvent2Frames = 4;   // frames of battle event 2's effect
constexpr uint32_t kFlipX = 0x80000000u;
constexpr uint32_t kFlipY = 0x40000000u;

// Battle events whose background frames are built in.
constexpr int kFramesEvent0 = 0;
constexpr int kFramesEvent2 = 2;

// Frames of the built-in table of battle event `eventId`; 0 when it has none.
int builtinFrameCount(int eventId);
// Cell (row, column) of frame `frame` of that table; 0 outside it.
uint32_t builtinFrameCell(int eventId, int frame, int row, int column);

}  // namespace battleframes
