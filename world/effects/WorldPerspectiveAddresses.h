// Memory-image cells of the overview picture and the perspective view: the
// sources the event script sets, the work words of the per-line scale, the
// transfer channels and the per-line parameter buffers.
#pragma once

#include <cstdint>

namespace worldview {

// Overview sources: 24-bit map-row pointers of layout layers 1 and 2 and
// the 24-bit chip-definition bases of the two layers.
constexpr uint32_t kRowPointer1 = 0x2E010;
constexpr uint32_t kRowPointer2 = 0x2E013;
constexpr uint32_t kChipBase1 = 0x2E016;
constexpr uint32_t kChipBase2 = 0x2E019;
// Per-tile colour of the overview (one byte per tile number; 0 = none).
constexpr uint32_t kTileColours = 0x28B25;
// The overview picture in console bank 1 at 0x9000.
constexpr uint32_t kPictureAddress = 0x9000;
constexpr uint32_t kPictureBank = 1;
constexpr uint32_t kPictureBytes = 0x3000;

// Work words of the perspective update.
constexpr uint32_t kCosMagnitude = 0x2E000;  // later A of the centre offset
constexpr uint32_t kSinMagnitude = 0x2E002;  // later B
constexpr uint32_t kScaleC = 0x2E004;
constexpr uint32_t kScaleD = 0x2E006;
constexpr uint32_t kWidthCos = 0x2E008;
constexpr uint32_t kWidthSin = 0x2E00A;
constexpr uint32_t kDistance1 = 0x2E00C;  // later the centre offset X
constexpr uint32_t kDistance2 = 0x2E00E;  // later the centre offset Y
constexpr uint32_t kQuadrant = 0x2E010;
constexpr uint32_t kLineCounter = 0x2E012;
constexpr uint32_t kTiltStep = 0x2E016;
constexpr uint32_t kCentreX = 0x2E034;
constexpr uint32_t kCentreY = 0x2E036;
constexpr uint32_t kScrollX = 0x2E020;
constexpr uint32_t kScrollY = 0x2E026;
constexpr uint32_t kFrameCounter = 0x2FBF5;
// Pending table-address words (channel-major, two halves each) that the
// frame step commits to the channel tables.
constexpr uint32_t kPendingTableWords = 0x26A25;

// Transfer-channel register mirrors (register - 0x2000).
constexpr uint32_t kChannelRegs = 0x2300;
constexpr uint32_t kChannelStride = 0x10;
constexpr uint32_t kVideoAddress = 0x116;
constexpr uint32_t kVideoIncrement = 0x115;
constexpr uint32_t kTransferStart = 0x220B;

}  // namespace worldview
