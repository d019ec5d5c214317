/*
 * Holds constant data only: a table of patches to map grids, and its row count. A row starts with
 * the map and entry it belongs to, then gives a counted list of number pairs, the grids concerned,
 * two chip values and a counted list of rectangles. Each rectangle is two ascending ranges, such
 * as 44 to 59 and 35 to 39. The number before a list has to equal the items written in it, so
 * adding a pair or a rectangle means raising that number too. A map may own several rows, and
 * their rectangles may overlap, as two rows of map 71 do.
 */
#include "field/map/FieldMapPatchTable.h"

namespace mappatch {

// Indexed by nothing: every row whose map and entry match is applied.
const GridPatch kGridPatches[] = {
    {21, 120, 0, {}, kGrids0To3, 235, kKeepHiddenChip, 2, {{2, 12, 4, 10}, {2, 11, 57, 66}}},
    {47, -1, 2, {{14, 33}, {16, 55}}, kGrids0To3, 2, kKeepHiddenChip, 1, {{44, 59, 35, 39}}},
    {47, -1, 2, {{38, 48}, {57, 49}}, kGrids0To3, 2, kKeepHiddenChip, 1, {{44, 59, 23, 27}}},
    {71, -1, 1, {{7, 15}}, kGrid0, 2, kKeepHiddenChip, 1, {{0, 17, 37, 55}}},
    {71, -1, 2, {{13, 6}, {27, 15}}, kGrid0, 2, kKeepHiddenChip, 1, {{0, 17, 37, 45}}},
    {71, -1, 3, {{17, 32}, {20, 31}, {27, 39}}, kGrid0, 2, kKeepHiddenChip, 1, {{24, 41, 37, 45}}},
    {71, -1, 2, {{10, 54}, {29, 52}}, kGrid0, 2, kKeepHiddenChip, 1, {{42, 59, 42, 53}}},
    {71, -1, 1, {{48, 57}}, kGrid0, 2, kKeepHiddenChip, 2, {{42, 63, 58, 69}, {42, 63, 30, 41}}},
    {71, -1, 2, {{44, 6}, {57, 15}}, kGrid0, 2, kKeepHiddenChip, 2, {{0, 35, 25, 33}, {0, 35, 66, 77}}},
    {71, -1, 1, {{57, 39}}, kGrid0, 2, kKeepHiddenChip, 2, {{24, 59, 25, 33}, {24, 59, 66, 77}}},
    {72, -1, 4, {{9, 20}, {13, 8}, {40, 4}, {42, 8}}, kGrid0, 2, kKeepHiddenChip, 1, {{0, 17, 54, 65}}},
    {72, -1, 4, {{9, 31}, {9, 43}, {24, 31}, {24, 43}}, kGrid0, 2, kKeepHiddenChip, 1, {{24, 43, 33, 44}}},
    {72, -1, 4, {{35, 31}, {35, 43}, {50, 31}, {50, 43}}, kGrid0, 2, kKeepHiddenChip, 2, {{24, 43, 20, 33}, {24, 43, 59, 67}}},
    {72, -1, 2, {{56, 12}, {56, 6}}, kGrid0, 2, kKeepHiddenChip, 2, {{0, 19, 41, 52}, {0, 19, 68, 79}}},
    {109, 302, 2, {{13, 60}, {13, 56}}, kGrid0, 472, kKeepHiddenChip, 1, {{51, 60, 31, 38}}},
    {109, 302, 3, {{15, 16}, {22, 10}, {30, 16}}, kGrid0, 472, kKeepHiddenChip, 1, {{5, 24, 49, 56}}},
    {109, 302, 2, {{32, 60}, {32, 57}}, kGrid0, 472, kKeepHiddenChip, 2, {{50, 61, 19, 26}, {50, 61, 48, 55}}},
    {109, 302, 2, {{11, 34}, {33, 33}}, kGrid0, 472, kKeepHiddenChip, 1, {{31, 42, 52, 59}}},
    {109, 302, 1, {{54, 42}}, kGrid0, 472, kKeepHiddenChip, 1, {{32, 51, 39, 46}}},
    {109, 302, 2, {{50, 12}, {59, 10}}, kGrid0, 472, kKeepHiddenChip, 1, {{6, 25, 37, 44}}},
    {110, 303, 1, {{11, 27}}, kGrid0, 472, kKeepHiddenChip, 1, {{0, 26, 29, 36}}},
    {110, 303, 3, {{29, 19}, {29, 21}, {29, 25}}, kGrid0, 472, 13, 2, {{0, 26, 16, 23}, {0, 26, 46, 53}}},
    {195, -1, 3, {{10, 9}, {15, 16}, {24, 7}}, kGrid0, 2, kKeepHiddenChip, 1, {{8, 15, 40, 47}}},
    {195, -1, 2, {{12, 36}, {27, 34}}, kGrid0, 2, kKeepHiddenChip, 1, {{22, 34, 42, 49}}},
    {195, -1, 3, {{10, 52}, {24, 50}, {39, 51}}, kGrid0, 2, kKeepHiddenChip, 1, {{46, 61, 51, 58}}},
    {195, -1, 1, {{47, 7}}, kGrid0, 2, kKeepHiddenChip, 1, {{0, 11, 28, 35}}},
    {195, -1, 1, {{54, 29}}, kGrid0, 2, kKeepHiddenChip, 1, {{22, 35, 29, 36}}},
    {195, -1, 2, {{58, 48}, {60, 61}}, kGrid0, 2, kKeepHiddenChip, 1, {{45, 61, 40, 47}}},
    {406, -1, 2, {{11, 16}, {21, 15}}, kGrids0To3, 49, 0, 1, {{2, 17, 35, 41}}},
    {406, -1, 1, {{16, 36}}, kGrids0To3, 49, kKeepHiddenChip, 1, {{24, 39, 35, 41}}},
    {406, -1, 2, {{19, 52}, {20, 53}}, kGrids0To3, 49, kKeepHiddenChip, 1, {{46, 59, 35, 41}}},
    {406, -1, 2, {{34, 12}, {35, 11}}, kGrids0To3, 49, kKeepHiddenChip, 1, {{4, 19, 22, 27}}},
    {406, -1, 1, {{39, 36}}, kGrids0To3, 49, kKeepHiddenChip, 1, {{24, 39, 22, 27}}},
    {406, -1, 2, {{34, 57}, {44, 56}}, kGrids0To3, 49, 11, 1, {{46, 59, 22, 27}}},
    {412, -1, 0, {}, kGrid0, 49, kKeepHiddenChip, 2, {{0, 2, 6, 7}, {0, 2, 32, 35}}},
    {616, -1, 0, {}, kGrid0, 17, kKeepHiddenChip, 1, {{0, 2, 22, 25}}},
    {635, -1, 1, {{11, 18}}, kGrid0, 2, kKeepHiddenChip, 1, {{0, 17, 58, 65}}},
};
// Worked out from the array, so a row added or removed above changes the count by itself; the
// table now gives 37. The cast turns the unsigned result of sizeof into the int that is declared.
// A const at namespace scope is private to its source file unless an extern declaration comes
// first, so the include has to stay above both definitions if other files are to link to them.
const int kGridPatchCount = static_cast<int>(sizeof kGridPatches / sizeof kGridPatches[0]);

}  // namespace mappatch
