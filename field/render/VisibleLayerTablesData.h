#pragma once
// The map-art tables of the visible layers (VisibleLayerTablesData.cpp).
#include <cstddef>
#include <cstdint>

namespace visiblelayer {

// One map's table of 1-based chip numbers, row after row.
struct ArtTable {
    int mapId;
    const uint16_t* entries;
    size_t size;
};
extern const ArtTable kArtTables[];
extern const int kArtTableCount;

}  // namespace visiblelayer
