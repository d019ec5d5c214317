// The save codec of the common data: the running game into a save record
// and back.
#include <algorithm>

#include "core/map/Work20000.h"
#include "core/runtime/MemoryImage.h"
#include "core/save/SaveData.h"
#include "core/state/CommonData.h"
#include "core/state/OptionData.h"
#include "core/state/PlayData.h"
#include "core/state/SharedStateData.h"
#include "core/state/WorldBlocks.h"
#include "core/state/WorldDataWords.h"

namespace {

// The console work-memory byte that travels with the names (bank 0x7E,
// address 0x09AE).
using namespace commondatasaveplaces;  // the places of this file, in core/map/
// Left out in both directions, so a load keeps the running game's own value of this word.
constexpr int kCommonRecordKeptWord = 15;

// The world words a save keeps.
bool isSavedWorldWord(int i) { return i <= 15 || (i >= 35 && i <= 37) || (i >= 57 && i <= 59) || i >= 79; }

// Words outside the saved set, such as 16 to 34, keep what the destination already holds, on
// saving and on loading alike.
void copySavedWorldWords(const WorldData& from, WorldData& to) {
    for (int i = 0; i < kWorldDataWords; ++i) {
        if (isSavedWorldWord(i)) worldWord(to, i) = worldWord(from, i);
    }
}

void copyCommonRecord(const int32_t* from, int32_t* to) {
    for (int i = 0; i < 126; ++i) {
        if (i != kCommonRecordKeptWord) to[i] = from[i];
    }
}

int32_t clampVolume(int32_t volume) { return std::clamp<int32_t>(volume, 0, 100); }

}  // namespace

// Copies the running game into the record block by block; restoreFromSaveData is its mirror, so a
// field added to one needs the other. Fields whose source block is absent keep what the record
// held. It is not purely a read: the party order and an image byte are first written into names,
// which then carries them into the record.
void CommonData::fillSaveData(SaveData& record) {
    if (playData) {
        record.location[0] = playData->mapId;
        record.location[1] = playData->entryX;
        record.location[2] = playData->entryY;
        record.location[3] = playData->entryDirection;
        record.saveFormatFlag = playData->saveFormatByte;
        std::copy(std::begin(playData->mapJump), std::end(playData->mapJump), record.mapJump);
        // The vars are stored rotated by 512 places, so record entry 0 holds var 512 % kVars.
        // Loading must use the same rotation.
        for (int i = 0; i < PlayData::kVars; ++i) record.vars[i] = playData->vars[(i + 512) % PlayData::kVars];
        std::copy(std::begin(playData->partyOrder), std::end(playData->partyOrder), names.partyOrderCopy());
    }
    std::copy(std::begin(fieldMarks), std::end(fieldMarks), record.fieldMarks);
    if (sharedStateData) {
        for (int r = 0; r < 5; ++r) std::copy_n(sharedStateData->sharedRecords[r], 6, record.sharedRecords + 6 * r);
    }
    names.imageByte09AE = image ? image->read8(kImageSavedByte) : 0;
    if (optionData) record.options = *optionData;
    // Cleared in the record only; the running options keep their state.
    record.options.moveModeState = 0;
    for (int s = 0; s < kInventorySlots; ++s) {
        record.inventory[s].id = inventory[s].id;
        record.inventory[s].count = inventory[s].count;
    }
    std::copy(std::begin(startRecord), std::end(startRecord), record.startRecord);
    // Has to follow the party order and image byte steps above, or the record would get their
    // previous values.
    record.names = names;
    record.menuSlot() = currentSlot;
    std::copy(std::begin(wordTableTail), std::end(wordTableTail), record.wordTableTail);
    if (worldData) copySavedWorldWords(*worldData, record.world);
    copyCommonRecord(commonRecord, record.commonRecord);
    std::copy(std::begin(commonBlock), std::end(commonBlock), record.commonBlock);
    for (int c = 0; c < kCharacters; ++c) characters[c].copyTo(record.characters[c]);
    std::copy(std::begin(wordTable), std::end(wordTable), record.wordTable);
    saveCodecMark = 1;
    record.japaneseFlag = japaneseFlag;
    record.bgmVolume = bgmVolume;
    record.seVolume = seVolume;
}

// Loads a record into the running game, skipping blocks that are absent. The names must be loaded
// before the party order and the image byte, since both are taken from them.
void CommonData::restoreFromSaveData(const SaveData& record) {
    if (playData) {
        for (int i = 0; i < PlayData::kVars; ++i) playData->vars[(i + 512) % PlayData::kVars] = record.vars[i];
        playData->mapId = record.location[0];
        playData->entryX = record.location[1];
        playData->entryY = record.location[2];
        playData->entryDirection = record.location[3];
        std::copy(std::begin(record.mapJump), std::end(record.mapJump), playData->mapJump);
        playData->saveFormatByte = record.saveFormatFlag;
    }
    std::copy(std::begin(record.fieldMarks), std::end(record.fieldMarks), fieldMarks);
    if (optionData) {
        *optionData = record.options;
        optionData->moveModeState = 0;
        // Turns any non-zero stored value into 1.
        optionData->classicUi = optionData->classicUi != 0 ? 1 : 0;
    }
    for (int s = 0; s < kInventorySlots; ++s) {
        inventory[s].id = record.inventory[s].id;
        inventory[s].count = record.inventory[s].count;
    }
    std::copy(std::begin(record.startRecord), std::end(record.startRecord), startRecord);
    const int32_t spare = names.spare;  // neither cleared nor saved
    names = record.names;
    // The whole-struct assignment has just overwritten this field, so the running game's value is
    // put back.
    names.spare = spare;
    currentSlot = record.menuSlot();
    std::copy(std::begin(record.wordTableTail), std::end(record.wordTableTail), wordTableTail);
    if (worldData) copySavedWorldWords(record.world, *worldData);
    copyCommonRecord(record.commonRecord, commonRecord);
    std::copy(std::begin(record.commonBlock), std::end(record.commonBlock), commonBlock);
    for (int c = 0; c < kCharacters; ++c) record.characters[c].copyTo(characters[c]);
    std::copy(std::begin(record.wordTable), std::end(record.wordTable), wordTable);
    if (playData) {
        for (int k = 0; k < 9; ++k) {
            // The order comes from the first nine words of names, where fillSaveData placed it.
            // Values with bit 0x80 pass unchanged, as do valid character numbers; the rest become
            // kEmptySlot.
            const int32_t member = names.w[k];
            // A slot that names no character is empty.
            playData->partyOrder[k] = (member & 0x80) || (member >= 0 && member < kCharacters) ? member : PlayData::kEmptySlot;
        }
    }
    if (sharedStateData) {
        for (int r = 0; r < 5; ++r) std::copy_n(record.sharedRecords + 6 * r, 6, sharedStateData->sharedRecords[r]);
    }
    // Puts the byte that fillSaveData read from the image back in its place.
    if (image) image->write8(kImageSavedByte, static_cast<uint8_t>(names.imageByte09AE));
    saveCodecMark = clearedFlagCopy == 1 ? 4 : 1;
    japaneseFlag = record.japaneseFlag;
    // Volumes from a record are forced into 0 to 100 on the way in, so a stored 150 plays as 100;
    // saving writes them unchanged.
    bgmVolume = clampVolume(record.bgmVolume);
    seVolume = clampVolume(record.seVolume);
}
