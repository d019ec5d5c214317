// Work memory 0x1B000-0x1BFFF: the world party's sprite tiles and tile rows.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace worldgraphicssetupplaces { inline constexpr uint32_t kPartyTiles = 0x1B000; }  // the party's sprite tiles, 0x400 bytes per member: chip sources of tiles 256-383
namespace worldgraphicssetupplaces { inline constexpr uint32_t kPartyRowTarget = 0x1BC00; }  // the three members' 128-byte tile rows, copied from 0x1AC00
