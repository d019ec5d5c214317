#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A grid of one field map layer: cells row-major (column x of row y at
// y * width + x), with its size in chips. Kept in the common data so the
// field engine, the tile renderer and the special events read the map that
// was loaded last; a map load overwrites them.
template <typename Cell>
class ChipGrid {
public:
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // width x height cells; the cell vector is resized in place (cells
    // already there keep their index, new ones are 0). A negative size
    // counts as 0.
    void resize(int32_t width, int32_t height) {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        cells_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    }
    // The cell at column x, row y; null outside the grid or past the cells
    // the vector holds (a caller may have shortened it through cells()).
    Cell* chipAt(int x, int y) { return inside(x, y) && index(x, y) < cells_.size() ? &cells_[index(x, y)] : nullptr; }
    const Cell* chipAt(int x, int y) const {
        return inside(x, y) && index(x, y) < cells_.size() ? &cells_[index(x, y)] : nullptr;
    }
    std::vector<Cell>& cells() { return cells_; }
    const std::vector<Cell>& cells() const { return cells_; }

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    size_t index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }

    std::vector<Cell> cells_;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

// Chip numbers of map layer 0, 1 or 2 (one byte a chip).
struct MapLayer : ChipGrid<uint8_t> {};

// One of the three attribute grids A, B, C of layer 0: grid A carries the
// chip page bits (bit 0 layer 0, bit 1 layer 1), B and C the collision and
// floor bytes the movement code probes.
struct TileAttributeGrid : ChipGrid<uint8_t> {};

// One of the five extension grids: 1-based chip numbers (0 empty; n is chip
// n - 1 of page (n - 1) / 256).
struct TileLayer : ChipGrid<uint16_t> {};
