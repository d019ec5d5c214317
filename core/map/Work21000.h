// Work memory 0x21000-0x21FFF: the event data in bank 2 and its random branch tables; the world's scroll layer chip
// tables.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace specialevent { inline constexpr uint32_t kBankTwoArea = 0x21000; }  // 34330 bytes from file offset 0x600: the event's command lists, texts and tables
namespace worldscrolllayersplaces { inline constexpr uint32_t kLayer1ChipTable = specialevent::kBankTwoArea; }  // layer 1's chip table: four tile words a chip
namespace worldscrolllayersplaces { inline constexpr uint32_t kLayer2ChipTable = 0x21800; }  // layer 2's chip table: four tile words a chip

// Random branch tables (bank-2 words holding biased list addresses).
namespace specialeventnativeplaces { inline constexpr uint32_t kBranchTableA = 0x21F66; }
