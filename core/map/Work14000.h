// Work memory 0x14000-0x14FFF: the field scripts' shared routines and the records the battle hand-over keeps.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

// The shared routines start here; a script file may fill the space before it only.
namespace atelscript { inline constexpr uint32_t kSharedRoutines = 0x14700; }
namespace serviceimage { inline constexpr uint32_t kGatherFlags = 0x14714; }  // the shared gathering routine's byte

namespace fieldimage { inline constexpr uint32_t kScriptRecords = 0x14728; }  // three 32-byte records the hand-over preserves
namespace serviceimage { inline constexpr uint32_t kSendPartyParams = fieldimage::kScriptRecords; }  // per member 0x20 bytes: x, y, _, high bits
namespace fieldimage { inline constexpr uint32_t kScriptRecordWord = 0x14781; }  // the map's event script
