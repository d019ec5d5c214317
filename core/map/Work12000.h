// Work memory 0x12000-0x12FFF: the loaded field map script (a fight parks object state over it).
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace fieldimage { inline constexpr uint32_t kLoadedScript = 0x12000; }  // the loaded map script, object count first; a fight parks object state here
namespace atelscript { inline constexpr uint32_t kScriptStart = fieldimage::kLoadedScript; }  // object count byte, then the function tables
namespace atelscript { inline constexpr uint32_t kPositionBase = 0x12001; }  // script position 0

// The image byte that names the flag entry of map 620's rule.
namespace talkrule::talkruletablesplaces { inline constexpr uint32_t kMap620FlagNumber = 0x12178; }
