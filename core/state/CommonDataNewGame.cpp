// New game, New Game+, play time and the menu lock of the common data.
#include <algorithm>
#include <cmath>

#include "core/files/FileAccess.h"
#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/OptionData.h"
#include "core/state/PlayData.h"
#include "core/state/SharedStateData.h"
#include "core/state/WorldBlocks.h"
#include "core/tables/PartyTables.h"

namespace {

// Resets the common data for a new start, either from nothing or carrying progress over, and also
// counts play time and tells whether the menu is locked. initNewGame clears the running state but
// leaves the starting gold, world words and story vars to initNewGameWorld, which it does not
// call. startNewGamePlus settles gear and stats first, saves a few values, runs the same clearing
// helpers plus initNewGameWorld, and writes the saved values back last. The option, play, shared,
// world and image blocks may be absent, and steps that need a missing one are skipped.
constexpr int64_t kMaxPlayTimeSeconds = 359940;  // 99:59:00
constexpr int kNameCount = 10;

using namespace commondatanewgameplaces;  // the places of this file, in core/map/
constexpr uint8_t kImageWorldBlockStart[16] = {0, 160, 0, 160, 1, 128, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Both ends are inclusive in isMenuLocked, so eight map ids count as world maps.
constexpr int kFirstWorldMap = 496;
constexpr int kLastWorldMap = 503;

// The new-game start of startRecord: word, value.
constexpr struct { int word; int32_t value; } kStartRecordValues[] = {
    {3, 2}, {4, 1}, {6, 3}, {10, 0xC0}, {11, 0x80}, {13, 0xE0},
};

// Event bits set by every new start.
constexpr int kStartEventBits[] = {0, 21, 44, 63, 75, 82, 91};

}  // namespace

// Writes the listed words only; the other option words keep their values. startNewGamePlus saves
// three options before calling this and puts them back afterwards.
void CommonData::resetOptions() {
    if (!optionData) return;
    static constexpr struct { int word; int32_t value; } kDefaults[] = {
        {1, 4}, {4, 1}, {5, 0}, {6, 0}, {9, 4}, {10, 1}, {11, 0}, {13, 1},
        {14, 1}, {15, 0}, {16, 0}, {19, 1}, {20, 0}, {21, 1}, {22, 0},
    };
    for (const auto& d : kDefaults) optionData->setWord(d.word, d.value);
}

void CommonData::initNewGame() {
    resetOptions();
    japaneseFlag = languageIndex == 0 ? 1 : 0;
    configData.setMouseBindings(makeDefaultMouseBindings());
    bgmVolume = 100;
    seVolume = 100;
    if (optionData) optionData->dashHeldFrames = 0;
    if (playData) {
        playData->saveFormatByte = 0;
        std::fill(std::begin(playData->vars), std::end(playData->vars), 0);
    }
    std::fill(std::begin(commonBlock), std::end(commonBlock), 0);
    // Computing the start status may mark the starting gear as obtained in commonRecord; the
    // clearing of that record further down wipes such marks again.
    initCharacters();
    for (ItemSlot& slot : inventory) {
        slot.id = 0;
        slot.count = 0;
    }
    std::fill(std::begin(startRecord), std::end(startRecord), 0);
    for (const auto& s : kStartRecordValues) startRecord[s.word] = s.value;
    std::fill(std::begin(wordTable), std::end(wordTable), 0);
    initEventBits();
    // Word 15 outlives a new game. The save codec skips the same word, so neither a reset nor a
    // load changes it.
    const int32_t kept = commonRecord[15];
    std::fill(std::begin(commonRecord), std::end(commonRecord), 0);
    commonRecord[15] = kept;
    // Has to follow the clearing of commonBlock, because it tests word 66 of that block.
    resetNamesAndParty();
    currentSlot = 255;
    playTimeFraction = 0.0f;
}

void CommonData::resetNamesAndParty() {
    names.clear();
    if (playData) std::fill(std::begin(playData->partyOrder), std::end(playData->partyOrder), PlayData::kEmptySlot);
    if (sharedStateData) {
        for (auto& record : sharedStateData->sharedRecords) std::fill(std::begin(record), std::end(record), 0);
    }
    // 0x80 is character 0's bit in the mask (0x80 >> c). Both callers have just zeroed
    // commonBlock, so the second test passes and character 0 gets the bit.
    if (!(names.characterMask() & 0x80) && (commonBlock[66] & 0x3F) == 0) names.characterMask() |= 0x80;
    if (playData) playData->partyOrder[0] = 0;
}

void CommonData::initEventBits() {
    // Limits the clearing to at most 16 words, and to none for a negative count. Words past the
    // count keep their old bits.
    const int words = std::clamp<int32_t>(eventBitWordCount, 0, 16);
    std::fill(wordTableTail, wordTableTail + words, 0);
    // Each word carries eight event bits, lowest first: bit 91 is word 11 (91 / 8), value 8 (1 <<
    // 3).
    for (int bit : kStartEventBits) wordTableTail[bit / 8] |= 1 << (bit % 8);
}

void CommonData::initNewGameWorld() {
    if (image) {
        image->write8(kImageWorldFlags, 0);
        image->write8(kImageWorldFlags + 1, 0);
        image->writeBytes(kImageWorldBlock, kImageWorldBlockStart, sizeof kImageWorldBlockStart);
    }
    if (worldData) {
        worldData->words[2] = 0;
        worldData->words[3] = 0;
        worldData->words[13] = 0;
        static constexpr int32_t kFirstRecord[3] = {160, 416, 128};
        // Record 0 gets the start values, while records 1 and 2 get zero in the same three words.
        // Their other words are left alone.
        for (int r = 0; r < 3; ++r) {
            worldData->records[r][0] = r == 0 ? kFirstRecord[0] : 0;
            worldData->records[r][1] = r == 0 ? kFirstRecord[1] : 0;
            worldData->records[r][21] = r == 0 ? kFirstRecord[2] : 0;
        }
    }
    if (playData) {
        std::fill(std::begin(playData->partyOrder), std::end(playData->partyOrder), PlayData::kEmptySlot);
        playData->partyOrder[0] = 0;
    }
    // Money is not among the values startNewGamePlus restores, so that start also begins with 400.
    names.money() = 400;
    for (std::string& name : names.names) name.clear();
    for (int n = 0; n < kNameCount; ++n) setName(n);
    if (playData) {
        int32_t* vars = playData->vars;
        vars[461] = 0;
        vars[462] = 1;
        vars[479] = 128;
        vars[87] = 0;
        vars[98] = 0;
        vars[493] = 0;
        vars[96] = 0;
        // Sets one bit and keeps the rest of the word, unlike the plain assignments around it.
        vars[84] |= 0x80;
        vars[97] = 1;
    }
    playTimeFraction = 0.0f;
}

// Levels, startRecord, commonRecord and the unmarked inventory survive, since nothing here clears
// them. initCharacters must not be called on this path, as it would reset the levels.
void CommonData::startNewGamePlus() {
    for (int c = 0; c < kCharacters; ++c) {
        // The order matters: the old gear goes back to the inventory, then the stats are rebuilt
        // from the level, and only then is the new maximum known for refilling HP and MP.
        equipDefaultGear(c);
        recalcLevelStats(c);
        CharaData& chara = characters[c];
        chara.hp() = chara.maxHp();
        chara.mp() = std::max(chara.maxMp(), 0);
    }
    // Runs after the gear has been returned, so marked items that were being worn are dropped too.
    dropMarkedItems();

    // These reads must come before the clearing below, which overwrites their sources.
    const int32_t keptClearCount = names.clearCount();
    const int32_t keptClearSaveCount = names.clearSaveCount;
    const int32_t keptVar480 = playData ? playData->vars[480] : 0;
    const int32_t keptOptions[3] = {optionData ? optionData->word15 : 0, optionData ? optionData->classicUi : 0,
                                    optionData ? optionData->battleMode : 0};

    if (playData) {
        std::fill(std::begin(playData->vars), std::end(playData->vars), 0);
        playData->saveFormatByte = 0;
    }
    std::fill(std::begin(commonBlock), std::end(commonBlock), 0);
    resetNamesAndParty();
    std::fill(std::begin(wordTable), std::end(wordTable), 0);
    initEventBits();
    resetOptions();
    if (optionData) optionData->dashHeldFrames = 0;
    initNewGameWorld();

    names.clearCount() = keptClearCount;
    names.clearSaveCount = keptClearSaveCount;
    if (optionData) {
        optionData->word15 = keptOptions[0];
        optionData->classicUi = keptOptions[1];
        optionData->battleMode = keptOptions[2];
    }
    commonBlock[0] = 1;
    if (playData) {
        int32_t* vars = playData->vars;
        // Written after the vars were zeroed and initNewGameWorld has run; any earlier and the
        // value would be lost.
        vars[480] = keptVar480;
        vars[507] = 69;
        vars[463] = 16;
        vars[97] = 1;
        vars[461] = 0;
        vars[462] = 1;
    }
}

void CommonData::equipDefaultGear(int c) {
    if (c < 0 || c >= kCharacters) return;
    CharaData& chara = characters[c];
    const int32_t* gear = kCharaStartValues[c].equipment;
    for (int slot = 0; slot < 4; ++slot) {
        if (slot == 0 && c == 5) continue;  // character 5's weapon follows the level
        int32_t& equipped = chara.v[33 + slot];
        // Adding before removing keeps the count right when the default piece is already worn and
        // none is in stock: 0 goes to 1 and back to 0. The other way round, the removal would find
        // nothing and one extra copy would remain.
        addItem(equipped, 1);
        removeItem(gear[slot], 1);
        equipped = gear[slot];
    }
    calcEquipStatus(c, chara.weapon(), statusWork, false);
    applyStatus(c, statusWork);
}

void CommonData::dropMarkedItems() {
    for (ItemSlot& slot : inventory) {
        // Passing the slot's whole count makes removeItem empty the slot in place, so the loop can
        // go on over the same array.
        if (itemTables.menuFlagsOfItem(slot.id) & 0x10) removeItem(slot.id, slot.count);
    }
}

void CommonData::addPlayTime(float seconds) {
    if (!image) return;
    const double total = static_cast<double>(seconds) + static_cast<double>(playTimeFraction);
    // A NaN or infinite sum leaves both the counter and the fraction untouched.
    if (!std::isfinite(total)) return;
    const double whole = std::trunc(total);
    playTimeFraction = static_cast<float>(total - whole);
    const double counted = static_cast<double>(names.playTimeSeconds) + whole;
    // The comparison is made in double, before the cast, so a huge sum reaches the cap without
    // overflowing the integer.
    if (counted > static_cast<double>(kMaxPlayTimeSeconds)) names.playTimeSeconds = kMaxPlayTimeSeconds;
    else names.playTimeSeconds = counted < 0 ? 0 : static_cast<int64_t>(counted);
}

// Bit 0x80 of var 463 locks the menu on every map. Otherwise only the world maps lock it, and
// there a single image byte with bit 0x40 set unlocks it; without an image nothing can.
bool CommonData::isMenuLocked() const {
    if (!playData) return false;
    if (playData->vars[463] & 0x80) return true;
    if (playData->mapId < kFirstWorldMap || playData->mapId > kLastWorldMap) return false;
    for (uint32_t address : kImageVehicleBytes) {
        if (image && (image->read8(address) & 0x40)) return false;
    }
    return true;
}
