// Memory-image bytes of the battle main routine, the numbered battle
// routines and their set-up, the party commands and the target resolution.
// Several are work bytes of the emulated direct page (0x2E000-0x2E02A) that
// different routines use for different things; the names say which use.
#pragma once

#include <cstdint>

namespace flowimage {

// Defeat marks and departures.
constexpr uint32_t kPaletteAttributeDeparted = 8;

}  // namespace flowimage
