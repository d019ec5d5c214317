/*
 * Reads one cell by row-major index, widened to 64 bits so large sizes cannot overflow it.
 */
#include "field/tilemaps/BuiltinTilemap.h"

int BuiltinTilemap::cellAt(int column, int row) const {
    if (cells == nullptr || column < 0 || row < 0 || column >= width || row >= height) {
        return 0;
    }
    const std::int64_t index = std::int64_t{row} * width + column;
    return index < storedCells ? cells[index] : 0;
}
