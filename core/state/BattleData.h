#pragma once

#include <cstdint>

#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/tables/BattleTables.h"
#include "engine/base/Types.h"

class Character;

// The battle's working state inside the game-work object: what the
// game-work object builds and clears; the battle code gives the records
// their meaning.
struct BattleData {
    static constexpr int kMembers = 3;
    static constexpr int kTechEntries = 20;    // technique-list entries per member
    static constexpr int kTechEntryWords = 8;
    static constexpr int kItemListEntries = 256;
    static constexpr int32_t kEmptyTechEntry = 255;

    int32_t partyRecordsCopy[3][7] = {};  // the 21 head words
    BattleState state;
    BattleWork work;
    // The members' technique lists: member m's entry e is row 20 m + e;
    // 255 (empty) after construction and at every battle start.
    int32_t rows[kMembers * kTechEntries][kTechEntryWords];
    // The battle item list: item id, value, flags, count, a fifth word.
    int32_t itemList[kItemListEntries][5] = {};
    uint16_t word16 = 0;
    cocos2d::Color4B savedRowColors[8];
    int32_t paletteSlots[13] = {};
    int32_t paletteRowMap[16] = {};  // the battle's index list: 0-15 at every battle start
    int32_t battleMusicId = 0;
    int32_t eventLineCount = 0;
    int32_t eventLineCount2 = 0;
    int32_t specialColourFlag = 0;
    uint8_t battleFlag = 0;  // the battle flag byte; the end of a battle clears it with its tables
    uint8_t fastMode = 0;  // the speed toggle of a menu that has none of its own
    int32_t backgroundPalette = 0;  // the background palette whose colours 9-15 mix into effects
    // The sprites of the fight's participants (0-2 party, 3-10 monsters),
    // filled by the field's battle snapshot; not owned here.
    Character* participantCharacters[11] = {};
    PlayerBattleTables playerTables;
    MonsterBattleTables monsterTables;

    int32_t* techEntry(int member, int entry) { return rows[member * kTechEntries + entry]; }

    // The start of every battle: technique lists empty, item list cleared,
    // the index list 0-15.
    void resetForBattle() {
        for (auto& row : rows) {
            for (int32_t& v : row) v = kEmptyTechEntry;
        }
        for (auto& entry : itemList) {
            for (int32_t& v : entry) v = 0;
        }
        for (int i = 0; i < 16; ++i) paletteRowMap[i] = i;
    }

    BattleData() {
        state.clear();
        for (auto& row : rows) {
            for (int32_t& v : row) v = kEmptyTechEntry;
        }
    }
};
