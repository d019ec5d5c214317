// Work memory 0x21000-0x21FFF: the event data in bank 2 and its random branch tables.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace specialevent { inline constexpr uint32_t kBankTwoArea = 0x21000; }  // 34330 bytes from file offset 0x600: the event's command lists, texts and tables

// Random branch tables (bank-2 words holding biased list addresses).
namespace specialeventnativeplaces { inline constexpr uint32_t kBranchTableA = 0x21F66; }
