#pragma once

#include <optional>

#include "field/tilemaps/BuiltinTilemap.h"

// The tilemaps held in the program, found by map id and layer slot.
namespace nsBuiltinTilemaps {

constexpr int kTilemapCount = 25;

// How a catalogue tilemap gets the size that is drawn.
enum class SizeRule {
    Own,                  // its own width and height
    LayerWidthAndHeight,  // the slot layer's width and height
    LayerWidth,           // the slot layer's width, its own height
};

// The tilemap number a map id gives for a layer slot, or 0 for none. Only
// map 107 depends on the slot: slot 3 gives tilemap 24, any other tilemap 1.
int tilemapNumberFor(int mapId, int slot);

// The tilemap to draw for a map id and slot, sized by the rule of its
// catalogue row from the slot layer's width and height; none for a map id
// without a tilemap.
std::optional<BuiltinTilemap> lookup(int mapId, int slot, int layerWidth, int layerHeight);

// Catalogue row `number` (1 to 25) with the size its stored cells are laid
// out for (28 x 15 for tilemap 1, 28 x 16 for tilemap 24); none otherwise.
std::optional<BuiltinTilemap> catalogueTilemap(int number);

// How catalogue row `number` is sized when drawn.
SizeRule sizeRule(int number);

}  // namespace nsBuiltinTilemaps
