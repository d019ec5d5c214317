#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/state/CharaData.h"
#include "core/state/ItemSlot.h"
#include "core/state/NameData.h"
#include "core/state/OptionData.h"
#include "core/state/WorldBlocks.h"

class CommonData;

// The record between the running game and a save file. The codec
// (CommonData::fillSaveData / restoreFromSaveData) copies the game into it
// and back; serializeSaveData and parseSaveData turn it into the compact
// save body and back.
struct SaveData {
    static constexpr int kReservedWords = 37;
    static constexpr int kMenuSlotWord = 33;

    int32_t vars[1024];      // entry i: play variable (i + 512) mod 1024
    int32_t location[4];     // mapId, entryX, entryY, entryDirection
    int32_t mapJump[9];
    int32_t spare;
    int32_t sharedRecords[30];  // the five six-word records of the shared block
    uint8_t saveFormatFlag;
    int32_t fieldMarks[3];
    CharaData characters[7];
    ItemSlot inventory[kInventorySlots];
    int32_t startRecord[45];
    NameData names;
    int32_t reserved[kReservedWords];  // word 33: the last-used menu slot
    OptionData options;
    int32_t wordTable[4800];
    WorldData world;
    int32_t wordTableTail[16];
    int32_t commonRecord[126];
    int32_t commonBlock[80];
    int32_t japaneseFlag;
    int32_t bgmVolume;
    int32_t seVolume;

    SaveData() { clear(); }
    // Everything 0 except: characters cleared (word 71 -1), options cleared
    // (classicUi and graphicMode 1), commonRecord word 15 = 9, both volumes
    // 100 and japaneseFlag 1 when the language is Japanese.
    void clear();

    int32_t& menuSlot() { return reserved[kMenuSlotWord]; }
    int32_t menuSlot() const { return reserved[kMenuSlotWord]; }
};

// The save body: a format byte (3 when written), then every stored value at
// its console width. Ten names of up to 255 bytes each make the length vary;
// the buffer is sized from the record. Names longer than 255 bytes are cut
// at a character boundary.
constexpr uint8_t kSaveFormatWritten = 3;
constexpr size_t kSaveBodyFixedSize = 7835;     // plus the name bytes
constexpr size_t kSaveBodyRequiredSize = 7828;  // before the optional tail

std::vector<uint8_t> serializeSaveData(const SaveData& record);

// 0 parsed into record; 1 for a format byte other than 1-3 or a body
// shorter than its fixed part (the record then untouched). Every read is
// checked against the remaining length.
int parseSaveData(const uint8_t* bytes, size_t length, SaveData& record);

// The first group of values of a parsed record that the game cannot use, by
// name ("the party order", "the money" ...), or null when every
// value lies in the range the game keeps it in (SaveDataRanges.cpp): item
// ids of the kind of their slot (and, once the tables are loaded, of known
// indices), party slots empty or holding a character, a ten-bit map number
// the map table knows, the characters' levels, HP, MP, statistics and
// counters, the money, the options the settings offer, the menus' slot and
// names that are text. common may be null: then only the checks that need
// no table are made.
const char* saveValueOutOfRange(const SaveData& record, const CommonData* common);
inline bool checkSaveDataRanges(const SaveData& record, const CommonData* common) {
    return saveValueOutOfRange(record, common) == nullptr;
}
