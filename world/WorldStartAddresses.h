// Image offsets the world's start, loading, exits and area music use (the
// world work area from 0x2E000, the story bytes at 0x10000 and the banks
// the world loads into the image).
#pragma once

#include <cstdint>

namespace worldstart {
// Work area.
constexpr uint32_t kQueueRoom = 0x80;            // 16 entries; 0x2E0E0 on is other state
// Outside the work area.
// The world flags: play variables 496..510, copied one byte each to
// kWorldFlagCopies.
constexpr int kFirstWorldFlag = 496;
constexpr int kWorldFlags = 15;
constexpr uint32_t kEventScriptRoom = 0x2400;    // up to 0x127FF: the saved work areas follow
constexpr uint32_t kIdTableRoom = 0x200;
constexpr uint32_t kSeIdTableRoom = 0xC00;
constexpr uint32_t kFacingTable = 0x32509;       // four return facing codes (bank image 0x30000)
constexpr uint32_t kHeaderTable = 0x4FD00;       // words: WorldHeader offsets by map id - 496
// Display and system registers (register - 0x2000).
constexpr uint32_t kRegInterruptEnable = 0x2200;
constexpr uint32_t kRegTransferEnable = 0x220B;
constexpr uint32_t kRegMemorySpeed = 0x220D;
constexpr uint32_t kRegMultiplicand = 0x2202;
constexpr uint32_t kRegMultiplier = 0x2203;
constexpr uint32_t kRegProduct = 0x2216;
}  // namespace worldstart
