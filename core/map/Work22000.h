// Work memory 0x22000-0x22FFF: event tables in bank 2 (race masks, scores, globe), the colour op sprite pieces; the
// world layout copy.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace worldmapdataplaces { inline constexpr uint32_t kImageLayoutCopy = 0x22000; }  // the world layout, two layers of 96 x 64 chips, that the layer redraw reads
namespace worldscrolllayersplaces { inline constexpr uint32_t kLayer1Layout = worldmapdataplaces::kImageLayoutCopy; }  // layer 1's part of the world layout
namespace worldscrolllayersplaces { inline constexpr uint32_t kLayer3ChipTable = worldmapdataplaces::kImageLayoutCopy; }  // layer 3's chip table: four tile words a chip
namespace specialeventraceroutinesplaces { inline constexpr uint32_t kRrMaskTableRight = 0x22319; }  // the right-steer pad masks of each control set, words
namespace specialeventraceroutinesplaces { inline constexpr uint32_t kRrMaskTableLeft = 0x22329; }  // the left-steer pad masks of each control set, words
namespace colourops { inline constexpr uint32_t kSpritePieces = 0x22500; }  // sixteen pieces: dx, dy, tile, attributes

// Line-effect table bytes at and below the horizon.
namespace specialeventraceroutinesplaces { inline constexpr uint32_t kRrAtHorizon[3] = {0x2251F, 0x2252B, 0x225A6}; }
namespace specialeventraceroutinesplaces { inline constexpr uint32_t kRrBelowHorizon[3] = {0x22522, 0x2252E, 0x225A9}; }  // three line-effect table bytes below the horizon: half the horizon, rounded up
namespace endingmachineeventplaces { inline constexpr uint32_t kMeGlobeModeByte = 0x22562; }  // the globe display mode of the machine ending
namespace specialeventracelogicplaces { inline constexpr uint32_t kRlScoreTable = 0x22772; }  // eleven words of the event data
