// Work memory 0x11000-0x11FFF: bank 0x7F: the two story bytes the battle reads for unit departures.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace effimage { inline constexpr uint32_t kStoryByteA = 0x11520; }  // unit departures
namespace effimage { inline constexpr uint32_t kStoryByteB = 0x11521; }  // unit departures
