#pragma once

#include <cstdint>

#include "core/BattleState.h"
#include "core/BattleWork.h"
#include "engine/Types.h"

// The battle's working state inside the game-work object: what the
// game-work object builds and clears; the battle code gives the records
// their meaning.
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
