// The tile word of the chip tables: bits 0-3 the tile's column in its sheet,
// bits 4-6 its row, bits 7-9 the tile-graphics slot (bits 0-9 together the
// tile number), bit 10 horizontal flip, bit 11 vertical flip, bits 12-15 the
// palette.
#pragma once

namespace tileword {

constexpr int kColumnMask = 0xF;
constexpr int kNumberMask = 0x3FF;
constexpr int kRowShift = 4;
constexpr int kSlotShift = 7;
constexpr int kSlotMask = 0x7;
constexpr int kFlipX = 0x400;
constexpr int kFlipY = 0x800;
constexpr int kPaletteShift = 12;
constexpr int kPaletteMask = 0xF;
constexpr int kTileSide = 8;           // pixels
constexpr int kTileBytes = 32;         // a 4-bit 8 x 8 tile: the unit of tile-graphics addresses
constexpr int kColoursPerPalette = 16;

inline int slotOf(int word) { return (word >> kSlotShift) & kSlotMask; }
inline int paletteOf(int word) { return (word >> kPaletteShift) & kPaletteMask; }
inline int numberOf(int word) { return word & kNumberMask; }

}  // namespace tileword
