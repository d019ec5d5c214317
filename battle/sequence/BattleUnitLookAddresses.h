// Image places of the sequence ops that change how units and late objects
// look: their colours (flash, blink, rotation), visibility, direction
// bytes, display flags, height, afterimages and late-object links. Several
// are the same bytes under another name elsewhere, listed with them; they
// stay image bytes so both names keep reaching one place.
#pragma once

#include <cstdint>

namespace unitlook {

// Afterimages: the record period and countdown, the draw period and
// countdown, and the four trail positions (x at + 22k + u, y 11 later).
constexpr uint32_t kTrailEntryStride = 22;
constexpr uint32_t kTrailYOffset = 11;
constexpr int kTrailEntries = 4;

}  // namespace unitlook
