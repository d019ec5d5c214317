#pragma once

// The demo world's layout: which chip stands on each of the 96 x 64 cells of
// its two layers (WorldMapData's layout). Layer 1 is the ground the tile
// attributes read (open sea the party cannot cross, the shore it walks on,
// the event ground under the places and the road by the waymark, and the
// solid event ground under the waymark's lantern and milestone); layer 0 is
// what the player sees on it.

#include <cstdint>
#include <vector>

namespace demoworld {

// Layer-1 chips besides the event ground (DemoWorldIsland.h). The cottages
// and the river stand on open sea as well, so that no one walks into a
// cottage or across the river away from the ford.
constexpr uint8_t kOpenSeaChip = 1;
constexpr uint8_t kShoreChip = 2;

// Layer 0 and then layer 1, each row by row: the world's layout file.
std::vector<uint8_t> islandLayout();

}  // namespace demoworld
