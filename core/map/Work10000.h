// Work memory 0x10000-0x10FFF: bank 0x7F: the race start signal, the defeated-monster mask, the tile interleave source.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace specialeventraceroutinesplaces { inline constexpr uint32_t kRrStartSignalByte = 0x10062; }  // the start signal
namespace flowimage { inline constexpr uint32_t kDefeatedMonsterMask = 0x101EE; }  // the battle main routine

// The tile interleave: 64 blocks of 32 bytes from the loaded tiles into the
// work area.
namespace rushroutinesplaces { inline constexpr uint32_t kInterleaveSource = 0x10200; }
