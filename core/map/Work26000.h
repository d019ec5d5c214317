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

namespace worldstart { inline constexpr uint32_t kSection3Records = 0x26180; }  // 3 bytes each
namespace worldparty { inline constexpr uint32_t kModeTable = worldstart::kSection3Records; }  // 3-byte entries: key, value
namespace rush { inline constexpr uint32_t kBeamPaletteByte = 0x26240; }  // tables of the event in bank 2

namespace worldstart { inline constexpr uint32_t kSection2Records = 0x26300; }  // work area
namespace worldparty { inline constexpr uint32_t kEventCellTable = worldstart::kSection2Records; }  // 3-byte entries: key, event number

namespace worldstart { inline constexpr uint32_t kEventOffsets = 0x26480; }  // section 4, one word each
namespace worldparty { inline constexpr uint32_t kEventScripts = worldstart::kEventOffsets; }  // u16 script offset per event number

namespace worldimage { inline constexpr uint32_t kLineScrollWords = 0x26A21; }  // scratch cells the translated routines pass values through
namespace worldscrolltasksplaces { inline constexpr uint32_t kScLinePointerA = worldimage::kLineScrollWords; }
// Pending table-address words the frame step copies into the headers.
namespace worldwindow { inline constexpr uint32_t kPending1A = worldimage::kLineScrollWords; }
namespace worldselect { inline constexpr uint32_t kShownUpper = worldimage::kLineScrollWords; }  // u16 the upper half shown

namespace worldscrolltasksplaces { inline constexpr uint32_t kScLinePointerB = 0x26A23; }
namespace worldwindow { inline constexpr uint32_t kPending1B = worldscrolltasksplaces::kScLinePointerB; }
namespace worldselect { inline constexpr uint32_t kShownLower = worldscrolltasksplaces::kScLinePointerB; }  // u16 the lower half shown

// Pending table-address words (channel-major, two halves each) that the
// frame step commits to the channel tables.
namespace worldview { inline constexpr uint32_t kPendingTableWords = 0x26A25; }
namespace worldwindow { inline constexpr uint32_t kPending2A = worldview::kPendingTableWords; }
namespace worldwindow { inline constexpr uint32_t kPending2B = 0x26A27; }

// Line scroll: the indirect table header, its line-data pointers and the
// 112 pairs of words it points at.
namespace worldscrolltasksplaces { inline constexpr uint32_t kScLineTableHeader = 0x26A35; }
// The window channel's header: two repeat entries of 112 lines and the end.
namespace worldselect { inline constexpr uint32_t kHeaderFirstCount = worldscrolltasksplaces::kScLineTableHeader; }

// Line-scroll parameter words and the scanline-table words they feed.
namespace worldframestepplaces { inline constexpr uint32_t kLineScrollTargets[10] = {0x26A36, 0x26A39, 0x26A43, 0x26A46, 0x26A50, 0x26A53, 0x26A5D, 0x26A60, 0x26A6A, 0x26A6D}; }

namespace worldscrolltasksplaces { inline constexpr uint32_t kScLineTableSecondCount = 0x26A38; }
namespace worldselect { inline constexpr uint32_t kHeaderSecondCount = worldscrolltasksplaces::kScLineTableSecondCount; }  // the window channel's header

namespace worldscrolltasksplaces { inline constexpr uint32_t kScLineTableEnd = 0x26A3B; }
namespace worldselect { inline constexpr uint32_t kHeaderEnd = worldscrolltasksplaces::kScLineTableEnd; }  // the window channel's header
namespace worldperspectiveviewplaces { inline constexpr uint32_t kPvChannelTables = 0x26A42; }

namespace worldscrolltasksplaces { inline constexpr uint32_t kScLinePairs = 0x26B56; }
namespace worldeventnativesplaces { inline constexpr uint32_t kEnLineScrollFirst = worldscrolltasksplaces::kScLinePairs; }
namespace flowimage { inline constexpr uint32_t kInverseMasks = 0x26C2D; }  // the same pattern inverted
namespace worldeventnativesplaces { inline constexpr uint32_t kEnLineScrollSecond = 0x26DF6; }
namespace flowimage { inline constexpr uint32_t kBitMasks = 0x26E2D; }  // 0x200 bytes: 01 x4, 04 x4, 10 x4, 40 x4 per 16
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kAboveHorizon[4] = {0x26FBF, 0x26FDD, 0x26FD3, 0x2252B}; }  // line-effect bytes set to half the horizon word
namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlCloudBottom[3] = {0x26FCC, 0x26FE7, 0x26FEA}; }  // line-effect tables the cloud scroll writes (three top and three bottom halves)

// Line-effect tables the cloud scroll writes (three top and three bottom halves).
namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlCloudTop[3] = {0x26FD3, 0x26FD6, 0x26FC9}; }
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kBelowHorizon[4] = {0x26FE0, 0x26FC2, 0x26FD6, 0x2252E}; }  // line-effect bytes set to half the horizon word plus its low bit
