/*
 * Answers which numbered files a world's map is drawn from, by copying one row of a constant table
 * into the caller's array.
 */
#include "world/map/WorldFileSets.h"

namespace {

// File ids of each world's map, indexed by world index then column.
constexpr uint16_t kWorldFileSets[kWorldCount][kWorldFileSetColumns] = {
    {0, 1, 2, 3, 4, 5, 6, 128, 20, 128, 4, 11, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 2},
    {0, 1, 2, 3, 4, 5, 6, 128, 20, 128, 5, 12, 8, 9, 6, 7, 0, 1, 1, 1, 1, 1, 1, 2},
    {0, 1, 11, 12, 13, 14, 128, 128, 35, 128, 7, 14, 128, 128, 6, 7, 2, 3, 2, 2, 3, 2, 2, 0},
    {27, 28, 29, 30, 31, 32, 33, 128, 20, 128, 8, 15, 10, 128, 6, 7, 3, 4, 3, 2, 0, 3, 3, 1},
    {0, 1, 2, 3, 15, 16, 17, 128, 21, 128, 9, 16, 11, 12, 6, 7, 4, 5, 4, 2, 4, 4, 4, 2},
    {18, 19, 22, 23, 24, 25, 26, 128, 128, 128, 10, 17, 11, 12, 6, 7, 5, 7, 6, 2, 0, 5, 5, 2},
    {0, 1, 2, 3, 15, 16, 17, 128, 20, 128, 9, 16, 11, 12, 6, 7, 4, 6, 5, 2, 0, 6, 6, 2},
    {0, 1, 7, 8, 9, 10, 6, 128, 34, 128, 6, 13, 2, 128, 6, 7, 1, 2, 2, 2, 2, 7, 7, 1},
};

}  // namespace

bool worldFileSetIds(uint16_t (&ids)[kWorldFileSetColumns], int worldIndex) {
    // The index is checked before the table is touched, so a refused call leaves ids untouched.
    // Map id 498 gives index 2, whose columns 16 and 17 hold chip set 2 and layout 3.
    if (worldIndex < 0 || worldIndex >= kWorldCount) return false;
    for (int column = 0; column < kWorldFileSetColumns; ++column) ids[column] = kWorldFileSets[worldIndex][column];
    return true;
}
