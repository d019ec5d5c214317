#include "ui/GameWorkInputSettings.h"

#include "core/GameWork.h"

const ConfigData* GameWorkInputSettings::configData() {
    return gameWork != nullptr ? &gameWork->commonData.configData : nullptr;
}

void GameWorkInputSettings::addPlayTime(float) {
    // The play-time counter of the common data is not available yet; the
    // frame time is not counted.
}

GameWorkInputSettings& gameWorkInputSettings() {
    static GameWorkInputSettings settings;
    return settings;
}
