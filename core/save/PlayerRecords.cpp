/*
 * Keeps one copy of the player's state in a function-local static, whose presence is itself the
 * held flag. holdPlayerRecords fills it from the common data, and releasePlayerRecords empties it
 * and copies it back.
 */
#include "core/save/PlayerRecords.h"

#include <cstdint>
#include <memory>

#include "core/save/SaveData.h"
#include "core/state/CommonData.h"
#include "core/state/ConfigData.h"
#include "core/state/GameWork.h"

namespace {

// What a hold put aside: present while the records are held.
struct PutAside {
    std::unique_ptr<SaveData> game = std::make_unique<SaveData>();
    ConfigData settings;
    int32_t clearedFlagCopy = 0;
    int32_t saveCodecMark = 0;
};

std::unique_ptr<PutAside>& heldState() {
    static std::unique_ptr<PutAside> held;
    return held;
}

}  // namespace

bool arePlayerRecordsHeld() { return heldState() != nullptr; }

void holdPlayerRecords(CommonData& common) {
    if (arePlayerRecordsHeld()) return;
    auto aside = std::make_unique<PutAside>();
    // Filling a record marks the codec; the mark is kept as it was before.
    aside->saveCodecMark = common.saveCodecMark;
    common.fillSaveData(*aside->game);
    common.saveCodecMark = aside->saveCodecMark;
    aside->settings = common.configData;
    aside->clearedFlagCopy = common.clearedFlagCopy;
    // Stored last, so the hold begins only once the copy is complete.
    heldState() = std::move(aside);
}

void releasePlayerRecords(CommonData* common) {
    // Moving the copy out ends the hold even when common is null; the copy is freed on return.
    std::unique_ptr<PutAside> aside = std::move(heldState());
    if (aside == nullptr || common == nullptr) return;
    common->restoreFromSaveData(*aside->game);
    // These assignments follow the restore so that the values put aside win over anything it sets
    // in them.
    common->configData = aside->settings;
    common->clearedFlagCopy = aside->clearedFlagCopy;
    common->saveCodecMark = aside->saveCodecMark;
}

void releaseGameWorkRecords() { releasePlayerRecords(gameWork != nullptr ? &gameWork->commonData : nullptr); }
