// Memory-image places of the triangle object and beam ops that the turning
// and polygon window ops do not name: the squash angles of flat placing,
// the kept copies of both objects and the table of their offsets, and the
// bounds of the point pairs the beam ops read.
#pragma once

#include <cstdint>

#include "core/map/Work2A000.h"

namespace triimage {

// Both objects as one block, kept whole by the save and restore ops.
constexpr uint32_t kObjectsWords = 21;  // 42 bytes, up to 0x2AAFD

// Copies of the block at kCopies + the 16-bit entry k of the offset table
// (battle data image).
constexpr uint32_t kCopyOffsetTable = 0x326B0;

// The six point slots the action sequences keep (0x23DA0 + 2k, k = 0-5)
// make three point pairs; a beam op's pair past them reads nothing.
constexpr uint32_t kPointPairs = 3;
constexpr uint32_t kPointPairBytes = 4;

}  // namespace triimage
