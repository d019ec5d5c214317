// Work memory 0x1A000-0x1AFFF: the world party's tile row sources.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace worldgraphicssetupplaces { inline constexpr uint32_t kPartyRowSource = 0x1AC00; }  // 128-byte tile rows, one per character, copied after each member's block
