// Work memory 0x10000-0x10FFF: bank 0x7F: the race start signal, the defeated-monster mask, the tile interleave source.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace worldstart { inline constexpr uint32_t kStoryBytes = 0x10000; }  // 512 story variables, one byte each
namespace worldwindow { inline constexpr uint32_t kBank1Memory = worldstart::kStoryBytes; }  // where a line table "in bank 1" is read from
namespace fieldwarpplaces { inline constexpr uint32_t kWpRestoreTo = worldstart::kStoryBytes; }  // the story bytes a warp puts back from their copy

namespace specialeventraceroutinesplaces { inline constexpr uint32_t kRrStartSignalByte = 0x10062; }  // the start signal
namespace worlddispatchplaces { inline constexpr uint32_t kStoryByte62 = specialeventraceroutinesplaces::kRrStartSignalByte; }  // no character in a party sprite slot

// Story bytes in the image that the native calls set or copy.
namespace worlddispatchplaces { inline constexpr uint32_t kStoryByteAA = 0x100AA; }

// Game flag bytes a departure writes: the first gets bit 0 on the one
// departure that is sent elsewhere without flight; the second is cleared.
namespace worldcarrier { inline constexpr uint32_t kDepartureFlags = 0x100CC; }

namespace worlddispatchplaces { inline constexpr uint32_t kStoryByteCD = 0x100CD; }  // no character in a party sprite slot
namespace worldcarrier { inline constexpr uint32_t kDepartureClear = worlddispatchplaces::kStoryByteCD; }
namespace worlddispatchplaces { inline constexpr uint32_t kStoryByteCE = 0x100CE; }  // no character in a party sprite slot
namespace worlddispatchplaces { inline constexpr uint32_t kStoryByteDA = 0x100DA; }  // no character in a party sprite slot
namespace worlddispatchplaces { inline constexpr uint32_t kStoryByteF7 = 0x100F7; }  // no character in a party sprite slot
namespace worlddispatchplaces { inline constexpr uint32_t kStoryByte19A = 0x1019A; }  // no character in a party sprite slot
namespace worlddispatchplaces { inline constexpr uint32_t kStoryByte1ED = 0x101ED; }  // no character in a party sprite slot
namespace flowimage { inline constexpr uint32_t kDefeatedMonsterMask = 0x101EE; }  // the battle main routine
namespace worlddispatchplaces { inline constexpr uint32_t kStoryByte1F5 = 0x101F5; }  // no character in a party sprite slot

// The tile interleave: 64 blocks of 32 bytes from the loaded tiles into the
// work area.
namespace rushroutinesplaces { inline constexpr uint32_t kInterleaveSource = 0x10200; }
namespace worldstart { inline constexpr uint32_t kEventScript = 0x10400; }  // the world event script (and the raw EventTable)
namespace atelwindow { inline constexpr uint32_t kWindow63Base = worldstart::kEventScript; }  // byte 0 of script memory window 63
namespace atelwindow { inline constexpr uint32_t kWindow78Base = 0x10500; }  // byte 0 of script memory window 78
