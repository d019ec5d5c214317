#pragma once
// The chip tables built into the program for the maps whose visible layer
// is not drawn from the map layer: 1-based chip numbers (page (v - 1) / 256,
// cell (v - 1) mod 256; 0 draws nothing), and map 75's fixed chip sequence.

namespace visiblelayer {

// Whether the visible layer of the map is drawn from a built-in table.
bool hasBuiltinTable(int mapId);
// Entry `index` (row x row width + column) of the map's table; map 432
// has two tables, chosen by its built-in-grid flag. 0 past the table's end
// and for a map without a table.
int tableEntry(int mapId, bool builtinGridFlag, int index);
// Whether entry `index` of the map's table is known; false only inside the
// rows of a map-art table that are not filled in yet.
bool tableEntryKnown(int mapId, int index);
// The built-in extension grid of map 107 (28 columns x 16 rows); 0 outside.
int map107Cell(int row, int column);
// Map 75's chip sequence in drawing order (chip numbers, not 1-based): 448
// entries, 0 past the end.
int map75Chip(int entry);
constexpr int kMap75SequenceLength = 448;

}  // namespace visiblelayer
