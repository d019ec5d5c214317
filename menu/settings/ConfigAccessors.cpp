/*
 * Gives each game option a getter and a setter that work on row indexes, so a settings row needs
 * no knowledge of where its value is kept. Volumes go to the common record and the sound control,
 * the other settings to one word of the option data picked by a member pointer. Getters read the
 * live value on each call, and missing targets read as 0 and ignore what is stored.
 */
#include "menu/settings/ConfigAccessors.h"

#include <cstdint>

#include "core/state/CommonData.h"
#include "core/state/OptionData.h"
#include "sound/game/SoundController.h"

namespace nsMenu {

namespace {

// The option word a plain setting lives in.
int32_t OptionData::*plainOptionWord(ConfigSetting setting) {
    switch (setting) {
        case ConfigSetting::BattleMode: return &OptionData::battleMode;
        case ConfigSetting::BattleSpeed: return &OptionData::battleSpeed;
        case ConfigSetting::MessageSpeed: return &OptionData::messageSpeed;
        case ConfigSetting::CursorMemory: return &OptionData::cursorMemory;
        case ConfigSetting::GaugeOption: return &OptionData::gaugeOption;
        case ConfigSetting::GraphicMode: return &OptionData::graphicMode;
        case ConfigSetting::InterfaceStyle: return &OptionData::classicUi;
        case ConfigSetting::MoveMode: return &OptionData::moveMode;
        case ConfigSetting::BgmVolume:
        case ConfigSetting::SeVolume: break;
    }
    // Volumes have no option word. The null member pointer must not be dereferenced, which holds
    // because makeConfigAccessor sends both volumes to volumeAccessor first.
    return nullptr;
}

ConfigAccessor volumeAccessor(bool bgm, const ConfigTargets& targets) {
    // The lambdas capture the pointers themselves, not the targets struct, so the struct may go
    // away; the objects pointed to have to outlive the accessor.
    CommonData* common = targets.common;
    SoundController* sound = targets.sound;
    ConfigAccessor accessor;
    accessor.get = [common, bgm]() {
        if (common == nullptr) return 0;
        // Integer division rounds down: a stored 75 reads as index 7, and storing index 7 writes
        // 70.
        return (bgm ? common->bgmVolume : common->seVolume) / kVolumeStepPercent;
    };
    accessor.set = [common, sound, bgm](int index) {
        const int percent = index * kVolumeStepPercent;
        // The record and the sound control are updated independently, so either may be missing.
        // Index 10 gives 100 in both.
        if (common != nullptr) (bgm ? common->bgmVolume : common->seVolume) = percent;
        if (sound == nullptr) return;
        if (bgm) {
            sound->setBgmVolume(percent);
        } else {
            sound->setSeVolume(percent);
        }
    };
    return accessor;
}

}  // namespace

ConfigAccessor makeConfigAccessor(ConfigSetting setting, const ConfigTargets& targets) {
    if (setting == ConfigSetting::BgmVolume || setting == ConfigSetting::SeVolume) {
        return volumeAccessor(setting == ConfigSetting::BgmVolume, targets);
    }
    OptionData* options = targets.options;
    int32_t OptionData::*word = plainOptionWord(setting);
    ConfigAccessor accessor;
    accessor.get = [options, word]() { return options != nullptr ? options->*word : 0; };
    accessor.set = [options, word, setting](int index) {
        if (options == nullptr) return;
        options->*word = index;
        if (setting == ConfigSetting::CursorMemory) {
            // Index 1 remembers the command cursor, 2 the list cursor, 3 both.
            options->cursorMemoryBit0 = (index == 1 || index == 3) ? 1 : 0;
            options->cursorMemoryBit1 = (index == 2 || index == 3) ? 1 : 0;
        } else if (setting == ConfigSetting::MoveMode) {
            // Reset on every store, even when the index is the one already set.
            options->moveModeState = 0;
        }
    };
    return accessor;
}

}  // namespace nsMenu
