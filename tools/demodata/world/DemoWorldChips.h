#pragma once

// What the demo world's chips look like: 16 x 16-pixel pictures in the
// world's one palette row, drawn pixel by pixel as the field maps' chips
// are. Layer 1 is the sea under everything; layer 0 holds the land and what
// stands on it, and the shallows and wave crests drawn over the sea. The
// world group turns them into the tile bank, the chip set and the chip
// pictures; the layout group lays them out; the world scripts light the
// wayside lantern with its lit chip.

#include <cstdint>

namespace demoworld {

constexpr int kChipPixels = 16;  // a chip is 16 x 16 pixels of four 8 x 8 tiles

// Layer-0 chips (0 is no chip: the sea under it shows).
enum LandChip : uint8_t {
    kLandNone = 0,
    kLandGrass,          // grass with a few darker blades
    kLandGrassTufts,     // grass with tufts
    kLandGrassFlowers,   // grass with a few yellow and white flowers
    kLandBeach,          // sand between the grass and the sea
    kLandRoad,           // the dirt road, running east and west
    kLandShallows,       // light water along the shore, over the sea
    kLandWaves,          // a wave crest on the open sea, the sea showing round it
    kLandRiver,          // the river, running north and south
    kLandFord,           // Cinder Ford: the road's stepping stones across the river
    kLandFordShallows,   // the river's shallow water just below the ford
    kLandCottage,        // a cottage of Lantern Row: red roof, lit windows, a door
    kLandCottageChimney, // its neighbour, with a chimney and one wide window
    kLandStreet,         // Lantern Row's cobbled street
    kLandStreetLamp,     // the street with a lit lamp post
    kLandRowGate,        // Lantern Row Gate: the street's end between two lit gate posts
    kLandDarkLantern,    // the wayside lantern before it is lit
    kLandLitLantern,     // the wayside lantern, lit
    kLandWaymark,        // the waymark: a milestone in the grass
    kLandChips
};

// Layer-1 chips: the open sea, the shore under the land, the event ground
// under the places and the solid event ground under the waymark all show
// the sea; the tile attributes tell them apart.
constexpr int kSeaChips = 4;

// The palette row's colours in BGR555 (entry 0 is clear).
constexpr int kWorldColourCount = 16;
extern const uint16_t kWorldColours[kWorldColourCount];

// The colour (0 clear, 1-15) of pixel (x, y) of a chip.
int landChipPixel(int chip, int x, int y);
int seaChipPixel(int x, int y);

}  // namespace demoworld
