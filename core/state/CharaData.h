#pragma once

#include <cstdint>

// One playable character: 72 words in the console's order, reached by word
// number (v) or through the named accessors.
struct CharaData {
    static constexpr int kWords = 72;
    int32_t v[kWords] = {};

    // All 0, then word 71 = -1.
    void clear() {
        for (int32_t& w : v) w = 0;
        v[71] = -1;
    }

    // The copy of the save codec (both directions): words 0-62 and 67-71 one
    // to one; words 63-66 of the target take words 58-61 of the source.
    void copyTo(CharaData& target) const {
        for (int i = 0; i < kWords; ++i) target.v[i] = (i >= 63 && i <= 66) ? v[i - 5] : v[i];
    }

    int32_t& id() { return v[0]; }
    int32_t& attributeFlags() { return v[1]; }  // menu attribute icon
    int32_t& elementFlags() { return v[2]; }    // innate element: first of 0x80, 0x40, 0x20, 0x10
    int32_t& maxHp() { return v[4]; }
    int32_t& hp() { return v[5]; }
    int32_t& maxMp() { return v[6]; }
    int32_t& mp() { return v[7]; }
    int32_t& baseMaxHp() { return v[8]; }
    int32_t* stats() { return v + 9; }  // 7 base statistics
    int32_t& level() { return v[16]; }
    int32_t& experience() { return v[17]; }
    int32_t& pointTotal() { return v[18]; }
    int32_t& weapon() { return v[33]; }
    int32_t& armor() { return v[34]; }
    int32_t& helmet() { return v[35]; }
    int32_t& accessory() { return v[36]; }
    int32_t& expToNext() { return v[37]; }
    int32_t& pointsToNext() { return v[38]; }
    int32_t* growthBase() { return v + 39; }  // 6 values
    int32_t* status() { return v + 45; }      // 13 derived values

    // Read-only views of the same words.
    int32_t id() const { return v[0]; }
    int32_t maxHp() const { return v[4]; }
    int32_t hp() const { return v[5]; }
    int32_t maxMp() const { return v[6]; }
    int32_t mp() const { return v[7]; }
    int32_t baseMaxHp() const { return v[8]; }
    const int32_t* stats() const { return v + 9; }
    int32_t level() const { return v[16]; }
    int32_t experience() const { return v[17]; }
    int32_t pointTotal() const { return v[18]; }
};

static_assert(sizeof(CharaData) == 72 * 4, "CharaData is 72 words");

// The result of the status computation: 0 maximum HP, 1-7 statistics,
// 8 attack, 9 defence, 10-13 element values.
struct StatusBlock {
    int32_t v[14] = {};
};

static_assert(sizeof(StatusBlock) == 14 * 4, "StatusBlock is 14 words");
