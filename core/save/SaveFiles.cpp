#include "core/save/SaveFiles.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "core/files/FileAccess.h"
#include "core/save/PlayerRecords.h"
#include "core/save/SaveData.h"
#include "core/save/SaveMetaDataManager.h"
#include "core/save/SealedData.h"
#include "core/state/CommonData.h"
#include "core/state/ConfigData.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "engine/base/LogOnce.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr int kSaveFirstWorldMap = 496;
constexpr int kSaveLastWorldMap = 503;
constexpr int kCurrentConfigVersion = 15;
constexpr int kSealedConfigVersion = 14;
// The player's numbered slots end here; above is the autosave slot.
constexpr int kLastNumberedSlot = 19;

bool isSlot(int slot) { return slot >= 0 && slot < kSaveSlotCount; }

// The version at the head of a settings file's bytes; -1 when they are
// shorter than the version.
int storedVersion(const std::vector<uint8_t>& common) {
    return common.size() >= 2 ? (common[0] | (common[1] << 8)) : -1;
}

// Step 2 of the conversion for one slot file that was read: true when the
// slot holds a current save afterwards. A file that opens neither way is set
// aside; one whose sealed copy cannot be written stays as it was. Either is
// logged; the other slots are not touched by it.
bool convertSlotFile(int slot, const std::vector<uint8_t>& bytes) {
    const std::string name = getSaveFileName(slot);
    auto record = std::make_unique<SaveData>();
    std::vector<uint8_t> body;
    if (openSealedData(bytes.data(), bytes.size(), body) && parseSaveData(body.data(), body.size(), *record) == 0) {
        return true;  // already sealed: keep it as it is
    }
    if (parseSaveData(bytes.data(), bytes.size(), *record) == 0) {
        if (writeSaveSlot(slot, *record) == 0) return true;
        std::fprintf(stderr, "saves: %s could not be converted (its sealed copy was not written); left as it was\n",
                     name.c_str());
        return false;
    }
    const std::string keptAs = setAsideDamagedFile(name);
    if (!keptAs.empty()) std::fprintf(stderr, "saves: %s is damaged; kept as %s\n", name.c_str(), keptAs.c_str());
    return false;
}

// The settings and index of the oldest layout (steps 3 and 4).
void convertOldestSettings(const std::vector<uint8_t>& common, bool commonFound, const bool converted[]) {
    ConfigData config;
    config.reset();
    config.endingsReached = 0;
    if (commonFound && common.size() >= 2) ConfigData::deserialize(common.data() + 2, config, common.size() - 2);
    config.version = kCurrentConfigVersion;
    config.save();

    nsSaveLoadUtils::SaveMetaDataManager meta;
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    for (int slot = 0; slot < kSaveSlotCount; ++slot) meta.savedTime[slot] = converted[slot] ? now : 0;
    meta.save();
}

// Step 5: the sealed settings of version 14 with the controls and endings
// set back to their defaults. Settings of version 14 whose body does not
// open whole are set aside (logged) before the defaults are written.
void convertControls() {
    ConfigData config;
    config.reset();
    std::vector<uint8_t> common;
    readWritableFile(getCommonFileName(), common);
    std::vector<uint8_t> body;
    if (common.size() >= 2 && openSealedData(common.data() + 2, common.size() - 2, body) &&
        body.size() >= ConfigData::kBodySize) {
        ConfigData::deserialize(body.data(), config, body.size());
    } else if (storedVersion(common) == kSealedConfigVersion) {
        setAsideDamagedSettings("the converted settings start from the defaults");
    }
    config.setDefaultControls();
    config.endingsReached = 0;
    config.version = kCurrentConfigVersion;
    config.save();
}

}  // namespace

std::string getSaveFileName(int slot) {
    if (!isSlot(slot)) return {};
    const int number = slot == 3 ? 20 : (slot == 20 ? 3 : slot);
    char name[16];
    std::snprintf(name, sizeof name, "save_%02d.bin", number);
    return name;
}

bool existsSaveFile(int slot) { return isSlot(slot) && existsInWritablePath(getSaveFileName(slot)); }

int deleteSaveFile(int slot) {
    // A slot kept because it could not be read is not removed either.
    if (isSlot(slot) && !arePlayerRecordsHeld() && !isKeptUnreadable(getSaveFileName(slot))) {
        cocos2d::FileUtils::getInstance()->removeFile(getWritablePath() + getSaveFileName(slot));
    }
    return 0;
}

int writeSaveSlot(int slot, const SaveData& record) {
    if (!isSlot(slot) || arePlayerRecordsHeld()) return 1;
    const std::vector<uint8_t> body = serializeSaveData(record);
    return writeSealedFile(getSaveFileName(slot), body.data(), body.size()) ? 0 : 1;
}

