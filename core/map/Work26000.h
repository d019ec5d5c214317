// Work memory 0x26000-0x26FFF: the event crew sprite tables; the battle bit-mask tables.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace rush { inline constexpr uint32_t kCrewPoseWords = 0x26071; }  // four pose words of the first two figures
namespace rush { inline constexpr uint32_t kCrewPoseSprites = 0x26079; }  // four pairs of 4-byte sprite entries

// Tables of the event in bank 2.
namespace rush { inline constexpr uint32_t kCrewSpriteWords[2] = {0x2609A, 0x2609E}; }
namespace rush { inline constexpr uint32_t kCrewSpriteEntries = 0x260A2; }  // tables of the event in bank 2
namespace rush { inline constexpr uint32_t kBeamPaletteByte = 0x26240; }  // tables of the event in bank 2
namespace flowimage { inline constexpr uint32_t kInverseMasks = 0x26C2D; }  // the same pattern inverted
namespace flowimage { inline constexpr uint32_t kBitMasks = 0x26E2D; }  // 0x200 bytes: 01 x4, 04 x4, 10 x4, 40 x4 per 16
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kAboveHorizon[4] = {0x26FBF, 0x26FDD, 0x26FD3, 0x2252B}; }  // line-effect bytes set to half the horizon word
namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlCloudBottom[3] = {0x26FCC, 0x26FE7, 0x26FEA}; }  // line-effect tables the cloud scroll writes (three top and three bottom halves)

// Line-effect tables the cloud scroll writes (three top and three bottom halves).
namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlCloudTop[3] = {0x26FD3, 0x26FD6, 0x26FC9}; }
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kBelowHorizon[4] = {0x26FE0, 0x26FC2, 0x26FD6, 0x2252E}; }  // line-effect bytes set to half the horizon word plus its low bit
