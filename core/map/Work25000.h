// Work memory 0x25000-0x25FFF: the event window (line-effect) tables and branch tables in bank 2; the world's Id
// table and third layout layer.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace worldstart { inline constexpr uint32_t kIdTable = 0x25000; }  // the world's Id file (0x200 bytes): cells in 96-byte rows, the map-cell op's third target
namespace worldscrolllayersplaces { inline constexpr uint32_t kLayer3Layout = worldstart::kIdTable; }  // layer 3's part of the world layout
namespace worldstart { inline constexpr uint32_t kSeIdTable = 0x25200; }  // the world's SeId file: music areas, 48 bytes a row, two areas a byte
namespace specialeventnativeplaces { inline constexpr uint32_t kBranchTableB = 0x2522C; }  // event data: four list addresses (+0x2000); native 7216 jumps to a random one
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpFigurePalettes = 0x255D2; }  // bank-2 bytes by figure & 7
namespace rush { inline constexpr uint32_t kOutsideLineEffects = 0x25B2C; }  // event data: the outside view's line-effect channel list
namespace rush { inline constexpr uint32_t kCockpitLineEffects = 0x25B46; }  // event data: the cockpit view's line-effect channel list
namespace rush { inline constexpr uint32_t kIrisTop = 0x25B72; }  // window table byte: the iris's top; 2 less a step until it is 2
namespace rush { inline constexpr uint32_t kIrisLeft = 0x25B75; }  // window table byte: the iris's left; 2 less a step once the top is done
namespace rush { inline constexpr uint32_t kIrisRight = 0x25B76; }  // window table byte: the iris's right; 2 more a step (after the top) up to 30
namespace rush { inline constexpr uint32_t kIrisBottom = 0x25B78; }  // window table byte: the iris's bottom; 2 more every step it opens
namespace rush { inline constexpr uint32_t kIrisHeight = 0x25B7B; }  // window table byte: the iris's height; 1 more a step while the top moves

// Window table words: the cockpit line less its base, in three tables.
namespace rush { inline constexpr uint32_t kWindowLines[3] = {0x25BD4, 0x25BE2, 0x25BC6}; }

// The countdown table, read at its bank-2 address (0x2000 below the
// address 0x27BDE the code names).
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kEffectTimes = 0x25BDE; }
namespace rush { inline constexpr uint32_t kWindowRight = 0x25BE8; }  // window table word: the right edge, 256 less the machine's x

// Window table word: the left edge, a base less the cockpit line.
namespace rush { inline constexpr uint32_t kWindowLeft = 0x25BEA; }
namespace rush { inline constexpr uint32_t kBeamFirstLine = 0x25BEC; }  // window table byte: the beam's first line, 16 more than its screen line
namespace rush { inline constexpr uint32_t kBeamLineCount = 0x25BEF; }  // bit 7 set; the low seven bits count lines
namespace rush { inline constexpr uint32_t kBeamFirstLineCopy = 0x25BF6; }  // the beam's first line again, for the second window table
namespace rush { inline constexpr uint32_t kBeamLineCountCopy = 0x25BF9; }  // the beam's line count (twice its half-width) for the second window table

namespace worldstart { inline constexpr uint32_t kEntranceRecords = 0x25E00; }  // section 1, 8 bytes each
namespace worldparty { inline constexpr uint32_t kPlaceTable = worldstart::kEntranceRecords; }  // 8-byte entries: key, place number

// Tables of the event in bank 2.
namespace rush { inline constexpr uint32_t kOutsideRoutineIds = 0x25E57; }  // five ids
namespace rush { inline constexpr uint32_t kCockpitRoutineIds = 0x25E6C; }  // six ids
