// Where the endings' text roll keeps its state in the memory image, and the
// numbers its routines and the endings' labels share.
#pragma once

#include <cstdint>

namespace specialevent {

// The roll line a new line goes to: 0x4800 + 32 x line (line 0-31).
constexpr uint32_t kRollRowMask = 0x3E0;
constexpr uint32_t kRollRowStep = 32;
constexpr uint32_t kRollRowBase = 0x4800;
constexpr uint32_t kRollFirstRow = 0xFFE0;  // the first line read goes to line 0
// The line just read: 32 tile bytes, blank tiles after its text.
constexpr int kRollLineBytes = 32;
// The roll holds 32 lines, each as high as a roll label.
constexpr int kRollLines = 32;
constexpr int kRollLinePitch = 12;

// Text bytes: '/' ends a line, '\' the roll, 0 is skipped; a space is the
// blank tile, any other byte b the tile b - 64.
constexpr int kRollLineEnd = '/';
constexpr int kRollTextEnd = '\\';
constexpr int kRollSkippedByte = 0;
constexpr int kRollSpace = ' ';
constexpr uint8_t kRollBlankTile = 64;
constexpr int kRollTileBias = 64;

// The routine that hands each frame's line to the endings (frame list) and
// the roll itself (object list).
constexpr int kRollLineRoutine = 0x9E8C;
constexpr int kRollStepRoutine = 0x9E0B;

}  // namespace specialevent
