#pragma once
// The map-art tables of the visible layers (VisibleLayerTablesData.cpp).
#include <cstddef>
#include <cstdint>

namespace visiblelayer {

// One map's table of 1-based chip numbers, row after row. Only the first
// knownRows rows are known in full; in the rows after them the columns from
// knownColumnsFrom on are known as well (0 in every row).
struct ArtTable {
    int mapId;
    const uint16_t* entries;
    size_t size;
    int columns;
    int knownRows;
    int knownColumnsFrom;
};
extern const ArtTable kArtTables[];
extern const int kArtTableCount;

}  // namespace visiblelayer
