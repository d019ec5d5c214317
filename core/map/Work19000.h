// Work memory 0x19000-0x19FFF: the world's character picture banks.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

// Character pictures registered from bank 0x01:9000 into slots 2, 3 and 13.
namespace worlddispatchplaces { inline constexpr uint32_t kCharaImageSource = 0x19000; }
namespace worldgraphicssetupplaces { inline constexpr uint32_t kCgSlotBase = worlddispatchplaces::kCharaImageSource; }  // the world's four cg banks, 0x1000 bytes each: chip sources of tiles 0-511
