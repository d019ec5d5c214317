#pragma once

// Cells of the built-in tilemaps, row-major (index row * width + column).
// Each table is defined in a data source of its own beside the store.

#include <array>
#include <cstdint>

// Tilemap 1 (map 107, slot 2): 420 cells, laid out as 28 x 15.
extern const std::array<std::int32_t, 420> kTilemap1Cells;
// Tilemap 2 (maps 392-394, 626): 32 x 16.
extern const std::array<std::int32_t, 512> kTilemap2Cells;
// Tilemap 3 (maps 422, 423, 467, 591): 28 x 16.
extern const std::array<std::int32_t, 448> kTilemap3Cells;
// Tilemap 4 (map 655): 72 x 64.
extern const std::array<std::int32_t, 4608> kTilemap4Cells;
// Tilemap 5 (maps 601, 663, 664): 64 x 64.
extern const std::array<std::int32_t, 4096> kTilemap5Cells;
// Tilemap 6 (map 147): 60 x 32.
extern const std::array<std::int32_t, 1920> kTilemap6Cells;
// Tilemap 7 (map 149): 76 x 32.
extern const std::array<std::int32_t, 2432> kTilemap7Cells;
// Tilemap 8 (map 293): 28 x 64.
extern const std::array<std::int32_t, 1792> kTilemap8Cells;
// Tilemap 9 (map 615): 40 x 64.
extern const std::array<std::int32_t, 2560> kTilemap9Cells;
// Tilemap 10 (map 159): 28 x 16.
extern const std::array<std::int32_t, 448> kTilemap10Cells;
// Tilemap 11 (map 145): 40 x 32.
extern const std::array<std::int32_t, 1280> kTilemap11Cells;
// Tilemap 12 (map 146): 40 x 32.
extern const std::array<std::int32_t, 1280> kTilemap12Cells;
// Tilemap 13 (map 294), also tilemap 19 (map 625): 44 x 64.
extern const std::array<std::int32_t, 2816> kTilemap13Cells;
// Tilemap 14 (map 282), also tilemap 21 (map 639): 72 x 48.
extern const std::array<std::int32_t, 3456> kTilemap14Cells;
// Tilemap 15 (map 281): 28 x 16.
extern const std::array<std::int32_t, 448> kTilemap15Cells;
// Tilemap 16 (map 80): 56 x 48.
extern const std::array<std::int32_t, 2688> kTilemap16Cells;
// Tilemap 17 (map 81): 56 x 48.
extern const std::array<std::int32_t, 2688> kTilemap17Cells;
// Tilemap 18 (map 280): 40 x 32.
extern const std::array<std::int32_t, 1280> kTilemap18Cells;
// Tilemap 20 (map 279): 40 x 32.
extern const std::array<std::int32_t, 1280> kTilemap20Cells;
// Tilemap 22 (maps 367, 372, 374, 375, 444, 445): 32 x 16.
extern const std::array<std::int32_t, 512> kTilemap22Cells;
// Tilemap 23 (map 263, slot 3): 44 x 16.
extern const std::array<std::int32_t, 704> kTilemap23Cells;
// Tilemap 24 (map 107, slot 3): 448 cells, laid out as 28 x 16. The same
// cells are the built-in grid of map 107 that the visible-layer drawing reads.
extern const std::array<std::int32_t, 448> kTilemap24Cells;
// Tilemap 25 (maps 346-350, 456-459): 28 x 16.
extern const std::array<std::int32_t, 448> kTilemap25Cells;
// The shared panel of tilemaps 6, 7 and 12: 16 x 32.
extern const std::array<std::int32_t, 512> kSharedPanelCells;
