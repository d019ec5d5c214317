/*
 * Brings the rows' shown values in line with the stored settings, and puts the stored settings
 * back to their defaults. The reset works on the common record and the sound and does not touch
 * the rows, so rows on display need reloadOptionValues afterwards to show the new values.
 */
#include "menu/settings/ConfigReset.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/files/FileAccess.h"
#include "core/state/CommonData.h"
#include "core/state/ConfigData.h"
#include "menu/settings/ConfigAccessors.h"
#include "sound/game/SoundController.h"

namespace nsMenu {

namespace {

// The language index whose players get the Japanese flag.
constexpr int kJapaneseLanguageIndex = 0;

// The lower bound is applied first, so that a count of 0 ends at -1. With 11 values, 12 becomes 10
// and -3 becomes 0.
int clampedIndex(int value, size_t count) {
    value = std::max(value, 0);
    return std::min(value, static_cast<int>(count) - 1);
}

// Stops at the shorter of the two; target entries beyond the defaults keep their old contents.
void copyInto(int32_t* to, size_t count, const std::vector<int>& from) {
    for (size_t i = 0; i < count && i < from.size(); ++i) to[i] = from[i];
}

}  // namespace

void reloadOptionValue(ConfigOptionRow& row) {
    // A row without a getter is read as 0.
    row.current = clampedIndex(row.getValue ? row.getValue() : 0, row.values.size());
}

void reloadOptionValue(ConfigOptionEntry& entry) {
    entry.current = clampedIndex(entry.getValue ? entry.getValue() : 0, entry.values.size());
}

void reloadOptionValues(std::vector<std::vector<ConfigOptionRow>>& pages) {
    for (auto& page : pages) {
        for (auto& row : page) reloadOptionValue(row);
    }
}

void reloadOptionValues(std::vector<std::vector<ConfigOptionEntry>>& pages) {
    for (auto& page : pages) {
        for (auto& entry : page) reloadOptionValue(entry);
    }
}

int resetConfigToDefaults(const ConfigTargets& targets) {
    CommonData* common = targets.common;
    if (common == nullptr) return kConfigResetNoRecord;
    common->resetOptions();
    ConfigData& config = common->configData;
    copyInto(config.padAssignments, std::size(config.padAssignments), makeDefaultPadAssignments());
    copyInto(config.keyBindings, std::size(config.keyBindings), makeDefaultKeyBindings());
    copyInto(config.mouseBindings, std::size(config.mouseBindings), makeDefaultMouseBindings());
    // Kept until the end: the remaining steps run even when the write failed.
    const int saved = config.save();
    if (saved != 0) {
        std::fprintf(stderr, "settings: %s was not written (result %d); the defaults hold for this run only\n",
                     getCommonFileName().c_str(), saved);
    }
    common->japaneseFlag = languageIndex == kJapaneseLanguageIndex ? 1 : 0;
    copyInto(config.mouseBindings, std::size(config.mouseBindings), makeDefaultMouseBindings());
    // The accessor takes a step index, not a percentage: 100 / 10 gives index 10.
    makeConfigAccessor(ConfigSetting::BgmVolume, targets).set(kFullVolumePercent / kVolumeStepPercent);
    makeConfigAccessor(ConfigSetting::SeVolume, targets).set(kFullVolumePercent / kVolumeStepPercent);
    return saved;
}

}  // namespace nsMenu
