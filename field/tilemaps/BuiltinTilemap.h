#pragma once

#include <cstdint>

// A built-in tilemap as the compositor walks it: its number (1 to 25), the
// size in chips that is drawn, and its cells in row-major order (the cell of
// column c and row r at index r * width + c). Positions whose index lies
// past the stored cells read as empty.
struct BuiltinTilemap {
    int number = 0;
    int width = 0;
    int height = 0;
    const std::int32_t* cells = nullptr;
    int storedCells = 0;

    // The cell value at a column and row: 0 outside the drawn size or past
    // the stored cells.
    int cellAt(int column, int row) const;
};
