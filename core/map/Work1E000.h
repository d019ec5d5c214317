// Work memory 0x1E000-0x1EFFF: bank 0x7F: the upper work area the battle event poke op reaches.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace efximage { inline constexpr uint32_t kPokeWorkRam = 0x1E000; }  // and from 0x2000 on (0x20000-0x2DFFF)
