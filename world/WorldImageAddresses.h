// Image offsets of the world's working area (console 0x7E:E000 on, the world
// code's direct page) and of the display registers the world writes
// (register - 0x2000).
#pragma once

#include <cstdint>

namespace worldimage {
// The window register shadows the frame copies to the registers.
constexpr int kWindowShadowCount = 15;

// Display registers (console register - 0x2000).
constexpr uint32_t kRegBrightness = 0x100;
constexpr uint32_t kRegBgMode = 0x105;
constexpr uint32_t kRegMosaic = 0x106;
constexpr uint32_t kRegWindowFirst = 0x123;
constexpr uint32_t kRegWindowMain = 0x125;
constexpr uint32_t kRegWindowLogic = 0x12A;
constexpr uint32_t kRegColourMathA = 0x130;
constexpr uint32_t kRegColourMathB = 0x131;
constexpr uint32_t kRegFixedColour = 0x132;
constexpr uint32_t kRegHdmaEnable = 0x220C;
}  // namespace worldimage

namespace worldimage {
// Tile layout and attribute tables of the tile-attribute lookup (bank 0x02).
constexpr uint32_t kTileLayoutAddress = 0x3800;
constexpr uint32_t kTileAttributeAddress = 0x5000;
constexpr uint32_t kTileDataBank = 0x02;
// The console sprite table: 128 entries of 4 bytes (byte 1 = Y), then the
// high table; Y 224 is below the screen.
constexpr uint32_t kSpriteEntries = 128;
constexpr uint32_t kSpriteHiddenY = 224;
}  // namespace worldimage
