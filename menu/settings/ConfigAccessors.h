// The getters and setters the settings rows use for each game option, shared
// by the standard and the classic screen. Values are row indexes.
#pragma once

#include <functional>

#include "menu/settings/ConfigTargets.h"

namespace nsMenu {

enum class ConfigSetting {
    BattleMode,
    BattleSpeed,
    MessageSpeed,
    CursorMemory,
    GaugeOption,
    BgmVolume,
    SeVolume,
    GraphicMode,
    InterfaceStyle,
    MoveMode,
};

// Volumes are shown and stored in steps of 10 %: index 0-10.
inline constexpr int kVolumeStepPercent = 10;
inline constexpr int kVolumeStepCount = 11;
inline constexpr int kFullVolumePercent = 100;

struct ConfigAccessor {
    std::function<int()> get;
    std::function<void(int)> set;
};

// The accessor of setting over targets. Plain options read and store the
// index; cursor memory also sets its two bit words (bit 0 for 1 and 3, bit 1
// for 2 and 3); move mode also clears the movement state; a volume reads
// percent / 10 and stores index * 10 into the common record and the sound
// control, which clamps it.
ConfigAccessor makeConfigAccessor(ConfigSetting setting, const ConfigTargets& targets);

}  // namespace nsMenu
