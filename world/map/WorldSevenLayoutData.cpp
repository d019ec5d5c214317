// The cells of world 7's built-in layout that differ from their layer's
// background, by layer, row and column. This table holds the cells known so
// far; the rest of the layout is to be filled in from data.
#include "world/map/WorldSevenLayout.h"

const WorldSevenCell kWorldSevenCells[] = {
    // Layer 0, row 20: a ground strip that starts with four full cells (chip 255).
    {0, 20, 6, 0},
    {0, 20, 7, 0},
    {0, 20, 8, 0},
    {0, 20, 9, 0},
    {0, 20, 10, 38},
    {0, 20, 11, 63},
    {0, 20, 12, 16},
    {0, 32, 12, 273},
    // Layer 1, row 10: three full cells at the east edge.
    {1, 10, 56, 0},
    {1, 10, 57, 0},
    {1, 10, 58, 0},
    {1, 20, 6, 264},
    {1, 20, 7, 264},
    {1, 20, 8, 264},
    {1, 20, 9, 383},
    {1, 20, 10, 275},
    {1, 20, 11, 293},
    {1, 20, 12, 293},
    {1, 20, 56, 545},
    {1, 20, 57, 546},
    {1, 20, 58, 532},
};

const int kWorldSevenCellCount = static_cast<int>(sizeof kWorldSevenCells / sizeof kWorldSevenCells[0]);
