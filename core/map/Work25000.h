// Work memory 0x25000-0x25FFF: the event window (line-effect) tables and branch tables in bank 2.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace worldstart { inline constexpr uint32_t kIdTable = 0x25000; }  // work area
namespace worldscrolllayersplaces { inline constexpr uint32_t kLayer3Layout = worldstart::kIdTable; }  // layer 3's part of the world layout
namespace worldstart { inline constexpr uint32_t kSeIdTable = 0x25200; }  // work area
namespace specialeventnativeplaces { inline constexpr uint32_t kBranchTableB = 0x2522C; }  // random branch tables (bank-2 words holding biased list addresses)
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpFigurePalettes = 0x255D2; }  // bank-2 bytes by figure & 7
namespace rush { inline constexpr uint32_t kOutsideLineEffects = 0x25B2C; }  // tables of the event in bank 2
namespace rush { inline constexpr uint32_t kCockpitLineEffects = 0x25B46; }  // tables of the event in bank 2
namespace rush { inline constexpr uint32_t kIrisTop = 0x25B72; }  // the window (line-effect) tables the routines change
namespace rush { inline constexpr uint32_t kIrisLeft = 0x25B75; }  // the window (line-effect) tables the routines change
namespace rush { inline constexpr uint32_t kIrisRight = 0x25B76; }  // the window (line-effect) tables the routines change
namespace rush { inline constexpr uint32_t kIrisBottom = 0x25B78; }  // the window (line-effect) tables the routines change
namespace rush { inline constexpr uint32_t kIrisHeight = 0x25B7B; }  // the window (line-effect) tables the routines change

// The window (line-effect) tables the routines change.
namespace rush { inline constexpr uint32_t kWindowLines[3] = {0x25BD4, 0x25BE2, 0x25BC6}; }

// The countdown table, read at its bank-2 address (0x2000 below the
// address 0x27BDE the code names).
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kEffectTimes = 0x25BDE; }
namespace rush { inline constexpr uint32_t kWindowRight = 0x25BE8; }  // the window (line-effect) tables the routines change

// The window (line-effect) tables the routines change.
namespace rush { inline constexpr uint32_t kWindowLeft = 0x25BEA; }
namespace rush { inline constexpr uint32_t kBeamFirstLine = 0x25BEC; }  // the window (line-effect) tables the routines change
namespace rush { inline constexpr uint32_t kBeamLineCount = 0x25BEF; }  // bit 7 set; the low seven bits count lines
namespace rush { inline constexpr uint32_t kBeamFirstLineCopy = 0x25BF6; }  // the window (line-effect) tables the routines change
namespace rush { inline constexpr uint32_t kBeamLineCountCopy = 0x25BF9; }  // the window (line-effect) tables the routines change

namespace worldstart { inline constexpr uint32_t kEntranceRecords = 0x25E00; }  // section 1, 8 bytes each
namespace worldparty { inline constexpr uint32_t kPlaceTable = worldstart::kEntranceRecords; }  // 8-byte entries: key, place number

// Tables of the event in bank 2.
namespace rush { inline constexpr uint32_t kOutsideRoutineIds = 0x25E57; }  // five ids
namespace rush { inline constexpr uint32_t kCockpitRoutineIds = 0x25E6C; }  // six ids
