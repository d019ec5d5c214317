// Work memory 0x26000-0x26FFF: the event crew sprite tables; the battle bit-mask tables; the world's window and
// scroll line tables.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace rush { inline constexpr uint32_t kCrewPoseWords = 0x26071; }  // four pose words of the first two figures
namespace rush { inline constexpr uint32_t kCrewPoseSprites = 0x26079; }  // four pairs of 4-byte sprite entries

// Event data: the first two crew figures' sprite words, poses picked at random.
namespace rush { inline constexpr uint32_t kCrewSpriteWords[2] = {0x2609A, 0x2609E}; }
namespace rush { inline constexpr uint32_t kCrewSpriteEntries = 0x260A2; }  // event data: two 8-byte sprite entries of the crew, poses picked at random

namespace worldstart { inline constexpr uint32_t kSection3Records = 0x26180; }  // 3 bytes each
namespace worldparty { inline constexpr uint32_t kModeTable = worldstart::kSection3Records; }  // 3-byte entries: key, value
namespace rush { inline constexpr uint32_t kBeamPaletteByte = 0x26240; }  // event data byte: the beam's palette, 5 near (zoom 128 on) or 9 far

namespace worldstart { inline constexpr uint32_t kSection2Records = 0x26300; }  // EventTable section 2: up to 128 3-byte records (key, event number)
namespace worldparty { inline constexpr uint32_t kEventCellTable = worldstart::kSection2Records; }  // 3-byte entries: key, event number

namespace worldstart { inline constexpr uint32_t kEventOffsets = 0x26480; }  // section 4, one word each
namespace worldparty { inline constexpr uint32_t kEventScripts = worldstart::kEventOffsets; }  // u16 script offset per event number

namespace worldimage { inline constexpr uint32_t kLineScrollWords = 0x26A21; }  // ten pending words the frame step copies into the line-table headers
namespace worldscrolltasksplaces { inline constexpr uint32_t kScLinePointerA = worldimage::kLineScrollWords; }  // the line scroll's first table half (0x6B56), for header 1's first pointer
// Pending table-address words the frame step copies into the headers.
namespace worldwindow { inline constexpr uint32_t kPending1A = worldimage::kLineScrollWords; }
namespace worldselect { inline constexpr uint32_t kShownUpper = worldimage::kLineScrollWords; }  // u16 the upper half shown

namespace worldscrolltasksplaces { inline constexpr uint32_t kScLinePointerB = 0x26A23; }  // the line scroll's second table half (0x6C36), for header 1's second pointer
namespace worldwindow { inline constexpr uint32_t kPending1B = worldscrolltasksplaces::kScLinePointerB; }  // word: window 1's lower-half table, for header 1's second pointer
namespace worldselect { inline constexpr uint32_t kShownLower = worldscrolltasksplaces::kScLinePointerB; }  // u16 the lower half shown

// Pending table-address words (channel-major, two halves each) that the
// frame step commits to the channel tables.
namespace worldview { inline constexpr uint32_t kPendingTableWords = 0x26A25; }
namespace worldwindow { inline constexpr uint32_t kPending2A = worldview::kPendingTableWords; }  // word: window 2's upper-half table, for header 2's first pointer
namespace worldwindow { inline constexpr uint32_t kPending2B = 0x26A27; }  // word: window 2's lower-half table, for header 2's second pointer

// Line scroll: the indirect table header, its line-data pointers and the
// 112 pairs of words it points at.
namespace worldscrolltasksplaces { inline constexpr uint32_t kScLineTableHeader = 0x26A35; }
// The window channel's header: two repeat entries of 112 lines and the end.
namespace worldselect { inline constexpr uint32_t kHeaderFirstCount = worldscrolltasksplaces::kScLineTableHeader; }

// Line-scroll parameter words and the scanline-table words they feed.
namespace worldframestepplaces { inline constexpr uint32_t kLineScrollTargets[10] = {0x26A36, 0x26A39, 0x26A43, 0x26A46, 0x26A50, 0x26A53, 0x26A5D, 0x26A60, 0x26A6A, 0x26A6D}; }

namespace worldscrolltasksplaces { inline constexpr uint32_t kScLineTableSecondCount = 0x26A38; }  // header 1's second count: 240, repeat mode for 112 lines
namespace worldselect { inline constexpr uint32_t kHeaderSecondCount = worldscrolltasksplaces::kScLineTableSecondCount; }  // header 1's second count, 240 while the destination ring shows

namespace worldscrolltasksplaces { inline constexpr uint32_t kScLineTableEnd = 0x26A3B; }  // header 1's end byte, 0
namespace worldselect { inline constexpr uint32_t kHeaderEnd = worldscrolltasksplaces::kScLineTableEnd; }  // header 1's end byte, 0 while the destination ring shows
namespace worldperspectiveviewplaces { inline constexpr uint32_t kPvChannelTables = 0x26A42; }  // four 13-byte headers of the perspective view's matrix line tables

namespace worldscrolltasksplaces { inline constexpr uint32_t kScLinePairs = 0x26B56; }  // table 1 (even): 112 word pairs of far-layer x, the second waved by a sine
namespace worldeventnativesplaces { inline constexpr uint32_t kEnLineScrollFirst = worldscrolltasksplaces::kScLinePairs; }  // table 1 (even): the double line scroll's values, from 0x38000
namespace flowimage { inline constexpr uint32_t kInverseMasks = 0x26C2D; }  // the same pattern inverted
namespace worldeventnativesplaces { inline constexpr uint32_t kEnLineScrollSecond = 0x26DF6; }  // table 1 (odd): the double line scroll fills it with the camera's x
namespace flowimage { inline constexpr uint32_t kBitMasks = 0x26E2D; }  // 0x200 bytes: 01 x4, 04 x4, 10 x4, 40 x4 per 16
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kAboveHorizon[4] = {0x26FBF, 0x26FDD, 0x26FD3, 0x2252B}; }  // line-effect bytes set to half the horizon word
namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlCloudBottom[3] = {0x26FCC, 0x26FE7, 0x26FEA}; }  // line-effect bytes: the cloud band's lower half (100 at the start)

// Line-effect bytes: the cloud band's upper half (100 at the start).
namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlCloudTop[3] = {0x26FD3, 0x26FD6, 0x26FC9}; }
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kBelowHorizon[4] = {0x26FE0, 0x26FC2, 0x26FD6, 0x2252E}; }  // line-effect bytes set to half the horizon word plus its low bit
