// Work memory 0x18000-0x18FFF: the world's palette words and its grey colours.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

// Where the translated world code finds the palette words, the colour-
// animation table and its copy of the layout.
namespace worldmapdataplaces { inline constexpr uint32_t kImagePaletteWords = 0x18C00; }
// The map palette the restore writes, and how many bytes it holds.
namespace worldeventwindowsplaces { inline constexpr uint32_t kEwMapPalette = worldmapdataplaces::kImagePaletteWords; }

// Colours 128..131 of the world palette: black and three greys.
namespace worldgraphicssetupplaces { inline constexpr uint32_t kGreyColours = 0x18D00; }
