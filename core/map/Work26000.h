// Work memory 0x26000-0x26FFF: the event crew sprite tables; the battle bit-mask tables.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace rush { inline constexpr uint32_t kCrewPoseWords = 0x26071; }  // four pose words of the first two figures
namespace rush { inline constexpr uint32_t kCrewPoseSprites = 0x26079; }  // four pairs of 4-byte sprite entries
namespace rush { inline constexpr uint32_t kCrewSpriteEntries = 0x260A2; }  // tables of the event in bank 2
namespace rush { inline constexpr uint32_t kBeamPaletteByte = 0x26240; }  // tables of the event in bank 2
namespace flowimage { inline constexpr uint32_t kInverseMasks = 0x26C2D; }  // the same pattern inverted
namespace flowimage { inline constexpr uint32_t kBitMasks = 0x26E2D; }  // 0x200 bytes: 01 x4, 04 x4, 10 x4, 40 x4 per 16
