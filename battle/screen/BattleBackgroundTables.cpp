// Which layout file and which bitmap each background effect uses.
#include "battle/screen/BattleBackground.h"

namespace {

// Indexed by effect number: the layout file's number, -1 = no effect.
constexpr int kBgLayoutTable[BattleBackground::kEffects] = {
    0,  1,  2,  3,  4,  5,  6,  7,  3,  3,    //   0
    3,  -1, -1, 3,  14, 15, 16, 17, -1, 19,   //  10
    -1, 3,  3,  23, 24, 25, 26, 19, 28, 29,   //  20
    30, 31, 32, 32, 34, 35, 19, 19, 38, -1,   //  30
    26, 41, -1, 43, 44, 45, 46, 47, 3,  49,   //  40
    50, -1, 4,  29, 6,  55, -1, 57, 43, -1,   //  50
    6,  41, -1, 63, -1, 38, 3,  67, 15, 69,   //  60
    3,  71, 72, 73, 73, 73, 73, 73, -1, -1,   //  70
    73, -1, -1, -1, -1, 4,  73, 87, 88, 88,   //  80
    90, 91, 92, 73, -1, 95, 31, 97, 98, 99,   //  90
    30, 101, 0, 103, 15, 15, 106, 87, 108, 109,  // 100
    7,  5,  43, -1, 114, 115, 3, 117, 3, 63,  // 110
    87, 24, 57, 98, 98, 98, 98, 98, 45, 3,    // 120
    30, 97, -1, 98, 98, -1, 30, 30, 30, 999,  // 130
};

struct BitmapOverride {
    int effect;
    int bitmap;
};

// Effects whose bitmap is not numbered like their layout.
constexpr BitmapOverride kBgBitmapOverrides[] = {
    {0, 0},    {1, 1},    {2, 1},     {15, 15},   {16, 16},   {28, 28},  {31, 31},  {34, 1},
    {35, 1},   {44, 1},   {63, 28},   {67, 0},    {68, 15},   {69, 1},   {71, 71},  {72, 1},
    {92, 15},  {95, 95},  {96, 31},   {97, 97},   {101, 97},  {102, 0},  {103, 103}, {104, 15},
    {105, 15}, {109, 103}, {114, 114}, {115, 95}, {119, 28}, {131, 97}, {139, 100},
};

// Indexed by effect number: the bitmap's number, -1 = the layout's number.
constexpr auto kBgBitmapTable = [] {
    struct Table {
        int v[BattleBackground::kEffects];
    } t{};
    for (int& v : t.v) v = -1;
    for (const BitmapOverride& o : kBgBitmapOverrides) t.v[o.effect] = o.bitmap;
    return t;
}();

bool inTables(int n) { return n >= 0 && n < BattleBackground::kEffects; }

}  // namespace

int backgroundLayoutNumber(int n) { return inTables(n) ? kBgLayoutTable[n] : -1; }

int backgroundBitmapNumber(int n) { return inTables(n) ? kBgBitmapTable.v[n] : -1; }
