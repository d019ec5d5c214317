// Work memory 0x10000-0x10FFF: bank 0x7F: the story bytes (the world's native calls, the race start signal, the
// defeated-monster mask), the tile interleave source.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace worldstart { inline constexpr uint32_t kStoryBytes = 0x10000; }  // 512 story variables, one byte each
namespace worldwindow { inline constexpr uint32_t kBank1Memory = worldstart::kStoryBytes; }  // where a line table "in bank 1" is read from
namespace fieldwarpplaces { inline constexpr uint32_t kWpRestoreTo = worldstart::kStoryBytes; }  // the story bytes a warp puts back from their copy

namespace specialeventraceroutinesplaces { inline constexpr uint32_t kRrStartSignalByte = 0x10062; }  // story byte 0x62: the race clears it when the player sets off
namespace worlddispatchplaces { inline constexpr uint32_t kStoryByte62 = specialeventraceroutinesplaces::kRrStartSignalByte; }  // story byte 0x62: world native E2AF writes the direct page (always 0) to it

// Story bytes in the image that the native calls set or copy.
namespace worlddispatchplaces { inline constexpr uint32_t kStoryByteAA = 0x100AA; }

// Game flag bytes a departure writes: the first gets bit 0 on the one
// departure that is sent elsewhere without flight; the second is cleared.
namespace worldcarrier { inline constexpr uint32_t kDepartureFlags = 0x100CC; }

namespace worlddispatchplaces { inline constexpr uint32_t kStoryByteCD = 0x100CD; }  // story byte 0xCD: world native EE31 sets it from the script's scratch byte
namespace worldcarrier { inline constexpr uint32_t kDepartureClear = worlddispatchplaces::kStoryByteCD; }  // story byte 0xCD: cleared when a carrier departure rewrites where the party lands
namespace worlddispatchplaces { inline constexpr uint32_t kStoryByteCE = 0x100CE; }  // story byte 0xCE: world native 7B9C sets it from the script's scratch byte
namespace worlddispatchplaces { inline constexpr uint32_t kStoryByteDA = 0x100DA; }  // story byte 0xDA: world native 7BA3 sets it from the script's scratch byte
namespace worlddispatchplaces { inline constexpr uint32_t kStoryByteF7 = 0x100F7; }  // story byte 0xF7: world native 7B18 reports its bit 1 to the script
namespace worlddispatchplaces { inline constexpr uint32_t kStoryByte19A = 0x1019A; }  // story byte 0x19A: world native 7AA3 sets its bit 3
namespace worlddispatchplaces { inline constexpr uint32_t kStoryByte1ED = 0x101ED; }  // story byte 0x1ED: mirrors play variable 493, which natives E63D and E644 set
namespace flowimage { inline constexpr uint32_t kDefeatedMonsterMask = 0x101EE; }  // story byte 0x1EE: a fight's end sets bit k for each defeated monster slot k
namespace worlddispatchplaces { inline constexpr uint32_t kStoryByte1F5 = 0x101F5; }  // story byte 0x1F5: world native EE38 clears its bit 0

// The tile interleave: 64 blocks of 32 bytes from the loaded tiles into the
// work area.
namespace rushroutinesplaces { inline constexpr uint32_t kInterleaveSource = 0x10200; }
namespace worldstart { inline constexpr uint32_t kEventScript = 0x10400; }  // the world event script (and the raw EventTable)
namespace atelwindow { inline constexpr uint32_t kWindow63Base = worldstart::kEventScript; }  // byte 0 of script memory window 63
namespace atelwindow { inline constexpr uint32_t kWindow78Base = 0x10500; }  // byte 0 of script memory window 78
