// Where the settings rows read and write: the per-save options, the common
// record (volumes, language flag, "common.bin" record) and the sound control
// that applies the volumes. Any pointer may be null; an accessor whose target
// is missing reads 0 and stores nothing.
#pragma once

struct OptionData;
class CommonData;
class SoundController;

namespace nsMenu {

struct ConfigTargets {
    OptionData* options = nullptr;
    CommonData* common = nullptr;
    SoundController* sound = nullptr;
};

// The running game's targets; all null before the game-work object exists.
ConfigTargets gameConfigTargets();

}  // namespace nsMenu
