// Memory-image places of the circle windows: the two windows' kind, radius
// and centre, the window being drawn, the half-width list of the midpoint
// circle and the relative line table the fill routines build and the copy
// routines put into the scanline table.
#pragma once

#include <cstdint>

namespace circleimage {

// The relative line table: 256 (left, right) byte pairs; entry e stands
// for the screen row centre y + e - 128.
constexpr uint32_t kRelativeEntries = 256;
constexpr uint32_t kCentreEntry = 128;        // the centre row; the lower half starts here

}  // namespace circleimage
