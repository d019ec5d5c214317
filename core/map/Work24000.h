// Work memory 0x24000-0x24FFF: event tables in bank 2: the bad end debris cels, the fortress line effects.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace scenespecialeventbadendplaces { inline constexpr uint32_t kBeDebrisCelByte = 0x245D0; }  // the debris cel shown, with the drawn flag
namespace fortressroutinesplaces { inline constexpr uint32_t kFortressLineEffects = 0x247EE; }  // event data: the fortress scene's line-effect channel list
