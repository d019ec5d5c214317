// Memory-image places of the circle windows: the two windows' kind, radius
// and centre, the window being drawn, the half-width list of the midpoint
// circle and the relative line table the fill routines build and the copy
// routines put into the scanline table.
#pragma once

#include <cstdint>

namespace circleimage {

// Per circle window n (0 or 1): add n.
constexpr uint32_t kCircleKind = 0x2AAD1;     // 0-5 draw a shape; bit 7 is ignored
constexpr uint32_t kCircleRadius = 0x2AAA4;   // also the event levels of the level ops
constexpr uint32_t kCircleX = 0x2AAA6;
constexpr uint32_t kCircleY = 0x2AAA8;
constexpr uint32_t kCircleDrawn = 0x2AAAA;    // the window the inner routines draw

// Half-widths of the circle's rows, from the centre row upwards, and their
// count.
constexpr uint32_t kHalfWidths = 0x29800;
constexpr uint32_t kHalfWidthCount = 0x2E047;

// The relative line table: 256 (left, right) byte pairs; entry e stands
// for the screen row centre y + e - 128.
constexpr uint32_t kRelativeLines = 0x29900;
constexpr uint32_t kRelativeEntries = 256;
constexpr uint32_t kCentreEntry = 128;        // the centre row; the lower half starts here

}  // namespace circleimage
