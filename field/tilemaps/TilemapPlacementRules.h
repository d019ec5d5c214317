#pragma once

// The placement rules of the 3 x 3 chip block of page 2 (top-left chip 124)
// by which several built-in tilemaps are laid out. A used cell holds the
// block value 637 + 16 * r + c, where r is 0 when the cell above is empty or
// the side between them is marked, 2 when the cell below is, and 1
// otherwise; c likewise from the cells left (0) and right (2) of it. Sides
// on the border count as neither empty nor marked. Listed departures then
// replace the values of single cells; they never feed back into the rule.
// Everything here is constexpr, so the tilemaps are solved at compile time.

#include <array>
#include <cstdint>
#include <span>

namespace nsPlacementRules {

constexpr std::int32_t kBlockTopLeft = 637;  // page 2 chip 124

constexpr std::int32_t blockValue(int blockRow, int blockColumn) {
    return kBlockTopLeft + 16 * blockRow + blockColumn;
}

constexpr bool isBlockValue(std::int32_t v) {
    const std::int32_t k = v - kBlockTopLeft;
    return k >= 0 && k <= 34 && k % 16 <= 2;
}

constexpr bool inTopRow(std::int32_t v) { return isBlockValue(v) && v - kBlockTopLeft < 16; }
constexpr bool inBottomRow(std::int32_t v) { return isBlockValue(v) && v - kBlockTopLeft >= 32; }
constexpr bool inLeftColumn(std::int32_t v) { return isBlockValue(v) && (v - kBlockTopLeft) % 16 == 0; }
constexpr bool inRightColumn(std::int32_t v) { return isBlockValue(v) && (v - kBlockTopLeft) % 16 == 2; }

// Columns first..last of one row.
struct CellRun {
    int row;
    int first;
    int last;
};

// A side between two cells: with the cell right of it when listed as
// marked-right, with the cell below it when listed as marked-below; named by
// the left or upper cell.
struct Side {
    int row;
    int column;
};

// A cell whose value replaces the one the rule gives.
struct Departure {
    int row;
    int column;
    std::int32_t value;
};

// The lists that fix a block-laid tilemap, or one part of it.
struct RuleLists {
    std::span<const CellRun> empty;
    std::span<const Side> markedRight;
    std::span<const Side> markedBelow;
    std::span<const Departure> departures;
};

// A width x height grid being laid out by the rules.
template <int Width, int Height>
class BlockLayout {
public:
    static constexpr int kWidth = Width;
    static constexpr int kHeight = Height;

    // Records the empty cells and marked sides of the lists; entries outside
    // the grid are ignored.
    constexpr void addLists(const RuleLists& lists) {
        for (const CellRun& run : lists.empty) {
            for (int c = run.first; c <= run.last; ++c) {
                if (inside(run.row, c)) {
                    empty[index(run.row, c)] = true;
                }
            }
        }
        for (const Side& side : lists.markedRight) {
            if (inside(side.row, side.column)) {
                markedRight[index(side.row, side.column)] = true;
            }
        }
        for (const Side& side : lists.markedBelow) {
            if (inside(side.row, side.column)) {
                markedBelow[index(side.row, side.column)] = true;
            }
        }
    }

    // Puts a solved part into columns column .. column + PartWidth - 1,
    // with its empty cells and marked sides.
    template <int PartWidth>
    constexpr void place(const BlockLayout<PartWidth, Height>& part, int column) {
        for (int r = 0; r < Height; ++r) {
            for (int k = 0; k < PartWidth; ++k) {
                if (!inside(r, column + k)) {
                    continue;
                }
                const int from = r * PartWidth + k;
                const int to = index(r, column + k);
                cells[to] = part.cells[from];
                empty[to] = part.empty[from];
                if (k + 1 < PartWidth) {
                    markedRight[to] = part.markedRight[from];
                }
                markedBelow[to] = part.markedBelow[from];
            }
        }
    }

    // Gives every cell of columns fromColumn..toColumn its value by the rule.
    // Neighbours are read within columns firstColumn..lastColumn: past them
    // lies a border side, or, with wrap, the other end of the range.
    constexpr void solve(int firstColumn, int lastColumn, bool wrap, int fromColumn, int toColumn) {
        for (int r = 0; r < Height; ++r) {
            for (int c = fromColumn; c <= toColumn; ++c) {
                if (!inside(r, c)) {
                    continue;
                }
                const int at = index(r, c);
                conflict[at] = false;
                if (empty[at]) {
                    cells[at] = 0;
                    continue;
                }
                const bool up = r > 0 && (empty[index(r - 1, c)] || markedBelow[index(r - 1, c)]);
                const bool down = r + 1 < Height && (empty[index(r + 1, c)] || markedBelow[at]);
                bool left = false;
                bool right = false;
                if (c > firstColumn || wrap) {
                    const int lc = c > firstColumn ? c - 1 : lastColumn;
                    left = empty[index(r, lc)] || markedRight[index(r, lc)];
                }
                if (c < lastColumn || wrap) {
                    const int rc = c < lastColumn ? c + 1 : firstColumn;
                    right = empty[index(r, rc)] || markedRight[at];
                }
                conflict[at] = (up && down) || (left && right);
                cells[at] = blockValue(up ? 0 : (down ? 2 : 1), left ? 0 : (right ? 2 : 1));
            }
        }
    }

    constexpr void depart(std::span<const Departure> departures) {
        for (const Departure& d : departures) {
            if (inside(d.row, d.column)) {
                cells[index(d.row, d.column)] = d.value;
            }
        }
    }

    static constexpr bool inside(int row, int column) {
        return row >= 0 && row < Height && column >= 0 && column < Width;
    }
    static constexpr int index(int row, int column) { return row * Width + column; }

    std::array<std::int32_t, Width * Height> cells{};
    std::array<bool, Width * Height> empty{};
    std::array<bool, Width * Height> markedRight{};
    std::array<bool, Width * Height> markedBelow{};
    std::array<bool, Width * Height> conflict{};  // a cell meeting both conditions for r, or for c
};

// How one block-laid tilemap is put together: the shared panel's columns
// (none for tilemaps laid out whole), the columns whose rule is read
// together, and the lists of its own cells.
struct BlockTilemapRules {
    int number;
    int width;
    int height;
    std::span<const int> panelColumns;
    int firstColumn;
    int lastColumn;
    RuleLists lists;
};

// Tilemap numbers 6, 7, 11, 12 and 20, or 0 for the shared panel of
// 16 x 32 cells (its columns wrap); null for any other number.
const BlockTilemapRules* blockTilemapRules(int number);

}  // namespace nsPlacementRules
