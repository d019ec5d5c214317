/*
 * Holds the built-in tables for icon tags, endings and gallery contents, with linear searches over
 * the first two. The data is constant, so a pointer from findEndingByTitleLine stays valid while
 * the program runs.
 */
#include "core/tables/StaticTables.h"

const char* const iconTagTable[kIconTagCount] = {
    "<NON_ICON>", "<ICON_VDL>", "<ICON_MAR>", "<ICON_LUC>", "<ICON_ROB>", "<ICON_FRO>",
    "<ICON_AYL>", "<ICON_MAG>", "<ICON_HELM>", "<ICON_ARMO>", "<ICON_ITEM>", "<ICON_ACCE>",
};

// Table order decides, not the position in the text: "<ICON_MAR><ICON_VDL>" gives 1. A result of 0
// can also mean that "<NON_ICON>" itself was found.
int findIconTag(const std::string& text) {
    for (int icon = 0; icon < kIconTagCount; ++icon) {
        if (text.find(iconTagTable[icon]) != std::string::npos) return icon;
    }
    return 0;
}

// The first eight entries share masks in fours (0xF is bits 0 to 3, 0xF0 bits 4 to 7). From index
// 8 on the mask is 1 << index, so index 8 has 0x100.
const EndingEntry endingTable[kEndingCount] = {
    {1, "1-1", 39, 47, 0, 0xF},        {2, "1-2", 40, 48, 1, 0xF},        {3, "1-3", 41, 49, 2, 0xF},
    {4, "1-4", 42, 50, 3, 0xF},        {5, "2-1", 43, 51, 4, 0xF0},       {6, "2-2", 44, 52, 5, 0xF0},
    {7, "2-3", 45, 53, 6, 0xF0},       {8, "2-4", 46, 54, 7, 0xF0},       {9, "3", 28, 55, 8, 0x100},
    {10, "4", 29, 56, 9, 0x200},       {11, "5", 30, 57, 10, 0x400},      {12, "6", 31, 58, 11, 0x800},
    {13, "7", 32, 59, 12, 0x1000},     {14, "8", 33, 60, 13, 0x2000},     {15, "9", 34, 61, 14, 0x4000},
    {16, "10", 35, 62, 15, 0x8000},    {17, "11", 36, 63, 16, 0x10000},   {18, "12", 37, 64, 17, 0x20000},
    {19, "13", 38, 65, 18, 0x40000},
};

const EndingEntry* findEndingByTitleLine(int titleLine) {
    for (const EndingEntry& e : endingTable) {
        if (e.titleLine == titleLine) return &e;
    }
    return nullptr;
}

const GalleryIllustEntry galleryIllustTable[kGalleryIllustCount] = {
    {1, 16, "illust_0"},   {2, 17, "illust_2"},   {3, 18, "illust_1"},   {4, 19, "illust_4"},
    {5, 20, "illust_3"},   {6, 21, "illust_5"},   {7, 22, "illust_6"},   {8, 23, "illust_14"},
    {9, 24, "illust_12"},  {10, 25, "illust_8"},  {11, 26, "illust_11"}, {12, 27, "illust_10"},
    {13, 28, "illust_15"}, {14, 29, "illust_9"},  {15, 40, "illust_13"}, {16, 41, "illust_7"},
};

const MovieFileEntry movieFileTable[kMovieFileCount] = {
    {1, 30, "001.dat"}, {2, 34, "002.dat"}, {3, 35, "003.dat"}, {4, 36, "004.dat"},
    {5, 37, "005.dat"}, {6, 38, "006.dat"}, {7, 39, "007.dat"}, {8, 31, "008.dat"},
};
