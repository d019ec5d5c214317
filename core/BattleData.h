#pragma once

#include <cstdint>
#include <vector>

#include "engine/Types.h"

// The battle's working state inside the game-work object. The battle code
// owns the meaning of these records and extends BattleState and BattleWork;
// what is here is what the game-work object builds and clears.
struct BattleState {
    int32_t words[64] = {};
    // Zeroes the whole record.
    void clear() { *this = BattleState(); }
};

struct BattleWork {
    int32_t pairs[60][2] = {};
    int32_t participants[8] = {};
    std::vector<uint8_t> sequenceData;  // copy of the monster sequence data, filled by the battle
    int32_t words[2] = {};

    BattleWork() {
        for (int32_t& p : participants) p = 255;
        reset();
    }
    // Clears the battle's per-unit tables, queues and lists.
    void reset() {}
};

struct BattleData {
    int32_t partyRecordsCopy[3][7] = {};  // the 21 head words
    BattleState state;
    BattleWork work;
    int32_t rows[60][8];                  // 255 after construction
    int32_t itemList[256][5] = {};
    uint16_t word16 = 0;
    cocos2d::Color4B savedRowColors[8];
    int32_t paletteSlots[13] = {};
    int32_t paletteRowMap[16] = {};
    int32_t battleMusicId = 0;
    int32_t eventLineCount = 0;
    int32_t eventLineCount2 = 0;
    int32_t specialColourFlag = 0;

    BattleData() {
        state.clear();
        for (auto& row : rows) {
            for (int32_t& v : row) v = 255;
        }
    }
};
