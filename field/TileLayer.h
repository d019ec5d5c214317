#pragma once

#include <cstdint>
#include <vector>

// One extension tile layer of a field map: 16-bit cells in row-major order
// (0 is an empty cell, any other value names a chip), with its size in chips.
class TileLayer {
public:
    int width() const { return layerWidth; }
    int height() const { return layerHeight; }

    // Sets the size; new cells are 0. A negative side counts as 0.
    void resize(int width, int height);

    // Address of the cell at column x, row y, or null outside the layer.
    std::uint16_t* chipAt(int x, int y);
    const std::uint16_t* chipAt(int x, int y) const;

    // The cell read as a signed 16-bit value; 0 outside the layer or past
    // the cells it holds.
    int cellAt(int x, int y) const;

    std::vector<std::uint16_t> cells;
    std::int32_t layerWidth = 0;
    std::int32_t layerHeight = 0;
};
