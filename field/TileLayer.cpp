/*
 * Stores a layer as one row-major array of 16-bit cells, where coordinates outside the grid give
 * null or 0.
 */
#include "field/TileLayer.h"

void TileLayer::resize(int width, int height) {
    layerWidth = width > 0 ? width : 0;
    layerHeight = height > 0 ? height : 0;
    // Old cells keep their array index, not their coordinates, when the width changes.
    cells.resize(static_cast<std::size_t>(layerWidth) * static_cast<std::size_t>(layerHeight), 0);
}

const std::uint16_t* TileLayer::chipAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= layerWidth || y >= layerHeight) {
        return nullptr;
    }
    // With width 20, cell (3, 2) is index 43.
    const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(layerWidth) +
                              static_cast<std::size_t>(x);
    return index < cells.size() ? &cells[index] : nullptr;
}

std::uint16_t* TileLayer::chipAt(int x, int y) {
    return const_cast<std::uint16_t*>(static_cast<const TileLayer*>(this)->chipAt(x, y));
}

int TileLayer::cellAt(int x, int y) const {
    const std::uint16_t* cell = chipAt(x, y);
    // Read as signed: 0xFFFF gives -1.
    return cell != nullptr ? static_cast<std::int16_t>(*cell) : 0;
}
