/*
 * Looks up the global gameWork pointer on every call, so the one shared settings object may be
 * created before the game-work object exists.
 */
#include "ui/input/GameWorkInputSettings.h"

#include "core/state/GameWork.h"

const ConfigData* GameWorkInputSettings::configData() {
    return gameWork != nullptr ? &gameWork->commonData.configData : nullptr;
}

void GameWorkInputSettings::addPlayTime(float seconds) {
    if (gameWork != nullptr) {
        gameWork->commonData.addPlayTime(seconds);
    }
}

GameWorkInputSettings& gameWorkInputSettings() {
    static GameWorkInputSettings settings;
    return settings;
}