int loadSaveSlot(int slot, SaveData& record) {
    if (!isSlot(slot)) return 1;
    const std::string name = getSaveFileName(slot);
    // Every slot is read again each time the slot summaries are built (the
    // load and cloud save pages): a file that does not load is named once
    // per run, not on every visit.
    std::vector<uint8_t> body;
    if (!readSealedFile(name, body)) {
        if (existsInWritablePath(name)) {
            cocos2d::logOnce("saves: " + name + " does not open as a save (damaged or cut short)");
        }
        return 1;
    }
    auto parsed = std::make_unique<SaveData>(record);
    if (parseSaveData(body.data(), body.size(), *parsed) != 0) {
        cocos2d::logOnce("saves: " + name + " is not a save of a format this game reads");
        return 1;
    }
    if (const char* what = saveValueOutOfRange(*parsed, gameWork ? &gameWork->commonData : nullptr)) {
        cocos2d::logOnce("saves: " + name + " holds values out of range (" + what + ")");
        return 1;
    }
    record = std::move(*parsed);
    return 0;
}

SaveSlotState inspectSaveSlot(int slot) {
    if (!existsSaveFile(slot)) return SaveSlotState::Missing;
    auto record = std::make_unique<SaveData>();
    return loadSaveSlot(slot, *record) == 0 ? SaveSlotState::Loadable : SaveSlotState::Damaged;
}

int saveGameToSlot(CommonData& common, int slot) {
    // Held records are not touched at all: not even a damaged file is set
    // aside.
    if (!isSlot(slot) || arePlayerRecordsHeld()) return 1;
    // A file this run could not read at all stays where it is: the write
    // below then fails on it.
    const std::string name = getSaveFileName(slot);
    if (!isKeptUnreadable(name) && inspectSaveSlot(slot) == SaveSlotState::Damaged) {
        const std::string keptAs = setAsideDamagedFile(name);
        if (keptAs.empty()) return 1;
        std::fprintf(stderr, "saves: %s is damaged; kept as %s before saving\n", name.c_str(), keptAs.c_str());
    }
    auto record = std::make_unique<SaveData>();
    // The record carries the menus' slot, so it is set before the record is
    // filled; a failed write puts it back and leaves the settings alone, so
    // nothing points at a slot whose file was not written.
    const int32_t previousSlot = common.currentSlot;
    if (slot <= kLastNumberedSlot) common.currentSlot = slot;
    common.fillSaveData(*record);
    if (writeSaveSlot(slot, *record) != 0) {
        common.currentSlot = previousSlot;
        return 1;
    }
    common.configData.lastSavedSlot = slot;
    common.configData.save();
    stampSlotSavedTime(slot);
    return 0;
}

int saveGameToSlot(int slot) { return gameWork ? saveGameToSlot(gameWork->commonData, slot) : 1; }

bool isAutoSaveAllowed(const CommonData& common) {
    if (!common.saveEnabled || common.isMenuLocked()) return false;
    const int map = common.playData ? common.playData->mapId : 0;
    return map < kSaveFirstWorldMap || map > kSaveLastWorldMap;
}

void removeInterruptedWrites() {
    const int removed = cocos2d::FileUtils::getInstance()->removeInterruptedWrites(getWritablePath());
    if (removed > 0) std::fprintf(stderr, "saves: removed %d unfinished file(s) of an interrupted write\n", removed);
}

void migrateSaveFiles() {
    std::vector<uint8_t> common;
    const WritableRead commonRead = readWritableFile(getCommonFileName(), common);
    // Settings that cannot be read may be of any version: nothing is
    // converted, and nothing written, in this run.
    if (commonRead == WritableRead::Unreadable) return;
    const bool commonFound = commonRead == WritableRead::Read;
    const int version = storedVersion(common);
    if (version >= kCurrentConfigVersion) return;
    if (version != kSealedConfigVersion) {
        // The oldest layout, or no settings at all. With neither settings nor
        // saves there is nothing to convert and nothing is written; a slot
        // that cannot be read puts the whole conversion off.
        std::vector<std::vector<uint8_t>> slots(kSaveSlotCount);
        bool found[kSaveSlotCount] = {};
        bool anySlot = false;
        for (int slot = 0; slot < kSaveSlotCount; ++slot) {
            const WritableRead read = readWritableFile(getSaveFileName(slot), slots[slot]);
            if (read == WritableRead::Unreadable) return;
            found[slot] = read == WritableRead::Read;
            anySlot = anySlot || found[slot];
        }
        if (!commonFound && !anySlot) return;
        bool converted[kSaveSlotCount] = {};
        for (int slot = 0; slot < kSaveSlotCount; ++slot) {
            converted[slot] = found[slot] && convertSlotFile(slot, slots[slot]);
        }
        convertOldestSettings(common, commonFound, converted);
    }
    convertControls();
}
