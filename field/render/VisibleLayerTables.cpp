// The built-in visible-layer tables that follow a rule (maps 107, 432 and
// the map-75 sequence) and the lookup of the map-art tables.
#include "field/render/VisibleLayerTables.h"

#include "field/render/VisibleLayerTablesData.h"

namespace visiblelayer {

namespace {

constexpr int kRuleColumns = 28;  // the rule tables are laid out 28 columns wide
constexpr int kMap107Rows = 16;
constexpr int kMap432Rows = 32;
constexpr int kMap432PatternRows = 16;  // rows 16-31 are all chip 0 of page 0 (entry 1)
constexpr int kMapRule107 = 107;
constexpr int kMapRule432 = 432;

// Map 432 with its built-in grid flag clear: an 8-chip pattern of two chip
// rows (97.. and 113..), shifted by 2 or 6 columns on alternate row pairs.
int map432PlainCell(int row, int column) {
    const int k = row % 4;
    const int base = (k == 0 || k == 2) ? 97 : 113;
    const int shift = k < 2 ? 2 : 6;
    return base + (column + shift) % 8;
}

// Map 432 with the flag set: its own grid, chips 129-144 in four row bands.
int map432GridCell(int row, int column) {
    static constexpr int kLeft[6] = {133, 129, 130, 131, 132, 133};
    static constexpr int kRight[6] = {140, 141, 142, 143, 144, 140};
    const int band = 16 * (row % 4);
    if (column < 6) return kLeft[column] + band;
    if (column < 11) return 129 + (column - 6) + band;
    if (column < 22) return 134 + (column - 11) + band;
    return kRight[column - 22] + band;
}

const ArtTable* artTableOf(int mapId) {
    for (int i = 0; i < kArtTableCount; ++i) {
        if (kArtTables[i].mapId == mapId) return &kArtTables[i];
    }
    return nullptr;
}

}  // namespace

bool hasBuiltinTable(int mapId) {
    return mapId == kMapRule107 || mapId == kMapRule432 || artTableOf(mapId) != nullptr;
}

int map107Cell(int row, int column) {
    if (row < 0 || row >= kMap107Rows || column < 0 || column >= kRuleColumns) return 0;
    // Chips 0-5 and 10-15 of row r of page 3 round chips 0-15 of row r of page 1.
    if (column < 6) return 769 + 16 * row + column;
    if (column < 22) return 257 + 16 * row + (column - 6);
    return 779 + 16 * row + (column - 22);
}

int tableEntry(int mapId, bool builtinGridFlag, int index) {
    if (index < 0) return 0;
    const int row = index / kRuleColumns;
    const int column = index % kRuleColumns;
    if (mapId == kMapRule107) return map107Cell(row, column);
    if (mapId == kMapRule432) {
        if (row >= kMap432Rows) return 0;
        if (row >= kMap432PatternRows) return 1;
        return builtinGridFlag ? map432GridCell(row, column) : map432PlainCell(row, column);
    }
    const ArtTable* table = artTableOf(mapId);
    if (table == nullptr || static_cast<size_t>(index) >= table->size) return 0;
    return table->entries[index];
}

bool tableEntryKnown(int mapId, int index) {
    const ArtTable* table = artTableOf(mapId);
    if (table == nullptr || index < 0 || static_cast<size_t>(index) >= table->size) return true;
    const int row = index / table->columns;
    const int column = index % table->columns;
    return row < table->knownRows || column >= table->knownColumnsFrom;
}

int map75Chip(int entry) {
    if (entry < 0 || entry >= kMap75SequenceLength) return 0;
    const int s = entry / kRuleColumns;
    const int t = entry % kRuleColumns;
    constexpr int kLastBand = 15;
    if (s < kLastBand) return t <= 16 ? 17 + 16 * s : 1 + 16 * s + t;
    return t <= 17 ? 257 : 240 + t;
}

}  // namespace visiblelayer
