#pragma once

#include <cstdint>

// The world map's state: 14 words, three records of 22 words, 30 words. The
// world code names the words (core/state/WorldDataWords.h numbers them as one run).
struct WorldData {
    int32_t words[14] = {};
    int32_t records[3][22] = {};
    int32_t tail[30] = {};
    void clear() { *this = WorldData(); }
};
static_assert(sizeof(WorldData) == 440, "WorldData is 440 bytes");
