// The map-art tables of the visible layers built into the program, as
// far as they are known: the first rows of each map's table. The other rows
// are marked unknown (the drawing shows the map layer's own chips there)
// until they are filled in from the map art; each table keeps its full size
// so that filling them in changes nothing else.
#include <cstdint>

#include "field/render/VisibleLayerTablesData.h"

namespace visiblelayer {

// Maps 100, 101 and 416: 28 x 32; rows 0 and 1 known.
constexpr uint16_t kMap100Art[28 * 32] = {
    // row 0
    49, 49, 49, 49, 49, 49, 439, 360, 391, 392, 465, 466, 447, 447,
    287, 288, 351, 352, 389, 390, 357, 438, 49, 49, 49, 49, 49, 49,
    // row 1
    49, 49, 49, 49, 49, 49, 375, 376, 407, 424, 303, 304, 463, 463,
    303, 304, 333, 334, 421, 406, 373, 374, 49, 49, 49, 49, 49, 49,
};

// Maps 265 and 429: 28 x 32; rows 0 and 1 known.
constexpr uint16_t kMap265Art[28 * 32] = {
    // row 0
    16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16,
    16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16,
    // row 1
    16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16,
    16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16,
};

// Maps 126 and 659: 28 x 16; rows 0 and 1 known.
constexpr uint16_t kMap126Art[28 * 16] = {
    // row 0
    17, 17, 17, 17, 17, 17, 17, 18, 265, 265, 266, 1, 1, 1,
    1, 1, 1, 264, 265, 265, 24, 17, 17, 17, 17, 17, 17, 17,
    // row 1
    17, 17, 17, 17, 17, 17, 17, 34, 230, 229, 282, 1, 1, 1,
    1, 1, 1, 280, 229, 230, 40, 17, 17, 17, 17, 17, 17, 17,
};

// Maps 262 and 263: 44 x 16; rows 0 to 2 known, and columns 36 to 43 are 0 in every row.
constexpr uint16_t kMap262Art[44 * 16] = {
    // row 0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0,
    // row 1
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0,
    // row 2
    269, 269, 269, 269, 269, 269, 269, 269, 269, 269, 269, 269, 269, 269,
    269, 269, 269, 269, 269, 269, 269, 269, 269, 269, 269, 269, 269, 269,
    1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0,
    0, 0,
};

// Map 367: 28 x 32; row 0 known (the table has many 0 entries).
constexpr uint16_t kMap367Art[28 * 32] = {
    // row 0
    75, 75, 75, 75, 75, 75, 75, 75, 87, 88, 85, 441, 442, 30,
    29, 441, 442, 86, 87, 88, 75, 75, 75, 75, 75, 75, 75, 75,
};

// Map, table, size, columns, rows known, the columns known in every row.
const ArtTable kArtTables[] = {
    {100, kMap100Art, sizeof kMap100Art / sizeof kMap100Art[0], 28, 2, 28},
    {101, kMap100Art, sizeof kMap100Art / sizeof kMap100Art[0], 28, 2, 28},
    {416, kMap100Art, sizeof kMap100Art / sizeof kMap100Art[0], 28, 2, 28},
    {265, kMap265Art, sizeof kMap265Art / sizeof kMap265Art[0], 28, 2, 28},
    {429, kMap265Art, sizeof kMap265Art / sizeof kMap265Art[0], 28, 2, 28},
    {126, kMap126Art, sizeof kMap126Art / sizeof kMap126Art[0], 28, 2, 28},
    {659, kMap126Art, sizeof kMap126Art / sizeof kMap126Art[0], 28, 2, 28},
    {262, kMap262Art, sizeof kMap262Art / sizeof kMap262Art[0], 44, 3, 36},
    {263, kMap262Art, sizeof kMap262Art / sizeof kMap262Art[0], 44, 3, 36},
    {367, kMap367Art, sizeof kMap367Art / sizeof kMap367Art[0], 28, 1, 28},
};
const int kArtTableCount = sizeof kArtTables / sizeof kArtTables[0];

}  // namespace visiblelayer
