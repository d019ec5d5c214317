#pragma once

#include <cstdint>

// Flat working blocks of the field, the battle, the saves and the world map.
// Their owners name the words; this keeps their sizes and clears.

// The world map's state: 14 words, three records of 22 words, 30 words.
struct WorldData {
    int32_t words[14] = {};
    int32_t records[3][22] = {};
    int32_t tail[30] = {};
    void clear() { *this = WorldData(); }
};
static_assert(sizeof(WorldData) == 440, "WorldData is 440 bytes");

// The block shared by the field, the battle and the saves; the last 120
// bytes are five records of six words that saves keep.
struct SharedStateData {
    int32_t words[624] = {};
    int32_t sharedRecords[5][6] = {};
    // The constructor's clear: the first 448 bytes.
    void clearHead() {
        for (int i = 0; i < 448 / 4; ++i) words[i] = 0;
    }
};
static_assert(sizeof(SharedStateData) == 2616, "SharedStateData is 2,616 bytes");

// The field's camera and scroll block.
struct FieldScrollData {
    int32_t words[183] = {};
    void clear() { *this = FieldScrollData(); }
};
static_assert(sizeof(FieldScrollData) == 732, "FieldScrollData is 732 bytes");
