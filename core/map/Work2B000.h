// Work memory 0x2B000-0x2BFFF: the battle event layers' tile maps.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace evimage { inline constexpr uint32_t kEventTileMaps = 0x2B000; }  // the event layers' tile maps up to 0x2DFFF
namespace evimage { inline constexpr uint32_t kEventTileMapsB = 0x2B800; }  // the tile map 0x800 past the first; the event start blanks both together
