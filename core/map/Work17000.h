// Work memory 0x17000-0x17FFF: the copy of the story bytes a field warp puts back.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace fieldwarpplaces { inline constexpr uint32_t kWpRestoreFrom = 0x174B3; }  // 512 bytes: the copy of the story bytes a warp puts back from
