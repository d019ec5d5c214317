/*
 * Resolves a map id and layer slot to a tilemap number, then the number to a catalogue row, and
 * returns a view of that row's constant cells with the size to draw. Several maps can share one
 * number, and two numbers one cell array. Number 0 stands for no tilemap and fails the range check
 * of the row search, so lookup needs no separate test for it. Nothing here changes state, so calls
 * may come in any order.
 */
#include "field/tilemaps/BuiltinTilemaps.h"

#include <array>
#include <cstdint>
#include <span>

#include "field/tilemaps/BuiltinTilemapData.h"

namespace nsBuiltinTilemaps {
namespace {

// A catalogue row: the size its cells are laid out for and how it is sized
// when drawn.
struct CatalogueRow {
    int width;
    int height;
    SizeRule rule;
    std::span<const std::int32_t> cells;
};

// Catalogue rows, indexed by tilemap number - 1.
constexpr std::array<CatalogueRow, kTilemapCount> kCatalogue = {{
    {28, 15, SizeRule::LayerWidthAndHeight, kTilemap1Cells},
    {32, 16, SizeRule::Own, kTilemap2Cells},
    {28, 16, SizeRule::Own, kTilemap3Cells},
    {72, 64, SizeRule::Own, kTilemap4Cells},
    {64, 64, SizeRule::Own, kTilemap5Cells},
    {60, 32, SizeRule::Own, kTilemap6Cells},
    {76, 32, SizeRule::Own, kTilemap7Cells},
    {28, 64, SizeRule::Own, kTilemap8Cells},
    {40, 64, SizeRule::Own, kTilemap9Cells},
    {28, 16, SizeRule::Own, kTilemap10Cells},
    {40, 32, SizeRule::Own, kTilemap11Cells},
    {40, 32, SizeRule::Own, kTilemap12Cells},
    {44, 64, SizeRule::Own, kTilemap13Cells},
    {72, 48, SizeRule::Own, kTilemap14Cells},
    {28, 16, SizeRule::Own, kTilemap15Cells},
    {56, 48, SizeRule::Own, kTilemap16Cells},
    {56, 48, SizeRule::Own, kTilemap17Cells},
    {40, 32, SizeRule::Own, kTilemap18Cells},
    {44, 64, SizeRule::Own, kTilemap13Cells},  // 19 shares the cells of 13
    {40, 32, SizeRule::Own, kTilemap20Cells},
    {72, 48, SizeRule::Own, kTilemap14Cells},  // 21 shares the cells of 14
    {32, 16, SizeRule::Own, kTilemap22Cells},
    {44, 16, SizeRule::Own, kTilemap23Cells},
    {28, 16, SizeRule::LayerWidth, kTilemap24Cells},
    {28, 16, SizeRule::Own, kTilemap25Cells},
}};

struct MapTilemap {
    int mapId;
    int number;
};

// The tilemap of each map id that has one, in map id order; map 107 is
// resolved by slot in tilemapNumberFor.
constexpr MapTilemap kMapTilemaps[] = {
    {80, 16},  {81, 17},  {145, 11}, {146, 12}, {147, 6},  {149, 7},  {159, 10}, {263, 23}, {279, 20},
    {280, 18}, {281, 15}, {282, 14}, {293, 8},  {294, 13}, {346, 25}, {347, 25}, {348, 25}, {349, 25},
    {350, 25}, {367, 22}, {372, 22}, {374, 22}, {375, 22}, {392, 2},  {393, 2},  {394, 2},  {422, 3},
    {423, 3},  {444, 22}, {445, 22}, {456, 25}, {457, 25}, {458, 25}, {459, 25}, {467, 3},  {591, 3},
    {601, 5},  {615, 9},  {625, 19}, {626, 2},  {639, 21}, {655, 4},  {663, 5},  {664, 5},
};

constexpr int kMap107 = 107;
constexpr int kMap107OwnSlot = 3;  // slot that draws tilemap 24; the others draw tilemap 1

// Numbers start at 1 and rows at 0, so number 25 reads index 24. Null covers both a number out of
// range and a row without cells; callers test for it before reading the row.
const CatalogueRow* rowFor(int number) {
    if (number < 1 || number > kTilemapCount) {
        return nullptr;
    }
    const CatalogueRow& row = kCatalogue[static_cast<std::size_t>(number - 1)];
    return row.cells.empty() ? nullptr : &row;
}

// A negative size becomes 0, which makes cellAt return 0 everywhere. The cells are pointed to, not
// copied; they are constants that last as long as the program.
BuiltinTilemap makeTilemap(int number, const CatalogueRow& row, int width, int height) {
    BuiltinTilemap tilemap;
    tilemap.number = number;
    tilemap.width = width > 0 ? width : 0;
    tilemap.height = height > 0 ? height : 0;
    tilemap.cells = row.cells.data();
    tilemap.storedCells = static_cast<int>(row.cells.size());
    return tilemap;
}

}  // namespace

int tilemapNumberFor(int mapId, int slot) {
    if (mapId == kMap107) {
        return slot == kMap107OwnSlot ? 24 : 1;
    }
    // The first match wins, so a second entry for the same map id would never be reached.
    for (const MapTilemap& entry : kMapTilemaps) {
        if (entry.mapId == mapId) {
            return entry.number;
        }
    }
    return 0;
}

std::optional<BuiltinTilemap> lookup(int mapId, int slot, int layerWidth, int layerHeight) {
    const int number = tilemapNumberFor(mapId, slot);
    const CatalogueRow* row = rowFor(number);
    if (row == nullptr) {
        return std::nullopt;
    }
    switch (row->rule) {
    case SizeRule::LayerWidthAndHeight:
        // The width passed on is also the row stride in cellAt. With a 40 x 20 layer, tilemap 1
        // starts row 1 at index 40, not 28, and reads as empty from index 420 (row 10, column 20)
        // on.
        return makeTilemap(number, *row, layerWidth, layerHeight);
    case SizeRule::LayerWidth:
        return makeTilemap(number, *row, layerWidth, row->height);
    case SizeRule::Own:
        break;
    }
    return makeTilemap(number, *row, row->width, row->height);
}

std::optional<BuiltinTilemap> catalogueTilemap(int number) {
    const CatalogueRow* row = rowFor(number);
    if (row == nullptr) {
        return std::nullopt;
    }
    return makeTilemap(number, *row, row->width, row->height);
}

SizeRule sizeRule(int number) {
    const CatalogueRow* row = rowFor(number);
    // Own is also the answer for an unknown number, so it does not prove that the row exists.
    return row != nullptr ? row->rule : SizeRule::Own;
}

}  // namespace nsBuiltinTilemaps
